#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class DataBase;
class SecretBytes;
struct sqlite3;

// The sealed vault: while start-up protection is on, every Passwd.Pass is sealed under the
// vault's data key (passwords/vaultkey.h). The data key is kept in the table VaultKey of the
// database, wrapped by a key derived from the start-up password with Argon2id (salt and
// costs beside it), so a backup carries it and only that password opens it.
//
// Every change below is one transaction, with the protection file written while it is open
// and the commit last: a file that cannot be written rolls the database back, a commit that
// fails puts the file's earlier bytes back. Either way both stay as they were.
namespace VaultSeal {
// The database of the run, for the dialogs that switch protection; none in a run without one.
void attach(DataBase *db);
DataBase *attached();

// The wrapped data key as stored in VaultKey.
struct Lock {
    QByteArray salt, nonce, wrapped, keyId;
    qint64 ops = 0, mem = 0;
    // Sizes as this program writes them and costs within the bounds it ever uses: a lock
    // read from an outside file is never handed to the key derivation otherwise.
    bool plausible() const;
};
// The lock of a database (its main schema); nothing when there is none.
std::optional<Lock> readLock(sqlite3 *db);
// A new lock of a data key under a password (fresh salt and nonce).
std::optional<Lock> makeLock(const SecretBytes &key, const QString &password);
// The data key of a lock; nothing when the password does not open it.
std::unique_ptr<SecretBytes> unwrap(const Lock &lock, const QString &password);

// The protection file's part of a change.
struct FileStep {
    std::function<bool()> write;
    std::function<void()> undo;
};
enum class Result { Done, FileFailed, DbFailed };
struct Outcome {
    Result result = Result::Done;
    QString error; // the engine's or the key's reason when DbFailed
    bool ok() const { return result == Result::Done; }
};

// After the start-up prompt: opens the data key with the password given there for the run.
// A database without a lock (protection switched on by an earlier build) gets one now and
// its entries are sealed; entries stored open meanwhile are sealed too.
enum class Unlock { Opened, Sealed, WrongKey, Failed };
Unlock unlock(DataBase &db, const QString &password, QString *error = nullptr);
// A lock that the start-up password does not open (a data folder copied in by hand): opened
// with the password it was made under, then wrapped under the start-up password, so the
// next start opens it again. False when that password does not open it either.
bool adoptLock(DataBase &db, const QString &lockPassword, const QString &password, QString *error = nullptr);

// A lock while start-up protection is off (the protection file lost, or put back after a
// failed switch): opened with the password it was made under, every entry stored open and
// the lock removed, so the vault never stays shut for good. False when the password does
// not open it; nothing is changed then.
bool hasLock(DataBase &db);
bool openLock(DataBase &db, const QString &lockPassword, QString *error = nullptr);

// After the start: a lock whose key is not open shuts the vault for the run (as does an
// unlock that failed: a vault that should be sealed and is not opened is shut, always).
void noteShut(DataBase &db);
// The entries whose stored password cannot be read this run (sealed under another key, or
// cut short): never shown, the user is told.
QList<qint64> unreadable(DataBase &db);

// Protection switched on: a lock under the password and every entry sealed.
Outcome switchOn(DataBase &db, const QString &password, const FileStep &file);
// Protection switched off: every entry opened and the lock removed.
Outcome switchOff(DataBase &db, const FileStep &file);
// A new start-up password: only the lock is written again, no entry is touched.
Outcome changePassword(DataBase &db, const QString &oldPassword, const QString &newPassword, const FileStep &file);

// Who opens a locked vault when a command needs it (the unlock prompt); tests put their own.
void setUnlocker(std::function<bool()> unlocker);
// True when the vault is not locked, or was unlocked at this request.
bool ensureOpen();

// Statements may sort by the opened password (qm_vault_open(Pass)); registered on the data
// module's connection and every later one. Sorting keeps its work in memory.
void prepareSort(DataBase &db);

// A restore's vault: the backup's entries are brought into this run's form (sealed under the
// key of the run, or open) inside the restore's transaction.
class BackupVault
{
public:
    using Ask = std::function<bool(QString &answer)>;
    BackupVault();
    ~BackupVault();
    // Reads the backup's lock; when its entries are sealed under another key, asks that
    // key's password once. Empty when the restore may go on, otherwise the reason it may not
    // (a wrong or closed answer): nothing is changed then.
    QString prepare(const QString &backupFile, const Ask &ask);
    // Inside the restore's transaction, after the copy. Throws DbError.
    void apply(DataBase &db) const;
    // After the commit: the journal keeps nothing of what was replaced.
    void finish(DataBase &db) const;
    bool asked() const { return m_asked; }

private:
    std::unique_ptr<SecretBytes> m_key;
    bool m_asked = false;
};
}
