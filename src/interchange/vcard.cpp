#include "interchange/vcard.h"
#include "interchange/uids.h"
#include "store/database.h"
#include "store/dates.h"
#include "store/dberror.h"
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlQuery>

namespace VCard {
namespace {
enum class Kind { Tel, Email, Adr, Other };
Kind kindOf(const QString &name)
{
    const QString n = name.toLower();
    if (n.contains("адрес") || n.contains("address"))
        return Kind::Adr;
    if (n.contains("mail") || n.contains("почт"))
        return Kind::Email;
    if (n.contains("тел") || n.contains("моб") || n.contains("сот") || n.contains("факс") || n.contains("phone") || n.contains("fax"))
        return Kind::Tel;
    return Kind::Other;
}
QString quoteParam(const QString &v)
{
    QString s = v;
    s.remove('"');
    return '"' + s + '"';
}
}

void exportFile(DataBase &db, const QString &path, const QString &version, const Progress &progress)
{
    const bool v4 = version != "3.0";
    QHash<QString, QString> groups, kinds;
    for (QSqlQuery q = db.exec("Select IDVlad, NameType From TelType"); q.next();)
        groups.insert(q.value(0).toString(), q.value(1).toString());
    for (QSqlQuery q = db.exec("Select IDVlad, NameType From ContType"); q.next();)
        kinds.insert(q.value(0).toString(), q.value(1).toString());
    QHash<QString, QList<QPair<QString, QString>>> contacts; // entry key -> (kind, value)
    for (QSqlQuery q = db.exec("Select IDVlad, SKey, Rem From Cont Order By IDCont"); q.next();)
        contacts[q.value(0).toString()] << qMakePair(q.value(1).toString(), q.value(2).toString());
    const int total = qMax(1, db.scalar("Select Count(*) From ABook").toInt());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw DbError(QStringLiteral("Не удалось записать файл %1: %2").arg(path, f.errorString()));
    QByteArray out;
    int n = 0;
    QSqlQuery q = db.exec("Select IDKey, Name, Rem, IDVlad, Foto, IDSex, Birthday From ABook Order By Name");
    while (q.next()) {
        const QString key = q.value(0).toString(), name = q.value(1).toString();
        out += "BEGIN:VCARD\r\n";
        out += line("VERSION", v4 ? "4.0" : "3.0");
        out += line("UID", escape("ABook-" + key + "@quillmere"));
        out += line("FN", escape(name));
        const QStringList words = name.split(' ', Qt::SkipEmptyParts);
        out += line("N", escape(words.value(0)) + ";" + escape(words.value(1)) + ";" + escape(words.mid(2).join(' ')) + ";;");
        const QDate born = Dates::fromStored(q.value(6).toString());
        if (born.isValid())
            out += line("BDAY", born.toString(v4 ? "yyyyMMdd" : "yyyy-MM-dd"));
        const int sex = q.value(5).toInt();
        if (sex == 2 || sex == 3)
            out += line(v4 ? "GENDER" : "X-GENDER", sex == 2 ? "M" : "F");
        const QString rem = q.value(2).toString();
        if (!rem.isEmpty())
            out += line("NOTE", escape(rem));
        const QString group = q.value(3).toString();
        if (group != "001" && groups.contains(group))
            out += line("CATEGORIES", escape(groups.value(group)));
        const QByteArray foto = q.value(4).toByteArray();
        if (!foto.isEmpty()) {
            const QString type = mediaType(foto);
            if (v4)
                out += line("PHOTO", "data:" + (type.isEmpty() ? QString("application/octet-stream") : type) + ";base64," +
                                         QString::fromLatin1(foto.toBase64()));
            else
                out += line("PHOTO", QString::fromLatin1(foto.toBase64()),
                            "ENCODING=b" + (type.isEmpty() ? QString() : ";TYPE=" + type.section('/', 1).toUpper()));
        }
        for (const auto &c : contacts.value(key)) {
            const QString kindName = kinds.value(c.first);
            const QString kp = "X-QUILLMERE-KIND=" + quoteParam(kindName);
            switch (kindOf(kindName)) {
            case Kind::Tel: out += line("TEL", escape(c.second), kp); break;
            case Kind::Email: out += line("EMAIL", escape(c.second), kp); break;
            case Kind::Adr: out += line("ADR", ";;" + escape(c.second) + ";;;;", kp); break;
            case Kind::Other: out += line("X-QUILLMERE-CONTACT", escape(c.second), kp); break;
            }
        }
        out += "END:VCARD\r\n";
        if (out.size() > (1 << 20)) {
            f.write(out);
            out.clear();
        }
        if (progress && ++n % 500 == 0)
            progress(n * 100 / total);
    }
    q.finish();
    f.write(out);
    if (!f.commit())
        throw DbError(QStringLiteral("Не удалось записать файл %1: %2").arg(path, f.errorString()));
    if (progress)
        progress(100);
}

Summary importFile(DataBase &db, const QString &path, const Progress &progress)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Не удалось открыть файл %1: %2").arg(path, f.errorString()));
    if (f.size() > kMaxFile)
        throw DbError(QStringLiteral("Файл %1 слишком велик для импорта.").arg(path));
    QList<Card> cards;
    try {
        cards = parse(f.readAll());
    } catch (const ParseError &e) {
        throw DbError(QStringLiteral("Файл %1 не является файлом vCard: строка %2, %3. Ничего не изменено.")
                          .arg(path)
                          .arg(e.line())
                          .arg(e.why()));
    }
    Summary sum;
    RecordKeys keys;
    BigCache cache(db);
    Transaction tx(db);
    Uids uids(db);
    QHash<QString, QString> groups, kinds; // name -> key
    for (QSqlQuery q = db.exec("Select IDVlad, NameType From TelType"); q.next();)
        groups.insert(q.value(1).toString(), q.value(0).toString());
    for (QSqlQuery q = db.exec("Select IDVlad, NameType From ContType"); q.next();)
        kinds.insert(q.value(1).toString(), q.value(0).toString());
    auto kindKey = [&](const QString &name) {
        if (!kinds.contains(name)) {
            const QString k = keys.next();
            db.exec("Insert Into ContType (IDVlad, NameType) Values (?, ?)", {k, name});
            kinds.insert(name, k);
        }
        return kinds.value(name);
    };
    Statement addEntry(db, "Insert Into ABook (Name, Rem, IDVlad, IDKey, Foto, Sex, Birthday, FotoSize, IDSex) "
                           "Values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Statement addContact(db, "Insert Into Cont (IDVlad, SKey, IDKey, Rem) Values (?, ?, ?, ?)");
    int n = 0;
    for (const Card &c : cards) {
        if (progress && ++n % 500 == 0)
            progress(n * 100 / int(cards.size()));
        const Property *uidP = c.first("UID");
        const QByteArray uid = uidP ? unescape(uidP->value).trimmed().toUtf8() : QByteArray();
        if (!uid.isEmpty() && uids.known(uid)) {
            ++sum.present;
            continue;
        }
        QString name;
        if (const Property *fn = c.first("FN"))
            name = unescape(fn->value).trimmed();
        if (name.isEmpty())
            if (const Property *np = c.first("N")) {
                QStringList parts;
                for (const QString &s : splitOutsideQuotes(np->value, ';'))
                    parts << unescape(s).trimmed();
                // Family, given and additional names, as the address book writes a name.
                name = QStringList{parts.value(0), parts.value(1), parts.value(2)}.join(' ').simplified();
            }
        QString birthday;
        if (const Property *b = c.first("BDAY")) {
            const QString v = b->value.trimmed();
            QDate d = QDate::fromString(v.left(10), "yyyy-MM-dd");
            if (!d.isValid())
                d = QDate::fromString(v.left(8), "yyyyMMdd");
            birthday = Dates::toStored(d);
        }
        const Property *g = c.first("GENDER");
        if (!g)
            g = c.first("X-GENDER");
        const QString gender = g ? g->value.trimmed().left(1).toUpper() : QString();
        const int sex = gender == "M" ? 2 : gender == "F" ? 3 : 1;
        static const char *sexNames[] = {"", "Не требуется", "Мужчина", "Женщина"};
        QString rem;
        if (const Property *note = c.first("NOTE"))
            rem = unescape(note->value);
        QString group = "001";
        if (const Property *cat = c.first("CATEGORIES")) {
            const QString first = unescape(splitOutsideQuotes(cat->value, ',').value(0)).trimmed();
            if (!first.isEmpty()) {
                if (!groups.contains(first)) {
                    const QString k = keys.next();
                    db.exec("Insert Into TelType (IDVlad, NameType) Values (?, ?)", {k, first});
                    groups.insert(first, k);
                }
                group = groups.value(first);
            }
        }
        QByteArray foto;
        if (const Property *ph = c.first("PHOTO"))
            foto = ph->data;
        QByteArray key = Uids::ownKey(uid, "ABook").toByteArray();
        if (key.isEmpty())
            key = keys.next().toUtf8();
        addEntry.string(1, name).string(2, rem.isEmpty() ? QStringLiteral("Отсутствует") : rem).string(3, group).text(4, key)
            .blob(5, foto).string(6, QString::fromUtf8(sexNames[sex])).integer(8, foto.size()).integer(9, sex);
        if (!birthday.isEmpty())
            addEntry.string(7, birthday);
        addEntry.run();
        for (const Property &p : c.props) {
            QString kind, value;
            const QString named = p.param("X-QUILLMERE-KIND");
            if (p.name == "TEL") {
                kind = named.isEmpty() ? "Телефон" : named;
                value = unescape(p.value);
            } else if (p.name == "EMAIL") {
                kind = named.isEmpty() ? "E-mail" : named;
                value = unescape(p.value);
            } else if (p.name == "ADR") {
                kind = named.isEmpty() ? "Почтовый адрес" : named;
                QStringList parts;
                for (const QString &s : splitOutsideQuotes(p.value, ';'))
                    if (const QString u = unescape(s).trimmed(); !u.isEmpty())
                        parts << u;
                value = parts.join(", ");
            } else if (p.name == "X-QUILLMERE-CONTACT" && !named.isEmpty()) {
                kind = named;
                value = unescape(p.value);
            } else {
                continue;
            }
            if (value.trimmed().isEmpty())
                continue;
            addContact.text(1, key).string(2, kindKey(kind)).string(3, keys.next()).string(4, value).run();
        }
        uids.remember(uid, "ABook", key);
        ++sum.added;
    }
    tx.commit();
    if (progress)
        progress(100);
    return sum;
}
}
