/*
 * Turns bytes of a stated or unknown charset into text: decode() gives a QString, toUtf8() gives
 * UTF-8 bytes with their line folds left in. Both rely on isUtf8() as a strict test and on
 * guessCyrillic() when the bytes fail it. Latin-1 is the last resort, as it has a character for
 * every byte.
 */
#include "interchange/textcodec.h"

#include <QStringDecoder>

#include <cstring>

namespace TextCodec {
bool isUtf8(QByteArrayView b)
{
    const auto *p = reinterpret_cast<const uchar *>(b.data());
    const auto *end = p + b.size();
    while (p < end) {
        // Eight letters at a time while they are ASCII, as most of a file is.
        while (end - p >= 8) {
            // Copied by memcpy because p may be unaligned; the mask finds any byte with its high
            // bit set.
            quint64 w;
            memcpy(&w, p, 8);
            if (w & 0x8080808080808080ULL)
                break;
            p += 8;
        }
        if (p >= end)
            break;
        if (*p < 0x80) {
            ++p;
            continue;
        }
        int more;
        quint32 c;
        if ((*p & 0xE0) == 0xC0) {
            more = 1;
            c = *p & 0x1F;
        } else if ((*p & 0xF0) == 0xE0) {
            more = 2;
            c = *p & 0x0F;
        } else if ((*p & 0xF8) == 0xF0) {
            more = 3;
            c = *p & 0x07;
        } else {
            return false;
        }
        // The lead byte and its `more` followers must all fit, so a lone 0xD0 at the end fails
        // here.
        if (end - p <= more)
            return false;
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            // Each follower adds six bits: 0xD0 0x96 gives 0x10 << 6 | 0x16 = 0x416.
            c = c << 6 | (p[i] & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are not UTF-8.
        if ((more == 1 && c < 0x80) || (more == 2 && c < 0x800) || (more == 3 && (c < 0x10000 || c > 0x10FFFF))
            || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        p += more + 1;
    }
    return true;
}

// Windows-1251 has its small letters at 0xE0-0xFF and KOI8-R at 0xC0-0xDF, and small letters
// prevail in ordinary text. A tie, or no such byte, gives windows-1251.
QByteArray guessCyrillic(QByteArrayView b)
{
    qsizetype low = 0, high = 0; // 0xC0-0xDF and 0xE0-0xFF
    for (const char ch : b) {
        const uchar c = uchar(ch);
        if (c >= 0xE0)
            ++high;
        else if (c >= 0xC0)
            ++low;
    }
    return high >= low ? QByteArray("windows-1251") : QByteArray("KOI8-R");
}

// A charset Qt knows is used without testing the bytes; an unknown one falls back to UTF-8 if they
// pass, then to the guess.
QString decode(QByteArrayView bytes, QByteArrayView charset)
{
    QByteArray name = charset.trimmed().toByteArray().toLower();
    if (name.isEmpty() || name == "utf-8" || name == "utf8") {
        if (isUtf8(bytes))
            return QString::fromUtf8(bytes);
        name = guessCyrillic(bytes);
    }
    if (name == "us-ascii" || name == "ascii")
        name = "iso-8859-1";
    QStringDecoder d(name.constData());
    if (!d.isValid()) {
        if (isUtf8(bytes))
            return QString::fromUtf8(bytes);
        d = QStringDecoder(guessCyrillic(bytes).constData());
    }
    return d.isValid() ? d.decode(bytes) : QString::fromLatin1(bytes);
}

QByteArray toUtf8(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    if (isUtf8(bytes))
        return bytes;
    // Writers fold lines at 75 octets, some inside a letter: that is UTF-8 still.
    QByteArray unfolded;
    unfolded.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        qsizetype j = i;
        while (j < bytes.size() && bytes[j] == '\r')
            ++j;
        if (j + 1 < bytes.size() && bytes[j] == '\n' && (bytes[j + 1] == ' ' || bytes[j + 1] == '\t')) {
            // Lands on the blank after the break, which the loop's ++i then skips.
            i = j + 1;
            continue;
        }
        unfolded += bytes[i];
    }
    // Only the test used the unfolded copy; the caller gets the folds back and must join lines
    // before decoding them.
    if (isUtf8(unfolded))
        return bytes;
    QStringDecoder d(guessCyrillic(bytes).constData());
    return d.isValid() ? QString(d.decode(bytes)).toUtf8() : QString::fromLatin1(bytes).toUtf8();
}
}
