// The real Rirur executable: single instance, the start-up rule, and a due message and a
// caught-up one on an X display of its own (Xvfb, started and stopped here).
#include "crier/rules.h"
#include "crier/tray/rirurstate.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/singleinstance.h"
#include "store/database.h"
#include "support/testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TrayProgramTest : public QObject
{
    Q_OBJECT
    std::vector<std::unique_ptr<QProcess>> m_procs;
    std::unique_ptr<QTemporaryDir> m_other; // the folders of a second user's Rirur

    QProcess *start(const QString &program, const QStringList &args,
                    const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
    {
        m_procs.push_back(std::make_unique<QProcess>());
        QProcess *p = m_procs.back().get();
        p->setProcessEnvironment(env);
        p->start(program, args);
        return p;
    }
    static QString rirur() { return Paths::rirurExecutable(); }
    static QString lockFile() { return SingleInstance::runtimeFolder() + "/My application name.lock"; }
    static void setting(const QString &key, const QString &value)
    {
        IniFile ini(Paths::settingsFile());
        ini.writeString("Rirur", key, value);
        QVERIFY(ini.sync());
    }

    // The titles looked for are the Russian ones, whatever the machine's language.
    static void installRussianData()
    {
        TestSupport::installFreshData();
        IniFile ini(Paths::settingsFile());
        ini.writeString("Language", "LangName", "ru");
        QVERIFY(ini.sync());
    }

private slots:
    void init()
    {
        installRussianData();
        QFile::remove(lockFile());
        QFile::remove(RirurState::file());
    }
    void cleanup()
    {
        // Rirur first, then the X server it is shown on.
        for (auto it = m_procs.rbegin(); it != m_procs.rend(); ++it) {
            if ((*it)->state() != QProcess::NotRunning) {
                (*it)->terminate();
                if (!(*it)->waitForFinished(5000)) {
                    (*it)->kill();
                    (*it)->waitForFinished(5000);
                }
            }
        }
        m_procs.clear();
        m_other.reset();
    }

    void secondStartEndsAndTheFirstRunsOn()
    {
        QProcess *first = start(rirur(), {});
        QVERIFY(first->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lockFile()), 15000);
        QProcess *second = start(rirur(), {});
        QVERIFY(second->waitForFinished(15000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(first->state(), QProcess::Running);
    }

    void onstartOffEndsAtStart()
    {
        setting("onstart", "0");
        QProcess *p = start(rirur(), {});
        QVERIFY(p->waitForFinished(15000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
    }

    void dueMessageAppearsOnScreen()
    {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        const QString xwininfo = QStandardPaths::findExecutable("xwininfo");
        if (xvfb.isEmpty())
            QSKIP("Xvfb is not installed");
        if (xwininfo.isEmpty())
            QSKIP("xwininfo (x11-utils) is not installed");

        // -displayfd: the server picks a free display and writes its number to stdout.
        QProcess *x = start(xvfb, {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        QVERIFY(x->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(x->canReadLine() || x->state() != QProcess::Running, 20000);
        const QString display = ":" + QString::fromLatin1(x->readLine()).trimmed();
        QVERIFY2(display.size() > 1, qPrintable(QString::fromLocal8Bit(x->readAllStandardError())));

        // Two Rirur at once, each with folders of its own. The first has never run: the
        // first tick, 59 seconds after start, shows a daily message of its minute (and of a few
        // seconds later, in case the start-up crosses into the next minute). The second ran
        // until ten minutes ago: a daily message due five minutes before it starts is caught up
        // in the window of missed messages, which comes at start.
        if (QTime::currentTime().second() < 3) // more than two minutes late at the first tick
            QTest::qWait(3000);
        const QDateTime now = QDateTime::currentDateTime();
        const QDateTime firstTick = now.addSecs(59);
        auto addDaily = [](const QList<QDateTime> &times) {
            DataBase db("TrayProgramWriter");
            db.setFile(Paths::databaseFile());
            db.connectDb();
            for (const QDateTime &t : times) {
                const CrierRules::Fields f = CrierRules::encode(CrierRules::Daily, {}, t.time(), 1, 1, 1);
                db.exec("INSERT INTO Rirur (TypeMess, Data, Times, Message, Sound, Num, Mon, Hour, Min, Day, Year) "
                        "VALUES (?, ?, ?, 'Пора', 'Default', ?, ?, ?, ?, ?, -1)",
                        {f.typeMess, f.data, f.times, f.num, f.mon, f.hour, f.min, f.day});
            }
        };
        addDaily({firstTick, firstTick.addSecs(6)});

        m_other = std::make_unique<QTemporaryDir>();
        QTemporaryDir &other = *m_other;
        QVERIFY(other.isValid());
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(other.filePath("data")));
        installRussianData();
        addDaily({now.addSecs(-300)});
        qputenv("XDG_DATA_HOME", dataHome);
        RirurState ran;
        ran.covered = WallClock::minuteOf(now.addSecs(-600));
        QVERIFY(ran.save(other.filePath("state/Quillmere Pro/rirur.state")));
        QVERIFY(QDir().mkpath(other.filePath("runtime")));
        QFile::setPermissions(other.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        env.insert("QT_QPA_PLATFORM", "xcb");
        QProcessEnvironment otherEnv = env;
        otherEnv.insert("XDG_DATA_HOME", other.filePath("data"));
        otherEnv.insert("XDG_STATE_HOME", other.filePath("state"));
        otherEnv.insert("XDG_RUNTIME_DIR", other.filePath("runtime"));
        QProcess *r = start(rirur(), {}, env);
        QProcess *caughtUp = start(rirur(), {}, otherEnv);
        QVERIFY(r->waitForStarted());
        QVERIFY(caughtUp->waitForStarted());

        QString tree;
        auto windows = [&] {
            QProcess w;
            w.start(xwininfo, {"-root", "-tree", "-display", display});
            w.waitForFinished(10000);
            tree = QString::fromUtf8(w.readAllStandardOutput());
            return tree;
        };
        auto both = [&] {
            windows();
            return (tree.contains("\"Сообщение глашатая\"") && tree.contains("\"Пропущенные сообщения\""))
                || r->state() != QProcess::Running || caughtUp->state() != QProcess::Running;
        };
        QTRY_VERIFY_WITH_TIMEOUT(both(), 100000);
        QCOMPARE(r->state(), QProcess::Running);
        QCOMPARE(caughtUp->state(), QProcess::Running);
        QVERIFY2(tree.contains("\"Сообщение глашатая\""), qPrintable(tree));
        QVERIFY2(tree.contains("\"Пропущенные сообщения\""), qPrintable(tree));
        QVERIFY2(!tree.contains("Ошибочное действие"), qPrintable(tree));
    }
};

QTEST_GUILESS_MAIN(TrayProgramTest)
#include "tray_program_tst.moc"
