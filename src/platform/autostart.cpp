#include "platform/autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace Autostart {
#ifdef Q_OS_WIN
static const char *kRunKey = "HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
QString entryLocation()
{
    return QString::fromLatin1(kRunKey) + "\\Rirur";
}
bool ensureEntry(const QString &executable)
{
    QSettings run(QString::fromLatin1(kRunKey), QSettings::NativeFormat);
    if (!run.contains("Rirur"))
        run.setValue("Rirur", QDir::toNativeSeparators(executable));
    run.sync();
    return run.contains("Rirur");
}
#else
QString entryLocation()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/autostart/Rirur.desktop";
}
bool ensureEntry(const QString &executable)
{
    const QString path = entryLocation();
    if (QFile::exists(path))
        return true;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QString exec = executable;
    // Desktop entry quoting: the path is one argument even with spaces in it.
    exec.replace('\\', "\\\\").replace('"', "\\\"").replace('`', "\\`").replace('$', "\\$");
    // TryExec is a plain string: once the program is removed, the desktop skips the entry.
    QString tryExec = executable;
    tryExec.replace('\\', "\\\\");
    // File content written once, not translated.
    const QString body = QStringLiteral("[Desktop Entry]\nType=Application\nName=Rirur\n"
                                        "Comment=Напоминания Quillmere\nExec=\"%1\"\nTryExec=%2\n"
                                        "Icon=quillmere\nX-GNOME-Autostart-enabled=true\nTerminal=false\n")
                             .arg(exec, tryExec);
    f.write(body.toUtf8());
    return f.error() == QFile::NoError;
}
#endif
}
