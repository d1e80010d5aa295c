/*
 * Keeps the vault's passwords encrypted in the database under one random data key, which lies in
 * the VaultKey table wrapped with a key derived from the start-up password. A new password
 * therefore rewrites one row, while switching protection on or off rewrites the entries. Outside
 * BackupVault, changes go through a Write transaction, and the run's key is adopted or forgotten
 * after its commit, so memory and disk agree. run adds the protection file to that order: database
 * work, file, commit. BackupVault brings restored entries under the run's key: prepare, then
 * apply, then finish.
 */
#include "passwords/vaultseal.h"

#include "passwords/vaultkey.h"
#include "store/database.h"
#include "store/dberror.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QUrl>

#include <cstring>
#include <sodium.h>
#include <sqlite3.h>
#include <vector>

namespace VaultSeal {
namespace {
// Borrowed from the caller of attach() and not freed here.
DataBase *g_db = nullptr;

constexpr std::size_t kSalt = crypto_pwhash_SALTBYTES;
constexpr std::size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
// The 32 bytes of the key and the 16 of the authentication tag make 48.
constexpr std::size_t kWrapped = VaultKey::kKeyBytes + crypto_aead_xchacha20poly1305_ietf_ABYTES;
// Given as additional data both when wrapping and when unwrapping, so a key wrapped with other
// bytes here does not open. Changing it would make every stored key row unopenable.
const unsigned char kLockTag[4] = {'Q', 'M', 'K', 0x01};

// Finalized on every way out, also when an exception passes; finalizing a null statement does
// nothing.
struct Stmt {
    sqlite3_stmt *st = nullptr;
    ~Stmt() { sqlite3_finalize(st); }
};

[[noreturn]] void fail(sqlite3 *h)
{
    // The connection holds only its latest error, so this must come before another call on the
    // handle. The text is copied before unwinding finalizes any statement.
    throw DbError(QString::fromUtf8(sqlite3_errmsg(h)));
}

void compile(sqlite3 *h, const char *sql, Stmt &s)
{
    if (sqlite3_prepare_v2(h, sql, -1, &s.st, nullptr) != SQLITE_OK)
        fail(h);
}

void exec(sqlite3 *h, const char *sql)
{
    if (sqlite3_exec(h, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(h);
}

QByteArray blob(sqlite3_stmt *st, int col)
{
    // A value of another storage class comes back empty; in a key row, Lock::plausible then
    // refuses it by its length.
    if (sqlite3_column_type(st, col) != SQLITE_BLOB)
        return {};
    return QByteArray(static_cast<const char *>(sqlite3_column_blob(st, col)), sqlite3_column_bytes(st, col));
}

void bindBlob(sqlite3_stmt *st, int i, const QByteArray &b)
{
    // SQLite takes its own copy, so the array may be gone before the statement is stepped.
    sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// The password as UTF-8 in locked memory.
std::unique_ptr<SecretBytes> utf8(const QString &password)
{
    QByteArray bytes = password.toUtf8();
    // One byte more than the text, so that an empty password still asks for a real allocation. The
    // extra byte is not written, and deriveKek leaves it out.
    auto out = std::make_unique<SecretBytes>(std::size_t(bytes.size()) + 1);
    if (out->isValid()) {
        const auto w = out->write();
        std::memcpy(w.data(), bytes.constData(), std::size_t(bytes.size()));
    }
    // The ordinary heap copy is wiped whether or not the locked one could be made.
    sodium_memzero(bytes.data(), std::size_t(bytes.size()));
    return out->isValid() ? std::move(out) : nullptr;
}

// Argon2id over the password gives the key that wraps the data key. Null means failure, including
// too little memory for mem. The salt must be kSalt bytes long, which is not checked here:
// makeLock sizes it and unwrap calls plausible() first.
std::unique_ptr<SecretBytes> deriveKek(const QString &password, const QByteArray &salt, qint64 ops, qint64 mem)
{
    if (sodium_init() < 0)
        return nullptr;
    auto pw = utf8(password);
    auto kek = std::make_unique<SecretBytes>(VaultKey::kKeyBytes);
    if (!pw || !kek->isValid())
        return nullptr;
    // Declared after the buffers they open, so both accesses end before the password's memory is
    // freed.
    const auto p = pw->read();
    const auto k = kek->write();
    // The length passed drops the spare byte of utf8(): a six-letter Cyrillic password takes 12
    // bytes, is held in 13 and hashed as 12.
    if (crypto_pwhash(k.data(), VaultKey::kKeyBytes, reinterpret_cast<const char *>(p.data()), pw->size() - 1,
                      reinterpret_cast<const unsigned char *>(salt.constData()), (unsigned long long)ops,
                      std::size_t(mem), crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        return nullptr;
    return kek;
}

bool hasTable(sqlite3 *h)
{
    // The schema is asked because a select from a missing table would be an error, not an empty
    // answer.
    Stmt s;
    compile(h, "SELECT 1 FROM main.sqlite_schema WHERE type = 'table' AND name = 'VaultKey'", s);
    return sqlite3_step(s.st) == SQLITE_ROW;
}

void ensureTable(sqlite3 *h)
{
    // The CHECK allows the single row 1, so the INSERT OR REPLACE in writeLock replaces the old
    // lock and two can never stand side by side.
    exec(
        h,
        "CREATE TABLE IF NOT EXISTS VaultKey (IDKey INTEGER PRIMARY KEY CHECK (IDKey = 1), Salt BLOB NOT NULL, "
        "Ops INTEGER NOT NULL, Mem INTEGER NOT NULL, Nonce BLOB NOT NULL, Wrapped BLOB NOT NULL, KeyId BLOB NOT NULL)");
}

void writeLock(sqlite3 *h, const Lock &l)
{
    // The table is created in the caller's transaction, so a rollback takes it away again.
    ensureTable(h);
    Stmt s;
    compile(
        h,
        "INSERT OR REPLACE INTO VaultKey (IDKey, Salt, Ops, Mem, Nonce, Wrapped, KeyId) VALUES (1, ?, ?, ?, ?, ?, ?)",
        s);
    bindBlob(s.st, 1, l.salt);
    sqlite3_bind_int64(s.st, 2, l.ops);
    sqlite3_bind_int64(s.st, 3, l.mem);
    bindBlob(s.st, 4, l.nonce);
    bindBlob(s.st, 5, l.wrapped);
    bindBlob(s.st, 6, l.keyId);
    if (sqlite3_step(s.st) != SQLITE_DONE)
        fail(h);
}

// One write transaction on the raw connection; replaced content is zeroed on disk, not
// merely freed, and is rolled back unless committed.
class Write
{
public:
    explicit Write(sqlite3 *h) : m_h(h)
    {
        // The setting is read before it is changed, for restoreSecureDelete to put back. It
        // belongs to the connection, not to the transaction, so a rollback would not reset it.
        Stmt s;
        if (sqlite3_prepare_v2(h, "PRAGMA secure_delete", -1, &s.st, nullptr) == SQLITE_OK
            && sqlite3_step(s.st) == SQLITE_ROW)
            m_secure = sqlite3_column_int(s.st, 0);
        exec(h, "PRAGMA secure_delete = 1");
        if (sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            const QString why = QString::fromUtf8(sqlite3_errmsg(h));
            restoreSecureDelete();
            throw DbError(why);
        }
        m_open = true;
    }
    ~Write()
    {
        // Reached with the transaction open when an exception left the work unfinished: nothing of
        // it is kept.
        if (m_open)
            sqlite3_exec(m_h, "ROLLBACK", nullptr, nullptr, nullptr);
        restoreSecureDelete();
    }
    void commit()
    {
        // A commit refused because the database is busy leaves the transaction open, so it is
        // rolled back here. With m_open cleared the destructor does not roll back a second time.
        if (sqlite3_exec(m_h, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            const QString why = QString::fromUtf8(sqlite3_errmsg(m_h));
            sqlite3_exec(m_h, "ROLLBACK", nullptr, nullptr, nullptr);
            m_open = false;
            throw DbError(why);
        }
        m_open = false;
    }
    void rollback()
    {
        sqlite3_exec(m_h, "ROLLBACK", nullptr, nullptr, nullptr);
        m_open = false;
    }

private:
    void restoreSecureDelete()
    {
        sqlite3_exec(m_h, m_secure ? "PRAGMA secure_delete = 1" : "PRAGMA secure_delete = 0", nullptr, nullptr,
                     nullptr);
    }
    sqlite3 *m_h;
    bool m_open = false;
    int m_secure = 0;
};

// Each entry's stored value rewritten by a function of it; nothing when it returns nothing.
void rewrite(sqlite3 *h, const std::function<std::optional<QVariant>(const QVariant &, qint64)> &f)
{
    struct Row {
        qint64 id;
        QVariant value;
    };
    // All rows are read and the select finalized before the first update, so the table is not
    // changed under a running read. f may throw; the caller's transaction then undoes the rows
    // already written.
    std::vector<Row> rows;
    {
        Stmt s;
        compile(h, "SELECT IDRec, Pass FROM main.Passwd", s);
        int rc;
        while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
            QVariant v;
            switch (sqlite3_column_type(s.st, 1)) {
            case SQLITE_NULL: break;
            case SQLITE_BLOB: v = blob(s.st, 1); break;
            default:
                // Text and numbers both arrive as text, while a BLOB stays bytes and NULL an
                // invalid variant. The callbacks rely on this difference.
                v = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.st, 1)),
                                      sqlite3_column_bytes(s.st, 1));
            }
            rows.push_back({sqlite3_column_int64(s.st, 0), v});
        }
        if (rc != SQLITE_DONE)
            fail(h);
    }
    Stmt up;
    compile(h, "UPDATE main.Passwd SET Pass = ?1 WHERE IDRec = ?2", up);
    for (const Row &r : rows) {
        const std::optional<QVariant> to = f(r.value, r.id);
        if (!to)
            continue;
        // The one statement serves all rows and must be reset before it can be bound again.
        sqlite3_reset(up.st);
        // The type f returns decides the storage class: bytes become a BLOB, anything else text.
        // That class is what later tells a sealed value from a typed one.
        if (to->typeId() == QMetaType::QByteArray) {
            bindBlob(up.st, 1, to->toByteArray());
        } else {
            const QByteArray t = to->toString().toUtf8();
            sqlite3_bind_text(up.st, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        sqlite3_bind_int64(up.st, 2, r.id);
        if (sqlite3_step(up.st) != SQLITE_DONE)
            fail(h);
    }
}

QString unopened(qint64 id)
{
    return QCoreApplication::translate("VaultSeal", "пароль записи хранилища №%1 не удалось расшифровать").arg(id);
}

// Plain entries sealed under the key; sealed ones must open with it.
void sealAll(sqlite3 *h, const SecretBytes &key)
{
    rewrite(h, [&](const QVariant &v, qint64 id) -> std::optional<QVariant> {
        if (v.isNull())
            return std::nullopt;
        // An entry already sealed is not sealed twice, but it has to open with this key. One that
        // does not stops the whole pass, since afterwards only this key would be kept.
        if (VaultKey::isSealed(v)) {
            if (!VaultKey::open(v.toByteArray(), key))
                throw DbError(unopened(id));
            return std::nullopt;
        }
        // A damaged value stays as it is: unreadable either way, and never taken for text.
        if (VaultKey::isBinary(v))
            return std::nullopt;
        // An empty result means that sealing failed; storing it would lose the password.
        const QByteArray s = VaultKey::seal(v.toString(), key);
        if (s.isEmpty())
            throw DbError(
                QCoreApplication::translate("VaultSeal", "не удалось зашифровать пароль записи хранилища №%1").arg(id));
        return QVariant(s);
    });
}

// The reverse of sealAll. A null key is accepted as long as no entry is sealed; the first sealed
// one then throws. Text, NULL and damaged values are left alone.
void openAll(sqlite3 *h, const SecretBytes *key)
{
    rewrite(h, [&](const QVariant &v, qint64 id) -> std::optional<QVariant> {
        if (!VaultKey::isSealed(v))
            return std::nullopt;
        const std::optional<QString> plain = key ? VaultKey::open(v.toByteArray(), *key) : std::nullopt;
        if (!plain)
            throw DbError(unopened(id));
        return QVariant(*plain);
    });
}

// How many entries are sealed, and how many of them the key opens.
std::pair<int, int> sealedOpening(sqlite3 *h, const SecretBytes &key)
{
    Stmt s;
    compile(h, "SELECT Pass FROM main.Passwd WHERE typeof(Pass) = 'blob'", s);
    int sealed = 0, opening = 0;
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
        const QByteArray b = blob(s.st, 0);
        if (!VaultKey::isSealed(QVariant(b)))
            continue;
        // The two counts tell a foreign key from single bad entries: 5 sealed and 0 opening is a
        // foreign key, 5 and 4 is not, and 0 and 0 proves nothing.
        ++sealed;
        if (VaultKey::open(b, key))
            ++opening;
    }
    if (rc != SQLITE_DONE)
        fail(h);
    return {sealed, opening};
}

bool anyPlain(sqlite3 *h)
{
    Stmt s;
    // Looks at the storage class alone, so no password has to be read or opened.
    compile(h, "SELECT EXISTS (SELECT 1 FROM main.Passwd WHERE typeof(Pass) = 'text')", s);
    return sqlite3_step(s.st) == SQLITE_ROW && sqlite3_column_int(s.st, 0) != 0;
}

// The journal gives up the pages that were replaced; best effort (a reader may hold it).
void truncateJournal(sqlite3 *h)
{
    // Needed after a rewrite because the write-ahead log can still hold pages with the old values.
    // It must come after the commit: a checkpoint is refused inside a write transaction.
    sqlite3_wal_checkpoint_v2(h, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

// The page's dataset shows the new stored values.
void refresh(DataBase &db)
{
    // A dataset that is not open is left closed.
    if (Dataset *d = db.dataset(QStringLiteral("Pass")); d && d->isOpen())
        d->reopen();
}

sqlite3 *handleOf(DataBase &db)
{
    // Connects when needed, so the result is never null: without a handle it throws. Callers that
    // must not start a connection ask db.handle() themselves.
    if (!db.isConnected())
        db.connectDb();
    sqlite3 *h = db.handle();
    if (!h)
        throw DbError(QCoreApplication::translate("VaultSeal", "нет соединения с базой данных"));
    db.finishReads(); // the vault writes on this handle: no dataset's read may hold an old snapshot
    return h;
}

// The SQL function qm_vault_open: a sealed value comes back as its text under the run's key, and
// NULL when it cannot be opened. Values that are not BLOBs pass through unchanged, so one query
// serves sealed and plain entries alike.
void openFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_BLOB: {
        const QByteArray b(static_cast<const char *>(sqlite3_value_blob(argv[0])), sqlite3_value_bytes(argv[0]));
        const std::optional<QString> p = VaultKey::reveal(QVariant(b));
        if (!p) {
            sqlite3_result_null(ctx);
            return;
        }
        const QByteArray t = p->toUtf8();
        sqlite3_result_text(ctx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    default: sqlite3_result_value(ctx, argv[0]);
    }
}

int registerOpen(sqlite3 *h, const char **, const void *)
{
    // Direct use only: nothing in a schema (a view or trigger of an attached file) may call it.
    sqlite3_create_function(h, "qm_vault_open", 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, openFunction, nullptr,
                            nullptr);
    // Success is reported whatever the registration gave, because an error from an automatic
    // extension would make the opening of the connection itself fail.
    return SQLITE_OK;
}
}

namespace {
std::function<bool()> g_unlocker;
}

void setUnlocker(std::function<bool()> unlocker)
{
    g_unlocker = std::move(unlocker);
}

bool ensureOpen()
{
    // The state is read again after the unlocker, so its word alone is not enough. Without an
    // unlocker a locked vault stays closed.
    return !VaultKey::isLocked() || (g_unlocker && g_unlocker() && !VaultKey::isLocked());
}

void attach(DataBase *db)
{
    g_db = db;
}
DataBase *attached()
{
    return g_db;
}

bool Lock::plausible() const
{
    // The lengths must hold before unwrap passes these arrays to libsodium, which reads fixed
    // sizes from them. The upper limits on ops and mem matter as well: the row may come from a
    // backup file, and its numbers decide how much time and memory the derivation takes.
    return std::size_t(salt.size()) == kSalt && std::size_t(nonce.size()) == kNonce
        && std::size_t(wrapped.size()) == kWrapped && keyId.size() == 16 && ops >= qint64(crypto_pwhash_OPSLIMIT_MIN)
        && ops <= qint64(crypto_pwhash_OPSLIMIT_MODERATE) && mem >= qint64(crypto_pwhash_MEMLIMIT_MIN)
        && mem <= qint64(crypto_pwhash_MEMLIMIT_MODERATE);
}

std::optional<Lock> readLock(sqlite3 *h)
{
    // No table and no row both mean that the vault has no key. A read error throws instead, so it
    // is not taken for a vault that was never sealed.
    if (!hasTable(h))
        return std::nullopt;
    Stmt s;
    compile(h, "SELECT Salt, Ops, Mem, Nonce, Wrapped, KeyId FROM main.VaultKey WHERE IDKey = 1", s);
    const int rc = sqlite3_step(s.st);
    if (rc == SQLITE_DONE)
        return std::nullopt;
    if (rc != SQLITE_ROW)
        fail(h);
    Lock l;
    l.salt = blob(s.st, 0);
    l.ops = sqlite3_column_int64(s.st, 1);
    l.mem = sqlite3_column_int64(s.st, 2);
    l.nonce = blob(s.st, 3);
    l.wrapped = blob(s.st, 4);
    l.keyId = blob(s.st, 5);
    return l;
}

std::optional<Lock> makeLock(const SecretBytes &key, const QString &password)
{
    if (sodium_init() < 0 || !key.isValid())
        return std::nullopt;
    Lock l;
    // A fresh salt and nonce for each lock, so the same key under the same password gives a
    // different row each time.
    l.salt.resize(int(kSalt));
    randombytes_buf(l.salt.data(), kSalt);
    // The costs are stored in the row and read back by unwrap, so other values chosen here later
    // would not shut out existing rows. They must stay within the limits of plausible().
    l.ops = qint64(crypto_pwhash_OPSLIMIT_INTERACTIVE);
    l.mem = qint64(crypto_pwhash_MEMLIMIT_INTERACTIVE);
    const auto kek = deriveKek(password, l.salt, l.ops, l.mem);
    if (!kek)
        return std::nullopt;
    l.nonce.resize(int(kNonce));
    randombytes_buf(l.nonce.data(), kNonce);
    l.wrapped.resize(int(kWrapped));
    unsigned long long len = 0;
    const auto k = key.read();
    const auto e = kek->read();
    crypto_aead_xchacha20poly1305_ietf_encrypt(reinterpret_cast<unsigned char *>(l.wrapped.data()), &len, k.data(),
                                               VaultKey::kKeyBytes, kLockTag, sizeof kLockTag, nullptr,
                                               reinterpret_cast<const unsigned char *>(l.nonce.constData()), e.data());
    // Stored in the open, so that runKey and BackupVault::prepare can recognise the key without a
    // password.
    l.keyId = VaultKey::identify(key);
    return l;
}

// Gives the data key, or null for a malformed row, a wrong password or a failed allocation alike;
// callers cannot tell these apart.
std::unique_ptr<SecretBytes> unwrap(const Lock &lock, const QString &password)
{
    if (!lock.plausible())
        return nullptr;
    const auto kek = deriveKek(password, lock.salt, lock.ops, lock.mem);
    auto key = std::make_unique<SecretBytes>(VaultKey::kKeyBytes);
    if (!kek || !key->isValid())
        return nullptr;
    {
        // The block ends both accesses before identify reads the key.
        const auto e = kek->read();
        const auto k = key->write();
        unsigned long long len = 0;
        if (crypto_aead_xchacha20poly1305_ietf_decrypt(
                k.data(), &len, nullptr, reinterpret_cast<const unsigned char *>(lock.wrapped.constData()), kWrapped,
                kLockTag, sizeof kLockTag, reinterpret_cast<const unsigned char *>(lock.nonce.constData()), e.data())
                != 0
            || len != VaultKey::kKeyBytes)
            return nullptr;
    }
    // A lock whose identifier is not its key's is not this program's.
    if (VaultKey::identify(*key) != lock.keyId)
        return nullptr;
    return key;
}

namespace {
// Every entry sealed with the key and the key locked under the password, at once or not at all;
// the key is then this run's.
void sealUnder(DataBase &db, sqlite3 *h, const SecretBytes *key, const QString &password)
{
    // The lock is made before the transaction starts, so the slow derivation does not hold up
    // other writers. A null key, from a failed generate(), ends in the same error with nothing
    // written.
    const std::optional<Lock> lock = key ? makeLock(*key, password) : std::nullopt;
    if (!lock)
        throw DbError(QCoreApplication::translate("VaultSeal", "не удалось создать ключ хранилища паролей"));
    {
        Write w(h);
        writeLock(h, *lock);
        sealAll(h, *key);
        w.commit();
    }
    truncateJournal(h);
    // Only after the commit: a key adopted earlier would, after a rollback, seal new passwords
    // under a key that the database does not hold.
    VaultKey::adopt(*key);
    refresh(db);
}
}

Unlock unlock(DataBase &db, const QString &password, QString *error)
{
    try {
        sqlite3 *h = handleOf(db);
        if (const std::optional<Lock> lock = readLock(h)) {
            const auto key = unwrap(*lock, password);
            if (!key) {
                if (error)
                    *error = QCoreApplication::translate("VaultSeal",
                                                         "ключ хранилища паролей не открывается паролем запуска");
                VaultKey::setShut(true);
                return Unlock::WrongKey;
            }
            // A key row of another vault under the same password opens, but none of these
            // entries: this vault cannot be read with it.
            const auto [sealed, opening] = sealedOpening(h, *key);
            // One opening entry is enough to accept the key. With no sealed entries there is
            // nothing to compare, and the key is accepted as well.
            if (sealed > 0 && opening == 0)
                throw DbError(QCoreApplication::translate(
                    "VaultSeal",
                    "ключ хранилища паролей не подходит ни к одной его записи (он взят из другого "
                    "хранилища); хранилище не может быть прочитано, восстановите его из резервной копии"));
            // Passwords standing as text beside a key row are sealed now, before the key is
            // adopted. When this fails the key is not adopted and the result is Failed.
            if (anyPlain(h)) {
                Write w(h);
                sealAll(h, *key);
                w.commit();
                truncateJournal(h);
                refresh(db);
            }
            VaultKey::adopt(*key);
            return Unlock::Opened;
        }
        // No key row yet: the vault is sealed for the first time. If entries sealed under a lost
        // key are still there, sealAll cannot open them with the new one and throws, so no new row
        // hides the loss. The temporary key lives until the call returns, and adopt has made its
        // copy by then.
        sealUnder(db, h, VaultKey::generate().get(), password);
        return Unlock::Sealed;
    } catch (const DbError &e) {
        if (error)
            *error = e.text();
        // Asked for with protection on and not opened: nothing is stored open this run.
        VaultKey::setShut(true);
        return Unlock::Failed;
    }
}

void noteShut(DataBase &db)
{
    // Does not connect by itself, and an open key needs no mark.
    if (VaultKey::isOpen() || !db.handle())
        return;
    try {
        // Shut already (protection on and the key not opened) stays shut.
        VaultKey::setShut(VaultKey::isShut() || readLock(db.handle()).has_value());
    } catch (const DbError &) {
        VaultKey::setShut(true); // unreadable: nothing is written open meanwhile
    }
}

QList<qint64> unreadable(DataBase &db)
{
    QList<qint64> out;
    sqlite3 *h = db.handle();
    if (!h)
        return out;
    // Only BLOBs are tried, as text needs no key. An error is not reported: the list then holds
    // what was found up to that point.
    try {
        Stmt s;
        compile(h, "SELECT IDRec, Pass FROM main.Passwd WHERE typeof(Pass) = 'blob' ORDER BY IDRec", s);
        int rc;
        while ((rc = sqlite3_step(s.st)) == SQLITE_ROW)
            if (!VaultKey::reveal(QVariant(blob(s.st, 1))))
                out << sqlite3_column_int64(s.st, 0);
    } catch (const DbError &) { }
    return out;
}

namespace {
// The data key of the database's lock under a password other than the run's.
std::unique_ptr<SecretBytes> keyOfLock(sqlite3 *h, const QString &lockPassword, QString *error)
{
    // A database without a lock and a password that does not fit give the same null and the same
    // message.
    const std::optional<Lock> lock = readLock(h);
    auto key = lock ? unwrap(*lock, lockPassword) : nullptr;
    if (!key && error)
        *error = QCoreApplication::translate("VaultSeal", "пароль не подходит к ключу хранилища паролей");
    return key;
}
}

bool adoptLock(DataBase &db, const QString &lockPassword, const QString &password, QString *error)
{
    try {
        sqlite3 *h = handleOf(db);
        const auto key = keyOfLock(h, lockPassword, error);
        if (!key)
            return false;
        // The data key stays and is wrapped anew under the run's password. Entries already sealed
        // are therefore only checked, and those in plain text are sealed.
        sealUnder(db, h, key.get(), password);
        return true;
    } catch (const DbError &e) {
        if (error)
            *error = e.text();
        return false;
    }
}

bool hasLock(DataBase &db)
{
    try {
        return db.handle() && readLock(db.handle()).has_value();
    } catch (const DbError &) {
        // An unreadable lock counts as none here, while noteShut takes the same error as a reason
        // to shut the vault.
        return false;
    }
}

bool openLock(DataBase &db, const QString &lockPassword, QString *error)
{
    try {
        sqlite3 *h = handleOf(db);
        const auto key = keyOfLock(h, lockPassword, error);
        if (!key)
            return false;
        {
            // Opening the entries and deleting the key row belong in one transaction: the row gone
            // with entries still sealed would leave them unreadable for good.
            Write w(h);
            openAll(h, key.get());
            exec(h, "DELETE FROM main.VaultKey");
            w.commit();
        }
        truncateJournal(h);
        VaultKey::forget();
        refresh(db);
        return true;
    } catch (const DbError &e) {
        if (error)
            *error = e.text();
        return false;
    }
}

namespace {
// The database part inside its transaction, then the file, then the commit.
Outcome run(DataBase &db, const FileStep &file, const std::function<void(sqlite3 *)> &work)
{
    sqlite3 *h = nullptr;
    try {
        h = handleOf(db);
        // When work throws, the file has not been touched and the destructor of w rolls back.
        Write w(h);
        work(h);
        // The file is written while the transaction can still be undone. Were the commit first, a
        // failed file would leave the entries under a password that the protection file does not
        // know.
        if (!file.write()) {
            w.rollback();
            return {Result::FileFailed, {}};
        }
        try {
            w.commit();
        } catch (const DbError &e) {
            // commit() has rolled back before it throws, so only the file remains to be put back.
            file.undo();
            return {Result::DbFailed, e.text()};
        }
    } catch (const DbError &e) {
        return {Result::DbFailed, e.text()};
    }
    truncateJournal(h);
    return {};
}

// A copy of the run's key when it is the lock's.
std::unique_ptr<SecretBytes> runKey(const std::optional<Lock> &lock);
}

Outcome switchOn(DataBase &db, const QString &password, const FileStep &file)
{
    std::unique_ptr<SecretBytes> key;
    std::optional<Lock> lock;
    try {
        const std::optional<Lock> old = readLock(handleOf(db));
        // Entries sealed already stay under their key when it is the run's.
        key = runKey(old);
        // Entries sealed under a key that is not the run's do not open with the new one; sealAll
        // then throws and the switch fails as a whole.
        if (!key)
            key = VaultKey::generate();
        if (key)
            lock = makeLock(*key, password);
    } catch (const DbError &e) {
        return {Result::DbFailed, e.text()};
    }
    if (!lock)
        return {Result::DbFailed,
                QCoreApplication::translate("VaultSeal", "не удалось создать ключ хранилища паролей")};
    const Outcome o = run(db, file, [&](sqlite3 *h) {
        writeLock(h, *lock);
        sealAll(h, *key);
    });
    // After a failure the run keeps the key it had, which still fits the database.
    if (o.ok())
        VaultKey::adopt(*key);
    refresh(db);
    return o;
}

Outcome switchOff(DataBase &db, const FileStep &file)
{
    std::unique_ptr<SecretBytes> key;
    try {
        // Null when the run's key is not open or not this lock's. The switch then succeeds only if
        // no entry is sealed, because openAll refuses the first one that is.
        key = runKey(readLock(handleOf(db)));
    } catch (const DbError &e) {
        return {Result::DbFailed, e.text()};
    }
    const Outcome o = run(db, file, [&](sqlite3 *h) {
        openAll(h, key.get());
        // A vault that was never sealed has no such table, and the delete would fail.
        if (hasTable(h))
            exec(h, "DELETE FROM main.VaultKey");
    });
    if (o.ok())
        VaultKey::forget();
    refresh(db);
    return o;
}

Outcome changePassword(DataBase &db, const QString &oldPassword, const QString &newPassword, const FileStep &file)
{
    std::optional<Lock> lock;
    try {
        const std::optional<Lock> old = readLock(handleOf(db));
        if (old) {
            // The run's key is preferred because it needs no derivation; the old password is used
            // only when that key is not open or belongs to another lock.
            std::unique_ptr<SecretBytes> key = runKey(old);
            if (!key)
                key = unwrap(*old, oldPassword);
            if (!key)
                return {
                    Result::DbFailed,
                    QCoreApplication::translate("VaultSeal", "ключ хранилища паролей не открывается старым паролем")};
            lock = makeLock(*key, newPassword);
            if (!lock)
                return {Result::DbFailed,
                        QCoreApplication::translate("VaultSeal", "не удалось создать ключ хранилища паролей")};
        }
    } catch (const DbError &e) {
        return {Result::DbFailed, e.text()};
    }
    if (!lock) {
        // Nothing sealed yet (the next start seals it): the file alone.
        return file.write() ? Outcome{} : Outcome{Result::FileFailed, {}};
    }
    // The data key does not change, so the entries stay as they are and only its wrapping is
    // replaced.
    return run(db, file, [&](sqlite3 *h) { writeLock(h, *lock); });
}

namespace {
std::unique_ptr<SecretBytes> runKey(const std::optional<Lock> &lock)
{
    // The identifiers are compared because the open key may belong to another lock than the one in
    // this database, for example after its file was replaced.
    if (!lock || !VaultKey::isOpen() || VaultKey::currentId() != lock->keyId)
        return nullptr;
    return VaultKey::copyOfRunKey();
}
}

void prepareSort(DataBase &db)
{
    // Registering the same entry point again is a no-op.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(registerOpen));
    // The automatic extension reaches only connections opened later, so one already open gets the
    // function directly.
    if (sqlite3 *h = db.handle()) {
        registerOpen(h, nullptr, nullptr);
        // The sorter holds opened passwords: never in a temporary file.
        sqlite3_exec(h, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
    }
}

BackupVault::BackupVault() = default;
BackupVault::~BackupVault() = default;

// Finds out whether the backup's entries need another key, and asks for its password if so. An
// empty result means go on, any other text is the reason to stop. m_key is left set only when the
// entries are sealed under a key other than the run's.
QString BackupVault::prepare(const QString &backupFile, const Ask &ask)
{
    m_key.reset();
    m_asked = false;
    // A locked vault is opened first: the backup's entries are brought under its key.
    if (!ensureOpen())
        return QCoreApplication::translate("VaultSeal",
                                           "хранилище паролей заблокировано; разблокируйте его паролем запуска");
    sqlite3 *h = nullptr;
    // The name is percent-encoded because a "?" in it would otherwise start the parameters:
    // "a?b.db" becomes "a%3Fb.db". Opened immutable, the backup is read without locks and without
    // files made beside it.
    const QByteArray uri
        = QUrl::fromLocalFile(QFileInfo(backupFile).absoluteFilePath()).toString(QUrl::FullyEncoded).toUtf8()
        + "?mode=ro&immutable=1";
    // SQLite can hand back a connection even when opening fails, so it is closed on every path;
    // closing null does nothing. The statements below are declared later and so are finalized
    // first.
    struct Closer {
        sqlite3 *&h;
        ~Closer() { sqlite3_close_v2(h); }
    } closer{h};
    // Unreadable here is unreadable for the copy too, which says why: nothing to ask.
    if (sqlite3_open_v2(uri.constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
        return {};
    // Set before the first query: with the schema untrusted, SQLite does not let it call functions
    // that are not marked harmless.
    sqlite3_db_config(h, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(h, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // An outside file: only real tables are read, and a column that takes long (a generated
    // one, say) is cut short; the copy then meets it under its own bound and says why.
    QElapsedTimer spent;
    spent.start();
    // Called about every 100 steps of SQLite's machine; a result of 1 interrupts the query. The
    // 2000 milliseconds are for all the queries here together, not for each.
    sqlite3_progress_handler(
        h, 100, [](void *t) { return static_cast<QElapsedTimer *>(t)->elapsed() > 2000 ? 1 : 0; }, &spent);
    std::optional<Lock> lock;
    try {
        {
            Stmt t;
            compile(h, "SELECT 1 FROM main.sqlite_schema WHERE type = 'table' AND name = 'Passwd'", t);
            if (sqlite3_step(t.st) != SQLITE_ROW)
                return {};
        }
        Stmt s;
        compile(h, "SELECT EXISTS (SELECT 1 FROM main.Passwd WHERE typeof(Pass) = 'blob')", s);
        // No sealed or damaged entry in the backup, or the query was cut short: no password is
        // asked.
        if (sqlite3_step(s.st) != SQLITE_ROW || sqlite3_column_int(s.st, 0) == 0)
            return {};
        lock = readLock(h);
    } catch (const DbError &) {
        return {};
    }
    if (lock && VaultKey::isOpen() && lock->keyId == VaultKey::currentId())
        return {}; // sealed under the run's own key
    // Tested before the question, so the user is not asked for a password that could not open
    // anything.
    if (!lock || !lock->plausible())
        return QCoreApplication::translate("VaultSeal",
                                           "ключ хранилища паролей резервной копии отсутствует или повреждён");
    QString answer;
    m_asked = true;
    if (!ask || !ask(answer))
        return QCoreApplication::translate("VaultSeal", "не введён пароль резервной копии");
    m_key = unwrap(*lock, answer);
    answer.fill(QChar(0));
    if (!m_key)
        return QCoreApplication::translate("VaultSeal", "неверный пароль резервной копии");
    return {};
}

// Works on the entries already copied into the database and brings each to the form this run uses.
// It opens no transaction of its own, so outside one the updates would stand one by one and an
// error would leave some of them done.
void BackupVault::apply(DataBase &db) const
{
    sqlite3 *h = handleOf(db);
    Stmt s;
    if (sqlite3_prepare_v2(h, "PRAGMA secure_delete", -1, &s.st, nullptr) != SQLITE_OK
        || sqlite3_step(s.st) != SQLITE_ROW)
        fail(h);
    const int secure = sqlite3_column_int(s.st, 0);
    exec(h, "PRAGMA secure_delete = 1");
    // Switches secure deletion back on every way out, also when an entry throws.
    struct Back {
        sqlite3 *h;
        int secure;
        ~Back()
        {
            sqlite3_exec(h, secure ? "PRAGMA secure_delete = 1" : "PRAGMA secure_delete = 0", nullptr, nullptr,
                         nullptr);
        }
    } back{h, secure};
    const std::unique_ptr<SecretBytes> run = VaultKey::isOpen() ? VaultKey::copyOfRunKey() : nullptr;
    // A sealed vault whose key this run could not open takes no entries in the open.
    if (!run && readLock(h))
        throw DbError(QCoreApplication::translate("VaultSeal", "хранилище паролей не открыто паролем запуска"));
    rewrite(h, [&](const QVariant &v, qint64 id) -> std::optional<QVariant> {
        if (v.isNull())
            return std::nullopt;
        std::optional<QString> plain;
        // With m_key set the entry has to open with it, and its text goes on to be sealed anew.
        // Without it, an entry that opens with the run's key is already right and stays. If
        // neither happens, plain is empty and the restore stops with the number of the entry.
        if (VaultKey::isSealed(v)) {
            // Sealed under the backup's own key, or under the run's (a backup of this vault).
            if (m_key)
                plain = VaultKey::open(v.toByteArray(), *m_key);
            else if (run) {
                if (VaultKey::open(v.toByteArray(), *run))
                    return std::nullopt;
            }
            if (!plain)
                throw DbError(unopened(id));
        } else if (VaultKey::isBinary(v)) {
            return std::nullopt; // damaged in the backup: kept as it came, never read as text
        } else {
            plain = v.toString();
        }
        // No key in this run means a vault without protection, since a sealed one was refused
        // above: the password is stored as text.
        if (!run)
            return QVariant(*plain);
        const QByteArray sealed = VaultKey::seal(*plain, *run);
        if (sealed.isEmpty())
            throw DbError(
                QCoreApplication::translate("VaultSeal", "не удалось зашифровать пароль записи хранилища №%1").arg(id));
        return QVariant(sealed);
    });
}

void BackupVault::finish(DataBase &db) const
{
    // To be called once the restore is committed, as the log cannot be cut inside its write
    // transaction.
    if (sqlite3 *h = db.handle())
        truncateJournal(h);
}
}
