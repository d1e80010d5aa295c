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
// The most an entry of a backup may unpack to, given every entry's name: an archive without
// the current database file is one of the earlier version, whose every file is bounded by what
// the table reader takes; -1 (no bound of its own) otherwise.
qint64 entryLimit(const QStringList &names, const QString &name);
// Throws DbError with a Russian message (naming the table and row of a value that does
// not convert). progress(percent) as the tables are written.
void run(DataBase &db, const QString &folder, const std::function<void(int)> &progress = {});
}
