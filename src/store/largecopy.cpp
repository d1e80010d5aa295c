/*
 * Speeds up large copies on a SQLite connection with two temporary measures: a bigger page cache
 * and dropped indexes. BigCache notes the old cache size and puts it back once, on release() or on
 * destruction. DeferredIndexes keeps the definition of each index it drops, and the caller must
 * call restore() to make them again, as no destructor does it.
 */
#include "store/largecopy.h"

#include "store/database.h"
#include "store/dberror.h"

#include <sqlite3.h>

namespace {
[[noreturn]] void fail(sqlite3 *db)
{
    throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
}

// Doubling the mark inside the name keeps it from ending the quotation: a"b becomes "a""b".
QByteArray quoted(QByteArray name, char mark)
{
    name.replace(mark, QByteArray(2, mark));
    return mark + name + mark;
}
}

BigCache::BigCache(DataBase &db, qint64 kib) : m_db(db.handle())
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA cache_size", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        m_old = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    // A negative size is in KiB, a positive one in pages. The old value is put back with the sign
    // it was read with.
    sqlite3_exec(m_db, ("PRAGMA cache_size = -" + QByteArray::number(kib)).constData(), nullptr, nullptr, nullptr);
}

BigCache::~BigCache()
{
    release();
}

void BigCache::release()
{
    if (!m_held)
        return;
    m_held = false;
    sqlite3_exec(m_db, ("PRAGMA cache_size = " + QByteArray::number(m_old)).constData(), nullptr, nullptr, nullptr);
}

DeferredIndexes::DeferredIndexes(DataBase &db, const char *table, qint64 newRows, const QList<QByteArray> &keep)
{
    constexpr qint64 kWorthIt = 5000;
    if (newRows < kWorthIt)
        return;
    sqlite3 *h = db.handle();
    sqlite3_stmt *st = nullptr;
    const QByteArray count = "Select Count(*) From " + quoted(table, '"');
    qint64 rows = 0;
    if (sqlite3_prepare_v2(h, count.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        rows = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    // With 6000 new rows, a table of 4000 loses its indexes and one of 10000 keeps them. After an
    // early return m_sql is empty, so restore() does nothing.
    if (rows > newRows)
        return;
    m_run = [h](const QByteArray &sql, const std::function<void(sqlite3_stmt *)> &row) {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(h, sql.constData(), -1, &s, nullptr) != SQLITE_OK)
            fail(h);
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW)
            if (row)
                row(s);
        // Finalizing leaves the connection's error message in place for fail().
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE)
            fail(h);
    };
    drop({table}, keep);
}

DeferredIndexes::DeferredIndexes(const QList<QByteArray> &tables, Run run) : m_run(std::move(run))
{
    drop(tables, {});
}

void DeferredIndexes::drop(const QList<QByteArray> &tables, const QList<QByteArray> &keep)
{
    QList<QByteArray> in;
    for (const QByteArray &t : tables)
        in << quoted(t, '\'');
    QList<QByteArray> names;
    // Indexes the engine makes itself for UNIQUE and PRIMARY KEY have no SQL text and cannot be
    // dropped.
    m_run("Select name, sql From main.sqlite_schema Where type = 'index' And sql Is Not Null And tbl_name In ("
              + in.join(", ") + ") Collate NoCase",
          [&](sqlite3_stmt *st) {
              const QByteArray name(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
              if (keep.contains(name))
                  return;
              names << name;
              m_sql << QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
          });
    // Dropped only after the query has ended, since the engine refuses to drop an index while a
    // statement is still reading.
    for (const QByteArray &name : std::as_const(names))
        m_run("Drop Index main." + quoted(name, '"'), {});
}

void DeferredIndexes::restore()
{
    for (const QByteArray &sql : std::as_const(m_sql))
        m_run(sql, {});
    m_sql.clear();
}
