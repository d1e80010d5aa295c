#pragma once
#include <QString>

// What a killed backup or restore leaves behind: a note in the data folder names the work in
// progress, so the next start (or the next backup) removes exactly its leftovers: the
// snapshot and the half-written archive beside the target, the unpacked files of the
// working folder (the decrypted vault among them).
namespace Leftovers {
// The name of the snapshot files a backup writes beside its archive.
QString snapshotPattern(); // ".qm-snapshot-*"

void beginBackup(const QString &dataFolder, const QString &archivePath);
void endBackup(const QString &dataFolder);
void beginRestore(const QString &dataFolder, const QString &archivePath);
void endRestore(const QString &dataFolder);

// Removes the leftovers of work that never ended, and stale snapshots beside archivePath
// (when given); run at the start of the main program.
void clean(const QString &dataFolder, const QString &archivePath = {});
// Start-up: clean(), the working folder emptied but for zip archives kept there, then the
// owner-only modes for the data folder and tamberk.ini.
void atStart(const QString &dataFolder, const QString &protectionFile);
}
