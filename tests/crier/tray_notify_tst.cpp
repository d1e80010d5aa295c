// Rirur's messages as desktop notifications: a notification server of the test's own on a
// private session bus (dbus-daemon, started and stopped here) receives them with their
// actions, and an action invoked there answers the message as its box would.
#include "crier/rules.h"
#include "crier/tray/notifier.h"
#include "crier/tray/rirurbox.h"
#include "crier/tray/tick.h"
#include "crier/tray/traycontroller.h"
#include "platform/clock.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "store/database.h"
#include "support/testsupport.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

namespace {
// Runs Rirur's tick against a notification server on a private bus and compares what the server
// received, which boxes were logged and which snoozes were saved. The tick runs on the main
// thread; the server answers on its own thread, and its signals return over the bus, so results of
// an action are waited for with a running event loop. The bus address must be in the environment
// before the first notification, and the server's name is taken before each test and given up
// after it. Server records pile up over the whole run, so tests count from the size they found.
const QString kService = "org.freedesktop.Notifications";
const QString kPath = "/org/freedesktop/Notifications";
// The hook is installed as a plain function and can capture nothing, so the test passes its action
// in, and gets the outcome back, through these two globals.
std::function<void()> g_invoke;
bool g_answered = false;
// While the box is "open": the user answers the notification instead.
void answerThroughTheBus(const Msg::Shown &)
{
    // Must be set before the hook runs: calling an empty std::function throws.
    g_invoke();
    // qWaitFor() keeps processing events, which lets the signal from the bus arrive while the box
    // still counts as open. A negative pendingAnswer() means no answer yet.
    g_answered = QTest::qWaitFor([] { return RirurBoxes::Seam::pendingAnswer() >= 0; }, 10000);
}
}

// What a desktop's notification server does, as far as Rirur uses it. Lives on a thread of
// its own: Rirur's call waits for its answer on the main one.
class NotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Received {
        QString app, summary, body;
        QStringList actions;
        // Stays invalid, with a width of -1, unless Notify() finds a usable picture, so the test's
        // minimum width fails without one.
        QSize image;
        // In the notification protocol -1 leaves the time to the server and 0 means no expiry; -2
        // is neither, so it can't pass for a received value.
        int timeout = -2;
    };
    // Returns a copy made under the lock, because the test reads on the main thread while Notify()
    // appends on the server's.
    QList<Received> received()
    {
        QMutexLocker l(&m_lock);
        return m_received;
    }
    QList<uint> closed()
    {
        QMutexLocker l(&m_lock);
        return m_closed;
    }

public slots:
    // Exported as a slot, so its name and parameter types are the D-Bus method's signature;
    // changing one makes callers miss it. The unnamed parameters are the id to replace and the
    // icon name, which the tests don't look at.
    uint Notify(const QString &app, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &hints, int timeout)
    {
        Received r{app, summary, body, actions, {}, timeout};
        if (hints.contains("image-data")) {
            // A structure inside a variant arrives still packed as a QDBusArgument and must be
            // read field by field in the protocol's order.
            const QDBusArgument a = hints.value("image-data").value<QDBusArgument>();
            int w = 0, h = 0, stride = 0, bits = 0, channels = 0;
            bool alpha = false;
            QByteArray data;
            a.beginStructure();
            a >> w >> h >> stride >> alpha >> bits >> channels >> data;
            a.endStructure();
            // The size is recorded only for 8-bit, four-channel data whose length matches: 32 rows
            // with a stride of 128 need 4096 bytes. Widening the stride first keeps the product
            // from overflowing int.
            if (data.size() == qsizetype(stride) * h && channels == 4 && bits == 8)
                r.image = QSize(w, h);
        }
        QMutexLocker l(&m_lock);
        m_received << r;
        // The list is never emptied, so an id is the entry's position plus one. Tests rely on this
        // to predict the next id as the old size plus one.
        return uint(m_received.size()); // ids from 1
    }
    void CloseNotification(uint id)
    {
        {
            // The inner scope frees the mutex before the signal goes out, so nothing connected to
            // it runs under the lock.
            QMutexLocker l(&m_lock);
            m_closed << id;
        }
        // Reason 3 is the protocol's code for a notification closed by a call to
        // CloseNotification.
        emit NotificationClosed(id, 3);
    }
    // Listing "actions" tells a client that buttons can be offered.
    QStringList GetCapabilities() { return {"actions", "body"}; }

signals:
    void ActionInvoked(uint id, const QString &key);
    void NotificationClosed(uint id, uint reason);

private:
    QMutex m_lock;
    QList<Received> m_received;
    QList<uint> m_closed;
};

// Owns the bus process, the server's thread and the server for the whole run, while the platform,
// the database and the clock are set anew for each test. The helpers that touch the server's
// connection go through its thread.
class TrayNotifyTest : public QObject
{
    Q_OBJECT
    QProcess m_bus;
    QString m_address;
    QThread m_thread;
    NotificationServer *m_server = nullptr;
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<DataBase> m_db;

    static void setting(const QString &key, const QString &value)
    {
        IniFile ini(Paths::settingsFile());
        ini.writeString("Rirur", key, value);
        // QVERIFY in a helper returns from the helper only; the test is marked as failed, but its
        // caller goes on.
        QVERIFY(ini.sync());
    }
    void add(QTime t, const QString &text)
    {
        // encode() yields the row's column values for a daily message at t, so the tests needn't
        // know how a schedule is stored. The values bind by position and must keep the order of
        // the question marks.
        const CrierRules::Fields f = CrierRules::encode(CrierRules::Daily, {}, t, 1, 1, 1);
        m_db->exec("INSERT INTO Rirur (TypeMess, Data, Times, Message, Sound, Num, Mon, Hour, Min, Day, Year) "
                   "VALUES (?, ?, ?, ?, 'Default', ?, ?, ?, ?, ?, -1)",
                   {f.typeMess, f.data, f.times, text, f.num, f.mon, f.hour, f.min, f.day});
    }
    static void at(int h, int m, int s = 0) { Clock::setFixed(QDateTime(QDate(2010, 3, 5), QTime(h, m, s))); }
    static QStringList boxTexts()
    {
        QStringList l;
        for (const Msg::Shown &b : Msg::Seam::log())
            l << b.text;
        return l;
    }
    // The server takes its name on the bus, or gives it up (no server answers then).
    void serve(bool on)
    {
        bool ok = false;
        // Runs on the server's thread and waits, which is why the lambda may write to the local
        // ok. Called from that thread itself, it would deadlock.
        QMetaObject::invokeMethod(
            m_server,
            [this, on, &ok] {
                // Looks up the connection opened in initTestCase() by its name. Giving up the
                // service name leaves that connection and the exported object in place, so the
                // server can come back.
                QDBusConnection c(QStringLiteral("notificationServer"));
                ok = on ? c.registerService(kService) : c.unregisterService(kService);
            },
            Qt::BlockingQueuedConnection);
        QVERIFY(ok);
    }
    void invoke(uint id, const QString &key)
    {
        // Only queues the signal and returns at once, hence the captures by value; callers must
        // wait for the effect.
        QMetaObject::invokeMethod(m_server, [this, id, key] { emit m_server->ActionInvoked(id, key); });
    }
    // Loads a fresh state from disk, so it proves that a snooze was saved and not just held in
    // memory.
    static QList<Snooze> savedSnoozes()
    {
        RirurState st;
        st.load();
        return st.snoozes;
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
            QSKIP("dbus-daemon is not installed (scripts/deps.sh installs it)");
        // --nofork keeps the daemon as this QProcess's child, so that it can be stopped later;
        // --print-address=1 writes the bus address to standard output, where it is read below.
        m_bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1", "--address=unix:tmpdir=/tmp"});
        QVERIFY(m_bus.waitForStarted());
        // Also stops waiting when the daemon exits early; the address is then empty and the check
        // below reports its error output.
        QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine() || m_bus.state() != QProcess::Running, 20000);
        m_address = QString::fromLatin1(m_bus.readLine()).trimmed();
        QVERIFY2(!m_address.isEmpty(), m_bus.readAllStandardError().constData());
        // Rirur's side connects to "the session bus" at its first notification: this one.
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toLatin1());

        // Has no parent, since moveToThread() refuses an object with one; deletion is tied to the
        // end of its thread instead.
        m_server = new NotificationServer;
        m_server->moveToThread(&m_thread);
        connect(&m_thread, &QThread::finished, m_server, &QObject::deleteLater);
        m_thread.start();
        bool ok = false;
        QMetaObject::invokeMethod(
            m_server,
            [this, &ok] {
                // Opened from the server's thread under a name of its own, apart from the session
                // bus connection that Rirur's side uses.
                QDBusConnection c = QDBusConnection::connectToBus(m_address, QStringLiteral("notificationServer"));
                ok = c.isConnected()
                    && c.registerObject(kPath, m_server,
                                        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
            },
            Qt::BlockingQueuedConnection);
        QVERIFY(ok);
    }
    void cleanupTestCase()
    {
        // Has to come before quit(): the blocking call needs the thread's event loop still
        // running. m_server is null if initTestCase() ended before creating it.
        if (m_server)
            QMetaObject::invokeMethod(
                m_server, [] { QDBusConnection::disconnectFromBus(QStringLiteral("notificationServer")); },
                Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
        if (m_bus.state() != QProcess::NotRunning) {
            m_bus.terminate();
            m_bus.waitForFinished(5000);
        }
    }
    void init()
    {
        // The order matters: fresh data is installed before the database file is opened and
        // settings are written. The state file goes too, so no snooze from an earlier test falls
        // due. 14:07:10 lies within the minute of the messages that the tests add at 14:07.
        m_platform = std::make_unique<FakePlatform>();
        TestSupport::installFreshData();
        TestSupport::enableSeams();
        RirurBoxes::Seam::clear();
        QFile::remove(RirurState::file());
        m_db = std::make_unique<DataBase>("NotifyTestWriter");
        m_db->setFile(Paths::databaseFile());
        m_db->connectDb();
        setting("bdays", "0");
        at(14, 7, 10);
        serve(true);
    }
    void cleanup()
    {
        Msg::Seam::setHook(nullptr);
        serve(false);
        m_db.reset();
        m_platform.reset();
        Clock::reset();
    }

    void shownAsTheSettingsSay_data()
    {
        QTest::addColumn<QString>("notify");
        QTest::addColumn<bool>("notification");
        QTest::addColumn<bool>("box");
        // An empty value leaves the setting unwritten, so this row covers the default.
        QTest::newRow("boxes (default)") << QString() << false << true;
        QTest::newRow("notifications") << "1" << true << false;
        QTest::newRow("both") << "2" << true << true;
    }
    void shownAsTheSettingsSay()
    {
        QFETCH(QString, notify);
        QFETCH(bool, notification);
        QFETCH(bool, box);
        if (!notify.isEmpty())
            setting("notify", notify);
        add(QTime(14, 7), "Зарядка");
        const int before = m_server->received().size();
        RirurTick tick;
        TrayController tray(&tick); // gives the notifications the tray's icon
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        // Only what came after the tick counts; earlier rows and tests have left their entries in
        // the same list.
        const QList<NotificationServer::Received> got = m_server->received().mid(before);
        QCOMPARE(got.size(), notification ? 1 : 0);
        if (notification) {
            QCOMPARE(got[0].app, QString("Rirur"));
            QCOMPARE(got[0].summary, QString("Сообщение глашатая"));
            QCOMPARE(got[0].body, QString("Ежедневное сообщение: Зарядка"));
            // Actions travel as a flat list of pairs, a key followed by its label; the key is what
            // ActionInvoked sends back.
            QCOMPARE(got[0].actions, (QStringList{"snooze", "Отложить", "ok", "OK"}));
            QVERIFY2(got[0].image.width() >= 32 && got[0].image.width() == got[0].image.height(),
                     "no icon in the image-data hint");
            QCOMPARE(got[0].timeout, 0); // stays until answered, as a box does
        }
        QCOMPARE(boxTexts(), box ? QStringList{"Ежедневное сообщение: Зарядка"} : QStringList{});
        // With notifications alone nobody has answered, so one stays open. With both, the box's
        // return settles the message and leaves none.
        QCOMPARE(tick.notificationsOpen(), notification && !box ? 1 : 0);
    }

    // "Отложить" puts the message off as the box's first choice does; "OK" closes it.
    void actionAnswersTheMessage_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("comesBack");
        QTest::newRow("Отложить") << "snooze" << true;
        QTest::newRow("OK") << "ok" << false;
    }
    void actionAnswersTheMessage()
    {
        QFETCH(QString, key);
        QFETCH(bool, comesBack);
        setting("notify", "1");
        add(QTime(14, 7), "Зарядка");
        RirurTick tick;
        const int before = m_server->received().size();
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        QCOMPARE(m_server->received().size(), before + 1);
        // If the server held 3 entries before, this notification is the fourth and has id 4.
        const uint id = uint(before + 1);
        invoke(id, key);
        // The answer crosses the bus and two threads, so both the open count and the close are
        // polled while events are processed.
        QTRY_COMPARE_WITH_TIMEOUT(tick.notificationsOpen(), 0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(m_server->closed().contains(id), 10000);
        // Five minutes from the message's minute, 14:07, gives 14:12; the seconds of the current
        // time, 14:07:10, play no part.
        const qint64 snoozedTo = WallClock::minuteOf(QDateTime(QDate(2010, 3, 5), QTime(14, 7))) + 5;
        const QList<Snooze> saved = savedSnoozes();
        QCOMPARE(saved.size(), comesBack ? 1 : 0);
        if (comesBack)
            QCOMPARE(saved[0].at, snoozedTo);
        // Moves into the snoozed minute. After "OK" the same tick must show nothing, which also
        // proves that the 14:07 message is not repeated.
        at(14, 12, 10);
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        // Skips the first notification as well, leaving just what the second tick sent.
        const QList<NotificationServer::Received> got = m_server->received().mid(before + 1);
        QCOMPARE(got.size(), comesBack ? 1 : 0);
        if (comesBack)
            QCOMPARE(got[0].body, QString("Ежедневное сообщение: Зарядка"));
        QVERIFY(Msg::Seam::log().isEmpty());
    }

    // Both shown: an action on the notification answers the open box, once.
    void actionAnswersTheOpenBox()
    {
        setting("notify", "2");
        add(QTime(14, 7), "Зарядка");
        RirurTick tick;
        const int before = m_server->received().size();
        // The id has to be worked out before the tick, because the hook fires inside run(), when
        // the notification is already out.
        g_invoke = [this, before] { invoke(uint(before + 1), "snooze"); };
        Msg::Seam::setHook(&answerThroughTheBus);
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        QVERIFY2(g_answered, "no answer came through the bus while the box was open");
        const QList<Snooze> saved = savedSnoozes();
        // One saved snooze shows that the notification's action and the box's return did not each
        // put the message off.
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved[0].at, WallClock::minuteOf(QDateTime(QDate(2010, 3, 5), QTime(14, 7))) + 5);
        // The close reaches the server over the bus a moment later.
        QTRY_VERIFY_WITH_TIMEOUT(m_server->closed().contains(uint(before + 1)), 10000);
        QCOMPARE(tick.notificationsOpen(), 0);
    }

    // Where no notification server answers, the boxes as before.
    void withoutAServerBoxesAsBefore()
    {
        serve(false);
        setting("notify", "1");
        add(QTime(14, 7), "Зарядка");
        const int before = m_server->received().size();
        RirurTick tick;
        QCOMPARE(tick.run(), RirurTick::Result::Done);
        // The setting asks for notifications alone, yet the box appears because the name has no
        // owner on the bus.
        QCOMPARE(boxTexts(), QStringList{"Ежедневное сообщение: Зарядка"});
        QCOMPARE(m_server->received().size(), before);
        QCOMPARE(tick.notificationsOpen(), 0);
        // cleanup() gives the name up again and checks that this worked; releasing a name that
        // isn't held returns false.
        serve(true);
    }
};

QTEST_MAIN(TrayNotifyTest)
#include "tray_notify_tst.moc"
