/*
 * Keeps an INI file as a list of lines, so that comments, blank lines and their order survive a
 * change. Reads look a key up in that list and decode the text after its '='. A write changes the
 * list at once and records the change, but the disk is not touched before sync(). That reads the
 * file again, replays the recorded changes on the fresh lines and replaces the file, so keys
 * written by another program meanwhile are kept. PathView offers the same access through
 * "section/key" paths.
 */
#include "platform/inifile.h"

#include <QFile>
#include <QSaveFile>

IniFile::IniFile(const QString &path) : m_path(path)
{
    load();
}

void IniFile::load()
{
    // A file that cannot be opened leaves the list empty, and the reads then return their
    // defaults.
    m_lines.clear();
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = f.readAll();
    m_bom = bytes.startsWith("\xEF\xBB\xBF");
    if (m_bom)
        bytes.remove(0, 3);
    // A single CRLF anywhere makes sync() write every line with CRLF.
    m_crlf = bytes.contains("\r\n");
    QString section;
    const QStringList texts = QString::fromUtf8(bytes).split('\n');
    for (int i = 0; i < texts.size(); ++i) {
        QString t = texts[i];
        if (t.endsWith('\r'))
            t.chop(1);
        // Splitting "a=1\n" gives "a=1" and an empty piece; kept as a line, that piece would add a
        // blank line to the file at each sync().
        if (i == texts.size() - 1 && t.isEmpty())
            break; // the end of the last line
        // The key stays empty for comments, blank lines and headers, which is how find() passes
        // them over while sync() still writes them back.
        Line l{t, section, {}};
        const QString s = t.trimmed();
        if (s.startsWith('[') && s.contains(']')) {
            section = s.mid(1, s.indexOf(']') - 1).trimmed();
            l.section = section;
        } else if (!s.startsWith(';') && !s.startsWith('#') && s.contains('=')) {
            // Cut at the first '=', so "url=a=b" has the key "url" and the value "a=b".
            l.key = s.left(s.indexOf('=')).trimmed();
        }
        m_lines << l;
    }
}

int IniFile::find(const QString &section, const QString &key) const
{
    // Of duplicate keys the first line counts, for reading, changing and removing alike. Section
    // and key are compared with case.
    for (int i = 0; i < m_lines.size(); ++i)
        if (!m_lines[i].key.isEmpty() && m_lines[i].key == key && m_lines[i].section == section)
            return i;
    return -1;
}

QString IniFile::encodeValue(const QString &value)
{
    // Plain text as it is (a Windows path keeps its backslashes); quoted with backslash
    // escapes only where the plain form would not read back the same (outer spaces, a
    // leading quote, line breaks and other control characters).
    bool plain = value.trimmed() == value && !value.startsWith('"');
    for (QChar c : value)
        if (c.unicode() < 0x20)
            plain = false;
    if (plain)
        return value;
    // A space followed by a\b is written as " a\\b": inside quotes the backslash is doubled, so
    // that decodeValue() gives one back.
    QString out = "\"";
    for (QChar c : value) {
        switch (c.unicode()) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c.unicode() < 0x20)
                out += QString("\\x%1").arg(c.unicode(), 2, 16, QChar('0'));
            else
                out += c;
        }
    }
    return out + '"';
}

QString IniFile::decodeValue(const QString &text)
{
    // A plain value is the text itself; a quoted one has backslash escapes inside.
    const QString all = text.trimmed();
    // A lone quote, or text quoted at one end only, is a plain value and comes back with its
    // quote.
    if (all.size() < 2 || !all.startsWith('"') || !all.endsWith('"'))
        return all;
    const QString t = all.mid(1, all.size() - 2);
    QString out;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        // A backslash at the very end has nothing to escape and stands for itself.
        if (c != '\\' || i + 1 >= t.size()) {
            out += c;
            continue;
        }
        const QChar e = t[++i];
        switch (e.unicode()) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'v': out += '\v'; break;
        case 'x': {
            int j = i + 1;
            while (j < t.size() && j < i + 5 && QStringLiteral("0123456789abcdefABCDEF").contains(t[j]))
                ++j;
            out += QChar(t.mid(i + 1, j - i - 1).toUInt(nullptr, 16));
            i = j - 1;
            break;
        }
        default: out += e; // \\ and \" and anything else: the character itself
        }
    }
    return out;
}

bool IniFile::exists(const QString &section, const QString &key) const
{
    return find(section, key) >= 0;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const int i = find(section, key);
    if (i < 0)
        return def;
    // find() returns only lines with a key, and those contain an '=', so the cut in the next step
    // has its mark.
    const QString &t = m_lines[i].text;
    return decodeValue(t.mid(t.indexOf('=') + 1));
}

int IniFile::readInt(const QString &section, const QString &key, int def) const
{
    bool ok = false;
    // The empty default fails the conversion just as text that is no number does, so a missing key
    // and a malformed one both give def.
    const int v = readString(section, key, QString()).trimmed().toInt(&ok);
    return ok ? v : def;
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    const QString s = readString(section, key, QString()).trimmed();
    bool ok = false;
    // Numbers are tried before words: "0" is false and any other whole number, such as "2", is
    // true.
    const int v = s.toInt(&ok);
    if (ok)
        return v != 0;
    if (s.compare("true", Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare("false", Qt::CaseInsensitive) == 0)
        return false;
    return def;
}

void IniFile::apply(const Change &c)
{
    // The place is looked up anew on each call, because sync() replays the change on reloaded
    // lines where an earlier index may no longer fit.
    const int i = find(c.section, c.key);
    if (c.remove) {
        if (i >= 0)
            m_lines.removeAt(i);
        return;
    }
    const QString text = c.key + '=' + encodeValue(c.value);
    if (i >= 0) {
        m_lines[i].text = text;
        return;
    }
    // After the last key of the section; a section the file lacks goes to the end.
    int last = -1;
    // Blank lines and comments do not move the place: with "[a]", "x=1", "", "[b]" a new key of a
    // goes to index 2, right after "x=1", and the blank line still parts the sections.
    for (int j = 0; j < m_lines.size(); ++j)
        if (m_lines[j].section == c.section && (!m_lines[j].key.isEmpty() || m_lines[j].text.trimmed().startsWith('[')))
            last = j;
    if (last < 0) {
        // A blank line sets the new section off, unless the list is empty or already ends in one.
        if (!m_lines.isEmpty() && !m_lines.last().text.trimmed().isEmpty())
            m_lines << Line{QString(), m_lines.last().section, {}};
        m_lines << Line{'[' + c.section + ']', c.section, {}};
        last = int(m_lines.size()) - 1;
    }
    m_lines.insert(last + 1, Line{text, c.section, c.key});
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const Change c{section, key, value};
    // Kept in the order of the calls, so on replay the last write of a key wins.
    m_changes << c;
    apply(c);
}
void IniFile::writeInt(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}
void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? "1" : "0");
}

void IniFile::remove(const QString &section, const QString &key)
{
    // Recorded even when the key is absent now, since the file reloaded by sync() may have it by
    // then.
    const Change c{section, key, {}, true};
    m_changes << c;
    apply(c);
}

bool IniFile::sync()
{
    // With nothing to change, the file is neither rewritten nor created.
    if (m_changes.isEmpty())
        return true;
    load();
    for (const Change &c : m_changes)
        apply(c);
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner); // the user's settings are the user's alone
    QByteArray out = m_bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    const QByteArray end = m_crlf ? "\r\n" : "\n";
    for (const Line &l : m_lines)
        out += l.text.toUtf8() + end;
    // QSaveFile puts the new content in place only at commit(). On failure the old file stays and
    // m_changes is kept, so a later sync() tries again.
    if (f.write(out) != out.size() || !f.commit())
        return false;
    m_changes.clear();
    return true;
}

namespace {
std::pair<QString, QString> split(const QString &path)
{
    // Only the first slash parts the path: "a/b/c" is the key "b/c" in section "a". A path without
    // one belongs to General, as in QSettings.
    const int slash = path.indexOf('/');
    return slash < 0 ? std::pair{QStringLiteral("General"), path} : std::pair{path.left(slash), path.mid(slash + 1)};
}
}

bool IniFile::PathView::contains(const QString &path) const
{
    const auto [s, k] = split(path);
    return m_ini.exists(s, k);
}
QVariant IniFile::PathView::value(const QString &path, const QVariant &def) const
{
    const auto [s, k] = split(path);
    // Asking exists() first lets a key stored with an empty value return that empty text instead
    // of def.
    return m_ini.exists(s, k) ? QVariant(m_ini.readString(s, k, {})) : def;
}
void IniFile::PathView::setValue(const QString &path, const QVariant &value)
{
    const auto [s, k] = split(path);
    m_ini.writeString(s, k, value.toString());
}
void IniFile::PathView::remove(const QString &path)
{
    const auto [s, k] = split(path);
    m_ini.remove(s, k);
}
