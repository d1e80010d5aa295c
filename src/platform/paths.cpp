/*
 * Works out where the program's files lie and restricts files and folders to their owner. Program
 * files, executables and the sound module are located from the running executable's folder or
 * QM_PROGRAM_DIR, while the user's files hang off dataFolder() and protectionFolder(). Paths are
 * composed anew on each call, and asking for one creates nothing: makePath() does that. The last
 * function words errno values for the user.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

#ifndef QM_INSTALLED_PROGRAM_DIR
#define QM_INSTALLED_PROGRAM_DIR "../share/quillmere"
#endif
#ifndef QM_INSTALLED_MODULE_DIR
#define QM_INSTALLED_MODULE_DIR "../lib/quillmere"
#endif

namespace {
QString runningFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath());
}
// Installed, the executables are in bin/ and their files in share/quillmere beside it; the
// build folder keeps both together, and so does a folder named by QM_PROGRAM_DIR.
QString installedFolder()
{
    if (!qEnvironmentVariableIsEmpty("QM_PROGRAM_DIR"))
        return {};
    // From /opt/q/bin the default gives /opt/q/bin/../share/quillmere, cleaned to
    // /opt/q/share/quillmere. An empty result tells the callers that the build layout applies.
    const QString folder = QDir::cleanPath(runningFolder() + QStringLiteral("/" QM_INSTALLED_PROGRAM_DIR));
    return QFileInfo(folder).isDir() ? folder : QString();
}
}

namespace Paths {
QString programFolder()
{
    const QByteArray env = qgetenv("QM_PROGRAM_DIR");
    // A variable that is set but empty counts as unset, as it does in installedFolder().
    if (!env.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(env));
    const QString installed = installedFolder();
    return installed.isEmpty() ? runningFolder() : installed;
}
QString executablesFolder()
{
    const QByteArray env = qgetenv("QM_PROGRAM_DIR");
    if (!env.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(env));
    return runningFolder();
}
QString soundModule()
{
    // Only the layout matters here, not the folder itself. With QM_PROGRAM_DIR set,
    // installedFolder() is empty, so the module is expected in the folder the variable names.
    if (installedFolder().isEmpty())
        return executablesFolder() + QStringLiteral("/qm_sound");
    return QDir::cleanPath(runningFolder() + QStringLiteral("/" QM_INSTALLED_MODULE_DIR "/qm_sound"));
}
QString dataFolder()
{
    // The generic location does not include the application's name, so programs with different
    // names get the same folder.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Quillmere Pro";
}
QString protectionFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}
QString settingsFile()
{
    return dataFolder() + "/setting.ini";
}
QString databaseFile()
{
    return dataFolder() + "/Data/database.abs";
}
QString dataSubFolder()
{
    return dataFolder() + "/Data";
}
QString importFolder()
{
    return importFolderOf(dataFolder());
}
QString importFolderOf(const QString &dataFolder)
{
    return dataFolder + "/import";
}
QString templateRoot()
{
    return dataFolder() + "/Template";
}
QString protectionFile()
{
    return protectionFolder() + "/tamberk.ini";
}
QString defaultSoundFile()
{
    return programFolder() + "/Sounds/ORCHESTR.WAV";
}
QString skinsFolder()
{
    return programFolder() + "/Skins";
}
QString helpFile()
{
    return programFolder() + "/quillmere.chm";
}
QString rirurExecutable()
{
#ifdef Q_OS_WIN
    return executablesFolder() + "/Rirur.exe";
#else
    return executablesFolder() + "/Rirur";
#endif
}
}

namespace Paths {
bool makePrivate(const QString &path)
{
    const QFileInfo fi(path);
    // setPermissions() acts on what a link points to, which may lie outside the folders meant to
    // be private.
    if (fi.isSymLink() || !fi.exists())
        return false;
    // The set replaces the whole mode, so a file loses any execute bit; a folder needs the
    // owner's, or it could not be entered.
    const QFile::Permissions owner
        = QFile::ReadOwner | QFile::WriteOwner | (fi.isDir() ? QFile::ExeOwner : QFile::Permissions());
    return QFile::setPermissions(path, owner);
}

bool makePath(const QString &path)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    QString p = clean;
    // Climbs to the nearest existing ancestor, prepending so that parents come before children:
    // with only /home/u present, /home/u/a/b gives /home/u/a, then /home/u/a/b. The root is its
    // own parent, which ends the climb.
    while (!QFileInfo::exists(p) && !p.isEmpty() && p != QFileInfo(p).absolutePath()) {
        missing.prepend(p);
        p = QFileInfo(p).absolutePath();
    }
    for (const QString &m : missing) {
        // A failed mkdir is forgiven when the folder is there after all, for instance because
        // another process made it in between.
        if (!QDir().mkdir(m, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) && !QFileInfo(m).isDir())
            return false;
        // The umask may have cut the mode given to mkdir; this sets it exactly. Folders found
        // existing by the climb are not in the list and keep their modes.
        makePrivate(m);
    }
    // An existing file at this path leaves the list empty and gets this far, so the kind is
    // checked last.
    return QFileInfo(clean).isDir();
}

void makeTreePrivate(const QString &folder)
{
    if (!QFileInfo(folder).isDir() || QFileInfo(folder).isSymLink())
        return;
    // The folder comes first: the owner needs read and execute rights on it before its contents
    // can be listed.
    makePrivate(folder);
    // Hidden entries are left out unless asked for. Links to folders are listed but not entered,
    // and makePrivate() skips them; an entry that fails does not stop the rest.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        makePrivate(it.next());
}
}

namespace Paths {
// Pass the errno saved right after the failed call, since later calls may overwrite it. A value
// without its own wording is shown by number.
QString systemErrorText(int errnum)
{
    switch (errnum) {
    case ENOENT: return QCoreApplication::translate("Paths", "нет такого файла или папки");
    case EACCES:
    case EPERM: return QCoreApplication::translate("Paths", "нет прав доступа");
    case ENOSPC: return QCoreApplication::translate("Paths", "недостаточно места на диске");
#ifdef EDQUOT
    case EDQUOT: return QCoreApplication::translate("Paths", "превышена дисковая квота");
#endif
    case EROFS: return QCoreApplication::translate("Paths", "диск доступен только для чтения");
    case EISDIR: return QCoreApplication::translate("Paths", "это папка, а не файл");
    case ENOTDIR: return QCoreApplication::translate("Paths", "часть пути не является папкой");
    case EEXIST: return QCoreApplication::translate("Paths", "файл уже существует");
    case ENAMETOOLONG: return QCoreApplication::translate("Paths", "слишком длинное имя файла");
    case EIO: return QCoreApplication::translate("Paths", "ошибка ввода-вывода");
    case ENOMEM: return QCoreApplication::translate("Paths", "недостаточно памяти");
    case EBUSY: return QCoreApplication::translate("Paths", "файл занят");
    case EXDEV: return QCoreApplication::translate("Paths", "файл нельзя перенести на другой диск");
    case EMFILE:
    case ENFILE: return QCoreApplication::translate("Paths", "открыто слишком много файлов");
    case EFBIG: return QCoreApplication::translate("Paths", "файл слишком велик");
    case EOPNOTSUPP: return QCoreApplication::translate("Paths", "действие не поддерживается этой файловой системой");
    case 0: return QCoreApplication::translate("Paths", "неизвестная ошибка");
    default: return QCoreApplication::translate("Paths", "системная ошибка %1").arg(errnum);
    }
}
}
