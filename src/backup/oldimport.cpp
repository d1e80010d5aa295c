/*
 * Replaces the current tables with the content of an earlier version's Paradox tables. run() loads
 * every source file into memory, turns the records into a list of SQL statements with their
 * values, and only then opens a transaction that empties the target tables and plays the list
 * back. The helpers convert single fields and report a bad value through refuse(), which throws
 * while the database is still untouched. The list follows the order of the source files, and the
 * progress steps depend on that.
 */
#include "backup/oldimport.h"

#include "backup/paradox.h"
#include "interchange/uids.h"
#include "platform/clock.h"
#include "store/database.h"
#include "store/dates.h"
#include "store/dberror.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>

#include <map>

namespace {
// The earlier version's own words, matched in its data: not translated.
const QStringList kDays{"Воскресенье", "Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота"};
const QStringList kMonths{"Января", "Февраля", "Марта",    "Апреля",  "Мая",    "Июня",
                          "Июля",   "Августа", "Сентября", "Октября", "Ноября", "Декабря"};

// row counts from zero and is shown from one. The helpers rely on this function not returning:
// after calling it they use the value as valid.
[[noreturn]] void refuse(const QString &table, int row, const QString &what)
{
    throw DbError(QCoreApplication::translate(
                      "OldImport", "Таблица %1 прежней версии, запись %2: %3. Данные программы остались без изменений.")
                      .arg(table)
                      .arg(row + 1)
                      .arg(what));
}

// An empty string becomes NULL, so both forms of a missing value are stored alike. Anything else
// is bound as text, so the number 7 goes in as "7".
QVariant text(const QVariant &v)
{
    if (v.isNull())
        return QVariant();
    const QString s = v.toString();
    return s.isEmpty() ? QVariant() : QVariant(s);
}

bool empty(const QVariant &v)
{
    return v.isNull() || v.toString().isEmpty();
}

// A date field, or a date written in the short form of the Russian edition.
QVariant isoDate(const ParadoxTable &t, int row, const QString &field)
{
    const QVariant v = t.value(row, field);
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        return QVariant();
    // A date field and the date part of a timestamp are taken as they are; text is tried as
    // 05.03.2001, then as 5.3.2001. A missing value has already given NULL, while a value that
    // yields no date stops the import.
    QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : QDate();
    if (!d.isValid() && v.typeId() == QMetaType::QDateTime)
        d = v.toDateTime().date();
    if (!d.isValid() && v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        d = QDate::fromString(s, "dd.MM.yyyy");
        if (!d.isValid())
            d = QDate::fromString(s, "d.M.yyyy");
    }
    if (!d.isValid())
        refuse(t.name(), row,
               QCoreApplication::translate("OldImport", "«%1» в поле %2 не является датой").arg(v.toString(), field));
    return Dates::toStored(d);
}

QTime timeOf(const ParadoxTable &t, int row, const QString &field)
{
    // Unlike isoDate(), an empty field is refused too, so a caller with an optional time must test
    // for emptiness first, as the Recs.db loop does.
    const QVariant v = t.value(row, field);
    QTime tm = v.typeId() == QMetaType::QTime ? v.toTime() : QTime();
    if (!tm.isValid() && v.typeId() == QMetaType::QDateTime)
        tm = v.toDateTime().time();
    if (!tm.isValid() && v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        for (const char *f : {"H:mm:ss", "H:mm"}) {
            tm = QTime::fromString(s, f);
            if (tm.isValid())
                break;
        }
    }
    if (!tm.isValid())
        refuse(
            t.name(), row,
            QCoreApplication::translate("OldImport", "«%1» в поле %2 не является временем").arg(v.toString(), field));
    return tm;
}

// The whole number before the first "-" of a monthly or yearly message's text.
int dayNumber(const ParadoxTable &t, int row, const QString &data)
{
    const int dash = data.indexOf('-');
    bool ok = false;
    // «15-го» gives 15. Without a dash ok stays false and the row is refused, as it is when the
    // part before the dash is not a whole number.
    const int n = dash < 0 ? 0 : data.left(dash).trimmed().toInt(&ok);
    if (!ok)
        refuse(t.name(), row,
               QCoreApplication::translate("OldImport", "«%1» в поле Data не содержит числа перед «-»").arg(data));
    return n;
}

struct Source {
    QString file;
    ParadoxTable table;
};
}

namespace OldImport {
QStringList sourceFiles()
{
    return {"RecType.db", "Recs.db",  "TelType.db", "ContType.db", "ABook.db",  "Cont.db",
            "Tel.db",     "Rirur.db", "IZakl.db",   "FZakl.db",    "ILinks.db", "FLinks.db"};
}

qint64 entryLimit(const QStringList &names, const QString &)
{
    for (const QString &n : names)
        if (n.compare(QLatin1String("database.abs"), Qt::CaseInsensitive) == 0)
            return -1;
    return ParadoxTable::kMaxFile;
}

void run(DataBase &db, const QString &folder, const std::function<void(int)> &progress)
{
    // Every table is read first: a damaged one stops the import before anything changes.
    std::map<QString, ParadoxTable> src;
    for (const QString &f : sourceFiles()) {
        QString path = QDir(folder).filePath(f);
        if (!QFileInfo::exists(path)) {
            // Archives made on Windows may spell a name in another letter case.
            for (const QString &a : QDir(folder).entryList(QDir::Files))
                if (a.compare(f, Qt::CaseInsensitive) == 0)
                    path = QDir(folder).filePath(a);
        }
        // If no spelling of the name was found, path still points at the missing file and read()
        // reports it.
        try {
            src.emplace(f, ParadoxTable::read(path));
        } catch (const ParadoxError &e) {
            // Rewrapped so that the caller gets the DbError it expects; the added sentence is true
            // because no statement has run yet.
            throw DbError(e.text()
                          + QCoreApplication::translate("OldImport", " Данные программы остались без изменений."));
        }
    }
    auto report = [&](int p) {
        if (progress)
            progress(p);
    };
    RecordKeys keys; // the tables are emptied before these rows go in: nothing to look up

    // Values are converted into rows first, so a value that does not convert stops here.
    struct Row {
        const char *sql;
        QVariantList values;
    };
    QList<Row> rows;
    auto add = [&](const char *sql, QVariantList v) { rows.append({sql, std::move(v)}); };
    QList<int> marks; // rows.size() after RecType.db and after Recs.db

    auto groups = [&](const QString &file, const char *sql) {
        const ParadoxTable &t = src.at(file);
        // A record with an empty IDVlad is passed over without an error; text() would otherwise
        // store its key as NULL.
        for (int r = 0; r < t.rowCount(); ++r)
            if (!empty(t.value(r, "IDVlad")))
                add(sql, {text(t.value(r, "IDVlad")), text(t.value(r, "NameType"))});
    };
    groups("RecType.db", "Insert Into RecType (IDVlad, NameType) Values (?, ?)");
    marks << rows.size();
    {
        const ParadoxTable &t = src.at("Recs.db");
        for (int r = 0; r < t.rowCount(); ++r) {
            if (empty(t.value(r, "IDVlad")))
                continue;
            // An empty Del is stored as 0 in Exec, and an empty Times stays NULL because timeOf()
            // would refuse it.
            const QVariant del = t.value(r, "Del");
            const QVariant times
                = empty(t.value(r, "Times")) ? QVariant() : QVariant(Dates::timeToStored(timeOf(t, r, "Times")));
            add("Insert Into Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) Values (?, ?, ?, ?, ?, 0, ?)",
                {isoDate(t, r, "Data"), times, text(t.value(r, "RecText")), del.isNull() ? 0 : del.toInt(),
                 text(t.value(r, "IDVlad")), text(t.value(r, "IDKey"))});
        }
    }
    marks << rows.size();
    groups("TelType.db", "Insert Into TelType (IDVlad, NameType) Values (?, ?)");
    groups("ContType.db", "Insert Into ContType (IDVlad, NameType) Values (?, ?)");
    // Two contact types of the import's own: addresses from ABook.db and numbers from Tel.db are
    // filed under them below, by SKey 001 and 002.
    add("Insert Into ContType (IDVlad, NameType) Values (?, ?)", {"001", "Почтовый адрес"});
    add("Insert Into ContType (IDVlad, NameType) Values (?, ?)", {"002", "Телефон (импорт)"});
    {
        const ParadoxTable &t = src.at("ABook.db");
        for (int r = 0; r < t.rowCount(); ++r) {
            // The old IDVlad becomes the person's IDKey, and the same key goes into IDVlad of the
            // contact that carries the address, so one record yields two linked rows. The contact
            // is added even when the address is empty.
            const QVariant key = text(t.value(r, "IDVlad"));
            if (key.isNull())
                continue;
            // IDSex becomes 2 for «Мужчина» and 3 for anything else, an empty field included.
            const QString sex = t.value(r, "Sex").toString();
            const QVariant foto = t.value(r, "Foto");
            add("Insert Into ABook (Name, Rem, Foto, Sex, IDSex, IDVlad, Birthday, IDKey, FotoSize) "
                "Values (?, 'Отсутствует', ?, ?, ?, '001', ?, ?, 0)",
                {text(t.value(r, "Name")), foto.isNull() ? QVariant(QMetaType(QMetaType::QByteArray)) : foto, text(sex),
                 sex == "Мужчина" ? 2 : 3, isoDate(t, r, "BDay"), key});
            add("Insert Into Cont (SKey, IDVlad, Rem, IDKey) Values ('001', ?, ?, ?)",
                {key, text(t.value(r, "Adress")), keys.next()});
        }
    }
    {
        const ParadoxTable &t = src.at("Cont.db");
        for (int r = 0; r < t.rowCount(); ++r) {
            if (empty(t.value(r, "IDVlad")))
                continue;
            // An existing key is carried over and only a record without one gets a fresh key;
            // links() below does the same.
            const QVariant key = text(t.value(r, "IDKey"));
            add("Insert Into Cont (IDVlad, Rem, SKey, IDKey) Values (?, ?, ?, ?)",
                {text(t.value(r, "IDVlad")), text(t.value(r, "Rem")), text(t.value(r, "SKey")),
                 key.isNull() ? QVariant(keys.next()) : key});
        }
    }
    {
        const ParadoxTable &t = src.at("Tel.db");
        // Each phone record becomes an address book entry named by Rem, with today as Birthday,
        // and a contact of type 002 with the number, whose IDVlad repeats the entry's IDKey.
        const QString today = Dates::toStored(Clock::today());
        for (int r = 0; r < t.rowCount(); ++r) {
            if (empty(t.value(r, "IDVlad")))
                continue;
            add("Insert Into ABook (Name, Rem, IDSex, Sex, IDVlad, Birthday, IDKey, FotoSize) "
                "Values (?, 'Отсутствует', 1, 'Не требуется', ?, ?, ?, 0)",
                {text(t.value(r, "Rem")), text(t.value(r, "IDVlad")), today, text(t.value(r, "IDKey"))});
            add("Insert Into Cont (SKey, IDVlad, Rem, IDKey) Values ('002', ?, ?, ?)",
                {text(t.value(r, "IDKey")), text(t.value(r, "NomTel")), keys.next()});
        }
    }
    {
        const ParadoxTable &t = src.at("Rirur.db");
        for (int r = 0; r < t.rowCount(); ++r) {
            const int kind = t.value(r, "TypeMess").toInt();
            const QString data = t.value(r, "Data").toString();
            const QTime tm = timeOf(t, r, "Times");
            // -1 marks a field the kind does not use. Kind 3 fills Day, kind 4 Num, kind 5 Num and
            // Mon; kinds 1 to 5 also get Hour and Min. A kind 4 row with 15 before the dash and
            // the time 9:30 is stored with Num 15, Mon -1, Hour 9, Min 30, Day -1.
            int num = -1, mon = -1, day = -1;
            switch (kind) {
            case 3:
                // Sunday is 1 and Saturday 7. indexOf() gives -1 for an unknown name, so the sum
                // is 0 and the row is refused.
                day = kDays.indexOf(data.trimmed()) + 1;
                if (day <= 0)
                    refuse(t.name(), r,
                           QCoreApplication::translate("OldImport", "«%1» в поле Data не является названием дня недели")
                               .arg(data));
                break;
            case 4: num = dayNumber(t, r, data); break;
            case 5:
                num = dayNumber(t, r, data);
                // Without a month name the row comes over with Mon -1, as every field the
                // conversion does not set.
                for (int m = 0; m < kMonths.size(); ++m)
                    if (data.contains(kMonths[m], Qt::CaseInsensitive))
                        mon = m + 1;
                break;
            default: break;
            }
            const bool scheduled = kind >= 1 && kind <= 5;
            add("Insert Into Rirur (TypeMess, Data, Times, Message, Sound, Num, Mon, Hour, Min, Day, Year) "
                "Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, -1)",
                {t.value(r, "TypeMess"), text(t.value(r, "Data")), Dates::timeToStored(tm), text(t.value(r, "Message")),
                 text(t.value(r, "Sound")), num, mon, scheduled ? tm.hour() : -1, scheduled ? tm.minute() : -1, day});
        }
    }
    auto folders = [&](const QString &file, const char *sql) {
        const ParadoxTable &t = src.at(file);
        for (int r = 0; r < t.rowCount(); ++r)
            if (!empty(t.value(r, "IDZak")))
                add(sql, {text(t.value(r, "IDZak")), text(t.value(r, "Name"))});
    };
    auto links = [&](const QString &file, const char *sql) {
        const ParadoxTable &t = src.at(file);
        for (int r = 0; r < t.rowCount(); ++r) {
            if (empty(t.value(r, "IDZak")))
                continue;
            const QVariant key = text(t.value(r, "IDKey"));
            add(sql,
                {text(t.value(r, "IDZak")), t.value(r, "Name").toString(), t.value(r, "Path").toString(),
                 key.isNull() ? QVariant(keys.next()) : key});
        }
    };
    folders("IZakl.db", "Insert Into IZakl (IDZAk, Name) Values (?, ?)");
    folders("FZakl.db", "Insert Into FZakl (IDZAk, Name) Values (?, ?)");
    links("ILinks.db", "Insert Into ILinks (IDZak, Name, Path, IDKey) Values (?, ?, ?, ?)");
    links("FLinks.db", "Insert Into FLinks (IDZak, Name, Path, IDKey) Values (?, ?, ?, ?)");

    // Nothing above has touched the database. The deletes, the inserts and the overdue rule share
    // this transaction, so an exception from any of them leaves before commit().
    Transaction tx(db);
    // This list has to name every table the inserts fill, or old rows would mix with the imported
    // ones.
    for (const char *sql : {"Delete From Recs where IDRec >= 1", "Delete From RecType where IDTelType >= 1",
                            "Delete From ContType where IDContType >= 1", "Delete From Cont where IDCont >= 1",
                            "Delete From ABook where IDRec >= 1", "Delete From TelType where IDTelType >= 1",
                            "Delete From Rirur where IDRecord >= 1", "Delete From ILinks where IDLink >= 1",
                            "Delete From FLinks where IDLink >= 1", "Delete From IZakl where IDRec >= 1",
                            "Delete From FZakl where IDRec >= 1"})
        db.exec(sql);
    report(0);
    QSqlQuery q(db.sql());
    const char *prepared = nullptr;
    for (int i = 0; i < rows.size(); ++i) {
        const Row &row = rows[i];
        // Comparing pointers is enough because each sql is a string literal: the same pointer is
        // the same statement, and a different one only costs another prepare(), as where ABook and
        // Cont rows alternate.
        if (row.sql != prepared) {
            if (!q.prepare(QString::fromUtf8(row.sql)))
                throw DbError(q.lastError().text());
            prepared = row.sql;
        }
        for (int k = 0; k < row.values.size(); ++k)
            q.bindValue(k, row.values[k]);
        if (!q.exec())
            throw DbError(q.lastError().text());
        // With 4 record groups and 10 records the marks are 4 and 14, so 33 is reported after the
        // fourth statement and 100 after the fourteenth. A mark of 0, from an empty first table,
        // is not matched, as i + 1 starts at 1.
        if (i + 1 == marks[0])
            report(33);
        if (i + 1 == marks[1])
            report(100);
    }
    // Resets the statement so that it is no longer active when the rule and the commit run.
    q.finish();
    db.runOverdueRule();
    tx.commit();
    report(100);
}
}
