#include "app/setting.h"
#include "backup/backupjob.h"
#include "backup/restore.h"
#include "backup/ziparchive.h"
#include "passwords/addpass.h"
#include "passwords/backuppass.h"
#include "passwords/changepass.h"
#include "passwords/passwordfield.h"
#include "passwords/protection.h"
#include "passwords/sealedprotection.h"
#include "passwords/vaultkey.h"
#include "passwords/vaultseal.h"
#include "platform/filedialog.h"
#include "reports/reports.h"

#include "tst_vaultfixture.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <sqlite3.h>

namespace {
// Passwords a heavy user might keep, none a prefix of another or of anything in the schema.
const QStringList kPasswords{"Зелёный-Слон-4471", "tr0ub4dor&3xyz!", "пароль от почты на даче 2026",
                             "Ёжик_в_тумане#19"};

// A file that cannot be opened reads as empty, so a missing journal simply adds nothing to what
// onDisk returns.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}

class TestSeal : public QObject
{
    Q_OBJECT
    VaultFixture f;
    // Row ids in insertion order. Tests compare opened() with the password list position by
    // position, so an id appended here needs its password appended to the expected list too.
    QList<qint64> m_ids;

    // Stores the texts as given, without PasswordField::write, so the rows start open whatever key
    // is held. Names count from 1 ("Запись 1", "Запись 2"), and the sorting test relies on that
    // numbering to recognise rows.
    void addEntries(const QStringList &passwords = kPasswords)
    {
        m_ids.clear();
        int n = 0;
        for (const QString &p : passwords) {
            ++n;
            m_ids << f.addEntry(QStringLiteral("Запись %1").arg(n), QStringLiteral("login%1").arg(n), p);
        }
        f.pass().reopen();
    }
    QVariant stored(qint64 id) { return f.column(id, "Pass"); }
    // A value that does not open contributes an empty string instead of being skipped, so the
    // result has as many items as m_ids. After a wrong key the expected list is therefore one
    // empty string per entry.
    QStringList opened()
    {
        QStringList out;
        for (qint64 id : m_ids)
            out << PasswordField::read(stored(id));
        return out;
    }
    // An empty id list counts as not sealed, so a test that added no entries cannot pass this
    // check by accident.
    bool allSealed()
    {
        for (qint64 id : m_ids)
            if (!VaultKey::isSealed(stored(id)))
                return false;
        return !m_ids.isEmpty();
    }
    bool lockPresent() { return VaultSeal::readLock(f.db().handle()).has_value(); }
    // The database file and its journal as they are on disk.
    QByteArray onDisk() { return readFile(Paths::databaseFile()) + readFile(Paths::databaseFile() + "-wal"); }
    // Returns the matches in the order of the given list, so equality with that list means every
    // password was found and equality with an empty list means none was. The search is for the
    // UTF-8 bytes.
    static QStringList foundIn(const QByteArray &bytes, const QStringList &passwords = kPasswords)
    {
        QStringList found;
        for (const QString &p : passwords)
            if (bytes.contains(p.toUtf8()))
                found << p;
        return found;
    }
    // Builds a new object over the same file on each call and destroys the previous one, so a
    // reference kept from an earlier call dangles after the next. Tests that need one object
    // across several steps call this once and hold the reference.
    Protection &protection()
    {
        m_protection = std::make_unique<Protection>(Paths::protectionFile());
        m_protection->prepare();
        return *m_protection;
    }
    // The next start of the program: the key of this run is gone, the prompt answered.
    VaultSeal::Unlock nextStart(const QString &answer)
    {
        // The key goes first, so that whatever is readable afterwards was made readable by this
        // answer and not by a key left over from the earlier steps.
        VaultKey::forget();
        f.pass().reopen();
        return VaultSeal::unlock(f.db(), answer);
    }
    // The archive path is queued before the click because the file choice is made inside the
    // click. The second click runs the restore to its end, so a handler for any modal question
    // must be installed before this is called.
    void restoreFrom(const QString &zip)
    {
        Restore dlg(f.db());
        dlg.show();
        FileDialog::Seam::queue(zip);
        dlg.findChild<QToolButton *>("choose")->click();
        dlg.findChild<QPushButton *>("run")->click();
    }
    void answerBackupPrompt(const QString &answer, bool apply)
    {
        // The answer and the flag are captured by value because the handler runs later, during
        // restoreFrom, when the arguments of this function are gone.
        f.onModal([answer, apply](QDialog *d) {
            QCOMPARE(d->objectName(), QString("BackupPass"));
            QCOMPARE(d->windowTitle(), QString("Пароль резервной копии"));
            auto *e = d->findChild<QLineEdit *>("password");
            QCOMPARE(e->echoMode(), QLineEdit::Password);
            e->setText(answer);
            if (apply)
                d->findChild<QPushButton *>("apply")->click();
            else
                d->reject();
        });
    }
    // Gives the archive's path, or an empty string when the job reports an error text. Removing an
    // older file of that name first keeps a leftover from passing for a new archive.
    QString backup(const QString &name)
    {
        const QString zip = m_tmp->path() + "/" + name;
        QFile::remove(zip);
        if (!BackupJob::run(Paths::dataSubFolder(), Paths::databaseFile(), zip).isEmpty())
            return {};
        return zip;
    }

    // Owns the object that protection() hands out by reference, so it stays alive after the call
    // returns.
    std::unique_ptr<Protection> m_protection;
    std::unique_ptr<QTemporaryDir> m_tmp; // archives and crafted files of this run alone

private slots:
    void init()
    {
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
        f.startWithSeal();
    }
    void cleanup()
    {
        m_protection.reset();
        f.stop();
        m_tmp.reset();
    }

    void storedForm_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("empty") << QString();
        QTest::newRow("one letter") << "ж";
        QTest::newRow("long Cyrillic")
            << QString("Съешь же ещё этих мягких французских булок, да выпей чаю. ").repeated(20);
        QTest::newRow("spelled like the sealed form") << QString::fromLatin1("QMV\x01") + QString(60, 'A');
        QTest::newRow("spaces and quotes") << " ' \" ; -- ";
    }
    // A typed password comes back as typed, sealed or open, whatever it looks like.
    void storedForm()
    {
        QFETCH(QString, password);
        // Open: stored as the text itself, even when it spells like a sealed value.
        const qint64 open = f.addEntry("открытая", "l", PasswordField::write(password).toString());
        QCOMPARE(stored(open).typeId(), int(QMetaType::QString));
        QVERIFY(!VaultKey::isSealed(stored(open)));
        QCOMPARE(PasswordField::read(stored(open)), password);

        const auto key = VaultKey::generate();
        VaultKey::adopt(*key);
        QSqlQuery q = f.db().exec("Insert Into Passwd (Name, Login, Pass) Values (?, ?, ?)",
                                  {QString("закрытая"), QString("l"), PasswordField::write(password)});
        const qint64 sealed = q.lastInsertId().toLongLong();
        QVERIFY(VaultKey::isSealed(stored(sealed)));
        QCOMPARE(PasswordField::read(stored(sealed)), password);
        if (!password.isEmpty())
            QVERIFY(!stored(sealed).toByteArray().contains(password.toUtf8()));
        // The open text of the same spelling is still the text, with a key open or not.
        QCOMPARE(PasswordField::read(stored(open)), password);
        // The sealed bytes written back as text are a text like any other, never opened.
        const QString asText = QString::fromLatin1(stored(sealed).toByteArray());
        QVERIFY(!VaultKey::isSealed(QVariant(asText)));
        QCOMPARE(PasswordField::read(QVariant(asText)), asText);

        // Under another key, or with no key, a sealed value opens to nothing.
        VaultKey::adopt(*VaultKey::generate());
        QCOMPARE(PasswordField::read(stored(sealed)), QString());
        QVERIFY(!VaultKey::reveal(stored(sealed)));
        VaultKey::forget();
        QVERIFY(!VaultKey::reveal(stored(sealed)));
        QVERIFY(VaultKey::open(stored(sealed).toByteArray(), *key));
    }

    void damagedSealedValuesDoNotOpen()
    {
        const auto key = VaultKey::generate();
        const QByteArray s = VaultKey::seal("секрет", *key);
        QCOMPARE(VaultKey::open(s, *key).value_or("<none>"), QString("секрет"));
        // Starts behind the four leading marker bytes and takes offsets 4, 11, 18 and so on to
        // sample the whole value. Flipping one bit must yield nothing at all, not a slightly
        // altered password.
        for (int i = 4; i < s.size(); i += 7) {
            QByteArray bad = s;
            bad[i] = char(bad[i] ^ 0x01);
            QVERIFY2(!VaultKey::open(bad, *key), qPrintable(QString::number(i)));
        }
        QVERIFY(!VaultKey::open(s.left(s.size() - 1), *key));
        // The first 20 bytes keep the right beginning but are too short to be a sealed value, so
        // the beginning alone does not decide.
        QVERIFY(!VaultKey::isSealed(QVariant(s.left(20))));
        // Two seals of one password differ (a nonce each); lengths tell only the block.
        QVERIFY(VaultKey::seal("секрет", *key) != s);
        // One character and ten characters give the same sealed size, because the text is padded
        // to a block before sealing. The length of a stored value thus does not reveal the exact
        // length of a short password.
        QCOMPARE(VaultKey::seal("a", *key).size(), VaultKey::seal("abcdefghij", *key).size());
    }

    void noPasswordReadableOnDiskOrInABackupWhileProtected()
    {
        addEntries();
        // Moves the journal's content into the database file and truncates the journal. The open
        // passwords then sit in the main file itself, so sealing has to clear them from there and
        // not just from the journal.
        sqlite3_wal_checkpoint_v2(f.db().handle(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        QCOMPARE(foundIn(onDisk()), kPasswords); // the search does find them while they are open

        QVERIFY(SealedProtection::switchOn(protection(), "Пароль запуска"));
        QVERIFY(allSealed());
        QCOMPARE(opened(), kPasswords);
        // The raw file is searched, not the rows, because SQLite can leave old content in freed
        // space after an update. Sealed rows alone would not show that the former text is gone.
        QCOMPARE(foundIn(onDisk()), QStringList());
        // An entry added and one edited afterwards are sealed as they are written.
        const QString added = "Новый пароль после защиты 555";
        m_ids << f.addEntry("новая", "n", PasswordField::write(added).toString());
        // addEntry was given a string, so this update binds the value again with its own type,
        // which is how a sealed password has to be stored.
        f.db().exec("Update Passwd Set Pass = ? Where IDRec = ?", {PasswordField::write(added), m_ids.last()});
        f.db().exec("Update Passwd Set Pass = ? Where IDRec = ?", {PasswordField::write("Изменённый 777"), m_ids[0]});
        QCOMPARE(foundIn(onDisk(), {added, "Изменённый 777"}), QStringList());

        const QString zip = backup("sealed.zip");
        QVERIFY(!zip.isEmpty());
        // Text inside an archive may be compressed and so escape a plain byte search, hence the
        // files are unpacked and searched as well.
        const QString out = m_tmp->path() + "/sealed-unpacked";
        QDir(out).removeRecursively();
        QCOMPARE(ZipArchive::extract(zip, out).status, ZipArchive::Status::Ok);
        QByteArray unpacked = readFile(zip); // the archive's own bytes, and every file it holds
        for (const QString &n : QDir(out).entryList(QDir::Files))
            unpacked += readFile(out + "/" + n);
        QVERIFY(unpacked.contains("VaultKey")); // the key travels with the backup
        QCOMPARE(foundIn(unpacked, kPasswords + QStringList{added, "Изменённый 777"}), QStringList());
        QDir(out).removeRecursively();
    }

    void roundTripsThroughChangeAndOffAndOn()
    {
        addEntries();
        QVERIFY(SealedProtection::switchOn(protection(), "первый"));
        QVERIFY(Protection(Paths::protectionFile()).prepare());
        QVERIFY(allSealed());
        QVariantList before;
        for (qint64 id : m_ids)
            before << stored(id);

        // A new password wraps the key again; not one entry is written.
        QVERIFY(SealedProtection::changePassword(protection(), "первый", "второй"));
        for (int i = 0; i < m_ids.size(); ++i)
            QCOMPARE(stored(m_ids[i]), before[i]);
        QCOMPARE(nextStart("первый"), VaultSeal::Unlock::WrongKey);
        QCOMPARE(opened(), QStringList(kPasswords.size(), QString()));
        QCOMPARE(nextStart("второй"), VaultSeal::Unlock::Opened);
        QCOMPARE(opened(), kPasswords);

        // Off: every entry open again, the key gone.
        Protection &p = protection();
        QVERIFY(p.protectionFlag());
        QVERIFY(SealedProtection::switchOff(p, "второй"));
        QVERIFY(!VaultKey::isOpen());
        QVERIFY(!lockPresent());
        for (qint64 id : m_ids)
            QCOMPARE(stored(id).typeId(), int(QMetaType::QString));
        QCOMPARE(opened(), kPasswords);

        // On again under a fresh key.
        QVERIFY(SealedProtection::switchOn(protection(), "третий"));
        QVERIFY(allSealed());
        QVERIFY(stored(m_ids[0]) != before[0]);
        QCOMPARE(nextStart("третий"), VaultSeal::Unlock::Opened);
        QCOMPARE(opened(), kPasswords);
    }

    // Protection switched on by a build that did not seal: the first answered prompt seals.
    void firstUnlockSealsAnOpenVault()
    {
        addEntries();
        // With no lock in the database, unlock has no password to check: it makes a key, wraps it
        // with the answer and seals the entries. Sealed, as opposed to Opened, reports this first
        // case.
        QCOMPARE(VaultSeal::unlock(f.db(), "старый пароль"), VaultSeal::Unlock::Sealed);
        QVERIFY(allSealed());
        QCOMPARE(opened(), kPasswords);
        QCOMPARE(foundIn(onDisk()), QStringList());
        // An entry left open meanwhile is sealed at the next start too.
        VaultKey::forget();
        m_ids << f.addEntry("открытая", "o", "оставлена открытой 31");
        // The result is Opened although one entry was sealed on the way, because the lock already
        // existed and the password matched it.
        QCOMPARE(nextStart("старый пароль"), VaultSeal::Unlock::Opened);
        QVERIFY(allSealed());
        QCOMPARE(opened(), kPasswords + QStringList{"оставлена открытой 31"});
    }

    void failuresChangeNothing_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("on") << "on";
        QTest::newRow("off") << "off";
        QTest::newRow("new password") << "password";
    }
    // The file fails while the transaction is open, or the database cannot be written at all:
    // the database and the protection file both stay as they were.
    void failuresChangeNothing()
    {
        QFETCH(QString, change);
        addEntries();
        if (change != "on")
            QVERIFY(SealedProtection::switchOn(protection(), "ключ"));
        auto snapshot = [&] {
            QVariantList v;
            for (qint64 id : m_ids)
                v << stored(id);
            const auto lock = VaultSeal::readLock(f.db().handle());
            v << (lock ? lock->wrapped + lock->salt : QByteArray());
            return v;
        };
        const QVariantList before = snapshot();
        auto attempt = [&](const VaultSeal::FileStep &file) {
            if (change == "on")
                return VaultSeal::switchOn(f.db(), "ключ", file);
            if (change == "off")
                return VaultSeal::switchOff(f.db(), file);
            return VaultSeal::changePassword(f.db(), "ключ", "другой", file);
        };

        // 1. The file cannot be written: rolled back.
        int writes = 0, undos = 0;
        bool changedMeanwhile = false;
        VaultSeal::FileStep failing{
            [&] {
                ++writes;
                // Another reader still sees the old state while the file is written.
                DataBase other("other");
                other.setFile(Paths::databaseFile());
                other.connectDb();
                changedMeanwhile = other.scalar("Select count(*) From Passwd Where typeof(Pass) = 'blob'").toInt()
                    != (change == "on" ? 0 : m_ids.size());
                return false;
            },
            [&] { ++undos; }};
        QCOMPARE(attempt(failing).result, VaultSeal::Result::FileFailed);
        QCOMPARE(writes, 1);
        QCOMPARE(undos, 0);
        QVERIFY(!changedMeanwhile);
        QCOMPARE(snapshot(), before);
        QCOMPARE(VaultKey::isOpen(), change != "on");

        // 2. The database is locked by someone else: the file is never written.
        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(Paths::databaseFile()).constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_busy_timeout(f.db().handle(), 20);
        writes = 0;
        VaultSeal::FileStep counting{[&] { return ++writes, true; }, [&] { ++undos; }};
        const VaultSeal::Outcome o = attempt(counting);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        sqlite3_busy_timeout(f.db().handle(), 5000);
        QCOMPARE(o.result, VaultSeal::Result::DbFailed);
        QVERIFY(!o.error.isEmpty());
        QCOMPARE(writes, 0);
        QCOMPARE(snapshot(), before);
        QCOMPARE(opened(), kPasswords);
    }

    // The real protection file, made unwritable: the settings' switch reports it and the
    // vault stays open.
    void unwritableProtectionFileLeavesTheVaultOpen()
    {
        addEntries();
        Protection &p = protection();
        // A folder at this path makes the write fail whatever rights the user running the tests
        // has, which a read-only flag would not guarantee.
        QVERIFY(QFile::remove(Paths::protectionFile()));
        QVERIFY(QDir().mkdir(Paths::protectionFile())); // a folder where the file was
        QVERIFY(!SealedProtection::switchOn(p, "ключ"));
        QCOMPARE(TestSupport::shownTexts(), QStringList{"Не удалось записать файл защиты " + Paths::protectionFile()});
        // The object in memory has to agree with the vault too: after the failed write it must not
        // claim that protection is on.
        QVERIFY(!p.protectionFlag());
        QVERIFY(!lockPresent());
        for (qint64 id : m_ids)
            QCOMPARE(stored(id).typeId(), int(QMetaType::QString));
        // Frees the path again so that a file can be created there by later tests.
        QVERIFY(QDir().rmdir(Paths::protectionFile()));
    }

    // A commit that fails after the protection file was written puts the file's bytes back.
    void failedCommitPutsTheFileBack_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("on") << "on";
        QTest::newRow("off") << "off";
        QTest::newRow("new password") << "password";
    }
    void failedCommitPutsTheFileBack()
    {
        QFETCH(QString, change);
        addEntries();
        if (change != "on")
            QVERIFY(SealedProtection::switchOn(protection(), "ключ"));
        Protection &p = protection();
        const QByteArray fileBefore = p.fileBytes();
        QVariantList before;
        for (qint64 id : m_ids)
            before << stored(id);
        const bool keyBefore = VaultKey::isOpen();

        // The file is written, then a write statement left running on the connection makes
        // the commit fail.
        sqlite3_stmt *running = nullptr;
        const VaultSeal::FileStep file{
            [&] {
                const bool written = change == "on" ? p.switchOn("ключ")
                    : change == "off"               ? p.switchOff()
                                                    : p.storePassword("другой");
                sqlite3_prepare_v2(f.db().handle(), "INSERT INTO Passwd (Name) VALUES ('x'), ('y') RETURNING IDRec", -1,
                                   &running, nullptr);
                return written && sqlite3_step(running) == SQLITE_ROW;
            },
            [&] { p.putBack(fileBefore); }};
        const VaultSeal::Outcome o = change == "on" ? VaultSeal::switchOn(f.db(), "ключ", file)
            : change == "off"                       ? VaultSeal::switchOff(f.db(), file)
                              : VaultSeal::changePassword(f.db(), "ключ", "другой", file);
        sqlite3_finalize(running);
        QCOMPARE(o.result, VaultSeal::Result::DbFailed);
        QCOMPARE(p.fileBytes(), fileBefore);
        QCOMPARE(p.protectionFlag(), change != "on");
        QCOMPARE(f.entryCount(), m_ids.size());
        for (int i = 0; i < m_ids.size(); ++i)
            QCOMPARE(stored(m_ids[i]), before[i]);
        QCOMPARE(VaultKey::isOpen(), keyBefore);
        QCOMPARE(opened(), kPasswords);
    }

    // The settings' switch on a locked database: its message, and the file as it was.
    void lockedDatabaseKeepsTheFile_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("message");
        QTest::newRow("on") << true
                            << "Не удалось зашифровать пароли хранилища: %1. Защита запуска программы не включена.";
        QTest::newRow("off") << false
                             << "Не удалось расшифровать пароли хранилища: %1. Защита запуска программы не отменена.";
    }
    void lockedDatabaseKeepsTheFile()
    {
        QFETCH(bool, on);
        QFETCH(QString, message);
        addEntries();
        if (!on)
            QVERIFY(SealedProtection::switchOn(protection(), "ключ"));
        Protection &p = protection();
        const QByteArray fileBefore = p.fileBytes();
        const int secureBefore
            = 1 - f.db().scalar("PRAGMA secure_delete").toInt(); // the opposite of the build's default
        f.db().exec(QStringLiteral("PRAGMA secure_delete = %1").arg(secureBefore));
        Msg::Seam::clear();
        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(Paths::databaseFile()).constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_busy_timeout(f.db().handle(), 20);
        const bool done = on ? SealedProtection::switchOn(p, "ключ") : SealedProtection::switchOff(p, "ключ");
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        sqlite3_busy_timeout(f.db().handle(), 5000);
        QVERIFY(!done);
        QCOMPARE(TestSupport::shownTexts(), QStringList{message.arg(DbError::explain("database is locked"))});
        QCOMPARE(p.fileBytes(), fileBefore);
        QCOMPARE(p.protectionFlag(), !on);
        QCOMPARE(opened(), kPasswords);
        QCOMPARE(f.db().scalar("PRAGMA secure_delete").toInt(), secureBefore); // the connection as it was
    }

    // Through the dialogs as the user works them: the settings dialog seals and opens,
    // "Смена пароля" wraps the key again and touches no entry.
    void theDialogsSealOpenAndRewrap()
    {
        addEntries();
        Settings::prepareAndLoad();
        Protection &p = protection();
        Setting dlg(p);
        dlg.show();
        dlg.findChild<QCheckBox *>("info")->setChecked(false); // the protection messages only
        dlg.findChild<QCheckBox *>("onpass")->setChecked(true);
        dlg.findChild<QLineEdit *>("password")->setText("Пароль запуска");
        Msg::Seam::clear();
        dlg.apply();
        QCOMPARE(TestSupport::shownTexts(), QStringList{"Запуск программы защищён установленным паролем."});
        QVERIFY(allSealed());
        QCOMPARE(opened(), kPasswords);
        QVariantList sealed;
        for (qint64 id : m_ids)
            sealed << stored(id);

        ChangePass change(p);
        change.show();
        change.oldEntry()->setText("Пароль запуска");
        change.newEntry()->setText("Новый пароль");
        change.confirmEntry()->setText("Новый пароль");
        change.apply();
        QVERIFY(!change.isVisible());
        for (int i = 0; i < m_ids.size(); ++i)
            QCOMPARE(stored(m_ids[i]), sealed[i]);
        QCOMPARE(nextStart("Новый пароль"), VaultSeal::Unlock::Opened);

        // Switching off asks for the current password first: a wrong one opens nothing.
        auto answerCurrent = [this](const QString &answer) {
            f.onModal([answer](QDialog *d) {
                QCOMPARE(d->objectName(), QString("BackupPass"));
                QCOMPARE(d->windowTitle(), QString("Отмена защиты паролем"));
                auto *e = d->findChild<QLineEdit *>("password");
                QCOMPARE(e->echoMode(), QLineEdit::Password);
                e->setText(answer);
                d->findChild<QPushButton *>("apply")->click();
            });
        };
        Msg::Seam::clear();
        dlg.show();
        dlg.findChild<QCheckBox *>("info")->setChecked(false);
        dlg.findChild<QCheckBox *>("onpass")->setChecked(false);
        answerCurrent("Пароль запуска"); // the old one: changed meanwhile
        dlg.apply();
        QCOMPARE(TestSupport::shownTexts(),
                 QStringList{"Введён неверно текущий пароль. Защита запуска программы не отменена."});
        for (int i = 0; i < m_ids.size(); ++i)
            QCOMPARE(stored(m_ids[i]), sealed[i]);
        QVERIFY(lockPresent());
        {
            Protection still(Paths::protectionFile());
            still.prepare();
            QVERIFY(still.protectionFlag());
        }
        // Closed without an answer: nothing either.
        Msg::Seam::clear();
        f.onModal([](QDialog *d) { d->reject(); });
        dlg.apply();
        QVERIFY(!TestSupport::shownTexts().contains("Отменена защита запуска программы паролем."));
        QVERIFY(lockPresent());

        Msg::Seam::clear();
        answerCurrent("Новый пароль");
        dlg.apply();
        QCOMPARE(TestSupport::shownTexts(), QStringList{"Отменена защита запуска программы паролем."});
        for (qint64 id : m_ids)
            QCOMPARE(stored(id).typeId(), int(QMetaType::QString));
        QCOMPARE(opened(), kPasswords);
        QVERIFY(!lockPresent());
    }

    void sortAndReportGoThroughTheOpenedPasswords()
    {
        addEntries({"mango7", "apple3", "Zebra9", "kiwi1"});
        QVERIFY(SealedProtection::switchOn(protection(), "ключ"));
        QVERIFY(allSealed());
        Settings::current().v_pass = false; // the grid shows the passwords
        PasswordsPage *page = f.showPage();
        QCOMPARE(page->statusText(), QString("Все записи")); // sealed: no note
        page->sortByColumn(PasswordsPage::Password);
        QCOMPARE(page->statusText(), QString("Записи упорядочены по паролю  и по убыванию"));
        QCOMPARE(f.shownNames(), (QStringList{"Запись 3", "Запись 1", "Запись 4", "Запись 2"}));
        page->sortByColumn(PasswordsPage::Password);
        QCOMPARE(f.shownNames(), (QStringList{"Запись 2", "Запись 4", "Запись 1", "Запись 3"}));
        QCOMPARE(f.cell(0, PasswordsPage::Password), QString("apple3"));

        QVERIFY(Reports::print(Reports::Kind::Vault, f.db(), page->statusText()));
        // Sealed, the report is kept in the runtime folder, not beside the templates.
        QVERIFY(!QFile::exists(Reports::templateFolder() + Reports::outputName(Reports::Kind::Vault)));
        const QByteArray rtf = readFile(Reports::sealedVaultFolder() + Reports::outputName(Reports::Kind::Vault));
        for (const char *p : {"mango7", "apple3", "Zebra9", "kiwi1"})
            QVERIFY2(rtf.contains(p), p);
    }

    // A lock from an outside file with costs beyond what this program writes is refused before
    // any key derivation, and no password is asked for it.
    void implausibleLocksAreNeverDerived_data()
    {
        QTest::addColumn<QString>("change");
        // 4294967296 is 2 to the power of 32, one more than 32 bits can hold. Narrowed to 32 bits
        // it would become 0 and could slip past an upper limit.
        QTest::newRow("4 GiB of memory") << "UPDATE VaultKey SET Mem = 4294967296";
        QTest::newRow("a million passes") << "UPDATE VaultKey SET Ops = 1000000";
        QTest::newRow("short salt") << "UPDATE VaultKey SET Salt = x'00'";
        QTest::newRow("no lock at all") << "DELETE FROM VaultKey";
    }
    void implausibleLocksAreNeverDerived()
    {
        QFETCH(QString, change);
        addEntries();
        QVERIFY(SealedProtection::switchOn(protection(), "ключ"));
        const QString copy = m_tmp->path() + "/crafted.abs";
        // VACUUM INTO refuses a target that already has content, so the path is cleared first. The
        // copy it writes includes what is still in the journal.
        QFile::remove(copy);
        f.db().exec("VACUUM INTO ?", {copy});
        sqlite3 *h = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(copy).constData(), &h), SQLITE_OK);
        QCOMPARE(sqlite3_exec(h, change.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        const std::optional<VaultSeal::Lock> lock = VaultSeal::readLock(h);
        sqlite3_close(h);
        // Either readLock already refuses the row, or the lock it returns must be judged
        // implausible and must not unwrap, even though "ключ" is the right password.
        if (lock) {
            QVERIFY(!lock->plausible());
            QVERIFY(!VaultSeal::unwrap(*lock, "ключ"));
        }
        // With the matching key still held, the backup would count as this run's own vault.
        // Dropping it makes prepare depend on the lock stored in the copy.
        VaultKey::forget(); // another run's vault
        VaultSeal::BackupVault vault;
        int asked = 0;
        QCOMPARE(vault.prepare(copy, [&](QString &) { return ++asked, true; }),
                 QString("ключ хранилища паролей резервной копии отсутствует или повреждён"));
        // The refusal comes before the question: nobody is asked for a password that could not be
        // used anyway.
        QCOMPARE(asked, 0);
        QFile::remove(copy);
    }

    // This run could not open its own vault: a restore would store entries open beside its
    // lock, so it is refused and changes nothing.
    void restoreIntoAShutVaultIsRefused()
    {
        addEntries();
        const QString zip = backup("open.zip");
        QVERIFY(!zip.isEmpty());
        QVERIFY(SealedProtection::switchOn(protection(), "ключ"));
        VaultKey::forget();
        QVariantList before;
        for (qint64 id : m_ids)
            before << stored(id);
        Msg::Seam::clear();
        restoreFrom(zip);
        QCOMPARE(
            TestSupport::shownTexts().last(),
            QString(
                "Восстановление данных не выполнено: хранилище паролей не открыто паролем запуска. Данные программы "
                "остались без изменений."));
        QCOMPARE(f.entryCount(), m_ids.size());
        for (int i = 0; i < m_ids.size(); ++i)
            QCOMPARE(stored(m_ids[i]), before[i]);
    }

    // A backup whose Passwd or VaultKey is no table is left to the copy (which refuses what it
    // must under its own bound): nothing hangs, and a lock that is no table is no lock.
    void hostileBackupVaultsAreLeftToTheCopy_data()
    {
        QTest::addColumn<QString>("craft");
        QTest::newRow("endless view named Passwd") << "DROP TABLE Passwd; CREATE VIEW Passwd AS WITH RECURSIVE c(x) AS "
                                                      "(SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                                                      "SELECT x AS IDRec, x'514d5601' AS Pass FROM c";
        QTest::newRow("endless view named VaultKey")
            << "INSERT INTO Passwd (Name, Pass) VALUES ('x', randomblob(60)); "
               "CREATE VIEW VaultKey AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
               "SELECT x AS IDKey, x AS Salt, x AS Ops, x AS Mem, x AS Nonce, x AS Wrapped, x AS KeyId FROM c WHERE x "
               "< 0";
    }
    void hostileBackupVaultsAreLeftToTheCopy()
    {
        QFETCH(QString, craft);
        const QString copy = m_tmp->path() + "/hostile.abs";
        QFile::remove(copy);
        f.db().exec("VACUUM INTO ?", {copy});
        sqlite3 *h = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(copy).constData(), &h), SQLITE_OK);
        QCOMPARE(sqlite3_exec(h, craft.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
        VaultSeal::BackupVault vault;
        int asked = 0;
        const QString why = vault.prepare(copy, [&](QString &) { return ++asked, true; });
        QCOMPARE(why,
                 QString(QTest::currentDataTag() == QByteArray("endless view named Passwd")
                             ? ""
                             : "ключ хранилища паролей резервной копии отсутствует или повреждён"));
        QCOMPARE(asked, 0);
        QFile::remove(copy);
    }

    // Sealed under a key this run could not open: the page says nothing of open passwords and
    // no password is written open beside the key.
    void aShutVaultTakesNoOpenPasswords()
    {
        addEntries();
        QCOMPARE(VaultSeal::unlock(f.db(), "чужой"), VaultSeal::Unlock::Sealed);
        QCOMPARE(nextStart("свой"), VaultSeal::Unlock::WrongKey);
        // Marks the vault as shut, which is different from merely holding no key: without a lock,
        // open passwords may be written, while a shut vault must refuse them.
        VaultSeal::noteShut(f.db());
        QVERIFY(VaultKey::isShut());
        QVERIFY(!PasswordField::writable());
        PasswordsPage *page = f.showPage();
        QCOMPARE(page->statusText(), QString("Все записи"));
        QVariantList before;
        for (qint64 id : m_ids)
            before << stored(id);
        AddPass *editor = page->addPassDialog();
        editor->setMode(AddPass::Add);
        editor->nameBox()->setText("новая");
        editor->loginBox()->setText("n");
        editor->passBox()->setText("открыто не сохранится");
        Msg::Seam::clear();
        // The refused dialog keeps its fields, and the same editor is applied again below once the
        // vault is open.
        QVERIFY(!editor->apply());
        QCOMPARE(TestSupport::shownTexts(),
                 QStringList{"Хранилище паролей не открыто паролем запуска: пароль не может быть сохранён."});
        QCOMPARE(f.entryCount(), m_ids.size());
        for (int i = 0; i < m_ids.size(); ++i)
            QCOMPARE(stored(m_ids[i]), before[i]);
        // Opened again, it takes them as before.
        QCOMPARE(nextStart("чужой"), VaultSeal::Unlock::Opened);
        // Opening the vault lifts the shut state, so the same input is now accepted and stored
        // sealed.
        QVERIFY(!VaultKey::isShut());
        QVERIFY(editor->apply());
        QVERIFY(VaultKey::isSealed(stored(f.newest())));
    }

    // With protection on, a vault whose key row is gone or cannot be opened takes nothing in
    // the open: it is shut for the run, with the reason told.
    void aSealedVaultThatCannotBeOpenedIsShut_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("key row gone") << "Delete From VaultKey";
        QTest::newRow("key row damaged") << "Update VaultKey Set Wrapped = zeroblob(48)";
        QTest::newRow("key table gone") << "Drop Table VaultKey";
    }
    void aSealedVaultThatCannotBeOpenedIsShut()
    {
        QFETCH(QString, damage);
        addEntries();
        QVERIFY(SealedProtection::switchOn(protection(), "пароль"));
        f.db().exec(damage);
        QString why;
        VaultKey::forget();
        f.pass().reopen();
        const VaultSeal::Unlock u = VaultSeal::unlock(f.db(), "пароль", &why);
        QVERIFY(u == VaultSeal::Unlock::WrongKey || u == VaultSeal::Unlock::Failed);
        QVERIFY(!why.isEmpty());
        VaultSeal::noteShut(f.db());
        QVERIFY(VaultKey::isShut());
        QVERIFY(!PasswordField::writable());
        QVariantList before;
        for (qint64 id : m_ids)
            before << stored(id);
        PasswordsPage *page = f.showPage();
        AddPass *editor = page->addPassDialog();
        editor->setMode(AddPass::Add);
        editor->nameBox()->setText("новая");
        editor->loginBox()->setText("n");
        editor->passBox()->setText("открыто не сохранится 24");
        Msg::Seam::clear();
        QVERIFY(!editor->apply());
        QCOMPARE(f.entryCount(), m_ids.size());
        QCOMPARE(foundIn(onDisk(), {"открыто не сохранится 24"}), QStringList());
        for (int i = 0; i < m_ids.size(); ++i)
            QCOMPARE(stored(m_ids[i]), before[i]);
    }

    // A key row of another vault under the same password opens no entry: the vault is said
    // to be unreadable and shut, not opened with every password blank.
    void aKeyRowOfAnotherVaultIsRefused()
    {
        addEntries();
        QVERIFY(SealedProtection::switchOn(protection(), "общий пароль"));
        const auto otherKey = VaultKey::generate();
        const std::optional<VaultSeal::Lock> other = VaultSeal::makeLock(*otherKey, "общий пароль");
        QVERIFY(other);
        f.db().exec("Update VaultKey Set Salt = ?, Ops = ?, Mem = ?, Nonce = ?, Wrapped = ?, KeyId = ?",
                    {other->salt, other->ops, other->mem, other->nonce, other->wrapped, other->keyId});
        QString why;
        VaultKey::forget();
        QCOMPARE(VaultSeal::unlock(f.db(), "общий пароль", &why), VaultSeal::Unlock::Failed);
        QVERIFY2(why.contains("другого хранилища"), qPrintable(why));
        QVERIFY(!VaultKey::isOpen());
        VaultSeal::noteShut(f.db());
        QVERIFY(VaultKey::isShut());
    }

    // A sealed value cut short is never shown as a password: read as nothing, refused by the
    // copy, and the page tells the user which entries cannot be read.
    void aSealedValueCutShortIsNeverShown_data()
    {
        QTest::addColumn<int>("keep");
        QTest::newRow("tag alone") << 4;
        QTest::newRow("tag and part of the nonce") << 12;
        QTest::newRow("no room for the tag") << 2;
    }
    void aSealedValueCutShortIsNeverShown()
    {
        QFETCH(int, keep);
        addEntries();
        QVERIFY(SealedProtection::switchOn(protection(), "пароль"));
        f.db().exec("Update Passwd Set Pass = substr(Pass, 1, ?) Where IDRec = ?", {keep, m_ids[1]});
        QVERIFY(VaultKey::isBinary(stored(m_ids[1])));
        QCOMPARE(PasswordField::read(stored(m_ids[1])), QString());
        QCOMPARE(VaultSeal::unreadable(f.db()), QList<qint64>{m_ids[1]});
        Settings::current().v_pass = false; // passwords shown in the grid
        Msg::Seam::clear();
        PasswordsPage *page = f.showPage();
        QTRY_COMPARE(TestSupport::shownTexts().size(), 1);
        QVERIFY2(TestSupport::shownTexts()[0].contains("«Запись 2» (всего 1)"),
                 qPrintable(TestSupport::shownTexts()[0]));
        const int row = f.shownNames().indexOf("Запись 2");
        QVERIFY(row >= 0);
        for (int role : {int(Qt::DisplayRole), int(Qt::EditRole), int(Qt::ToolTipRole), int(Qt::AccessibleTextRole)})
            QVERIFY(!f.cell(row, PasswordsPage::Password, role).contains("QMV"));
        QCOMPARE(f.cell(row, PasswordsPage::Password), QString());
        f.pass().setCurrent(row);
        Msg::Seam::clear();
        page->copyPassword();
        QCOMPARE(f.platform().puts, 0);
        QCOMPARE(TestSupport::shownTexts().size(), 1);
        QVERIFY(TestSupport::shownTexts()[0].startsWith("Пароль этой записи не может быть прочитан"));
        // The others open as before.
        QCOMPARE(PasswordField::read(stored(m_ids[0])), kPasswords[0]);
    }

    void restoreOfASealedBackup_data()
    {
        QTest::addColumn<QString>("backupPassword"); // the start-up password when the backup was made
        QTest::addColumn<QString>("nowPassword");    // this run's; empty: protection off
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("apply");
        QTest::addColumn<bool>("restored");
        QTest::newRow("same vault") << "общий"
                                    << "" << false << "" << true << true;
        QTest::newRow("other password, right answer") << "давний"
                                                      << "нынешний" << true << "давний" << true << true;
        QTest::newRow("other password, wrong answer") << "давний"
                                                      << "нынешний" << true << "нынешний" << true << false;
        QTest::newRow("other password, closed") << "давний"
                                                << "нынешний" << true << "давний" << false << false;
        QTest::newRow("protection off now, right answer") << "давний"
                                                          << "" << true << "давний" << true << true;
        QTest::newRow("unsealed backup, protection on now") << ""
                                                            << "нынешний" << false << "" << true << true;
    }
    void restoreOfASealedBackup()
    {
        QFETCH(QString, backupPassword);
        QFETCH(QString, nowPassword);
        QFETCH(bool, asked);
        QFETCH(QString, answer);
        QFETCH(bool, apply);
        QFETCH(bool, restored);
        const bool sameVault = QString(QTest::currentDataTag()) == "same vault";
        addEntries();
        if (!backupPassword.isEmpty())
            QVERIFY(SealedProtection::switchOn(protection(), backupPassword));
        const QString zip = backup("restore.zip");
        QVERIFY(!zip.isEmpty());

        // This run's vault after the backup: another state, one entry more.
        if (!sameVault) {
            if (!backupPassword.isEmpty())
                QVERIFY(SealedProtection::switchOff(protection(), backupPassword));
            if (!nowPassword.isEmpty())
                QVERIFY(SealedProtection::switchOn(protection(), nowPassword));
        }
        const QString later = "после копии 909";
        f.db().exec("Insert Into Passwd (Name, Login, Pass) Values ('поздняя', 'p', ?)", {PasswordField::write(later)});
        const QByteArray keyBefore = VaultKey::currentId();
        Msg::Seam::clear();

        bool unexpected = false;
        if (asked)
            answerBackupPrompt(answer, apply);
        else
            f.onModal([&](QDialog *d) { // a question where none belongs fails instead of waiting
                unexpected = true;
                d->reject();
            });
        restoreFrom(zip);
        QVERIFY(!unexpected);
        f.cancelModal();

        QStringList now;
        QSqlQuery rows = f.db().exec("Select Pass From Passwd Order By IDRec");
        while (rows.next())
            now << PasswordField::read(rows.value(0));
        QCOMPARE(VaultKey::currentId(), keyBefore); // the run's key is the run's key
        if (restored) {
            QCOMPARE(TestSupport::shownTexts().last(), QString("Восстановление  данных  успешно завершено."));
            QCOMPARE(now, kPasswords);
            QSqlQuery q = f.db().exec("Select Pass From Passwd");
            while (q.next())
                QCOMPARE(VaultKey::isSealed(q.value(0)), VaultKey::isOpen());
            if (VaultKey::isOpen())
                QCOMPARE(foundIn(onDisk()), QStringList());
        } else {
            QCOMPARE(TestSupport::shownTexts().last(),
                     QString("Восстановление данных не выполнено: %1. Данные программы остались без изменений.")
                         .arg(apply ? "неверный пароль резервной копии" : "не введён пароль резервной копии"));
            QCOMPARE(now, kPasswords + QStringList{later});
        }
        QVERIFY(!QApplication::activeModalWidget());
    }
};

// Supplies main with an application object, which the dialogs need. The moc output is included
// below because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestSeal)
#include "tst_seal.moc"
