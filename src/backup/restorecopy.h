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
    QString filter;          // rows whose field is empty (null or "") are skipped; empty: all rows
    QStringList fields;      // copied as they are
    bool linkKey = false;    // IDKey kept when present, otherwise a new record identifier
};
// In the order of the copy.
const QList<Table> &tables();
// The statements that empty the tables, in their order.
const QStringList &emptyStatements();

// Reads and checks the backup's database first (every table and field there, readable),
// then empties and fills the tables inside one transaction. Throws DbError with a Russian
// reason on any failure; every table is then exactly as before. The datasets must be closed.
void run(DataBase &db, const QString &backupFile, const std::function<void(int)> &progress = {});
}
