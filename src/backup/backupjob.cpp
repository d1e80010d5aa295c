#include "backupjob.h"
#include "snapshot.h"
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

namespace BackupJob {
QList<ZipArchive::Entry> entries(const QString &dataFolder, const QString &databaseFile, const QString &snapshotFile)
{
    const QDir root(dataFolder);
    const QString db = QFileInfo(databaseFile).absoluteFilePath();
    const QStringList sideFiles{db + "-wal", db + "-shm", db + "-journal"};
    QList<ZipArchive::Entry> list;
    QDirIterator it(dataFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    bool dbInside = false;
    while (it.hasNext()) {
        const QString f = QFileInfo(it.next()).absoluteFilePath();
        if (sideFiles.contains(f))
            continue;
        const QString name = root.relativeFilePath(f);
        if (f == db) {
            dbInside = true;
            list.append({name, snapshotFile});
        } else {
            list.append({name, f});
        }
    }
    if (!dbInside)
        list.append({QFileInfo(db).fileName(), snapshotFile});
    std::sort(list.begin(), list.end(), [](const ZipArchive::Entry &a, const ZipArchive::Entry &b) { return a.name < b.name; });
    return list;
}

QString run(const QString &dataFolder, const QString &databaseFile, const QString &archivePath, const QString &password,
            const ZipArchive::Progress &progress)
{
    // The snapshot sits next to the Data folder, on the same volume, outside what is archived.
    QTemporaryDir tmp(QFileInfo(dataFolder).absolutePath() + "/backup-XXXXXX");
    if (!tmp.isValid())
        return QStringLiteral("Не удалось создать временную папку: %1").arg(tmp.errorString());
    const QString snap = tmp.filePath(QFileInfo(databaseFile).fileName());
    if (progress)
        progress(0);
    const QString err = Snapshot::write(databaseFile, snap);
    if (!err.isEmpty())
        return QStringLiteral("Не удалось сделать копию базы данных (%1).").arg(err);
    const QString zerr = ZipArchive::write(archivePath, entries(dataFolder, databaseFile, snap), password, progress);
    if (!zerr.isEmpty())
        return QStringLiteral("Не удалось записать файл %1 (%2).").arg(QDir::toNativeSeparators(archivePath), zerr);
    return {};
}
}
