#include "interchange/vcard.h"
#include "backup/codepages.h"
#include <QRegularExpression>

namespace VCard {
namespace {
constexpr int kMaxLine = 24 * 1024 * 1024;
constexpr int kMaxCards = 200000;

}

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

QString decodeText(const QByteArray &bytes, const QString &charset)
{
    const QString cs = charset.toLower();
    if (cs.isEmpty() || cs == "utf-8" || cs == "utf8")
        return QString::fromUtf8(bytes);
    if (cs == "windows-1251" || cs == "cp1251")
        return CodePages::decode(bytes, 1251);
    if (cs == "ibm866" || cs == "cp866")
        return CodePages::decode(bytes, 866);
    if (cs == "iso-8859-1" || cs == "latin1" || cs == "us-ascii")
        return QString::fromLatin1(bytes);
    return QString::fromUtf8(bytes);
}

// The base64 text without its white space; false when anything else is in it.
bool cleanBase64(const QByteArray &in, QByteArray &out)
{
    out.resize(in.size());
    char *o = out.data();
    for (const char c : in) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (letter || c == '+' || c == '/' || c == '=')
            *o++ = c;
        else if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    out.truncate(o - out.constData());
    return true;
}

Property parseLine(const QByteArray &raw, int lineNo)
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
        throw ParseError(lineNo, QStringLiteral("строка не является свойством vCard"));
    const QString head = QString::fromUtf8(raw.left(colon));
    QByteArray value = raw.mid(colon + 1);
    QStringList parts = splitOutsideQuotes(head, ';');
    Property p;
    p.line = lineNo;
    p.name = parts.takeFirst().trimmed().toUpper();
    if (const int dot = p.name.lastIndexOf('.'); dot >= 0)
        p.name = p.name.mid(dot + 1); // a group prefix ("item1.TEL")
    static const QRegularExpression nameRe("^[A-Z0-9-]+$");
    if (!nameRe.match(p.name).hasMatch())
        throw ParseError(lineNo, QStringLiteral("неверное имя свойства «%1»").arg(p.name.left(40)));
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
        p.params[k] << vs;
    }
    const QString enc = p.param("ENCODING");
    const QString charset = p.param("CHARSET");
    if (enc == "QUOTED-PRINTABLE")
        value = quotedPrintable(value);
    if (p.name == "PHOTO" || p.name == "LOGO") {
        QByteArray b64;
        if (enc == "B" || enc == "BASE64") {
            b64 = value;
            const QString t = p.param("TYPE").toLower();
            p.mediaType = t.isEmpty() ? QString() : (t.contains('/') ? t : "image/" + t);
        } else if (value.startsWith("data:")) {
            const int comma = value.indexOf(',');
            const QByteArray meta = value.mid(5, comma - 5);
            if (comma < 0 || !meta.endsWith(";base64"))
                throw ParseError(lineNo, QStringLiteral("неверные данные фотографии"));
            p.mediaType = QString::fromLatin1(meta.left(meta.size() - 7));
            b64 = value.mid(comma + 1);
        }
        if (!b64.isEmpty()) {
            QByteArray clean;
            if (!cleanBase64(b64, clean))
                throw ParseError(lineNo, QStringLiteral("неверные данные фотографии (base64)"));
            p.data = QByteArray::fromBase64(clean);
            if (p.mediaType.isEmpty())
                p.mediaType = mediaType(p.data);
        } else {
            p.value = QString::fromUtf8(value); // a link to a picture elsewhere: not fetched
        }
        return p;
    }
    p.value = decodeText(value, charset);
    return p;
}
}

const Property *Card::first(const QString &name) const
{
    for (const Property &p : props)
        if (p.name == name)
            return &p;
    return nullptr;
}

QList<const Property *> Card::all(const QString &name) const
{
    QList<const Property *> out;
    for (const Property &p : props)
        if (p.name == name)
            out << &p;
    return out;
}

QList<Card> parse(const QByteArray &data)
{
    if (data.size() > kMaxFile)
        throw ParseError(1, QStringLiteral("файл слишком велик"));
    const QList<QByteArray> physical = data.split('\n');
    QList<Card> cards;
    bool inCard = false;
    QByteArray logical;
    int logicalLine = 0;
    auto flush = [&]() {
        if (logical.isEmpty())
            return;
        const QByteArray raw = logical;
        logical.clear();
        const QByteArray upper = raw.left(16).toUpper();
        if (upper.startsWith("BEGIN:")) {
            if (raw.trimmed().toUpper() != "BEGIN:VCARD" || inCard)
                throw ParseError(logicalLine, QStringLiteral("неожиданное «%1»").arg(QString::fromUtf8(raw.left(40))));
            if (cards.size() >= kMaxCards)
                throw ParseError(logicalLine, QStringLiteral("слишком много карточек"));
            cards.append(Card());
            inCard = true;
            return;
        }
        if (upper.startsWith("END:")) {
            if (raw.trimmed().toUpper() != "END:VCARD" || !inCard)
                throw ParseError(logicalLine, QStringLiteral("неожиданное «%1»").arg(QString::fromUtf8(raw.left(40))));
            inCard = false;
            return;
        }
        if (!inCard)
            throw ParseError(logicalLine, QStringLiteral("свойство вне карточки BEGIN:VCARD"));
        Property p = parseLine(raw, logicalLine);
        if (p.name == "VERSION")
            cards.last().version = p.value.trimmed();
        cards.last().props.append(std::move(p));
    };
    for (int i = 0; i < physical.size(); ++i) {
        QByteArray l = physical[i];
        if (l.endsWith('\r'))
            l.chop(1);
        const bool continuation = !l.isEmpty() && (l[0] == ' ' || l[0] == '\t');
        // A quoted-printable value ending in "=" goes on in the next line as it stands.
        const bool softBreak = logical.endsWith('=') && logical.left(logical.indexOf(':')).toUpper().contains("QUOTED-PRINTABLE");
        if (!logical.isEmpty() && (continuation || softBreak)) {
            if (softBreak)
                logical.chop(1);
            logical += continuation && !softBreak ? l.mid(1) : l;
            if (logical.size() > kMaxLine)
                throw ParseError(logicalLine, QStringLiteral("строка слишком длинна"));
            continue;
        }
        flush();
        if (l.trimmed().isEmpty())
            continue;
        logical = l;
        logicalLine = i + 1;
    }
    flush();
    if (inCard)
        throw ParseError(physical.size(), QStringLiteral("карточка не закрыта (нет END:VCARD)"));
    if (cards.isEmpty())
        throw ParseError(1, QStringLiteral("в файле нет ни одной карточки"));
    return cards;
}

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

QByteArray line(const QString &name, const QString &value, const QString &params)
{
    const QByteArray l = (name + (params.isEmpty() ? QString() : ";" + params) + ":" + value).toUtf8();
    // Folded at 75 octets, never inside a UTF-8 sequence.
    QByteArray out;
    out.reserve(l.size() + l.size() / 70 * 3 + 2);
    int col = 0;
    for (int i = 0; i < l.size(); ++i) {
        const bool lead = (uchar(l[i]) & 0xC0) != 0x80;
        if (col >= 74 && lead) {
            out += "\r\n ";
            col = 1;
        }
        out += l[i];
        ++col;
    }
    out += "\r\n";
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
    if (b.startsWith(QByteArray("\x00\x00\x01\x00", 4)))
        return "image/vnd.microsoft.icon";
    return QString();
}

}
