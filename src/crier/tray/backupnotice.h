#pragma once
#include <QString>

class QSystemTrayIcon;

// Rirur's word on the automatic backups: once a day, when the last one failed or the newest
// is older than its schedule allows ("Резервная копия не создавалась 9 дней").
namespace BackupNotice {
// Called by every tick; returns the text told now, empty when nothing was.
QString tell(QSystemTrayIcon *icon);
}
