#pragma once
#include "backup/ziparchive.h"

#include <QString>

#include <functional>

// The archive of a backup: every file of the Data folder, named relative to it, with the
// database stored as a snapshot under its own name and never its -wal, -shm or -journal file.
namespace BackupJob {
// The entries the archive gets, the database pointing at snapshotFile; a versionFile, when
// given, stands in for the Data folder's "verdb.dat".
QList<ZipArchive::Entry> entries(const QString &dataFolder, const QString &databaseFile, const QString &snapshotFile,
                                 const QString &versionFile = {});
// True when archivePath lies inside the Data folder (the database file among them): such an
// archive would replace or swallow the files it is made of.
bool isInsideDataFolder(const QString &dataFolder, const QString &archivePath);
// Writes the archive; returns an error text in Russian, empty on success.
QString run(const QString &dataFolder, const QString &databaseFile, const QString &archivePath,
            const QString &password = {}, const ZipArchive::Progress &progress = {});
// Reads a written archive back: every entry's size, checksum and seal, then the database
// entry unpacked into workFolder (under a private temporary name, removed again) passes
// quick_check. Returns an error text in Russian, empty when the backup is whole.
QString verify(const QString &archivePath, const QString &password, const QString &workFolder,
               const QString &databaseEntry = QStringLiteral("database.abs"));
// A database file unpacked from an archive, as the engine opens it read-only and unchanging.
QByteArray readOnlyUri(const QString &file);
// Its quick_check, the file read as untrusted (defensive, its schema not trusted, our
// collations known): "ok" or what is wrong. stop, asked often while it works, ends it when true.
QString quickCheck(const QString &file, const std::function<bool()> &stop = {});
}
