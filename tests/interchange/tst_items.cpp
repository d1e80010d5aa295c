/*
 * Puts notebook records, crier messages and address book entries into a database, turns them into
 * iCalendar or vCard text and back, and checks that nothing is lost on the way. Rows come from
 * add() by plain SQL or from Items::apply(), are edited by SQL as a user's edit would leave them,
 * and go out through Items::text(). Results are judged by the row's described fields, by its
 * digest, by the bytes of the text, or by what a Python library reads in it. Each test begins with
 * freshDatabase(), and some call it again midway to play the part of a second machine. Apply adds
 * a row unless it is given the key of one to write over.
 */
#include "crier/rules.h"
#include "interchange/ical.h"
#include "interchange/items.h"
#include "interchange/vcard.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "store/database.h"
#include "store/recordid.h"
#include "support/testsupport.h"

#include "exchangefiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <memory>

using Items::Kind;
// Lets the kind be stored in the columns of the test tables and taken out again by QFETCH.
Q_DECLARE_METATYPE(Items::Kind)

namespace {
// A calendar item from elsewhere, as a server keeps it: a zone of its own, a rule with an
// exception, people, a place, a property of its writer's, an alarm an hour before.
const QByteArray kTheirs = "BEGIN:VCALENDAR\r\n"
                           "VERSION:2.0\r\n"
                           "PRODID:-//Elsewhere//Calendar 2//EN\r\n"
                           "BEGIN:VTIMEZONE\r\n"
                           "TZID:Europe/Moscow\r\n"
                           "BEGIN:STANDARD\r\n"
                           "DTSTART:19700101T000000\r\n"
                           "TZOFFSETFROM:+0300\r\n"
                           "TZOFFSETTO:+0300\r\n"
                           "TZNAME:MSK\r\n"
                           "END:STANDARD\r\n"
                           "END:VTIMEZONE\r\n"
                           "BEGIN:VEVENT\r\n"
                           "UID:weekly-42@elsewhere.example\r\n"
                           "DTSTAMP:20260101T090000Z\r\n"
                           "DTSTART;TZID=Europe/Moscow:20260105T100000\r\n"
                           "DTEND;TZID=Europe/Moscow:20260105T110000\r\n"
                           "RRULE:FREQ=WEEKLY;BYDAY=MO\r\n"
                           "EXDATE;TZID=Europe/Moscow:20260112T100000\r\n"
                           "SUMMARY:Планёрка\r\n"
                           "LOCATION:Переговорная 3\r\n"
                           "ATTENDEE;CN=Пётр Иванов:mailto:petr@example.org\r\n"
                           "X-ELSEWHERE-COLOUR:teal\r\n"
                           "BEGIN:VALARM\r\n"
                           "ACTION:DISPLAY\r\n"
                           "DESCRIPTION:Планёрка\r\n"
                           "TRIGGER:-PT1H\r\n"
                           "END:VALARM\r\n"
                           "END:VEVENT\r\n"
                           "BEGIN:VEVENT\r\n"
                           "UID:weekly-42@elsewhere.example\r\n"
                           "RECURRENCE-ID;TZID=Europe/Moscow:20260119T100000\r\n"
                           "DTSTAMP:20260101T090000Z\r\n"
                           "DTSTART;TZID=Europe/Moscow:20260119T120000\r\n"
                           "DTEND;TZID=Europe/Moscow:20260119T130000\r\n"
                           "SUMMARY:Планёрка (перенесена)\r\n"
                           "END:VEVENT\r\n"
                           "END:VCALENDAR\r\n";
}

// A to-do from elsewhere: a start an hour before it is due.
const QByteArray kTheirTodo = "BEGIN:VCALENDAR\r\n"
                              "VERSION:2.0\r\n"
                              "PRODID:-//Elsewhere//Tasks 1//EN\r\n"
                              "BEGIN:VTODO\r\n"
                              "UID:todo-7@elsewhere.example\r\n"
                              "DTSTAMP:20260101T090000Z\r\n"
                              "SEQUENCE:2\r\n"
                              "DTSTART:20260203T090000\r\n"
                              "DUE:20260203T100000\r\n"
                              "SUMMARY:Сдать отчёт\r\n"
                              "LOCATION:Бухгалтерия\r\n"
                              "ATTENDEE;CN=Мария:mailto:maria@example.org\r\n"
                              "CATEGORIES:Работа,Квартал\r\n"
                              "STATUS:NEEDS-ACTION\r\n"
                              "X-ELSEWHERE-LIST:inbox\r\n"
                              "END:VTODO\r\n"
                              "END:VCALENDAR\r\n";
// An event in the notebook's collection: an hour long, in UTC.
const QByteArray kTheirEvent = "BEGIN:VCALENDAR\r\n"
                               "VERSION:2.0\r\n"
                               "PRODID:-//Elsewhere//Calendar 2//EN\r\n"
                               "BEGIN:VEVENT\r\n"
                               "UID:event-9@elsewhere.example\r\n"
                               "DTSTAMP:20260101T090000Z\r\n"
                               "DTSTART:20260310T120000Z\r\n"
                               "DTEND:20260310T130000Z\r\n"
                               "SUMMARY:Врач\r\n"
                               "LOCATION:Поликлиника\\, каб. 5\r\n"
                               "ATTENDEE:mailto:me@example.org\r\n"
                               "X-ELSEWHERE-COLOUR:red\r\n"
                               "END:VEVENT\r\n"
                               "END:VCALENDAR\r\n";

// A card from elsewhere: a group with a comma and a second category, typed phones, a
// photo, properties of its writer's.
const QByteArray kTheirCard
    = "BEGIN:VCARD\r\n"
      "VERSION:3.0\r\n"
      "PRODID:-//Elsewhere//Contacts 5//EN\r\n"
      "UID:card-3@elsewhere.example\r\n"
      "FN:Петров Иван\r\n"
      "N:Петров;Иван;;;\r\n"
      "CATEGORIES:Врачи\\, клиники,Семья\r\n"
      "TEL;TYPE=CELL:+7 900 000-00-01\r\n"
      "TEL;TYPE=WORK:+7 495 000-00-02\r\n"
      "TEL;TYPE=FAX:+7 495 000-00-03\r\n"
      "EMAIL;TYPE=INTERNET:ivan@example.org\r\n"
      "PHOTO;ENCODING=b;TYPE=PNG:"
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGNgYGD4DwABBAEAwS2OUAAAAABJRU5ErkJggg==\r\n"
      "X-ELSEWHERE-STARRED:1\r\n"
      "item1.X-ABRELATEDNAMES:Мария\r\n"
      "END:VCARD\r\n";

// What python3-vobject reads of a card: its version, name, categories, phones with their
// types, e-mails, the photo's size and the writer's own properties.
const char *kCard = R"(
import sys, vobject
c = vobject.readOne(open(sys.argv[1], encoding='utf-8').read())
print('version', c.version.value)
print('fn', c.fn.value)
print('categories', [x for p in c.contents.get('categories', []) for x in p.value])
print('tel', sorted((p.value, sorted(t.lower() for t in p.params.get('TYPE', []))) for p in c.contents.get('tel', [])))
print('email', sorted(p.value for p in c.contents.get('email', [])))
print('photo', [len(p.value) for p in c.contents.get('photo', [])])
print('own', sorted((k, [p.value for p in v]) for k, v in c.contents.items() if k.startswith('x-')))
)";

// What python3-icalendar reads of an item's first component: its start, then the facts an
// edit of the text or a move of the start must keep (its length, the exceptions from its
// start, its rule, the place, the people, the writer's own properties).
const char *kFacts = R"(
import sys, icalendar, datetime
cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
c = [x for x in cal.walk() if x.name in ('VEVENT', 'VTODO') and not x.get('recurrence-id')][0]
start = c.decoded('dtstart')
end = c.decoded('dtend') if c.get('dtend') else c.decoded('due') if c.get('due') else start + c.decoded('duration') if c.get('duration') else start
ex = c.get('exdate')
ex = [] if ex is None else ex if isinstance(ex, list) else [ex]
print('start', start.isoformat())
print('length', end - start)
print('exceptions', [str(d.dt - start) for e in ex for d in e.dts])
print('rule', c.get('rrule').to_ical().decode() if c.get('rrule') else '')
for k in ('location', 'attendee', 'categories'):
    v = c.get(k)
    print(k, [str(x) for x in v] if isinstance(v, list) else v.to_ical().decode() if hasattr(v, 'to_ical') else v)
print('own', sorted((k, str(v)) for k, v in c.items() if k.startswith('X-')))
print('alarms', [str(a.get('trigger').dt) for a in c.walk('VALARM')])
print('alarm texts', [str(a.get('description')).replace('\n', '|') for a in c.walk('VALARM')])
print('moved', [str(x.decoded('recurrence-id')) for x in cal.walk('VEVENT') if x.get('recurrence-id')])
)";

// QtTest runs the private slots: a slot with a partner ending in _data runs once for each row of
// that partner's table. The helpers above the slots stay outside that section, as otherwise they
// would be run as tests too. QObject has to be the first base for moc.
class TestItems : public QObject, ExchangeFixture
{
    Q_OBJECT
    void freshDatabase()
    {
        // The qualified name is needed: the plain one would call this very function without end.
        ExchangeFixture::freshDatabase();
        // The same groups in every database, so that digests of their rows agree.
        db().exec("Insert Into RecType (IDVlad, NameType) Values ('77', 'Работа')");
        // The comma in this name is deliberate. CATEGORIES separates its values by commas, so a
        // name written without escaping would come back as two groups, "Врачи" and "клиники".
        db().exec("Insert Into TelType (IDVlad, NameType) Values ('78', 'Врачи, клиники')");
    }
    // The table shared by roundTrip and removes. A kind added here goes through both, and needs a
    // case in add() first.
    static void kinds()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("record") << Kind::Record;
        QTest::newRow("message") << Kind::Message;
        QTest::newRow("entry") << Kind::Entry;
    }
    // SQLite keeps this number for the latest insert on the connection, into whichever table, so
    // it must be read before the next insert.
    qint64 last() { return db().scalar("Select last_insert_rowid()").toLongLong(); }
    // Writes one sample row straight into the tables, so that the starting point of a test does
    // not depend on apply(). Gives back the row's key. Other tests count on the exact values: the
    // texts in titleEditedElsewhere, the times in digestFollowsEdits, the phones and photo in
    // cardAsOthersRead.
    qint64 add(Kind kind)
    {
        switch (kind) {
        case Kind::Record:
            // The text holds a semicolon, a comma, two backslashes and a line break, which
            // iCalendar text has to escape. An error in escaping or its undoing shows up as a
            // changed field in roundTrip. The second line also serves titleEditedElsewhere, where
            // it must outlive a new title.
            db().exec("Insert Into Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) "
                      "Values ('2026-03-20', '09:30:00', 'Позвонить маме; с запятой, и \\\\\nвторая строка', 1, '77', "
                      "1, '202632093000')");
            return last();
        case Kind::Message: {
            // Encoded through CrierRules so that the columns agree with each other as a weekly
            // message needs. The 4 is Wednesday, which the text names as well; a weekly rule takes
            // no date here, hence the null one.
            const CrierRules::Fields f = CrierRules::encode(CrierRules::Weekly, QDate(), QTime(8, 15), 4, 0, 0);
            db().exec("Insert Into Rirur (TypeMess, Data, Times, Message, Sound, Num, Mon, Hour, Min, Day, Year) "
                      "Values (?, ?, ?, 'По средам\nс собой отчёт', 'Default', ?, ?, ?, ?, ?, -1)",
                      {f.typeMess, f.data, f.times, f.num, f.mon, f.hour, f.min, f.day});
            return last();
        }
        case Kind::Entry: {
            // The eight byte PNG signature and 300 letters, 308 bytes in all, the size
            // cardAsOthersRead expects to find in the card. The run of letters gives
            // digestFollowsEdits something to alter without changing the length.
            QByteArray photo("\x89PNG\r\n\x1a\n", 8);
            photo += QByteArray(300, 'p');
            db().exec("Insert Into ABook (Name, Rem, IDVlad, IDKey, Foto, Sex, Birthday, FotoSize, IDSex) "
                      "Values ('Иванова Анна Петровна', 'Заметка, с запятой', '78', '2026010112000', ?, 'Женщина', "
                      "'1604-07-04', ?, 3)",
                      {photo, photo.size()});
            // Read before the contacts go in: after that insert the same query would give the
            // number of a contact, not of the entry.
            const qint64 id = last();
            // Contacts belong to the entry through IDVlad, which repeats the entry's IDKey and not
            // its row number. In the card, SKey 102 comes out as a cell phone, 101 as a voice
            // phone and 103 as an e-mail.
            db().exec("Insert Into Cont (IDVlad, SKey, IDKey, Rem) Values ('2026010112000', '102', 'c1', '+7 900 "
                      "111-22-33'), ('2026010112000', '101', 'c2', '8 (495) 123-45-67'), ('2026010112000', '103', "
                      "'c3', 'anna@example.org')");
            return id;
        }
        }
        // Reached by a value outside the three kinds alone, since each case above returns.
        return 0;
    }
    // Every field the row shows, group and kind names instead of keys.
    QString fields(Kind kind, qint64 key) { return Items::describe(db(), kind, key); }
    // Searches the listed rows for the key. An unknown key gives an empty digest, and two empty
    // digests compare equal, so a test that relies on equality has to be sure that the row is
    // there.
    QByteArray digestOf(Kind kind, qint64 key)
    {
        for (const Items::Row &r : Items::rows(db(), kind))
            if (r.key == key)
                return r.digest;
        return {};
    }

    // Hands the item to a Python script in a file of its own and gives back the printed lines, so
    // that a reader other than ours judges the text. Callers pick facts by position. With kFacts,
    // 0 is the start, 1 the length, 2 the exceptions, 3 the rule, 4 the place, 5 the people, and
    // the last two are the alarm texts and the moved instances. A null output becomes an empty
    // list, on which the tests skip.
    static QStringList facts(const QByteArray &item, const char *script = kFacts)
    {
        QTemporaryDir dir;
        writeAll(dir.filePath("item"), item);
        const QString out = run("python3", {"-c", script, dir.filePath("item")});
        return out.isNull() ? QStringList() : out.trimmed().split('\n');
    }

private slots:
    void roundTrip_data() { kinds(); }
    // Out of one database and into another: the same fields, the same digest.
    void roundTrip()
    {
        QFETCH(Kind, kind);
        freshDatabase();
        const qint64 key = add(kind);
        // What is to be compared later has to be taken now, as the next freshDatabase() leaves
        // nothing of this row.
        const QString shown = fields(kind, key);
        const QByteArray digest = digestOf(kind, key), item = Items::text(db(), kind, key);
        // Without these two checks, a row that gives neither digest nor text could pass the
        // comparisons below as empty against empty.
        QVERIFY(!digest.isEmpty());
        QVERIFY(!item.isEmpty());
        if (kind == Kind::Message)
            QVERIFY(item.contains("\r\nDURATION:PT1M\r\n")); // shown in its minute
        // The second database has no such row and no original kept for it, so whatever is found
        // there after apply() came out of the item's text.
        freshDatabase();
        const Items::Applied a = Items::apply(db(), kind, item);
        QVERIFY2(a.error.isEmpty(), qPrintable(a.error));
        // Fields are compared by their shown names, and the row is looked up by the key apply()
        // gave, since keys need not agree between databases.
        QCOMPARE(fields(kind, a.key), shown);
        QCOMPARE(a.digest, digest);
        // The digest returned by apply() must be the one a later listing works out from the stored
        // row. Were they to differ, an untouched row would look edited.
        QCOMPARE(digestOf(kind, a.key), a.digest);
        const QList<Items::Row> all = Items::rows(db(), kind);
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].uid, a.uid);
        // Unchanged, it goes back as it came.
        QCOMPARE(Items::text(db(), kind, a.key), item);
    }

    void theirsUnchanged_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QByteArray>("uid");
        QTest::newRow("message") << Kind::Message << kTheirs << QByteArray("weekly-42@elsewhere.example");
        QTest::newRow("to-do") << Kind::Record << kTheirTodo << QByteArray("todo-7@elsewhere.example");
        // A record can come from an event as well as from a to-do, and must go back as the kind of
        // component it was.
        QTest::newRow("event as a record") << Kind::Record << kTheirEvent << QByteArray("event-9@elsewhere.example");
        QTest::newRow("card") << Kind::Entry << kTheirCard << QByteArray("card-3@elsewhere.example");
        // The same event with bare line feeds: the line ends are part of what has to come back.
        // The copy is there because replace() works in place and the constant must stay whole.
        QTest::newRow("line ends of LF alone")
            << Kind::Record << QByteArray(kTheirEvent).replace("\r\n", "\n") << QByteArray("event-9@elsewhere.example");
    }
    // An item from elsewhere comes back byte for byte while unchanged.
    void theirsUnchanged()
    {
        QFETCH(Kind, kind);
        QFETCH(QByteArray, item);
        QFETCH(QByteArray, uid);
        freshDatabase();
        const Items::Applied a = Items::apply(db(), kind, item);
        QVERIFY2(a.error.isEmpty(), qPrintable(a.error));
        QCOMPARE(a.uid, uid);
        // The listing has to carry the writer's own UID, not one made here, as it is what ties the
        // row to the item elsewhere. With no row at all, value(0) gives an empty one and the
        // comparison fails instead of reading past the end.
        QCOMPARE(Items::rows(db(), kind).value(0).uid, uid);
        QCOMPARE(Items::text(db(), kind, a.key), item);
    }

    // An alarm an hour before a Monday at ten in Moscow: a weekly message an hour before
    // that time here, titled with the summary and the place.
    void alarmBefore()
    {
        freshDatabase();
        const Items::Applied a = Items::apply(db(), Kind::Message, kTheirs);
        QVERIFY2(a.error.isEmpty(), qPrintable(a.error));
        // Ten o'clock less the alarm's hour is 09:00 at three hours east of UTC, or 06:00 UTC,
        // turned into the time of the machine running the test. In UTC that gives Monday 06:00;
        // eight hours west it gives Sunday 22:00, which is why the weekday below is taken from
        // this date and not written as Monday.
        const QDateTime at = QDateTime(QDate(2026, 1, 5), QTime(9, 0), QTimeZone(3 * 3600)).toLocalTime();
        QSqlQuery q = db().exec("Select TypeMess, Hour, Min, Day, Message From Rirur Where IDRecord = ?", {a.key});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), int(CrierRules::Weekly));
        QCOMPARE(QTime(q.value(1).toInt(), q.value(2).toInt()), at.time());
        QCOMPARE(q.value(3).toInt(), CrierRules::weekdayNumber(at.date()));
        QCOMPARE(q.value(4).toString(), QString("Планёрка\nПереговорная 3"));
    }

    // A card as other programs read it: version 3.0, the group with its comma, the kinds of
    // phones as types, the photo; once edited, what we do not show stays.
    void cardAsOthersRead()
    {
        // A tiny card tries out the library before anything is checked. The test depends on it
        // throughout, so it skips as a whole.
        if (facts("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:x\r\nEND:VCARD\r\n", kCard).isEmpty())
            QSKIP("python3-vobject is missing (scripts/deps.sh installs it)");
        freshDatabase();
        const qint64 mine = add(Kind::Entry);
        const QStringList ours = facts(Items::text(db(), Kind::Entry, mine), kCard);
        QCOMPARE(ours.value(0), QString("version 3.0"));
        QCOMPARE(ours.value(2), QString("categories ['Врачи, клиники']"));
        // The script sorts by number, and "+" sorts before "8", so the cell phone comes first
        // whatever the order in the card.
        QCOMPARE(ours.value(3), QString("tel [('+7 900 111-22-33', ['cell']), ('8 (495) 123-45-67', ['voice'])]"));
        QCOMPARE(ours.value(4), QString("email ['anna@example.org']"));
        QCOMPARE(ours.value(5), QString("photo [308]"));

        // A card of either version stays of it once edited.
        QByteArray four = kTheirCard;
        // Version 4.0 writes the photo as a data URI where 3.0 uses an encoding parameter, so the
        // property changes along with the version line.
        four.replace("VERSION:3.0", "VERSION:4.0")
            .replace("PHOTO;ENCODING=b;TYPE=PNG:", "PHOTO:data:image/png;base64,");
        // Both cards carry the same UID and go into the same database. Applied without a key, each
        // gets a row of its own, so the edit below has to name the row.
        for (const QByteArray &card : {kTheirCard, four}) {
            const Items::Applied a = Items::apply(db(), Kind::Entry, card);
            QVERIFY2(a.error.isEmpty(), qPrintable(a.error));
            // Of the card's two categories the first becomes the entry's group, its escaped comma
            // restored. The second has no place among the fields, yet the comparison below demands
            // it in the text.
            QVERIFY(fields(Kind::Entry, a.key).contains("Группа: Врачи, клиники"));
            db().exec("Update ABook Set Name = 'Петров Иван Сергеевич' Where IDRec = ?", {a.key});
            // The lines read from the untouched card are the measure: with the name line replaced,
            // the version, both categories, phone types, photo and the writer's own properties
            // must read the same after the edit.
            QStringList was = facts(card, kCard);
            was[1] = "fn Петров Иван Сергеевич";
            QCOMPARE(facts(Items::text(db(), Kind::Entry, a.key), kCard), was);
        }
    }

    // A calendar file's item from elsewhere goes to a server with the zone its times name,
    // and into a file again, once edited, with its own end and the rest it had.
    void fileItemFromElsewhere()
    {
        freshDatabase();
        writeAll(path("theirs.ics"), kTheirs);
        // One message, although the file holds two events: the second has the same UID and a
        // RECURRENCE-ID, so it is a moved instance of the first and not an item of its own.
        QCOMPARE(ICal::importFile(db(), path("theirs.ics")).added, 1);
        const QList<Items::Row> all = Items::rows(db(), Kind::Message);
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].uid, QByteArray("weekly-42@elsewhere.example"));
        const QByteArray item = Items::text(db(), Kind::Message, all[0].key);
        // The times name their zone by TZID, which means nothing to a reader unless the zone's
        // definition travels in the same item.
        QVERIFY(item.contains("BEGIN:VTIMEZONE\r\nTZID:Europe/Moscow"));
        // Python is asked for this late so that the checks above, which do without it, run
        // everywhere.
        const QStringList was = facts(kTheirs);
        if (was.isEmpty())
            QSKIP("python3-icalendar is missing (scripts/deps.sh installs it)");
        QCOMPARE(facts(item), was);
        // The first two lines are the summary and the place, as the import made them. The third is
        // new, and turns the row into an edited one, so the kept original no longer serves as it
        // is.
        db().exec("Update Rirur Set Message = 'Планёрка' || char(10) || 'Переговорная 3' || char(10) || 'Отчёт'");
        ICal::exportFile(db(), path("again.ics"));
        QStringList expected = was;
        // The last but one line is the alarm texts, in which the script shows line breaks as "|".
        // It alone may differ, so the end, exceptions, place, people and the moved instance must
        // have survived both the import and the export.
        expected[was.size() - 2] = "alarm texts ['Планёрка|Переговорная 3|Отчёт']";
        QCOMPARE(facts(readAll(path("again.ics"))), expected);
    }

    // Each row has two statements that editedTheirs runs one after the other on the same database:
    // the first touches the text, the second the start. The last column is the start that kFacts
    // must then print.
    void editedTheirs_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("edit");  // of the text
        QTest::addColumn<QString>("move");  // of the start
        QTest::addColumn<QString>("start"); // where it moved
        // The row holds the time of the alarm, not of the event. An hour added to it takes the
        // alarm from nine to ten in Moscow and so the event from ten to eleven, its hour of
        // warning kept. SQL reads the old Hour on both right hand sides, so Hour and Times get the
        // same new value.
        QTest::newRow("weekly message with an alarm before")
            << Kind::Message << kTheirs << "Update Rirur Set Message = Message || char(10) || 'Принести отчёт'"
            << "Update Rirur Set Hour = Hour + 1, Times = printf('%02d:%02d:00', Hour + 1, Min)"
            << "2026-01-05T11:00:00+03:00";
        // The date moves by a week and the time stays. What is expected is the start at nine, so
        // the due time has to follow to ten for the length to remain an hour.
        QTest::newRow("to-do with a start before it is due")
            << Kind::Record << kTheirTodo
            << "Update Recs Set RecText = 'Сдать отчёт за квартал' || char(10) || 'Бухгалтерия'"
            << "Update Recs Set Data = '2026-02-10'"
            << "2026-02-10T09:00:00";
        // The start is in UTC but the row holds local time, so the new time depends on the machine
        // and is left as a parameter for the test to fill in.
        QTest::newRow("event in the notebook")
            << Kind::Record << kTheirEvent << "Update Recs Set RecText = 'К врачу' || char(10) || 'Поликлиника, каб. 5'"
            << "Update Recs Set Times = ?"
            << "2026-03-10T15:30:00+00:00";
    }
    // An item from elsewhere edited here keeps what we do not show: after an edit of its
    // text all of it, after its start moved its length, rule and exceptions too.
    void editedTheirs()
    {
        QFETCH(Kind, kind);
        QFETCH(QByteArray, item);
        QFETCH(QString, edit);
        QFETCH(QString, move);
        QFETCH(QString, start);
        const QStringList was = facts(item);
        if (was.isEmpty())
            QSKIP("python3-icalendar is missing (scripts/deps.sh installs it)");
        freshDatabase();
        const Items::Applied a = Items::apply(db(), kind, item);
        QVERIFY2(a.error.isEmpty(), qPrintable(a.error));

        db().exec(edit);
        const QString shown = fields(kind, a.key);
        const QByteArray edited = Items::text(db(), kind, a.key);
        // An edited row must not be answered with the kept original, or the edit would never leave
        // this database.
        QVERIFY(edited != item);
        // The facts of the original are the measure throughout, and each step changes just the
        // lines it may affect. The list is carried on to the second edit, so the alarm text set
        // here is still expected there.
        QStringList expected = was;
        if (kind == Kind::Message) // its alarm shows the new text
            expected[was.size() - 2]
                = "alarm texts ['" + db().scalar("Select Message From Rirur").toString().replace('\n', '|') + "']";
        QCOMPARE(facts(edited), expected);
        QVERIFY(digestOf(kind, a.key) != a.digest);

        // An hour later (half past three here for the event in UTC).
        const QString moved = QTime(15, 30).addSecs(QDateTime::currentDateTime().offsetFromUtc()).toString("HH:mm:ss");
        // 15:30 UTC in local time, 18:30 at three hours east; addSecs() wraps round midnight. It
        // is bound only where the statement has a place for it, as the other two take no values.
        db().exec(move, move.contains('?') ? QVariantList{moved} : QVariantList{});
        const QByteArray later = Items::text(db(), kind, a.key);
        // Exceptions are printed as distances from the start, so an unchanged line means that they
        // moved with it. For the weekly series it stays at seven days, though both the start and
        // the excluded date are now at eleven.
        expected[0] = "start " + start;
        expected.last() = "moved []"; // instances of a series whose times moved go
        QCOMPARE(facts(later), expected);

        // The server's copy of it comes back as the same row.
        const QString now = fields(kind, a.key);
        // Makes sure that the move reached the shown fields; otherwise the comparison after the
        // second trip would prove nothing about it.
        QVERIFY(now != shown);
        const QByteArray digest = digestOf(kind, a.key);
        freshDatabase();
        const Items::Applied b = Items::apply(db(), kind, later);
        QVERIFY2(b.error.isEmpty(), qPrintable(b.error));
        QCOMPARE(fields(kind, b.key), now);
        QCOMPARE(b.digest, digest);
    }

    // A weekly message from elsewhere moved to another day: its start is an occurrence of
    // its new rule, an hour long as it was; the exceptions of the old days go.
    void otherDay()
    {
        if (facts(kTheirs).isEmpty())
            QSKIP("python3-icalendar is missing (scripts/deps.sh installs it)");
        freshDatabase();
        const Items::Applied a = Items::apply(db(), Kind::Message, kTheirs);
        QVERIFY2(a.error.isEmpty(), qPrintable(a.error));
        // The time of day comes from the stored row because it is the alarm's moment in the local
        // zone, and so differs between machines.
        const QTime at(db().scalar("Select Hour From Rirur").toInt(), db().scalar("Select Min From Rirur").toInt());
        const CrierRules::Fields f = CrierRules::encode(CrierRules::Weekly, QDate(), at, 4, 0, 0); // Wednesday
        // The kind of rule and the hour stay as they were, so just the columns that depend on the
        // day are written from the new encoding.
        db().exec("Update Rirur Set Day = ?, Data = ?, Times = ?", {f.day, f.data, f.times});
        const QStringList now = facts(Items::text(db(), Kind::Message, a.key));
        QCOMPARE(now.value(1), QString("length 1:00:00"));
        // The excluded date was a Monday, and a series of Wednesdays has no occurrence there to
        // leave out.
        QCOMPARE(now.value(2), QString("exceptions []"));
        QCOMPARE(now.value(3), QString("rule FREQ=WEEKLY;BYDAY=WE"));
        // Skips the six characters of "start " that the script puts before the date.
        const QDateTime start = QDateTime::fromString(now.value(0).mid(6), Qt::ISODate);
        // Qt counts Monday as 1, so Wednesday is 3 here, while the crier's own number for it above
        // is 4.
        QCOMPARE(start.date().dayOfWeek(), 3);
        // The start now falls on the message's own time. Unlike a move within the day, as in
        // editedTheirs, a change of weekday does not keep the event an hour after it.
        QCOMPARE(start.time(), at);
        QVERIFY(now.value(4).contains("Переговорная 3")); // the place, the people stay
        QVERIFY(now.value(5).contains("petr@example.org"));
    }

    void digestFollowsEdits_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("changes");
        // One edit per case, each run on a new row from add(). The photo case swaps letters and
        // keeps the size, so a digest of the size alone would fail it. The contact cases alter
        // another table and must still count as a change of the entry. The two cases marked false
        // guard the other side: a digest that moved with them would report edits no item shows.
        const struct {
            Kind kind;
            const char *edit;
            bool changes;
        } cases[] = {
            {Kind::Record, "Update Recs Set Data = '2026-03-21'", true},
            {Kind::Record, "Update Recs Set Times = '09:31:00'", true},
            {Kind::Record, "Update Recs Set RecText = RecText || '!'", true},
            {Kind::Record, "Update Recs Set `Exec` = 2", true},
            {Kind::Record, "Update Recs Set IDVlad = '001'", true},
            {Kind::Record, "Update Recs Set TopRec = 0", true},
            {Kind::Record, "Update Recs Set `Exec` = 3", false}, // overdue is still "В работе"
            {Kind::Message, "Update Rirur Set Message = 'Другое'", true},
            {Kind::Message, "Update Rirur Set Hour = 9, Times = '09:15:00'", true},
            {Kind::Message, "Update Rirur Set Min = 16, Times = '08:16:00'", true},
            {Kind::Message, "Update Rirur Set Day = 5", true},
            {Kind::Message, "Update Rirur Set Sound = 'Другой'", false}, // not in the item
            {Kind::Entry, "Update ABook Set Name = 'Иванова Анна'", true},
            {Kind::Entry, "Update ABook Set Rem = 'Другая заметка'", true},
            {Kind::Entry, "Update ABook Set IDVlad = '001'", true},
            {Kind::Entry, "Update ABook Set IDSex = 1", true},
            {Kind::Entry, "Update ABook Set Birthday = '1980-07-04'", true},
            {Kind::Entry, "Update ABook Set Foto = Cast(replace(Cast(Foto As TEXT), 'pp', 'pq') As BLOB)", true},
            {Kind::Entry, "Update Cont Set Rem = '+7 900 111-22-34' Where IDKey = 'c1'", true},
            {Kind::Entry, "Update Cont Set SKey = '101' Where IDKey = 'c1'", true},
            {Kind::Entry, "Delete From Cont Where IDKey = 'c3'", true},
        };
        // The statement is also the name of the row, so a failure tells which edit it was.
        for (const auto &c : cases)
            QTest::newRow(c.edit) << c.kind << QString::fromUtf8(c.edit) << c.changes;
    }
    // The digest changes with every field an item shows, and only with them.
    void digestFollowsEdits()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, edit);
        QFETCH(bool, changes);
        freshDatabase();
        const qint64 key = add(kind);
        const QByteArray before = digestOf(kind, key), item = Items::text(db(), kind, key);
        db().exec(edit);
        // Compares a yes or no with the expected one, so a digest that changes needlessly fails
        // just as one that stays still does.
        QCOMPARE(digestOf(kind, key) != before, changes);
        if (changes) // an overdue record says so among its categories, the same record still
            QVERIFY(Items::text(db(), kind, key) != item);
    }

    void refused_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QByteArray>("item");
        QTest::newRow("garbage as a record") << Kind::Record << QByteArray("\x01\x02 not a calendar");
        QTest::newRow("a card as a record")
            << Kind::Record << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nEND:VCARD\r\n");
        // A sound calendar, but with no card in it. The kind asked for decides how the bytes are
        // read, not what they turn out to be.
        QTest::newRow("a calendar as an entry") << Kind::Entry << kTheirs;
        QTest::newRow("a to-do as a message")
            << Kind::Message
            << QByteArray(
                   "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VTODO\r\nUID:t1\r\nDTSTAMP:20260101T000000Z"
                   "\r\nSUMMARY:Дело\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
        // Every second week: the rule cannot be held as a weekly message, and dropping the
        // interval would ring it twice as often. Refusal is the expected answer.
        QTest::newRow("a rule no message has")
            << Kind::Message
            << QByteArray(
                   "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:e1\r\nDTSTAMP:20260101T000000Z"
                   "\r\nDTSTART:20260105T100000\r\nRRULE:FREQ=WEEKLY;INTERVAL=2\r\nSUMMARY:Раз в две недели\r\n"
                   "END:VEVENT\r\nEND:VCALENDAR\r\n");
        // A thousand components opened inside one another and none closed. The answer has to be an
        // error, not a stack run out by the nesting.
        QByteArray deep = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:deep\r\nDTSTART:20260105T100000\r\n";
        for (int i = 0; i < 1000; ++i)
            deep += "BEGIN:VALARM\r\n";
        QTest::newRow("nested a thousand deep") << Kind::Message << deep;
        // Well formed, but with no event inside, so there is nothing to make a message of.
        QTest::newRow("a calendar of nothing")
            << Kind::Message << QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n");
    }
    // What cannot be read, or is none of that kind, is refused and changes nothing.
    void refused()
    {
        QFETCH(Kind, kind);
        QFETCH(QByteArray, item);
        freshDatabase();
        const qint64 key = add(kind);
        const QString before = fields(kind, key);
        const QByteArray digest = digestOf(kind, key);
        // First as a new item, then over the row that is there. The second way is the harder one:
        // an apply that cleared the row before it found the item unreadable would lose the user's
        // data.
        for (const qint64 into : {qint64(0), key}) {
            const Items::Applied a = Items::apply(db(), kind, item, into);
            QVERIFY(!a.error.isEmpty());
            // The count shows that the first way left no half made row behind and the second did
            // not remove the one it was aimed at.
            QCOMPARE(Items::rows(db(), kind).size(), 1);
            QCOMPARE(fields(kind, key), before);
            QCOMPARE(digestOf(kind, key), digest);
        }
    }

    // An item applied over a row replaces its fields and its kept original.
    void applyOver()
    {
        freshDatabase();
        const qint64 key = add(Kind::Message);
        const Items::Applied a = Items::apply(db(), Kind::Message, kTheirs, key);
        QVERIFY2(a.error.isEmpty(), qPrintable(a.error));
        QCOMPARE(a.key, key);
        QCOMPARE(Items::rows(db(), Kind::Message).size(), 1);
        // A key that has no row is an error and does not fall back to adding one. The next check
        // shows that the row written before kept its original.
        QVERIFY(!Items::apply(db(), Kind::Message, kTheirs, key + 1000).error.isEmpty()); // no such row
        QCOMPARE(Items::text(db(), Kind::Message, key), kTheirs);
        QByteArray other = kTheirs;
        // Changes the summary, which the message shows, and one of the writer's properties, which
        // it does not. The second can come back only from the original kept with the row, so the
        // text compared below proves that the original was replaced too. The replacement also
        // alters the moved instance, whose summary begins with the same word.
        other.replace("SUMMARY:Планёрка", "SUMMARY:Летучка").replace("X-ELSEWHERE-COLOUR:teal", "X-OTHER:1");
        const Items::Applied b = Items::apply(db(), Kind::Message, other, key);
        QVERIFY2(b.error.isEmpty(), qPrintable(b.error));
        QVERIFY(b.digest != a.digest);
        QCOMPARE(Items::text(db(), Kind::Message, key), other);
        // One original for the row after two applies: the second took the place of the first.
        QCOMPARE(db().scalar("Select Count(*) From ImportedItem").toInt(), 1);
    }

    // The text column is what the row must hold at the end: the new title, then the rest of the
    // description, then the place if there is one.
    void titleEditedElsewhere_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QByteArray>("item"); // applied first; empty: the row of add()
        QTest::addColumn<QByteArray>("summary");
        QTest::addColumn<QByteArray>("description"); // empty: as it was
        QTest::addColumn<QString>("text");
        // The first line of the row's own text is its title. It gives way to the new one, and the
        // second line stays.
        QTest::newRow("own record") << Kind::Record << QByteArray() << QByteArray("Позвонить папе") << QByteArray()
                                    << "Позвонить папе\nвторая строка";
        QTest::newRow("own message") << Kind::Message << QByteArray() << QByteArray("По четвергам") << QByteArray()
                                     << "По четвергам\nс собой отчёт";
        // Here the description opens with the old title. It must not be left as a second line
        // under the new one, so "Врач" goes, "взять полис" stays and the place closes the text.
        QTest::newRow("theirs, a description with the title and a place")
            << Kind::Record
            << QByteArray(kTheirEvent).replace("SUMMARY:Врач\r\n", "SUMMARY:Врач\r\nDESCRIPTION:Врач\\nвзять полис\r\n")
            << QByteArray("Стоматолог") << QByteArray() << "Стоматолог\nвзять полис\nПоликлиника, каб. 5";
        // The new description does not begin with the old title, so no line is taken off it: it
        // stands whole below the new summary, and the old second line is gone.
        QTest::newRow("own record, its description edited too")
            << Kind::Record << QByteArray() << QByteArray("Позвонить папе") << QByteArray("Купить хлеба")
            << "Позвонить папе\nКупить хлеба";
    }
    // Another program that shows the title only changes SUMMARY and keeps the DESCRIPTION
    // that holds the whole text: the item comes back with the new title over the rest of
    // the text it had.
    void titleEditedElsewhere()
    {
        QFETCH(Kind, kind);
        QFETCH(QByteArray, item);
        QFETCH(QByteArray, summary);
        QFETCH(QByteArray, description);
        QFETCH(QString, text);
        freshDatabase();
        qint64 key = 0;
        if (item.isEmpty()) {
            key = add(kind);
        } else {
            const Items::Applied a = Items::apply(db(), kind, item);
            QVERIFY2(a.error.isEmpty(), qPrintable(a.error));
            key = a.key;
        }
        QByteArray sent = Items::text(db(), kind, key);
        // Whole lines of the item, folds joined: SUMMARY and DESCRIPTION replaced.
        QByteArray joined = QByteArray(sent).replace("\r\n ", "");
        // Splitting at the line feed leaves the carriage return at the end of each line, which is
        // why the new lines below end in one and the test for an alarm looks for one.
        QByteArrayList lines = joined.split('\n');
        // The summary is replaced in each case, the description where the table gives one. An
        // alarm has a DESCRIPTION too, and matching by the start of a line cannot tell the two
        // apart, so items with an alarm keep theirs.
        for (QByteArray &l : lines) {
            if (l.startsWith("SUMMARY"))
                l = "SUMMARY:" + summary + "\r";
            else if (l.startsWith("DESCRIPTION") && !description.isEmpty() && !lines.contains("BEGIN:VALARM\r"))
                l = "DESCRIPTION:" + description + "\r";
        }
        // Had no line been found to replace, the item would go back as it was and the test would
        // say nothing.
        QVERIFY(lines.join('\n') != joined);
        // Applied over the same row, as a server's newer copy would be, so the text it had is
        // there to be merged.
        const Items::Applied b = Items::apply(db(), kind, lines.join('\n'), key);
        QVERIFY2(b.error.isEmpty(), qPrintable(b.error));
        QCOMPARE(b.key, key);
        QCOMPARE(
            db().scalar(kind == Kind::Record ? "Select RecText From Recs" : "Select Message From Rirur").toString(),
            text);
    }

    // A phone of several types keeps them once its entry is edited here; a number changed
    // here goes out with the type of its kind.
    void phoneTypesKept()
    {
        freshDatabase();
        // The two ways to give a phone several types: a list in one parameter, and the parameter
        // repeated.
        const QByteArray card = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:types-1@elsewhere.example\r\nFN:Орлов Пётр\r\n"
                                "N:Орлов;Пётр;;;\r\nTEL;TYPE=WORK,VOICE:+7 495 000-00-01\r\n"
                                "TEL;TYPE=HOME;TYPE=VOICE:+7 495 000-00-02\r\nEND:VCARD\r\n";
        const Items::Applied a = Items::apply(db(), Kind::Entry, card);
        QVERIFY2(a.error.isEmpty(), qPrintable(a.error));
        db().exec("Update ABook Set Name = 'Орлов Пётр Ильич' Where IDRec = ?", {a.key});
        // Each edit has its task. The new name makes the card be written anew, and the new number
        // leaves its phone without a line in the original to take its types from.
        db().exec("Update Cont Set Rem = '+7 495 000-00-03' Where Rem = '+7 495 000-00-02'");
        const QByteArray out = Items::text(db(), Kind::Entry, a.key);
        QVERIFY(out.contains("FN:Орлов Пётр Ильич\r\n"));
        // The untouched number keeps its line to the letter, both types included. The changed one
        // has HOME alone, the type that goes with its kind of contact, as VOICE belonged to the
        // old number.
        QVERIFY2(out.contains("\r\nTEL;TYPE=WORK,VOICE:+7 495 000-00-01\r\n"), out.constData());
        QVERIFY2(out.contains("\r\nTEL;TYPE=HOME:+7 495 000-00-03\r\n"), out.constData());
        // Two phones in, two out: the old line of the changed number must not stay beside the new
        // one.
        QCOMPARE(out.count("TEL"), 2);
    }

    // A series from elsewhere with an added date, moved an hour later here: the added date
    // moves with it as its exceptions do.
    void addedDatesMove()
    {
        freshDatabase();
        QByteArray item = kTheirs;
        // The added date is a Wednesday, outside the weekly Mondays, so the rule alone would not
        // give it and its loss would be noticed.
        item.replace("EXDATE;TZID=Europe/Moscow:20260112T100000\r\n",
                     "EXDATE;TZID=Europe/Moscow:20260112T100000\r\nRDATE;TZID=Europe/Moscow:20260114T100000\r\n");
        const Items::Applied a = Items::apply(db(), Kind::Message, item);
        QVERIFY2(a.error.isEmpty(), qPrintable(a.error));
        db().exec("Update Rirur Set Hour = Hour + 1, Times = printf('%02d:%02d:00', Hour + 1, Min)");
        const QByteArray later = Items::text(db(), Kind::Message, a.key);
        // The text itself is checked, without Python. An hour later here is an hour later in
        // Moscow, so ten becomes eleven in the start and in the added date, each still written in
        // its own zone.
        QVERIFY2(later.contains("\r\nDTSTART;TZID=Europe/Moscow:20260105T110000\r\n"), later.constData());
        QVERIFY2(later.contains("\r\nRDATE;TZID=Europe/Moscow:20260114T110000\r\n"), later.constData());
        // The moved date stands in place of the old one and is not written next to it.
        QCOMPARE(later.count("RDATE"), 1);
    }

    void keysFree_data()
    {
        // Messages are left out: the rows add() writes for them have no IDKey.
        QTest::addColumn<Kind>("kind");
        QTest::newRow("record") << Kind::Record;
        QTest::newRow("entry") << Kind::Entry;
    }
    // Under a clock held still, beside a row the user made at that moment: items applied one
    // after another and two file imports each give every new row a key of its own.
    void keysFree()
    {
        QFETCH(Kind, kind);
        freshDatabase();
        const QDateTime at(QDate(2026, 4, 1), QTime(12, 0));
        // With the time standing still, keys cannot differ by the moment they were made, so a new
        // one has to be checked against those already taken.
        Clock::setFixed(at);
        const bool record = kind == Kind::Record;
        const char *table = record ? "Recs" : "ABook";
        // The user's row takes its key from RecordId::make() at the held moment, the very key that
        // the rows to come could run into.
        if (record)
            db().exec("Insert Into Recs (Data, RecText, `Exec`, IDVlad, TopRec, IDKey) "
                      "Values ('2026-04-01', 'Моя', 1, '001', 0, ?)",
                      {RecordId::make()});
        else
            db().exec("Insert Into ABook (Name, IDVlad, IDKey, IDSex) Values ('Моя', '001', ?, 1)", {RecordId::make()});
        // The same item twice, with no key given: the UID already being there does not stop a
        // second row.
        for (int i = 0; i < 2; ++i) {
            const Items::Applied a = Items::apply(db(), kind, record ? kTheirTodo : kTheirCard);
            QVERIFY2(a.error.isEmpty(), qPrintable(a.error));
        }
        // Two files of two items each, named a0, a1, b0 and b1. This tries keys both within one
        // import and against those of the import before. The items have no UID.
        for (const char *name : {"a", "b"}) {
            QByteArray file;
            for (int i = 0; i < 2; ++i)
                file += record ? QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VTODO\r\n"
                                            "DTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20260402\r\nSUMMARY:")
                        + name + QByteArray::number(i) + "\r\nEND:VTODO\r\nEND:VCALENDAR\r\n"
                               : QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:") + name + QByteArray::number(i)
                        + "\r\nTEL;TYPE=CELL:+7 900 000-00-0" + QByteArray::number(i) + "\r\nEND:VCARD\r\n";
            const QString p = path(QString::fromLatin1(name) + (record ? ".ics" : ".vcf"));
            writeAll(p, file);
            QCOMPARE(record ? ICal::importFile(db(), p).added : VCard::importFile(db(), p).added, 2);
        }
        // Back to the running clock before the checks, so that the tests after this one do not
        // inherit the held time.
        Clock::reset();
        const auto distinct = [&](const char *t) {
            // Count(Distinct) passes over nulls while Count(*) does not, so a row left without a
            // key makes this false as well.
            return db().scalar(QStringLiteral("Select Count(Distinct IDKey) = Count(*) From %1").arg(t)).toBool();
        };
        // The user's own row, two applied items and two files of two: 1 + 2 + 4.
        QCOMPARE(db().scalar(QStringLiteral("Select Count(*) From %1").arg(table)).toInt(), 7);
        QVERIFY(distinct(table));
        if (!record) {
            // The applied card has three phones and an e-mail, so four contacts each time, and
            // every card in the files has one phone. The user's own entry has none: 8 + 4 = 12.
            QCOMPARE(db().scalar("Select Count(*) From Cont").toInt(), 2 * 4 + 4);
            QVERIFY(distinct("Cont"));
        }
    }

    void removes_data() { kinds(); }
    // A row goes with its contacts, its photo and its kept original.
    void removes()
    {
        QFETCH(Kind, kind);
        freshDatabase();
        const qint64 mine = add(kind);
        const QByteArray item = Items::text(db(), kind, mine);
        // The row's own item applied without a key makes a second row of the same content, so the
        // removal has a twin beside it that it must not touch.
        const Items::Applied a = Items::apply(db(), kind, item);
        QVERIFY2(a.error.isEmpty(), qPrintable(a.error));
        QCOMPARE(Items::rows(db(), kind).size(), 2);
        Items::remove(db(), kind, a.key);
        const QList<Items::Row> left = Items::rows(db(), kind);
        QCOMPARE(left.size(), 1);
        QCOMPARE(left[0].key, mine);
        // The twin from add() never had an original, so one left here could belong only to the
        // removed row.
        QCOMPARE(db().scalar("Select Count(*) From ImportedItem").toInt(), 0);
        // Both entries have three contacts of the same content. Three remain only if the removal
        // went by the key of the entry and the copy had been given a key of its own.
        if (kind == Kind::Entry)
            QCOMPARE(db().scalar("Select Count(*) From Cont").toInt(), 3); // the other entry's
        // The text of a row that is gone is empty.
        QVERIFY(Items::text(db(), kind, a.key).isEmpty());
    }
};

// Supplies main() and runs the slots. The class is declared in a .cpp file, so what moc makes of
// it has to be included below the declaration.
QTEST_MAIN(TestItems)
#include "tst_items.moc"
