#include "app/mainwindow.h"
#include "app/startup.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/singleinstance.h"
#include "store/database.h"
#include "support/testsupport.h"
#include "sync/davtypes.h"
#include "ui/page.h"

#include "privatebus.h"
#include "radicale.h"
#include "syncui/syncconfig.h"
#include "syncui/syncpassword.h"
#include "syncui/syncrunner.h"

#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTcpServer>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

namespace {
// An address where nothing listens.
QUrl unreachable()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return QUrl(QString("http://127.0.0.1:%1/").arg(probe.serverPort()));
}

SyncConfig configFor(const QUrl &server, int every = 15)
{
    SyncConfig c;
    c.server = server;
    c.user = Radicale::kUser;
    c.notebook = server.resolved(QUrl("anna/notes/"));
    c.every = every;
    return c;
}

// The server's notebook collection made and the account saved with its password; `client`
// stays connected for the test to look at the server.
void notebookAccount(const QUrl &server, SyncConfig &c, std::unique_ptr<DavTransport> &client, int every = 15,
                     const QStringList &components = {"VTODO"}, const QByteArray &fingerprint = {})
{
    c = configFor(server, every);
    c.fingerprint = fingerprint;
    client = openDavTransport(c.account(Radicale::kPassword));
    DavDiscovery d;
    QVERIFY(client->discover(&d));
    c.notebook = d.calendarHome.resolved(QUrl("notes/"));
    QVERIFY(client->makeCalendar(c.notebook, "Блокнот", components));
    QVERIFY(c.save());
    SyncPassword::remember(c, Radicale::kPassword);
}

const QByteArray kServerTodo = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Device//EN\r\nBEGIN:VTODO\r\n"
                               "UID:from-the-server-1\r\nDTSTAMP:20270103T080000Z\r\nDTSTART;VALUE=DATE:20270110\r\n"
                               "SUMMARY:Пришло с сервера\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
}

class TestSyncRunner : public QObject
{
    Q_OBJECT
    PrivateBus m_bus; // no secret store answers
    FakePlatform m_platform;

    struct Bench {
        DataBase db{QStringLiteral("runnerTest")};
        QMainWindow window;
        std::unique_ptr<SyncRunner> runner;
        Bench()
        {
            db.setFile(TestSupport::installFreshData());
            db.connectDb();
            runner = std::make_unique<SyncRunner>(db, window.statusBar(), &window);
            runner->setParent(nullptr);
        }
    };
    // A Radicale of the test's own holding the saved account's notebook, and one record here.
    struct Served : Bench {
        Radicale server;
        SyncConfig c;
        std::unique_ptr<DavTransport> client;
    };
    static void serve(Served &s, const char *record, bool tls = false)
    {
        if (const QString why = s.server.start(tls); !why.isEmpty())
            QFAIL(qPrintable("Radicale (scripts/deps.sh) did not start: " + why));
        QByteArray print;
        if (tls) {
            print = runTool("openssl", {"x509", "-in", s.server.certificateFile(), "-noout", "-fingerprint", "-sha256"})
                        .trimmed()
                        .split('=')
                        .last()
                        .toUpper();
            QCOMPARE(print.count(':'), 31);
        }
        notebookAccount(s.server.url(), s.c, s.client, 15, {"VTODO"}, print);
        if (QTest::currentTestFailed())
            return;
        s.db.exec("INSERT INTO Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) "
                  "VALUES ('2027-01-10', '09:00:00', ?, 1, '001', 0, '202701100002')",
                  {QString::fromUtf8(record)});
    }
    // The record sent, then edited both here and on the server: the timer's sync opens the
    // conflict window.
    static ConflictDialog *conflicted(Served &s)
    {
        if (once(*s.runner, SyncRunner::Trigger::User).uploaded != 1)
            return nullptr;
        DavCollection notes;
        notes.url = s.c.notebook;
        DavChanges listing;
        QList<DavItem> items;
        if (!s.client->listEntries(s.c.notebook, &listing)
            || !s.client->multiget(notes, {listing.entries.value(0).href}, &items) || items.size() != 1)
            return nullptr;
        QByteArray theirs = items[0].data;
        theirs.replace(QString("Исходная").toUtf8(), QString("С сервера").toUtf8());
        if (!s.client->put(s.client->resolve(s.c.notebook, items[0].href), theirs, "text/calendar; charset=utf-8",
                           items[0].etag))
            return nullptr;
        s.db.exec("UPDATE Recs SET RecText = 'Моя правка' WHERE RecText = 'Исходная'");
        if (once(*s.runner, SyncRunner::Trigger::Timer).conflicts.size() != 1)
            return nullptr;
        ConflictDialog *window = s.runner->conflictWindow();
        return window && window->isVisible() ? window : nullptr;
    }
    static QStringList recordTexts(DataBase &db)
    {
        QStringList texts;
        for (QSqlQuery q = db.exec("SELECT RecText FROM Recs ORDER BY RecText"); q.next();)
            texts << q.value(0).toString();
        return texts;
    }

    // One attempt to its end.
    static SyncReport once(SyncRunner &r, SyncRunner::Trigger trigger)
    {
        QSignalSpy finished(&r, &SyncRunner::finished);
        r.syncNow(trigger);
        if (!finished.wait(30000))
            return {};
        return finished[0][0].value<SyncReport>();
    }

private slots:
    void initTestCase()
    {
        const QString why = m_bus.start();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        qRegisterMetaType<SyncReport>();
    }
    void init()
    {
        TestSupport::enableSeams();
        SyncPassword::forgetRun();
        MainWindow::setTrayCheck([] { return true; });
    }

    // The timer's attempts against a server that is not there: a status text each time, never a box;
    // the user's own attempt is told in one box.
    void timerNeverShowsABox()
    {
        Bench b;
        QVERIFY(configFor(unreachable(), 5).save());
        SyncPassword::remember(SyncConfig::load(), "pw");
        b.runner->settingsChanged();
        QVERIFY(b.runner->timer()->isActive());
        QCOMPARE(b.runner->timer()->interval(), 5 * 60 * 1000);
        for (int i = 0; i < 3; ++i) {
            const SyncReport r = once(*b.runner, SyncRunner::Trigger::Timer);
            QVERIFY(!r.ok);
            QCOMPARE(r.error.kind, DavError::Network);
        }
        QVERIFY2(TestSupport::shownTexts().isEmpty(), qPrintable(TestSupport::shownTexts().join('\n')));
        QVERIFY2(b.runner->statusText().startsWith("Синхронизация не выполнена"), qPrintable(b.runner->statusText()));
        auto *label = b.window.statusBar()->findChild<QLabel *>("syncStatus");
        QVERIFY(label);
        QCOMPARE(label->text(), b.runner->statusText());
        once(*b.runner, SyncRunner::Trigger::User);
        const QStringList shown = TestSupport::shownTexts();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith("Синхронизация не выполнена"), qPrintable(shown[0]));
        // Off: only on demand.
        QVERIFY(configFor(unreachable(), 0).save());
        b.runner->settingsChanged();
        QVERIFY(!b.runner->timer()->isActive());
    }

    // With nothing keeping the password it is asked once per run: declined, the timer does not
    // ask again, the user's own attempt does, and what was typed serves the rest of the run.
    void passwordAskedOncePerRun()
    {
        Bench b;
        QVERIFY(configFor(unreachable()).save());
        QStringList asked;
        b.runner->setPasswordPrompt([&asked](const SyncConfig &c) -> std::optional<QString> {
            asked << c.user;
            if (asked.size() == 1)
                return std::nullopt;
            return QString("typed-pw");
        });
        once(*b.runner, SyncRunner::Trigger::Start);
        QCOMPARE(asked.size(), 1);
        QVERIFY(b.runner->statusText().contains("пароль"));
        once(*b.runner, SyncRunner::Trigger::Timer);
        QCOMPARE(asked.size(), 1);
        once(*b.runner, SyncRunner::Trigger::User);
        QCOMPARE(asked, QStringList({"anna", "anna"}));
        once(*b.runner, SyncRunner::Trigger::Timer);
        QCOMPARE(asked.size(), 2);
        QCOMPARE(SyncPassword::find(SyncConfig::load()), std::optional<QString>("typed-pw"));
        QVERIFY(!IniFile(Paths::settingsFile()).exists("Sync", "password"));
    }

    // The last sync at exit: what was made just before reaches the server.
    void exitSendsTheLastChanges()
    {
        Served s;
        serve(s, "Перед выходом");
        if (QTest::currentTestFailed())
            return;
        s.runner->atExit(3000);
        DavChanges listing;
        QVERIFY(s.client->listEntries(s.c.notebook, &listing));
        QCOMPARE(listing.entries.size(), 1);
        s.runner->syncNow(SyncRunner::Trigger::User); // after exit began, nothing more starts
        QVERIFY(!s.runner->running());
        QVERIFY(TestSupport::shownTexts().isEmpty());
    }

    // A server that takes the connection and never answers does not hold the exit: the
    // request gives up, and nothing is shown.
    void exitDoesNotWaitForASilentServer()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        Bench b;
        QVERIFY(configFor(QUrl(QString("http://127.0.0.1:%1/").arg(silent.serverPort()))).save());
        SyncPassword::remember(SyncConfig::load(), "pw");
        QSignalSpy finished(b.runner.get(), &SyncRunner::finished);
        b.runner->atExit(300);
        QVERIFY(!b.runner->running() || finished.wait(10000));
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(!finished[0][0].value<SyncReport>().ok);
        QVERIFY(TestSupport::shownTexts().isEmpty());
    }

    // Exit while a sync or a conflict's answer waits on a server that took the connection and
    // went silent: the request is given up, not waited out to its own 15 s timeout, and nothing
    // is half done; the answer is asked again after the next start.
    void exitGivesUpWorkInFlight_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("sync") << false;
        QTest::newRow("conflict's answer") << true;
    }
    void exitGivesUpWorkInFlight()
    {
        QFETCH(bool, answer);
        Served s;
        QTcpServer silent;
        QSignalSpy finished(s.runner.get(), &SyncRunner::finished);
        if (answer) {
            serve(s, "Исходная");
            if (QTest::currentTestFailed())
                return;
            ConflictDialog *window = conflicted(s);
            QVERIFY(window);
            finished.clear();
            s.server.stop();
            QVERIFY(silent.listen(QHostAddress::LocalHost, quint16(s.c.server.port())));
            QTest::mouseClick(window->button(ConflictChoice::KeepBoth), Qt::LeftButton);
        } else {
            QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
            QVERIFY(configFor(QUrl(QString("http://127.0.0.1:%1/").arg(silent.serverPort()))).save());
            SyncPassword::remember(SyncConfig::load(), "pw");
            s.runner->syncNow(SyncRunner::Trigger::Timer);
        }
        QTRY_VERIFY_WITH_TIMEOUT(silent.hasPendingConnections(), 20000); // the request is in flight
        QElapsedTimer t;
        t.start();
        s.runner->atExit(300);
        QVERIFY2(t.elapsed() < 10000, qPrintable(QString::number(t.elapsed())));
        QVERIFY(TestSupport::shownTexts().isEmpty());
        if (!answer) {
            QTRY_COMPARE(finished.count(), 1);
            QVERIFY(!finished[0][0].value<SyncReport>().ok || finished[0][0].value<SyncReport>().cancelled);
            return;
        }
        QCOMPARE(recordTexts(s.db), QStringList({"Моя правка"}));
        silent.close();
        QString why = s.server.restart();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        DavChanges listing;
        QVERIFY(s.client->listEntries(s.c.notebook, &listing));
        QCOMPARE(listing.entries.size(), 1);
        SyncRunner next(s.db, s.window.statusBar(), &s.window);
        QCOMPARE(once(next, SyncRunner::Trigger::Timer).conflicts.size(), 1);
        QVERIFY(TestSupport::shownTexts().isEmpty()); // the answer given up at exit was no failure to tell
    }

    // A certificate nobody vouches for is trusted by the user alone: the start's and the timer's
    // syncs only say so in the status bar; the user's own attempt asks once, refused it is not
    // told again in a second box, trusted it is pinned and the sync goes on.
    void untrustedCertificateAskedOnlyOfTheUser()
    {
        Served s;
        serve(s, "Через TLS", true);
        if (QTest::currentTestFailed())
            return;
        const QByteArray print = s.c.fingerprint;
        s.c.fingerprint.clear();
        QVERIFY(s.c.save());
        for (SyncRunner::Trigger trigger : {SyncRunner::Trigger::Start, SyncRunner::Trigger::Timer}) {
            const SyncReport r = once(*s.runner, trigger);
            QCOMPARE(r.error.kind, DavError::Tls);
            QCOMPARE(r.error.fingerprint, print);
            QVERIFY2(s.runner->statusText().contains(QString::fromLatin1(print))
                         && s.runner->statusText().endsWith("синхронизировав вручную (F12)"),
                     qPrintable(s.runner->statusText()));
        }
        QVERIFY(Msg::Seam::log().isEmpty());
        Msg::Seam::queue(Msg::Answer::No);
        QCOMPARE(once(*s.runner, SyncRunner::Trigger::User).error.kind, DavError::Tls);
        QCOMPARE(Msg::Seam::log().size(), 1);
        QCOMPARE(Msg::Seam::log()[0].buttons, Msg::Buttons::YesNo);
        QVERIFY(Msg::Seam::log()[0].text.contains(QString::fromLatin1(print)));
        QVERIFY(SyncConfig::load().fingerprint.isEmpty());

        Msg::Seam::queue(Msg::Answer::Yes);
        const SyncReport r = once(*s.runner, SyncRunner::Trigger::User);
        QVERIFY2(r.ok, qPrintable(r.error.text));
        QCOMPARE(r.uploaded, 1);
        QCOMPARE(Msg::Seam::log().size(), 2);
        QCOMPARE(SyncConfig::load().fingerprint, print);
        QVERIFY(once(*s.runner, SyncRunner::Trigger::Timer).ok); // pinned: the timer's syncs go through
        QCOMPARE(Msg::Seam::log().size(), 2);
    }

    // The server's notebook found empty: the timer's sync deletes nothing here and says so; the
    // user's attempt asks, its safe answer sends the records again, the other deletes them here.
    void emptiedCollectionAskedOfTheUser()
    {
        Served s;
        serve(s, "Первая");
        if (QTest::currentTestFailed())
            return;
        s.db.exec("INSERT INTO Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) "
                  "VALUES ('2027-01-11', '10:00:00', 'Вторая', 1, '001', 0, '202701110001')");
        QCOMPARE(once(*s.runner, SyncRunner::Trigger::User).uploaded, 2);
        const auto emptyThere = [&] {
            DavChanges listing;
            if (!s.client->listEntries(s.c.notebook, &listing) || listing.entries.size() != 2)
                return false;
            for (const DavEntry &e : std::as_const(listing.entries))
                if (!s.client->remove(s.client->resolve(s.c.notebook, e.href), e.etag))
                    return false;
            return true;
        };
        QVERIFY(emptyThere());
        SyncReport r = once(*s.runner, SyncRunner::Trigger::Timer);
        QCOMPARE(r.emptied.size(), 1);
        QVERIFY(Msg::Seam::log().isEmpty());
        QVERIFY2(s.runner->statusText().contains("«Блокнот» на сервере пуста, записи здесь (2) не удалены"),
                 qPrintable(s.runner->statusText()));
        QCOMPARE(recordTexts(s.db), QStringList({"Вторая", "Первая"}));

        Msg::Seam::queue(Msg::Answer::Yes);
        r = once(*s.runner, SyncRunner::Trigger::User);
        QCOMPARE(Msg::Seam::log().size(), 1);
        QVERIFY2(Msg::Seam::log()[0].text.contains("«Блокнот» не осталось ни одной записи, а здесь их 2"),
                 qPrintable(Msg::Seam::log()[0].text));
        QCOMPARE(r.uploaded, 2);
        QVERIFY(emptyThere()); // sent again, and emptied once more

        Msg::Seam::queue(Msg::Answer::No);
        r = once(*s.runner, SyncRunner::Trigger::User);
        QCOMPARE(r.deletedHere, 2);
        QVERIFY(recordTexts(s.db).isEmpty());
        QCOMPARE(Msg::Seam::log().size(), 2);
    }

    // Neither the network nor the secret store is loaded by the program's start.
    void startLoadsNoSyncLibrary()
    {
        TestSupport::installFreshData();
        QProcess program;
        program.start(Paths::programFolder() + "/Quillmere", {});
        QVERIFY(program.waitForStarted());
        // It holds its lock once it runs its start-up.
        const QString lock = SingleInstance::runtimeFolder() + "/{C68C1DD9-2CB0-4B2F-9A6A-29F4ADE5707D}.lock";
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock), 20000);
        QTest::qWait(300);
        QFile maps(QString("/proc/%1/maps").arg(program.processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        program.terminate();
        if (!program.waitForFinished(5000))
            program.kill();
        QVERIFY(mapped.contains("libQt6Core"));
        for (const char *lib : {"qm_keychain", "qt6keychain", "libsecret", "qm_dav", "libQt6Network"})
            QVERIFY2(!mapped.contains(lib), lib);
    }

    // Changed on both sides: the conflict window opens, and its answer is settled on the
    // sync's thread; "Оставить обе" keeps both versions here and there.
    void conflictAnsweredFromTheWindow()
    {
        Served s;
        serve(s, "Исходная");
        if (QTest::currentTestFailed())
            return;
        ConflictDialog *window = conflicted(s);
        QVERIFY(window);
        QVERIFY(window->findChild<QPlainTextEdit *>("mine")->toPlainText().contains("Моя правка"));
        QVERIFY(window->findChild<QPlainTextEdit *>("theirs")->toPlainText().contains("С сервера"));
        QTest::mouseClick(window->button(ConflictChoice::KeepBoth), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 30000);
        QVERIFY(TestSupport::shownTexts().isEmpty());
        QCOMPARE(recordTexts(s.db), QStringList({"Моя правка", "С сервера"}));
        DavChanges listing;
        QVERIFY(s.client->listEntries(s.c.notebook, &listing));
        QCOMPARE(listing.entries.size(), 2);
    }

    // Through the window: a record made here reaches the server at the start's sync, and an item
    // made there arrives by the window's command, in the notebook's rows.
    void recordToTheServerAndBack()
    {
        Radicale server;
        if (const QString why = server.start(); !why.isEmpty())
            QFAIL(qPrintable("Radicale (scripts/deps.sh) did not start: " + why));
        const QString dbFile = TestSupport::installFreshData();
        SyncConfig c;
        std::unique_ptr<DavTransport> client;
        notebookAccount(server.url(), c, client, 0, {"VEVENT", "VTODO"});
        if (QTest::currentTestFailed())
            return;
        {
            DataBase seed(QStringLiteral("seed"));
            seed.setFile(dbFile);
            seed.connectDb();
            seed.exec("INSERT INTO Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) "
                      "VALUES ('2027-01-10', '09:00:00', 'Сделано здесь', 1, '001', 0, '202701100001')");
        }

        Startup start;
        QVERIFY(start.run(false));
        MainWindow *w = start.window();
        QSignalSpy finished(w->syncRunner(), &SyncRunner::finished);
        w->show();
        // The sync after the start.
        QVERIFY(finished.wait(30000));
        SyncReport r = finished.takeFirst()[0].value<SyncReport>();
        QVERIFY2(r.ok, qPrintable(r.error.text));
        QCOMPARE(r.uploaded, 1);
        QList<DavItem> items;
        DavChanges listing;
        QVERIFY(client->listEntries(c.notebook, &listing));
        QCOMPARE(listing.entries.size(), 1);
        DavCollection notes;
        notes.url = c.notebook;
        QVERIFY(client->multiget(notes, {listing.entries[0].href}, &items));
        QVERIFY(items.value(0).data.contains("Сделано здесь"));

        QVERIFY(client->put(davItemUrl(c.notebook, "from-the-server-1", "ics"), kServerTodo,
                            "text/calendar; charset=utf-8", {}));
        // A journal entry is none of the notebook's: it stays on the server, and the status says so.
        QVERIFY(client->put(davItemUrl(c.notebook, "journal-1", "ics"),
                            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Device//EN\r\nBEGIN:VJOURNAL\r\n"
                            "UID:journal-1\r\nDTSTAMP:20270103T080000Z\r\nSUMMARY:Дневник\r\nEND:VJOURNAL\r\n"
                            "END:VCALENDAR\r\n",
                            "text/calendar; charset=utf-8", {}));
        QAction *now = w->menuItem("Синхронизировать сейчас");
        QVERIFY(now);
        QCOMPARE(now->shortcut(), QKeySequence(Qt::Key_F12));
        int bound = 0;
        for (QAction *a : w->findChildren<QAction *>())
            bound += a->shortcuts().contains(QKeySequence(Qt::Key_F12));
        QCOMPARE(bound, 1); // the key is nobody else's
        QVERIFY(w->page(1)->toolBar()->actions().contains(now));
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w->page(1)->grids().value(0), Qt::Key_F12); // from the notebook's grid
        QVERIFY(finished.wait(30000));
        r = finished.takeFirst()[0].value<SyncReport>();
        QVERIFY2(r.ok, qPrintable(r.error.text));
        QCOMPARE(r.downloaded, 1);
        QVERIFY(TestSupport::shownTexts().isEmpty());
        QVERIFY2(w->syncRunner()->statusText().contains("получено 1; не прочитано с сервера: 1"),
                 qPrintable(w->syncRunner()->statusText()));
        // In the page's rows, read again.
        Dataset &recs = (*start.db())["Recs"];
        QStringList texts;
        for (int i = 0; i < recs.rowCount(); ++i)
            texts << recs.value(i, "RecText").toString();
        QVERIFY2(texts.contains("Пришло с сервера") && texts.contains("Сделано здесь"), qPrintable(texts.join('|')));
        w->close();
    }
};

QTEST_MAIN(TestSyncRunner)
#include "tst_syncrunner.moc"
