// The Rirur tick with the fake clock and the message box seam, and its tray controller.
#include "crier/rules.h"
#include "crier/tray/rirurbox.h"
#include "crier/tray/tick.h"
#include "crier/tray/traycontroller.h"
#include "platform/clock.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "store/database.h"
#include "support/testsupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include <functional>

// A message of a table row: kind, time, text and the inputs of its kind.
struct Sample {
    // One of the CrierRules kinds, such as Daily or Weekly. It decides which of the fields below
    // matter to when the message falls due.
    int kind;
    QTime time;
    QString text;
    // Left null by the kinds that repeat. The OneTime samples give it, since such a message falls
    // due on that one day.
    QDate date = {};
    // Days count from Sunday as 1, so the default 6 is Friday, the weekday of the fixed clock's 5
    // March 2010, and 7 is Saturday.
    int weekday = 6;
    // With the month below this makes 5 March, so a Monthly or Yearly message made with the
    // defaults falls on the fixed clock's day.
    int monthDay = 5;
    int month = 3;
};
using Samples = QList<Sample>;
// Lets QTest carry a list of samples in a data column, which it stores as a QVariant between
// addColumn and QFETCH.
Q_DECLARE_METATYPE(Samples)

namespace {
// recordBox is a free function, so it reaches the running test through these globals. This one is
// borrowed from m_platform, which owns the object.
FakePlatform *g_platform = nullptr;
std::function<void()> g_atBox;  // runs at every box, while it would be open
QList<int> g_soundsAtBox;       // sounds started when each box appeared
RirurTick *g_reenter = nullptr; // a tick run again while a box is open
QList<RirurTick::Result> g_reentered;
// Stays true once a single box has seen the tick's database connection open.
bool g_connectedAtBox = false;

// Installed by init as the hook of the message box seam. It runs in the middle of a tick, at the
// point where a real box would wait for the user, and so can look at the state of that moment or
// run code inside it.
void recordBox(const Msg::Shown &)
{
    // The count, not the list, is kept: 1, 2, 3 for three boxes means each sound had started
    // before its own box and the later ones had not.
    g_soundsAtBox << g_platform->sounds.size();
    g_connectedAtBox = g_connectedAtBox || QSqlDatabase::contains("RirurDB");
    // A real box runs an event loop in which the timer can fire again. Calling run() from here
    // imitates that nested tick.
    if (g_reenter)
        g_reentered << g_reenter->run();
    if (g_atBox)
        g_atBox();
}
// The title is what tells the window of missed messages from the box of a single message in the
// log. Both go through the same seam.
const QString kMissed = "Пропущенные сообщения";
}

// Most tests follow one pattern: rows, settings and perhaps a state file are written first, the
// clock is fixed, a tick is run by hand, and the log of boxes and sounds is compared. A restart of
// the program is imitated by making a second RirurTick, which knows only what the first left in
// the state file.
class TrayTickTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<DataBase> m_db; // stands for a running Quillmere

    // Goes through CrierRules::encode so that the tests state a message by its inputs and do not
    // depend on how the columns hold it. The returned row id lets a test change or delete the
    // message later.
    qint64 add(int kind, QTime t, const QString &text, const QString &sound = "Default", QDate date = {},
               int weekday = 6, int monthDay = 5, int month = 3)
    {
        const CrierRules::Fields f = CrierRules::encode(kind, date, t, weekday, monthDay, month);
        QSqlQuery q
            = m_db->exec("INSERT INTO Rirur (TypeMess, Data, Times, Message, Sound, Num, Mon, Hour, Min, Day, Year) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, -1)",
                         {f.typeMess, f.data, f.times, text, sound, f.num, f.mon, f.hour, f.min, f.day});
        return q.lastInsertId().toLongLong();
    }
    // A null value removes the key, which is how a test gets a settings file without it; a given
    // value is written under the Rirur section.
    static void setting(const QString &key, const QString &value)
    {
        IniFile ini(Paths::settingsFile());
        if (value.isNull())
            ini.settings().remove("Rirur/" + key);
        else
            ini.writeString("Rirur", key, value);
        // The tick reads the settings from the file, so the change has to be on disk before the
        // next run().
        QVERIFY(ini.sync());
    }
    // The birthday goes into the table just as given, so a test can also store a date without a
    // year or one that does not exist. The key comes from the name: people within one test need
    // different names.
    qint64 addBorn(const QString &name, const QString &birthday)
    {
        QSqlQuery q = m_db->exec("INSERT INTO ABook (Name, Rem, IDVlad, IDKey, Birthday, IDSex, Sex, FotoSize) "
                                 "VALUES (?, 'Отсутствует', '001', ?, ?, 1, 'Не требуется', 0)",
                                 {name, QString::number(qHash(name) + 3000000000000LL), birthday});
        return q.lastInsertId().toLongLong();
    }
    // Holds everything shown since the log was last cleared, errors and questions included, in the
    // order shown.
    static QList<Msg::Shown> boxes() { return Msg::Seam::log(); }
    // The texts of the message boxes, and the lines of every window of missed messages.
    static QStringList messageTexts()
    {
        // Birthday boxes carry this title too and are found here, each as one text with its lines
        // still joined.
        QStringList l;
        for (const Msg::Shown &b : boxes())
            if (b.title == "Сообщение глашатая")
                l << b.text;
        return l;
    }
    static QStringList missedLines()
    {
        // The lines of several windows run together here, so a test that needs the number of
        // windows has to count the boxes.
        QStringList l;
        for (const Msg::Shown &b : boxes())
            if (b.title == kMissed)
                l << b.text.split('\n');
        return l;
    }
    // Leaves a state file as an earlier run would have, with all minutes up to and including t
    // dealt with. The other parts of the state stay at their defaults. Tests call it before they
    // make the tick that starts from it.
    static void cover(const QDateTime &t)
    {
        RirurState st;
        st.covered = WallClock::minuteOf(t);
        QVERIFY(st.save());
    }
    qint64 add(const Sample &m)
    {
        return add(m.kind, m.time, m.text, "Default", m.date, m.weekday, m.monthDay, m.month);
    }
    // The seconds let a test put two ticks into one minute, as with 14:07:10 and 14:07:59.
    static void at(int h, int m, int s = 0, QDate d = QDate(2010, 3, 5))
    {
        Clock::setFixed(QDateTime(d, QTime(h, m, s))); // 5 March 2010 is a Friday
    }

private slots:
    // The order matters: the fresh data folder has to be there before the settings and the
    // database in it are opened, and the globals are cleared because they outlive each test.
    void init()
    {
        m_platform = std::make_unique<FakePlatform>();
        g_platform = m_platform.get();
        g_soundsAtBox.clear();
        g_reenter = nullptr;
        g_reentered.clear();
        g_atBox = nullptr;
        g_connectedAtBox = false;
        TestSupport::installFreshData();
        TestSupport::enableSeams();
        RirurBoxes::Seam::clear();
        // The state file lies outside the data folder, so it is removed by itself. One left by the
        // test before would decide which minutes count as covered.
        QFile::remove(RirurState::file());
        Msg::Seam::setHook(&recordBox);
        // The connection has a name of its own, so the checks that no "RirurDB" connection is left
        // concern the tick alone.
        m_db = std::make_unique<DataBase>("TrayTestWriter");
        m_db->setFile(Paths::databaseFile());
        m_db->connectDb();
        // Messages whose sound is "Default" play this file, so the expected sounds do not depend
        // on the machine.
        setting("fsound", "/sounds/standard.wav");
        // A tick made without a state file counts from its start, so the clock has to be fixed
        // before a test makes one.
        at(14, 7, 10);
    }
    void cleanup()
    {
        // The hook goes first because it uses the fake platform through g_platform, which is freed
        // two lines below.
        Msg::Seam::setHook(nullptr);
        m_db.reset();
        m_platform.reset();
        Clock::reset();
    }

    void settingsDefaultWhenTheFileIsMissing()
    {
        // init has already written fsound into the file. Without it the tick has to fall back on
        // its built-in defaults and the default sound file.
        QFile::remove(Paths::settingsFile());
        RirurTick tick;
        QCOMPARE(tick.settings().onstart, true);
        QCOMPARE(tick.settings().conexit, false);
        QCOMPARE(tick.settings().onsound, true);
        QCOMPARE(tick.settings().ontip, true);
        QCOMPARE(tick.settings().fsound, Paths::defaultSoundFile());
        QVERIFY(!QFile::exists(Paths::settingsFile())); // read, never written
    }

    // The rows are due in the same minute, so their boxes come in the order in which they were
    // added.
    void dueMessagesShownInOrderWithPrefixAndSound()
    {
        // Due at 14:07:30 but shown by the tick at 14:07:10, since only the minute is compared.
        add(CrierRules::Weekly, QTime(14, 7, 30), "Планёрка", "/sounds/own.wav");
        add(CrierRules::Daily, QTime(14, 8), "не сейчас");
        add(CrierRules::Daily, QTime(14, 7), "Лекарство");
        // Weekday 1 is a Sunday and today is a Friday, yet the message is due: a monthly one looks
        // at the day of the month alone.
        add(CrierRules::Monthly, QTime(14, 7), "Счета", "Default", {}, 1, 5);
        add(CrierRules::Yearly, QTime(14, 7), "Праздник", "Default", {}, 1, 5, 3);
        add(CrierRules::OneTime, QTime(14, 7), "Поезд", "Default", QDate(2010, 3, 5));
        // The right minute but yesterday's date. It does not come as missed either, because
        // without a state file the tick covers nothing before its own start.
        add(CrierRules::OneTime, QTime(14, 7), "прошло", "Default", QDate(2010, 3, 4));
        RirurTick tick;
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        QCOMPARE(TestSupport::shownTexts(),
                 (QStringList{"Еженедельное сообщение, день недели - Пятница: Планёрка",
                              "Ежедневное сообщение: Лекарство", "Ежемесячное сообщение на 5-е число: Счета",
                              "Ежегодное сообщение на 5-е Марта: Праздник", "Сообщение на 05.03.2010: Поезд"}));
        for (const Msg::Shown &b : boxes()) {
            QCOMPARE(b.title, QString("Сообщение глашатая"));
            QCOMPARE(b.icon, Msg::Icon::Information);
            QCOMPARE(b.buttons, Msg::Buttons::Ok);
        }
        // Its own sound first, then the fsound file; each starts only as its box comes.
        QCOMPARE(m_platform->sounds,
                 (QStringList{"/sounds/own.wav", "/sounds/standard.wav", "/sounds/standard.wav", "/sounds/standard.wav",
                              "/sounds/standard.wav"}));
        // Had the sounds all been started before the first box, every entry would be 5.
        QCOMPARE(g_soundsAtBox, (QList<int>{1, 2, 3, 4, 5}));
        // The rows are read and the connection is closed before the first box, so a box left open
        // for hours does not keep the database open.
        QVERIFY(!g_connectedAtBox);
        QVERIFY(!QSqlDatabase::contains("RirurDB"));
    }

    // ontip decides whether the kind is put before the text, onsound whether a sound starts. The
    // four rows show that neither switch touches the effect of the other.
    void switchesReadAtEveryTick_data()
    {
        QTest::addColumn<QString>("ontip");
        QTest::addColumn<QString>("onsound");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("sounds");
        QTest::newRow("both on") << "1"
                                 << "1"
                                 << "Ежедневное сообщение: Зарядка" << QStringList{"/sounds/standard.wav"};
        QTest::newRow("ontip off") << "0"
                                   << "1"
                                   << "Зарядка" << QStringList{"/sounds/standard.wav"};
        QTest::newRow("onsound off") << "1"
                                     << "0"
                                     << "Ежедневное сообщение: Зарядка" << QStringList{};
        QTest::newRow("both off") << "0"
                                  << "0"
                                  << "Зарядка" << QStringList{};
    }
    void switchesReadAtEveryTick()
    {
        QFETCH(QString, ontip);
        QFETCH(QString, onsound);
        add(CrierRules::Daily, QTime(14, 7), "Зарядка");
        RirurTick tick; // started with the defaults; the tick reads the file again
        setting("ontip", ontip);
        setting("onsound", onsound);
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        QFETCH(QString, text);
        QCOMPARE(TestSupport::shownTexts(), QStringList{text});
        QTEST(m_platform->sounds, "sounds");
    }

    // The key disappears between two ticks. The second tick goes on with the file it read before
    // and does not turn to the default sound.
    void missingFsoundKeepsTheValueHeld()
    {
        add(CrierRules::Daily, QTime(14, 7), "a");
        add(CrierRules::Daily, QTime(14, 8), "b");
        RirurTick tick;
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        setting("fsound", QString());
        // Moves on to the minute of the second message, so that this tick has something to play.
        at(14, 8, 2);
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        QCOMPARE(m_platform->sounds, (QStringList{"/sounds/standard.wav", "/sounds/standard.wav"}));
    }

    void displayOffRunsNoQuery()
    {
        add(CrierRules::Daily, QTime(14, 7), "a");
        RirurTick tick;
        tick.setDisplayOn(false);
        QVERIFY(QFile::remove(Paths::databaseFile())); // a query would fail loudly
        // With the file gone a tick that reached the database would return Failed, so Off also
        // shows that the switch is looked at first.
        QCOMPARE(tick.run(), RirurTick::Result::Off);
        QCOMPARE(tick.queriesRun(), 0);
        QVERIFY(boxes().isEmpty());
    }

    // The row with the display off shows the order of the checks: onstart comes before the display
    // switch, or the result would be Off.
    void onstartOffEndsTheProgram_data()
    {
        QTest::addColumn<bool>("display");
        QTest::newRow("display on") << true;
        QTest::newRow("display off") << false;
    }
    void onstartOffEndsTheProgram()
    {
        QFETCH(bool, display);
        add(CrierRules::Daily, QTime(14, 7), "a");
        RirurTick tick;
        tick.setDisplayOn(display);
        QSignalSpy ended(&tick, &RirurTick::endRequested);
        // Written after the tick was made, so it is run() that has to notice it.
        setting("onstart", "0");
        setting("conexit", "1"); // no question when ending this way
        QCOMPARE(tick.run(), RirurTick::Result::Ended);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(tick.queriesRun(), 0);
        QVERIFY(boxes().isEmpty());
    }

    // The tick can fail in two places: at opening the database, when there is no file, and at the
    // query, when the file opens but holds no Rirur table. Both have to end in the same way.
    void unreadableDatabaseShowsOneErrorAndTheNextTickTriesAgain_data()
    {
        QTest::addColumn<bool>("fileThere");
        QTest::newRow("file missing") << false;
        QTest::newRow("no table") << true;
    }
    void unreadableDatabaseShowsOneErrorAndTheNextTickTriesAgain()
    {
        QFETCH(bool, fileThere);
        add(CrierRules::Daily, QTime(14, 7), "Зарядка");
        // Closing the last connection makes SQLite move the contents of the -wal file into the
        // database. Otherwise the message just added could be lost when that file is removed
        // below.
        m_db->disconnectDb();
        const QString saved = Paths::databaseFile() + ".saved";
        QVERIFY(QFile::rename(Paths::databaseFile(), saved));
        QFile::remove(Paths::databaseFile() + "-wal");
        QFile::remove(Paths::databaseFile() + "-shm");
        if (fileThere) {
            QFile f(Paths::databaseFile());
            QVERIFY(f.open(QIODevice::WriteOnly)); // an empty file: a database without tables
        }
        RirurTick tick;
        QCOMPARE(tick.run(), RirurTick::Result::Failed);
        QCOMPARE(boxes().size(), 1);
        QCOMPARE(boxes()[0].title, QString("Ошибочное действие"));
        QVERIFY(!boxes()[0].text.isEmpty());
        // The failed tick also has to give its connection back, or the next one would find the
        // name in use.
        QVERIFY(!QSqlDatabase::contains("RirurDB"));

        // QFile::rename does not overwrite, so the empty file has to go before the saved one can
        // return to its place.
        if (fileThere)
            QVERIFY(QFile::remove(Paths::databaseFile()));
        QVERIFY(QFile::rename(saved, Paths::databaseFile()));
        // Still the minute 14:07. The message can be shown only if the failed tick did not count
        // that minute as covered.
        at(14, 7, 50);
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        // Only the last text is compared, because the log still begins with the error box.
        QCOMPARE(TestSupport::shownTexts().last(), QString("Ежедневное сообщение: Зарядка"));
    }

    // With 59 seconds between ticks two of them can fall into one minute, so what has been shown
    // is remembered for each message and not just for the minute.
    void secondTickOfTheMinuteShowsNothingAgain()
    {
        add(CrierRules::Daily, QTime(14, 7), "Зарядка");
        add(CrierRules::Daily, QTime(14, 8), "Обед");
        RirurTick tick;
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        at(14, 7, 59);
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        QCOMPARE(TestSupport::shownTexts(), QStringList{"Ежедневное сообщение: Зарядка"});
        // Two runs make two due queries, and the birthdays add one on the first run of the day: 2
        // + 1 = 3.
        QCOMPARE(tick.queriesRun(), 3); // and the day's birthdays, once
        // A message added within the minute is still shown by its second tick.
        add(CrierRules::Daily, QTime(14, 7), "Вода");
        at(14, 7, 59);
        tick.run();
        at(14, 8, 58);
        tick.run();
        // Between the covered 14:08 of the 5th and 14:07 of the 6th the two messages of 14:07 fall
        // due once more, while the one of 14:08 does not.
        at(14, 7, 10, QDate(2010, 3, 6)); // the same time the next day
        tick.run();
        QCOMPARE(
            TestSupport::shownTexts(),
            (QStringList{"Ежедневное сообщение: Зарядка", "Ежедневное сообщение: Вода", "Ежедневное сообщение: Обед",
                         "Ежедневное сообщение: Зарядка", "Ежедневное сообщение: Вода"}));
    }

    void tickWhileBoxesAreOpenIsSkipped()
    {
        add(CrierRules::Daily, QTime(14, 7), "первое");
        add(CrierRules::Daily, QTime(14, 7), "второе");
        RirurTick tick;
        // recordBox now runs the same tick again at each box. There are two boxes, hence the two
        // Skipped results below.
        g_reenter = &tick;
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        g_reenter = nullptr;
        QCOMPARE(g_reentered, (QList<RirurTick::Result>{RirurTick::Result::Skipped, RirurTick::Result::Skipped}));
        QCOMPARE(TestSupport::shownTexts(),
                 (QStringList{"Ежедневное сообщение: первое", "Ежедневное сообщение: второе"}));
        QVERIFY(!tick.busy());
        at(14, 7, 40);
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        // Two due queries and one for the birthdays. The two skipped runs returned before reaching
        // the database.
        QCOMPARE(tick.queriesRun(), 3); // and the day's birthdays, once
    }

    void readsWhileTheMainProgramWrites()
    {
        add(CrierRules::Daily, QTime(14, 7), "сохранено");
        // The strongest lock the main program takes; readers still read in WAL mode.
        m_db->exec("BEGIN EXCLUSIVE");
        // Written inside the open transaction, so a reader still sees the last committed state,
        // which holds only the first message.
        add(CrierRules::Daily, QTime(14, 7), "ещё пишется");
        RirurTick tick;
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        m_db->exec("COMMIT");
        QCOMPARE(TestSupport::shownTexts(), QStringList{"Ежедневное сообщение: сохранено"});
    }

    // Each tick covers every minute since the one the last tick covered; what fell due more
    // than two minutes ago comes in one window, oldest first, a message once.
    void tickCoversEveryMinuteSinceTheLast_data()
    {
        QTest::addColumn<QDateTime>("covered"); // invalid: no state file
        QTest::addColumn<QDateTime>("started");
        QTest::addColumn<int>("catchup");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<Samples>("messages");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("missed");
        auto t = [](int d, int h, int m, int s = 0) { return QDateTime(QDate(2010, 3, d), QTime(h, m, s)); };
        using CrierRules::Daily, CrierRules::OneTime, CrierRules::Weekly, CrierRules::Monthly;

        // The covered minute itself is left out: 14:05 is not shown, while 14:06, one minute late,
        // still gets a box of its own.
        QTest::newRow("gap of one minute")
            << t(5, 14, 5) << t(5, 14, 0) << 3 << t(5, 14, 7, 10)
            << Samples{{Daily, QTime(14, 5), "раньше"}, {Daily, QTime(14, 6), "Вода"}, {Daily, QTime(14, 7), "Зарядка"}}
            << QStringList{"Ежедневное сообщение: Вода", "Ежедневное сообщение: Зарядка"} << QStringList{};
        // Covered up to 20:00, so 19:00 is done with and 06:01 is still ahead. Weekday 6 matches
        // the Friday evening and 7 the Saturday morning. The window sorts by due time, not by the
        // order of the rows, and 06:00 is recent enough for its own box.
        QTest::newRow("ten hours across midnight")
            << t(5, 20, 0) << t(5, 19, 0) << 3 << t(6, 6, 0, 20)
            << Samples{{Daily, QTime(23, 30), "Чай"},         {OneTime, QTime(1, 15), "Поезд", QDate(2010, 3, 6)},
                       {Weekly, QTime(5, 0), "Рынок", {}, 7}, {Weekly, QTime(21, 0), "Кино", {}, 6},
                       {Daily, QTime(19, 0), "уже было"},     {Daily, QTime(6, 0), "Подъём"},
                       {Daily, QTime(6, 1), "ещё не время"}}
            << QStringList{"Ежедневное сообщение: Подъём"}
            << QStringList{"05.03.2010 21:00 — Еженедельное сообщение, день недели - Пятница: Кино",
                           "05.03.2010 23:30 — Ежедневное сообщение: Чай",
                           "06.03.2010 01:15 — Сообщение на 06.03.2010: Поезд",
                           "06.03.2010 05:00 — Еженедельное сообщение, день недели - Суббота: Рынок"};
        // Three days back from 5 March 12:00 is 2 March 12:00, which cuts off 11:59 of that day
        // and lets 12:01 in. The daily message at 08:00 then counts for the 3rd, 4th and 5th,
        // three times, and is listed under the last of them.
        QTest::newRow("four days, catchup 3: the last three days")
            << t(1, 12, 0) << t(1, 11, 0) << 3 << t(5, 12, 0, 30)
            << Samples{{OneTime, QTime(13, 0), "старое", QDate(2010, 3, 1)},
                       {OneTime, QTime(11, 59), "за пределом", QDate(2010, 3, 2)},
                       {OneTime, QTime(12, 1), "Обход", QDate(2010, 3, 2)},
                       {Daily, QTime(8, 0), "Зарядка"}}
            << QStringList{}
            << QStringList{"02.03.2010 12:01 — Сообщение на 02.03.2010: Обход",
                           "05.03.2010 08:00 — Ежедневное сообщение: Зарядка (пропущено 3 раза)"};
        // The daily message was missed on the 4th and the 5th at 09:00. It is placed by its latest
        // time, and so comes after the one of the 4th at 09:30 although its first miss was
        // earlier.
        QTest::newRow("daily message over two days: once, its latest")
            << t(3, 10, 0) << t(3, 9, 0) << 3 << t(5, 10, 0, 30)
            << Samples{{Daily, QTime(9, 0), "Зарядка"}, {Monthly, QTime(9, 30), "Счета", {}, 6, 4}} << QStringList{}
            << QStringList{"04.03.2010 09:30 — Ежемесячное сообщение на 4-е число: Счета",
                           "05.03.2010 09:00 — Ежедневное сообщение: Зарядка (пропущено 2 раза)"};
        // February 2010 has 28 days, so 09:00 comes round on 1, 2, 3, 4 and 5 March: five times.
        // The count also changes the Russian word, "раз" here and "раза" after 2 or 3.
        QTest::newRow("five days over the end of February")
            << QDateTime(QDate(2010, 2, 28), QTime(10, 0)) << t(1, 0, 0) << 10 << t(5, 10, 0, 30)
            << Samples{{Daily, QTime(9, 0), "Зарядка"}} << QStringList{}
            << QStringList{"05.03.2010 09:00 — Ежедневное сообщение: Зарядка (пропущено 5 раз)"};
        // At 10:00 the message of 09:58 is exactly two minutes late and still shown; 09:57 is
        // three minutes late and, with no catching up, dropped.
        QTest::newRow("catchup 0: nothing older than two minutes")
            << t(4, 10, 0) << t(4, 9, 0) << 0 << t(5, 10, 0, 30)
            << Samples{{Daily, QTime(9, 0), "утром"},
                       {Daily, QTime(9, 57), "давно"},
                       {Daily, QTime(9, 58), "Поздно"},
                       {Daily, QTime(10, 0), "Сейчас"}}
            << QStringList{"Ежедневное сообщение: Поздно", "Ежедневное сообщение: Сейчас"} << QStringList{};
        // The first tick comes 59 seconds after a start at 14:07:30, already in the next minute.
        // The minute of the start has to count too, or what is due at 14:07 would be lost.
        QTest::newRow("the start-up minute, no state file")
            << QDateTime() << t(5, 14, 7, 30) << 3 << t(5, 14, 8, 29)
            << Samples{{Daily, QTime(14, 6), "до старта"},
                       {Daily, QTime(14, 7), "при старте"},
                       {Daily, QTime(14, 8), "первый тик"}}
            << QStringList{"Ежедневное сообщение: при старте", "Ежедневное сообщение: первый тик"} << QStringList{};
        // Taken at its word, the state would leave nothing to show until March 2011. The tick
        // starts from the present minute instead, as it does without a state file.
        QTest::newRow("covered a year ahead: the clock was put right, start now")
            << QDateTime(QDate(2011, 3, 5), QTime(14, 0)) << t(5, 14, 7) << 3 << t(5, 14, 7, 10)
            << Samples{{Daily, QTime(14, 6), "до старта"}, {Daily, QTime(14, 7), "Зарядка"}}
            << QStringList{"Ежедневное сообщение: Зарядка"} << QStringList{};
    }
    void tickCoversEveryMinuteSinceTheLast()
    {
        QFETCH(QDateTime, covered);
        QFETCH(QDateTime, started);
        QFETCH(int, catchup);
        QFETCH(QDateTime, now);
        QFETCH(Samples, messages);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, missed);
        for (const Sample &m : messages)
            add(m);
        // An invalid time stands for a first run: no file is written, and init has removed any
        // older one.
        if (covered.isValid())
            cover(covered);
        setting("catchup", QString::number(catchup));
        // The tick is made at the start time and run at the later one, because without a usable
        // state file it counts from the minute in which it was made.
        Clock::setFixed(started);
        RirurTick tick;
        Clock::setFixed(now);
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        QCOMPARE(messageTexts(), shown);
        QCOMPARE(missedLines(), missed);
        // The window comes first, with one sound for all it lists.
        if (!missed.isEmpty())
            QCOMPARE(boxes().first().title, kMissed);
        // In the row over midnight the window lists four messages and one more has its own box,
        // which gives 1 + 1 = 2 sounds.
        QCOMPARE(m_platform->sounds.size(), int(!missed.isEmpty()) + shown.size());
        // Loaded afresh from the file, which is what a restarted program would find.
        RirurState saved;
        QVERIFY(saved.load());
        QCOMPARE(saved.covered, WallClock::minuteOf(now));
        // The next tick of the same minute shows nothing again.
        Msg::Seam::clear();
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        QVERIFY(boxes().isEmpty());
    }

    void clockSetBackShowsNothingTwice()
    {
        add(CrierRules::Daily, QTime(13, 30), "Обед");
        add(CrierRules::Daily, QTime(14, 7), "Зарядка");
        add(CrierRules::Daily, QTime(14, 8), "Чай");
        cover(QDateTime(QDate(2010, 3, 5), QTime(13, 0)));
        RirurTick tick;
        QCOMPARE(tick.run(), RirurTick::Result::Done); // 14:07:10
        QCOMPARE(missedLines(), QStringList{"05.03.2010 13:30 — Ежедневное сообщение: Обед"});
        QCOMPARE(messageTexts(), QStringList{"Ежедневное сообщение: Зарядка"});
        // All three times lie at or before the covered 14:07, so nothing in them is new, not even
        // 13:30 when it comes round again.
        for (const QTime t : {QTime(13, 7, 10), QTime(13, 30, 5), QTime(14, 7, 30)}) {
            at(t.hour(), t.minute(), t.second());
            QCOMPARE(tick.run(), RirurTick::Result::Done);
        }
        // The first minute beyond 14:07, so messages start to come again.
        at(14, 8, 20);
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        QCOMPARE(messageTexts(), (QStringList{"Ежедневное сообщение: Зарядка", "Ежедневное сообщение: Чай"}));
        QCOMPARE(missedLines().size(), 1);
    }

    void stateFileLivesInTheStateFolder_data()
    {
        QTest::addColumn<QByteArray>("xdgStateHome"); // null: unset
        QTest::addColumn<QString>("file");
        QTest::newRow("set") << QByteArray("/var/tmp/st") << "/var/tmp/st/Quillmere Pro/rirur.state";
        QTest::newRow("unset") << QByteArray() << QDir::homePath() + "/.local/state/Quillmere Pro/rirur.state";
        QTest::newRow("relative, ignored")
            << QByteArray("st") << QDir::homePath() + "/.local/state/Quillmere Pro/rirur.state";
    }
    void stateFileLivesInTheStateFolder()
    {
#ifndef Q_OS_UNIX
        QSKIP("XDG folders are a Unix convention");
#endif
        QFETCH(QByteArray, xdgStateHome);
        const QByteArray saved = qgetenv("XDG_STATE_HOME");
        // Needed besides the saved value to tell a variable that was unset from one that was set
        // but empty, so that each is restored as it was.
        const bool wasSet = qEnvironmentVariableIsSet("XDG_STATE_HOME");
        if (xdgStateHome.isNull())
            qunsetenv("XDG_STATE_HOME");
        else
            qputenv("XDG_STATE_HOME", xdgStateHome);
        const QString file = RirurState::file();
        // Restored before the comparison, since a failing QTEST leaves the function at once and
        // would pass the changed variable on to the later tests.
        if (wasSet)
            qputenv("XDG_STATE_HOME", saved);
        else
            qunsetenv("XDG_STATE_HOME");
        QTEST(file, "file");
        // This is why init has to remove the state file separately from the data.
        QVERIFY(!file.startsWith(Paths::dataFolder()));
    }

    void unusableStateFileStartsNow_data()
    {
        QTest::addColumn<QByteArray>("content"); // null: no file
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("garbage") << QByteArray("\x01\xff{covered: yes");
        // Proper JSON with the right keys, but the time cannot be read and the entry in the list
        // is not a complete snooze.
        QTest::newRow("not a minute") << QByteArray(R"({"covered":"вчера","snoozed":[{"id":"x"}]})");
        QTest::newRow("wrong types") << QByteArray(R"({"covered":5,"snoozed":7})");
        // Also valid JSON, but its root is a list where an object is needed.
        QTest::newRow("a list") << QByteArray("[1,2,3]");
    }
    void unusableStateFileStartsNow()
    {
        QFETCH(QByteArray, content);
        // isNull and not isEmpty: only the null row leaves the file out, while an empty file is
        // still created.
        if (!content.isNull()) {
            QVERIFY(QDir().mkpath(QFileInfo(RirurState::file()).absolutePath()));
            QFile f(RirurState::file());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        add(CrierRules::Daily, QTime(13, 0), "раньше");
        add(CrierRules::Daily, QTime(14, 7), "Зарядка");
        RirurTick tick;
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        // The message of 13:00 is not caught up, because nothing usable says since when Rirur was
        // away.
        QCOMPARE(TestSupport::shownTexts(), QStringList{"Ежедневное сообщение: Зарядка"});
        RirurState saved;
        QVERIFY(saved.load());
        // The same tick has replaced the unusable file with a good one, so the trouble does not
        // last beyond one run.
        QCOMPARE(saved.covered, WallClock::minuteOf(Clock::now()));
        QVERIFY(saved.snoozes.isEmpty());
        // In Qt's permission flags 0x0070 stands for the group and 0x0007 for others, so neither
        // may have any access to the file.
        QCOMPARE(QFile::permissions(RirurState::file()) & 0x0077, QFileDevice::Permissions());
    }

    // Ticks skipped while boxes wait leave their minutes to the next one.
    void minutesOfASkippedTickComeWithTheNext()
    {
        add(CrierRules::Daily, QTime(14, 7), "Зарядка");
        add(CrierRules::Daily, QTime(14, 12), "Вода");
        add(CrierRules::Daily, QTime(14, 19), "Чай");
        RirurTick tick;
        g_atBox = [&] {
            g_atBox = nullptr;
            at(14, 20, 0); // the user comes back 13 minutes later
            g_reentered << tick.run();
        };
        // This run covers only the minute in which it began, 14:07, though the clock shows 14:20
        // by the time it ends. Had it marked 14:20 as covered, the messages of 14:12 and 14:19
        // would be lost.
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        QCOMPARE(g_reentered, QList<RirurTick::Result>{RirurTick::Result::Skipped});
        at(14, 20, 10);
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        // At 14:20 the message of 14:12 is eight minutes late and goes into the window; that of
        // 14:19 is one minute late and gets a box.
        QCOMPARE(missedLines(), QStringList{"05.03.2010 14:12 — Ежедневное сообщение: Вода"});
        QCOMPARE(messageTexts(), (QStringList{"Ежедневное сообщение: Зарядка", "Ежедневное сообщение: Чай"}));
    }

    // Switched off from the tray: what fell due meanwhile is not wanted later either.
    void messagesSwitchedOffAreNotCaughtUp()
    {
        add(CrierRules::Daily, QTime(14, 10), "Зарядка");
        RirurTick tick;
        TrayController tray(&tick);
        at(14, 8, 0);
        tray.displayAction()->trigger();
        QCOMPARE(tick.run(), RirurTick::Result::Off);
        // The message of 14:10 has fallen due with the display off. By the time the display is on
        // again its minute counts as covered, so the tick at 14:20 has nothing to catch up.
        at(14, 12, 0);
        QCOMPARE(tick.run(), RirurTick::Result::Off);
        tray.displayAction()->trigger();
        at(14, 20, 10);
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        QVERIFY(boxes().isEmpty());
    }

    // However Rirur ended (the tray's "Выход", the reminder system switched off, a shutdown),
    // the next start catches up what fell due meanwhile, back to the catch-up limit.
    void messagesMissedAfterAnEndAreCaughtUp_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QDate>("restart");
        QTest::addColumn<QStringList>("missed");
        const QDate day(2010, 3, 5);
        const QStringList same{"05.03.2010 14:10 — Ежедневное сообщение: Зарядка"};
        // Restarted at 14:20 on the same day, the message of 14:10 is ten minutes late, too old
        // for a box of its own.
        QTest::newRow("Выход") << "exit" << day << same;
        QTest::newRow("onstart off") << "onstart" << day << same;
        QTest::newRow("shutdown") << "shutdown" << day << same;
        // 6 March 14:10 lies before the three days back from 9 March 14:20.
        QTest::newRow("Выход, four days off, catchup 3")
            << "exit" << day.addDays(4)
            << QStringList{"09.03.2010 14:10 — Ежедневное сообщение: Зарядка (пропущено 3 раза)"};
    }
    void messagesMissedAfterAnEndAreCaughtUp()
    {
        QFETCH(QString, how);
        QFETCH(QDate, restart);
        QFETCH(QStringList, missed);
        add(CrierRules::Daily, QTime(14, 10), "Зарядка");
        at(14, 7, 10);
        {
            RirurTick tick;
            TrayController tray(&tick);
            QSignalSpy finished(&tray, &TrayController::finished);
            QCOMPARE(tick.run(), RirurTick::Result::Done);
            at(14, 8, 10);
            QCOMPARE(tick.run(), RirurTick::Result::Done);
            if (how == "exit") {
                // conexit is off by default, so no question stands in the way.
                tray.exitAction()->trigger();
            } else if (how == "onstart") {
                setting("onstart", "0");
                QCOMPARE(tick.run(), RirurTick::Result::Ended);
                // Switched on again for the restart, or the second tick would end at once too.
                setting("onstart", "1");
            }
            // In the shutdown row nothing tells the program that it is ending. The state must
            // therefore be saved by the ticks themselves and not at the exit.
            QCOMPARE(finished.count(), how == "shutdown" ? 0 : 1);
        }
        QVERIFY(boxes().isEmpty());
        at(14, 20, 10, restart); // started again
        RirurTick tick;
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        QCOMPARE(missedLines(), missed);
        QVERIFY(messageTexts().isEmpty());
    }

    // The window of missed messages comes at start, not a timer's interval later.
    void missedWindowComesAtStart()
    {
        add(CrierRules::Daily, QTime(14, 5), "Зарядка");
        cover(QDateTime(QDate(2010, 3, 5), QTime(14, 0)));
        RirurTick tick;
        TrayController tray(&tick);
        tray.start();
        QVERIFY(boxes().isEmpty()); // the tray icon first
        // Five seconds is far less than the timer's 59, so the window can only come from a first
        // tick that start() leaves to the event loop.
        QTRY_COMPARE_WITH_TIMEOUT(missedLines(), QStringList{"05.03.2010 14:05 — Ежедневное сообщение: Зарядка"}, 5000);
        QCOMPARE(tick.queriesRun(), 2); // and the day's birthdays
    }

    // Birthdays of the address book, with no message made for them.
    void birthdaysOnTheDayAndAhead_data()
    {
        QTest::addColumn<QDate>("today");
        // How many days ahead a birthday is announced. The day itself is announced as well, except
        // with 0, which turns birthdays off altogether.
        QTest::addColumn<int>("bdays");
        QTest::addColumn<QStringList>("born"); // "name=stored birthday"
        QTest::addColumn<QStringList>("box");  // the lines of the one box
        const QDate friday(2010, 3, 5);
        QTest::newRow("the day") << friday << 3 << QStringList{"Иванова Ольга Петровна=1965-03-05"}
                                 << QStringList{"Сегодня день рождения: Иванова Ольга Петровна, 45 лет"};
        // With 3 the notice comes exactly three days ahead, on the 5th for the 8th. The notice for
        // the 7th belonged to the 4th, before this first run, so it is not made up for.
        QTest::newRow("three days ahead, not two")
            << friday << 3 << QStringList{"Петров Иван=1980-03-08", "Орлов Олег=1980-03-07"}
            << QStringList{"Через 3 дня, 08.03.2010, день рождения: Петров Иван, 30 лет"};
        // One day ahead has a word of its own, "Завтра". The age picks its word as well: 21 год,
        // 22 года, 30 лет.
        QTest::newRow("one day ahead") << friday << 1 << QStringList{"Петров Иван=1989-03-06"}
                                       << QStringList{"Завтра, 06.03.2010, день рождения: Петров Иван, 21 год"};
        QTest::newRow("five days ahead") << friday << 5 << QStringList{"Петров Иван=2008-03-10"}
                                         << QStringList{"Через 5 дней, 10.03.2010, день рождения: Петров Иван, 2 года"};
        QTest::newRow("bdays 0: none") << friday << 0 << QStringList{"Иванова Ольга Петровна=1965-03-05"}
                                       << QStringList{};
        // 2010 has no 29 February, so the birthday is kept on the 28th; the age is 2010 - 1988 =
        // 22.
        QTest::newRow("29 February in a common year")
            << QDate(2010, 2, 28) << 3 << QStringList{"Зайцев Пётр=1988-02-29"}
            << QStringList{"Сегодня день рождения: Зайцев Пётр, 22 года"};
        // 2012 does have a 29 February, so on the 28th that birthday is one day ahead, and with 2
        // days' notice there is nothing to say about it today.
        QTest::newRow("28 February of a leap year: not yet")
            << QDate(2012, 2, 28) << 2 << QStringList{"Зайцев Пётр=1988-02-29", "Ким Ли=1990-02-28"}
            << QStringList{"Сегодня день рождения: Ким Ли, 22 года"};
        QTest::newRow("29 February of a leap year") << QDate(2012, 2, 29) << 3 << QStringList{"Зайцев Пётр=1988-02-29"}
                                                    << QStringList{"Сегодня день рождения: Зайцев Пётр, 24 года"};
        // The form with two dashes in place of the year gives month and day only, so the line
        // leaves the age out.
        QTest::newRow("no year, no age") << friday << 3 << QStringList{"Сидоров=--03-05", "Белов=--03-08"}
                                         << QStringList{"Сегодня день рождения: Сидоров",
                                                        "Через 3 дня, 08.03.2010, день рождения: Белов"};
        // The year 1604 counts as no year. Otherwise the line would give an age of 406.
        QTest::newRow("no year, as an imported card keeps it")
            << friday << 3 << QStringList{"Сидоров=1604-03-05"} << QStringList{"Сегодня день рождения: Сидоров"};
        // An age of 0 is not announced, and a missing or impossible date is passed over without an
        // error.
        QTest::newRow("born this year: no birthday yet")
            << friday << 3 << QStringList{"Новый=2010-03-05", "Пустой=", "Кривой=2010-13-40"} << QStringList{};
        // The rows are added in another order on purpose: the box sorts first by day and then by
        // name.
        QTest::newRow("several, today's first, by name")
            << friday << 3
            << QStringList{"Яковлев Яков=1970-03-08", "Борисов Борис=1971-03-05", "Андреев Андрей=1972-03-05"}
            << QStringList{"Сегодня день рождения: Андреев Андрей, 38 лет",
                           "Сегодня день рождения: Борисов Борис, 39 лет",
                           "Через 3 дня, 08.03.2010, день рождения: Яковлев Яков, 40 лет"};
    }
    void birthdaysOnTheDayAndAhead()
    {
        QFETCH(QDate, today);
        QFETCH(int, bdays);
        QFETCH(QStringList, born);
        QFETCH(QStringList, box);
        setting("bdays", QString::number(bdays));
        for (const QString &b : born)
            addBorn(b.section('=', 0, 0), b.section('=', 1));
        at(14, 7, 10, today);
        RirurTick tick;
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        // All birthdays of the day share one box, one line each, and so one sound.
        QCOMPARE(messageTexts(), box.isEmpty() ? QStringList{} : QStringList{box.join('\n')});
        QVERIFY(missedLines().isEmpty());
        QCOMPARE(m_platform->sounds.size(), box.isEmpty() ? 0 : 1);
        // Once a day: the next ticks of the day show them no more.
        Msg::Seam::clear();
        at(14, 8, 10, today);
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        // A new tick knows only the state file, so this also shows that the day of the last look
        // is saved there.
        RirurTick restarted;
        QCOMPARE(restarted.run(), RirurTick::Result::Done);
        QVERIFY(boxes().isEmpty());
        // Nothing of them was written among the messages.
        QCOMPARE(m_db->scalar("SELECT count(*) FROM Rirur").toInt(), 0);
    }

    // The date is read at every day's look: a corrected date counts from the next day on.
    void correctedBirthDateCounts()
    {
        setting("bdays", "1");
        // With one day's notice the 8th is still too far off on the 5th, so the first tick has
        // nothing to show.
        const qint64 id = addBorn("Иванова Ольга Петровна", "1965-03-08");
        at(14, 7, 10);
        RirurTick tick;
        tick.run();
        QVERIFY(boxes().isEmpty());
        m_db->exec("UPDATE ABook SET Birthday = '1965-03-06' WHERE IDRec = ?", {id});
        QStringList seen;
        // One tick object goes through all three days, so a date kept from the first look would
        // show up. The old date would bring a notice on the 7th and a birthday on the 8th; both
        // have to stay empty.
        for (int day = 6; day <= 8; ++day) {
            Msg::Seam::clear();
            at(9, 0, 10, QDate(2010, 3, day));
            tick.run();
            seen << QString::number(day) + ": " + messageTexts().join('|');
        }
        QCOMPARE(seen, (QStringList{"6: Сегодня день рождения: Иванова Ольга Петровна, 45 лет", "7: ", "8: "}));
    }

    // Rirur off for a week: one window of the birthdays missed (within catchup days), one box
    // for today's and for those whose notice fell in the week; not one per day.
    void birthdaysOfAWeekOffComeOnce_data()
    {
        QTest::addColumn<int>("catchup");
        QTest::addColumn<QStringList>("missed");
        // Counted back from 5 March, the three dates lie 6, 4 and 2 days ago, all within 7.
        QTest::newRow("catchup 7") << 7
                                   << QStringList{"27.02.2010 — День рождения: Альфа, 40 лет",
                                                  "01.03.2010 — День рождения: Бета, 40 лет",
                                                  "03.03.2010 — День рождения: Гамма, 40 лет"};
        // 1 March is 4 days ago and falls out; only 3 March, 2 days ago, is left.
        QTest::newRow("catchup 3") << 3 << QStringList{"03.03.2010 — День рождения: Гамма, 40 лет"};
    }
    void birthdaysOfAWeekOffComeOnce()
    {
        QFETCH(int, catchup);
        QFETCH(QStringList, missed);
        setting("bdays", "3");
        setting("catchup", QString::number(catchup));
        addBorn("Альфа", "1970-02-27");
        addBorn("Бета", "1970-03-01");
        addBorn("Гамма", "1970-03-03");
        addBorn("Дельта", "1970-03-05");
        // Two days ahead. Its notice was due on 4 March, while Rirur was off, so it is made up for
        // today with the true number of days.
        addBorn("Эпсилон", "1970-03-07");
        addBorn("Дзета", "1970-03-08");
        // Four days ahead, so its notice is due only tomorrow and it must not appear.
        addBorn("Эта", "1970-03-09");
        RirurState week;
        week.covered = WallClock::minuteOf(QDateTime(QDate(2010, 2, 26), QTime(18, 0)));
        // The birthdays have a mark of their own, a Julian day number, apart from the covered
        // minute of the messages. Both are set to the evening before the week off.
        week.birthdaysDay = QDate(2010, 2, 26).toJulianDay();
        QVERIFY(week.save());
        at(14, 7, 10);
        RirurTick tick;
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        // One window for the days gone by and one box for today and the days ahead, however long
        // Rirur was off.
        QCOMPARE(boxes().size(), 2);
        QCOMPARE(missedLines(), missed);
        QCOMPARE(messageTexts(),
                 QStringList{"Сегодня день рождения: Дельта, 40 лет\n"
                             "Через 2 дня, 07.03.2010, день рождения: Эпсилон, 40 лет\n"
                             "Через 3 дня, 08.03.2010, день рождения: Дзета, 40 лет"});
        Msg::Seam::clear();
        at(14, 30, 10);
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        QVERIFY(boxes().isEmpty());
        QCOMPARE(m_db->scalar("SELECT count(*) FROM Rirur").toInt(), 0);
    }

    // A birthday box put off comes back at its minute, once.
    void birthdayBoxPutOffComesBack()
    {
        addBorn("Иванова Ольга Петровна", "1965-03-05");
        RirurTick tick;
        // Answers the next box with "put off by 10 minutes", so it has to be queued before the
        // run. Shown at 14:07, the box is due again at 14:17.
        RirurBoxes::Seam::queueSnooze(10);
        tick.run();
        QCOMPARE(messageTexts().size(), 1);
        Msg::Seam::clear();
        at(14, 16, 10);
        tick.run();
        QVERIFY(boxes().isEmpty());
        RirurTick restarted; // the snooze is kept in the state file
        at(14, 17, 10);
        restarted.run();
        QCOMPARE(messageTexts(), QStringList{"Сегодня день рождения: Иванова Ольга Петровна, 45 лет"});
        Msg::Seam::clear();
        // Ten minutes after it came back. Nobody put it off the second time, so it does not go on
        // repeating.
        at(14, 27, 10);
        restarted.run();
        QVERIFY(boxes().isEmpty());
    }

    void snoozeComesBackAtItsMinuteIfTheRowIsUnchanged_data()
    {
        QTest::addColumn<QString>("change"); // a statement on the row meanwhile
        QTest::addColumn<QDateTime>("restart");
        QTest::addColumn<QDateTime>("tickAt");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("missed");
        auto t = [](int h, int m, int s = 0) { return QDateTime(QDate(2010, 3, 5), QTime(h, m, s)); };
        const QStringList again{"Ежедневное сообщение: Зарядка"};
        QTest::newRow("restart before its minute") << QString() << t(14, 12) << t(14, 17, 5) << again << QStringList{};
        // At 16:00 the snooze of 14:17 is far more than two minutes late, so it goes into the
        // window, listed under the message's own time, 14:07.
        QTest::newRow("restart long after") << QString() << t(16, 0) << t(16, 0, 40) << QStringList{}
                                            << QStringList{"05.03.2010 14:07 — Ежедневное сообщение: Зарядка"};
        // In this row and the next three the row no longer matches what was put off. The snooze is
        // then dropped without a box, rather than bringing back an outdated text, time or sound.
        QTest::newRow("deleted") << "DELETE FROM Rirur WHERE IDRecord = ?" << t(14, 12) << t(14, 17, 5) << QStringList{}
                                 << QStringList{};
        QTest::newRow("text changed") << "UPDATE Rirur SET Message = 'Другое' WHERE IDRecord = ?" << t(14, 12)
                                      << t(14, 17, 5) << QStringList{} << QStringList{};
        QTest::newRow("time changed") << "UPDATE Rirur SET Times = '15:07:00', Hour = 15 WHERE IDRecord = ?"
                                      << t(14, 12) << t(14, 17, 5) << QStringList{} << QStringList{};
        QTest::newRow("sound changed") << "UPDATE Rirur SET Sound = '/sounds/other.wav' WHERE IDRecord = ?" << t(14, 12)
                                       << t(14, 17, 5) << QStringList{} << QStringList{};
    }
    void snoozeComesBackAtItsMinuteIfTheRowIsUnchanged()
    {
        QFETCH(QString, change);
        QFETCH(QDateTime, restart);
        QFETCH(QDateTime, tickAt);
        const qint64 id = add(CrierRules::Daily, QTime(14, 7), "Зарядка");
        {
            RirurTick tick;
            RirurBoxes::Seam::queueSnooze(10);
            QCOMPARE(tick.run(), RirurTick::Result::Done);
            QCOMPARE(tick.state().snoozes.size(), 1);
            // 14:07 plus the ten minutes. The seconds of the tick, 14:07:10, do not count.
            QCOMPARE(WallClock::dateTimeOf(tick.state().snoozes[0].at), QDateTime(QDate(2010, 3, 5), QTime(14, 17)));
        } // Rirur ends
        if (!change.isEmpty())
            m_db->exec(change, {id});
        Msg::Seam::clear();
        Clock::setFixed(restart);
        RirurTick tick;
        const QDateTime before(QDate(2010, 3, 5), QTime(14, 16, 58));
        // The row that restarts at 16:00 skips this part, as it would put the clock back.
        if (restart < before) { // not yet in the minute before its own
            Clock::setFixed(before);
            QCOMPARE(tick.run(), RirurTick::Result::Done);
            QVERIFY(boxes().isEmpty());
        }
        Clock::setFixed(tickAt);
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        QTEST(messageTexts(), "shown");
        QTEST(missedLines(), "missed");
        // The snooze is gone from memory and, below, from the file whether it was shown or
        // dropped, so it cannot return at a later start.
        QVERIFY(tick.state().snoozes.isEmpty());
        RirurState saved;
        QVERIFY(saved.load());
        QVERIFY(saved.snoozes.isEmpty());
    }

    void snoozedWindowComesBackAsAWindow()
    {
        add(CrierRules::Daily, QTime(9, 0), "Зарядка");
        add(CrierRules::OneTime, QTime(9, 30), "Поезд", "Default", QDate(2010, 3, 4));
        add(CrierRules::Daily, QTime(10, 0), "Сейчас");
        cover(QDateTime(QDate(2010, 3, 3), QTime(10, 0)));
        at(10, 0, 30);
        const QStringList lines{"04.03.2010 09:30 — Сообщение на 04.03.2010: Поезд",
                                "05.03.2010 09:00 — Ежедневное сообщение: Зарядка (пропущено 2 раза)"};
        {
            RirurTick tick;
            // The window comes before the single messages, so it is the one that takes the queued
            // answer. "Сейчас" is simply closed and does not return at 10:30.
            RirurBoxes::Seam::queueSnooze(30);
            QCOMPARE(tick.run(), RirurTick::Result::Done);
            QCOMPARE(missedLines(), lines);
            QCOMPARE(messageTexts(), QStringList{"Ежедневное сообщение: Сейчас"});
        } // and Rirur is started again
        Msg::Seam::clear();
        RirurTick tick;
        at(10, 29, 50);
        tick.run();
        QVERIFY(boxes().isEmpty());
        at(10, 30, 10);
        tick.run();
        // The same lines as before, with their first times and counts: the window is kept as it
        // was and not worked out again for 10:30.
        QCOMPARE(missedLines(), lines);
        QVERIFY(messageTexts().isEmpty());
    }

    void trayMenuSwitchesTheDisplay()
    {
        RirurTick tick;
        TrayController tray(&tick);
        QCOMPARE(tray.displayAction()->text(), QString("Выводить сообщения"));
        QCOMPARE(tray.exitAction()->text(), QString("Выход"));
        QVERIFY(tray.displayAction()->isCheckable());
        QVERIFY(tray.displayAction()->isChecked());
        QCOMPARE(tray.trayIcon()->toolTip(), QString("Ririvira: Сообщения включены"));
        // QIcon has no comparison of its own. Copies of one icon share a cache key, so equal keys
        // mean the same icon.
        QCOMPARE(tray.trayIcon()->icon().cacheKey(), tray.onIcon().cacheKey());
        // Without this the icon checks would pass even if both states looked alike.
        QVERIFY(tray.onIcon().cacheKey() != tray.offIcon().cacheKey());
        // Triggering a checkable action also flips its check mark, just as a click in the menu
        // does.
        tray.displayAction()->trigger();
        QVERIFY(!tick.displayOn());
        QCOMPARE(tray.trayIcon()->toolTip(), QString("Ririvira: Сообщения выключены"));
        QCOMPARE(tray.trayIcon()->icon().cacheKey(), tray.offIcon().cacheKey());
        tray.displayAction()->trigger();
        QVERIFY(tick.displayOn());
        QCOMPARE(tray.trayIcon()->toolTip(), QString("Ririvira: Сообщения включены"));
    }

    void timerTicksEvery59Seconds()
    {
        RirurTick tick;
        TrayController tray(&tick);
        QVERIFY(!tray.timer()->isActive());
        tray.start();
        QVERIFY(tray.timer()->isActive());
        QVERIFY(!tray.timer()->isSingleShot());
        // Just under a minute, so that no minute passes without a tick. The price is that two
        // ticks can fall into one minute, such as 14:07:00 and 14:07:59.
        QCOMPARE(tray.timer()->interval(), 59000);
        // A timeout is one tick: it runs the due query.
        add(CrierRules::Daily, QTime(14, 7), "Зарядка");
        // The signal is private to QTimer, so it is raised by name, which spares a wait of 59
        // seconds. The first tick left by start() has not run, because no event loop turns here;
        // both queries below belong to this call.
        QVERIFY(QMetaObject::invokeMethod(tray.timer(), "timeout", Qt::DirectConnection));
        QCOMPARE(tick.queriesRun(), 2); // and the day's birthdays
        QCOMPARE(TestSupport::shownTexts(), QStringList{"Ежедневное сообщение: Зарядка"});
    }

    void exitAsksOnlyWithConexit_data()
    {
        QTest::addColumn<QString>("conexit");
        QTest::addColumn<int>("answer"); // -1: none asked
        QTest::addColumn<bool>("ends");
        QTest::newRow("conexit off") << "0" << -1 << true;
        QTest::newRow("conexit on, Yes") << "1" << int(Msg::Answer::Yes) << true;
        QTest::newRow("conexit on, No") << "1" << int(Msg::Answer::No) << false;
    }
    void exitAsksOnlyWithConexit()
    {
        QFETCH(QString, conexit);
        QFETCH(int, answer);
        QFETCH(bool, ends);
        setting("conexit", conexit);
        RirurTick tick; // conexit as last read
        TrayController tray(&tick);
        QSignalSpy finished(&tray, &TrayController::finished);
        // The answer has to wait in the queue before the action is triggered, since the question
        // is asked and answered within that call.
        if (answer >= 0)
            Msg::Seam::queue(Msg::Answer(answer));
        tray.exitAction()->trigger();
        QCOMPARE(finished.count(), ends ? 1 : 0);
        if (answer < 0) {
            QVERIFY(boxes().isEmpty());
        } else {
            QCOMPARE(boxes().size(), 1);
            QCOMPARE(boxes()[0].title, QString("Подтверждение"));
            // The two spaces before the last word are part of the text and are compared too.
            QCOMPARE(boxes()[0].text, QString("Вы действительно хотите отключить  Глашатая?"));
            QCOMPARE(boxes()[0].icon, Msg::Icon::Question);
            QCOMPARE(boxes()[0].buttons, Msg::Buttons::YesNo);
        }
    }

    // The path of an end that the settings ask for: run() reads onstart, the tick emits
    // endRequested, and the controller passes it on as finished.
    void endingTickFinishesTheController()
    {
        RirurTick tick;
        TrayController tray(&tick);
        QSignalSpy finished(&tray, &TrayController::finished);
        setting("onstart", "0");
        tick.run();
        QCOMPARE(finished.count(), 1);
    }

    void iconAppearsWhenATrayAppears()
    {
        bool available = false;
        RirurTick tick;
        TrayController tray(&tick);
        // Replaces the question to the desktop, so the test decides when a tray is there. It has
        // to be set before start(), which looks for the first time.
        tray.setTrayProbe([&] { return available; });
        tray.start();
        QVERIFY(!tray.trayIcon()->isVisible());
        QVERIFY(tray.pollingTray());
        // Called by hand in place of the poll. While there is still no tray the icon has to stay
        // hidden.
        tray.checkTray();
        QVERIFY(!tray.trayIcon()->isVisible());
        available = true;
        tray.checkTray();
        QVERIFY(tray.trayIcon()->isVisible());
        // Once the icon is shown, there is nothing left to look for and the polling stops.
        QVERIFY(!tray.pollingTray());
    }
};

// The tray icon and its menu belong to Qt Widgets and need an application object with a GUI, which
// the guiless variant of this macro would not make.
QTEST_MAIN(TrayTickTest)
#include "tray_tick_tst.moc"
