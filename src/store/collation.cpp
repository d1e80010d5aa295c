#include "store/collation.h"
#include <QString>
#include <array>
#include <cstdint>
#include <sqlite3.h>

namespace {
// weight = primary << 8 | secondary. Primary 0 with secondary 0: ignored entirely (controls);
// primary 0 with a secondary: a combining mark that only tells otherwise equal words apart.
using Weights = std::array<std::uint32_t, 0x10000>;

constexpr std::uint32_t kPunct = 0x100;       // spaces and ASCII punctuation, in the order below
constexpr std::uint32_t kSymbol = 0x200;      // + code: other punctuation and symbols
constexpr std::uint32_t kDigit = 0x20000;     // + digit value
constexpr std::uint32_t kCyrillic = 0x20100;  // + letter number
constexpr std::uint32_t kLatin = 0x20200;     // + letter number
constexpr std::uint32_t kOther = 0x30000;     // + folded code: letters of other scripts
constexpr std::uint32_t kLast = 0xFFFFFF;     // U+FFFF sorts after everything (range ends)

const char16_t kPunctOrder[] = u"\t\n\v\f\r \u00A0_-\u2013\u2014,;:!?.\u2026'\"\u00AB\u00BB()[]{}@*/\\&#%`^+<=>|~$\u2116";
const char16_t kRussian[] = u"абвгдежзийклмнопрстуфхцчшщъыьэюя";

std::uint32_t letterWeight(char16_t f, std::uint32_t secondary)
{
    if (f >= u'a' && f <= u'z')
        return (kLatin + (f - u'a')) << 8 | secondary;
    for (int i = 0; kRussian[i]; ++i)
        if (kRussian[i] == f)
            return (kCyrillic + i) << 8 | secondary;
    if (f >= 0x0400 && f <= 0x04FF) // other Cyrillic letters after "я", still before Latin
        return (kCyrillic + 0x40 + (f - 0x0400)) << 8 | secondary;
    return (kOther + f) << 8 | secondary;
}

Weights build()
{
    Weights w{};
    for (std::uint32_t c = 0; c < 0x10000; ++c) {
        const QChar ch{char16_t(c)};
        if (ch.isSurrogate()) {
            w[c] = (kOther + c) << 8;
        } else if (ch.isMark()) {
            w[c] = 1 + (c & 0x7F);
        } else if (ch.category() == QChar::Other_Control || ch.category() == QChar::Other_Format) {
            w[c] = 0;
        } else if (ch.isDigit()) {
            w[c] = (kDigit + std::uint32_t(ch.digitValue())) << 8 | (c < 0x80 ? 0 : 1);
        } else if (ch.isLetter()) {
            const char16_t f = ch.toCaseFolded().unicode();
            std::uint32_t secondary = 0;
            char16_t base = f;
            if (f == u'ё') {
                base = u'е';
                secondary = 1;
            } else if (f != u'й' && ch.decompositionTag() == QChar::Canonical) {
                // An accented letter sorts with its plain letter, after it.
                const QChar b = QChar(ch.decomposition().at(0)).toCaseFolded();
                if (b.isLetter()) {
                    base = b.unicode();
                    secondary = 2 + (f & 0x3F);
                }
            }
            w[c] = letterWeight(base, secondary);
        } else {
            w[c] = (kSymbol + c) << 8;
        }
    }
    // Controls that are whitespace keep their place among the spaces.
    for (int i = 0; kPunctOrder[i]; ++i)
        w[kPunctOrder[i]] = (kPunct + i) << 8;
    w[0xFFFF] = kLast << 8;
    return w;
}

const Weights &weights()
{
    static const Weights w = build();
    return w;
}

int collate(void *, int l1, const void *s1, int l2, const void *s2)
{
    return Collation::compare(QStringView(static_cast<const char16_t *>(s1), l1 / 2),
                              QStringView(static_cast<const char16_t *>(s2), l2 / 2));
}
}

namespace Collation {
int compare(QStringView a, QStringView b)
{
    const Weights &w = weights();
    const char16_t *pa = a.utf16(), *pb = b.utf16();
    const qsizetype na = a.size(), nb = b.size();
    // First the letters themselves, then the marks that tell equal letters apart.
    qsizetype i = 0, j = 0;
    for (;;) {
        while (i < na && (w[pa[i]] >> 8) == 0)
            ++i;
        while (j < nb && (w[pb[j]] >> 8) == 0)
            ++j;
        if (i == na || j == nb)
            break;
        const std::uint32_t x = w[pa[i]] >> 8, y = w[pb[j]] >> 8;
        if (x != y)
            return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < na)
        return 1;
    if (j < nb)
        return -1;
    i = j = 0;
    for (;;) {
        while (i < na && w[pa[i]] == 0)
            ++i;
        while (j < nb && w[pb[j]] == 0)
            ++j;
        if (i == na || j == nb)
            return i < na ? 1 : j < nb ? -1 : 0;
        const std::uint32_t x = w[pa[i]] & 0xFF, y = w[pb[j]] & 0xFF;
        if (x != y)
            return x < y ? -1 : 1;
        ++i;
        ++j;
    }
}

QByteArray sortKey(QStringView s)
{
    const Weights &w = weights();
    QByteArray k;
    k.reserve(s.size() * 4 + 3);
    for (QChar qc : s)
        if (const std::uint32_t p = w[qc.unicode()] >> 8) {
            k += char(p >> 16);
            k += char(p >> 8);
            k += char(p);
        }
    k.append(3, '\0'); // below every letter: a word sorts before its longer continuations
    for (QChar qc : s)
        if (const std::uint32_t c = w[qc.unicode()])
            k += char((c & 0xFF) + 1);
    return k;
}

void registerOn(sqlite3 *db)
{
    sqlite3_create_collation(db, kName, SQLITE_UTF16_ALIGNED, nullptr, collate);
}
}
