// A second device that is not ours, on the same server: vdirsyncer keeps folders of the
// collections we sync, khal and khard read and write them. What either side makes arrives
// on the other with its fields, and what the other program keeps in an item that we do not
// show survives our edit of it.
#include "crier/rules.h"
#include "store/database.h"
#include "support/testsupport.h"
#include "sync/davtypes.h"
#include "sync/syncengine.h"

#include "radicale.h"
#include "seconddevice.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

#include <ctime>
#include <memory>

namespace {

const QStringList kCalendars{QStringLiteral("notebook"), QStringLiteral("messages")};
const QStringList kBooks{QStringLiteral("addresses")};

// A weekly meeting from an invitation: its organiser and two attendees, and the second
// Monday taken out of the series.
const QByteArray kMeeting = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Invitations//RU\r\nBEGIN:VEVENT\r\n"
                            "UID:meeting-1@example.org\r\nDTSTAMP:20270101T080000Z\r\n"
                            "DTSTART;TZID=Europe/Moscow:20270201T090000\r\nDTEND;TZID=Europe/Moscow:20270201T093000\r\n"
                            "RRULE:FREQ=WEEKLY\r\nEXDATE;TZID=Europe/Moscow:20270208T090000\r\n"
                            "SUMMARY:Совещание\r\nORGANIZER;CN=Анна:mailto:anna@example.org\r\n"
                            "ATTENDEE;CN=Пётр;PARTSTAT=ACCEPTED:mailto:petr@example.org\r\n"
                            "ATTENDEE;CN=Ольга;PARTSTAT=NEEDS-ACTION:mailto:olga@example.org\r\n"
                            "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Совещание\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\n"
                            "END:VEVENT\r\nEND:VCALENDAR\r\n";

QString textOf(const QString &s)
{
    return QString(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\\n"));
}

}

class TestSecondDevice : public QObject
{
    Q_OBJECT

    std::unique_ptr<DataBase> m_db;
    std::unique_ptr<Radicale> m_server;
    std::unique_ptr<SecondDevice> m_device;
    std::unique_ptr<DavTransport> m_transport;
    QList<SyncTarget> m_targets;

    DataBase &db() { return *m_db; }

    // One sync of ours over the three collections; the report, its failure shown.
    SyncReport syncHere()
    {
        SyncEngine engine(db(), *m_transport);
        const SyncReport r = engine.run(m_targets);
        if (!r.ok)
            qWarning().noquote() << "sync:" << r.error.text;
        for (const QString &s : r.skipped)
            qWarning().noquote() << "skipped:" << s;
        return r;
    }

    // The notebook and the messages, one line each: R|date|time|text, M|kind|date|HH:MM|text.
    QStringList items()
    {
        QStringList out;
        for (QSqlQuery q = db().exec(QStringLiteral("Select Data, Times, RecText From Recs")); q.next();)
            out << QStringLiteral("R|") + q.value(0).toString() + u'|' + q.value(1).toString() + u'|'
                    + textOf(q.value(2).toString());
        for (QSqlQuery q = db().exec(QStringLiteral("Select TypeMess, Data, Hour, Min, Message From Rirur")); q.next();)
            out << QStringLiteral("M|%1|%2|%3:%4|%5")
                       .arg(q.value(0).toInt())
                       .arg(q.value(0).toInt() == CrierRules::OneTime ? q.value(1).toString() : QString())
                       .arg(q.value(2).toInt(), 2, 10, QChar(u'0'))
                       .arg(q.value(3).toInt(), 2, 10, QChar(u'0'))
                       .arg(textOf(q.value(4).toString()));
        out.sort();
        return out;
    }
    // Each address entry: name|its contacts as kind=value, sorted.
    QStringList book()
    {
        QStringList out;
        for (QSqlQuery q = db().exec(QStringLiteral("Select IDKey, Name From ABook")); q.next();) {
            QStringList cs;
            for (QSqlQuery c = db().exec(QStringLiteral("Select k.NameType || '=' || c.Rem From Cont c Join ContType "
                                                        "k On k.IDVlad = c.SKey Where c.IDVlad = ?"),
                                         {q.value(0)});
                 c.next();)
                cs << c.value(0).toString();
            cs.sort();
            out << q.value(1).toString() + u'|' + cs.join(u';');
        }
        out.sort();
        return out;
    }
    // What python3-icalendar / python3-vobject read from a collection folder of the device.
    QJsonArray readThere(const char *format, const QString &collection)
    {
        const QStringList files = m_device->files(collection);
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                QStringList{QFINDTESTDATA("devicereader.py"), QString::fromLatin1(format)} + files);
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            qWarning().noquote() << p.readAllStandardError();
            return {};
        }
        return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    }
    static QJsonObject withUid(const QJsonArray &items, const QString &uid)
    {
        for (const QJsonValue &v : items)
            if (v[u"uid"].toString() == uid)
                return v.toObject();
        return {};
    }
    static QStringList strings(const QJsonValue &v)
    {
        QStringList out;
        for (const QJsonValue &s : v.toArray())
            out << s.toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        qputenv("TZ", "Europe/Moscow");
        tzset();
        if (!Radicale::available())
            QSKIP("radicale is missing (scripts/deps.sh installs it)");
        if (const QString m = SecondDevice::missing(); !m.isEmpty())
            QSKIP(qPrintable(QStringLiteral("missing: ") + m + QStringLiteral(" (scripts/deps.sh installs it)")));
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), QStringLiteral("import icalendar, vobject")});
        if (!python.waitForFinished(30000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
            QSKIP("python3-icalendar or python3-vobject is missing (scripts/deps.sh installs them)");
    }

    void init()
    {
        TestSupport::resetUserFiles();
        m_db = std::make_unique<DataBase>(QStringLiteral("seconddevice"));
        m_db->setFile(TestSupport::installFreshData());
        m_db->connectDb();

        m_server = std::make_unique<Radicale>();
        const QString why = m_server->start();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QString noModule;
        m_transport = openDavTransport(
            {m_server->url(), QString::fromLatin1(Radicale::kUser), QString::fromLatin1(Radicale::kPassword), {}},
            &noModule);
        QVERIFY2(m_transport, qPrintable(noModule));
        const QUrl home = m_server->url().resolved(QUrl(QStringLiteral("/anna/")));
        const auto at = [&](const QString &name) { return home.resolved(QUrl(name + u'/')); };
        // The notebook's collection takes events too: another program's record may be one.
        QVERIFY(m_transport->makeCalendar(at(kCalendars[0]), QStringLiteral("Блокнот"),
                                          {QStringLiteral("VTODO"), QStringLiteral("VEVENT")}));
        QVERIFY(m_transport->makeCalendar(at(kCalendars[1]), QStringLiteral("Сообщения"), {QStringLiteral("VEVENT")}));
        QVERIFY(m_transport->makeAddressBook(at(kBooks[0]), QStringLiteral("Адреса")));
        m_targets = {{SyncTarget::Notebook, at(kCalendars[0])},
                     {SyncTarget::Reminders, at(kCalendars[1])},
                     {SyncTarget::Addresses, at(kBooks[0])}};

        m_device = std::make_unique<SecondDevice>();
        const QString device = m_device->setUp(home, QString::fromLatin1(Radicale::kUser),
                                               QString::fromLatin1(Radicale::kPassword), kCalendars, kBooks);
        QVERIFY2(device.isEmpty(), qPrintable(device));
    }

    void cleanup()
    {
        m_transport.reset();
        m_device.reset();
        m_server.reset();
        if (m_db)
            m_db->disconnectDb();
        m_db.reset();
    }

    // An event made with khal (a reminder with its place, alarm and description, and an
    // all-day one in the notebook) and a card made with khard come into the rows.
    void theirsArriveHere()
    {
        QVERIFY(!m_device
                     ->khal({QStringLiteral("new"), QStringLiteral("-a"), QStringLiteral("messages"),
                             QStringLiteral("--location"), QStringLiteral("Кабинет 5"), QStringLiteral("--alarms"),
                             QStringLiteral("15m"), QStringLiteral("2027-03-10"), QStringLiteral("10:00"),
                             QStringLiteral("11:00"), QStringLiteral("Приём у врача"), QStringLiteral("::"),
                             QStringLiteral("Взять полис")})
                     .isNull());
        QVERIFY(!m_device
                     ->khal({QStringLiteral("new"), QStringLiteral("-a"), QStringLiteral("notebook"),
                             QStringLiteral("2027-03-12"), QStringLiteral("Субботник")})
                     .isNull());
        const QString card = m_device->path(QStringLiteral("card.yaml"));
        {
            QFile f(card);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("First name: Ольга\nLast name: Иванова\nPhone:\n  cell: +7 900 123-45-67\n"
                    "  home: +7 495 000-00-00\nEmail:\n  work: olga@example.org\n");
        }
        QVERIFY(!m_device
                     ->khard({QStringLiteral("new"), QStringLiteral("-a"), QStringLiteral("addresses"),
                              QStringLiteral("-i"), card})
                     .isNull());
        const QString sent = m_device->sync();
        QVERIFY2(sent.isEmpty(), qPrintable(sent));

        const SyncReport r = syncHere();
        QVERIFY(r.ok);
        QCOMPARE(r.downloaded, 3);
        QCOMPARE(r.uploaded, 0);
        QVERIFY(r.conflicts.isEmpty());
        // The reminder at its alarm's time, its text the title, place and description.
        QCOMPARE(items(),
                 (QStringList{QStringLiteral("M|1|10.03.2027|09:45|Приём у врача\\nКабинет 5\\nВзять полис"),
                              QStringLiteral("R|2027-03-12||Субботник")}));
        const QStringList entries = book();
        QCOMPARE(entries.size(), 1);
        QVERIFY2(entries[0].startsWith(QStringLiteral("Ольга Иванова|")), qPrintable(entries[0]));
        for (const char *value : {"+7 900 123-45-67", "+7 495 000-00-00", "olga@example.org"})
            QVERIFY2(entries[0].contains(QString::fromUtf8(value)), qPrintable(entries[0]));

        // A second sync on each side finds nothing to do: nothing came back doubled.
        const SyncReport again = syncHere();
        QVERIFY(again.ok);
        QCOMPARE(again.downloaded + again.uploaded, 0);
        QVERIFY(m_device->sync().isEmpty());
        QCOMPARE(m_device->files(QStringLiteral("messages")).size(), 1);
        QCOMPARE(m_device->files(QStringLiteral("addresses")).size(), 1);

        // Edited there twice, a sync after each: both edits arrive.
        for (const char *title : {"Приём у зубного", "Приём у хирурга"}) {
            QVERIFY(!m_device
                         ->khal({QStringLiteral("edit"), QStringLiteral("--show-past"), QStringLiteral("Приём")},
                                "s\n" + QByteArray(title) + "\nn\n")
                         .isNull());
            QVERIFY(m_device->sync().isEmpty());
            const SyncReport edited = syncHere();
            QVERIFY(edited.ok);
            QCOMPARE(edited.downloaded, 1);
            QCOMPARE(db().scalar(QStringLiteral("Select Message From Rirur")).toString().section(u'\n', 0, 0),
                     QString::fromUtf8(title));
        }
    }

    // A record, a message and an address made here are read by khal, khard and the Python
    // readers there with their text, times, phones and e-mails.
    void oursArriveThere()
    {
        db().exec(QStringLiteral("Insert Into Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) Values "
                                 "('2027-03-20', '09:30:00', 'Позвонить маме\nпро дачу', 0, '001', 0, '1')"));
        const CrierRules::Fields f = CrierRules::encode(CrierRules::OneTime, QDate(2027, 3, 21), QTime(10, 0), 0, 0, 0);
        db().exec(QStringLiteral("Insert Into Rirur (TypeMess, Data, Times, Message, Sound, Num, Mon, Hour, Min, Day, "
                                 "Year) Values (?, ?, ?, 'Забрать посылку', 'Default', ?, ?, ?, ?, ?, -1)"),
                  {f.typeMess, f.data, f.times, f.num, f.mon, f.hour, f.min, f.day});
        db().exec(QStringLiteral("Insert Into ABook (Name, Rem, IDVlad, IDKey, Sex, IDSex) Values "
                                 "('Петров Пётр', 'Сосед', '001', '201', 'Не требуется', 1)"));
        db().exec(QStringLiteral("Insert Into Cont (IDVlad, SKey, IDKey, Rem) Values ('201', '102', '2011', "
                                 "'+7 900 765-43-21'), ('201', '103', '2012', 'petr@example.org')"));

        const SyncReport r = syncHere();
        QVERIFY(r.ok);
        QCOMPARE(r.uploaded, 3);
        const QString got = m_device->sync();
        QVERIFY2(got.isEmpty(), qPrintable(got));

        // The message as khal lists it: its day, its time and its text.
        const QString listed = m_device->khal({QStringLiteral("list"), QStringLiteral("-f"),
                                               QStringLiteral("{start-date}|{start-time}|{title}"),
                                               QStringLiteral("2027-03-21"), QStringLiteral("1d")});
        QVERIFY(!listed.isNull());
        QVERIFY2(listed.contains(QStringLiteral("2027-03-21|10:00|Забрать посылку")), qPrintable(listed));
        const QJsonArray messages = readThere("ics", QStringLiteral("messages"));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0][u"summary"].toString(), QStringLiteral("Забрать посылку"));

        // The record, which khal does not list (it reads events only), as python3-icalendar reads it.
        const QJsonArray records = readThere("ics", QStringLiteral("notebook"));
        QCOMPARE(records.size(), 1);
        const QString title = records[0][u"summary"].toString(), more = records[0][u"description"].toString();
        QVERIFY2((title + u'\n' + more).contains(QStringLiteral("Позвонить маме")), qPrintable(title));
        QVERIFY2((title + u'\n' + more).contains(QStringLiteral("про дачу")), qPrintable(more));
        QCOMPARE(records[0][u"start"].toString(), QStringLiteral("2027-03-20T09:30"));

        // The card as khard shows it.
        const QJsonArray cards = readThere("vcf", QStringLiteral("addresses"));
        QCOMPARE(cards.size(), 1);
        QCOMPARE(strings(cards[0][u"tels"]), QStringList{QStringLiteral("+7 900 765-43-21")});
        QCOMPARE(strings(cards[0][u"emails"]), QStringList{QStringLiteral("petr@example.org")});
        const QString shown
            = m_device->khard({QStringLiteral("show"), QStringLiteral("uid:") + cards[0][u"uid"].toString()});
        QVERIFY(!shown.isNull());
        for (const char *value : {"Пётр", "Петров", "+7 900 765-43-21", "petr@example.org"})
            QVERIFY2(shown.contains(QString::fromUtf8(value)), qPrintable(shown));
    }

    // A meeting another program made, its place set in khal, keeps the place, its attendees
    // and the Monday taken out after we change its text here and both sides sync again.
    void theirPropertiesSurviveOurEdit()
    {
        const QString invitation = m_device->path(QStringLiteral("meeting.ics"));
        {
            QFile f(invitation);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(kMeeting);
        }
        QVERIFY(!m_device
                     ->khal({QStringLiteral("import"), QStringLiteral("--batch"), QStringLiteral("-a"),
                             QStringLiteral("messages"), invitation})
                     .isNull());
        // khal asks what to change in each occurrence: the place of the first, then no more.
        QVERIFY(!m_device
                     ->khal({QStringLiteral("edit"), QStringLiteral("--show-past"), QStringLiteral("Совещание")},
                            "l\nЗал 2\nn\nq\n")
                     .isNull());
        QCOMPARE(
            withUid(readThere("ics", QStringLiteral("messages")), QStringLiteral("meeting-1@example.org"))[u"location"]
                .toString(),
            QStringLiteral("Зал 2"));
        QVERIFY(m_device->sync().isEmpty());
        SyncReport r = syncHere();
        QVERIFY(r.ok);
        QCOMPARE(r.downloaded, 1);
        QCOMPARE(
            db().scalar(QStringLiteral("Select Count(*) From Rirur Where TypeMess = ?"), {CrierRules::Weekly}).toInt(),
            1);

        // The text edited here: its first line, the rest as it came.
        const QString before = db().scalar(QStringLiteral("Select Message From Rirur")).toString();
        QVERIFY2(before.startsWith(QStringLiteral("Совещание")), qPrintable(before));
        const QString edited = QStringLiteral("Совещание отдела") + before.mid(QStringLiteral("Совещание").size());
        db().exec(QStringLiteral("Update Rirur Set Message = ?"), {edited});
        r = syncHere();
        QVERIFY(r.ok);
        QCOMPARE(r.uploaded, 1);
        QVERIFY(r.conflicts.isEmpty());
        const QString got = m_device->sync();
        QVERIFY2(got.isEmpty(), qPrintable(got));

        // As python3-icalendar reads the item there.
        const QJsonObject item
            = withUid(readThere("ics", QStringLiteral("messages")), QStringLiteral("meeting-1@example.org"));
        QCOMPARE(item[u"summary"].toString(), QStringLiteral("Совещание отдела"));
        // Only the text was edited: the meeting keeps its hour and its alarm before it.
        QCOMPARE(item[u"start"].toString(), QStringLiteral("2027-02-01T09:00"));
        QCOMPARE(strings(item[u"alarms"]), QStringList{QStringLiteral("-PT5M")});
        QCOMPARE(item[u"location"].toString(), QStringLiteral("Зал 2"));
        QCOMPARE(strings(item[u"attendees"]),
                 (QStringList{QStringLiteral("mailto:olga@example.org"), QStringLiteral("mailto:petr@example.org")}));
        QCOMPARE(strings(item[u"exdates"]), QStringList{QStringLiteral("2027-02-08T09:00")});
        QVERIFY2(item[u"rrule"].toString().startsWith(QStringLiteral("FREQ=WEEKLY")),
                 qPrintable(item[u"rrule"].toString()));
        // As khal lists it: the new text and the place, every Monday but the one taken out.
        const QString listed = m_device->khal({QStringLiteral("list"), QStringLiteral("-f"),
                                               QStringLiteral("{start-date}|{title}|{location}"),
                                               QStringLiteral("2027-02-01"), QStringLiteral("21d")});
        QVERIFY(!listed.isNull());
        QStringList lines = listed.split(u'\n', Qt::SkipEmptyParts).filter(QStringLiteral("|"));
        QCOMPARE(lines,
                 (QStringList{QStringLiteral("2027-02-01|Совещание отдела|Зал 2"),
                              QStringLiteral("2027-02-15|Совещание отдела|Зал 2")}));
    }
};

QTEST_GUILESS_MAIN(TestSecondDevice)
#include "tst_seconddevice.moc"
