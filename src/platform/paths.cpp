#include "platform/paths.h"
#include <QCoreApplication>
#include <QStandardPaths>
#include <QDir>

namespace Paths {
QString programFolder()
{
    const QByteArray env = qgetenv("QM_PROGRAM_DIR");
    if (!env.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(env));
    return QDir::cleanPath(QCoreApplication::applicationDirPath());
}
QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Quillmere Pro";
}
QString protectionFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}
QString settingsFile() { return dataFolder() + "/setting.ini"; }
QString databaseFile() { return dataFolder() + "/Data/database.abs"; }
QString dataSubFolder() { return dataFolder() + "/Data"; }
QString importFolder() { return dataFolder() + "/import"; }
QString templateRoot() { return dataFolder() + "/Template"; }
QString protectionFile() { return protectionFolder() + "/tamberk.ini"; }
QString defaultSoundFile() { return programFolder() + "/Sounds/ORCHESTR.WAV"; }
QString skinsFolder() { return programFolder() + "/Skins"; }
QString helpFile() { return programFolder() + "/quillmere.chm"; }
QString rirurExecutable()
{
#ifdef Q_OS_WIN
    return programFolder() + "/Rirur.exe";
#else
    return programFolder() + "/Rirur";
#endif
}
}
