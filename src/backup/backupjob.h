#pragma once
#include "ziparchive.h"
#include <QString>

// The archive of a backup: every file of the Data folder, named relative to it, with the
// database stored as a snapshot under its own name and never its -wal, -shm or -journal file.
namespace BackupJob {
// The entries the archive gets, the database pointing at snapshotFile.
QList<ZipArchive::Entry> entries(const QString &dataFolder, const QString &databaseFile, const QString &snapshotFile);
// Writes the archive; returns an error text in Russian, empty on success.
QString run(const QString &dataFolder, const QString &databaseFile, const QString &archivePath,
            const QString &password = {}, const ZipArchive::Progress &progress = {});
}
