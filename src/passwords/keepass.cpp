/*
 * Converts password entries between the vault and two exchange formats, KeePass XML and CSV. Going
 * out, vaultEntries() opens the stored passwords, toXml() or toCsv() turns the list into bytes,
 * and writeOwnerOnly() can put bytes on disk. Coming in, fromXml() or fromCsv() builds the same
 * kind of list, and importEntries() maps each entry to a Passwd row through toRow(). The readers
 * and vaultEntries() return nothing on failure, not a partial list, and set the error text when
 * the caller passed a place for it. Import stores neither group nor notes, though notes may supply
 * the link.
 */
#include "passwords/keepass.h"

#include "passwords/passwordfield.h"
#include "passwords/vaultkey.h"
#include "store/database.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace KeePass {
namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("KeePass", text);
}

// The 16 raw bytes of a random UUID in base64, 24 characters. Each call makes a new one, so two
// exports of the same entry carry different identifiers.
QString uuid()
{
    return QString::fromLatin1(QUuid::createUuid().toRfc4122().toBase64());
}

// Writes one pair with the key first, the order fromXml() relies on. ProtectInMemory only marks
// the field: the value still goes out as readable text, and fromXml(), which refuses the attribute
// Protected, takes it back.
void string(QXmlStreamWriter &w, const QString &key, const QString &value, bool secret = false)
{
    w.writeStartElement("String");
    w.writeTextElement("Key", key);
    w.writeStartElement("Value");
    if (secret)
        w.writeAttribute("ProtectInMemory", "True");
    w.writeCharacters(value);
    w.writeEndElement();
    w.writeEndElement();
}

// Quotes the field whatever it holds, so commas and line breaks need no case of their own: say
// "hi" becomes "say ""hi""".
QString csvField(const QString &s)
{
    QString out = s;
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// RFC 4180 rows: quoted fields may hold commas, quotes doubled and line breaks.
QList<QStringList> csvRows(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    // any records that the current line held something, even if the field is still empty. A line
    // of just "" therefore gives a row with one empty field, while a blank line gives no row.
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Inside quotes a doubled quote stands for one character and both are consumed
                // here: "a""b" reads as a"b. A single quote ends the quoted part.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
            any = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
            any = true;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // A CR LF pair is stepped over as one line break.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            if (any || !field.isEmpty()) {
                row << field;
                rows << row;
            }
            row.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    // The last row may end without a line break and would be lost without this.
    if (any || !field.isEmpty()) {
        row << field;
        rows << row;
    }
    return rows;
}
}

QByteArray toXml(const QList<Entry> &entries)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument("1.0", true);
    w.writeStartElement("KeePassFile");
    w.writeStartElement("Meta");
    w.writeTextElement("Generator", "Quillmere");
    w.writeTextElement("DatabaseName", "Quillmere");
    w.writeEndElement();
    w.writeStartElement("Root");
    w.writeStartElement("Group");
    w.writeTextElement("UUID", uuid());
    w.writeTextElement("Name", "Quillmere");
    // One group per distinct group name of the entries, in their order.
    QStringList groups;
    for (const Entry &e : entries)
        if (!e.group.isEmpty() && !groups.contains(e.group))
            groups << e.group;
    // Walks the whole list for each group, so entries keep their order inside a group but not
    // across groups.
    auto writeEntries = [&](const QString &group) {
        for (const Entry &e : entries) {
            if (e.group != group)
                continue;
            w.writeStartElement("Entry");
            w.writeTextElement("UUID", uuid());
            string(w, "Title", e.title);
            string(w, "UserName", e.username);
            string(w, "Password", e.password, true);
            string(w, "URL", e.url);
            string(w, "Notes", e.notes);
            w.writeEndElement();
        }
    };
    // A null string equals an empty one in Qt, so this writes the entries without a group straight
    // into the top group.
    writeEntries(QString());
    for (const QString &g : groups) {
        // A name with slashes stays one flat group: Work/Mail is written as a single group of that
        // name, and fromXml() reads it back as the same path.
        w.writeStartElement("Group");
        w.writeTextElement("UUID", uuid());
        w.writeTextElement("Name", g);
        writeEntries(g);
        w.writeEndElement();
    }
    w.writeEndElement(); // Group
    w.writeEndElement(); // Root
    w.writeEndElement(); // KeePassFile
    w.writeEndDocument();
    return out;
}

std::optional<QList<Entry>> fromXml(const QByteArray &xml, QString *error)
{
    QXmlStreamReader r(xml);
    QList<Entry> out;
    // With groups Quillmere, Work and Mail open, an entry gets the group Work/Mail; directly under
    // Quillmere it gets an empty one.
    QStringList groupPath; // names of the groups entered below the root group
    // While historyDepth is above 0 the elements belong to earlier states of an entry. Their
    // Entry, Key and Value tags are passed over, so they neither overwrite the fields of the entry
    // around them nor end it early.
    int groupDepth = 0, historyDepth = 0;
    bool sawRoot = false;
    // Points at current between an entry's start and end tags and is null elsewhere, which is how
    // the loop knows it is inside one.
    Entry *entry = nullptr;
    Entry current;
    QString key, value;
    // Set from a group's start until its name is read, so a Name element elsewhere is not taken
    // for a group's.
    bool pendingName = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto n = r.name();
            if (n == QLatin1String("KeePassFile"))
                sawRoot = true;
            else if (n == QLatin1String("Group")) {
                ++groupDepth;
                // The placeholder keeps the path as deep as the nesting even if the group has no
                // name.
                groupPath << QString();
                pendingName = true;
            } else if (n == QLatin1String("Name") && pendingName && !entry) {
                groupPath.last() = r.readElementText();
                pendingName = false;
            } else if (n == QLatin1String("History")) {
                ++historyDepth;
            } else if (n == QLatin1String("Entry") && historyDepth == 0) {
                current = Entry();
                // The top group is the database itself.
                current.group = groupPath.mid(1).join(QLatin1Char('/'));
                entry = &current;
            } else if (entry && historyDepth == 0 && n == QLatin1String("Key")) {
                key = r.readElementText();
            } else if (entry && historyDepth == 0 && n == QLatin1String("Value")) {
                // A value marked this way is encrypted, and its text would be imported as if it
                // were the password. One such field, whichever key it belongs to, refuses the
                // whole file.
                if (r.attributes().value("Protected") == QLatin1String("True")) {
                    if (error)
                        *error = tr("пароли файла зашифрованы (защищённые поля): сохраните его из программы без "
                                    "защиты полей");
                    return std::nullopt;
                }
                // Read before the key is looked at, so fields with other keys are consumed and
                // dropped.
                value = r.readElementText();
                if (key == QLatin1String("Title"))
                    current.title = value;
                else if (key == QLatin1String("UserName"))
                    current.username = value;
                else if (key == QLatin1String("Password"))
                    current.password = value;
                else if (key == QLatin1String("URL"))
                    current.url = value;
                else if (key == QLatin1String("Notes"))
                    current.notes = value;
            }
        } else if (r.isEndElement()) {
            const auto n = r.name();
            if (n == QLatin1String("Group")) {
                --groupDepth;
                if (!groupPath.isEmpty())
                    groupPath.removeLast();
                pendingName = false;
            } else if (n == QLatin1String("History")) {
                --historyDepth;
            } else if (n == QLatin1String("Entry") && historyDepth == 0 && entry) {
                out << current;
                entry = nullptr;
            } else if (n == QLatin1String("UUID") && pendingName) {
                // The group's name follows its identifier.
            }
        }
    }
    // The loop also ends on a parse error, so a truncated file arrives here with entries already
    // collected; they are discarded. sawRoot turns away well-formed XML of another kind, while a
    // KeePass file without entries gives an empty list.
    if (r.hasError() || !sawRoot) {
        if (error)
            *error = r.hasError()
                ? tr("файл не в формате KeePass XML: %1 (строка %2)").arg(r.errorString()).arg(r.lineNumber())
                : tr("файл не в формате KeePass XML");
        return std::nullopt;
    }
    return out;
}

QByteArray toCsv(const QList<Entry> &entries)
{
    QString out = QStringLiteral("\"Group\",\"Title\",\"Username\",\"Password\",\"URL\",\"Notes\"\n");
    for (const Entry &e : entries) {
        // Puts the groups under a top group: an empty group becomes Root and Work becomes
        // Root/Work. fromCsv() takes the prefix off again.
        const QString group = e.group.isEmpty() ? QStringLiteral("Root") : QStringLiteral("Root/") + e.group;
        out += QStringList{csvField(group),      csvField(e.title), csvField(e.username),
                           csvField(e.password), csvField(e.url),   csvField(e.notes)}
                   .join(QLatin1Char(','))
            + QLatin1Char('\n');
    }
    return out.toUtf8();
}

std::optional<QList<Entry>> fromCsv(const QByteArray &csv, QString *error)
{
    QString text = QString::fromUtf8(csv);
    // A byte order mark left in place would become part of the first column's name, and that
    // column would not be found.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QList<QStringList> rows = csvRows(text);
    if (rows.isEmpty()) {
        if (error)
            *error = tr("файл пуст");
        return std::nullopt;
    }
    QHash<QString, int> col;
    // Names are matched without regard to case or outer spaces. If a name occurs twice, the later
    // column wins.
    for (int i = 0; i < rows[0].size(); ++i)
        col.insert(rows[0][i].trimmed().toLower(), i);
    // Gives the column of the first name in the list that the header has, or -1 when it has none
    // of them.
    auto find = [&](std::initializer_list<const char *> names) {
        for (const char *n : names)
            if (col.contains(QLatin1String(n)))
                return col.value(QLatin1String(n));
        return -1;
    };
    const int group = find({"group"}), title = find({"title"}), user = find({"username", "user name", "login"}),
              pass = find({"password"}), url = find({"url"}), notes = find({"notes"});
    if (title < 0 || pass < 0) {
        if (error)
            *error = tr("в первой строке файла нет столбцов \"Title\" и \"Password\"");
        return std::nullopt;
    }
    QList<Entry> out;
    for (int r = 1; r < rows.size(); ++r) {
        const QStringList &row = rows[r];
        // A missing column (-1) and a row shorter than the header both read as an empty field.
        auto at = [&row](int i) { return i >= 0 && i < row.size() ? row[i] : QString(); };
        Entry e;
        // Root becomes empty and Root/Work becomes Work, the five characters of Root/ being cut
        // off.
        e.group = at(group);
        // The database's own top group is not one of the user's.
        if (e.group == QLatin1String("Root"))
            e.group.clear();
        else if (e.group.startsWith(QLatin1String("Root/")))
            e.group = e.group.mid(5);
        e.title = at(title);
        e.username = at(user);
        e.password = at(pass);
        e.url = at(url);
        e.notes = at(notes);
        out << e;
    }
    return out;
}

std::optional<QList<Entry>> vaultEntries(DataBase &db, QString *error)
{
    QList<Entry> out;
    QSqlQuery q = db.exec("Select IDRec, Name, Login, Pass, Type, Path From Passwd Order By IDRec");
    while (q.next()) {
        // One password that cannot be opened stops the export, so an incomplete list is not
        // mistaken for the whole vault.
        const std::optional<QString> password = VaultKey::reveal(q.value(3));
        if (!password) {
            if (error)
                *error = tr("пароль записи «%1» не удаётся прочитать").arg(q.value(1).toString());
            return std::nullopt;
        }
        Entry e;
        e.title = q.value(1).toString();
        e.username = q.value(2).toString();
        e.password = *password;
        const QString type = q.value(4).toString(), path = q.value(5).toString();
        if (type == QLatin1String("web"))
            e.url = path;
        else if (type == QLatin1String("prog") && !path.isEmpty())
            e.url = QUrl::fromLocalFile(path).toString();
        out << e;
    }
    return out;
}

namespace {
// An entry as the vault keeps it.
struct Row {
    QString name, login, password, type, path, nameLink;
    // The identity used to find duplicates. The separator keeps the fields apart: without it "ab",
    // "c" and "a", "bc" would give the same key. nameLink is left out, as it is only the caption
    // of the link.
    QString key() const { return QStringList{name, login, password, type, path}.join(QChar(0x1f)); }
};

// Notes that are nothing but a web address or a file (another program's way to keep a link).
QString linkInNotes(const QString &notes)
{
    const QString n = notes.trimmed();
    if (n.isEmpty() || n.contains(QLatin1Char('\n')))
        return {};
    if (n.startsWith(QLatin1String("http://")) || n.startsWith(QLatin1String("https://"))
        || n.startsWith(QLatin1String("file://")))
        return n;
    // A bare path such as /home/u/a.txt becomes a file URL, so toRow() files it as a local link
    // and not a web one.
    if (n.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(n).toString();
    return {};
}

Row toRow(DataBase &db, const Entry &e)
{
    // The values of an entry without a link, returned as they are when neither the URL nor the
    // notes give one.
    Row r{e.title, e.username, e.password, QStringLiteral("none"), QString(), QStringLiteral("Отсутствует")};
    const QString url = e.url.trimmed().isEmpty() ? linkInNotes(e.notes) : e.url.trimmed();
    if (url.isEmpty())
        return r;
    const QUrl u(url);
    // Only a file URL counts as local. An address without a scheme, such as example.org, is kept
    // as a web link.
    if (u.isLocalFile()) {
        r.type = QStringLiteral("prog");
        r.path = u.toLocalFile();
        // The caption comes from the program list when the path is known there, otherwise from the
        // file name: /opt/app/run is shown as run.
        const QVariant name = db.scalar("Select Name From FLinks Where Path = ? Limit 1", {r.path});
        r.nameLink = name.isNull() ? QFileInfo(r.path).fileName() : name.toString();
    } else {
        r.type = QStringLiteral("web");
        r.path = url;
        const QVariant name = db.scalar("Select Name From ILinks Where Path = ? Limit 1", {url});
        r.nameLink = name.isNull() ? url : name.toString();
    }
    return r;
}
}

Imported importEntries(DataBase &db, const QList<Entry> &entries)
{
    Imported result;
    // Tested before anything is read or written, since a password stored now would go in unsealed.
    if (!PasswordField::writable()) {
        result.error = tr("хранилище паролей не открыто паролем запуска");
        return result;
    }
    try {
        // Keys of the rows already stored. The block below ends the query before the transaction
        // begins.
        QSet<QString> present;
        {
            QSqlQuery q = db.exec("Select Name, Login, Pass, Type, Path From Passwd");
            while (q.next())
                present.insert(Row{
                    q.value(0).toString(),
                    q.value(1).toString(),
                    VaultKey::reveal(q.value(2)).value_or(QString()),
                    q.value(3).toString(),
                    q.value(4).toString(),
                    {}}.key());
        }
        Transaction t(db);
        for (const Entry &e : entries) {
            const Row r = toRow(db, e);
            if (present.contains(r.key())) {
                ++result.skipped;
                continue;
            }
            const QVariant stored = PasswordField::write(r.password);
            // With the vault's key open a password must be stored sealed. If it is not, the
            // exception leaves before commit() and the whole import is given up.
            if (VaultKey::isOpen() && !VaultKey::isSealed(stored))
                throw DbError(tr("не удалось зашифровать пароль записи «%1»").arg(r.name));
            db.exec("Insert Into Passwd (Name, NameLink, Login, Pass, Type, Path) Values (?, ?, ?, ?, ?, ?)",
                    {r.name, r.nameLink, r.login, stored, r.type, r.path});
            // Makes a repeat later in the same list count as skipped too.
            present.insert(r.key());
            ++result.added;
        }
        t.commit();
    } catch (const DbError &e) {
        // The counts so far belong to a transaction that was not committed, so they go back to
        // zero.
        result = Imported();
        result.error = e.text();
    }
    return result;
}

bool writeOwnerOnly(const QString &file, const QByteArray &bytes, QString *error)
{
    // QSaveFile writes to a temporary file that takes the target's place only in commit(), so a
    // failure before that leaves an existing file as it was.
    QSaveFile f(file);
    // The temporary file is the owner's from its first byte.
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || f.write(bytes) != bytes.size() || !f.commit()) {
        if (error)
            *error = f.errorString();
        f.cancelWriting();
        return false;
    }
    return QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
}
