#pragma once
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QVector>

class DataBase;
struct sqlite3_stmt;

// A named query or table of the data module. The statement selects the rows and their
// order; the dataset keeps only the primary keys of the result and reads row values on
// demand in small blocks, so a grid over 100,000 rows opens quickly and stays small.
// Edits go through explicit statements by primary key, followed by reopen().
class Dataset : public QObject
{
    Q_OBJECT
public:
    struct Lookup {
        QString name;        // the lookup field's name in this dataset
        QString keyField;    // field of this dataset
        QString table;       // table to look in
        QString tableKey;    // its key field
        QString resultField; // its field shown
    };

    Dataset(DataBase *db, const QString &name, const QString &table, const QString &keyField, const QString &statement);
    ~Dataset() override;

    // A column of a stepped statement as a dataset reads it (for readers of their own).
    static QVariant columnValue(sqlite3_stmt *st, int column);

    QString name() const { return m_name; }
    QString table() const { return m_table; }
    QString keyField() const { return m_keyField; }

    // The statement text ("SQL.Text"); lines may be joined with '\n'. Values typed by the
    // user are bound: positional '?' values through setBinds, named ':x' through setParam.
    // Replacing the statement also replaces its positional values.
    void setStatement(const QString &sql, const QVariantList &binds = {});
    QString statement() const { return m_statement; }
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const { return m_params.value(name); }
    void setBinds(const QVariantList &values);
    QVariantList binds() const { return m_binds; }

    void addLookup(const Lookup &l);
    const QList<Lookup> &lookups() const { return m_lookups; }

    void open(); // throws DbError
    void close();
    bool isOpen() const { return m_open; }
    // Reopens with the same statement; the current row follows its key when it is still there.
    void reopen();
    // Reopens and makes the row with this key current (or the nearest row when it is gone).
    void reopenAt(qint64 key);

    // A deferred dataset reads its rows when they are first asked for, not when it opens;
    // until then isEmpty() asks the engine whether the statement selects anything (EXISTS).
    // For table datasets that mostly tell whether a table is empty.
    void setDeferred(bool deferred) { m_deferred = deferred; }
    // The index the table's rows are counted along: the engine takes the one it thinks
    // narrowest, and thinks an index on a text's beginning narrower than it is. Counted as
    // the engine chooses when this one is not there.
    void setCountIndex(const QString &index) { m_countIndex = index; }
    bool isDeferred() const { return m_deferred; }
    bool rowsRead() const { return !m_pending; }

    // A whole-table statement ("Select * From T [Order By ...]", nothing bound) reads the keys
    // of its first rows at open and counts the table in the same read; the rest is read when a
    // row beyond is asked for, when something needs every key, or in small steps while the
    // program is idle. Until then the open statement keeps the read's snapshot, so the count
    // and the keys stay those of one moment.
    bool keysPending() const { return m_reader != nullptr; }
    // Reads the rest of the keys now and ends the read (before this connection writes).
    void finishKeys() const;
    // The table's count is kept while the database is unchanged; a new connection counts again.
    void forgetCount() { m_knownCount = -1; }

    int rowCount() const;
    bool isEmpty() const;
    QStringList fields() const; // table columns, then lookup fields
    bool hasField(const QString &field) const;
    // A field's position for value(row, position): resolve it once, not per cell. -1 unknown.
    int fieldIndex(const QString &field) const;

    qint64 key(int row) const;
    int rowOfKey(qint64 key) const;
    QVariant value(int row, const QString &field) const;
    QVariant value(int row, int fieldIndex) const;
    QVariantList rowValues(int row) const; // in fields() order

    int current() const { return started(), m_current; }
    void setCurrent(int row);
    qint64 currentKey() const { return key(current()); }
    QVariant field(const QString &name) const { return value(current(), name); }

    // First row (in the dataset's order) whose field equals, or begins with (partial), the
    // text; case-insensitive folding covers Cyrillic. -1 when none.
    // Typing on (a text that lengthens the last one) continues from the last match; a field
    // with a search index (substr(field, 1, 24) COLLATE QMNOCASE) is looked up through it.
    int locate(const QString &field, const QString &text, bool caseInsensitive = true, bool partial = true) const;

signals:
    void aboutToReset();
    void reset();
    void currentChanged(int row);

private:
    struct Block {
        QVector<QVector<QVariant>> rows;
    };
    void loadFields();
    void loadLookups();
    const QVector<QVariant> *rowData(int row) const;
    int columnIndex(const QString &field) const;
    QString keyStatement(bool *rewritten) const;
    void bindAll(sqlite3_stmt *st) const;
    // The deferred read started (a window of keys read at least).
    void started() const
    {
        if (m_pending)
            readRows();
    }
    // Every key.
    const QVector<qint64> &rows() const
    {
        started();
        if (m_reader)
            finishKeys();
        return m_keys;
    }
    void readRows() const;
    void loadKeys(const QString &sql, bool rewritten);
    bool loadWindow(const QString &sql);
    void readKeysTo(int rows) const;
    void dropReader() const;
    // Before the rows are read anew or let go: the reader stopped, nothing of the old rows kept.
    void forgetRows();
    void readIdle();
    bool loadTextOrder();
    int locateIndexed(int col, const QString &needle, int from) const;
    int locateScan(const QString &field, const QString &needle, bool caseInsensitive, bool partial, int from) const;
    bool rowBegins(int row, int col, const QString &needle) const;

    DataBase *m_db;
    QString m_name, m_table, m_keyField, m_statement;
    QVariantMap m_params;
    QVariantList m_binds;
    QList<Lookup> m_lookups;
    QVector<QHash<QString, QVariant>> m_lookupMaps;
    QVector<int> m_lookupKeys; // the key field's column of each lookup

    bool m_open = false;
    QVector<qint64> m_keys;
    bool m_deferred = false;
    QString m_countIndex;
    mutable bool m_pending = false;           // open, rows not read yet
    mutable int m_exists = -1;                // EXISTS answer while pending
    mutable sqlite3_stmt *m_reader = nullptr; // the key statement still reading, if any
    mutable int m_count = 0;                  // rows the statement selects, while reading
    int m_knownCount = -1;                    // the table's count at m_countVersion
    unsigned m_countVersion = 0;              // the database's data version then
    mutable QTimer m_idle;                    // reads the rest of the keys while the program is idle
    QStringList m_columns;
    int m_current = -1;
    mutable QHash<int, Block> m_blocks;
    mutable int m_lastBlock = -1; // the block last read from, while m_blocks keeps it
    mutable const Block *m_lastRows = nullptr;
    mutable QHash<QString, QHash<qint64, QString>> m_locateCache;
    struct Search {
        QString needle;
        int row = -1;
    };
    mutable QHash<QString, Search> m_searches; // the last search per field, until the next open
};
