#pragma once
#include <QString>

// A consistent copy of a live database file, taken through SQLite while other connections
// may read or write it. The copy is self-contained: it needs no -wal or -shm file.
namespace Snapshot {
// Returns an error text, empty on success.
QString write(const QString &databaseFile, const QString &outFile);
}
