#pragma once
#include <QString>
#include <QStringList>

#include <functional>

class DataBase;

// The current-format copy of a restore: every table of the backup's database into the
// tables of the open database, with new auto-increment keys.
namespace RestoreCopy {
struct Table {
    QString name;
    QString filter;       // rows whose field is empty (null or "") are skipped; empty: all rows
    QStringList fields;   // copied as they are
    bool linkKey = false; // IDKey kept when present, otherwise a new record identifier
};
// In the order of the copy.
const QList<Table> &tables();
// The statements that empty the tables, in their order.
const QStringList &emptyStatements();

struct Options {
    std::function<void(int)> progress;
    // Called often while the engine works on the backup; false cancels the restore.
    std::function<bool()> keepGoing;
    // Bound of any one statement on the backup's database.
    int statementLimitMs = 60000;
    // Last work inside the transaction, after the copy, on the database that holds the copied
    // rows: the live one, or the backup's own file before its pages replace the live ones.
    // A DbError it throws undoes all.
    std::function<void(DataBase &rows)> beforeCommit;
};

// The backup's database is read as untrusted: attached read-only with trusted_schema off and
// the defensive flag set, only objects of type "table" count. It is checked first (readable,
// every table and field there). A backup laid out exactly as the live database (same objects,
// page size and header values, nothing the row copy would skip or change) then replaces it
// page for page in one write transaction; any other has its tables emptied and filled inside
// one transaction, their indexes rebuilt once after the copy. Throws DbError with a Russian
// reason on any failure, cancellation or overlong statement; every table is then exactly as
// before. The datasets must be closed.
// How the rows came over.
enum class Way { Rows, Pages };
Way run(DataBase &db, const QString &backupFile, const Options &options);
Way run(DataBase &db, const QString &backupFile, const std::function<void(int)> &progress = {});
}
