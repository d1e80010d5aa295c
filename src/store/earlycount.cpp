#include "store/earlycount.h"
#include <QFile>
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
    m_thread = std::thread([this, f = QFile::encodeName(file), index] { count(f, index); });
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

void EarlyCount::count(const QByteArray &file, const QString &index)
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
    // The table's name is the program's own, never the user's.
    const QByteArray table = m_table.toUtf8();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT count(*) FROM " + table + " INDEXED BY " + index.toUtf8(), -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        st = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT count(*) FROM " + table, -1, &st, nullptr);
    }
    if (st && sqlite3_step(st) == SQLITE_ROW) {
        const int n = sqlite3_column_int(st, 0);
        // In the same read: the version the count belongs to.
        m_version = dataVersion(m_db);
        if (m_version >= 0)
            m_count = n;
    }
    sqlite3_finalize(st);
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
