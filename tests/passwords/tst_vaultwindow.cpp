/*
 * Drives the vault page through the real main window and checks what the user would see: status
 * panels, grid cells, the lock panel and the clipboard. Each test starts from fresh data and a
 * substitute platform whose clipboard can be read. Entries, settings and start-up protection are
 * written to disk first, and only then is the window started. Tests that meet a password dialog
 * set its handler before the step that opens it.
 */
#include "app/mainwindow.h"
#include "app/startup.h"
#include "passwords/passwordspage.h"
#include "passwords/protection.h"
#include "passwords/vaultkey.h"
#include "passwords/vaultlock.h"
#include "platform/inifile.h"
#include "support/windowfixture.h"

#include "tst_vaultfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <sqlite3.h>

// The vault page inside the real main window.
class TestVaultWindow : public QObject
{
    Q_OBJECT
    std::unique_ptr<VaultPlatform> m_platform;
    WindowFixture m_window;
    ModalRunner m_modal;

    // Writes the row through a separate SQLite connection, without going through the program.
    // Parameters are numbered from 1 in the order of the question marks, -1 lets SQLite find the
    // end of the text, and SQLITE_TRANSIENT makes it take its own copy. The statement is finalized
    // before the close, since sqlite3_close refuses to close a connection with a statement still
    // open.
    static void addEntry(const char *name, const char *password)
    {
        sqlite3 *h = nullptr;
        sqlite3_open(QFile::encodeName(Paths::databaseFile()).constData(), &h);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h,
                           "INSERT INTO Passwd (Name, NameLink, Login, Pass, Type, Path) VALUES (?, 'Отсутствует', "
                           "'ivan', ?, 'none', '')",
                           -1, &st, nullptr);
        sqlite3_bind_text(st, 1, name, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, password, -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_finalize(st);
        sqlite3_close(h);
    }
    MainWindow *start() { return m_window.start(); }
    PasswordsPage *vault() { return m_window.page<PasswordsPage>(6); }
    // Sends the key to the vault's grid. The result must be used, so a key press that failed
    // cannot pass silently.
    [[nodiscard]] bool key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        return m_window.key(vault()->grid(), k, mods);
    }

private slots:
    void init()
    {
        TestSupport::enableSeams();
        TestSupport::installFreshData();
        m_platform = std::make_unique<VaultPlatform>();
    }
    // The window stops first: closing it can still change the clipboard that belongs to the
    // platform object.
    void cleanup()
    {
        m_window.stop();
        m_platform.reset();
    }

    // The last panel follows the latest action: all entries, then the sort, then the search opened
    // by F5. After a visit to another page it shows the sort again, not the search.
    void pageShowsItsNameAndStatus()
    {
        addEntry("Банк", "b4nk");
        addEntry("Почта", "m41l");
        MainWindow *w = start();
        QVERIFY(w);
        w->showPage(6);
        QCOMPARE(w->statusPanel(2), QString("Пароли"));
        QCOMPARE(w->statusPanel(4), "Все записи" + PasswordsPage::openNote());
        QVERIFY(vault()->grid()->hasFocus());
        vault()->sortByColumn(PasswordsPage::Login);
        QCOMPARE(w->statusPanel(4), QString("Записи упорядочены по логину  и по убыванию"));
        QVERIFY(key(Qt::Key_F5));
        QCOMPARE(w->statusPanel(4), QString("Поиск записей"));
        w->showPage(1);
        w->showPage(6);
        QCOMPARE(w->statusPanel(4), QString("Записи упорядочены по логину  и по убыванию"));
    }

    void maskFollowsTheSetting_data()
    {
        QTest::addColumn<bool>("masked");
        QTest::newRow("v_pass on") << true;
        QTest::newRow("v_pass off") << false;
    }
    void maskFollowsTheSetting()
    {
        QFETCH(bool, masked);
        addEntry("Банк", "b4nk");
        {
            // The block ends before the window starts, so the setting is already written and the
            // file object gone by then.
            IniFile ini(Paths::settingsFile());
            ini.writeBool("Passwords", "v_pass", masked);
            ini.sync();
        }
        QVERIFY(start());
        const QModelIndex cell = vault()->model()->index(0, PasswordsPage::Password);
        QCOMPARE(cell.data().toString(), masked ? PasswordsPage::mask() : QString("b4nk"));
    }

    void quittingTakesThePasswordOffTheClipboard_data()
    {
        QTest::addColumn<bool>("ontray");
        QTest::newRow("the program ends") << false;
        QTest::newRow("ontray: hidden while a tray exists, else ends") << true;
    }
    void quittingTakesThePasswordOffTheClipboard()
    {
        QFETCH(bool, ontray);
        addEntry("Банк", "b4nk");
        MainWindow *w = start();
        QVERIFY(w);
        w->showPage(6);
        QVERIFY(key(Qt::Key_F6));
        QCOMPARE(m_platform->clipboard, QString("b4nk"));
        // Changed in the live settings after the start, so the close that follows has to go by the
        // current value.
        Settings::current().ontray = ontray;
        w->close();
        QVERIFY(!w->isVisible());
        // With ontray off the window must never end up in the tray. With it on, the outcome
        // depends on whether the desktop has a tray, so the clipboard check below asks inTray:
        // hidden there, b4nk stays; otherwise the clipboard must be empty.
        if (!ontray)
            QVERIFY(!w->inTray());
        // Hidden to the tray the run goes on and the password keeps its 30 seconds.
        QCOMPARE(m_platform->clipboard, w->inTray() ? QString("b4nk") : QString());
    }

    // With start-up protection on, the menu item and its key lock the vault; the page says
    // so and its button asks for the start-up password.
    void menuItemLocksTheVault()
    {
        addEntry("Банк", "b4nk-31");
        {
            Protection p(Paths::protectionFile());
            p.prepare();
            QVERIFY(p.switchOn("старт"));
        }
        // Set before the start because start-up itself asks for the password; without an answer
        // the vault would not be open below.
        m_modal.on([](QDialog *d) {
            d->findChild<QLineEdit *>("password")->setText("старт");
            d->findChild<QPushButton *>("apply")->click();
        });
        MainWindow *w = start();
        QVERIFY(w);
        QVERIFY(VaultKey::isOpen());
        w->showPage(6);
        QCOMPARE(vault()->model()->index(0, PasswordsPage::Password).data().toString(), PasswordsPage::mask());
        QAction *item = w->menuItem("Заблокировать хранилище паролей");
        QVERIFY(item);
        QCOMPARE(item->shortcut(), QKeySequence("Ctrl+Shift+L"));
        item->trigger();
        QVERIFY(VaultKey::isLocked());
        QVERIFY(vault()->lockedPanel()->isVisible());
        QCOMPARE(w->statusPanel(4), QString("Хранилище заблокировано"));
        // Locking empties the model instead of only covering the grid; unlocking brings the one
        // entry back.
        QCOMPARE(vault()->model()->rowCount(), 0);
        // The other pages stay usable.
        w->showPage(1);
        QVERIFY(w->page(1)->isVisible());
        w->showPage(6);
        // Replaces the start-up handler for the dialog behind the unlock button, and also checks
        // by its object name that it is the expected one.
        m_modal.on([](QDialog *d) {
            QCOMPARE(d->objectName(), QString("InputPass"));
            d->findChild<QLineEdit *>("password")->setText("старт");
            d->findChild<QPushButton *>("apply")->click();
        });
        vault()->unlockButton()->click();
        QVERIFY(!VaultKey::isLocked());
        QCOMPARE(vault()->model()->rowCount(), 1);
        // The key locks it again, from any page.
        w->showPage(2);
        // Qt delivers a window shortcut only while its window is active, and the dialog closed
        // earlier may have left another state.
        if (QApplication::activeWindow() != w)
            QApplication::setActiveWindow(w);
        QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(VaultKey::isLocked());
    }

    // Without protection nothing is sealed: the item says why it does nothing.
    void menuItemWithoutProtectionSaysWhy()
    {
        MainWindow *w = start();
        QVERIFY(w);
        // Drops messages shown during the start, so the count of one below belongs to the menu
        // item alone.
        Msg::Seam::clear();
        w->menuItem("Заблокировать хранилище паролей")->trigger();
        QVERIFY(!VaultKey::isLocked());
        QCOMPARE(TestSupport::shownTexts().size(), 1);
        QVERIFY(TestSupport::shownTexts()[0].startsWith("Хранилище паролей не зашифровано"));
    }

    // The counterpart of the quitting test: F6 puts b4nk on the clipboard, the user then copies
    // other text, and leaving the program must keep that text, since only the vault's own password
    // is to be taken back.
    void exitAfterTheUserCopiedSomethingElse()
    {
        addEntry("Банк", "b4nk");
        MainWindow *w = start();
        QVERIFY(w);
        w->showPage(6);
        QVERIFY(key(Qt::Key_F6));
        m_platform->userCopies("чужой текст");
        w->exitProgram();
        QCOMPARE(m_platform->clipboard, QString("чужой текст"));
    }
};

QTEST_MAIN(TestVaultWindow)
#include "tst_vaultwindow.moc"
