#pragma once
#include <QString>

#include <functional>

class DataBase;

// Converts the tables of an earlier version's backup ("6.3.12", Paradox files unpacked
// into a folder) into the current tables. Every source table is read and every value
// converted before anything is written; the writing happens in one transaction, so a
// table that cannot be read or a value that does not convert leaves the database as it
// was. The vault (`Passwd`) is kept.
namespace OldImport {
// The source files, in the order they are imported.
QStringList sourceFiles();
// Throws DbError with a Russian message (naming the table and row of a value that does
// not convert). progress(percent) as the tables are written.
void run(DataBase &db, const QString &folder, const std::function<void(int)> &progress = {});
}
