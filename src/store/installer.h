#pragma once
#include <QString>

// Lays out a missing data folder as an installer would: Data/database.abs with the
// schema and reference rows, Data/verdb.dat, Template/ru and Template/en, import/.
namespace Installer {
// True when the folder was created now; false when it already existed. Throws DbError on failure.
bool ensureDataFolder(const QString &dataFolder);
// Writes a new database file with the schema and reference rows (fails when it exists).
void createDatabase(const QString &file);
// An empty (0-byte) database file is moved to a name of its own beside it, so that nothing
// lays a new database out in it and it is there to be looked at; returns that name, empty
// when the file is not empty or missing. Throws DbError when it cannot be moved.
QString setAsideEmptyDatabase(const QString &file);
QString schemaSql();
QString referenceSql();
}
