#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

class IniFile;

// When automatic backups are made, where they go and which of them are kept: the [Backup]
// section of setting.ini, the names of the archives, and what is due at a given moment.
// Nothing here writes an archive (AutoBackup does); Rirur asks it too.
namespace BackupSchedule {
enum class When { OnExit, Daily, Weekly, Never };

struct Config {
    When when = When::Daily;
    QString folder; // empty: defaultFolder()
    int keep = 10;
    QString effectiveFolder() const;
};

// $XDG_DATA_HOME/Quillmere Pro/Backups
QString defaultFolder();
// The stored word of each choice ("exit", "daily", "weekly", "never"); never translated.
QString word(When w);
When fromWord(const QString &word);

Config load(const IniFile &ini);
// Writes the keys that are in the file already or differ from their defaults.
void save(IniFile &ini, const Config &c);

// Names: "auto-2027-01-03_08-15-00.zip" when checked; while it is written and checked
// "auto-….unchecked.zip"; a backup that failed its check is set aside as "failed-….zip".
QString checkedName(const QDateTime &made);
QString uncheckedName(const QDateTime &made);
QString failedName(const QDateTime &made);

struct Archive {
    QString path;
    QDateTime made; // from the name for automatic ones, else the file's time
    qint64 size = 0;
    bool automatic = false;
    bool checked = false; // automatic ones that passed their check
    bool failed = false;
};
// Every zip archive of the folder, newest first.
QList<Archive> list(const QString &folder);
// The newest checked automatic backup, or an invalid time.
QDateTime lastChecked(const QString &folder);

// Whether the program's start at now (atExit false) or its end (atExit true) makes a backup,
// given the last checked one.
bool due(When when, const QDateTime &last, const QDateTime &now, bool atExit);
// The automatic backups beyond the newest keep, to be removed; hand-made and failed ones never.
QStringList beyondKeep(const QList<Archive> &archives, int keep);

// The state of the last attempt, kept in the data folder for Rirur.
struct LastAttempt {
    QDateTime at;
    bool ok = true;
    QString error;
};
void recordAttempt(const QString &dataFolder, const LastAttempt &a);
LastAttempt lastAttempt(const QString &dataFolder);

// What Rirur tells: the last attempt failed, or the newest backup is older than the schedule
// allows ("Резервная копия не создавалась 9 дней"); empty when all is well.
QString notice(const Config &c, const QString &dataFolder, const QDateTime &now);
}
