// Rirur's boxes among other programs' windows: on an X server of the test's own (Xvfb) with a
// window manager (openbox), both started here. The other program is this executable again in
// the role of an editor, so that its windows are no kin of the box's.
#include "crier/rules.h"
#include "crier/tray/rirurbox.h"
#include "crier/tray/tick.h"
#include "crier/tray/traycontroller.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "store/database.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>
#include <memory>

namespace {
const char *const kRole = "QM_FOCUS_ROLE";

// The other program: one window with a line edit, at the top left; it prints its window id
// once shown and its text at every change.
int runEditor(int argc, char **argv, bool onTop)
{
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(onTop ? "поверх" : "редактор");
    if (onTop)
        w.setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *edit = new QLineEdit(&w);
    (new QVBoxLayout(&w))->addWidget(edit);
    w.setGeometry(onTop ? 600 : 20, 20, 300, 200);
    QObject::connect(edit, &QLineEdit::textChanged, [](const QString &t) {
        std::printf("text:%s\n", t.toUtf8().constData());
        std::fflush(stdout);
    });
    w.show();
    std::printf("window:%llu\n", static_cast<unsigned long long>(w.winId()));
    std::fflush(stdout);
    return app.exec();
}

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The root window's list of window ids in a property, e.g. _NET_CLIENT_LIST_STACKING
// (bottom to top) or _NET_ACTIVE_WINDOW.
QList<WId> rootWindows(const char *property)
{
    QList<WId> ids;
    static const QRegularExpression hex("0x[0-9a-fA-F]+");
    const QString out = run("xprop", {"-root", property});
    for (auto it = hex.globalMatch(out); it.hasNext();)
        ids << it.next().captured().mid(2).toULongLong(nullptr, 16);
    return ids;
}
WId activeWindow()
{
    return rootWindows("_NET_ACTIVE_WINDOW").value(0);
}
QList<WId> stacking()
{
    return rootWindows("_NET_CLIENT_LIST_STACKING");
}
bool waitFor(const std::function<bool()> &done, int ms = 10000)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(50);
    }
    return true;
}
// Clicks and keys as the user gives them: through the X server, to whatever has the focus.
void xdotool(const QStringList &args)
{
    run("xdotool", args);
}

class Editor
{
public:
    explicit Editor(bool onTop = false)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kRole, onTop ? "top" : "editor");
        m_p.setProcessEnvironment(env);
        m_p.start(QCoreApplication::applicationFilePath(), {});
        waitFor([this] {
            read();
            return m_id != 0 && stacking().contains(m_id);
        });
    }
    ~Editor()
    {
        m_p.terminate();
        if (!m_p.waitForFinished(5000)) {
            m_p.kill();
            m_p.waitForFinished();
        }
    }
    WId id() const { return m_id; }
    QString text()
    {
        read();
        return m_text;
    }

private:
    void read()
    {
        while (m_p.canReadLine()) {
            const QString line = QString::fromUtf8(m_p.readLine()).chopped(1);
            if (line.startsWith("window:"))
                m_id = line.mid(7).toULongLong();
            else if (line.startsWith("text:"))
                m_text = line.mid(5);
        }
    }
    QProcess m_p;
    WId m_id = 0;
    QString m_text;
};
}

class TrayFocusTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<FakePlatform> m_platform;

    // Runs `look` once a box is open and managed by the window manager, then closes the box
    // if it is still open; false when no box came.
    static bool whileBoxIsOpen(const std::function<void(RirurBox *)> &look, const std::function<void()> &open)
    {
        bool came = false;
        QTimer::singleShot(0, [&] {
            came = waitFor([] { return RirurBoxes::openBox() && stacking().contains(RirurBoxes::openBox()->winId()); });
            if (came)
                look(RirurBoxes::openBox());
            if (RirurBox *box = RirurBoxes::openBox())
                box->reject();
        });
        open();
        return came;
    }

private slots:
    void initTestCase()
    {
        if (!qEnvironmentVariableIsEmpty("QM_FOCUS_SKIP"))
            QSKIP(qPrintable(qEnvironmentVariable("QM_FOCUS_SKIP")));
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    }
    void init()
    {
        m_platform = std::make_unique<FakePlatform>();
        TestSupport::installFreshData();
    }
    void cleanup()
    {
        m_platform.reset();
        Clock::reset();
    }

    // A box that appears while the user types in another program takes none of the keys.
    void boxDoesNotTakeTheFocus()
    {
        Editor editor;
        QVERIFY(editor.id());
        QVERIFY(waitFor([&] { return activeWindow() == editor.id(); }));
        WId activeAtBox = 0;
        bool boxOpenAfterKeys = false;
        QString typed;
        QVERIFY(whileBoxIsOpen(
            [&](RirurBox *box) {
                activeAtBox = activeWindow();
                // A Space and an Enter would close a box that had the focus.
                xdotool({"type", "--delay", "20", "a b"});
                xdotool({"key", "Return"});
                waitFor([&] { return editor.text() == "a b" || !box->isVisible(); }, 5000);
                typed = editor.text();
                boxOpenAfterKeys = box->isVisible();
            },
            [] { RirurBoxes::message("Ежедневное сообщение: Зарядка"); }));
        QCOMPARE(activeAtBox, editor.id());
        QCOMPARE(typed, QString("a b"));
        QVERIFY(boxOpenAfterKeys);
    }

    // A click in another window gives that window the focus and leaves the box above it.
    void boxStaysAboveAfterAClickElsewhere()
    {
        Editor editor;
        QVERIFY(waitFor([&] { return activeWindow() == editor.id(); }));
        WId activeAfterClick = 0;
        QList<WId> order;
        WId boxId = 0;
        QVERIFY(whileBoxIsOpen(
            [&](RirurBox *box) {
                boxId = box->winId();
                xdotool({"mousemove", "--window", QString::number(editor.id()), "40", "40", "click", "1"});
                waitFor([&] { return stacking().indexOf(editor.id()) > stacking().indexOf(boxId); }, 2000);
                activeAfterClick = activeWindow();
                order = stacking();
            },
            [] { RirurBoxes::message("Ежедневное сообщение: Зарядка"); }));
        QCOMPARE(activeAfterClick, editor.id());
        QVERIFY2(order.indexOf(boxId) > order.indexOf(editor.id()), "the box went behind the clicked window");
    }

    // While a box waits, a message falling due brings it to the top (without the focus), above
    // even a window that keeps itself above others.
    void waitingBoxIsRaisedWhenANewOneFallsDue()
    {
        {
            DataBase db("FocusTestWriter");
            db.setFile(Paths::databaseFile());
            db.connectDb();
            for (const QTime t : {QTime(14, 7), QTime(14, 8)}) {
                const CrierRules::Fields f = CrierRules::encode(CrierRules::Daily, {}, t, 1, 1, 1);
                db.exec("INSERT INTO Rirur (TypeMess, Data, Times, Message, Sound, Num, Mon, Hour, Min, Day, Year) "
                        "VALUES (?, ?, ?, 'Пора', 'Default', ?, ?, ?, ?, ?, -1)",
                        {f.typeMess, f.data, f.times, f.num, f.mon, f.hour, f.min, f.day});
            }
        }
        Editor editor;
        QVERIFY(waitFor([&] { return activeWindow() == editor.id(); }));
        Clock::setFixed(QDateTime(QDate(2010, 3, 5), QTime(14, 7, 10)));
        RirurTick tick;
        std::unique_ptr<Editor> top;
        QList<WId> before, after;
        WId boxId = 0, activeAfter = 0;
        RirurTick::Result second = RirurTick::Result::Done;
        QVERIFY(whileBoxIsOpen(
            [&](RirurBox *box) {
                boxId = box->winId();
                // A window that keeps itself above others comes over the box; the user goes
                // on typing in the editor.
                top = std::make_unique<Editor>(true);
                waitFor([&] { return activeWindow() == top->id(); });
                xdotool({"mousemove", "--window", QString::number(editor.id()), "40", "40", "click", "1"});
                waitFor([&] { return activeWindow() == editor.id(); });
                before = stacking();
                Clock::setFixed(QDateTime(QDate(2010, 3, 5), QTime(14, 8, 5)));
                second = tick.run();
                waitFor([&] { return stacking().indexOf(boxId) > stacking().indexOf(top->id()); }, 3000);
                after = stacking();
                activeAfter = activeWindow();
            },
            [&] { tick.run(); }));
        QVERIFY(top && top->id());
        QCOMPARE(second, RirurTick::Result::Skipped);
        QVERIFY2(before.indexOf(top->id()) > before.indexOf(boxId), "the other window did not come above the box");
        QVERIFY2(after.indexOf(boxId) > after.indexOf(top->id()), "the waiting box was not raised");
        QCOMPARE(activeAfter, editor.id());
    }

    // The tray icon is the way to the box from the keyboard's side: a click gives it the focus.
    void trayIconGivesTheBoxTheFocus()
    {
        Editor editor;
        QVERIFY(waitFor([&] { return activeWindow() == editor.id(); }));
        RirurTick tick;
        TrayController tray(&tick);
        WId boxId = 0;
        bool active = false;
        QVERIFY(whileBoxIsOpen(
            [&](RirurBox *box) {
                boxId = box->winId();
                emit tray.trayIcon()->activated(QSystemTrayIcon::Trigger);
                active = waitFor([&] { return activeWindow() == boxId; }, 3000);
            },
            [] { RirurBoxes::message("Ежедневное сообщение: Зарядка"); }));
        QVERIFY2(active, "the box did not get the focus");
    }
};

// Starts the X server and the window manager, runs the tests in a second copy of this program
// on that display, and stops both.
int main(int argc, char **argv)
{
    const QByteArray role = qgetenv(kRole);
    if (role == "editor" || role == "top")
        return runEditor(argc, argv, role == "top");
    if (role == "tests") {
        QApplication app(argc, argv);
        TrayFocusTest t;
        return QTest::qExec(&t, argc, argv);
    }

    QCoreApplication app(argc, argv);
    QStringList missing;
    for (const char *tool : {"Xvfb", "openbox", "xprop", "xdotool"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            missing << tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kRole, "tests");
    QProcess xvfb, wm;
    if (missing.isEmpty()) {
        xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        if (xvfb.waitForStarted() && xvfb.waitForReadyRead(20000)) {
            const QString display = ":" + QString::fromLatin1(xvfb.readLine()).trimmed();
            env.insert("DISPLAY", display);
            env.insert("QT_QPA_PLATFORM", "xcb");
            qputenv("DISPLAY", display.toLatin1());
            wm.setProcessEnvironment(env);
            wm.start("openbox", {"--sm-disable"});
            // The manager is ready once it names itself on the root window.
            QDeadlineTimer ready(20000);
            while (!ready.hasExpired() && !run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"))
                QThread::msleep(100);
            if (ready.hasExpired())
                env.insert("QM_FOCUS_SKIP", "openbox did not start on the virtual display");
        } else {
            env.insert("QM_FOCUS_SKIP", "Xvfb did not start");
        }
    } else {
        env.insert("QM_FOCUS_SKIP", "not installed (scripts/deps.sh installs them): " + missing.join(", "));
        env.insert("QT_QPA_PLATFORM", "offscreen");
    }
    if (env.contains("QM_FOCUS_SKIP"))
        env.insert("QT_QPA_PLATFORM", "offscreen");

    QProcess tests;
    tests.setProcessEnvironment(env);
    tests.setProcessChannelMode(QProcess::ForwardedChannels);
    tests.start(QCoreApplication::applicationFilePath(), app.arguments().mid(1));
    tests.waitForFinished(-1);
    const int rc = tests.exitStatus() == QProcess::NormalExit ? tests.exitCode() : 1;
    for (QProcess *p : {&wm, &xvfb}) {
        p->terminate();
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished();
        }
    }
    return rc;
}

#include "tray_focus_tst.moc"
