/*
 * Drives the password change dialog against a real protection file and checks its messages,
 * whether it closes and what ends up stored. Each test stores a password, loads it into a start-up
 * Protection, hands that to the dialog, fills the three entries and applies them. The outcome is
 * then read back through a fresh Protection, so it is judged by the file and not by an object in
 * memory. The file, the current settings and the message log are shared by the tests, which is why
 * init() prepares them each time.
 */
#include "passwords/changepass.h"
#include "passwords/protection.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "support/testsupport.h"
#include "ui/settings.h"

#include "storedpassword.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestChangePass : public QObject
{
    Q_OBJECT
    static Protection fromFile()
    {
        // A new object for each call: `startup` in the tests deliberately keeps the old value and
        // could not show what was written.
        Protection p(Paths::protectionFile());
        p.reload();
        return p;
    }
    // The value as it stands in the file, still scrambled; good only for telling whether the file
    // was changed.
    static QString rawPass() { return IniFile(Paths::protectionFile()).readString("Setting", "pass", ""); }

private slots:
    void init()
    {
        TestSupport::resetUserFiles();
        TestSupport::enableSeams();
        // apply() alters these settings and they outlive a test, so each test and each data row
        // starts from the defaults again.
        Settings::current() = AppSettings();
    }

    void apply_data()
    {
        // The stored password is "Старый1" in every row; only its form and the typed texts differ.
        QTest::addColumn<bool>("verifier"); // stored as a verifier, or as an earlier plain value
        QTest::addColumn<QString>("oldTyped");
        QTest::addColumn<QString>("newTyped");
        QTest::addColumn<QString>("confirmTyped");
        QTest::addColumn<bool>("info");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("changed");
        const QString wrongOld = "Введён неверно старый пароль, попробуйте ввести правильно.";
        const QString mismatch = "Подтверждение пароля не соответствует новому паролю, попробуйте ввести правильно.";
        const QString done = "Пароль успешно изменён.";
        // The typed text is the stored password without its last character, so a match on the
        // beginning alone would be caught.
        QTest::newRow("wrong old") << true << "Старый"
                                   << "Новый"
                                   << "Новый" << true << QStringList{wrongOld} << false;
        // Info is off here and the message is still expected: the setting silences the success
        // message, not the errors.
        QTest::newRow("old in other case") << true << "старый1"
                                           << "Новый"
                                           << "Новый" << false << QStringList{wrongOld} << false;
        QTest::newRow("confirmation differs in case") << true << "Старый1"
                                                      << "Новый"
                                                      << "новый" << true << QStringList{mismatch} << false;
        QTest::newRow("changed") << true << "Старый1"
                                 << "Новый"
                                 << "Новый" << true << QStringList{done} << true;
        QTest::newRow("changed, info off") << true << "Старый1"
                                           << "Новый"
                                           << "Новый" << false << QStringList{} << true;
        // An empty password still counts as one: after the change apply() expects passwordSet() to
        // hold and the empty text to match.
        QTest::newRow("empty new password") << true << "Старый1"
                                            << ""
                                            << "" << true << QStringList{done} << true;
        QTest::newRow("sentinel spelling as new") << true << "Старый1"
                                                  << "nopass"
                                                  << "nopass" << true << QStringList{done} << true;
        // The old value is compared as plain text, but what replaces it has to be a verifier.
        QTest::newRow("earlier plain value replaced") << false << "Старый1"
                                                      << "Новый"
                                                      << "Новый" << true << QStringList{done} << true;
        QTest::newRow("earlier plain value, wrong") << false << "старый1"
                                                    << "Новый"
                                                    << "Новый" << true << QStringList{wrongOld} << false;
    }
    void apply()
    {
        QFETCH(bool, verifier);
        QFETCH(QString, oldTyped);
        QFETCH(QString, newTyped);
        QFETCH(QString, confirmTyped);
        QFETCH(bool, info);
        QFETCH(QStringList, messages);
        QFETCH(bool, changed);
        storePassword(verifier ? Protection::makeVerifier("Старый1") : QString("Старый1"));
        Settings::current().info = info;
        Settings::current().autoClose = false; // closes whatever `auto` says
        Protection startup(Paths::protectionFile());
        startup.prepare();
        // Read after prepare(), so that anything prepare() may write is not taken for a change
        // made by the dialog.
        const QString before = rawPass();

        ChangePass dlg(startup);
        dlg.show();
        dlg.oldEntry()->setText(oldTyped);
        dlg.newEntry()->setText(newTyped);
        dlg.confirmEntry()->setText(confirmTyped);
        // Clicked rather than called, so that the button's connection is tested too.
        dlg.findChild<QPushButton *>("apply")->click();

        QCOMPARE(TestSupport::shownTexts(), messages);
        // With info off and a successful change the log is empty and the loop checks nothing; the
        // line above has already settled that.
        for (const Msg::Shown &m : Msg::Seam::log())
            QCOMPARE(m.title, QString(changed ? "Сообщение" : "Ошибочное действие"));
        // A refused change leaves the dialog open for another try; only a successful one closes
        // it.
        QCOMPARE(dlg.isVisible(), !changed);
        // A refused change must leave the stored value exactly as it was, not merely equivalent.
        QCOMPARE(rawPass() != before, changed);
        const Protection now = fromFile();
        QCOMPARE(now.protectionFlag(), true); // `onpass` untouched
        if (changed) {
            QVERIFY(Protection::isVerifier(now.storedValue()));
            QVERIFY(now.matches(newTyped));
            QVERIFY(!now.matches("Старый1"));
            QVERIFY(now.passwordSet());
        } else {
            QVERIFY(now.matches("Старый1"));
        }
        // The value asked at start-up stays the one read then.
        QVERIFY(startup.matches("Старый1"));
    }

    void everyOpeningStartsEmptyAndReadsTheFileAfresh()
    {
        storePassword(Protection::makeVerifier("один"));
        Protection startup(Paths::protectionFile());
        startup.prepare();
        ChangePass dlg(startup);
        QCOMPARE(dlg.windowTitle(), QString("Смена пароля"));
        for (QLineEdit *e : {dlg.oldEntry(), dlg.newEntry(), dlg.confirmEntry()})
            QCOMPARE(e->echoMode(), QLineEdit::Password);
        dlg.show();
        dlg.oldEntry()->setText("один");
        dlg.newEntry()->setText("два");
        dlg.confirmEntry()->setText("два");
        dlg.apply();
        QVERIFY(!dlg.isVisible());
        // The same dialog object is opened again, with `startup` still holding "один". The second
        // change can therefore succeed only if the old password is checked against the file.
        dlg.show();
        for (QLineEdit *e : {dlg.oldEntry(), dlg.newEntry(), dlg.confirmEntry()})
            QVERIFY(e->text().isEmpty());
        dlg.oldEntry()->setText("два"); // the password of the first change, not the start-up one
        dlg.newEntry()->setText("три");
        dlg.confirmEntry()->setText("три");
        dlg.apply();
        QVERIFY(!dlg.isVisible());
        QVERIFY(fromFile().matches("три"));
        // One message for each of the two changes and no error between them. This relies on info
        // being on in the default settings.
        QCOMPARE(TestSupport::shownTexts(), QStringList(2, "Пароль успешно изменён."));
    }
};

QTEST_MAIN(TestChangePass)
#include "tst_changepass.moc"
