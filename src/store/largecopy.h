#pragma once
#include <QByteArray>
#include <QList>

#include <functional>

class DataBase;
struct sqlite3;
struct sqlite3_stmt;

// The engine's page cache made large for the life of a copy of many rows (an import, a
// restore), so that the pages of a hundred thousand new rows and their indexes stay in
// memory until the commit instead of being spilled to the log and read back; the earlier
// size is put back after, or earlier by release().
class BigCache
{
public:
    static constexpr qint64 kDefaultKib = 262144; // 256 MB at most, taken as needed
    explicit BigCache(DataBase &db, qint64 kib = kDefaultKib);
    ~BigCache();
    BigCache(const BigCache &) = delete;
    BigCache &operator=(const BigCache &) = delete;
    void release();

private:
    sqlite3 *m_db;
    qint64 m_old = -2000;
    bool m_held = true;
};

// Indexes of tables that a large copy fills, dropped for the copy and made again before its
// commit: one sort per index instead of a hundred thousand insertions into it. Inside the
// copy's transaction, so a refused or failed copy gets them back with everything else.
class DeferredIndexes
{
public:
    // Runs one statement, handing each row to row (may be empty); throws DbError.
    using Run = std::function<void(const QByteArray &sql, const std::function<void(sqlite3_stmt *)> &row)>;

    // An import's: only when the rows to come are many and at least as many as the table
    // holds; the indexes the import itself looks things up by are kept.
    DeferredIndexes(DataBase &db, const char *table, qint64 newRows, const QList<QByteArray> &keep = {});
    // Every index of the tables, each statement through run.
    DeferredIndexes(const QList<QByteArray> &tables, Run run);
    void restore(); // throws DbError

private:
    void drop(const QList<QByteArray> &tables, const QList<QByteArray> &keep);
    Run m_run;
    QList<QByteArray> m_sql;
};
