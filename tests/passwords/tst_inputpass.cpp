/*
 * Tests the password question at program start, from matching a typed text up to whole starts with
 * a password vault sealed in the database. Most tests prepare the files, set a timer that will
 * answer the question, and then call Startup::run(), which does not return while a question is
 * open. Results are read from the Startup object, the message log, the database and VaultKey,
 * whose state belongs to the process and not to one object. init() installs fresh data before each
 * test and data row, while the tests that start twice rely on the data staying between their two
 * starts.
 */
#include "app/mainwindow.h"
#include "app/startup.h"
#include "passwords/backuppass.h"
#include "passwords/inputpass.h"
#include "passwords/passwordfield.h"
#include "passwords/protection.h"
#include "passwords/vaultkey.h"
#include "passwords/vaultseal.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "store/database.h"
#include "support/testsupport.h"

#include "storedpassword.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class TestInputPass : public QObject
{
    Q_OBJECT
    // Acts on the prompt as soon as it is open (it runs its own modal loop, before any window).
    static void whenPromptOpens(QObject *owner, std::function<void(InputPass *)> act)
    {
        // Owned by `owner`, so a timer whose prompt never opens disappears together with the
        // test's local objects.
        auto *t = new QTimer(owner);
        // `t` and `act` are captured by value because this function has returned long before the
        // timer first fires.
        QObject::connect(t, &QTimer::timeout, owner, [t, act] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *prompt = qobject_cast<InputPass *>(w); prompt && prompt->isVisible()) {
                    // Stopped before acting: `act` may run the event loop, and another tick would
                    // then answer the prompt a second time. Deletion is deferred because the timer
                    // is still delivering its own signal.
                    t->stop();
                    t->deleteLater();
                    act(prompt);
                    return;
                }
        });
        t->start(10);
    }
    // What exists of the user's data while the prompt is open.
    struct Behind {
        // Tells a real look from the defaults, since zero windows would also be the result of
        // never having looked. `dataModule` starts as true for the same reason: an unfilled Behind
        // fails the tests.
        bool checked = false;
        int mainWindows = 0;
        bool dataModule = true;
        int visibleWindows = 0;
    };
    static Behind lookBehind(const Startup &s, InputPass *prompt)
    {
        Behind b;
        b.checked = true;
        // Either object is enough: neither the database nor the main window may exist before the
        // password is accepted.
        b.dataModule = s.db() != nullptr || s.window() != nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // Main windows are counted even when hidden, other windows only when visible.
            if (qobject_cast<QMainWindow *>(w))
                ++b.mainWindows;
            if (w != prompt && w->isVisible())
                ++b.visibleWindows;
        }
        return b;
    }
    static Protection loaded()
    {
        Protection p(Paths::protectionFile());
        p.prepare();
        return p;
    }

private slots:
    void init()
    {
        TestSupport::installFreshData();
        TestSupport::enableSeams();
    }

    void matching_data()
    {
        QTest::addColumn<bool>("verifier");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("match");
        QTest::newRow("verifier, exact") << true << "Секрет 1"
                                         << "Секрет 1" << true;
        QTest::newRow("verifier, other case") << true << "Секрет 1"
                                              << "секрет 1" << false;
        // An empty password is still a set one, so the question has to accept an empty answer to
        // it.
        QTest::newRow("verifier, empty password") << true << ""
                                                  << "" << true;
        QTest::newRow("verifier, wrong") << true << "abc"
                                         << "abd" << false;
        QTest::newRow("sentinel spelled as a password") << true << "nopass"
                                                        << "nopass" << true;
        // Without a verifier the stored text is compared directly, and letter case still counts,
        // as the next row shows.
        QTest::newRow("earlier plain value") << false << "Old"
                                             << "Old" << true;
        QTest::newRow("earlier plain value, case") << false << "Old"
                                                   << "old" << false;
    }
    void matching()
    {
        QFETCH(bool, verifier);
        QFETCH(QString, password);
        QFETCH(QString, typed);
        QFETCH(bool, match);
        storePassword(verifier ? Protection::makeVerifier(password) : password);
        const Protection p = loaded();
        QVERIFY(p.passwordSet());
        // The plain rows are exempt, because there the stored value is the password itself: "Old"
        // equals "Old" and only the second half holds.
        QVERIFY(p.storedValue() != password || !verifier); // never the password itself
        QCOMPARE(p.matches(typed), match);
    }

    void wrongEntriesThenTheRightOne()
    {
        storePassword(Protection::makeVerifier("pw"));
        const Protection p = loaded();
        InputPass dlg(p);
        int errors = 0;
        // Fires once exec() runs its event loop, so the lambda works on a dialog that is really
        // open.
        QTimer::singleShot(0, &dlg, [&] {
            // Other case, nothing at all, and a trailing space: the typed text is neither folded
            // nor trimmed before the comparison.
            for (const char *wrong : {"PW", "", "pw "}) {
                dlg.entry()->setText(wrong);
                dlg.apply();
            }
            // Counted before the right password is entered and compared after the dialog has
            // closed.
            errors = int(Msg::Seam::log().size());
            QVERIFY(dlg.isVisible());
            QCOMPARE(dlg.entry()->text(), QString("pw ")); // the typed text stays
            dlg.entry()->setText("pw");
            dlg.findChild<QPushButton *>("apply")->click();
        });
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
        QCOMPARE(errors, 3);
        QCOMPARE(Msg::Seam::log()[0].title, QString("Ошибочное действие"));
        QCOMPARE(Msg::Seam::log()[0].text, QString("Неверный пароль! Попробуйте ввести правильно."));
        QCOMPARE(dlg.windowTitle(), QString("Ввод пароля"));
        QCOMPARE(dlg.entry()->echoMode(), QLineEdit::Password);
    }

    void closingThePromptEndsTheStartWithNothingShown()
    {
        storePassword(Protection::makeVerifier("pw"));
        Startup s;
        Behind behind;
        QObject owner;
        // Set up before run(), which blocks in the prompt until this answers it.
        whenPromptOpens(&owner, [&](InputPass *prompt) {
            behind = lookBehind(s, prompt);
            prompt->reject(); // the window's close button
        });
        QVERIFY(!s.run(false));
        // refused() tells a start ended at the question from one that went on; the tests that get
        // through expect it to be false.
        QVERIFY(s.refused());
        QVERIFY(behind.checked);
        QCOMPARE(behind.mainWindows, 0);
        QVERIFY(!behind.dataModule);
        QCOMPARE(behind.visibleWindows, 0);
        QVERIFY(!s.window());
        QVERIFY(!s.db());
        QVERIFY(Msg::Seam::log().isEmpty());
    }

    void theRightPasswordAfterWrongOnesLetsTheStartGoOn()
    {
        storePassword(Protection::makeVerifier("pw"));
        Startup s;
        Behind behind;
        QObject owner;
        whenPromptOpens(&owner, [&](InputPass *prompt) {
            for (const char *wrong : {"PW", "", "pw "}) {
                prompt->entry()->setText(wrong);
                prompt->apply();
            }
            // Looked at after three wrong entries and before the right one, so it also shows that
            // failed tries create nothing.
            behind = lookBehind(s, prompt);
            prompt->entry()->setText("pw");
            prompt->apply();
        });
        QVERIFY(s.run(false));
        QVERIFY(!s.refused());
        QCOMPARE(behind.mainWindows, 0);
        QVERIFY(!behind.dataModule);
        QCOMPARE(TestSupport::shownTexts(), QStringList(3, "Неверный пароль! Попробуйте ввести правильно."));
        MainWindow *w = s.window();
        // The item depends on a password being set; noStoredPasswordAsksNothing() checks the
        // opposite case.
        QVERIFY(w->menuItem("Смена парол&я  (Alt+я)")->isVisible());
        QVERIFY(s.db()->isConnected());
        w->show();
        // Part of the first showing is done later from the event loop, and a second question could
        // come from there, so the count below waits for it.
        QTRY_VERIFY(!w->firstShowPending());
        QCOMPARE(TestSupport::shownTexts().size(), 3); // not asked a second time
        QVERIFY(w->isVisible());
    }

    // The answer opens the vault's key for the run: entries are sealed on disk and read open.
    void theAnsweredPromptOpensTheVaultForTheRun()
    {
        storePassword(Protection::makeVerifier("Ключ от всего"));
        {
            // The block ends the seeding connection before Startup opens the same file. The entry
            // is written as plain text, so it is the first start that has to seal it.
            DataBase seed("seed");
            seed.setFile(Paths::databaseFile());
            seed.connectDb();
            seed.exec(
                "Insert Into Passwd (Name, NameLink, Login, Pass, Type, Path) Values ('Банк', 'Отсутствует', 'me', "
                "'Пин 4321 банка', 'none', '')");
        }
        // The first start finds a plain entry and the second one already sealed; both must give
        // the same picture.
        for (int start = 0; start < 2; ++start) {
            Startup s;
            QObject owner;
            whenPromptOpens(&owner, [](InputPass *prompt) {
                prompt->entry()->setText("Ключ от всего");
                prompt->apply();
            });
            QVERIFY(s.run(false));
            QVERIFY(VaultKey::isOpen());
            // The table is read directly here and has to hold sealed data; PasswordField::read()
            // below is the way that opens it.
            QVERIFY(VaultKey::isSealed(s.db()->scalar("Select Pass From Passwd")));
            Dataset &pass = (*s.db())["Pass"];
            QCOMPARE(PasswordField::read(pass, 0), QString("Пин 4321 банка"));
            MainWindow *w = s.window();
            w->show();
            QTRY_VERIFY(!w->firstShowPending());
            w->showPage(6);
            QCOMPARE(w->statusPanel(4), QString("Все записи")); // sealed: nothing to note
            QVERIFY(TestSupport::shownTexts().isEmpty());
            w->hide();
        }
        QVERIFY(!VaultKey::isOpen()); // wiped with the run
    }

    // A vault sealed under another password than the start-up one (a data folder copied in):
    // its own password is asked once and the vault is kept under the start-up one from then on;
    // closing the question leaves it shut for the run.
    void aVaultOfAnotherPasswordIsAskedForOnce_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("answered") << true;
        QTest::newRow("closed") << false;
    }
    void aVaultOfAnotherPasswordIsAskedForOnce()
    {
        QFETCH(bool, answered);
        storePassword(Protection::makeVerifier("pw"));
        {
            DataBase seed("seed");
            seed.setFile(Paths::databaseFile());
            seed.connectDb();
            seed.exec(
                "Insert Into Passwd (Name, NameLink, Login, Pass, Type, Path) Values ('Почта', 'Отсутствует', 'me', "
                "'ящик 77', 'none', '')");
            // With no lock in the database yet, unlock() seals the vault under the password it is
            // given. The key stays open in the process, so forget() is needed for the starts below
            // to begin without it.
            QCOMPARE(VaultSeal::unlock(seed, "прежний"), VaultSeal::Unlock::Sealed);
            VaultKey::forget();
        }
        // Both starts use the same data folder, so the second shows what the first one left
        // behind.
        for (int start = 0; start < 2; ++start) {
            // The messages are compared for each start on its own.
            Msg::Seam::clear();
            Startup s;
            QObject owner;
            int asked = 0;
            whenPromptOpens(&owner, [](InputPass *prompt) {
                prompt->entry()->setText("pw");
                prompt->apply();
            });
            // A second timer, since whenPromptOpens() looks only for the start-up prompt. It is
            // not stopped after an answer, so a repeated question would be counted as well.
            auto *t = new QTimer(&owner);
            connect(t, &QTimer::timeout, &owner, [&] {
                auto *q = qobject_cast<BackupPass *>(QApplication::activeModalWidget());
                if (!q || !q->isVisible())
                    return;
                ++asked;
                QCOMPARE(q->windowTitle(), QString("Пароль хранилища"));
                // Typed even when the question is then closed: a closed question must not use what
                // stands in its entry.
                q->entry()->setText("прежний");
                if (answered)
                    q->findChild<QPushButton *>("apply")->click();
                else
                    q->reject();
            });
            t->start(10);
            QVERIFY(s.run(false));
            // Answered gives 1 and then 0, as the vault has been moved to the start-up password;
            // closed gives 1 and 1.
            QCOMPARE(asked, answered && start == 1 ? 0 : 1);
            QCOMPARE(VaultKey::isOpen(), answered);
            QCOMPARE(VaultKey::isShut(), !answered); // closed: nothing is written open meanwhile
            // A shut vault reads as an empty text, not as the sealed bytes.
            QCOMPARE(PasswordField::read((*s.db())["Pass"], 0), QString(answered ? "ящик 77" : ""));
            QCOMPARE(TestSupport::shownTexts(),
                     answered
                         ? QStringList()
                         : QStringList{"Не удалось открыть хранилище паролей: ключ хранилища паролей не открывается "
                                       "паролем запуска."});
        }
    }

    // A sealed vault whose protection file is gone: its own password opens it for good; a wrong
    // or closed answer leaves it sealed and shut, and the next start asks again.
    void aSealedVaultWithoutProtectionIsAskedForItsPassword_data()
    {
        QTest::addColumn<QString>("answer"); // "" closes the question
        QTest::newRow("right") << "прежний";
        QTest::newRow("wrong") << "не тот";
        QTest::newRow("closed") << "";
    }
    void aSealedVaultWithoutProtectionIsAskedForItsPassword()
    {
        QFETCH(QString, answer);
        const bool right = answer == "прежний";
        {
            DataBase seed("seed");
            seed.setFile(Paths::databaseFile());
            seed.connectDb();
            seed.exec(
                "Insert Into Passwd (Name, NameLink, Login, Pass, Type, Path) Values ('Почта', 'Отсутствует', 'me', "
                "'ящик 77', 'none', '')");
            // Seals the entry without writing a protection file; the key is then dropped, as a new
            // process would not have it.
            QCOMPARE(VaultSeal::unlock(seed, "прежний"), VaultSeal::Unlock::Sealed);
            VaultKey::forget();
        }
        // With no protection file there is no start-up prompt, so the vault's own question is the
        // only one to answer and no whenPromptOpens() is needed.
        QVERIFY(!QFileInfo::exists(Paths::protectionFile()));
        for (int start = 0; start < 2; ++start) {
            Msg::Seam::clear();
            Startup s;
            QObject owner;
            int asked = 0;
            auto *t = new QTimer(&owner);
            connect(t, &QTimer::timeout, &owner, [&] {
                auto *q = qobject_cast<BackupPass *>(QApplication::activeModalWidget());
                if (!q || !q->isVisible())
                    return;
                ++asked;
                QCOMPARE(q->windowTitle(), QString("Пароль хранилища"));
                q->entry()->setText(answer);
                if (answer.isEmpty())
                    q->reject();
                else
                    q->findChild<QPushButton *>("apply")->click();
            });
            t->start(10);
            QVERIFY(s.run(false));
            // The right answer gives 1 and then 0, the other two 1 and 1. A wrong answer closes
            // the question for that start instead of repeating it.
            QCOMPARE(asked, right && start == 1 ? 0 : 1);
            // Not open even after the right answer, unlike the test above: with no start-up
            // password to keep the vault under, the entries become plain text and no key is
            // needed.
            QVERIFY(!VaultKey::isOpen());
            QCOMPARE(VaultKey::isShut(), !right);
            QCOMPARE(PasswordField::read((*s.db())["Pass"], 0), QString(right ? "ящик 77" : ""));
            // Opened for good: the text itself in the table, no key left.
            QCOMPARE(s.db()->scalar("SELECT typeof(Pass) FROM Passwd").toString(), QString(right ? "text" : "blob"));
            QCOMPARE(VaultSeal::hasLock(*s.db()), !right);
            // Only a wrong answer is reported. Closing the question is silent here, whereas with a
            // start-up password it brings a message.
            QCOMPARE(TestSupport::shownTexts(),
                     answer == "не тот"
                         ? QStringList{"Не удалось открыть хранилище паролей: пароль не подходит к ключу "
                                       "хранилища паролей."}
                         : QStringList());
        }
    }

    void noStoredPasswordAsksNothing()
    {
        // No timer is set to answer anything: a prompt opened by mistake would keep run() from
        // returning.
        Startup s;
        QVERIFY(s.run(false));
        QVERIFY(!s.refused());
        QVERIFY(!s.window()->menuItem("Смена парол&я  (Alt+я)")->isVisible());
    }
};

QTEST_MAIN(TestInputPass)
#include "tst_inputpass.moc"
