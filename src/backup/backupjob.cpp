#include "backup/backupjob.h"
#include "backup/backupversion.h"
#include "backup/snapshot.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

namespace BackupJob {
namespace {
const QString kVersionName = QStringLiteral("verdb.dat");
const char *const kCurrentVersion = "7.0.1";
}

QList<ZipArchive::Entry> entries(const QString &dataFolder, const QString &databaseFile, const QString &snapshotFile,
                                 const QString &versionFile)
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
        if (!versionFile.isEmpty() && name == kVersionName)
            continue;
        if (f == db) {
            dbInside = true;
            list.append({name, snapshotFile});
        } else {
            list.append({name, f});
        }
    }
    if (!dbInside)
        list.append({QFileInfo(db).fileName(), snapshotFile});
    if (!versionFile.isEmpty())
        list.append({kVersionName, versionFile});
    std::sort(list.begin(), list.end(), [](const ZipArchive::Entry &a, const ZipArchive::Entry &b) { return a.name < b.name; });
    return list;
}

bool isInsideDataFolder(const QString &dataFolder, const QString &archivePath)
{
    const QString root = QFileInfo(dataFolder).canonicalFilePath();
    if (root.isEmpty())
        return false;
    const QFileInfo fi(archivePath);
    QString path = fi.canonicalFilePath();
    if (path.isEmpty()) {
        const QString parent = QFileInfo(fi.absolutePath()).canonicalFilePath();
        path = parent.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : parent + '/' + fi.fileName();
    }
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    return path.compare(root, cs) == 0 || path.startsWith(root + '/', cs);
}

QString run(const QString &dataFolder, const QString &databaseFile, const QString &archivePath, const QString &password,
            const ZipArchive::Progress &progress)
{
    if (isInsideDataFolder(dataFolder, archivePath))
        return QStringLiteral("Файл резервной копии не может находиться в папке данных %1.")
            .arg(QDir::toNativeSeparators(dataFolder));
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
    // The restore refuses an archive without "7.0.1" in its version file, and the snapshot is
    // of this format whatever the Data folder's file says (missing, or left from elsewhere).
    QString version;
    if (BackupVersion::read(dataFolder) != kCurrentVersion) {
        version = tmp.filePath(kVersionName);
        QFile f(version);
        if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray(kCurrentVersion) + "\n") < 0 || !f.flush())
            return QStringLiteral("Не удалось записать файл версии (%1).").arg(f.errorString());
    }
    const QString zerr =
        ZipArchive::write(archivePath, entries(dataFolder, databaseFile, snap, version), password, progress);
    if (!zerr.isEmpty())
        return QStringLiteral("Не удалось записать файл %1 (%2).").arg(QDir::toNativeSeparators(archivePath), zerr);
    return {};
}
}
