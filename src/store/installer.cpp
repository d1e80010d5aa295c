/*
 * Lays out a new data folder and database, building each under a temporary name and renaming it at
 * the end. ensureDataFolder() fills a staging folder and calls createDatabase() inside it, which
 * runs the schema and reference scripts from the program's resources in one transaction.
 * setAsideEmptyDatabase() works apart from these two and renames a zero-byte file instead of
 * deleting it.
 */
#include "store/installer.h"

#include "platform/paths.h"
#include "store/collation.h"
#include "store/dberror.h"
#include "store/textfold.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace Installer {
static QString readResource(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QCoreApplication::translate("Installer", "Не найден ресурс %1").arg(path));
    return QString::fromUtf8(f.readAll());
}

QString schemaSql()
{
    return readResource(":/qm/sql/schema.sql");
}
QString referenceSql()
{
    return readResource(":/qm/sql/reference.sql");
}

void createDatabase(const QString &file)
{
    if (QFileInfo::exists(file))
        throw DbError(QCoreApplication::translate("Installer", "Файл %1 уже существует").arg(file));
    // The engine creates a missing file but not a missing folder.
    QDir().mkpath(QFileInfo(file).absolutePath());
    const QString tmp = file + ".new";
    // A file left by an interrupted run would already hold tables, and the schema script would
    // then run against them.
    QFile::remove(tmp);
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(tmp).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close. A handle has to
        // be closed even when opening failed.
        const QString err = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        throw DbError(err);
    }
    // The journal mode cannot be changed inside a transaction, so it is set before BEGIN. The two
    // scripts must not begin a transaction of their own, since the engine does not nest them.
    const QByteArray sql
        = ("PRAGMA journal_mode=DELETE; PRAGMA application_id = " + QString::number(Collation::kOrderMark)
           + "; BEGIN;\n" + schemaSql() + "\n" + referenceSql() + "\nCOMMIT;")
              .toUtf8();
    char *err = nullptr;
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &err);
    QString text = QString::fromUtf8(err ? err : "");
    sqlite3_free(err);
    // WAL mode is recorded in the file, so later connections find it set. When the scripts
    // succeed, text is empty at this point; if it is filled afterwards, the switch failed, and the
    // check below treats that as an error too.
    if (rc == SQLITE_OK && sqlite3_exec(db, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr) != SQLITE_OK)
        text = QString::fromUtf8(sqlite3_errmsg(db));
    // Closing the only connection moves the log's contents into the database file, so renaming
    // that one file is enough.
    sqlite3_close(db);
    if (rc != SQLITE_OK || !text.isEmpty()) {
        QFile::remove(tmp);
        throw DbError(text);
    }
    Paths::makePrivate(tmp);
    // The file appears only complete.
    if (!QFile::rename(tmp, file)) {
        QFile::remove(tmp);
        throw DbError(QCoreApplication::translate("Installer", "Не удалось записать %1").arg(file));
    }
}

QString setAsideEmptyDatabase(const QString &file)
{
    const QFileInfo fi(file);
    if (!fi.isFile() || fi.size() != 0)
        return {};
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = file + ".empty-" + stamp;
    // The stamp is exact to a second; a second file set aside within the same second ends in "-2",
    // the next in "-3".
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = file + ".empty-" + stamp + "-" + QString::number(n);
    if (!QFile::rename(file, aside))
        throw DbError(QCoreApplication::translate("Installer",
                                                  "Файл базы данных %1 пуст (0 байт), и его не удалось переименовать: "
                                                  "%2. Восстановите базу данных из резервной копии.")
                          .arg(file, QFile(file).errorString()));
    return aside;
}

static void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString rel = QDir(from).relativeFilePath(src);
        const QString dst = to + "/" + rel;
        QDir().mkpath(QFileInfo(dst).absolutePath());
        // A file already at the target is left as it is. Files copied out of Qt resources are
        // read-only, so the owner is given write permission explicitly.
        if (!QFileInfo::exists(dst)) {
            QFile::copy(src, dst);
            QFile(dst).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
    }
}

bool ensureDataFolder(const QString &dataFolder)
{
    if (QFileInfo::exists(dataFolder))
        return false;
    // Built in a neighbour folder and renamed, so a failure never leaves half a data folder.
    const QString staging = dataFolder + ".install";
    // Remains of an interrupted run are cleared first; otherwise createDatabase() would refuse
    // because its file exists.
    QDir(staging).removeRecursively();
    try {
        QDir().mkpath(staging + "/Data");
        QDir().mkpath(staging + "/import");
        QDir().mkpath(staging + "/Template/ru");
        QDir().mkpath(staging + "/Template/en");
        createDatabase(staging + "/Data/database.abs");
        QFile ver(staging + "/Data/verdb.dat");
        if (!ver.open(QIODevice::WriteOnly))
            throw DbError(QCoreApplication::translate("Installer", "Не удалось записать %1").arg(ver.fileName()));
        ver.write(readResource(":/qm/verdb.dat").toUtf8());
        // Closed before the folder is renamed: the contents are flushed, and Windows does not
        // rename a folder that holds an open file.
        ver.close();
        copyTree(":/qm/templates", staging + "/Template");
        // The vault's passwords live here: the owner's alone, whatever the umask.
        Paths::makeTreePrivate(staging);
        if (!QDir().rename(staging, dataFolder))
            throw DbError(
                QCoreApplication::translate("Installer", "Не удалось создать папку данных %1").arg(dataFolder));
    } catch (...) {
        // Any exception removes the staging folder and then goes on to the caller unchanged.
        QDir(staging).removeRecursively();
        throw;
    }
    return true;
}
}
