// The reminder rules against a real database: one table of due cases, one of date
// selections, the field encoding and the kind prefixes.
#include "crier/rules.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "store/database.h"
#include "support/testsupport.h"

#include <QLocale>
#include <QSqlQuery>
#include <QTest>

using namespace CrierRules;

// One message as a user would enter it, before encode() turns it into table fields. It has room
// for all five kinds at once; the kind decides which fields count, and the others may hold any
// filler. Weekdays run from 1 for Sunday to 7 for Saturday.
struct Input {
    int kind;
    QDate date; // one-time
    QTime time;
    int weekday;  // weekly
    int monthDay; // monthly, yearly
    int month;    // yearly
};
// Lets Input serve as a test data column, which is stored by its meta type; it has to follow the
// complete struct, outside any namespace.
Q_DECLARE_METATYPE(Input)

class RulesTest : public QObject
{
    Q_OBJECT
    DataBase *m_db = nullptr;

    // Stores a message the way encode() lays it out and returns its row id, which the tests
    // compare with the IDRecord values from ids(). The binds follow the column list, so Num and
    // Mon come before Hour, Min and Day; Sound and Year are constants in the SQL.
    qint64 insert(const Input &m, const QString &text = "текст")
    {
        const Fields f = encode(m.kind, m.date, m.time, m.weekday, m.monthDay, m.month);
        QSqlQuery q
            = m_db->exec("INSERT INTO Rirur (TypeMess, Data, Times, Message, Sound, Num, Mon, Hour, Min, Day, Year) "
                         "VALUES (?, ?, ?, ?, 'Default', ?, ?, ?, ?, ?, -1)",
                         {f.typeMess, f.data, f.times, text, f.num, f.mon, f.hour, f.min, f.day});
        return q.lastInsertId().toLongLong();
    }
    // Runs a statement with its own binds and keeps the order of the rows, so a comparison of
    // lists also checks sorting and repeated rows.
    QList<qint64> ids(const Statement &st)
    {
        QList<qint64> l;
        QSqlQuery q = m_db->exec(st.sql, st.binds);
        while (q.next())
            l << q.value("IDRecord").toLongLong();
        return l;
    }
    // These helpers fill the fields their kind does not use with 3, 9, 9 or 1 January 2000. On
    // Friday 5 March 2010, the date of many cases, the matching values are 6, 5 and 3, so filler
    // cannot make a message fall on that day by accident.
    static Input once(QDate d, QTime t) { return {OneTime, d, t, 3, 9, 9}; }
    static Input daily(QTime t) { return {Daily, QDate(2000, 1, 1), t, 3, 9, 9}; }
    static Input weekly(int w, QTime t) { return {Weekly, QDate(2000, 1, 1), t, w, 9, 9}; }
    static Input monthly(int n, QTime t) { return {Monthly, QDate(2000, 1, 1), t, 3, n, 9}; }
    static Input yearly(int n, int m, QTime t) { return {Yearly, QDate(2000, 1, 1), t, 3, n, m}; }

private slots:
    void initTestCase()
    {
        // The fresh data must be in place before the database file is opened below.
        TestSupport::installFreshData();
        m_db = new DataBase("RulesTest", this);
        m_db->setFile(Paths::databaseFile());
        m_db->connectDb();
    }
    void cleanupTestCase() { m_db->disconnectDb(); }
    // Runs before each data row as well as each plain test, so the exact id lists expected below
    // hold only what the current case inserted.
    void init() { m_db->exec("DELETE FROM Rirur"); }

    // Qt counts Monday as 1 and Sunday as 7, while the rules store Sunday as 1 and Saturday as 7.
    // Friday is thus 5 for QDate::dayOfWeek() but 6 here, and mixing the two shifts weekly
    // messages by a day.
    void weekdayNumberRunsFromSunday_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("number");
        QTest::newRow("Sunday") << QDate(2010, 3, 7) << 1;
        QTest::newRow("Monday") << QDate(2010, 3, 8) << 2;
        QTest::newRow("Friday") << QDate(2010, 3, 5) << 6;
        QTest::newRow("Saturday") << QDate(2010, 3, 6) << 7;
    }
    void weekdayNumberRunsFromSunday()
    {
        QFETCH(QDate, date);
        QFETCH(int, number);
        QCOMPARE(weekdayNumber(date), number);
    }

    void dateTextIgnoresTheLocale()
    {
        // The date text is compared for equality in SQL, so a row written under one locale must be
        // found under another. The old default is put back before the first check, because a
        // failed QCOMPARE leaves the function at once.
        const QLocale old;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString en = dateText(QDate(2010, 3, 5));
        QLocale::setDefault(old);
        QCOMPARE(en, QString("05.03.2010"));
        QCOMPARE(encode(OneTime, QDate(2010, 3, 5), QTime(1, 2), 1, 1, 1).data, en);
    }

    // The inputs carry values for the other kinds too, such as weekday 4, day 12 and month 11 in
    // the one-time row. The expected -1 shows that encode() drops what the kind does not use
    // instead of passing it on.
    void encodeWritesEveryFieldOfTheKind_data()
    {
        QTest::addColumn<Input>("input");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("mon");
        const QDate d(2010, 3, 5);
        const QTime t(14, 7, 30);
        QTest::newRow("one-time") << Input{OneTime, d, t, 4, 12, 11} << "05.03.2010" << -1 << -1 << -1;
        QTest::newRow("daily") << Input{Daily, d, t, 4, 12, 11} << "--/--" << -1 << -1 << -1;
        QTest::newRow("weekly Friday") << Input{Weekly, d, t, 6, 12, 11} << "Пятница" << 6 << -1 << -1;
        QTest::newRow("weekly Sunday") << Input{Weekly, d, t, 1, 12, 11} << "Воскресенье" << 1 << -1 << -1;
        QTest::newRow("monthly") << Input{Monthly, d, t, 6, 5, 11} << "5-го числа" << -1 << 5 << -1;
        QTest::newRow("yearly") << Input{Yearly, d, t, 6, 5, 3} << "5-е Марта" << -1 << 5 << 3;
        QTest::newRow("yearly 31 December") << Input{Yearly, d, t, 6, 31, 12} << "31-е Декабря" << -1 << 31 << 12;
    }
    void encodeWritesEveryFieldOfTheKind()
    {
        QFETCH(Input, input);
        const Fields f = encode(input.kind, input.date, input.time, input.weekday, input.monthDay, input.month);
        QCOMPARE(f.typeMess, input.kind);
        QTEST(f.data, "data");
        QTEST(f.day, "day");
        QTEST(f.num, "num");
        QTEST(f.mon, "mon");
        // The seconds survive only in the time text; Hour and Min, which the due rule compares,
        // hold whole minutes.
        QCOMPARE(f.times, QString("14:07:30"));
        QCOMPARE(f.hour, 14);
        QCOMPARE(f.min, 7);
    }

    void kindPrefixNamesTheDay_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("one-time") << 1 << "Сообщение на 05.03.2010: ";
        QTest::newRow("daily") << 2 << "Ежедневное сообщение: ";
        QTest::newRow("weekly") << 3 << "Еженедельное сообщение, день недели - Пятница: ";
        QTest::newRow("monthly") << 4 << "Ежемесячное сообщение на 5-е число: ";
        QTest::newRow("yearly") << 5 << "Ежегодное сообщение на 5-е Марта: ";
        // A kind outside 1 to 5 gives an empty prefix, so the message text can follow it
        // unchanged.
        QTest::newRow("unknown") << 6 << "";
    }
    void kindPrefixNamesTheDay()
    {
        QFETCH(int, kind);
        QFETCH(QString, prefix);
        QCOMPARE(kindPrefix(kind, QDate(2010, 3, 5)), prefix);
        // Without a date the prefix takes the day from Clock. Fixing it at the last second of 5
        // March checks that the late hour does not push the day to the 6th.
        Clock::setFixed(QDateTime(QDate(2010, 3, 5), QTime(23, 59, 59)));
        QCOMPARE(kindPrefix(kind), prefix);
        Clock::reset();
    }

    // Pins the SQL text and the order of its binds, since the placeholders are matched by
    // position. For Friday 5 March 2010 at 14:07:42 they are the date text, weekday 6, day 5 for
    // monthly, day 5 and month 3 for yearly, then hour 14 and minute 7; the 42 seconds are
    // dropped. The hour and minute test stands outside the group of kinds and so applies to all of
    // them, the daily one included, which has no bind of its own.
    void dueStatementBindsEveryValue()
    {
        const Statement st = dueStatement(QDateTime(QDate(2010, 3, 5), QTime(14, 7, 42)));
        QCOMPARE(st.sql,
                 QString("Select * from crier\n"
                         "where((((`TypeMess` = 1) and (`Data` = ?)) OR ((`TypeMess` = 3) and (`Day` = ?)) OR "
                         "(`TypeMess` = 2) OR ((`TypeMess` = 4) and (`Num` = ?)) OR ((`TypeMess` = 5) and "
                         "(`Num` = ?) and (`Mon` = ?))) and((`Hour` = ?)and(`Min` = ?)))"));
        QCOMPARE(st.binds, (QVariantList{"05.03.2010", 6, 5, 5, 3, 14, 7}));
        // With the flag off only one-time messages are selected, so the date text is the single
        // bind.
        const Statement off = CrierRules::dateSelection(QDate(2010, 3, 5), false);
        QCOMPARE(off.sql, QString("Select * from Rirur\nwhere((`TypeMess` = 1) and (`Data` = ?))\nOrder By Times"));
        QCOMPARE(off.binds, QVariantList{"05.03.2010"});
        // The same five day values as in the due statement, without hour and minute: a selection
        // by date covers the whole day.
        QCOMPARE(CrierRules::dateSelection(QDate(2010, 3, 5), true).binds, (QVariantList{"05.03.2010", 6, 5, 5, 3}));
    }

    void dueRuleCases_data()
    {
        QTest::addColumn<Input>("message");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("due");
        const QTime t(14, 7, 30);
        // The default moment is 14:07:00 while the messages are set for 14:07:30. The due cases
        // therefore also show that a message is due from the start of its minute, not from its
        // second.
        auto at = [](int y, int m, int d, int h = 14, int n = 7, int s = 0) {
            return QDateTime(QDate(y, m, d), QTime(h, n, s));
        };
        QTest::newRow("one-time on its date and minute") << once(QDate(2010, 3, 5), t) << at(2010, 3, 5) << true;
        QTest::newRow("one-time, last second of the minute")
            << once(QDate(2010, 3, 5), t) << at(2010, 3, 5, 14, 7, 59) << true;
        QTest::newRow("one-time, next minute") << once(QDate(2010, 3, 5), t) << at(2010, 3, 5, 14, 8) << false;
        QTest::newRow("one-time, same minute of another hour")
            << once(QDate(2010, 3, 5), t) << at(2010, 3, 5, 15, 7) << false;
        QTest::newRow("one-time in the past") << once(QDate(2010, 3, 4), t) << at(2010, 3, 5) << false;
        // A one-time message stores its full date as text, so the year counts, unlike in the
        // yearly kind.
        QTest::newRow("one-time, same day a year later") << once(QDate(2010, 3, 5), t) << at(2011, 3, 5) << false;
        QTest::newRow("daily") << daily(t) << at(2010, 3, 5) << true;
        QTest::newRow("daily, another day") << daily(t) << at(2031, 12, 31) << true;
        QTest::newRow("daily, a minute later") << daily(t) << at(2010, 3, 5, 14, 8) << false;
        QTest::newRow("daily at midnight") << daily(QTime(0, 0)) << at(2010, 3, 5, 0, 0, 30) << true;
        QTest::newRow("weekly Friday on Friday") << weekly(6, t) << at(2010, 3, 5) << true;
        QTest::newRow("weekly Friday on Saturday") << weekly(6, t) << at(2010, 3, 6) << false;
        QTest::newRow("weekly 1 on Sunday") << weekly(1, t) << at(2010, 3, 7) << true;
        QTest::newRow("weekly 1 on Monday") << weekly(1, t) << at(2010, 3, 8) << false;
        QTest::newRow("weekly 7 on Saturday") << weekly(7, t) << at(2010, 3, 6) << true;
        QTest::newRow("weekly 7 on Sunday") << weekly(7, t) << at(2010, 3, 7) << false;
        QTest::newRow("monthly 5th") << monthly(5, t) << at(2010, 3, 5) << true;
        QTest::newRow("monthly 5th on the 6th") << monthly(5, t) << at(2010, 3, 6) << false;
        QTest::newRow("monthly 31 in January") << monthly(31, t) << at(2010, 1, 31) << true;
        // A day the month lacks is skipped: the message moves neither back to the last day nor on
        // to the 1st. The 30 and 28 February cases and 31 April below follow the same rule.
        QTest::newRow("monthly 31 on 30 April") << monthly(31, t) << at(2010, 4, 30) << false;
        QTest::newRow("monthly 31 not moved to 1 May") << monthly(31, t) << at(2010, 5, 1) << false;
        QTest::newRow("monthly 30 on 28 February") << monthly(30, t) << at(2010, 2, 28) << false;
        QTest::newRow("yearly 5 March") << yearly(5, 3, t) << at(2010, 3, 5) << true;
        QTest::newRow("yearly 5 March on 5 April") << yearly(5, 3, t) << at(2010, 4, 5) << false;
        QTest::newRow("yearly 29 February, leap year") << yearly(29, 2, t) << at(2012, 2, 29) << true;
        QTest::newRow("yearly 29 February on 28th") << yearly(29, 2, t) << at(2011, 2, 28) << false;
        QTest::newRow("yearly 29 February on 1 March") << yearly(29, 2, t) << at(2011, 3, 1) << false;
        QTest::newRow("yearly 31 April on 30 April") << yearly(31, 4, t) << at(2010, 4, 30) << false;
        QTest::newRow("yearly 31 April on 1 May") << yearly(31, 4, t) << at(2010, 5, 1) << false;
    }
    void dueRuleCases()
    {
        QFETCH(Input, message);
        QFETCH(QDateTime, now);
        QFETCH(bool, due);
        // If the time test bound only to the last kind in the OR group, this daily row would come
        // back with the others and break the exact list below.
        insert(daily(QTime(3, 33))); // due at no time of this table
        const qint64 id = insert(message);
        QCOMPARE(ids(dueStatement(now)), due ? QList<qint64>{id} : QList<qint64>{});
    }

    // Over two whole years: day 31 only in long months, 29 February only in a leap year,
    // 31 April never, Sunday and Saturday weekly messages on their days only.
    void dueRuleOverTwoYears()
    {
        const QTime t(9, 0);
        const qint64 m31 = insert(monthly(31, t)), feb29 = insert(yearly(29, 2, t)), apr31 = insert(yearly(31, 4, t));
        const qint64 sun = insert(weekly(1, t)), sat = insert(weekly(7, t));
        int m31Days = 0, sundays = 0, saturdays = 0;
        QList<QDate> feb29Days;
        // Asks once for each of the 731 days, always at 09:00, the time of all five messages, so
        // that only the day rule decides.
        for (QDate d(2011, 1, 1); d.year() < 2013; d = d.addDays(1)) {
            const QList<qint64> got = ids(dueStatement(QDateTime(d, t)));
            QVERIFY(!got.contains(apr31));
            QCOMPARE(got.contains(m31), d.day() == 31);
            m31Days += got.contains(m31);
            QCOMPARE(got.contains(sun), d.dayOfWeek() == Qt::Sunday);
            QCOMPARE(got.contains(sat), d.dayOfWeek() == Qt::Saturday);
            sundays += got.contains(sun);
            saturdays += got.contains(sat);
            if (got.contains(feb29))
                feb29Days << d;
        }
        // Seven months have 31 days, and two years make 14.
        QCOMPARE(m31Days, 14);
        QCOMPARE(feb29Days, QList<QDate>{QDate(2012, 2, 29)});
        // A year of 365 days is 52 weeks and a day, so the weekday it starts on comes 53 times.
        // 2011 starts on a Saturday and the leap year 2012 on a Sunday, which gives 105 for both.
        QCOMPARE(sundays, 105);   // 2011: 52, 2012: 53
        QCOMPARE(saturdays, 105); // 2011: 53, 2012: 52
    }

    // Both ends of the range belong to it, to the minute: a range of 9:00 to 9:00 still holds one
    // message at 9:00, and one that starts at 9:01 holds none that day. When nothing falls in the
    // range, the latest date is a null QDate.
    void occurrencesInARange_data()
    {
        QTest::addColumn<Input>("message");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<int>("count");
        QTest::addColumn<QDate>("latest");
        auto at = [](int y, int m, int d, int h, int n) { return QDateTime(QDate(y, m, d), QTime(h, n)); };
        const QTime nine(9, 0);
        // The 3rd is lost because the range starts at 10:00, after that day's message; the 4th and
        // the 5th remain.
        QTest::newRow("daily over two days")
            << daily(nine) << at(2010, 3, 3, 10, 0) << at(2010, 3, 5, 10, 0) << 2 << QDate(2010, 3, 5);
        QTest::newRow("daily, its minute alone")
            << daily(nine) << at(2010, 3, 5, 9, 0) << at(2010, 3, 5, 9, 0) << 1 << QDate(2010, 3, 5);
        QTest::newRow("daily, the rest of the day")
            << daily(nine) << at(2010, 3, 5, 9, 1) << at(2010, 3, 5, 23, 59) << 0 << QDate();
        // The range touches the 6th only at 00:00, so that day's 23:59 is still ahead and the
        // count stays at 1.
        QTest::newRow("daily at 23:59 over midnight")
            << daily(QTime(23, 59)) << at(2010, 3, 5, 23, 59) << at(2010, 3, 6, 0, 0) << 1 << QDate(2010, 3, 5);
        QTest::newRow("weekly Saturday over two weeks")
            << weekly(7, nine) << at(2010, 3, 1, 0, 0) << at(2010, 3, 14, 23, 59) << 2 << QDate(2010, 3, 13);
        // February and April have no 31st, so only 31 March counts.
        QTest::newRow("monthly 31 from February to April")
            << monthly(31, nine) << at(2010, 2, 1, 0, 0) << at(2010, 4, 30, 23, 59) << 1 << QDate(2010, 3, 31);
        QTest::newRow("yearly 29 February over two years")
            << yearly(29, 2, nine) << at(2011, 1, 1, 0, 0) << at(2012, 12, 31, 23, 59) << 1 << QDate(2012, 2, 29);
        QTest::newRow("one-time in the range") << once(QDate(2010, 3, 5), QTime(8, 0)) << at(2010, 3, 1, 0, 0)
                                               << at(2010, 3, 10, 0, 0) << 1 << QDate(2010, 3, 5);
        QTest::newRow("one-time a minute before")
            << once(QDate(2010, 3, 5), QTime(8, 0)) << at(2010, 3, 5, 8, 1) << at(2010, 3, 10, 0, 0) << 0 << QDate();
    }
    void occurrencesInARange()
    {
        QFETCH(Input, message);
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        const Fields f
            = encode(message.kind, message.date, message.time, message.weekday, message.monthDay, message.month);
        // Works on the encoded fields alone, without the database. Hour, Min and Day come before
        // Num and Mon here, another order than in insert(), and a swap of these integers would
        // compile unnoticed.
        const Occurrences o = occurrences({f.typeMess, f.data, f.hour, f.min, f.day, f.num, f.mon}, from.date(),
                                          from.time(), to.date(), to.time());
        QTEST(o.count, "count");
        QTEST(o.latest, "latest");
    }

    // The one read of a gap finds what the date selection finds on each of its days.
    void fallingBetweenFindsWhatFallsOnEachDay_data()
    {
        // The spans reach from a single day to 383 days, over the ends of months and years and
        // through 29 February 2012, so short ranges that match few days and long ones that match
        // every weekday and month day are both covered.
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::newRow("one day") << QDate(2010, 3, 5) << QDate(2010, 3, 5);
        QTest::newRow("three days over a month end") << QDate(2010, 2, 27) << QDate(2010, 3, 1);
        QTest::newRow("ten days") << QDate(2010, 3, 1) << QDate(2010, 3, 10);
        QTest::newRow("forty days") << QDate(2010, 12, 10) << QDate(2011, 1, 18);
        QTest::newRow("a leap year and more") << QDate(2011, 12, 20) << QDate(2013, 1, 5);
    }
    void fallingBetweenFindsWhatFallsOnEachDay()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        const QTime t(12, 0);
        for (int d : {1, 5, 28, 29, 30, 31})
            insert(monthly(d, t));
        for (int w = 1; w <= 7; ++w)
            insert(weekly(w, t));
        // 29 February falls only in the longest span, and 31 April in none of them.
        for (const auto &[d, m] : QList<QPair<int, int>>{{1, 1}, {29, 2}, {1, 3}, {5, 3}, {31, 12}, {31, 4}})
            insert(yearly(d, m, t));
        // 11 March 2010 and 6 January 2013 come one day after the end of the ten-day and the
        // longest span, so a range reaching a day too far would pick them up.
        for (const QDate d :
             {QDate(2010, 3, 1), QDate(2010, 3, 11), QDate(2011, 1, 1), QDate(2012, 2, 29), QDate(2013, 1, 6)})
            insert(once(d, t));
        insert(daily(t));
        // A set, because a repeating message is found again on each day it falls on, while the
        // single read should return it once.
        QSet<qint64> expected;
        for (QDate d = first; d <= last; d = d.addDays(1))
            for (qint64 id : ids(dateSelection(d, true)))
                expected.insert(id);
        const QList<qint64> got = ids(fallingBetween(first, last));
        QCOMPARE(QSet<qint64>(got.begin(), got.end()), expected);
        // The set built from the result would hide repeated rows; equal sizes show that each
        // message came only once.
        QCOMPARE(got.size(), expected.size());
    }

    // The time of day plays no part, so messages at 23:59:59 and at midnight are both selected.
    // With ondel off the repeating kinds drop out even on their own day.
    void dateSelectionRule_data()
    {
        QTest::addColumn<Input>("message");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("ondel");
        QTest::addColumn<bool>("selected");
        const QDate fri(2010, 3, 5);
        const QTime late(23, 59, 59);
        QTest::newRow("one-time, ondel on") << once(fri, late) << fri << true << true;
        QTest::newRow("one-time, ondel off") << once(fri, QTime(0, 0)) << fri << false << true;
        QTest::newRow("one-time, other date") << once(fri.addDays(-1), late) << fri << true << false;
        QTest::newRow("daily at 23:59, ondel on") << daily(QTime(23, 59)) << fri << true << true;
        QTest::newRow("daily, ondel off") << daily(QTime(23, 59)) << fri << false << false;
        QTest::newRow("weekly on its weekday") << weekly(6, late) << fri << true << true;
        QTest::newRow("weekly on its weekday, ondel off") << weekly(6, late) << fri << false << false;
        QTest::newRow("weekly on another weekday") << weekly(5, late) << fri << true << false;
        QTest::newRow("monthly on its day") << monthly(5, late) << fri << true << true;
        QTest::newRow("monthly, ondel off") << monthly(5, late) << fri << false << false;
        QTest::newRow("monthly 31 on 30 April") << monthly(31, late) << QDate(2010, 4, 30) << true << false;
        QTest::newRow("yearly on its day") << yearly(5, 3, late) << fri << true << true;
        QTest::newRow("yearly, ondel off") << yearly(5, 3, late) << fri << false << false;
        QTest::newRow("yearly other month") << yearly(5, 4, late) << fri << true << false;
        QTest::newRow("yearly 29 February, leap year") << yearly(29, 2, late) << QDate(2012, 2, 29) << true << true;
    }
    void dateSelectionRule()
    {
        QFETCH(Input, message);
        QFETCH(QDate, date);
        QFETCH(bool, ondel);
        QFETCH(bool, selected);
        const qint64 id = insert(message);
        QCOMPARE(ids(CrierRules::dateSelection(date, ondel)), selected ? QList<qint64>{id} : QList<qint64>{});
    }

    void dateSelectionIsOrderedByTime()
    {
        const QDate fri(2010, 3, 5);
        // Inserted as 18:00, 07:30, 12:00, so the expected b, c, a can come only from sorting. The
        // times are text, but hours, minutes and seconds have two digits each, so text order is
        // time order.
        const qint64 a = insert(daily(QTime(18, 0))), b = insert(once(fri, QTime(7, 30))),
                     c = insert(weekly(6, QTime(12, 0)));
        insert(once(fri.addDays(1), QTime(8, 0)));
        QCOMPARE(ids(CrierRules::dateSelection(fri, true)), (QList<qint64>{b, c, a}));
        QCOMPARE(ids(CrierRules::dateSelection(fri, false)), QList<qint64>{b});
    }
};

// No widgets are used, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(RulesTest)
#include "rules_tst.moc"
