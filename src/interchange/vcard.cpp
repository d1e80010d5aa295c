#include "interchange/vcard.h"

#include "interchange/uids.h"
#include "store/database.h"
#include "store/dates.h"
#include "store/dberror.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QSqlQuery>

#include <cstdio>

namespace VCard {
namespace {
enum class Kind { Tel, Email, Adr, Other };
// Matches the user's own kind names in either language: not translated.
Kind kindOf(const QString &name)
{
    const QString n = name.toLower();
    if (n.contains("адрес") || n.contains("address"))
        return Kind::Adr;
    if (n.contains("mail") || n.contains("почт"))
        return Kind::Email;
    if (n.contains("тел") || n.contains("моб") || n.contains("сот") || n.contains("факс") || n.contains("phone")
        || n.contains("fax"))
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
    // Rows are read and cards written as UTF-8 bytes into one buffer that goes to the file
    // every megabyte: a book of photos is never held whole, nor turned into QStrings.
    const bool v4 = version != "3.0";
    QHash<QByteArray, QByteArray> groups;
    for (QSqlQuery q = db.exec("Select IDVlad, NameType From TelType"); q.next();)
        groups.insert(q.value(0).toString().toUtf8(), q.value(1).toString().toUtf8());
    // Each kind of contact once: its property and the parameter naming it.
    struct KindOut {
        QByteArray property, param;
        bool address = false;
    };
    QHash<QByteArray, KindOut> kinds;
    for (QSqlQuery q = db.exec("Select IDVlad, NameType From ContType"); q.next();) {
        const QString name = q.value(1).toString();
        KindOut k;
        switch (kindOf(name)) {
        case Kind::Tel: k.property = "TEL"; break;
        case Kind::Email: k.property = "EMAIL"; break;
        case Kind::Adr:
            k.property = "ADR";
            k.address = true;
            break;
        case Kind::Other: k.property = "X-QUILLMERE-CONTACT"; break;
        }
        k.param = ("X-QUILLMERE-KIND=" + quoteParam(name)).toUtf8();
        kinds.insert(q.value(0).toString().toUtf8(), k);
    }
    const KindOut unknownKind{"X-QUILLMERE-CONTACT", "X-QUILLMERE-KIND=\"\"", false};
    QHash<QByteArray, QList<QPair<QByteArray, QByteArray>>> contacts; // entry key -> (kind, value)
    {
        Rows c(db, "Select IDVlad, SKey, Rem From Cont Order By IDCont");
        while (c.next())
            contacts[c.text(0).toByteArray()] << qMakePair(c.text(1).toByteArray(), c.text(2).toByteArray());
    }
    const int total = qMax(1, db.scalar("Select Count(*) From ABook").toInt());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw DbError(
            QCoreApplication::translate("VCard", "Не удалось записать файл %1: %2").arg(path, f.errorString()));
    auto write = [&](const QByteArray &bytes) {
        if (f.write(bytes) != bytes.size())
            throw DbError(
                QCoreApplication::translate("VCard", "Не удалось записать файл %1: %2").arg(path, f.errorString()));
    };
    QByteArray out, l;
    out.reserve(2 << 20);
    auto prop = [&](QByteArrayView nameAndParams) {
        l.clear();
        l += nameAndParams;
        l += ':';
    };
    auto text = [&](QByteArrayView nameAndParams, QByteArrayView value) {
        prop(nameAndParams);
        appendEscaped(l, value);
        appendFolded(out, l);
    };
    int n = 0;
    char date[16];
    Rows q(db, "Select IDKey, Name, Rem, IDVlad, Foto, IDSex, Birthday From ABook Order By Name");
    while (q.next()) {
        const QByteArrayView key = q.text(0), name = q.text(1);
        out += v4 ? "BEGIN:VCARD\r\nVERSION:4.0\r\n" : "BEGIN:VCARD\r\nVERSION:3.0\r\n";
        prop("UID");
        appendEscaped(l, "ABook-");
        appendEscaped(l, key);
        appendEscaped(l, "@quillmere");
        appendFolded(out, l);
        text("FN", name);
        // Family, given and the rest of the words, as the address book writes a name.
        QList<QByteArrayView> words;
        for (qsizetype from = 0; from <= name.size();) {
            qsizetype sp = name.indexOf(' ', from);
            if (sp < 0)
                sp = name.size();
            if (sp > from)
                words << name.sliced(from, sp - from);
            from = sp + 1;
        }
        prop("N");
        appendEscaped(l, words.value(0));
        l += ';';
        appendEscaped(l, words.value(1));
        l += ';';
        for (qsizetype i = 2; i < words.size(); ++i) {
            if (i > 2)
                l += ' ';
            appendEscaped(l, words[i]);
        }
        l += ";;";
        appendFolded(out, l);
        const QDate born = storedDate(q.text(6));
        if (born.isValid()) {
            std::snprintf(date, sizeof date, v4 ? "%04d%02d%02d" : "%04d-%02d-%02d", born.year(), born.month(),
                          born.day());
            prop("BDAY");
            l += date;
            appendFolded(out, l);
        }
        const qint64 sex = q.integer(5);
        if (sex == 2 || sex == 3) {
            prop(v4 ? "GENDER" : "X-GENDER");
            l += sex == 2 ? 'M' : 'F';
            appendFolded(out, l);
        }
        if (const QByteArrayView rem = q.text(2); !rem.isEmpty())
            text("NOTE", rem);
        const QByteArrayView group = q.text(3);
        if (group != "001")
            if (const auto g = groups.constFind(group.toByteArray()); g != groups.cend())
                text("CATEGORIES", *g);
        if (const QByteArrayView foto = q.blob(4); !foto.isEmpty()) {
            const QByteArray bytes = foto.toByteArray();
            const QByteArray type = mediaType(bytes).toLatin1();
            if (v4) {
                prop("PHOTO");
                l += "data:";
                l += type.isEmpty() ? QByteArray("application/octet-stream") : type;
                l += ";base64,";
            } else {
                prop("PHOTO;ENCODING=b"
                     + (type.isEmpty() ? QByteArray() : ";TYPE=" + type.mid(type.indexOf('/') + 1).toUpper()));
            }
            l += bytes.toBase64();
            appendFolded(out, l);
        }
        for (const auto &c : contacts.value(key.toByteArray())) {
            const auto k = kinds.constFind(c.first);
            const KindOut &kind = k == kinds.cend() ? unknownKind : *k;
            prop(kind.property + ';' + kind.param);
            if (kind.address)
                l += ";;";
            appendEscaped(l, c.second);
            if (kind.address)
                l += ";;;;";
            appendFolded(out, l);
        }
        out += "END:VCARD\r\n";
        if (out.size() > (1 << 20)) {
            write(out);
            out.clear();
        }
        if (progress && ++n % 500 == 0)
            progress(n * 100 / total);
    }
    write(out);
    if (!f.commit())
        throw DbError(
            QCoreApplication::translate("VCard", "Не удалось записать файл %1: %2").arg(path, f.errorString()));
    if (progress)
        progress(100);
}

Summary importFile(DataBase &db, const QString &path, const Progress &progress)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(
            QCoreApplication::translate("VCard", "Не удалось открыть файл %1: %2").arg(path, f.errorString()));
    if (f.size() > kMaxFile)
        throw DbError(QCoreApplication::translate("VCard", "Файл %1 слишком велик для импорта.").arg(path));
    QList<Card> cards;
    try {
        cards = parseInParallel(f.readAll());
    } catch (const ParseError &e) {
        throw DbError(
            QCoreApplication::translate("VCard", "Файл %1 не является файлом vCard: строка %2, %3. Ничего не изменено.")
                .arg(path)
                .arg(e.line())
                .arg(e.why()));
    }
    Summary sum;
    RecordKeys keys;
    BigCache cache(db);
    Transaction tx(db);
    Uids uids(db);
    qsizetype contactLines = 0;
    for (const Card &c : std::as_const(cards))
        for (const Property &p : c.props)
            contactLines += p.name == "TEL" || p.name == "EMAIL" || p.name == "ADR" || p.name == "X-QUILLMERE-CONTACT";
    // Identifiers are looked up in the table only when it had rows before (see Uids).
    const bool hadEntries = db.exists("Select 1 From ABook Limit 1");
    DeferredIndexes entryIndexes(db, "ABook", cards.size(),
                                 hadEntries ? QList<QByteArray>{"ABook_IDKey"} : QList<QByteArray>{});
    DeferredIndexes contactIndexes(db, "Cont", contactLines);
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
    Statement addEntry(db,
                       "Insert Into ABook (Name, Rem, IDVlad, IDKey, Foto, Sex, Birthday, FotoSize, IDSex) "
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
        // stored values, not translated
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
        addEntry.string(1, name)
            .string(2, rem.isEmpty() ? QStringLiteral("Отсутствует") : rem)
            .string(3, group)
            .text(4, key)
            .blob(5, foto)
            .string(6, QString::fromUtf8(sexNames[sex]))
            .integer(8, foto.size())
            .integer(9, sex);
        if (!birthday.isEmpty())
            addEntry.string(7, birthday);
        addEntry.run();
        for (const Property &p : c.props) {
            QString kind, value; // kind names are stored values, not translated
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
    entryIndexes.restore();
    contactIndexes.restore();
    tx.commit();
    if (progress)
        progress(100);
    return sum;
}
}
