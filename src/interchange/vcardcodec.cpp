#include "interchange/textcodec.h"
#include "interchange/vcard.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <array>
#include <cstring>
#include <future>
#include <vector>

namespace VCard {
namespace {
constexpr int kMaxLine = 24 * 1024 * 1024;
constexpr int kMaxCards = 200000;
constexpr int kMaxProps = 20000; // of one card

}

QStringList splitEscaped(const QString &s, QChar sep)
{
    QStringList out;
    QString cur;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const QChar n = s[++i];
            cur += (n == 'n' || n == 'N') ? QChar('\n') : n;
        } else if (s[i] == sep) {
            out << cur;
            cur.clear();
        } else {
            cur += s[i];
        }
    }
    out << cur;
    return out;
}

// The quotes stay in the pieces, and empty pieces are kept. An empty string gives one empty piece,
// so takeFirst on the result has something to take. With ';' the text TEL;TYPE="a;b" gives TEL and
// TYPE="a;b"; after an unclosed quote the rest is one piece.
QStringList splitOutsideQuotes(const QString &s, QChar sep)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (QChar c : s) {
        if (c == '"')
            quoted = !quoted;
        if (c == sep && !quoted) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

// One pass from left to right, so an escaped backslash followed by n gives a backslash and an n,
// not a line break. A backslash before another character is dropped, and one at the very end is
// kept.
QString unescape(const QString &s)
{
    QString r;
    r.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const QChar n = s[++i];
            r += (n == 'n' || n == 'N') ? QChar('\n') : n;
        } else {
            r += s[i];
        }
    }
    return r;
}

namespace {
// Works on bytes, not letters: =D0=90 gives two bytes that decodeText later reads as one letter.
// An "=" without two hex digits after it is kept as it stands. Soft line breaks have been taken
// out by parseLines before this runs.
QByteArray quotedPrintable(const QByteArray &in)
{
    QByteArray out;
    out.reserve(in.size());
    for (int i = 0; i < in.size(); ++i) {
        if (in[i] == '=' && i + 2 < in.size()) {
            bool ok = false;
            const int v = in.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out += char(v);
                i += 2;
                continue;
            }
        }
        out += in[i];
    }
    return out;
}

// A value without a CHARSET is UTF-8, or, in a file that is not, the page the whole
// file's letters tell (short values alone would be guessed wrong).
QString decodeText(const QByteArray &bytes, const QString &charset, const QByteArray &fallback)
{
    if (!charset.isEmpty())
        return TextCodec::decode(bytes, charset.toLatin1());
    if (fallback.isEmpty() || TextCodec::isUtf8(bytes))
        return QString::fromUtf8(bytes);
    return TextCodec::decode(bytes, fallback);
}

QByteArray percentDecoded(QByteArrayView in)
{
    return QByteArray::fromPercentEncoding(in.toByteArray());
}

// Base64 to bytes in one pass: white space and padding are passed over, anything else
// outside the alphabet makes it false.
bool decodeBase64(QByteArrayView in, QByteArray &out)
{
    static const auto table = [] {
        std::array<signed char, 256> t{};
        t.fill(-1); // refused
        for (int c = 'A'; c <= 'Z'; ++c)
            t[c] = char(c - 'A');
        for (int c = 'a'; c <= 'z'; ++c)
            t[c] = char(c - 'a' + 26);
        for (int c = '0'; c <= '9'; ++c)
            t[c] = char(c - '0' + 52);
        t['+'] = 62;
        t['/'] = 63;
        for (const char c : {' ', '\t', '\r', '\n', '='})
            t[uchar(c)] = 64; // passed over
        return t;
    }();
    out.resize(in.size() * 3 / 4 + 3);
    char *o = out.data();
    quint32 buf = 0;
    int bits = 0;
    const auto *p = reinterpret_cast<const uchar *>(in.data());
    const auto *end = p + in.size();
    // Four letters at a time while there is no white space among them, else one.
    while (p < end) {
        if (end - p >= 4 && bits == 0) {
            const int a = table[p[0]], b = table[p[1]], c = table[p[2]], d = table[p[3]];
            if ((a | b | c | d) < 64 && a >= 0 && b >= 0 && c >= 0 && d >= 0) {
                const quint32 v = quint32(a) << 18 | quint32(b) << 12 | quint32(c) << 6 | quint32(d);
                *o++ = char(v >> 16);
                *o++ = char(v >> 8);
                *o++ = char(v);
                p += 4;
                continue;
            }
        }
        const int v = table[*p++];
        if (v < 0)
            return false;
        if (v == 64)
            continue;
        buf = buf << 6 | quint32(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            *o++ = char(buf >> bits);
            buf &= (1u << bits) - 1;
        }
    }
    out.truncate(o - out.constData());
    return true;
}

Property parseLine(QByteArrayView raw, int lineNo, const QByteArray &fallback)
{
    // The name and parameters are ASCII; the value is bytes until its charset is known.
    int colon = -1;
    bool quoted = false;
    for (int i = 0; i < raw.size(); ++i) {
        if (raw[i] == '"')
            quoted = !quoted;
        else if (raw[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon <= 0)
        throw ParseError(lineNo, QCoreApplication::translate("VCard", "строка не является свойством vCard"));
    const QString head = QString::fromUtf8(raw.first(colon));
    QByteArrayView value = raw.sliced(colon + 1);
    QByteArray decoded;
    QStringList parts = splitOutsideQuotes(head, ';');
    Property p;
    p.line = lineNo;
    p.name = parts.takeFirst().trimmed().toUpper();
    if (const int dot = p.name.lastIndexOf('.'); dot >= 0) {
        p.group = p.name.left(dot); // a group prefix ("item1.TEL")
        p.name = p.name.mid(dot + 1);
    }
    static const QRegularExpression nameRe("^[A-Z0-9-]+$");
    if (!nameRe.match(p.name).hasMatch())
        throw ParseError(lineNo,
                         QCoreApplication::translate("VCard", "неверное имя свойства «%1»").arg(p.name.left(40)));
    for (const QString &param : parts) {
        const int eq = param.indexOf('=');
        QString k = (eq < 0 ? param : param.left(eq)).trimmed().toUpper();
        QStringList vs;
        if (eq < 0) {
            // Version 2.1 writes bare parameters: "TEL;HOME;VOICE:", "PHOTO;BASE64:".
            vs << k;
            k = (k == "QUOTED-PRINTABLE" || k == "BASE64" || k == "B" || k == "8BIT") ? "ENCODING" : "TYPE";
        } else {
            for (QString v : splitOutsideQuotes(param.mid(eq + 1), ','))
                vs << (v.startsWith('"') && v.endsWith('"') && v.size() >= 2 ? v.mid(1, v.size() - 2) : v);
        }
        if (k == "TYPE" || k == "ENCODING")
            for (QString &v : vs)
                v = v.toUpper();
        // TYPE="work,voice" (vCard 4.0 quotes the list): each value on its own.
        QStringList flat;
        for (const QString &v : std::as_const(vs))
            flat << (k == "TYPE" ? v.split(',', Qt::SkipEmptyParts) : QStringList{v});
        p.params[k] << flat;
    }
    const QString enc = p.param("ENCODING");
    const QString charset = p.param("CHARSET");
    if (enc == "QUOTED-PRINTABLE") {
        decoded = quotedPrintable(value.toByteArray());
        value = decoded;
    }
    // Some mail programs write the photo as X-MS-CARDPICTURE, in PHOTO's own forms.
    if (p.name == "PHOTO" || p.name == "LOGO" || p.name == "X-MS-CARDPICTURE") {
        // A picture that cannot be decoded is left out: the card comes in without it.
        QByteArrayView b64;
        bool binary = false;
        if (enc == "B" || enc == "BASE64") {
            b64 = value;
            binary = true;
            const QString t = p.param("TYPE").toLower();
            p.mediaType = t.isEmpty() ? QString() : (t.contains('/') ? t : "image/" + t);
        } else if (value.startsWith("data:")) {
            const qsizetype comma = value.indexOf(',');
            if (comma < 0)
                return p;
            QByteArrayView meta = value.sliced(5, comma - 5);
            binary = true;
            if (meta.endsWith(";base64")) {
                meta.chop(7);
                b64 = value.sliced(comma + 1);
            } else {
                p.data = percentDecoded(value.sliced(comma + 1)); // "data:image/svg+xml,<svg ..."
            }
            p.mediaType = QString::fromLatin1(
                meta.first(qMin<qsizetype>(meta.size(), meta.indexOf(';') < 0 ? meta.size() : meta.indexOf(';'))));
        }
        if (!b64.isEmpty() && !decodeBase64(b64, p.data))
            p.data.clear();
        if (!p.data.isEmpty() && p.mediaType.isEmpty())
            p.mediaType = mediaType(p.data);
        if (!binary)
            p.value = QString::fromUtf8(value); // a link to a picture elsewhere: not fetched
        return p;
    }
    p.value = decodeText(value.toByteArray(), charset, fallback);
    return p;
}
}

// The comparison is exact. parseLine stores names in upper case without their group, so
// "item1.tel" is found as "TEL". The pointer leads into props and does not outlive a change to
// that list.
const Property *Card::first(const QString &name) const
{
    for (const Property &p : props)
        if (p.name == name)
            return &p;
    return nullptr;
}

// Keeps the order of the file. The pointers have the same lifetime as the one from first.
QList<const Property *> Card::all(const QString &name) const
{
    QList<const Property *> out;
    for (const Property &p : props)
        if (p.name == name)
            out << &p;
    return out;
}

namespace {
// The cards of a part of a file whose first line has that number and which begins at
// offset in the whole file. A card that breaks the structure or a bound is marked and
// read no further; only a file without a single card is refused.
QList<Card> parseLines(QByteArrayView data, int firstLine, qsizetype offset, QByteArray fallback)
{
    QList<Card> cards;
    bool inCard = false;
    int nested = 0; // components inside a card (a 2.1 AGENT's card), passed over
    // The logical line: a view of the file while it is one physical line, a copy once
    // folded lines are joined to it.
    QByteArrayView logical;
    QByteArray joined;
    bool isJoined = false, tooLong = false;
    qsizetype colon = -1; // of the logical line, once seen
    int logicalLine = 0;
    qsizetype logicalStart = 0, logicalEnd = 0;
    auto findColon = [&](qsizetype from) {
        if (colon < 0)
            if (const qsizetype c = logical.indexOf(':', from); c >= 0)
                colon = c;
    };
    auto flush = [&]() {
        if (logical.isEmpty())
            return;
        const QByteArrayView raw = logical;
        // BEGIN and END may carry a group as any line does ("home.begin:vcard").
        QByteArrayView named = raw;
        for (qsizetype i = 0; i < qMin<qsizetype>(64, raw.size()); ++i) {
            if (raw[i] == '.') {
                named = raw.sliced(i + 1);
                break;
            }
            if (raw[i] == ':' || raw[i] == ';')
                break;
        }
        const QByteArray upper = named.first(qMin<qsizetype>(16, named.size())).toByteArray().toUpper();
        if (upper.startsWith("BEGIN:")) {
            const bool card = named.trimmed().toByteArray().toUpper() == "BEGIN:VCARD";
            if (!card) {
                ++nested; // passed over up to its END, inside a card or out
            } else {
                if (inCard) {
                    // The card before was never closed: it ends here, unread.
                    if (cards.last().badLine == 0) {
                        cards.last().badLine = cards.last().line;
                        cards.last().bad = QCoreApplication::translate("VCard", "карточка не закрыта (нет END:VCARD)");
                    }
                    cards.last().end = offset + logicalStart;
                }
                nested = 0;
                if (cards.size() >= kMaxCards)
                    throw ParseError(logicalLine, QCoreApplication::translate("VCard", "слишком много карточек"));
                cards.append(Card());
                cards.last().line = logicalLine;
                cards.last().begin = offset + logicalStart;
                inCard = true;
            }
        } else if (upper.startsWith("END:")) {
            if (nested > 0) {
                --nested;
            } else if (inCard) {
                inCard = false;
                cards.last().end = offset + logicalEnd;
            }
        } else if (inCard && nested == 0) {
            Card &c = cards.last();
            if (c.badLine == 0) {
                try {
                    if (tooLong)
                        throw ParseError(logicalLine, QCoreApplication::translate("VCard", "строка слишком длинна"));
                    if (c.props.size() >= kMaxProps)
                        throw ParseError(logicalLine,
                                         QCoreApplication::translate("VCard", "слишком много свойств в карточке"));
                    Property p = parseLine(raw, logicalLine, fallback);
                    if (p.name == "VERSION")
                        c.version = p.value.trimmed();
                    c.props.append(std::move(p));
                } catch (const ParseError &e) {
                    c.badLine = e.line();
                    c.bad = e.why();
                }
            }
        }
        logical = {};
        isJoined = false;
        tooLong = false;
        colon = -1;
    };
    const char *base = data.data();
    const qsizetype n = data.size();
    int lineNo = firstLine - 1;
    for (qsizetype pos = 0; pos <= n;) {
        ++lineNo;
        const char *nl = static_cast<const char *>(memchr(base + pos, '\n', size_t(n - pos)));
        const qsizetype end = nl ? nl - base : n;
        QByteArrayView l(base + pos, end - pos);
        pos = end + 1;
        while (l.endsWith('\r'))
            l.chop(1); // CR LF, and CR CR LF as some converters write
        const bool continuation = !l.isEmpty() && (l[0] == ' ' || l[0] == '\t');
        // A quoted-printable value ending in "=" goes on in the next line as it stands.
        const bool softBreak = logical.endsWith('=') && colon >= 0
            && logical.first(colon).toByteArray().toUpper().contains("QUOTED-PRINTABLE");
        if (!logical.isEmpty() && (continuation || softBreak)) {
            logicalEnd = qMin(pos, n);
            if (tooLong)
                continue;
            if (!isJoined) {
                joined = logical.toByteArray();
                isJoined = true;
            }
            if (softBreak)
                joined.chop(1);
            const qsizetype from = joined.size();
            joined += continuation && !softBreak ? l.sliced(1) : l;
            logical = joined;
            findColon(from);
            if (logical.size() > kMaxLine)
                tooLong = true;
            continue;
        }
        flush();
        if (l.trimmed().isEmpty())
            continue;
        logical = l;
        logicalLine = lineNo;
        logicalStart = l.data() - base;
        logicalEnd = qMin(pos, n);
        findColon(0);
    }
    flush();
    if (inCard && cards.last().badLine == 0) {
        cards.last().badLine = cards.last().line;
        cards.last().bad = QCoreApplication::translate("VCard", "карточка не закрыта (нет END:VCARD)");
    }
    if (inCard)
        cards.last().end = offset + n;
    return cards;
}

QByteArray fallbackOf(const QByteArray &data)
{
    return TextCodec::isUtf8(data) ? QByteArray() : TextCodec::guessCyrillic(data);
}
}

QList<Card> parse(const QByteArray &data)
{
    if (data.size() > kMaxFile)
        throw ParseError(1, QCoreApplication::translate("VCard", "файл слишком велик"));
    QList<Card> cards = parseLines(data, 1, 0, fallbackOf(data));
    if (cards.isEmpty())
        throw ParseError(1, QCoreApplication::translate("VCard", "в файле нет ни одной карточки"));
    return cards;
}

QList<Card> parseInParallel(const QByteArray &data)
{
    constexpr qsizetype kPartAtLeast = 8 << 20;
    constexpr int kParts = 4;
    if (data.size() > kMaxFile || data.size() < 2 * kPartAtLeast)
        return parse(data);
    // Parts begin at a line "BEGIN:VCARD": no card, folded line or soft line break goes
    // over such a place in a file that parses.
    const qsizetype partSize = qMax(kPartAtLeast, data.size() / kParts + 1);
    QList<qsizetype> starts{0};
    QList<int> lines{1};
    const char *base = data.constData();
    int line = 1;
    for (qsizetype pos = 0; pos < data.size();) {
        const char *nl = static_cast<const char *>(memchr(base + pos, '\n', size_t(data.size() - pos)));
        if (!nl)
            break;
        pos = nl - base + 1;
        ++line;
        if (pos - starts.last() >= partSize
            && QByteArrayView(base + pos, qMin<qsizetype>(11, data.size() - pos))
                    .compare("BEGIN:VCARD", Qt::CaseInsensitive)
                == 0) {
            starts << pos;
            lines << line;
        }
    }
    starts << data.size();
    const QByteArray fallback = fallbackOf(data);
    std::vector<std::future<QList<Card>>> parts;
    for (qsizetype i = 0; i + 1 < starts.size(); ++i)
        parts.push_back(std::async(std::launch::async, parseLines,
                                   QByteArrayView(base + starts[i], starts[i + 1] - starts[i]), lines[i], starts[i],
                                   fallback));
    QList<Card> cards;
    try {
        for (auto &part : parts) {
            QList<Card> some = part.get();
            if (cards.size() + some.size() > kMaxCards)
                throw ParseError(0, {});
            cards.append(std::move(some));
        }
    } catch (const ParseError &) {
        for (auto &part : parts)
            if (part.valid())
                part.wait();
        return parse(data); // the file read in one go says where and why exactly
    }
    if (cards.isEmpty())
        throw ParseError(1, QCoreApplication::translate("VCard", "в файле нет ни одной карточки"));
    return cards;
}

// Meant for one component at a time: separators already joined in would be escaped as well. "a;b"
// becomes "a\;b". Carriage returns are dropped, so CR LF gives a single \n.
QString escape(const QString &text)
{
    QString r;
    r.reserve(text.size());
    for (QChar c : text) {
        if (c == '\\' || c == ',' || c == ';')
            r += '\\', r += c;
        else if (c == '\n')
            r += "\\n";
        else if (c != '\r')
            r += c;
    }
    return r;
}

void appendFolded(QByteArray &out, QByteArrayView l)
{
    // Folded at 75 octets, never inside a UTF-8 sequence: 74 octets and the rest of the
    // letter they end in, then each further line a space and 73 more.
    const auto continues = [&](qsizetype i) { return (uchar(l[i]) & 0xC0) == 0x80; };
    qsizetype pos = 0, col = 0;
    while (pos < l.size()) {
        qsizetype take = qMin(74 - col, l.size() - pos);
        while (pos + take < l.size() && continues(pos + take))
            ++take;
        // Nor between a backslash and the letter it escapes, which lenient readers split.
        if (pos + take < l.size()) {
            qsizetype slashes = 0;
            while (slashes < take - 1 && l[pos + take - 1 - slashes] == '\\')
                ++slashes;
            if (slashes % 2 == 1)
                --take;
        }
        out.append(l.data() + pos, take);
        pos += take;
        if (pos < l.size()) {
            out += "\r\n ";
            col = 1;
        }
    }
    out += "\r\n";
}

// The rules of escape, applied to UTF-8 bytes and written straight to out. Going byte by byte
// cannot split a letter, as bytes of multi-byte sequences are all 0x80 or above.
void appendEscaped(QByteArray &out, QByteArrayView text)
{
    for (const char c : text) {
        if (c == '\\' || c == ',' || c == ';') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            out += c;
        }
    }
}

// value and params are written as given, so escaping comes before this call; params has no leading
// semicolon. The text becomes UTF-8 before folding because the fold counts octets.
QByteArray line(const QString &name, const QString &value, const QString &params)
{
    QByteArray out;
    appendFolded(out, (name + (params.isEmpty() ? QString() : ";" + params) + ":" + value).toUtf8());
    return out;
}

QString mediaType(const QByteArray &b)
{
    if (b.startsWith("\xFF\xD8\xFF"))
        return "image/jpeg";
    if (b.startsWith("\x89PNG"))
        return "image/png";
    if (b.startsWith("GIF8"))
        return "image/gif";
    if (b.startsWith("BM"))
        return "image/bmp";
    // The length is given because the signature starts with a zero byte, which would end a plain C
    // string at once.
    if (b.startsWith(QByteArray("\x00\x00\x01\x00", 4)))
        return "image/vnd.microsoft.icon";
    return QString();
}

}
