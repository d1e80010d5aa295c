/*
 * Tracks unfinished backups and restores through two marker files in the data folder. The begin
 * functions write the archive's absolute path into a marker and the end functions delete it, so a
 * marker still present when clean() runs means the work was cut short, and its text tells where to
 * look for remains. atStart() runs clean() first, then empties the working folder and tightens
 * file modes.
 */
#include "backup/leftovers.h"

#include "backup/ziparchive.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace Leftovers {
namespace {
QString backupNote(const QString &dataFolder)
{
    return dataFolder + "/backup.running";
}
QString restoreNote(const QString &dataFolder)
{
    return dataFolder + "/restore.running";
}

void writeNote(const QString &note, const QString &archivePath)
{
    QFile f(note);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner)) {
        // The path is stored absolute because the run that reads it may have another current
        // folder.
        f.write(QFileInfo(archivePath).absoluteFilePath().toUtf8());
        f.flush();
        f.close();
        Paths::makePrivate(note);
    }
}

QString readNote(const QString &note)
{
    QFile f(note);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.read(64 * 1024));
}

bool isZipArchive(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // These are the signatures of a local file header and of the end-of-directory record, with
    // which an empty zip begins.
    const QByteArray head = f.read(4);
    return head == QByteArray("PK\x03\x04", 4) || head == QByteArray("PK\x05\x06", 4);
}

// Snapshots beside the archive, and the temporary file libzip writes as "<archive>.XXXXXX".
void removeBeside(const QString &archivePath)
{
    const QFileInfo ai(archivePath);
    const QDir dir(ai.absolutePath());
    if (!dir.exists())
        return;
    // Exactly six characters must follow the archive's name and a dot: beside a.zip, a.zip.Ab12Cd
    // is removed and a.zip.old stays.
    static const QRegularExpression zipTemp("^.{6}$");
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &f : files) {
        const QString n = f.fileName();
        const bool snapshot = n.startsWith(".qm-snapshot-");
        const bool partial
            = n.startsWith(ai.fileName() + '.') && zipTemp.match(n.mid(ai.fileName().size() + 1)).hasMatch();
        if ((snapshot || partial) && !f.isSymLink())
            QFile::remove(f.absoluteFilePath());
    }
}
}

QString snapshotPattern()
{
    return QStringLiteral(".qm-snapshot-*");
}

void beginBackup(const QString &dataFolder, const QString &archivePath)
{
    writeNote(backupNote(dataFolder), archivePath);
}
void endBackup(const QString &dataFolder)
{
    QFile::remove(backupNote(dataFolder));
}
void beginRestore(const QString &dataFolder, const QString &archivePath)
{
    writeNote(restoreNote(dataFolder), archivePath);
}
void endRestore(const QString &dataFolder)
{
    QFile::remove(restoreNote(dataFolder));
}

void clean(const QString &dataFolder, const QString &archivePath)
{
    if (QFileInfo::exists(backupNote(dataFolder))) {
        const QString archive = readNote(backupNote(dataFolder));
        // An empty or unreadable note names no folder to search, but it is still removed.
        if (!archive.isEmpty())
            removeBeside(archive);
        // The note goes last: if the cleaning is itself interrupted, the next run finds the note
        // and tries again.
        endBackup(dataFolder);
    }
    if (!archivePath.isEmpty())
        removeBeside(archivePath);
    if (QFileInfo::exists(restoreNote(dataFolder))) {
        // The archive itself stays when the user keeps it in the working folder.
        ZipArchive::clearFiles(Paths::importFolderOf(dataFolder), readNote(restoreNote(dataFolder)));
        endRestore(dataFolder);
    }
    // Snapshot folders of earlier builds, made in the data folder itself.
    const QFileInfoList old = QDir(dataFolder).entryInfoList({"backup-??????"}, QDir::Dirs | QDir::Hidden);
    // Links are skipped, as removing recursively through one would empty a folder elsewhere.
    for (const QFileInfo &d : old)
        if (!d.isSymLink())
            QDir(d.absoluteFilePath()).removeRecursively();
}

void atStart(const QString &dataFolder, const QString &protectionFile)
{
    clean(dataFolder);
    // What is still there was left by a build that kept no note: everything goes but the zip
    // archives a user may keep there.
    const QFileInfoList entries
        = QDir(Paths::importFolderOf(dataFolder))
              .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &fi : entries) {
        // isDir() is also true for a link to a folder, so links are told apart here: the link
        // itself is removed and its target stays.
        if (fi.isDir() && !fi.isSymLink())
            QDir(fi.absoluteFilePath()).removeRecursively();
        else if (fi.isSymLink() || !isZipArchive(fi.absoluteFilePath()))
            QFile::remove(fi.absoluteFilePath());
    }
    Paths::makeTreePrivate(dataFolder);
    if (QFileInfo(protectionFile).isFile())
        Paths::makePrivate(protectionFile);
}
}
