#pragma once
#include "store/dates.h"
#include "store/largecopy.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QSet>
#include <QString>

#include <memory>

class DataBase;
struct sqlite3;
struct sqlite3_stmt;

// A statement prepared once and run for many rows (an import adds a hundred thousand):
// values go to the engine as they are, UTF-8 text without a detour through QString.
class Statement
{
public:
    Statement(DataBase &db, const char *sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Parameters count from 1. Bound values must live until run() or any() returns.
    Statement &text(int i, QByteArrayView utf8);
    Statement &string(int i, const QString &s); // copied; a null text binds NULL
    Statement &integer(int i, qint64 v);
    Statement &blob(int i, QByteArrayView bytes); // an empty one binds NULL
    Statement &null(int i);
    void run(); // throws DbError
    bool any(); // a row exists; throws DbError

private:
    void done();
    sqlite3 *m_db;
    sqlite3_stmt *m_st = nullptr;
};

// The rows of a query as the engine keeps them: UTF-8 text, no copies on the way.
class Rows
{
public:
    Rows(DataBase &db, const char *sql);
    ~Rows();
    Rows(const Rows &) = delete;
    Rows &operator=(const Rows &) = delete;
    bool next(); // throws DbError
    // Valid until the next row.
    QByteArrayView text(int i);
    QByteArrayView blob(int i);
    qint64 integer(int i);

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_st = nullptr;
};

constexpr int kNoYear = Dates::kNoYear;

// The stored forms of a day ("yyyy-MM-dd") and a time ("HH:mm:ss" or "HH:mm") read
// straight from the bytes; invalid when they are not such.
QDate storedDate(QByteArrayView v);
QTime storedTime(QByteArrayView v);

// Which items of an imported file are in the database already: UIDs remembered from
// earlier imports (table ImportedUid, made when first needed), and the UIDs this program
// writes for notebook records and address entries, whose identifier names the row.
class Uids
{
public:
    // Makes the table when missing: construct inside the import's transaction.
    explicit Uids(DataBase &db);
    bool known(QByteArrayView uid);
    // After an item's row was added with that identifier ("Recs" or "ABook").
    void remember(QByteArrayView uid, const char *table, const QByteArray &key);
    // The row identifier in a UID this program wrote for that table ("Recs", "ABook"), or empty.
    static QByteArrayView ownKey(QByteArrayView uid, QByteArrayView table);

private:
    // What a table that was empty when the import began holds is known without asking it.
    struct Lookup {
        Statement find;
        bool wasEmpty;
        QSet<QByteArray> added;
        bool has(QByteArrayView v);
    };
    Statement m_add;
    Lookup m_imported, m_records, m_entries;
};

// Record identifiers for rows the program makes on its own (an import, an item from a
// server): one moment each, counting back from now, and never one given before in this
// process, so a second import or a second item within one millisecond (or under a clock
// held still) gets keys of its own. With a lookup, keys the table has already are skipped.
class RecordKeys
{
public:
    RecordKeys();
    // `taken`: "Select 1 From <table> Where <column> = ?" on an indexed column (`index`, when
    // given, makes it), asked only when the table had rows at the first key (a large import
    // drops the indexes of a table it fills from empty; what is in it then came through
    // next() or took()).
    RecordKeys(DataBase &db, const char *table, const char *taken, const char *index = nullptr);
    ~RecordKeys();
    RecordKeys(const RecordKeys &) = delete;
    RecordKeys &operator=(const RecordKeys &) = delete;
    QString next();
    // A key that went into the table another way (an item's own).
    void took(QByteArrayView key);

private:
    void prepare();
    DataBase *m_db = nullptr;
    const char *m_table = nullptr, *m_sql = nullptr, *m_index = nullptr;
    std::unique_ptr<Statement> m_taken;
    QSet<QByteArray> m_took;
    QDateTime m_start;
    qint64 m_startMs = 0;
};
