#include "backup/snapshot.h"

#include "platform/paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <sqlite3.h>

namespace Snapshot {
namespace {
QString lastError(sqlite3 *db)
{
    return QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
}
}

QString write(const QString &databaseFile, const QString &outFile)
{
    if (!QFileInfo(databaseFile).isFile())
        return QCoreApplication::translate("Snapshot", "Файл базы данных не найден: %1").arg(databaseFile);
    // Made here, for the owner alone, so that the engine opens a private file.
    {
        QFile out(outFile);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner))
            return Paths::systemErrorText(errno);
    }
    sqlite3 *src = nullptr;
    sqlite3 *dst = nullptr;
    // Read-write without create: a WAL database needs its -shm, and a missing file stays missing.
    const QByteArray srcUri = QUrl::fromLocalFile(databaseFile).toString(QUrl::FullyEncoded).toUtf8() + "?mode=rw";
    QString err;
    if (sqlite3_open_v2(srcUri.constData(), &src, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        err = lastError(src);
    } else {
        sqlite3_busy_timeout(src, 5000);
        if (sqlite3_open_v2(QFile::encodeName(outFile).constData(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr)
            != SQLITE_OK) {
            err = lastError(dst);
        } else {
            // A private scratch copy, read once and removed: nothing is gained by forcing it to
            // the disk (the archive made of it is).
            sqlite3_exec(dst, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
            // One step over all pages: a single read transaction, so the copy is one consistent state.
            sqlite3_backup *b = sqlite3_backup_init(dst, "main", src, "main");
            if (!b) {
                err = lastError(dst);
            } else {
                const int rc = sqlite3_backup_step(b, -1);
                sqlite3_backup_finish(b);
                if (rc != SQLITE_DONE)
                    err = QString::fromUtf8(sqlite3_errstr(rc));
                else if (sqlite3_exec(dst, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
                    err = lastError(dst);
            }
        }
    }
    sqlite3_close(dst);
    sqlite3_close(src);
    if (!err.isEmpty())
    // Made here, for the owner alone, so that the engine opens a private file.
    {
        QFile out(outFile);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner))
            return Paths::systemErrorText(errno);
    }
    return err;
}
}
