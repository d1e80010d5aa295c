#include "crier/rules.h"
#include "interchange/items.h"
#include "platform/paths.h"
#include "store/database.h"
#include "support/testsupport.h"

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
                           "END:VCALENDAR\r\n";
}

class TestItems : public QObject
{
    Q_OBJECT
    std::unique_ptr<DataBase> m_db;
    DataBase &db() { return *m_db; }

    void freshDatabase()
    {
        m_db.reset();
        TestSupport::resetUserFiles();
        TestSupport::installFreshData();
        m_db = std::make_unique<DataBase>();
        m_db->setFile(Paths::databaseFile());
        m_db->connectDb();
        // The same groups in every database, so that digests of their rows agree.
        db().exec("Insert Into RecType (IDVlad, NameType) Values ('77', 'Работа')");
        db().exec("Insert Into TelType (IDVlad, NameType) Values ('78', 'Врачи, клиники')");
    }
    qint64 last() { return db().scalar("Select last_insert_rowid()").toLongLong(); }
    qint64 add(Kind kind)
    {
        switch (kind) {
        case Kind::Record:
            db().exec("Insert Into Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) "
                      "Values ('2026-03-20', '09:30:00', 'Позвонить маме; с запятой, и \\\\\nвторая строка', 1, '77', "
                      "1, '202632093000')");
            return last();
        case Kind::Message: {
            const CrierRules::Fields f = CrierRules::encode(CrierRules::Weekly, QDate(), QTime(8, 15), 4, 0, 0);
            db().exec("Insert Into Rirur (TypeMess, Data, Times, Message, Sound, Num, Mon, Hour, Min, Day, Year) "
                      "Values (?, ?, ?, 'По средам\nс собой отчёт', 'Default', ?, ?, ?, ?, ?, -1)",
                      {f.typeMess, f.data, f.times, f.num, f.mon, f.hour, f.min, f.day});
            return last();
        }
        case Kind::Entry: {
            QByteArray photo("\x89PNG\r\n\x1a\n", 8);
            photo += QByteArray(300, 'p');
            db().exec("Insert Into ABook (Name, Rem, IDVlad, IDKey, Foto, Sex, Birthday, FotoSize, IDSex) "
                      "Values ('Иванова Анна Петровна', 'Заметка, с запятой', '78', '2026010112000', ?, 'Женщина', "
                      "'1604-07-04', ?, 3)",
                      {photo, photo.size()});
            const qint64 id = last();
            db().exec("Insert Into Cont (IDVlad, SKey, IDKey, Rem) Values ('2026010112000', '102', 'c1', '+7 900 "
                      "111-22-33'), ('2026010112000', '101', 'c2', '8 (495) 123-45-67'), ('2026010112000', '103', "
                      "'c3', 'anna@example.org')");
            return id;
        }
        }
        return 0;
    }
    // Every field the row shows, group and kind names instead of keys.
    QString fields(Kind kind, qint64 key) { return Items::describe(db(), kind, key); }
    QByteArray digestOf(Kind kind, qint64 key)
    {
        for (const Items::Row &r : Items::rows(db(), kind))
            if (r.key == key)
                return r.digest;
        return {};
    }

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("record") << Kind::Record;
        QTest::newRow("message") << Kind::Message;
        QTest::newRow("entry") << Kind::Entry;
    }
    // Out of one database and into another: the same fields, the same digest.
    void roundTrip()
    {
        QFETCH(Kind, kind);
        freshDatabase();
        const qint64 key = add(kind);
        const QString shown = fields(kind, key);
        const QByteArray digest = digestOf(kind, key), item = Items::text(db(), kind, key);
        QVERIFY(!digest.isEmpty());
        QVERIFY(!item.isEmpty());
        freshDatabase();
        const Items::Applied a = Items::apply(db(), kind, item);
        QVERIFY2(a.error.isEmpty(), qPrintable(a.error));
        QCOMPARE(fields(kind, a.key), shown);
        QCOMPARE(a.digest, digest);
        QCOMPARE(digestOf(kind, a.key), a.digest);
        const QList<Items::Row> all = Items::rows(db(), kind);
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].uid, a.uid);
        // Unchanged, it goes back as it came.
        QCOMPARE(Items::text(db(), kind, a.key), item);
    }

    // An item from elsewhere comes back byte for byte while unchanged.
    void theirsUnchanged()
    {
        freshDatabase();
        const Items::Applied a = Items::apply(db(), Kind::Message, kTheirs);
        QVERIFY2(a.error.isEmpty(), qPrintable(a.error));
        QCOMPARE(a.uid, QByteArray("weekly-42@elsewhere.example"));
        QCOMPARE(Items::text(db(), Kind::Message, a.key), kTheirs);
        // An alarm an hour before a Monday at ten in Moscow: a weekly message an hour
        // before that time here.
        const QDateTime at = QDateTime(QDate(2026, 1, 5), QTime(9, 0), QTimeZone(3 * 3600)).toLocalTime();
        QSqlQuery q = db().exec("Select TypeMess, Hour, Min, Day, Message From Rirur Where IDRecord = ?", {a.key});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), int(CrierRules::Weekly));
        QCOMPARE(QTime(q.value(1).toInt(), q.value(2).toInt()), at.time());
        QCOMPARE(q.value(3).toInt(), CrierRules::weekdayNumber(at.date()));
        QCOMPARE(q.value(4).toString(), QString("Планёрка\nПереговорная 3"));
    }

    void refused_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QByteArray>("item");
        QTest::newRow("garbage as a record") << Kind::Record << QByteArray("\x01\x02 not a calendar");
        QTest::newRow("a card as a record")
            << Kind::Record << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nEND:VCARD\r\n");
        QTest::newRow("a calendar as an entry") << Kind::Entry << kTheirs;
        QTest::newRow("a to-do as a message")
            << Kind::Message
            << QByteArray(
                   "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VTODO\r\nUID:t1\r\nDTSTAMP:20260101T000000Z"
                   "\r\nSUMMARY:Дело\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
        QTest::newRow("a rule no message has")
            << Kind::Message
            << QByteArray(
                   "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:e1\r\nDTSTAMP:20260101T000000Z"
                   "\r\nDTSTART:20260105T100000\r\nRRULE:FREQ=WEEKLY;INTERVAL=2\r\nSUMMARY:Раз в две недели\r\n"
                   "END:VEVENT\r\nEND:VCALENDAR\r\n");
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
        for (const qint64 into : {qint64(0), key}) {
            const Items::Applied a = Items::apply(db(), kind, item, into);
            QVERIFY(!a.error.isEmpty());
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
        QCOMPARE(Items::text(db(), Kind::Message, key), kTheirs);
        QByteArray other = kTheirs;
        other.replace("SUMMARY:Планёрка", "SUMMARY:Летучка").replace("X-ELSEWHERE-COLOUR:teal", "X-OTHER:1");
        const Items::Applied b = Items::apply(db(), Kind::Message, other, key);
        QVERIFY2(b.error.isEmpty(), qPrintable(b.error));
        QVERIFY(b.digest != a.digest);
        QCOMPARE(Items::text(db(), Kind::Message, key), other);
        QCOMPARE(db().scalar("Select Count(*) From ImportedItem").toInt(), 1);
    }

    void removes_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("record") << Kind::Record;
        QTest::newRow("message") << Kind::Message;
        QTest::newRow("entry") << Kind::Entry;
    }
    // A row goes with its contacts, its photo and its kept original.
    void removes()
    {
        QFETCH(Kind, kind);
        freshDatabase();
        const qint64 mine = add(kind);
        const QByteArray item = Items::text(db(), kind, mine);
        const Items::Applied a = Items::apply(db(), kind, item);
        QVERIFY2(a.error.isEmpty(), qPrintable(a.error));
        QCOMPARE(Items::rows(db(), kind).size(), 2);
        Items::remove(db(), kind, a.key);
        const QList<Items::Row> left = Items::rows(db(), kind);
        QCOMPARE(left.size(), 1);
        QCOMPARE(left[0].key, mine);
        QCOMPARE(db().scalar("Select Count(*) From ImportedItem").toInt(), 0);
        if (kind == Kind::Entry)
            QCOMPARE(db().scalar("Select Count(*) From Cont").toInt(), 3); // the other entry's
        QVERIFY(Items::text(db(), kind, a.key).isEmpty());
    }
};

QTEST_MAIN(TestItems)
#include "tst_items.moc"
