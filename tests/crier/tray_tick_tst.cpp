// The Rirur tick with the fake clock and the message box seam, and its tray controller.
#include "platform/clock.h"
#include "store/database.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "crier/rules.h"
#include "support/testsupport.h"
#include "crier/tray/tick.h"
#include "crier/tray/traycontroller.h"
#include <QAction>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

namespace {
FakePlatform *g_platform = nullptr;
QList<int> g_soundsAtBox;            // sounds started when each box appeared
RirurTick *g_reenter = nullptr;      // a tick run again while a box is open
QList<RirurTick::Result> g_reentered;
bool g_connectedAtBox = false;

void recordBox(const Msg::Shown &)
{
    g_soundsAtBox << g_platform->sounds.size();
    g_connectedAtBox = g_connectedAtBox || QSqlDatabase::contains("RirurDB");
    if (g_reenter)
        g_reentered << g_reenter->run();
}
}

class TrayTickTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<DataBase> m_db; // stands for a running Quillmere

    qint64 add(int kind, QTime t, const QString &text, const QString &sound = "Default", QDate date = {}, int weekday = 6,
               int monthDay = 5, int month = 3)
    {
        const CrierRules::Fields f = CrierRules::encode(kind, date, t, weekday, monthDay, month);
        QSqlQuery q = m_db->exec("INSERT INTO Rirur (TypeMess, Data, Times, Message, Sound, Num, Mon, Hour, Min, Day, Year) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, -1)",
                                 {f.typeMess, f.data, f.times, text, sound, f.num, f.mon, f.hour, f.min, f.day});
        return q.lastInsertId().toLongLong();
    }
    static void setting(const QString &key, const QString &value)
    {
        IniFile ini(Paths::settingsFile());
        if (value.isNull())
            ini.settings().remove("Rirur/" + key);
        else
            ini.writeString("Rirur", key, value);
        QVERIFY(ini.sync());
    }
    static QList<Msg::Shown> boxes() { return Msg::Seam::log(); }
    static void at(int h, int m, int s = 0, QDate d = QDate(2010, 3, 5))
    {
        Clock::setFixed(QDateTime(d, QTime(h, m, s))); // 5 March 2010 is a Friday
    }

private slots:
    void init()
    {
        m_platform = std::make_unique<FakePlatform>();
        g_platform = m_platform.get();
        g_soundsAtBox.clear();
        g_reenter = nullptr;
        g_reentered.clear();
        g_connectedAtBox = false;
        TestSupport::installFreshData();
        TestSupport::enableSeams();
        Msg::Seam::setHook(&recordBox);
        m_db = std::make_unique<DataBase>("TrayTestWriter");
        m_db->setFile(Paths::databaseFile());
        m_db->connectDb();
        setting("fsound", "/sounds/standard.wav");
        at(14, 7, 10);
    }
    void cleanup()
    {
        Msg::Seam::setHook(nullptr);
        m_db.reset();
        m_platform.reset();
        Clock::reset();
    }

    void settingsDefaultWhenTheFileIsMissing()
    {
        QFile::remove(Paths::settingsFile());
        RirurTick tick;
        QCOMPARE(tick.settings().onstart, true);
        QCOMPARE(tick.settings().conexit, false);
        QCOMPARE(tick.settings().onsound, true);
        QCOMPARE(tick.settings().ontip, true);
        QCOMPARE(tick.settings().fsound, Paths::defaultSoundFile());
        QVERIFY(!QFile::exists(Paths::settingsFile())); // read, never written
    }

    void dueMessagesShownInOrderWithPrefixAndSound()
    {
        add(CrierRules::Weekly, QTime(14, 7, 30), "Планёрка", "/sounds/own.wav");
        add(CrierRules::Daily, QTime(14, 8), "не сейчас");
        add(CrierRules::Daily, QTime(14, 7), "Лекарство");
        add(CrierRules::Monthly, QTime(14, 7), "Счета", "Default", {}, 1, 5);
        add(CrierRules::Yearly, QTime(14, 7), "Праздник", "Default", {}, 1, 5, 3);
        add(CrierRules::OneTime, QTime(14, 7), "Поезд", "Default", QDate(2010, 3, 5));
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
        QCOMPARE(m_platform->sounds, (QStringList{"/sounds/own.wav", "/sounds/standard.wav", "/sounds/standard.wav",
                                                  "/sounds/standard.wav", "/sounds/standard.wav"}));
        QCOMPARE(g_soundsAtBox, (QList<int>{1, 2, 3, 4, 5}));
        QVERIFY(!g_connectedAtBox);
        QVERIFY(!QSqlDatabase::contains("RirurDB"));
    }

    void switchesReadAtEveryTick_data()
    {
        QTest::addColumn<QString>("ontip");
        QTest::addColumn<QString>("onsound");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("sounds");
        QTest::newRow("both on") << "1" << "1" << "Ежедневное сообщение: Зарядка" << QStringList{"/sounds/standard.wav"};
        QTest::newRow("ontip off") << "0" << "1" << "Зарядка" << QStringList{"/sounds/standard.wav"};
        QTest::newRow("onsound off") << "1" << "0" << "Ежедневное сообщение: Зарядка" << QStringList{};
        QTest::newRow("both off") << "0" << "0" << "Зарядка" << QStringList{};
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

    void missingFsoundKeepsTheValueHeld()
    {
        add(CrierRules::Daily, QTime(14, 7), "a");
        add(CrierRules::Daily, QTime(14, 8), "b");
        RirurTick tick;
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        setting("fsound", QString());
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
        QCOMPARE(tick.run(), RirurTick::Result::Off);
        QCOMPARE(tick.queriesRun(), 0);
        QVERIFY(boxes().isEmpty());
    }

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
        setting("onstart", "0");
        setting("conexit", "1"); // no question when ending this way
        QCOMPARE(tick.run(), RirurTick::Result::Ended);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(tick.queriesRun(), 0);
        QVERIFY(boxes().isEmpty());
    }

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
        QVERIFY(!QSqlDatabase::contains("RirurDB"));

        if (fileThere)
            QVERIFY(QFile::remove(Paths::databaseFile()));
        QVERIFY(QFile::rename(saved, Paths::databaseFile()));
        at(14, 7, 50);
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        QCOMPARE(TestSupport::shownTexts().last(), QString("Ежедневное сообщение: Зарядка"));
    }

    void secondTickOfTheMinuteShowsNothingAgain()
    {
        add(CrierRules::Daily, QTime(14, 7), "Зарядка");
        add(CrierRules::Daily, QTime(14, 8), "Обед");
        RirurTick tick;
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        at(14, 7, 59);
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        QCOMPARE(TestSupport::shownTexts(), QStringList{"Ежедневное сообщение: Зарядка"});
        QCOMPARE(tick.queriesRun(), 2);
        // A message added within the minute is still shown by its second tick.
        add(CrierRules::Daily, QTime(14, 7), "Вода");
        at(14, 7, 59);
        tick.run();
        at(14, 8, 58);
        tick.run();
        at(14, 7, 10, QDate(2010, 3, 6)); // the same time the next day
        tick.run();
        QCOMPARE(TestSupport::shownTexts(),
                 (QStringList{"Ежедневное сообщение: Зарядка", "Ежедневное сообщение: Вода", "Ежедневное сообщение: Обед",
                              "Ежедневное сообщение: Зарядка", "Ежедневное сообщение: Вода"}));
    }

    void tickWhileBoxesAreOpenIsSkipped()
    {
        add(CrierRules::Daily, QTime(14, 7), "первое");
        add(CrierRules::Daily, QTime(14, 7), "второе");
        RirurTick tick;
        g_reenter = &tick;
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        g_reenter = nullptr;
        QCOMPARE(g_reentered, (QList<RirurTick::Result>{RirurTick::Result::Skipped, RirurTick::Result::Skipped}));
        QCOMPARE(TestSupport::shownTexts(), (QStringList{"Ежедневное сообщение: первое", "Ежедневное сообщение: второе"}));
        QVERIFY(!tick.busy());
        at(14, 7, 40);
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        QCOMPARE(tick.queriesRun(), 2);
    }

    void readsWhileTheMainProgramWrites()
    {
        add(CrierRules::Daily, QTime(14, 7), "сохранено");
        // The strongest lock the main program takes; readers still read in WAL mode.
        m_db->exec("BEGIN EXCLUSIVE");
        add(CrierRules::Daily, QTime(14, 7), "ещё пишется");
        RirurTick tick;
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        m_db->exec("COMMIT");
        QCOMPARE(TestSupport::shownTexts(), QStringList{"Ежедневное сообщение: сохранено"});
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
        QCOMPARE(tray.trayIcon()->icon().cacheKey(), tray.onIcon().cacheKey());
        QVERIFY(tray.onIcon().cacheKey() != tray.offIcon().cacheKey());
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
        QCOMPARE(tray.timer()->interval(), 59000);
        // A timeout is one tick: it runs the due query.
        add(CrierRules::Daily, QTime(14, 7), "Зарядка");
        QVERIFY(QMetaObject::invokeMethod(tray.timer(), "timeout", Qt::DirectConnection));
        QCOMPARE(tick.queriesRun(), 1);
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
        if (answer >= 0)
            Msg::Seam::queue(Msg::Answer(answer));
        tray.exitAction()->trigger();
        QCOMPARE(finished.count(), ends ? 1 : 0);
        if (answer < 0) {
            QVERIFY(boxes().isEmpty());
        } else {
            QCOMPARE(boxes().size(), 1);
            QCOMPARE(boxes()[0].title, QString("Подтверждение"));
            QCOMPARE(boxes()[0].text, QString("Вы действительно хотите отключить  Глашатая?"));
            QCOMPARE(boxes()[0].icon, Msg::Icon::Question);
            QCOMPARE(boxes()[0].buttons, Msg::Buttons::YesNo);
        }
    }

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
        tray.setTrayProbe([&] { return available; });
        tray.start();
        QVERIFY(!tray.trayIcon()->isVisible());
        QVERIFY(tray.pollingTray());
        tray.checkTray();
        QVERIFY(!tray.trayIcon()->isVisible());
        available = true;
        tray.checkTray();
        QVERIFY(tray.trayIcon()->isVisible());
        QVERIFY(!tray.pollingTray());
    }
};

QTEST_MAIN(TrayTickTest)
#include "tray_tick_tst.moc"
