// Calendars and address books as other programs write them: files of our own that show
// each way they differ from ours, and files the real clients write in the test, each read
// by the import and compared field by field with what python3-icalendar and
// python3-vobject read from the same file.
#include "backup/codepages.h"
#include "crier/rules.h"
#include "interchange/ical.h"
#include "interchange/textcodec.h"
#include "interchange/vcard.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "store/database.h"
#include "store/dberror.h"
#include "support/testsupport.h"

#include "exchangefiles.h"

#include <QDir>
#include <QDirIterator>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>
#include <memory>

class TestWild : public QObject, private ExchangeFixture
{
    Q_OBJECT
    // The address book as readers.py prints a file's cards (phones, e-mails, sites).
    QStringList entries()
    {
        QStringList out;
        for (QSqlQuery q = db().exec("Select a.IDKey, a.Name, a.Birthday, t.NameType From ABook a Left Join TelType t "
                                     "On t.IDVlad = a.IDVlad And a.IDVlad <> '001'");
             q.next();) {
            QStringList values;
            for (QSqlQuery c = db().exec("Select c.Rem, k.NameType From Cont c Join ContType k On k.IDVlad = c.SKey "
                                         "Where c.IDVlad = ?",
                                         {q.value(0)});
                 c.next();) {
                const QString k = c.value(1).toString();
                if (!k.contains("адрес") && !k.contains("Организ") && !k.contains("Должн") && !k.contains("Псевд")
                    && !QStringList{"Skype", "Jabber", "ICQ", "Telegram", "Мессенджер"}.contains(k))
                    values << c.value(0).toString();
            }
            values.sort();
            out << q.value(1).toString() + "|" + q.value(2).toString() + "|" + q.value(3).toString() + "|"
                    + values.join(';');
        }
        out.sort();
        return out;
    }
    QStringList contactsOf(const QString &name)
    {
        QStringList out;
        for (QSqlQuery c = db().exec("Select k.NameType || '=' || c.Rem From Cont c Join ContType k On k.IDVlad = "
                                     "c.SKey Join ABook a On a.IDKey = c.IDVlad Where a.Name = ? Order By c.IDCont",
                                     {name});
             c.next();)
            out << c.value(0).toString();
        return out;
    }
    // What the other readers see in the file; a null list when they are missing.
    QStringList readers(const char *format, const QString &file)
    {
        const QString script = QFINDTESTDATA("readers.py");
        const QString out = run("python3", {script, QString::fromLatin1(format), file});
        if (out.isNull())
            return {};
        QStringList l = out.split('\n', Qt::SkipEmptyParts);
        l.sort();
        return l.isEmpty() ? QStringList{""} : l;
    }

private slots:
    void initTestCase() { fixedZone(); }
    void init() { beginTest(); }
    void cleanup() { endTest(); }

    // Each calendar comes in whole, as the other readers read it; a second import adds nothing.
    void calendars_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("skipped");
        QTest::newRow("folded inside its parameters")
            << calendar("BEGIN:VEVENT\nUID:f1\nDTSTART:20260401T090000\nSUMMARY:Совещание\nATTENDEE;CN=\"Иванов\n"
                        " Иван\";ROLE=REQ-PARTICIPANT;PARTSTAT=NEEDS-ACTION;RSVP=TRUE:mai\n lto:ivan@example.org\n"
                        "ORGANIZER;CN=Boss\n :mailto:boss@example.org\nEND:VEVENT\n")
            << QStringList{"R|2026-04-01|09:00:00|Совещание"} << 0;
        QTest::newRow("title, place and description; alarm an hour before")
            << calendar("BEGIN:VEVENT\nUID:a1\nDTSTART:20260509T100000\nDTEND:20260509T110000\nSUMMARY:Приём\n"
                        "LOCATION:Кабинет 5\nDESCRIPTION:Взять полис\nBEGIN:VALARM\nACTION:DISPLAY\n"
                        "DESCRIPTION:Напоминание\nTRIGGER:-PT1H\nEND:VALARM\nEND:VEVENT\n")
            << QStringList{"M|2026-05-09|09:00|Приём\\nКабинет 5\\nВзять полис"} << 0;
        QTest::newRow("weekly alarm crossing midnight")
            << calendar("BEGIN:VEVENT\nUID:a2\nDTSTART:20260318T003000\nRRULE:FREQ=WEEKLY;BYDAY=WE\nSUMMARY:Полив\n"
                        "BEGIN:VALARM\nACTION:DISPLAY\nDESCRIPTION:x\nTRIGGER:-PT1H\nEND:VALARM\nEND:VEVENT\n")
            << QStringList{"M|*|23:30|Полив"} << 0;
        QTest::newRow("moved instance of a skipped series")
            << calendar("BEGIN:VEVENT\nUID:s1\nDTSTART:20260302T100000\nRRULE:FREQ=WEEKLY;COUNT=5\nSUMMARY:Серия\n"
                        "END:VEVENT\nBEGIN:VEVENT\nUID:s1\nRECURRENCE-ID:20260309T100000\nDTSTART:20260310T120000\n"
                        "SUMMARY:Серия (перенесено)\nEND:VEVENT\n")
            << QStringList{} << 1;
        QTest::newRow("windows-1251") << CodePages::encode(
            QString::fromUtf8(calendar("BEGIN:VTODO\nUID:c1\nDUE;VALUE=DATE:20260401\nSUMMARY:Купить молоко\n"
                                       "END:VTODO\n")),
            1251) << QStringList{"R|2026-04-01||Купить молоко"}
                                      << 0;
        QTest::newRow("byte-order mark and CR CR LF")
            << QByteArray("\xEF\xBB\xBF"
                          + calendar("BEGIN:VTODO\nUID:b1\nDUE:20260401T080000\nSUMMARY:Зарядка\nEND:VTODO\n")
                                .replace("\r\n", "\r\r\n"))
            << QStringList{"R|2026-04-01|08:00:00|Зарядка"} << 0;
        QTest::newRow("two calendars in one file")
            << calendar("BEGIN:VTODO\nUID:t1\nDUE;VALUE=DATE:20260401\nSUMMARY:Первый\nEND:VTODO\n")
                + calendar("BEGIN:VTODO\nUID:t2\nDUE;VALUE=DATE:20260402\nSUMMARY:Второй\nEND:VTODO\n")
            << QStringList{"R|2026-04-01||Первый", "R|2026-04-02||Второй"} << 0;
        QTest::newRow("names folded before their colon")
            << calendar("BEGIN:VEVENT\nUID\n :n1\nDTST\n ART\n :20260401T090000\nSUMMARY\n ;LANGUAGE=ru\n :Планёрка\n"
                        "END:VEVENT\n")
            << QStringList{"R|2026-04-01|09:00:00|Планёрка"} << 0;
        QTest::newRow("components without their calendar")
            << crlf("BEGIN:VTODO\nUID:w1\nDUE;VALUE=DATE:20260401\nSUMMARY:Без обёртки\nEND:VTODO\n\n"
                    "BEGIN:VEVENT\nUID:w2\nDTSTART:20260402T100000\nSUMMARY:Второе\nEND:VEVENT\n")
            << QStringList{"R|2026-04-01||Без обёртки", "R|2026-04-02|10:00:00|Второе"} << 0;
        QTest::newRow("zone rules naming their hour")
            << calendar("BEGIN:VTIMEZONE\nTZID:Central European\nBEGIN:STANDARD\nDTSTART:19501029T020000\n"
                        "TZOFFSETFROM:+0200\nTZOFFSETTO:+0100\n"
                        "RRULE:FREQ=YEARLY;BYMINUTE=0;BYHOUR=2;BYDAY=-1SU;BYMONTH=10\nEND:STANDARD\n"
                        "BEGIN:DAYLIGHT\nDTSTART:19500326T020000\nTZOFFSETFROM:+0100\nTZOFFSETTO:+0200\n"
                        "RRULE:FREQ=YEARLY;BYMINUTE=0;BYHOUR=2;BYDAY=-1SU;BYMONTH=3\nEND:DAYLIGHT\nEND:VTIMEZONE\n"
                        "BEGIN:VEVENT\nUID:z1\nDTSTART;TZID=\"Central European\":20260417T110000\n"
                        "SUMMARY:По времени Европы\nEND:VEVENT\n")
            << QStringList{"R|2026-04-17|12:00:00|По времени Европы"} << 0;
        QTest::newRow("colon on a line of its own, odd names")
            << calendar("BEGIN:VEVENT\nUID:x1\nDTSTART:20260403T080000\nSUMMARY:Разбор\n"
                        "ATTENDEE;ROLE=REQ-PARTICIPANT;CN=\"Петров\"\n:mailto:petrov@example.org\n"
                        "X-BAD/SLASH:TRUE\nX-BAD_UNDERSCORE:TRUE\nEND:VEVENT\n")
            << QStringList{"R|2026-04-03|08:00:00|Разбор"} << 0;
        // Old writers: each name, a blank line, its value on a fold.
        QTest::newRow("blank lines inside an item")
            << calendar("BEGIN:VEVENT\nUID\n\n :o1\nSUMMARY\n\n :Рождество\nDTSTART\n\n ;VALUE=DATE\n :20261225\n"
                        "DTEND\n\n ;VALUE=DATE\n :20261226\nEND:VEVENT\n")
            << QStringList{"R|2026-12-25||Рождество"} << 0;
        // calcurse writes no UIDs: the second import knows the items by what they say.
        QTest::newRow("without UIDs") << calendar(
            "BEGIN:VTODO\nSUMMARY:Без UID\nEND:VTODO\nBEGIN:VEVENT\nDTSTART:20260601T070000\n"
            "SUMMARY:Утро\nBEGIN:VALARM\nACTION:DISPLAY\nDESCRIPTION:x\nTRIGGER:PT0S\nEND:VALARM\n"
            "END:VEVENT\n") << QStringList{"M|2026-06-01|07:00|Утро", "R|2026-03-15||Без UID"}
                                      << 0;
    }
    void calendars()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, expected);
        QFETCH(int, skipped);
        writeAll(path("in.ics"), file);
        const ICal::Summary s = ICal::importFile(db(), path("in.ics"));
        QCOMPARE(s.added, expected.size());
        QCOMPARE(s.skipped, skipped);
        QCOMPARE(s.errors, 0);
        QCOMPARE(items(), expected);
        // What the other reader sees: the same, but for a to-do without a date, which it
        // leaves without one and this program puts on the day of the import.
        const QStringList theirs = readers("ics", path("in.ics"));
        if (!theirs.isEmpty() && !QByteArray(QTest::currentDataTag()).startsWith("without")
            && !QByteArray(QTest::currentDataTag()).startsWith("windows"))
            QCOMPARE(theirs == QStringList{""} ? QStringList{} : theirs, expected);
        const ICal::Summary again = ICal::importFile(db(), path("in.ics"));
        QCOMPARE(again.added, 0);
        QCOMPARE(items(), expected);
    }

    // Other projects' own test calendars, as Debian ships them (scripts/deps.sh): each
    // comes in as python3-icalendar reads it, or is refused only when it holds no event
    // or to-do at all.
    void otherProjectsCalendars_data()
    {
        QTest::addColumn<QString>("file");
        const QStringList folders{"/usr/lib/python3/dist-packages/icalendar/tests",
                                  "/usr/share/gocode/src/github.com/arran4/golang-ical/testdata",
                                  "/usr/share/doc/php-horde-icalendar/examples"};
        for (const QString &folder : folders)
            for (QDirIterator it(folder, {"*.ics", "*.vcs", "*.txt"}, QDir::Files, QDirIterator::Subdirectories);
                 it.hasNext();) {
                const QString f = it.next();
                QTest::newRow(qPrintable(f.mid(f.lastIndexOf('/', f.lastIndexOf('/') - 1) + 1))) << f;
            }
    }
    void otherProjectsCalendars()
    {
        QFETCH(QString, file);
        // Where this program and the other reader differ by design.
        static const QHash<QString, const char *> differs{
            {"rfc5545sec4/input2.ics",
             "the zone is defined from October 1998 only: libical keeps its first offset "
             "before that, python3-icalendar takes the system's zone of that name"},
            {"tests/timezone_rdate.ics", "an item with a line that is no property is skipped and counted"}};
        if (run("python3", {"-c", "import icalendar"}).isNull())
            QSKIP("python3-icalendar is missing (scripts/deps.sh installs it)");
        const QStringList theirs = readers("ics", file); // empty where it fails on the file
        const QString tag = QString::fromUtf8(QTest::currentDataTag());
        ICal::Summary s;
        try {
            s = ICal::importFile(db(), file);
        } catch (const DbError &e) {
            QVERIFY2(theirs == QStringList{""}, qPrintable(e.text()));
            return;
        }
        if (theirs.isEmpty()) { // what it cannot read comes in here all the same
            QVERIFY(s.added > 0);
            QCOMPARE(s.errors, 0);
            return;
        }
        // A to-do without a date is put on the day of the import.
        QStringList expected;
        for (QString l : theirs)
            if (!l.isEmpty())
                expected << (l.startsWith("R|||") ? l.replace(0, 4, "R|2026-03-15||") : l);
        expected.sort();
        if (differs.contains(tag)) {
            QVERIFY(items() != expected);
            QVERIFY(tag.endsWith("input2.ics") || s.errors == 1);
            return;
        }
        QCOMPARE(s.errors, 0);
        QCOMPARE(items(), expected);
        QCOMPARE(ICal::importFile(db(), file).added, 0);
    }

    void groupWithCommaBothWays()
    {
        writeAll(path("in.ics"),
                 calendar("BEGIN:VTODO\nUID:g1\nDUE;VALUE=DATE:20260401\nSUMMARY:Рассада\n"
                          "CATEGORIES:Дача\\, огород\nEND:VTODO\n"));
        QCOMPARE(ICal::importFile(db(), path("in.ics")).added, 1);
        QCOMPARE(db().scalar("Select t.NameType From Recs r Join RecType t On t.IDVlad = r.IDVlad").toString(),
                 QString("Дача, огород"));
        db().exec("Update Recs Set RecText = 'Рассада томатов'"); // edited: written anew
        ICal::exportFile(db(), path("out.ics"));
        QVERIFY2(readAll(path("out.ics")).contains("CATEGORIES:Дача\\, огород\r\n"), readAll(path("out.ics")));
        freshDatabase();
        ICal::importFile(db(), path("out.ics"));
        QCOMPARE(db().scalar("Select t.NameType From Recs r Join RecType t On t.IDVlad = r.IDVlad").toString(),
                 QString("Дача, огород"));
    }

    void ownExportImportedAgainAddsNothing()
    {
        const CrierRules::Fields f = CrierRules::encode(CrierRules::Weekly, QDate(), QTime(8, 0), 4, 0, 0);
        db().exec("Insert Into Rirur (TypeMess, Data, Times, Message, Sound, Num, Mon, Hour, Min, Day, Year) "
                  "Values (?, ?, ?, 'По средам', 'Default', ?, ?, ?, ?, ?, -1)",
                  {f.typeMess, f.data, f.times, f.num, f.mon, f.hour, f.min, f.day});
        db().exec("Insert Into Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) "
                  "Values ('2026-04-01', '09:00:00', 'Запись', 0, '001', 0, '2026419000')");
        ICal::exportFile(db(), path("own.ics"));
        const ICal::Summary s = ICal::importFile(db(), path("own.ics"));
        QCOMPARE(s.added, 0);
        QCOMPARE(s.present, 2);
        QCOMPARE(db().scalar("Select Count(*) From Rirur").toInt(), 1);
    }

    // A folder of one calendar per file, as khal and vdirsyncer keep them, comes in as one.
    void folderOfCalendars()
    {
        QDir().mkpath(path("vdir"));
        writeAll(path("vdir/a.ics"), calendar("BEGIN:VTODO\nUID:v1\nDUE;VALUE=DATE:20260401\nSUMMARY:А\nEND:VTODO\n"));
        writeAll(path("vdir/b.ics"), calendar("BEGIN:VTODO\nUID:v2\nDUE;VALUE=DATE:20260402\nSUMMARY:Б\nEND:VTODO\n"));
        writeAll(path("vdir/c.ics"),
                 "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nбез двоеточия\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
        const ICal::Summary s = ICal::importFile(db(), path("vdir"));
        QCOMPARE(s.added, 2);
        QCOMPARE(s.errors, 1);
        QCOMPARE(s.errorFile, path("vdir/c.ics"));
        QCOMPARE(s.errorLine, 3);
        QCOMPARE(items(), (QStringList{"R|2026-04-01||А", "R|2026-04-02||Б"}));
    }

    // Hostile calendars end, bounded, with the items around them read.
    void hostileCalendars_data()
    {
        QTest::addColumn<QByteArray>("item");
        QByteArray deep = "BEGIN:VEVENT\n";
        for (int i = 0; i < 400000; ++i)
            deep += "BEGIN:X\n";
        for (int i = 0; i < 400000; ++i)
            deep += "END:X\n";
        QTest::newRow("nested 400,000 deep") << deep + "END:VEVENT\n";
        QTest::newRow("zone repeating every second")
            << QByteArray("BEGIN:VTIMEZONE\nTZID:Z\nBEGIN:STANDARD\nDTSTART:16010101T000000\nRRULE:FREQ=SECONDLY\n"
                          "TZOFFSETFROM:+0100\nTZOFFSETTO:+0200\nEND:STANDARD\nEND:VTIMEZONE\n"
                          "BEGIN:VEVENT\nUID:z\nDTSTART;TZID=Z:99991231T100000\nSUMMARY:z\nEND:VEVENT\n");
        QTest::newRow("one line of 8 MB")
            << "BEGIN:VTODO\nUID:l\nSUMMARY:" + QByteArray(8 << 20, 'x') + "\nEND:VTODO\n";
        QByteArray rules = "BEGIN:VEVENT\nUID:r\nDTSTART:20260101T100000\n";
        for (int i = 0; i < 100000; ++i)
            rules += "RRULE:FREQ=DAILY;COUNT=" + QByteArray::number(i + 1) + "\n";
        QTest::newRow("100,000 rules") << rules + "END:VEVENT\n";
    }
    void hostileCalendars()
    {
        QFETCH(QByteArray, item);
        writeAll(path("hostile.ics"),
                 calendar("BEGIN:VTODO\nUID:ok\nDUE;VALUE=DATE:20260401\nSUMMARY:Годная\nEND:VTODO\n" + item));
        const ICal::Summary s = ICal::importFile(db(), path("hostile.ics"));
        QCOMPARE(s.added, QByteArray(QTest::currentDataTag()).startsWith("zone") ? 2 : 1);
        QCOMPARE(s.errors, 1);
        QVERIFY(items().contains("R|2026-04-01||Годная"));
    }

    void canceledImportChangesNothing()
    {
        QByteArray many;
        for (int i = 0; i < 3000; ++i)
            many += "BEGIN:VTODO\nUID:c" + QByteArray::number(i) + "\nSUMMARY:x\nEND:VTODO\n";
        writeAll(path("many.ics"), calendar(many));
        std::atomic_bool cancel{false};
        try {
            ICal::importFile(
                db(), path("many.ics"), [&](int) { cancel = true; }, &cancel);
            QFAIL("a canceled import finished");
        } catch (const DbError &e) {
            QVERIFY2(e.text().contains("прерван") && e.text().contains("Ничего не изменено"), qPrintable(e.text()));
        }
        QCOMPARE(db().scalar("Select Count(*) From Recs").toInt(), 0);
        QCOMPARE(ICal::importFile(db(), path("many.ics")).added, 3000);
    }

    // An item from elsewhere goes out as it came while unchanged; once edited, with its
    // own lines kept and ours in place of the old ones.
    void itemsOfOtherProgramsComeBackWhole()
    {
        const QByteArray event = crlf("BEGIN:VEVENT\nUID:keep-1\nDTSTAMP:20200101T000000Z\nDTSTART:20260401T090000\n"
                                      "SUMMARY:Совещание\nATTENDEE;CN=Иван:mailto:ivan@example.org\n"
                                      "X-OTHER-PROGRAM;P=1:своё\nEND:VEVENT\n");
        writeAll(path("in.ics"), calendar("").replace("END:VCALENDAR", event + "END:VCALENDAR"));
        QCOMPARE(ICal::importFile(db(), path("in.ics")).added, 1);
        ICal::exportFile(db(), path("out.ics"));
        QVERIFY(readAll(path("out.ics")).contains(event));
        db().exec("Update Recs Set RecText = 'Совещание отменено', Times = '10:00:00'");
        ICal::exportFile(db(), path("out.ics"));
        const QByteArray out = readAll(path("out.ics"));
        QVERIFY(!out.contains(event));
        const qsizetype at = out.indexOf("BEGIN:VEVENT");
        const QByteArray item = out.mid(at, out.indexOf("END:VEVENT", at) - at);
        for (const char *line :
             {"UID:keep-1\r\n", "ATTENDEE;CN=Иван:mailto:ivan@example.org\r\n", "X-OTHER-PROGRAM;P=1:своё\r\n",
              "SUMMARY:Совещание отменено\r\n", "DTSTART:20260401T100000\r\n"})
            QVERIFY2(item.contains(line), item.constData());
        QCOMPARE(item.count("SUMMARY"), 1);
        QCOMPARE(item.count("DTSTART"), 1);
    }

    // Address books as phones and other programs write them.
    void cards_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("entries");  // name|birthday|group|values
        QTest::addColumn<QStringList>("contacts"); // of the first entry, kind=value, in order
        QTest::newRow("old phone, windows-1251 without CHARSET")
            << CodePages::encode(QString::fromUtf8(crlf("BEGIN:VCARD\nVERSION:2.1\nN:Петров;Пётр\nFN:Петров Пётр\n"
                                                        "TEL;CELL:+79001112233\nTEL;HOME;VOICE:84951112233\n"
                                                        "END:VCARD\n")),
                                 1251)
            << QStringList{"Петров Пётр|||+79001112233;84951112233"}
            << QStringList{"Мобильный=+79001112233", "Домашний=84951112233"};
        QTest::newRow("KOI8-R by CHARSET, quoted-printable") <<
            [] {
                QByteArray name = QStringEncoder("KOI8-R").encode(QString("Сидорова Анна"));
                return crlf("BEGIN:VCARD\nVERSION:2.1\nFN;CHARSET=KOI8-R;ENCODING=QUOTED-PRINTABLE:"
                            + name.toPercentEncoding(" ").replace('%', '=')
                            + "\nEMAIL;PREF;INTERNET:anna@example.org\nEND:VCARD\n");
            }() << QStringList{"Сидорова Анна|||anna@example.org"}
                                                             << QStringList{"E-mail=anna@example.org"};
        QTest::newRow("Outlook")
            << crlf("BEGIN:VCARD\nVERSION:2.1\nN;LANGUAGE=ru;CHARSET=utf-8:Смирнов;Олег\nFN;CHARSET=utf-8:Смирнов "
                    "Олег\nORG;CHARSET=utf-8:Рога и копыта;Снабжение\nTITLE;CHARSET=utf-8:Начальник\n"
                    "TEL;WORK;VOICE:+7 495 222\nTEL;WORK;FAX:+7 495 333\nADR;WORK;PREF:;;Тверская 1;Москва;;;\n"
                    "URL;WORK:http://example.org\nEMAIL;PREF;INTERNET:oleg@example.org\nBDAY:19700102\n"
                    "END:VCARD\n")
            << QStringList{"Смирнов Олег|1970-01-02||+7 495 222;+7 495 333;http://example.org;oleg@example.org"}
            << QStringList{"Организация=Рога и копыта, Снабжение",
                           "Должность=Начальник",
                           "Рабочий=+7 495 222",
                           "Факс=+7 495 333",
                           "Рабочий адрес=Тверская 1, Москва",
                           "Сайт=http://example.org",
                           "E-mail=oleg@example.org"};
        QTest::newRow("Apple 3.0, categories with a comma, no year")
            << crlf("BEGIN:VCARD\nVERSION:3.0\nN:Кузнецова;Мария;;;\nFN:Кузнецова Мария\n"
                    "item1.TEL;type=CELL;type=VOICE;type=pref:+7 900 1\nitem1.X-ABLabel:_$!<Mobile>!$_\n"
                    "IMPP;X-SERVICE-TYPE=Skype;type=pref:skype:maria.k\nNICKNAME:Маша\n"
                    "BDAY;X-APPLE-OMIT-YEAR=1604:1604-07-04\nCATEGORIES:Врачи\\, клиники,Семья\n"
                    "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQ\nEND:VCARD\n")
            << QStringList{"Кузнецова Мария|1604-07-04|Врачи, клиники|+7 900 1"}
            << QStringList{"Мобильный=+7 900 1", "Skype=maria.k", "Псевдоним=Маша"};
        QTest::newRow("group on BEGIN, lower case")
            << crlf("home.begin:vcard\nversion:3.0\nfn:Бергер Майстер\nn:Бергер;Майстер\nbday;value=date:1963-09-21\n"
                    "home.tel;type=fax,voice;type=msg:+49 3581 1\nemail;internet:mb@example.org\nEND:VCARD\n")
            << QStringList{"Бергер Майстер|1963-09-21||+49 3581 1;mb@example.org"}
            << QStringList{"Факс=+49 3581 1", "E-mail=mb@example.org"};
        QTest::newRow("4.0 organisation, tel: URIs, --MMDD, an undecodable photo")
            << crlf("BEGIN:VCARD\nVERSION:4.0\nKIND:org\nFN:«Здоровье» Клиника\nORG:«Здоровье» Клиника\n"
                    "TEL;VALUE=uri;TYPE=\"work,voice\":tel:+7-495-444\nBDAY:--0704\n"
                    "PHOTO:data:image/svg+xml,%3Csvg%3E%3C/svg%3E\nEND:VCARD\n"
                    "BEGIN:VCARD\nVERSION:4.0\nFN:Второй\nPHOTO:data:image/png;base64,!!!\nEND:VCARD\n")
            << QStringList{"«Здоровье» Клиника|1604-07-04||+7-495-444", "Второй|||"}
            << QStringList{"Рабочий=+7-495-444"};
    }
    void cards()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, contacts);
        writeAll(path("in.vcf"), file);
        const VCard::Summary s = VCard::importFile(db(), path("in.vcf"));
        QCOMPARE(s.added, entries.size());
        QCOMPARE(s.errors, 0);
        QCOMPARE(this->entries(), entries);
        QCOMPARE(contactsOf(entries[0].section('|', 0, 0)), contacts);
        QCOMPARE(db().scalar("Select Count(*) From ABook Where Rem Like '%' || char(13) || '%'").toInt(), 0);
        // The other reader, where the file is UTF-8 as it reads it.
        if (TextCodec::isUtf8(file) && !file.contains("QUOTED-PRINTABLE")) {
            const QStringList theirs = readers("vcf", path("in.vcf"));
            if (!theirs.isEmpty())
                QCOMPARE(theirs, entries);
        }
        QCOMPARE(VCard::importFile(db(), path("in.vcf")).added, 0); // no UIDs: known by their content
    }

    // A card from elsewhere goes out as it came while unchanged (in its own version); once
    // edited, or written in the other version, with its own lines kept around ours.
    void cardsOfOtherProgramsComeBackWhole()
    {
        const QByteArray card = crlf("BEGIN:VCARD\nVERSION:3.0\nUID:keep-card-1\nFN:Орлова Анна\nN:Орлова;Анна;;;\n"
                                     "TEL;TYPE=CELL:+7 900 5\nitem1.EMAIL:anna@example.org\nitem1.X-ABLabel:Жена\n"
                                     "X-SOCIALPROFILE;TYPE=vk:https://vk.com/anna\nX-CUSTOM;P=1:своё\n"
                                     "CATEGORIES:Семья,Дача\nEND:VCARD\n");
        writeAll(path("in.vcf"), card);
        QCOMPARE(VCard::importFile(db(), path("in.vcf")).added, 1);
        QCOMPARE(contactsOf("Орлова Анна"), (QStringList{"Мобильный=+7 900 5", "Жена=anna@example.org"}));
        VCard::exportFile(db(), path("out.vcf"), "3.0");
        QVERIFY(readAll(path("out.vcf")).contains(card));
        db().exec("Update ABook Set Name = 'Орлова-Петрова Анна'");
        VCard::exportFile(db(), path("out.vcf"), "3.0");
        const QByteArray out = readAll(path("out.vcf"));
        QVERIFY(!out.contains(card));
        for (const char *line : {"UID:keep-card-1\r\n", "X-SOCIALPROFILE;TYPE=vk:https://vk.com/anna\r\n",
                                 "X-CUSTOM;P=1:своё\r\n", "FN:Орлова-Петрова Анна\r\n", "CATEGORIES:Семья,Дача\r\n"})
            QVERIFY2(out.contains(line), out.constData());
        QCOMPARE(out.count("FN:"), 1);
        QCOMPARE(out.count("VERSION:"), 1);
        // And read again: the same entry, the same contacts, nothing twice.
        freshDatabase();
        writeAll(path("again.vcf"), out);
        QCOMPARE(VCard::importFile(db(), path("again.vcf")).added, 1);
        QCOMPARE(contactsOf("Орлова-Петрова Анна"), (QStringList{"Мобильный=+7 900 5", "Жена=anna@example.org"}));
    }

    // A card without a UID, of a firm whose name does not say so, with three categories:
    // edited, it goes out a firm still, with every category.
    void cardWithoutUidKeepsWhatItWas()
    {
        writeAll(path("in.vcf"),
                 crlf("BEGIN:VCARD\nVERSION:4.0\nKIND:org\nFN:Здоровье\nORG:Здоровье\n"
                      "CATEGORIES:Врачи\\, клиники,Семья,Дача\nX-CUSTOM:своё\nEND:VCARD\n"));
        QCOMPARE(VCard::importFile(db(), path("in.vcf")).added, 1);
        db().exec("Update ABook Set Rem = 'Регистратура с восьми'");
        VCard::exportFile(db(), path("out.vcf"));
        const QByteArray out = readAll(path("out.vcf"));
        for (const char *line : {"KIND:org\r\n", "ORG:Здоровье\r\n", "CATEGORIES:Врачи\\, клиники,Семья,Дача\r\n",
                                 "X-CUSTOM:своё\r\n", "NOTE:Регистратура с восьми\r\n", "N:;;;;\r\n"})
            QVERIFY2(out.contains(line), out.constData());
        QCOMPARE(VCard::importFile(db(), path("out.vcf")).added, 0); // its UID is the entry's own now
    }

    // The export's option: each birthday of the address book a yearly all-day event, 29
    // February on the last day of February, a birthday without a year from this year on.
    void birthdaysAsYearlyEvents()
    {
        db().exec("Insert Into ABook (Name, Rem, IDVlad, IDKey, IDSex, Sex, Birthday) Values "
                  "('Високосная', 'Отсутствует', '001', 'b1', 3, 'Женщина', '1988-02-29'), "
                  "('Без года', 'Отсутствует', '001', 'b2', 2, 'Мужчина', '1604-07-04'), "
                  "('Без даты', 'Отсутствует', '001', 'b3', 1, 'Не требуется', NULL)");
        ICal::ExportOptions o;
        o.birthdays = true;
        ICal::exportFile(db(), path("bdays.ics"), {}, o);
        const QString text = QString::fromUtf8(readAll(path("bdays.ics"))).replace("\r\n ", "");
        QCOMPARE(text.count("День рождения: "), 2);
        QVERIFY(text.contains("DTSTART;VALUE=DATE:19880229\r\nDURATION:P1D"));
        QVERIFY(
            text.contains(QRegularExpression("RRULE:FREQ=YEARLY;(BYMONTH=2;BYMONTHDAY=-1|BYMONTHDAY=-1;BYMONTH=2)")));
        QVERIFY(text.contains("DTSTART;VALUE=DATE:20260704"));
        const QString days = run("python3",
                                 {"-c",
                                  "import icalendar,sys,datetime\n"
                                  "from dateutil.rrule import rrulestr\n"
                                  "c=icalendar.Calendar.from_ical(open(sys.argv[1],'rb').read())\n"
                                  "for e in sorted(c.walk('VEVENT'),key=lambda e:str(e['summary'])):\n"
                                  "  s=e.decoded('dtstart')\n"
                                  "  r=rrulestr(e['rrule'].to_ical().decode(),dtstart=s)\n"
                                  "  print(str(e['summary']),r.after(datetime.datetime(2026,3,15)).date(),"
                                  "r.after(datetime.datetime(2027,3,15)).date())\n",
                                  path("bdays.ics")});
        if (!days.isNull())
            QCOMPARE(days.trimmed(),
                     QString("День рождения: Без года 2026-07-04 2027-07-04\n"
                             "День рождения: Високосная 2027-02-28 2028-02-29"));
        // Read back, they are the address book's, not records.
        QCOMPARE(ICal::importFile(db(), path("bdays.ics")).added, 0);
    }
};

QTEST_MAIN(TestWild)
#include "tst_wild.moc"
