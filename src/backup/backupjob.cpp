/*
 * Builds a backup archive from the data folder and reads one back to prove it is whole. run takes
 * a snapshot of the database, lets entries pair each archive name with the file to read for it,
 * and passes that list to ZipArchive::write; verify unpacks the database entry to a temporary file
 * and gives it to quickCheck. Errors travel as text, empty meaning success, except that quickCheck
 * answers "ok". Temporary files and the note of work in progress belong to local objects, so each
 * return path clears them.
 */
#include "backup/backupjob.h"

#include "backup/backupversion.h"
#include "backup/leftovers.h"
#include "backup/snapshot.h"
#include "backup/zipcheck.h"
#include "platform/paths.h"
#include "store/dberror.h"
#include "store/textfold.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <sqlite3.h>

namespace BackupJob {
namespace {
const QString kVersionName = QStringLiteral("verdb.dat");
const char *const kCurrentVersion = "7.0.1";
}

// The live database file is never listed as a source: its name is kept, but the bytes come from
// snapshotFile. With database.abs in the folder the pair is {"database.abs", snapshot path}.
QList<ZipArchive::Entry> entries(const QString &dataFolder, const QString &databaseFile, const QString &snapshotFile,
                                 const QString &versionFile)
{
    const QDir root(dataFolder);
    // Made absolute, as each found path is below, because the two are compared as plain strings.
    const QString db = QFileInfo(databaseFile).absoluteFilePath();
    // These belong to the live database file; beside a snapshot taken at another moment they would
    // not match it.
    const QStringList sideFiles{db + "-wal", db + "-shm", db + "-journal"};
    QList<ZipArchive::Entry> list;
    QDirIterator it(dataFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    bool dbInside = false;
    while (it.hasNext()) {
        const QString f = QFileInfo(it.next()).absoluteFilePath();
        if (sideFiles.contains(f))
            continue;
        const QString name = root.relativeFilePath(f);
        // Skipped here and appended once after the loop, otherwise the archive would hold two
        // entries of this name.
        if (!versionFile.isEmpty() && name == kVersionName)
            continue;
        if (f == db) {
            dbInside = true;
            list.append({name, snapshotFile});
        } else {
            list.append({name, f});
        }
    }
    // A database kept outside the data folder is not met by the iterator, so it is added under its
    // bare file name.
    if (!dbInside)
        list.append({QFileInfo(db).fileName(), snapshotFile});
    if (!versionFile.isEmpty())
        list.append({kVersionName, versionFile});
    // The iterator promises no order; sorting makes the list the same for the same files.
    std::sort(list.begin(), list.end(),
              [](const ZipArchive::Entry &a, const ZipArchive::Entry &b) { return a.name < b.name; });
    return list;
}

// Compares canonical paths, so a symbolic link or ".." leading into the data folder is seen
// through.
bool isInsideDataFolder(const QString &dataFolder, const QString &archivePath)
{
    const QString root = QFileInfo(dataFolder).canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist, and nothing can lie inside
    // that.
    if (root.isEmpty())
        return false;
    const QFileInfo fi(archivePath);
    QString path = fi.canonicalFilePath();
    // A new archive does not exist yet and has no canonical path of its own, so its parent is
    // resolved and the name put back. If /tmp/x links to /data, "/tmp/x/new.zip" becomes
    // "/data/new.zip". Without a parent either, the cleaned absolute path has to do.
    if (path.isEmpty()) {
        const QString parent = QFileInfo(fi.absolutePath()).canonicalFilePath();
        path = parent.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : parent + '/' + fi.fileName();
    }
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    // The slash keeps siblings apart: "/u/Data2/a.zip" starts with "/u/Data" but not with
    // "/u/Data/".
    return path.compare(root, cs) == 0 || path.startsWith(root + '/', cs);
}

QString run(const QString &dataFolder, const QString &databaseFile, const QString &archivePath, const QString &password,
            const ZipArchive::Progress &progress)
{
    // One backup at a time in the program: the automatic one on its thread and one by hand
    // share the note of work in progress, and the second would take the first's files for
    // leftovers. The later one waits.
    static std::mutex oneAtATime;
    const std::lock_guard<std::mutex> hold(oneAtATime);
    if (isInsideDataFolder(dataFolder, archivePath))
        return QCoreApplication::translate("BackupJob", "Файл резервной копии не может находиться в папке данных %1.")
            .arg(QDir::toNativeSeparators(dataFolder));
    const QString targetDir = QFileInfo(archivePath).absolutePath();
    if (!QFileInfo(targetDir).isDir())
        return QCoreApplication::translate("BackupJob", "Не удалось записать файл %1 (папка %2 не существует).")
            .arg(QDir::toNativeSeparators(archivePath), QDir::toNativeSeparators(targetDir));
    if (QFileInfo(archivePath).isDir())
        return QCoreApplication::translate("BackupJob", "Не удалось записать файл %1 (это папка).")
            .arg(QDir::toNativeSeparators(archivePath));
    const QString home = QFileInfo(dataFolder).absolutePath();
    // Leftovers of a killed backup go first; this one is noted until it ends.
    Leftovers::clean(home, archivePath);
    Leftovers::beginBackup(home, archivePath);
    // Declared before the temporary files on purpose. Locals are destroyed in reverse order, so
    // the version file, the journal and the snapshot are gone before the note ends, and the lock
    // is released last.
    struct NoteEnd {
        QString home;
        ~NoteEnd() { Leftovers::endBackup(home); }
    } noteEnd{home};
    // The snapshot is a private file beside the archive, on the target's volume, outside
    // what is archived; it is removed on every way out.
    QTemporaryFile snap(targetDir + "/.qm-snapshot-XXXXXX.db");
    if (!snap.open())
        return QCoreApplication::translate("BackupJob", "Не удалось записать файл %1 (%2).")
            .arg(QDir::toNativeSeparators(targetDir + "/" + QFileInfo(snap.fileTemplate()).fileName()),
                 Paths::systemErrorText(errno));
    // Closed but not removed: the object still owns the name, and Snapshot::write opens the file
    // by it.
    snap.close();
    if (progress)
        progress(0);
    const QString err = Snapshot::write(databaseFile, snap.fileName());
    // QTemporaryFile deletes only its own file, so a journal left beside the snapshot needs this
    // guard.
    struct SideFiles {
        QString db;
        ~SideFiles() { QFile::remove(db + "-journal"); }
    } side{snap.fileName()};
    if (!err.isEmpty())
        return QCoreApplication::translate("BackupJob", "Не удалось сделать копию базы данных (%1).")
            .arg(DbError::explain(err));
    // The restore refuses an archive without "7.0.1" in its version file, and the snapshot is
    // of this format whatever the Data folder's file says (missing, or left from elsewhere).
    QTemporaryFile version(targetDir + "/.qm-snapshot-XXXXXX.ver");
    QString versionFile;
    // The replacement is made only when needed; with a matching version versionFile stays empty
    // and entries takes the folder's own file.
    if (BackupVersion::read(dataFolder) != kCurrentVersion) {
        if (!version.open() || version.write(QByteArray(kCurrentVersion) + "\n") < 0 || !version.flush())
            return QCoreApplication::translate("BackupJob", "Не удалось записать файл версии (%1).")
                .arg(Paths::systemErrorText(errno));
        version.close();
        versionFile = version.fileName();
    }
    const QString zerr = ZipArchive::write(archivePath, entries(dataFolder, databaseFile, snap.fileName(), versionFile),
                                           password, progress);
    if (!zerr.isEmpty())
        return QCoreApplication::translate("BackupJob", "Не удалось записать файл %1 (%2).")
            .arg(QDir::toNativeSeparators(archivePath), zerr);
    return {};
}

// Two checks in a row: ZipCheck reads the archive and unpacks the database entry into copy, then
// quickCheck looks inside that database. An intact zip may still hold a damaged database, which
// only the second one finds.
QString verify(const QString &archivePath, const QString &password, const QString &workFolder,
               const QString &databaseEntry)
{
    const QString shown = QDir::toNativeSeparators(archivePath);
    if (!Paths::makePath(workFolder))
        return QCoreApplication::translate("BackupJob", "Не удалось создать папку %1.")
            .arg(QDir::toNativeSeparators(workFolder));
    QTemporaryFile copy(workFolder + "/.qm-check-XXXXXX.abs");
    if (!copy.open())
        return QCoreApplication::translate("BackupJob", "Не удалось создать файл в папке %1 (%2).")
            .arg(QDir::toNativeSeparators(workFolder), Paths::systemErrorText(errno));
    copy.close();
    const ZipCheck::Result r = ZipCheck::verify(archivePath, password, databaseEntry, copy.fileName());
    if (!r.error.isEmpty())
        return QCoreApplication::translate("BackupJob", "Резервная копия %1 не прошла проверку: %2.")
            .arg(shown, r.error);
    const QString verdict = quickCheck(copy.fileName());
    // Anything but "ok" is a description of the damage, cut to 200 characters to fit a message.
    if (verdict != "ok")
        return QCoreApplication::translate("BackupJob",
                                           "Резервная копия %1 не прошла проверку: база данных в ней повреждена (%2).")
            .arg(shown, verdict.left(200));
    return {};
}

QByteArray readOnlyUri(const QString &file)
{
    return QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded).toUtf8()
        + "?mode=ro&immutable=1";
}

QString quickCheck(const QString &file, const std::function<bool()> &stop)
{
    sqlite3 *h = nullptr;
    if (sqlite3_open_v2(readOnlyUri(file).constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
        != SQLITE_OK) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(h)); // "out of memory" without a connection
        // SQLite may hand back a connection even when opening fails, and it has to be closed;
        // closing null does nothing.
        sqlite3_close(h);
        return why;
    }
    // Both settings come before the first statement, since preparing one reads the schema of the
    // file.
    sqlite3_db_config(h, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(h, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    TextFold::registerFunctions(h); // the schema names our collations
    sqlite3_exec(h, "PRAGMA mmap_size = 1073741824", nullptr, nullptr, nullptr);
    // Called about every 100 virtual machine instructions. A true answer interrupts the step, and
    // the verdict is then the interruption's error text, not "ok". The handler keeps a pointer to
    // stop, which outlives the connection closed below.
    if (stop)
        sqlite3_progress_handler(
            h, 100, [](void *p) { return (*static_cast<const std::function<bool()> *>(p))() ? 1 : 0; },
            const_cast<std::function<bool()> *>(&stop));
    sqlite3_stmt *st = nullptr;
    QString verdict;
    // A sound database gives the single row "ok", a damaged one a row for each problem; the first
    // row is enough to tell.
    if (sqlite3_prepare_v2(h, "PRAGMA main.quick_check", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        verdict = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    else
        verdict = QString::fromUtf8(sqlite3_errmsg(h));
    // The statement goes first, because sqlite3_close refuses a connection with unfinalized
    // statements. The verdict is already copied by then.
    sqlite3_finalize(st);
    sqlite3_close(h);
    return verdict;
}
}
