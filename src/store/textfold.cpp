#include "store/textfold.h"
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

static int collate(void *, int l1, const void *s1, int l2, const void *s2)
{
    const QString a = QString::fromUtf16(static_cast<const char16_t *>(s1), l1 / 2);
    const QString b = QString::fromUtf16(static_cast<const char16_t *>(s2), l2 / 2);
    return QString::compare(fold(a), fold(b));
}

void registerFunctions(sqlite3 *db)
{
    sqlite3_create_function(db, "qm_fold", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                            sqlFold, nullptr, nullptr);
    sqlite3_create_collation(db, "QMNOCASE", SQLITE_UTF16, nullptr, collate);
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

QString prefixPattern(const QString &prefix) { return escape(fold(prefix)) + '%'; }
QString containsPattern(const QString &part) { return '%' + escape(fold(part)) + '%'; }
}
