// The vault locked by the user, the idle time and the desktop's screen lock: nothing opened
// stays reachable, only the start-up password opens it again, nothing typed is lost.
#include "app/setting.h"
#include "backup/backupjob.h"
#include "passwords/addpass.h"
#include "passwords/passwordfield.h"
#include "passwords/protection.h"
#include "passwords/sealedprotection.h"
#include "passwords/vaultkey.h"
#include "passwords/vaultlock.h"
#include "passwords/vaultseal.h"
#include "platform/inifile.h"

#include "tst_vaultfixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
// Protects the vault in protectedVault() and is the right answer at the unlock prompt. One wrong
// answer used below is this text with its last character cut off.
const QString kStartPassword = QStringLiteral("Пароль запуска 31");
// Stored in this order as "Запись 1" to "Запись 3". reachable() reports its finds in the same
// order, so its result can be compared with this list directly.
const QStringList kPasswords{"Зелёный-Слон-4471", "tr0ub4dor&3xyz!", "Ёжик_в_тумане#19"};
// Set in the environment of the process that screenLockSignalLocks() starts, so the same test
// function knows which of its two parts to run.
constexpr const char *kBusChild = "QM_TEST_BUS_CHILD";

// Each wiped allocation: whether it was the run key's and whether every byte was zero.
const void *g_watched = nullptr;
// Filled by watch() and reset just before a lock. They are globals because the callback is a plain
// function and has nowhere else to keep its result.
int g_wipedZero = 0, g_wipedDirty = 0;
void watch(const unsigned char *data, std::size_t size)
{
    // Other secrets may be wiped during the same lock, so only the allocation whose address was
    // noted beforehand is counted.
    if (data != g_watched)
        return;
    // Reads the bytes themselves, so the callback has to run while the memory still belongs to the
    // process.
    bool zero = true;
    for (std::size_t i = 0; i < size; ++i)
        zero = zero && data[i] == 0;
    // The conditional picks which counter to raise: one non-zero byte is enough to make the wipe
    // count as dirty.
    ++(zero ? g_wipedZero : g_wipedDirty);
}

// Every text the accessibility tree of a widget tells (names, descriptions, values).
void accessibleTexts(QAccessibleInterface *a, QStringList &out, int depth = 0)
{
    // A child can be null, and the depth limit ends the walk if a tree is very deep or leads back
    // into itself.
    if (!a || depth > 40)
        return;
    for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
        out << a->text(t);
    for (int i = 0; i < a->childCount(); ++i)
        accessibleTexts(a->child(i), out, depth + 1);
}
}

// Runs each lock scenario on a fresh vault. The key and the lock are shared by the whole process,
// reached through static calls and instance(), so init() and cleanup() have to bring them back to
// a known state or one test would leak into the next.
class TestVaultLock : public QObject
{
    Q_OBJECT
    VaultFixture f;
    // Kept after protectedVault() returns because aChangedPasswordUnlocks() changes the password
    // through the same object. The next call of protectedVault() replaces it.
    std::unique_ptr<Protection> m_protection;

    VaultLock &lock() { return VaultLock::instance(); }

    // A protected vault with entries, its key open as after the start-up prompt.
    void protectedVault()
    {
        // Numbers the labels from 1, so "Запись 1" goes with kPasswords[0]. Later tests look that
        // label up by name.
        int n = 0;
        for (const QString &p : kPasswords) {
            ++n;
            f.addEntry(QStringLiteral("Запись %1").arg(n), QStringLiteral("login%1").arg(n), p);
        }
        // The entries are stored before protection is switched on, so the switch meets a vault
        // that already has rows in it.
        m_protection = std::make_unique<Protection>(Paths::protectionFile());
        m_protection->prepare();
        QVERIFY(SealedProtection::switchOn(*m_protection, kStartPassword));
        QVERIFY(VaultKey::isOpen());
        // Read again after the switch, so the dataset holds the rows as they are stored now.
        f.pass().reopen();
        // From here on lock() works on this database and protection file. cleanup() detaches them
        // again before the fixture stops.
        lock().attach(&f.db(), Paths::protectionFile());
    }
    // Every opened password the page could tell: its model in every role, its widgets'
    // texts and tips, its accessibility tree.
    QStringList reachable(PasswordsPage *page)
    {
        QStringList out;
        for (int c = 0; c < page->model()->columnCount(); ++c)
            for (int role : {int(Qt::DisplayRole), int(Qt::EditRole), int(Qt::ToolTipRole), int(Qt::AccessibleTextRole),
                             int(Qt::AccessibleDescriptionRole)})
                out << VaultFixture::shown(page->grid(), c, role);
        // findChildren() also returns hidden widgets at any depth, so a password left in a box
        // that is merely out of view still counts as reachable.
        for (QWidget *w : page->findChildren<QWidget *>()) {
            out << w->toolTip() << w->accessibleName() << w->accessibleDescription();
            if (auto *l = qobject_cast<QLabel *>(w))
                out << l->text();
            // text() gives the real content even when the box shows dots, so a masked box does not
            // hide a leftover password from this check.
            if (auto *e = qobject_cast<QLineEdit *>(w))
                out << e->text();
        }
        accessibleTexts(QAccessible::queryAccessibleInterface(page), out);
        QStringList found;
        // Looks for each password inside the collected texts, so one embedded in a longer tip is
        // found too. The outer loop goes over kPasswords, which gives the result that order, and
        // each password is listed once at most.
        for (const QString &p : kPasswords)
            for (const QString &t : out)
                if (t.contains(p) && !found.contains(p))
                    found << p;
        return found;
    }
    // Answers the next unlock prompt with each text in turn ("" closes it).
    void answerPrompt(const QStringList &answers)
    {
        // The answers are captured by copy because the handler runs later, when the prompt opens
        // and this function has already returned.
        f.onModal([answers](QDialog *d) {
            QCOMPARE(d->objectName(), QString("InputPass"));
            auto *e = d->findChild<QLineEdit *>("password");
            QCOMPARE(e->echoMode(), QLineEdit::Password);
            for (const QString &a : answers) {
                // An empty text stands for the user closing the prompt. Answers after it are not
                // used.
                if (a.isEmpty()) {
                    d->reject();
                    return;
                }
                e->setText(a);
                d->findChild<QPushButton *>("apply")->click();
                // A hidden prompt means that the password was accepted, so the remaining answers
                // are dropped.
                if (!d->isVisible())
                    return;
                // Refused: still locked, asked again.
                QVERIFY(VaultKey::isLocked());
            }
            // Reached when the answers run out with the prompt still open. Without it the modal
            // loop would wait for input that never comes.
            d->reject();
        });
    }

private slots:
    void init()
    {
        // The user's files are reset before the fixture starts on them, the key is dropped next,
        // and the seal is attached last because it needs the started fixture's database.
        TestSupport::resetUserFiles();
        f.start();
        VaultKey::forget();
        VaultSeal::attach(&f.db());
        Settings::current().v_pass = false; // passwords shown in the grid: the hardest case
        // With information messages off, the texts the tests still find are the ones shown
        // regardless of this setting, such as the refusal of a wrong password.
        Settings::current().info = false;
    }
    void cleanup()
    {
        // The watch goes first, so wipes caused by the rest of the cleanup are not counted. The
        // lock and the seal let go of the database before f.stop(), as both were given a pointer
        // to it.
        SecretBytes::setWipeWatch(nullptr);
        lock().setIdleMinutes(0);
        lock().attach(nullptr, QString());
        VaultSeal::attach(nullptr);
        VaultKey::forget();
        f.stop();
    }

    void lockLeavesNothingOpenedBehind_data()
    {
        // Both ways of locking have to end in the same state, so they share one body and differ
        // only in how the lock is set off.
        QTest::addColumn<QString>("how");
        QTest::newRow("command") << "command";
        QTest::newRow("idle minutes") << "idle";
    }
    void lockLeavesNothingOpenedBehind()
    {
        QFETCH(QString, how);
        protectedVault();
        PasswordsPage *page = f.showPage();
        // Shows that the search really finds the three passwords while the vault is open. Without
        // this the empty result after the lock would prove nothing.
        QCOMPARE(reachable(page), kPasswords);
        f.pass().setCurrent(0);
        page->copyPassword();
        QVERIFY(f.platform().marked);
        const QString copied = f.platform().clipboard;
        QVERIFY(kPasswords.contains(copied));

        // Taken while the key is still open. Afterwards the pointer is only compared as an address
        // and not read through.
        g_watched = VaultKey::runKeyAddress();
        QVERIFY(g_watched);
        g_wipedZero = g_wipedDirty = 0;
        SecretBytes::setWipeWatch(watch);
        if (how == "command") {
            lock().lock();
        } else {
            // The limit is 10 minutes, that is 600 seconds. A check at 599 seconds leaves the
            // vault open and one at 600 locks it, so the limit itself already counts as idle.
            const QDateTime t0 = Clock::now();
            lock().setIdleMinutes(10);
            Clock::setFixed(t0.addSecs(9 * 60 + 59));
            lock().checkIdle();
            QVERIFY(VaultKey::isOpen());
            Clock::setFixed(t0.addSecs(10 * 60));
            lock().checkIdle();
        }
        QVERIFY(VaultKey::isLocked());
        QVERIFY(!VaultKey::isOpen());
        // The key's own locked memory was zeroed before it was given back.
        QCOMPARE(g_wipedZero, 1);
        // Exactly one wipe of the watched address, and that one with zeros only. A second release
        // or a single leftover byte would fail here.
        QCOMPARE(g_wipedDirty, 0);

        QVERIFY(page->lockedPanel()->isVisible());
        QVERIFY(!page->grid()->isVisible());
        // Hiding the grid is not enough: the model behind it has to be empty too, since other code
        // can still ask it for data.
        QCOMPARE(page->model()->rowCount(), 0);
        QVERIFY(page->findChild<QLabel *>("lockedText")->text() == "Хранилище заблокировано");
        QCOMPARE(page->statusText(), QString("Хранилище заблокировано"));
        // The same search that found three passwords before the lock now has to come back empty.
        QCOMPARE(reachable(page), QStringList());
        // Taken off the clipboard, and no stored value opens without the key.
        QCOMPARE(f.platform().clipboard, QString());
        // Compares the stored column with the plain text, so a password kept unsealed in the
        // database would be found.
        for (const QString &p : kPasswords)
            QVERIFY(!f.db().exists("Select 1 From Passwd Where Pass = ?", {p}));
        // While locked, a password cannot be written either, as there is no key to seal it with.
        QVERIFY(!PasswordField::writable());
        // The other pages' data stay usable.
        QVERIFY(f.db().scalar("Select Count(*) From Passwd").toInt() == kPasswords.size());
    }

    void idleTimeStartsAgainAtEveryInput()
    {
        // The key press comes at minute 9. Minute 18 is 9 minutes after it, so the vault stays
        // open, and minute 19 is 10 minutes after it, so it locks. If input did not count, the
        // check at minute 18 would lock already.
        protectedVault();
        PasswordsPage *page = f.showPage();
        const QDateTime t0 = Clock::now();
        lock().setIdleMinutes(10);
        Clock::setFixed(t0.addSecs(9 * 60));
        // Sent to the grid as an ordinary key event, so the lock has to notice it by itself. No
        // call tells it that the user is active.
        QTest::keyClick(page->grid(), Qt::Key_Down);
        Clock::setFixed(t0.addSecs(18 * 60));
        lock().checkIdle();
        QVERIFY(VaultKey::isOpen());
        Clock::setFixed(t0.addSecs(19 * 60));
        lock().checkIdle();
        QVERIFY(VaultKey::isLocked());
    }

    void zeroMinutesNeverLocks()
    {
        // Zero turns the idle lock off instead of meaning "at once": after three days without
        // input the check still leaves the vault open.
        protectedVault();
        const QDateTime t0 = Clock::now();
        lock().setIdleMinutes(0);
        Clock::setFixed(t0.addDays(3));
        lock().checkIdle();
        QVERIFY(VaultKey::isOpen());
    }

    // [Passwords] lock on the settings dialog's vault tab: read, written, in force at once.
    void idleMinutesOnTheSettingsDialog()
    {
        Settings::prepareAndLoad();
        {
            // The block closes this IniFile before the dialog opens. sync() makes sure that 25 is
            // in the file by then.
            IniFile ini(Paths::settingsFile());
            ini.writeInt("Passwords", "lock", 25);
            QVERIFY(ini.sync());
        }
        Protection p(Paths::protectionFile());
        p.prepare();
        Setting dlg(p);
        dlg.show();
        auto *box = dlg.findChild<QSpinBox *>("vaultLock");
        QVERIFY(box);
        QCOMPARE(box->value(), 25);
        // Zero has to stay selectable, since it is the value that switches the idle lock off.
        QCOMPARE(box->minimum(), 0);
        box->setValue(3);
        dlg.findChild<QCheckBox *>("info")->setChecked(false);
        dlg.apply();
        // Read through a new IniFile, so the value comes from the file and not from the dialog.
        // The default of -1 would show up if the entry were missing.
        QCOMPARE(IniFile(Paths::settingsFile()).readInt("Passwords", "lock", -1), 3);
        // The running lock already has the new limit, without a restart.
        QCOMPARE(lock().idleMinutes(), 3);
        QCOMPARE(VaultLock::storedIdleMinutes(), 3);
    }

    void onlyTheStartUpPasswordUnlocks()
    {
        protectedVault();
        PasswordsPage *page = f.showPage();
        lock().lock();
        // Wrong, then closed: it stays locked and shows nothing.
        Msg::Seam::clear();
        // Two wrong passwords, the second one character short of the right one, and then the
        // prompt is closed. That gives the two refusal messages expected below, since closing adds
        // none.
        answerPrompt({"неверный", "Пароль запуска 3", ""});
        page->unlockButton()->click();
        QVERIFY(VaultKey::isLocked());
        QCOMPARE(TestSupport::shownTexts(), QStringList(2, "Неверный пароль! Попробуйте ввести правильно."));
        QCOMPARE(reachable(page), QStringList());
        QVERIFY(page->lockedPanel()->isVisible());
        // The start-up password opens it: the rows and passwords are back.
        answerPrompt({kStartPassword});
        page->unlockButton()->click();
        QVERIFY(!VaultKey::isLocked());
        QVERIFY(VaultKey::isOpen());
        QVERIFY(page->grid()->isVisible());
        QCOMPARE(page->model()->rowCount(), kPasswords.size());
        QCOMPARE(reachable(page), kPasswords);
        // Without the note about openly stored passwords, because protection is on here.
        QCOMPARE(page->statusText(), QString("Все записи"));
    }

    void aChangedPasswordUnlocks()
    {
        protectedVault();
        // Done while the vault is open. The lock that follows must then go by the new password.
        QVERIFY(SealedProtection::changePassword(*m_protection, kStartPassword, "новый пароль"));
        lock().lock();
        Msg::Seam::clear();
        // The old password is tried first and refused, which accounts for the single message
        // below. The new one then opens the vault.
        answerPrompt({kStartPassword, "новый пароль"});
        QVERIFY(lock().unlock());
        QCOMPARE(TestSupport::shownTexts(), QStringList{"Неверный пароль! Попробуйте ввести правильно."});
        const qint64 first = f.db().scalar("Select IDRec From Passwd Where Name = 'Запись 1'").toLongLong();
        // The entry was sealed before the password changed, so reading it back shows that the
        // change did not cost the stored data.
        QCOMPARE(PasswordField::read(f.column(first, "Pass")), kPasswords[0]);
    }

    // Every command that reads the vault asks to unlock first; closed, it does nothing.
    void commandsAskToUnlockFirst_data()
    {
        QTest::addColumn<QString>("command");
        // These names select the branch in the test body, where "sort" is the final else. A new
        // name needs a branch of its own, or it would silently run the sort.
        for (const char *c : {"copy", "report", "link", "follow link", "edit", "add", "search", "sort"})
            QTest::newRow(c) << c;
    }
    void commandsAskToUnlockFirst()
    {
        QFETCH(QString, command);
        protectedVault();
        PasswordsPage *page = f.showPage();
        lock().lock();
        // Records that the unlock prompt came up. The handler then closes it, which stands for a
        // user who declines.
        bool asked = false;
        f.onModal([&asked](QDialog *d) {
            asked = d->objectName() == "InputPass";
            d->reject();
        });
        Msg::Seam::clear();
        if (command == "copy")
            page->copyPassword();
        else if (command == "report")
            page->print();
        else if (command == "link")
            page->editLink();
        else if (command == "follow link")
            page->followLink();
        else if (command == "edit")
            page->editEntry();
        else if (command == "add")
            page->addEntry();
        else if (command == "search")
            page->showSearch();
        else
            page->sortByColumn(PasswordsPage::Password);
        // The prompt must have appeared and, once declined, the command must leave no trace: no
        // message, nothing put on the clipboard, no dialog or search panel open.
        QVERIFY(asked);
        QVERIFY(VaultKey::isLocked());
        QCOMPARE(TestSupport::shownTexts(), QStringList());
        QCOMPARE(f.platform().puts, 0);
        QVERIFY(!page->addPassDialog()->isVisible());
        QVERIFY(!page->searchPanel()->isVisible());
        QCOMPARE(reachable(page), QStringList());

        // Answered, the command goes on (the copy, here).
        if (command == "copy") {
            // The handler above has served its one prompt, so a new one is set. The copy then
            // raises the number of clipboard puts from 0 to 1.
            answerPrompt({kStartPassword});
            page->copyPassword();
            QVERIFY(!VaultKey::isLocked());
            QCOMPARE(f.platform().puts, 1);
            QVERIFY(kPasswords.contains(f.platform().clipboard));
        }
    }

    void restoreOfASealedBackupAsksToUnlockFirst()
    {
        protectedVault();
        QTemporaryDir tmp;
        const QString zip = tmp.path() + "/copy.zip";
        // An empty result means success. The backup is made while the vault is still open, and
        // only then is it locked.
        QCOMPARE(BackupJob::run(Paths::dataSubFolder(), Paths::databaseFile(), zip), QString());
        lock().lock();
        VaultSeal::BackupVault vault;
        bool asked = false;
        f.onModal([&asked](QDialog *d) {
            asked = d->objectName() == "InputPass";
            d->reject();
        });
        // The backup's own database file, as the restore unpacks it.
        const QString refused = vault.prepare(Paths::databaseFile(), [](QString &) { return false; });
        QVERIFY(asked);
        // A refusal comes back as text for the user, while an empty string means that the restore
        // may go on.
        QCOMPARE(refused, QString("хранилище паролей заблокировано; разблокируйте его паролем запуска"));
        answerPrompt({kStartPassword});
        // The same object is asked again after the refusal. The callback still supplies nothing,
        // so opening the vault is all that was needed.
        QCOMPARE(vault.prepare(Paths::databaseFile(), [](QString &) { return false; }), QString());
        QVERIFY(!VaultKey::isLocked());
    }

    // Locked while the editor is open: an untouched form closes; a typed one stays, its
    // password out of sight, and is stored once the vault is opened again.
    void lockWhileTheEditorIsOpen_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::newRow("nothing typed") << false;
        QTest::newRow("typed") << true;
    }
    void lockWhileTheEditorIsOpen()
    {
        QFETCH(bool, typed);
        protectedVault();
        PasswordsPage *page = f.showPage();
        f.pass().setCurrent(0);
        AddPass *editor = page->addPassDialog();
        const int before = f.entryCount();
        // A failed check inside the handler leaves only the handler, and a handler that never runs
        // fails nothing. The flag, set after its checks, catches both.
        bool checked = false;
        f.onModal([&, typed](QDialog *d) {
            QCOMPARE(d, editor);
            QCOMPARE(editor->passBox()->text(), PasswordField::read(f.pass(), 0));
            if (typed) {
                // Selecting everything first makes the typed text replace the old label instead of
                // adding to it.
                editor->nameBox()->selectAll();
                VaultFixture::type(editor->nameBox(), "Изменённая запись");
                editor->passBox()->selectAll();
                VaultFixture::type(editor->passBox(), "набранный-пароль-77");
            }
            // Locks from inside the editor's own modal loop, as an idle timeout or the screen lock
            // would do while the user is typing.
            lock().lock();
            if (!typed) {
                // An untouched form has nothing to lose, so it closes, and its password box must
                // be emptied and not just hidden.
                QVERIFY(!editor->isVisible());
                QCOMPARE(editor->passBox()->text(), QString());
                checked = true;
                return;
            }
            // The typed password stays in the box, as it exists nowhere else yet. Only the echo
            // mode changes, which takes it out of sight.
            QVERIFY(editor->isVisible());
            QCOMPARE(editor->nameBox()->text(), QString("Изменённая запись"));
            QCOMPARE(editor->passBox()->text(), QString("набранный-пароль-77"));
            QCOMPARE(editor->passBox()->echoMode(), QLineEdit::Password);
            QVERIFY(editor->lockedNote()->isVisible());
            // Cancelled: asked first; "no" keeps the form.
            Msg::Seam::queue(Msg::Answer::No);
            // The answer has to be queued before the click, because the question is asked while
            // the click is being handled.
            editor->cancelButton()->click();
            QVERIFY(editor->isVisible());
            // Applied: the vault is opened first, then the entry stored as typed.
            answerPrompt({kStartPassword});
            QVERIFY(editor->apply());
            QCOMPARE(editor->passBox()->echoMode(), QLineEdit::Normal);
            checked = true;
            editor->reject();
        });
        // Returns only after the dialog has closed, so the flag can be checked on the next line.
        page->editEntry();
        QVERIFY(checked);
        // Holds in both cases: the edit changed the existing entry and did not add a second one.
        QCOMPARE(f.entryCount(), before);
        if (typed) {
            // The new label is unique, so it finds the edited entry. A missing row would give 0,
            // which the next check catches.
            const qint64 id
                = f.db().scalar("Select IDRec From Passwd Where Name = ?", {"Изменённая запись"}).toLongLong();
            QVERIFY(id > 0);
            // The value went into the database sealed, although it was typed while no key was
            // open.
            QVERIFY(VaultKey::isSealed(f.column(id, "Pass")));
            QCOMPARE(PasswordField::read(f.column(id, "Pass")), QString("набранный-пароль-77"));
        } else {
            QVERIFY(VaultKey::isLocked());
            QCOMPARE(f.db().scalar("Select Count(*) From Passwd Where Name = 'Запись 1'").toInt(), 1);
        }
    }

    // The desktop's screen lock, told on a session bus of the test's own.
    void screenLockSignalLocks()
    {
        // This function runs in two processes. The first starts a private bus and runs this
        // program again for this one test. The second, recognised by the variable, makes the
        // actual checks and returns before it could start another bus.
        if (qEnvironmentVariableIsSet(kBusChild)) {
            protectedVault();
            PasswordsPage *page = f.showPage();
            // Has to come before the signals are sent, since a bus does not keep them for later
            // listeners.
            QVERIFY(lock().listenToScreenLock());
            // A second connection with its own name, so the signal travels over the bus as one
            // from another program would.
            QDBusConnection sender
                = QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), "sender");
            QVERIFY(sender.isConnected());
            QDBusMessage inactive = QDBusMessage::createSignal("/org/freedesktop/ScreenSaver",
                                                               "org.freedesktop.ScreenSaver", "ActiveChanged");
            inactive << false;
            QVERIFY(sender.send(inactive));
            // Nothing is expected to change, so there is no condition to poll for. The wait gives
            // a wrong reaction time to show itself.
            QTest::qWait(200);
            QVERIFY(VaultKey::isOpen()); // the screen saver ending locks nothing
            QDBusMessage active = QDBusMessage::createSignal("/org/freedesktop/ScreenSaver",
                                                             "org.freedesktop.ScreenSaver", "ActiveChanged");
            active << true;
            QVERIFY(sender.send(active));
            // Delivery is asynchronous, so the state is polled for up to 10 seconds instead of
            // being read once.
            QTRY_VERIFY_WITH_TIMEOUT(VaultKey::isLocked(), 10000);
            QVERIFY(page->lockedPanel()->isVisible());
            QCOMPARE(reachable(page), QStringList());
            return;
        }
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        if (daemon.isEmpty())
            QSKIP("dbus-daemon is not installed (scripts/deps.sh installs dbus)");
        QProcess bus;
        // Without forking, the daemon stays the process that QProcess started, so terminate()
        // reaches it. It prints its address to standard output, where it is read below.
        bus.start(daemon, {"--session", "--nofork", "--print-address=1"});
        QVERIFY(bus.waitForStarted());
        // Also stops waiting when the daemon dies early. The address is then empty and the
        // daemon's error output becomes the failure text.
        QTRY_VERIFY_WITH_TIMEOUT(bus.canReadLine() || bus.state() != QProcess::Running, 10000);
        const QString address = QString::fromLatin1(bus.readLine()).trimmed();
        QVERIFY2(!address.isEmpty(), bus.readAllStandardError().constData());
        // The test again in a process whose session bus is that one alone.
        QProcess child;
        // The changes go into a copy for the child. The environment of this process stays as it
        // was.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", address);
        env.insert(kBusChild, "1");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Qt Test takes a function name as an argument and runs just that test.
        child.start(QCoreApplication::applicationFilePath(), {"screenLockSignalLocks"});
        const bool finished = child.waitForFinished(60000);
        const QByteArray out = child.readAll();
        // The bus is stopped before the results are checked, because a failing check returns at
        // once and would skip this.
        bus.terminate();
        bus.waitForFinished(5000);
        QVERIFY2(finished, out.constData());
        // The exit code means something only after a normal exit, so a crash is checked first. Qt
        // Test returns the number of failed tests, so 0 means success.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, out.constData());
    }
};

// Supplies main() with an application object for the widgets. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestVaultLock)
#include "tst_vaultlock.moc"
