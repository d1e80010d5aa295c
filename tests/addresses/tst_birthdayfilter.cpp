// The filter "Ближайшие дни рождения": the next 30 days, today included, the nearest first.
#include "addresses/birthdayfilter.h"

#include "addressesfixture.h"

#include <QAction>
#include <QToolBar>

class TestBirthdayFilter : public QObject
{
    Q_OBJECT
    AddressesFixture f;

    // Stores one entry in two steps: addEntry() returns the new IDRec, and the Update then sets
    // Birthday on that row alone. The birthday goes in as raw text, so a row can hold a date
    // without a year or an empty one.
    void born(const QString &name, const QString &birthday)
    {
        const qint64 id = f.addEntry(name);
        f.db().exec("Update ABook Set Birthday = ? Where IDRec = ?", {birthday, id});
    }
    // The filter as the user runs it: the page's toolbar button.
    void runFilter(const QDate &today)
    {
        // The clock is fixed before the page is shown and the action fires, so the result doesn't
        // depend on the day the test runs.
        Clock::setFixed(QDateTime(today, QTime(10, 30)));
        if (!f.page())
            f.showPage();
        QAction *a = f.page()->action(BirthdayFilter::caption());
        QVERIFY(a);
        a->trigger();
    }

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void rowsAndOrder_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("born"); // "name=stored birthday"
        QTest::addColumn<QStringList>("names");
        // "--03-20" has no year yet must still be found, while the empty birthday of "Егоров" must
        // never be listed.
        const QStringList book{"Андреев=1980-04-13",   "Борисов=1975-03-15",  "Васильев=--03-20",
                               "Григорьев=1990-03-14", "Дмитриев=2001-04-14", "Егоров=",
                               "Жуков=1960-12-31"};
        // 15.03.2026: the 30 days are 15.03 to 13.04; 14.03 passed, 14.04 is the 31st day.
        QTest::newRow("by days left, not by name or year")
            << QDate(2026, 3, 15) << book << QStringList{"Борисов", "Васильев", "Андреев"};
        // The window runs from 20.12.2026 to 18.01.2027, and 31.12 is 11 days ahead.
        QTest::newRow("across the year's end") << QDate(2026, 12, 20) << book << QStringList{"Жуков"};
        // 2027 has no 29 February, so "Ким" counts as 28.02: "Пак" has 0 days left, "Ким" 1 and
        // "Ли" 2.
        QTest::newRow("29 February on the 28th of a common year")
            << QDate(2027, 2, 27) << QStringList{"Ким=1992-02-29", "Ли=1992-03-01", "Пак=1992-02-27"}
            << QStringList{"Пак", "Ким", "Ли"};
        QTest::newRow("none") << QDate(2026, 6, 1) << book << QStringList{};
    }
    void rowsAndOrder()
    {
        QFETCH(QDate, today);
        QFETCH(QStringList, born);
        QFETCH(QStringList, names);
        Settings::current().info = false;
        // The fetched list hides the method of the same name, hence this->. Text after the first
        // "=" is the birthday, empty for "Егоров=".
        for (const QString &b : born)
            this->born(b.section('=', 0, 0), b.section('=', 1));
        f.reopenAll();
        runFilter(today);
        QCOMPARE(f.names(), names);
        QCOMPARE(f.page()->statusText(), QString("Ближайшие дни рождения"));
        // Ctrl+F8 gives every entry back.
        QVERIFY(f.key(Qt::Key_F8, Qt::ControlModifier));
        QCOMPARE(f.names().size(), born.size());
    }

    void noneFoundIsSaid()
    {
        // 13 August is 151 days after 15 March, far outside the window.
        born("Андреев", "1980-08-13");
        f.reopenAll();
        runFilter(QDate(2026, 3, 15));
        QVERIFY(f.names().isEmpty());
        QCOMPARE(TestSupport::shownTexts(), QStringList{"Дней рождения в ближайшие 30 дней не обнаружено!"});
    }
};

QTEST_MAIN(TestBirthdayFilter)
#include "tst_birthdayfilter.moc"
