#include "store/earlycount.h"

#include <QFile>
#include <QStringList>

#include <sqlite3.h>

namespace {
qint64 dataVersion(sqlite3 *db)
{
    sqlite3_stmt *st = nullptr;
    qint64 v = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
}
}

EarlyCount::EarlyCount(const QString &file, const QString &table, const QString &index) : m_table(table)
{
    m_thread = std::thread([this, f = QFile::encodeName(file), index] { take(f, index); });
}

EarlyCount::~EarlyCount()
{
    wait();
    sqlite3_close(m_db);
}

void EarlyCount::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

qint64 EarlyCount::countRows(sqlite3 *db, const QString &table, const QString &index)
{
    // The names are the program's own, never the user's.
    QStringList tries;
    if (!index.isEmpty())
        tries << QStringLiteral("SELECT count(*) FROM %1 INDEXED BY %2").arg(table, index);
    tries << QStringLiteral("SELECT count(*) FROM %1").arg(table);
    for (const QString &sql : tries) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st); // a missing index: counted as the engine chooses
            continue;
        }
        const qint64 n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        return n;
    }
    return -1;
}

void EarlyCount::take(const QByteArray &file, const QString &index)
{
    // Never creates a file; reads only.
    if (sqlite3_open_v2(file.constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    sqlite3_busy_timeout(m_db, 5000);
    if (sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return;
    const qint64 n = countRows(m_db, m_table, index);
    // In the same read: the version the count belongs to.
    m_version = n >= 0 ? dataVersion(m_db) : -1;
    if (m_version >= 0)
        m_count = int(n);
    sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
}

int EarlyCount::confirm()
{
    wait();
    if (!m_db || m_count < 0)
        return -1;
    // A new read: its version differs when any other connection has committed since.
    const bool unchanged = dataVersion(m_db) == m_version;
    sqlite3_close(m_db);
    m_db = nullptr;
    return unchanged ? m_count : -1;
}
