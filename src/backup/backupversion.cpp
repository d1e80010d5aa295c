#include "backup/backupversion.h"
#include <QFile>

namespace BackupVersion {
QString read(const QString &folder)
{
    QFile f(folder + "/verdb.dat");
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("5.x");
    QString line = QString::fromUtf8(f.readLine());
    if (line.startsWith(QChar(0xFEFF)))
        line.remove(0, 1);
    return line.trimmed();
}

Kind classify(const QString &version)
{
    if (version.startsWith('5'))
        return Kind::Outdated;
    if (version == "7.0.1")
        return Kind::Current;
    if (version == "6.3.12")
        return Kind::Earlier;
    return Kind::Unknown;
}
}
