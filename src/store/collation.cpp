#include "store/collation.h"

#include <QString>

#include <array>
#include <cstdint>
#include <cstring>
#include <sqlite3.h>

namespace {
// weight = primary << 8 | secondary. Primary 0 with secondary 0: ignored entirely (controls);
// primary 0 with a secondary: a combining mark that only tells otherwise equal words apart.
using Weights = std::array<std::uint32_t, 0x10000>;

constexpr std::uint32_t kPunct = 0x100;      // spaces and ASCII punctuation, in the order below
constexpr std::uint32_t kSymbol = 0x200;     // + code: other punctuation and symbols
constexpr std::uint32_t kDigit = 0x20000;    // + digit value
constexpr std::uint32_t kCyrillic = 0x20100; // + letter number
constexpr std::uint32_t kLatin = 0x20400;    // + letter number (after every Cyrillic one)
constexpr std::uint32_t kOther = 0x30000;    // + folded code: letters of other scripts
constexpr std::uint32_t kLast = 0xFFFFFF;    // U+FFFF sorts after everything (range ends)

const char16_t kPunctOrder[]
    = u"\t\n\v\f\r \u00A0_-\u2013\u2014,;:!?.\u2026'\"\u00AB\u00BB()[]{}@*/\\&#%`^+<=>|~$\u2116";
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
    return Collation::compareUtf8(static_cast<const char *>(s1), l1, static_cast<const char *>(s2), l2);
}

// Letters beyond the first plane: after everything else but the end of range.
std::uint32_t weightOf(const Weights &w, char32_t c)
{
    return c < 0x10000 ? w[c] : (kOther + 0x10000 + ((c - 0x10000) & 0xFFFFF)) << 8;
}
}

namespace {
char32_t nextUtf16(const char16_t *s, qsizetype n, qsizetype &i)
{
    const char16_t c = s[i++];
    if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(s[i]))
        return QChar::surrogateToUcs4(c, s[i++]);
    return c;
}

// Both encodings compare the same way: first the letters, then the marks that tell equal
// letters apart. Next(side, &code) gives the next code point of a side, false at its end.
template <typename Next>
int compareWith(Next next)
{
    const Weights &w = weights();
    for (int level = 0; level < 2; ++level) {
        const std::uint32_t mask = level == 0 ? ~0xFFu : 0xFFu;
        const std::uint32_t skip = level == 0 ? ~0xFFu : ~0u; // what counts as "nothing here"
        for (;;) {
            std::uint32_t x = 0, y = 0;
            char32_t c;
            bool ha, hb;
            while ((ha = next(0, &c)) && (weightOf(w, c) & skip) == 0) { }
            if (ha)
                x = weightOf(w, c);
            while ((hb = next(1, &c)) && (weightOf(w, c) & skip) == 0) { }
            if (hb)
                y = weightOf(w, c);
            if (!ha || !hb) {
                if (ha != hb)
                    return ha ? 1 : -1;
                break;
            }
            if ((x & mask) != (y & mask))
                return (x & mask) < (y & mask) ? -1 : 1;
        }
        next(-1, nullptr); // back to the start of both sides
    }
    return 0;
}

// The bytes of the letters both UTF-8 texts begin with, eight at a time.
int sharedLetters(const char *a, int na, const char *b, int nb)
{
    const int n = qMin(na, nb);
    int same = 0;
    for (std::uint64_t x, y; same + 8 <= n; same += 8) {
        std::memcpy(&x, a + same, 8);
        std::memcpy(&y, b + same, 8);
        if (x != y)
            break;
    }
    while (same < n && a[same] == b[same])
        ++same;
    auto inside
        = [](const char *t, int len, int i) { return i < len && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80; };
    while (same > 0 && (inside(a, na, same) || inside(b, nb, same)))
        --same;
    return same;
}

// Two texts of one encoding, each side decoded at its own place.
template <typename Unit, typename Size, typename Decode>
int compareEncoded(const Unit *a, Size na, const Unit *b, Size nb, Decode decode)
{
    const Unit *p[2] = {a, b};
    const Size n[2] = {na, nb};
    Size at[2] = {0, 0};
    return compareWith([&](int side, char32_t *c) {
        if (side < 0)
            return at[0] = at[1] = 0, false;
        if (at[side] >= n[side])
            return false;
        *c = decode(p[side], n[side], at[side]);
        return true;
    });
}
}

namespace Collation {
int compare(QStringView a, QStringView b)
{
    return compareEncoded(a.utf16(), a.size(), b.utf16(), b.size(),
                          [](const char16_t *s, qsizetype n, qsizetype &i) { return nextUtf16(s, n, i); });
}

char32_t nextUtf8(const unsigned char *s, int n, int &i)
{
    const unsigned char c = s[i++];
    if (c < 0x80)
        return c;
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (more < 0)
        return 0xFFFD;
    char32_t cp = c & (0x3F >> more);
    for (; more > 0; --more) {
        if (i >= n || (s[i] & 0xC0) != 0x80)
            return 0xFFFD;
        cp = cp << 6 | (s[i++] & 0x3F);
    }
    return cp;
}

int compareUtf8(const char *a8, int na, const char *b8, int nb)
{
    // Equal letters at the start weigh the same on both levels: skip them at once (neighbours
    // in an index share long beginnings).
    const int same = sharedLetters(a8, na, b8, nb);
    a8 += same;
    b8 += same;
    na -= same;
    nb -= same;
    return compareEncoded(reinterpret_cast<const unsigned char *>(a8), na, reinterpret_cast<const unsigned char *>(b8),
                          nb, [](const unsigned char *s, int n, int &i) { return nextUtf8(s, n, i); });
}

int comparePrefixUtf8(const char *a8, int na, bool aWhole, const char *b8, int nb, bool bWhole, bool *decided)
{
    *decided = true;
    if (aWhole && bWhole)
        return compareUtf8(a8, na, b8, nb);
    const int same = sharedLetters(a8, na, b8, nb);
    const auto *a = reinterpret_cast<const unsigned char *>(a8) + same;
    const auto *b = reinterpret_cast<const unsigned char *>(b8) + same;
    na -= same;
    nb -= same;
    const Weights &w = weights();
    int i = 0, j = 0;
    // The letters alone (the first level) can tell two beginnings apart; the marks that tell
    // equal letters apart come after every letter, so they need the whole texts.
    for (;;) {
        std::uint32_t x = 0, y = 0;
        while (i < na && !((x = weightOf(w, nextUtf8(a, na, i))) >> 8)) { }
        while (j < nb && !((y = weightOf(w, nextUtf8(b, nb, j))) >> 8)) { }
        const bool ha = x >> 8, hb = y >> 8;
        if (ha && hb) {
            if ((x >> 8) != (y >> 8))
                return (x >> 8) < (y >> 8) ? -1 : 1;
            continue;
        }
        if (!ha && hb && aWhole) // a has ended, b goes on
            return -1;
        if (ha && !hb && bWhole)
            return 1;
        *decided = false; // what is known is the same so far
        return 0;
    }
}

QByteArray sortKey(QStringView s)
{
    const Weights &w = weights();
    QByteArray k;
    k.reserve(s.size() * 4 + 3);
    for (int level = 0; level < 2; ++level) {
        for (qsizetype i = 0; i < s.size();) {
            const std::uint32_t c = weightOf(w, nextUtf16(s.utf16(), s.size(), i));
            if (level == 0 && (c >> 8)) {
                k += char(c >> 24);
                k += char(c >> 16);
                k += char(c >> 8);
            } else if (level == 1 && c) {
                k += char((c & 0xFF) + 1);
            }
        }
        if (level == 0)
            k.append(3, '\0'); // below every letter: a word sorts before its longer continuations
    }
    return k;
}

void registerOn(sqlite3 *db)
{
    sqlite3_create_collation(db, kName, SQLITE_UTF8, nullptr, collate);
}
}
