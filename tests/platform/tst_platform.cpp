#include "platform/autostart.h"
#include "platform/lazylibrary.h"
#include "platform/paths.h"
#include "platform/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    void secondCopyActivatesTheFirst()
    {
        SingleInstance first("mutex-a", "message-a");
        QVERIFY(first.acquire());
        QSignalSpy activated(&first, &SingleInstance::activationRequested);
        SingleInstance second("mutex-a", "message-a");
        QVERIFY(!second.acquire());
        QVERIFY(second.notifyRunning());
        QTRY_COMPARE(activated.count(), 1);
        SingleInstance other("mutex-b", "message-b"); // another program's mutex is independent
        QVERIFY(other.acquire());
    }

    // A copy that crashed or was killed leaves its lock file behind: the next start runs,
    // and holds the lock as the first did, until it ends.
    void lockFileLeftBehindDoesNotStopTheNextStart()
    {
        const QString lock = SingleInstance::runtimeFolder() + "/mutex-left.lock";
        QFile left(lock);
        QVERIFY(left.open(QIODevice::WriteOnly));
        left.write("4242\nQuillmere\nelsewhere\n");
        left.close();
        {
            SingleInstance next("mutex-left", "message-left");
            QVERIFY(next.acquire());
            SingleInstance third("mutex-left", "message-left");
            QVERIFY(!third.acquire());
        }
        SingleInstance afterwards("mutex-left", "message-left");
        QVERIFY(afterwards.acquire());
    }

    void secondStartOfTheRealProgram()
    {
        const QString exe = Paths::programFolder() + "/Quillmere";
        QVERIFY2(QFile::exists(exe), qPrintable(exe));
        QProcess first;
        first.start(exe, {});
        QVERIFY(first.waitForStarted());
        // The first copy holds its lock once it runs its start-up.
        const QString lock = SingleInstance::runtimeFolder() + "/{C68C1DD9-2CB0-4B2F-9A6A-29F4ADE5707D}.lock";
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(Paths::databaseFile()), 20000);
        QTest::qWait(300);
        // Archives and calendars are opened by the commands that use them, not by the start.
        QFile maps(QStringLiteral("/proc/%1/maps").arg(first.processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY(mapped.contains("libQt6Core"));
        QVERIFY2(!mapped.contains("libzip") && !mapped.contains("libical"),
                 "a library opened at its first use was loaded at start");
        QProcess second;
        second.start(exe, {});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running); // the first goes on
        first.terminate();
        if (!first.waitForFinished(5000))
            first.kill();
    }

    // Sounds play through a module beside the programs, loaded at the first sound.
    void soundModuleBesideThePrograms()
    {
        const QString folder = qEnvironmentVariable("QM_PROGRAM_DIR");
        if (folder.isEmpty())
            QSKIP("QM_PROGRAM_DIR is not set (run through ctest)");
        QLibrary module(folder + "/qm_sound");
        using Play = void (*)(const QString &);
        auto play = reinterpret_cast<Play>(module.resolve("qm_play_sound"));
        // Resolved only: playing here would reach for a sound server the machine may lack.
        QVERIFY2(play, qPrintable(module.errorString()));
    }

    void libraryMissingAtFirstUseIsToldInRussian()
    {
        LazyLibrary missing("libqm-no-such-library.so.0", "библиотеку для проверки");
        for (int attempt = 0; attempt < 2; ++attempt) { // asked again, it answers the same
            QString why;
            QVERIFY(!missing.load(&why));
            QVERIFY2(why.startsWith("Не удалось загрузить библиотеку для проверки (libqm-no-such-library.so.0)"),
                     qPrintable(why));
        }
        LazyLibrary present("libz.so.1", "библиотеку сжатия");
        QVERIFY(present.load());
        using Version = const char *(*)();
        QVERIFY(QByteArray(reinterpret_cast<Version>(present.symbol("zlibVersion"))()).startsWith("1."));
    }

    void autostartEntryWrittenOnceAndNeverChanged()
    {
        const QString entry = Autostart::entryLocation();
        QFile::remove(entry);
        QVERIFY(Autostart::ensureEntry("/opt/Quill mere/Rirur"));
        QFile f(entry);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString body = QString::fromUtf8(f.readAll());
        f.close();
        QVERIFY(body.contains("Exec=\"/opt/Quill mere/Rirur\""));
        QVERIFY(Autostart::ensureEntry("/elsewhere/Rirur"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), body);
    }
};

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
