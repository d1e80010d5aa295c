/*
 * Shows a tray warning when the backup schedule has something to report, asking it at most once a
 * day while the icon is visible.
 */
#include "crier/tray/backupnotice.h"

#include "backup/backupschedule.h"
#include "platform/clock.h"
#include "platform/inifile.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QSystemTrayIcon>

namespace BackupNotice {
QString tell(QSystemTrayIcon *icon)
{
    static QDate toldOn;
    const QDateTime now = Clock::now();
    if (toldOn == now.date() || !icon || !icon->isVisible())
        return {};
    const QString text
        = BackupSchedule::notice(BackupSchedule::load(IniFile(Paths::settingsFile())), Paths::dataFolder(), now);
    // Set even for an empty notice, so later ticks that day skip the check.
    toldOn = now.date();
    if (!text.isEmpty())
        icon->showMessage(QCoreApplication::translate("BackupNotice", "Резервное копирование"), text,
                          QSystemTrayIcon::Warning);
    return text;
}
}
