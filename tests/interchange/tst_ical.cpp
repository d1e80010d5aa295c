/*
 * Checks the iCalendar exchange in both directions against a real database and real files. The
 * usual path is to fill the tables or write a calendar by hand, call ICal::exportFile or
 * ICal::importFile, then compare the returned summary and the rows read back by SQL. Records
 * (table Recs) are exported as VTODO and messages (table Rirur) as VEVENT with an alarm. The tests
 * share one fixture's database and directory, and their exact counts need a database without rows
 * left by an earlier test. Two tests also run outside programs and are skipped when those are
 * missing.
 */
#include "crier/rules.h"
#include "interchange/ical.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "store/database.h"
#include "store/dberror.h"
#include "support/testsupport.h"

#include "exchangefiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>
#include <memory>

// QObject has to stay the first base, because moc takes the meta-object from the first one. The
// fixture is a second, private base, so its helpers are called here like the class's own.
class TestICal : public QObject, private ExchangeFixture
{
    Q_OBJECT
private:
    // Writes the row directly by SQL, so a test can set states and keys exactly. The key matters
    // to the exchange: it comes back inside the UID, as in Recs-202632093000@quillmere.
    void addRecord(const QString &date, const QVariant &time, const QString &text, int state, const QString &group,
                   int top, const QString &key)
    {
        db().exec("Insert Into Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) Values (?, ?, ?, ?, ?, ?, ?)",
                  {date, time, text, state, group, top, key});
    }
    // Four records and five messages, nine items in all, a number several tests rely on. The
    // records cover the states 0 to 3 and the messages have one of each kind, so adding a row here
    // changes the expected counts in the export, round trip and client tests.
    void fill()
    {
        db().exec("Insert Into RecType (IDVlad, NameType) Values ('77', 'Работа')");
        // The emoji takes four bytes in UTF-8 and the comma must be escaped in iCalendar text, so
        // this one record tries both encoding and escaping.
        addRecord("2026-03-20", "09:30:00", "Позвонить маме, 😀", 1, "77", 1, "202632093000");
        addRecord("2026-03-01", "08:00:00", "Просроченная запись", 3, "001", 0, "20263180000");
        addRecord("2026-02-10", "12:00:00", "Сделано; с запятой, и \\ чертой", 2, "77", 0, "202621012000");
        // A null time makes a record with a date only, which is exported as DUE;VALUE=DATE. The
        // line break in the text has to survive as an escaped one.
        addRecord("2026-04-01", QVariant(), "Без времени\nвторая строка", 0, "001", 0, "2026410");
        addMessage(CrierRules::OneTime, QDate(2026, 5, 9), QTime(10, 0), 0, 0, 0, "Разовое");
        addMessage(CrierRules::Daily, QDate(), QTime(7, 15), 0, 0, 0, "Каждый день");
        // Weekdays count from Sunday as 1, so 4 is Wednesday and is exported as BYDAY=WE.
        addMessage(CrierRules::Weekly, QDate(), QTime(8, 0), 4, 0, 0, "По средам");
        addMessage(CrierRules::Monthly, QDate(), QTime(9, 5), 0, 15, 0, "Пятнадцатого");
        // The last two numbers are the day and then the month: 3 and 5 become
        // BYMONTHDAY=3;BYMONTH=5.
        addMessage(CrierRules::Yearly, QDate(), QTime(11, 45), 0, 3, 5, "Третьего мая");
    }
    // Every field the exchange keeps, with group names instead of keys.
    QStringList rows()
    {
        QStringList out;
        // The left join keeps a record whose group has no row in RecType; its name is then just
        // empty. Ordering by date gives a fixed sequence because the four dates of fill() all
        // differ.
        for (QSqlQuery q = db().exec("Select r.Data, r.Times, r.RecText, r.`Exec`, t.NameType, r.TopRec, r.IDKey "
                                     "From Recs r Left Join RecType t On t.IDVlad = r.IDVlad Order By r.Data");
             q.next();) {
            QStringList v;
            for (int i = 0; i < 7; ++i)
                v << q.value(i).toString();
            out << v.join('|');
        }
        // One message of each kind exists after fill(), so ordering by TypeMess alone is enough to
        // make two lists comparable.
        for (QSqlQuery q = db().exec(
                 "Select TypeMess, Data, Times, Message, Num, Mon, Hour, Min, Day From Rirur Order By TypeMess");
             q.next();) {
            QStringList v;
            for (int i = 0; i < 9; ++i)
                v << q.value(i).toString();
            out << v.join('|');
        }
        return out;
    }

private slots:
    void initTestCase() { fixedZone(); }
    // Qt Test calls init() and cleanup() around each test function and, for tests with a _data
    // partner, around each data row. initTestCase() runs once, before them all.
    void init() { beginTest(); }
    void cleanup() { endTest(); }

    void roundTripKeepsEveryRow()
    {
        fill();
        const QStringList before = rows();
        ICal::exportFile(db(), path("all.ics"));
        // The import must go into another database: in the old one the nine items would be found
        // as present and nothing would be added.
        freshDatabase();
        QList<int> progress;
        const ICal::Summary s = ICal::importFile(db(), path("all.ics"), [&](int p) { progress << p; });
        QCOMPARE(s.added, 9);
        QCOMPARE(s.skipped, 0);
        // The callback must have been called at least once and must end on 100, whatever steps it
        // reports before that.
        QCOMPARE(progress.last(), 100);
        QCOMPARE(rows(), before);

        // The same file again adds nothing.
        const ICal::Summary again = ICal::importFile(db(), path("all.ics"));
        // Items already imported are recognised and counted as present, not as skipped.
        QCOMPARE(again.added, 0);
        QCOMPARE(again.present, 9);
        QCOMPARE(rows(), before);
    }

    void exportWritesTheMapping()
    {
        fill();
        ICal::exportFile(db(), path("all.ics"));
        // Long lines are folded as CRLF plus a space, so the folds are removed first. Turning CRLF
        // into LF before that would leave the folds unmatched, and a long line would not be found
        // whole.
        const QString text = QString::fromUtf8(readAll(path("all.ics"))).replace("\r\n ", "").replace("\r\n", "\n");
        // State 1 is written as NEEDS-ACTION and state 2 as COMPLETED, while the overdue state 3
        // shows as a category. In the last string the C++ literal doubles each backslash: the file
        // holds two for the single one in the record.
        for (const char *line :
             {"BEGIN:VTODO", "UID:Recs-202632093000@quillmere", "DUE:20260320T093000", "STATUS:NEEDS-ACTION",
              "PRIORITY:1", "CATEGORIES:Работа", "STATUS:COMPLETED", "CATEGORIES:Просрочено", "DUE;VALUE=DATE:20260401",
              "RRULE:FREQ=DAILY", "RRULE:FREQ=WEEKLY;BYDAY=WE", "RRULE:FREQ=MONTHLY;BYMONTHDAY=15",
              "RRULE:FREQ=YEARLY;BYMONTHDAY=3;BYMONTH=5", "ACTION:DISPLAY", "DTSTART:20260509T100000",
              "SUMMARY:Сделано\\; с запятой\\, и \\\\ чертой"})
            QVERIFY2(text.contains(QString::fromUtf8(line)), line);
        // The record that is not controlled has no status at all.
        const int at = text.indexOf("UID:Recs-2026410@");
        QVERIFY(at > 0);
        // The search stops at this record's own END:VTODO, since the neighbouring records do have
        // a STATUS.
        QVERIFY(!text.mid(at, text.indexOf("END:VTODO", at) - at).contains("STATUS"));
        // One alarm for each of the five messages and none for the four records.
        QCOMPARE(text.count("BEGIN:VALARM"), 5);
    }

    // Of the seven items, e1, e5 and t1 come in. The journal is of another kind, e2 ends after a
    // count, e3 asks for the second Monday and e4 repeats without an alarm, so these four are
    // skipped.
    void otherKindsAreSkippedAndZonesConverted()
    {
        writeAll(
            path("other.ics"),
            calendar("BEGIN:VJOURNAL\r\nUID:j1\r\nSUMMARY:journal\r\nEND:VJOURNAL\r\n"
                     "BEGIN:VEVENT\r\nUID:e1\r\nDTSTART:20260320T060000Z\r\nSUMMARY:Встреча в UTC\r\nEND:VEVENT\r\n"
                     "BEGIN:VEVENT\r\nUID:e2\r\nDTSTART:20260320T060000Z\r\nRRULE:FREQ=DAILY;COUNT=3\r\n"
                     "SUMMARY:count\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT5M\r\nDESCRIPTION:x\r\nEND:"
                     "VALARM\r\nEND:"
                     "VEVENT\r\n"
                     "BEGIN:VEVENT\r\nUID:e3\r\nDTSTART:20260320T060000Z\r\nRRULE:FREQ=MONTHLY;BYDAY=2MO\r\n"
                     "SUMMARY:second "
                     "monday\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:PT0S\r\nDESCRIPTION:x\r\nEND:VALARM\r\nEND:"
                     "VEVENT\r\n"
                     "BEGIN:VEVENT\r\nUID:e4\r\nDTSTART:20260320T060000Z\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:no "
                     "alarm\r\nEND:VEVENT\r\n"
                     "BEGIN:VEVENT\r\nUID:e5\r\nDTSTART:20260320T060000Z\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:Неделя\r\n"
                     "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:PT0S\r\nDESCRIPTION:x\r\nEND:VALARM\r\nEND:VEVENT\r\n"
                     "BEGIN:VTODO\r\nUID:t1\r\nDUE:20260401T080000Z\r\nSUMMARY:Дело\r\nSTATUS:IN-PROCESS\r\nPRIORITY:"
                     "9\r\nEND:"
                     "VTODO\r\n"));
        const ICal::Summary s = ICal::importFile(db(), path("other.ics"));
        QCOMPARE(s.added, 3);
        QCOMPARE(s.skipped, 4);
        // An event with neither a rule nor an alarm becomes a record, not a message, and has state
        // 0. The local zone is three hours ahead of UTC, so 06:00Z is stored as 09:00.
        QCOMPARE(db().scalar("Select Data || ' ' || Times || ' ' || `Exec` From Recs Where RecText = 'Встреча в UTC'")
                     .toString(),
                 QString("2026-03-20 09:00:00 0"));
        // 08:00Z becomes 11:00, IN-PROCESS gives state 1, and the low priority 9 leaves TopRec at
        // 0.
        QCOMPARE(
            db().scalar("Select Times || ' ' || `Exec` || ' ' || TopRec From Recs Where RecText = 'Дело'").toString(),
            QString("11:00:00 1 0"));
        // A weekly rule without a day falls on the start's weekday (a Friday, 6).
        QCOMPARE(db().scalar("Select TypeMess || ' ' || Day || ' ' || Hour || ':' || Min From Rirur").toString(),
                 QString("3 6 9:0"));
    }

    // Items are read one at a time: zones defined after their use, bare LF line ends, folds
    // that cut a letter in two or put "BEGIN:" at a continuation's start must not matter.
    void itemsAreReadWhateverTheLayout_data()
    {
        QTest::addColumn<QByteArray>("eol");
        QTest::newRow("CRLF") << QByteArray("\r\n");
        QTest::newRow("LF") << QByteArray("\n");
    }
    void itemsAreReadWhateverTheLayout()
    {
        QFETCH(QByteArray, eol);
        // Each Cyrillic letter takes two bytes in UTF-8, so the first three bytes are one whole
        // letter and half of the next. Decoding each physical line before joining the folds would
        // spoil that second letter.
        const QByteArray text = QString::fromUtf8("Длинная заметка").toUtf8();
        const QList<QByteArray> lines
            = {"BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//x//y//EN", "BEGIN:VTODO", "UID:z1",
               "DUE;TZID=Test/Plus5:20260320T060000",
               // The fold cuts the second letter's two bytes apart.
               "DESCRIPTION:" + text.left(3), " " + text.mid(3) + " и", " BEGIN:VTODO ещё", "END:VTODO", "BEGIN:VEVENT",
               "UID:z2", "DTSTART:20260321T100000", "SUMMARY:Событие", "END:VEVENT", "BEGIN:VTIMEZONE",
               "TZID:Test/Plus5", "BEGIN:STANDARD", "DTSTART:19700101T000000", "TZOFFSETFROM:+0500", "TZOFFSETTO:+0500",
               "END:STANDARD", "END:VTIMEZONE", "BEGIN:VEVENT", "UID:z3", "DTSTART:20260322T090000", "RRULE:FREQ=DAILY",
               "SUMMARY:Утром", "BEGIN:VALARM", "ACTION:DISPLAY", "TRIGGER:PT0S", "DESCRIPTION:Утром", "END:VALARM",
               "END:VEVENT", "END:VCALENDAR"};
        writeAll(path("layout.ics"), lines.join(eol) + eol);
        const ICal::Summary s = ICal::importFile(db(), path("layout.ics"));
        QCOMPARE(s.added, 3);
        // The VTIMEZONE is counted neither as added nor as skipped.
        QCOMPARE(s.skipped, 0);
        // 06:00 at +5 is 01:00 UTC, 04:00 in Moscow.
        QCOMPARE(db().scalar("Select Data || ' ' || Times || '|' || RecText From Recs Where RecText Like 'Длин%'")
                     .toString(),
                 QString("2026-03-20 04:00:00|Длинная заметка иBEGIN:VTODO ещё"));
        QCOMPARE(db().scalar("Select Data || ' ' || Times From Recs Where RecText = 'Событие'").toString(),
                 QString("2026-03-21 10:00:00"));
        QCOMPARE(db().scalar("Select TypeMess || ' ' || Hour || ':' || Min || ' ' || Message From Rirur").toString(),
                 QString("2 9:0 Утром"));
    }

    // Qt Test runs only slots that return void, so this helper is not taken for a test although it
    // stands among them.
    QStringList indexes()
    {
        QStringList out;
        // SQLite keeps no SQL text for the indexes it makes itself for unique and primary keys, so
        // the condition leaves those out. The definition is compared along with the name, so an
        // index made again in a different form is noticed.
        for (QSqlQuery q = db().exec("Select name || ': ' || sql From sqlite_master Where type = 'index' And sql Is "
                                     "Not Null Order By name");
             q.next();)
            out << q.value(0).toString();
        return out;
    }

    // A file of many items fills the tables with their indexes put aside and made again:
    // the same indexes afterwards, every row found through them, nothing twice.
    void largeImportKeepsTheIndexes_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::newRow("into an empty notebook") << true;
        QTest::newRow("into a notebook with records") << false;
    }
    void largeImportKeepsTheIndexes()
    {
        QFETCH(bool, empty);
        if (!empty)
            fill();
        const QStringList before = indexes();
        const int n = 6000;
        QByteArray file;
        // Each tenth item is a message, which makes 600 messages and 5400 records out of 6000.
        for (int i = 0; i < n; ++i) {
            // Foreign UIDs and ours, one item twice, and a message now and then.
            const QByteArray uid
                = i % 2 ? "big-" + QByteArray::number(i) : "Recs-" + QByteArray::number(900000 + i) + "@quillmere";
            if (i % 10 == 0)
                file += "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTART:20260401T0" + QByteArray::number(i % 10)
                    + "1500\r\nRRULE:FREQ=DAILY\r\n"
                      "SUMMARY:Напоминание "
                    + QByteArray::number(i)
                    + "\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:PT0S\r\n"
                      "DESCRIPTION:x\r\nEND:VALARM\r\nEND:VEVENT\r\n";
            else
                file += "BEGIN:VTODO\r\nUID:" + uid + "\r\nDUE:2026"
                    + QByteArray::number(1000 + i % 12 * 100 + 101 + i % 28).right(4) + "T120000\r\nSUMMARY:Запись "
                    + QByteArray::number(i) + "\r\nEND:VTODO\r\n";
            // Repeats the UID big-1 halfway through the file, with another text. It must count as
            // present even while the same import is still running.
            if (i == n / 2)
                file += "BEGIN:VTODO\r\nUID:big-1\r\nSUMMARY:Снова\r\nEND:VTODO\r\n";
        }
        writeAll(path("big.ics"), calendar(file));
        const int recsBefore = db().scalar("Select Count(*) From Recs").toInt();
        const ICal::Summary s = ICal::importFile(db(), path("big.ics"));
        QCOMPARE(s.added, n);
        QCOMPARE(s.present, 1);
        // The import adds the index it finds its own identifiers by, and leaves the rest as they were.
        QStringList after = indexes();
        QCOMPARE(after.filter(QRegularExpression("^Recs_IDKey: ")).size(), 1);
        // And the one of the kept originals of items from elsewhere.
        after.removeIf([](const QString &i) { return i.startsWith("Recs_IDKey: ") || i.startsWith("ImportedItem_"); });
        QCOMPARE(after, before);
        QCOMPARE(db().scalar("Select Count(*) From Recs").toInt(), recsBefore + n - n / 10);
        // With Indexed By, SQLite fails the query when it cannot use the named index, so these
        // checks also prove that the index exists. fill() adds one daily message of its own, hence
        // the extra 1.
        QCOMPARE(db().scalar("Select Count(*) From Rirur Indexed By Rirur_Type Where TypeMess = 2").toInt(),
                 n / 10 + (empty ? 0 : 1));
        // Item 2 has the UID Recs-900002@quillmere, and the middle part of such a UID is stored as
        // the record's key.
        QCOMPARE(db().scalar("Select RecText From Recs Indexed By Recs_IDKey Where IDKey = '900002'").toString(),
                 QString("Запись 2"));
        // The same count is taken through the index and by a plain scan of the table; rows missing
        // from a rebuilt index would make the two differ.
        QCOMPARE(db().scalar("Select Count(*) From Recs Indexed By Recs_Data Where Data >= '2026-01-01'").toInt(),
                 db().scalar("Select Count(*) From Recs Not Indexed Where Data >= '2026-01-01'").toInt());
        const ICal::Summary again = ICal::importFile(db(), path("big.ics"));
        QCOMPARE(again.added, 0);
        // The repeated big-1 counts again, so 6001 items are present.
        QCOMPARE(again.present, n + 1);
    }

    void notACalendarChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QByteArray() << "строка 1";
        // The length is given because the data starts with a zero byte, at which a plain C string
        // would end.
        QTest::newRow("binary") << QByteArray("\x00\x01\x02garbage", 10) << "строка 1";
        QTest::newRow("a vCard") << QByteArray("BEGIN:VCARD\r\nFN:a\r\nEND:VCARD\r\n") << "строка 1";
        // Even a file that does hold a calendar is refused when BEGIN:VCALENDAR is not its first
        // line.
        QTest::newRow("property first") << QByteArray("VERSION:2.0\r\nBEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n")
                                        << "строка 1";
    }
    void notACalendarChangesNothing()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, message);
        fill();
        const QStringList before = rows();
        writeAll(path("bad.ics"), data);
        try {
            ICal::importFile(db(), path("bad.ics"));
            QFAIL("a file that is no calendar was imported");
        } catch (const DbError &e) {
            // The message must name the line and also tell the user that nothing was changed; the
            // row comparison below then confirms it.
            QVERIFY2(e.text().contains(message) && e.text().contains("Ничего не изменено"), qPrintable(e.text()));
        }
        QCOMPARE(rows(), before);
    }

    // An item that breaks the structure or a bound is skipped and counted with its line;
    // the items around it come in. Each item is two lines; the broken one starts at line 6.
    void brokenItemIsSkipped_data()
    {
        QTest::addColumn<QByteArray>("broken");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("why");
        QTest::newRow("line without colon")
            << QByteArray("BEGIN:VTODO\r\nSUMMARY:a\r\nэто не строка\r\nEND:VTODO\r\n") << 8 << "не является";
        QTest::newRow("unbalanced") << QByteArray("BEGIN:VTODO\r\nSUMMARY:a\r\nEND:VEVENT\r\nEND:VTODO\r\n") << 8
                                    << "не закрывает";
        // The explicit length 37 covers the text beyond the zero byte: 13 bytes for each of the
        // first two lines and 11 for the last.
        QTest::newRow("zero byte") << QByteArray("BEGIN:VTODO\r\nSUMMARY:a\0b\r\nEND:VTODO\r\n", 37) << 7
                                   << "нулевой байт";
        QByteArray deep = "BEGIN:VTODO\r\n";
        for (int i = 0; i < 40; ++i)
            deep += "BEGIN:X-DEEP\r\n";
        for (int i = 0; i < 40; ++i)
            deep += "END:X-DEEP\r\n";
        deep += "END:VTODO\r\n";
        QTest::newRow("nested too deep") << deep << 21 << "вложенность";
        QByteArray rules = "BEGIN:VEVENT\r\nDTSTART:20260101T100000\r\n";
        for (int i = 0; i < 17; ++i)
            rules += "RRULE:FREQ=DAILY\r\n";
        rules += "END:VEVENT\r\n";
        QTest::newRow("too many rules") << rules << 24 << "правил";
        QTest::newRow("zone expanding every second")
            << QByteArray("BEGIN:VTIMEZONE\r\nTZID:Bad\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
                          "RRULE:FREQ=SECONDLY\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\n"
                          "END:VTIMEZONE\r\n")
            << 10 << "часового пояса";
    }
    void brokenItemIsSkipped()
    {
        QFETCH(QByteArray, broken);
        QFETCH(int, line);
        QFETCH(QString, why);
        const QByteArray data = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\nSUMMARY:До\r\nEND:VTODO\r\n" + broken
            + "BEGIN:VTODO\r\nSUMMARY:После\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
        // Guards the line numbers in the table: five line ends before the broken item put its
        // first line at 6. A change to the header above would shift them all.
        QCOMPARE(data.left(data.indexOf(broken)).count('\n'), 5);
        writeAll(path("some.ics"), data);
        const ICal::Summary s = ICal::importFile(db(), path("some.ics"));
        QCOMPARE(s.added, 2);
        // A broken item counts both as skipped and as an error, and the summary keeps its line,
        // reason and file.
        QCOMPARE(s.skipped, 1);
        QCOMPARE(s.errors, 1);
        QCOMPARE(s.errorLine, line);
        QVERIFY2(s.error.contains(why), qPrintable(s.error));
        QCOMPARE(s.errorFile, path("some.ics"));
        QCOMPARE(db().scalar("Select group_concat(RecText, ',') From (Select RecText From Recs Order By RecText)")
                     .toString(),
                 QString("До,После"));
    }

    void realClientsReadWhatWeWrite()
    {
        fill();
        ICal::exportFile(db(), path("all.ics"));
        bool checked = false;
        const QString py = run("python3",
                               {"-c",
                                "import icalendar,sys;c=icalendar.Calendar.from_ical(open(sys.argv[1],'rb').read());"
                                "print(len([x for x in c.walk('VTODO')]),len([x for x in c.walk('VEVENT')]),"
                                "[str(x.get('rrule').to_ical(),'ascii') for x in c.walk('VEVENT') if x.get('rrule')])",
                                path("all.ics")});
        // A null result leaves this reader out instead of failing the test. The output starts with
        // the number of VTODO and VEVENT items, 4 and 5.
        if (!py.isNull()) {
            QVERIFY2(py.startsWith("4 5 "), qPrintable(py));
            QVERIFY(py.contains("BYMONTH=5") && py.contains("BYMONTHDAY=3"));
            checked = true;
        }
        const QString vo = run("python3",
                               {"-c",
                                "import vobject,sys;c=vobject.readOne(open(sys.argv[1],encoding='utf-8').read());"
                                "print(len(c.vtodo_list),len(c.vevent_list),c.vevent_list[0].summary.value)",
                                path("all.ics")});
        if (!vo.isNull()) {
            QCOMPARE(vo.trimmed(), QString("4 5 Разовое"));
            checked = true;
        }
        if (!QStandardPaths::findExecutable("calcurse").isEmpty()) {
            // calcurse gets a data directory inside the test's own, so it does not touch the
            // calendar of whoever runs the tests.
            const QString dir = m_dir.path() + "/calcurse";
            QDir().mkpath(dir);
            QVERIFY(!run("calcurse", {"-D", dir, "-q", "-i", path("all.ics")}).isNull());
            const QString todos = run("calcurse", {"-D", dir, "-t"});
            QVERIFY2(todos.contains("Позвонить маме") && todos.contains("Без времени"), qPrintable(todos));
            // Sixty days from a Wednesday hold every kind: the one-time message of 9 May too.
            const QString events
                = run("calcurse", {"-D", dir, "-Q", "--filter-type", "cal", "--from", "03/18/2026", "--days", "60"});
            for (const char *m : {"Разовое", "Каждый день", "По средам", "Пятнадцатого", "Третьего мая"})
                QVERIFY2(events.contains(QString::fromUtf8(m)), m);
            QCOMPARE(events.count("Третьего мая"), 1);
            // Sixty days from 18 March end on 16 May, so the fifteenth falls inside twice, in
            // April and in May, and 3 May once.
            QCOMPARE(events.count("Пятнадцатого"), 2);
            checked = true;
        }
        // One reader that ran is enough; the test is skipped only when none of them did.
        if (!checked)
            QSKIP("python3-icalendar, python3-vobject and calcurse are missing (scripts/deps.sh installs them)");
    }

    void fileWrittenByAnotherProgramIsImported()
    {
        // The script gives times without a zone, and these must be stored unchanged: 14:00 stays
        // 14:00.
        const QString script
            = "import icalendar,datetime,sys\n"
              "c=icalendar.Calendar();c.add('prodid','-//t//t//EN');c.add('version','2.0')\n"
              "t=icalendar.Todo();t.add('uid','other-1');t.add('summary','Чужая задача');"
              "t.add('due',datetime.datetime(2026,3,25,14,0));t.add('status','COMPLETED');"
              "t.add('categories',['Дом']);c.add_component(t)\n"
              "e=icalendar.Event();e.add('uid','other-2');e.add('summary','Чужое напоминание');"
              "e.add('dtstart',datetime.datetime(2026,3,25,7,30));e.add('rrule',{'freq':'monthly','bymonthday':25});"
              "a=icalendar.Alarm();a.add('action','DISPLAY');a.add('trigger',datetime.timedelta(0));a.add('description'"
              ",'x');"
              "e.add_component(a);c.add_component(e)\n"
              "open(sys.argv[1],'wb').write(c.to_ical())\n";
        if (run("python3", {"-c", script, path("theirs.ics")}).isNull())
            QSKIP("python3-icalendar is missing (scripts/deps.sh installs it)");
        const ICal::Summary s = ICal::importFile(db(), path("theirs.ics"));
        QCOMPARE(s.added, 2);
        // The inner join returns a row only if the category became a group in RecType and the
        // record points to it. State 2 comes from COMPLETED.
        QCOMPARE(db().scalar("Select r.Data || ' ' || r.Times || ' ' || r.`Exec` || ' ' || t.NameType From Recs r "
                             "Join RecType t On t.IDVlad = r.IDVlad")
                     .toString(),
                 QString("2026-03-25 14:00:00 2 Дом"));
        // Type 4 is monthly, and Num holds the day of the month from the rule, 25.
        QCOMPARE(db().scalar("Select TypeMess || ' ' || Num || ' ' || Hour || ':' || Min || ' ' || Message From Rirur")
                     .toString(),
                 QString("4 25 7:30 Чужое напоминание"));
        QCOMPARE(ICal::importFile(db(), path("theirs.ics")).added, 0);
    }
};

// The class is declared in a .cpp file, so the output of moc has to be included here, after the
// class; without it the meta-object that Qt Test reads the slots from would be missing at link
// time.
QTEST_MAIN(TestICal)
#include "tst_ical.moc"
