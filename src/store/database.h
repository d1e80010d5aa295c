#pragma once
#include "store/dataset.h"
#include "store/dberror.h"

#include <QDate>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <thread>

struct sqlite3;
class EarlyCount;

// The data module: the connection to database.abs and every dataset under its name.
class DataBase : public QObject
{
    Q_OBJECT
public:
    explicit DataBase(const QString &connectionName = QStringLiteral("Quillmere7db"), QObject *parent = nullptr);
    ~DataBase() override;

    void setFile(const QString &path) { m_file = path; }
    QString file() const { return m_file; }
    QString connectionName() const { return m_connectionName; }

    // Connects to the existing file (never creates one); throws DbError with the engine's text.
    void connectDb();
    void disconnectDb();
    // Creates the indexes of the schema that a database laid out by an earlier build lacks,
    // in one transaction; returns how many were made. Throws DbError.
    int ensureIndexes();
    bool isConnected() const;
    QSqlDatabase sql() const;
    sqlite3 *handle() const;

    // Every dataset by its name ("Recs", "RecsB", "RecType", ...); nullptr for an unknown name.
    Dataset *dataset(const QString &name) const;
    Dataset &operator[](const QString &name) const;
    QStringList datasetNames() const;

    // The opening order of the splash window and of every reopen.
    static QStringList openOrder();
    // The closing order used around a rebuild, a backup and a restore.
    static QStringList closeOrder();
    // Connects (if needed) and opens every dataset in openOrder(); progress(step) after each.
    void openAll(const std::function<void(int)> &progress = {});
    void closeAll();

    // One-off statements ("Check"): values are bound, never spliced. Throw DbError on failure.
    QSqlQuery exec(const QString &sql, const QVariantList &binds = {}) const;
    QSqlQuery exec(const QString &sql, const QVariantMap &named) const;
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const;
    bool exists(const QString &sql, const QVariantList &binds = {}) const;

    void begin();
    void commit();
    void rollback();
    // Datasets still reading their keys finish first: their read holds a snapshot, and a write
    // from inside it would fail once another program has written since. exec() and begin()
    // call it; a writer on handle() of its own calls it first.
    void finishReads() const;
    // Right after a commit that wrote the whole file (a restore's page copy), before any other
    // statement: the log is not copied into the file on the next statement (which would take as
    // long as the commit did) but by writeBackInBackground(), which the caller starts once its
    // own file work is done (that work would wait for the copy's flush to the disk).
    void holdWriteBack();
    // Copies the held log into the file on a connection of a thread of its own, while this one
    // goes on; this connection's automatic copy rests until it is done. Nothing when none is held.
    void writeBackInBackground();
    // Waits for it, starting a held one first; disconnecting waits as well.
    void waitForWriteBack();
    // A count of a table's rows taken on another connection while the program starts; the
    // first whole-table read of that table uses it when it still holds.
    void setEarlyCount(std::unique_ptr<EarlyCount> count);
    // Begins the count the first page's view needs (the notebook's records) on the file.
    static std::unique_ptr<EarlyCount> countAtStart(const QString &file);
    std::unique_ptr<EarlyCount> takeEarlyCount(const QString &table);
    // The log's length, in pages, at which a commit copies it into the file.
    static constexpr int kAutoCheckpointPages = 1000;

    // Records in work dated before the given day become overdue; returns the rows changed.
    int runOverdueRule(const QDate &today);
    int runOverdueRule(); // today from Clock

    // The tables of database.abs.
    static QStringList tableNames();

signals:
    void datasetsReopened();

private:
    QSqlQuery prepared(const QString &sql) const;
    void addDataset(const QString &name, const QString &table, const QString &key, const QString &statement);
    QString m_connectionName;
    QString m_file;
    std::map<QString, Dataset *> m_datasets;
    QStringList m_names;
    std::thread m_writeBack;
    std::unique_ptr<EarlyCount> m_earlyCount;
    bool m_writeBackHeld = false;
    std::atomic<bool> m_writingBack{false}; // held or running: the automatic copy rests
};

// Rolls back unless committed: many-row changes either happen completely or not at all.
class Transaction
{
public:
    explicit Transaction(DataBase &db) : m_db(db) { m_db.begin(); }
    ~Transaction()
    {
        if (!m_done)
            try {
                m_db.rollback();
            } catch (...) { }
    }
    void commit()
    {
        m_db.commit();
        m_done = true;
    }

private:
    DataBase &m_db;
    bool m_done = false;
};
