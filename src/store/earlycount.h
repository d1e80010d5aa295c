#pragma once
#include <QString>

#include <thread>

struct sqlite3;

// The rows of one table counted on a connection and thread of its own while the program
// starts, beside the making of its window. The count holds for a read that begins after it
// as long as no other connection has written since: the connection's data version tells.
class EarlyCount
{
public:
    EarlyCount(const QString &file, const QString &table, const QString &index);
    ~EarlyCount();
    EarlyCount(const EarlyCount &) = delete;
    EarlyCount &operator=(const EarlyCount &) = delete;
    QString table() const { return m_table; }
    // Waits for the count: called before the read it is to serve begins.
    void wait();
    // Once that read has begun: the count, or -1 when another connection has written since
    // it was taken (or it could not be taken).
    int confirm();
    // The table's rows counted on db along the index, or as the engine chooses when the index
    // is not there (or none is named); -1 when counting fails.
    static qint64 countRows(sqlite3 *db, const QString &table, const QString &index);

private:
    void take(const QByteArray &file, const QString &index);

    QString m_table;
    sqlite3 *m_db = nullptr;
    int m_count = -1;
    qint64 m_version = -1;
    std::thread m_thread;
};
