/*
 * Compacts an SQLite file through VACUUM INTO and puts the result in its place. run() keeps a
 * fixed order: copy to a ".rebuild" neighbour, fold the log, close, check the copy, switch it to
 * WAL, rename. The database file is replaced only by the rename, and a failure once copying has
 * begun deletes the copy and returns the error text. The database must be closed elsewhere, since
 * another connection would go on using the replaced file.
 */
#include "store/rebuild.h"

#include "store/textfold.h" // its indexes need our collations on the raw connection

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <sqlite3.h>

namespace Rebuild {
namespace {
struct Progress {
    QString out;
    qint64 expected = 1;
    int last = -1;
    const std::function<void(int)> *cb = nullptr;
};

int onProgress(void *p)
{
    auto *pr = static_cast<Progress *>(p);
    const qint64 written = QFileInfo(pr->out).size();
    // With 4,000,000 bytes expected and 1,000,000 written this gives 24. It stops at 99 because
    // run() reports 100 itself after the rename.
    const int pct = int(qBound<qint64>(qint64(0), written * 99 / qMax<qint64>(1, pr->expected), qint64(99)));
    if (pct != pr->last && pr->cb && *pr->cb) {
        pr->last = pct;
        (*pr->cb)(pct);
    }
    // Any other value would make SQLite interrupt the VACUUM.
    return 0;
}

QString exec(sqlite3 *db, const char *sql)
{
    char *err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        // The message is copied before sqlite3_free() releases it.
        QString t = QString::fromUtf8(err ? err : sqlite3_errmsg(db));
        sqlite3_free(err);
        return t;
    }
    return {};
}

qint64 pragmaInt(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    qint64 v = 0;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
}
}

QString run(const QString &file, const std::function<void(int)> &progress)
{
    if (!QFileInfo::exists(file))
        return QCoreApplication::translate("Rebuild", "Файл базы данных не найден: %1").arg(file);
    const QString out = file + ".rebuild";
    // VACUUM INTO fails on a target that exists and is not empty, such as one left by a broken
    // run.
    QFile::remove(out);
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const QString e = QString::fromUtf8(sqlite3_errmsg(db));
        // SQLite can hand out a handle even when opening fails, so it is closed here too.
        sqlite3_close(db);
        return e;
    }
    sqlite3_busy_timeout(db, 5000);
    Progress pr;
    pr.out = out;
    pr.cb = &progress;
    // Free pages are not copied: 1000 pages of 4096 bytes with 200 free give 3,276,800.
    pr.expected = pragmaInt(db, "PRAGMA page_count") * pragmaInt(db, "PRAGMA page_size")
        - pragmaInt(db, "PRAGMA freelist_count") * pragmaInt(db, "PRAGMA page_size");
    if (progress)
        progress(0);
    sqlite3_progress_handler(db, 1000, onProgress, &pr);
    sqlite3_stmt *st = nullptr;
    QString err;
    if (sqlite3_prepare_v2(db, "VACUUM INTO ?", -1, &st, nullptr) != SQLITE_OK) {
        err = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        const QByteArray o = QFile::encodeName(out);
        sqlite3_bind_text(st, 1, o.constData(), int(o.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_DONE)
            err = QString::fromUtf8(sqlite3_errmsg(db));
    }
    // An unfinalized statement would keep sqlite3_close() from closing the connection.
    sqlite3_finalize(st);
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
    // Fold the write-ahead log into the old file so nothing is left behind it.
    exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3_close(db);
    if (!err.isEmpty()) {
        QFile::remove(out);
        return err;
    }

    // Check the copy before it replaces anything.
    sqlite3 *chk = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(out).constData(), &chk, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        err = QString::fromUtf8(sqlite3_errmsg(chk));
    } else {
        sqlite3_stmt *q = nullptr;
        if (sqlite3_prepare_v2(chk, "PRAGMA integrity_check", -1, &q, nullptr) == SQLITE_OK
            && sqlite3_step(q) == SQLITE_ROW) {
            const QString r = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(q, 0)));
            if (r != "ok")
                err = r;
        } else {
            err = QString::fromUtf8(sqlite3_errmsg(chk));
        }
        sqlite3_finalize(q);
        // WAL mode is stored in the file, so the copy carries it to later connections.
        if (err.isEmpty())
            err = exec(chk, "PRAGMA journal_mode=WAL");
    }
    sqlite3_close(chk);
    if (!err.isEmpty()) {
        QFile::remove(out);
        return err;
    }
    // SQLite finds these files by name and they belong to the old database, so they must not stay
    // beside the new one.
    QFile::remove(file + "-wal");
    QFile::remove(file + "-shm");
    // rename(2) replaces the file in one step: the old one stays whole until then.
    if (std::rename(QFile::encodeName(out).constData(), QFile::encodeName(file).constData()) != 0) {
        QFile::remove(out);
        return QCoreApplication::translate("Rebuild", "Не удалось заменить файл базы данных %1").arg(file);
    }
    if (progress)
        progress(100);
    return {};
}
}
