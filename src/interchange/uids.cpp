/*
 * Runs the database side of an import: prepared statements and row readers straight over SQLite,
 * the test whether an item came in before, and identifiers for new rows. Uids and RecordKeys both
 * note whether a table has rows when they start on it; if it has none, they answer from sets in
 * memory, which hold good only while callers report added rows through remember() or took(). An
 * importer asks known(), adds the row, then calls remember() with its key. New keys share one
 * process-wide counter under a mutex.
 */
#include "interchange/uids.h"

#include "platform/clock.h"
#include "store/database.h"
#include "store/dates.h"
#include "store/dberror.h"
#include "store/recordid.h"

#include <QCoreApplication>

#include <limits>
#include <mutex>
#include <sqlite3.h>

namespace {
[[noreturn]] void fail(sqlite3 *db)
{
    throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
}

sqlite3_stmt *prepared(sqlite3 *db, const char *sql)
{
    if (!db)
        throw DbError(QCoreApplication::translate("Uids", "нет соединения с базой данных"));
    sqlite3_stmt *st = nullptr;
    // SQLite leaves st null when this fails, so throwing from here leaks no statement.
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        fail(db);
    return st;
}
}

Statement::Statement(DataBase &db, const char *sql) : m_db(db.handle()), m_st(prepared(m_db, sql)) { }

Statement::~Statement()
{
    sqlite3_finalize(m_st);
}

Statement &Statement::text(int i, QByteArrayView s)
{
    // A null view still binds an empty text, as a value that is there but blank.
    sqlite3_bind_text(m_st, i, s.data() ? s.data() : "", int(s.size()), SQLITE_STATIC);
    return *this;
}

Statement &Statement::string(int i, const QString &s)
{
    if (s.isNull()) {
        sqlite3_bind_null(m_st, i);
    } else {
        const QByteArray u = s.toUtf8();
        // u dies at the end of this block, before the statement runs, so the engine is told to
        // take its own copy.
        sqlite3_bind_text(m_st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    return *this;
}

Statement &Statement::integer(int i, qint64 v)
{
    sqlite3_bind_int64(m_st, i, v);
    return *this;
}

Statement &Statement::blob(int i, QByteArrayView b)
{
    if (b.isEmpty())
        sqlite3_bind_null(m_st, i);
    else
        sqlite3_bind_blob(m_st, i, b.data(), int(b.size()), SQLITE_STATIC);
    return *this;
}

Statement &Statement::null(int i)
{
    sqlite3_bind_null(m_st, i);
    return *this;
}

void Statement::done()
{
    sqlite3_reset(m_st);
    sqlite3_clear_bindings(m_st); // nothing keeps pointing at the caller's buffers
}

void Statement::run()
{
    any();
}

bool Statement::any()
{
    // One step is enough: a change without result rows runs to its end in it, and a query is asked
    // only for its first row.
    const int rc = sqlite3_step(m_st);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        done();
        fail(m_db);
    }
    done();
    return rc == SQLITE_ROW;
}

Rows::Rows(DataBase &db, const char *sql) : m_db(db.handle()), m_st(prepared(m_db, sql)) { }

Rows::~Rows()
{
    sqlite3_finalize(m_st);
}

bool Rows::next()
{
    const int rc = sqlite3_step(m_st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(m_db);
    return rc == SQLITE_ROW;
}

QByteArrayView Rows::text(int i)
{
    // The text is fetched before its length, since that call may convert the column and change the
    // byte count. NULL comes back as a null pointer and gives an empty view.
    const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(m_st, i));
    return QByteArrayView(t, t ? sqlite3_column_bytes(m_st, i) : 0);
}

QByteArrayView Rows::blob(int i)
{
    const auto *b = static_cast<const char *>(sqlite3_column_blob(m_st, i));
    return QByteArrayView(b, b ? sqlite3_column_bytes(m_st, i) : 0);
}

qint64 Rows::integer(int i)
{
    return sqlite3_column_int64(m_st, i);
}

namespace {
// The caller makes sure that at + n lies within v. Signs and spaces count as non-digits; "05"
// gives 0, then 0 * 10 + 5 = 5.
int digits(QByteArrayView v, qsizetype at, int n)
{
    int r = 0;
    for (int i = 0; i < n; ++i) {
        const char c = v[at + i];
        if (c < '0' || c > '9')
            return -1;
        r = r * 10 + (c - '0');
    }
    return r;
}

}

QDate storedDate(QByteArrayView v)
{
    // Only the first ten bytes count, so "2024-03-09 12:00" gives 9 March 2024. A month of 13
    // passes digits() and returns an invalid QDate; other shapes, and year 0000, go on to Dates.
    if (v.size() >= 10 && v[4] == '-' && v[7] == '-') {
        const int y = digits(v, 0, 4), m = digits(v, 5, 2), d = digits(v, 8, 2);
        if (y > 0 && m >= 0 && d >= 0)
            return QDate(y, m, d);
    }
    return v.isEmpty() ? QDate() : Dates::fromStored(QString::fromUtf8(v));
}

QTime storedTime(QByteArrayView v)
{
    if ((v.size() == 8 && v[5] == ':') || v.size() == 5)
        if (v[2] == ':') {
            const int h = digits(v, 0, 2), m = digits(v, 3, 2), s = v.size() == 8 ? digits(v, 6, 2) : 0;
            if (h >= 0 && m >= 0 && s >= 0)
                return QTime(h, m, s);
        }
    return v.isEmpty() ? QTime() : Dates::timeFromStored(QString::fromUtf8(v));
}

// Runs inside the initializer of m_add, the member built first, because SQLite checks table names
// when a statement is prepared and the table has to exist by then.
static DataBase &withTable(DataBase &db)
{
    db.exec("Create Table If Not Exists ImportedUid (Uid TEXT PRIMARY KEY, TableName TEXT)");
    // Looking a record up by its identifier for every item of a file needs an index.
    db.exec("Create Index If Not Exists Recs_IDKey On Recs(IDKey)");
    return db;
}

static bool empty(DataBase &db, const char *table)
{
    return !db.exists(QStringLiteral("Select 1 From %1 Limit 1").arg(QLatin1String(table)));
}

Uids::Uids(DataBase &db)
    : m_add(withTable(db), "Insert Or Ignore Into ImportedUid (Uid, TableName) Values (?, ?)"),
      m_imported{Statement(db, "Select 1 From ImportedUid Where Uid = ?"), empty(db, "ImportedUid"), {}},
      m_records{Statement(db, "Select 1 From Recs Where IDKey = ?"), empty(db, "Recs"), {}},
      m_entries{Statement(db, "Select 1 From ABook Where IDKey = ?"), empty(db, "ABook"), {}}
{ }

bool Uids::Lookup::has(QByteArrayView v)
{
    return wasEmpty ? added.contains(v.toByteArray()) : find.text(1, v).any();
}

QByteArrayView Uids::ownKey(QByteArrayView uid, QByteArrayView table)
{
    // "<table>-<identifier>@quillmere"; "id…" marks a row that had no identifier.
    static constexpr QByteArrayView suffix("@quillmere");
    if (!uid.startsWith(table) || uid.size() <= table.size() + 1 + suffix.size() || uid[table.size()] != '-'
        || !uid.endsWith(suffix))
        return {};
    // "Recs-A7@quillmere" has 17 bytes: 17 - 4 - 1 - 10 leaves 2, the "A7". The size test above
    // leaves at least one byte; the result points into uid and lives no longer than it.
    const QByteArrayView key = uid.sliced(table.size() + 1, uid.size() - table.size() - 1 - suffix.size());
    return key.startsWith("id") ? QByteArrayView() : key;
}

bool Uids::known(QByteArrayView uid)
{
    if (const QByteArrayView key = ownKey(uid, "Recs"); !key.isEmpty() && m_records.has(key))
        return true;
    if (const QByteArrayView key = ownKey(uid, "ABook"); !key.isEmpty() && m_entries.has(key))
        return true;
    // Reached by a UID of our own form too when its row is not found, as a message may have been
    // remembered under a record's UID.
    return m_imported.has(uid);
}

void Uids::remember(QByteArrayView uid, const char *table, const QByteArray &key)
{
    const QByteArrayView t(table);
    if (t == "Recs" && m_records.wasEmpty)
        m_records.added.insert(key);
    else if (t == "ABook" && m_entries.wasEmpty)
        m_entries.added.insert(key);
    // An own UID that went into its own table is found again through the row's identifier,
    // kept from the UID; any other (a message with a record's UID too) is remembered.
    if (uid.isEmpty() || ((t == "Recs" || t == "ABook") && !ownKey(uid, t).isEmpty()))
        return;
    m_add.text(1, uid).text(2, t).run();
    if (m_imported.wasEmpty)
        m_imported.added.insert(uid.toByteArray());
}

namespace {
// The earliest moment given to a key in this process (milliseconds since the epoch).
std::mutex g_keysLock;
qint64 g_lastKey = std::numeric_limits<qint64>::max();
}

RecordKeys::RecordKeys() = default;

RecordKeys::RecordKeys(DataBase &db, const char *table, const char *taken, const char *index)
    : m_db(&db), m_table(table), m_sql(taken), m_index(index)
{ }

// At the first key, not when made: most items applied one at a time need no new key.
void RecordKeys::prepare()
{
    if (!m_db)
        return;
    DataBase &db = *m_db;
    // A null m_db marks the question as settled, so the table is looked at once, at the first key.
    m_db = nullptr;
    if (empty(db, m_table))
        return;
    if (m_index)
        db.exec(m_index);
    m_taken = std::make_unique<Statement>(db, m_sql);
}

RecordKeys::~RecordKeys() = default;

QString RecordKeys::next()
{
    prepare();
    // "Now" is read once: a key a moment later than the first would be no freer.
    if (!m_start.isValid()) {
        m_start = Clock::now();
        m_startMs = m_start.toMSecsSinceEpoch();
    }
    for (;;) {
        qint64 t;
        {
            const std::lock_guard lock(g_keysLock);
            // With a start of 1000 and a last key of 1000 this gives 999, then 998. The counter
            // only falls, whichever object or thread asks, so when a key turns out to be taken the
            // loop just moves on to an earlier millisecond.
            t = g_lastKey = qMin(m_startMs, g_lastKey - 1);
        }
        const QString key = RecordId::make(m_start.addMSecs(t - m_startMs));
        const QByteArray utf8 = key.toUtf8();
        if (m_taken ? !m_taken->text(1, utf8).any() : !m_took.contains(utf8))
            return key;
    }
}

void RecordKeys::took(QByteArrayView key)
{
    // prepare() goes first, as it decides who answers later: the table through m_taken, or this
    // set.
    prepare();
    if (!m_taken)
        m_took.insert(key.toByteArray());
}
