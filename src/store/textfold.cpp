#include "store/textfold.h"

#include "store/collation.h"

#include <sqlite3.h>

namespace TextFold {
QString fold(const QString &s)
{
    QString r = s.toCaseFolded();
    // Keep "ё" and "е" apart as the user typed them; only letter case is folded.
    return r;
}

bool startsWith(const QString &text, const QString &prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive) || fold(text).startsWith(fold(prefix));
}

static void sqlFold(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *txt = reinterpret_cast<const char16_t *>(sqlite3_value_text16(argv[0]));
    const int bytes = sqlite3_value_bytes16(argv[0]);
    const QString folded = fold(QString::fromUtf16(txt, bytes / 2));
    sqlite3_result_text16(ctx, folded.utf16(), int(folded.size() * 2), SQLITE_TRANSIENT);
}

// The order of fold(a) against fold(b) in UTF-16 code units, read from SQLite's UTF-8 text
// without converting or folding either whole.
static int collateNoCase(void *, int l1, const void *s1, int l2, const void *s2)
{
    const auto *a = static_cast<const unsigned char *>(s1);
    const auto *b = static_cast<const unsigned char *>(s2);
    int i = 0, j = 0;
    while (i < l1 && j < l2) {
        const char32_t x = QChar::toCaseFolded(Collation::nextUtf8(a, l1, i));
        const char32_t y = QChar::toCaseFolded(Collation::nextUtf8(b, l2, j));
        if (x == y)
            continue;
        // As UTF-16 orders them: a code point beyond the first plane sorts as its surrogates.
        const char32_t ux = QChar::requiresSurrogates(x) ? QChar::highSurrogate(x) : x;
        const char32_t uy = QChar::requiresSurrogates(y) ? QChar::highSurrogate(y) : y;
        if (ux != uy)
            return ux < uy ? -1 : 1;
        return x < y ? -1 : 1;
    }
    return i < l1 ? 1 : j < l2 ? -1 : 0;
}

void registerFunctions(sqlite3 *db)
{
    sqlite3_create_function(db, "qm_fold", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, sqlFold,
                            nullptr, nullptr);
    sqlite3_create_collation(db, "QMNOCASE", SQLITE_UTF8, nullptr, collateNoCase);
    Collation::registerOn(db);
}

static int autoRegister(sqlite3 *db, const char **, const void *)
{
    registerFunctions(db);
    return SQLITE_OK;
}

bool registerEverywhere()
{
    // Registering the same entry point again is a no-op.
    return sqlite3_auto_extension(reinterpret_cast<void (*)()>(autoRegister)) == SQLITE_OK;
}

static QString escape(const QString &s)
{
    QString r;
    r.reserve(s.size() + 4);
    for (QChar c : s) {
        if (c == '%' || c == '_' || c == '\\')
            r += '\\';
        r += c;
    }
    return r;
}

QString prefixPattern(const QString &prefix)
{
    return escape(fold(prefix)) + '%';
}
QString containsPattern(const QString &part)
{
    return '%' + escape(fold(part)) + '%';
}
QString rangeEnd(const QString &foldedPrefix)
{
    return foldedPrefix + QChar(0xFFFF);
}
}
