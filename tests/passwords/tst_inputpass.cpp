#include "store/database.h"
#include "platform/inifile.h"
#include "passwords/inputpass.h"
#include "app/mainwindow.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "passwords/protection.h"
#include "app/startup.h"
#include "support/testsupport.h"
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

class TestInputPass : public QObject
{
    Q_OBJECT
    // A protection file holding this value (scrambled), as the settings dialog would write it.
    static void storePassword(const QString &value)
    {
        Protection p(Paths::protectionFile());
        p.prepare();
        IniFile ini(Paths::protectionFile());
        ini.writeString("Setting", "pass", p.scramble(value));
        ini.writeBool("Setting", "onpass", true);
        ini.sync();
    }
    // Acts on the prompt as soon as it is open (it runs its own modal loop).
    static void whenPromptOpens(QWidget *w, std::function<void(InputPass *)> act)
    {
        auto *t = new QTimer(w);
        QObject::connect(t, &QTimer::timeout, w, [w, t, act] {
            auto *prompt = w->findChild<InputPass *>();
            if (prompt && prompt->isVisible()) {
                t->stop();
                t->deleteLater();
                act(prompt);
            }
        });
        t->start(10);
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
        QTest::newRow("verifier, exact") << true << "Секрет 1" << "Секрет 1" << true;
        QTest::newRow("verifier, other case") << true << "Секрет 1" << "секрет 1" << false;
        QTest::newRow("verifier, empty password") << true << "" << "" << true;
        QTest::newRow("verifier, wrong") << true << "abc" << "abd" << false;
        QTest::newRow("sentinel spelled as a password") << true << "nopass" << "nopass" << true;
        QTest::newRow("earlier plain value") << false << "Old" << "Old" << true;
        QTest::newRow("earlier plain value, case") << false << "Old" << "old" << false;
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
        QVERIFY(p.storedValue() != password || !verifier); // never the password itself
        QCOMPARE(p.matches(typed), match);
    }

    void wrongEntriesThenTheRightOne()
    {
        storePassword(Protection::makeVerifier("pw"));
        const Protection p = loaded();
        InputPass dlg(p);
        int errors = 0;
        QTimer::singleShot(0, &dlg, [&] {
            for (const char *wrong : {"PW", "", "pw "}) {
                dlg.entry()->setText(wrong);
                dlg.apply();
            }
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

    void closingThePromptEndsTheStart()
    {
        storePassword(Protection::makeVerifier("pw"));
        Startup s;
        QVERIFY(s.run(false));
        MainWindow *w = s.window();
        QVERIFY(w->menuItem("Смена парол&я  (Alt+я)")->isVisible());
        QSignalSpy refused(w, &MainWindow::startupRefused);
        whenPromptOpens(w, [](InputPass *prompt) { prompt->reject(); }); // the window's close button
        w->show();
        QTRY_COMPARE(refused.count(), 1);
        QVERIFY(!w->isVisible());
        QVERIFY(!s.db()->isConnected());
        QVERIFY(Msg::Seam::log().isEmpty()); // nothing of the first show ran
    }

    void theRightPasswordLetsTheStartGoOn()
    {
        storePassword(Protection::makeVerifier("pw"));
        Startup s;
        QVERIFY(s.run(false));
        MainWindow *w = s.window();
        QSignalSpy refused(w, &MainWindow::startupRefused);
        whenPromptOpens(w, [](InputPass *prompt) {
            prompt->entry()->setText("pw");
            prompt->apply();
        });
        w->show();
        QTRY_VERIFY(!w->firstShowPending());
        QCOMPARE(TestSupport::shownTexts(), QStringList());
        QCOMPARE(refused.count(), 0);
        QVERIFY(w->isVisible());
        QVERIFY(s.db()->isConnected());
    }
};

QTEST_MAIN(TestInputPass)
#include "tst_inputpass.moc"
