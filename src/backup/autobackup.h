#pragma once
#include "backup/backupschedule.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

// The automatic backup: written under a name that does not count, read back and checked,
// then renamed as a checked backup and the oldest automatic ones beyond the number kept
// removed. One that fails its check is set aside under a "failed-" name.
namespace AutoBackup {
struct Outcome {
    bool ran = false; // false: nothing was due
    QString path;     // the checked backup, or the one set aside
    QString error;    // empty on success
    QStringList removed;
};

// Where the work is: "zip" with its percent, then "check", then "rotate" (for tests that stop it).
using Stage = std::function<void(const char *stage, int percent)>;
// Makes one backup now (due or not). made names it; the clock of the caller gives it.
Outcome run(const BackupSchedule::Config &c, const QString &dataFolder, const QString &dataSubFolder,
            const QString &databaseFile, const QString &workFolder, const QDateTime &made, const Stage &stage = {},
            const QString &password = {});
// Makes one when the schedule says so at now (start or exit).
Outcome runIfDue(const BackupSchedule::Config &c, const QString &dataFolder, const QString &dataSubFolder,
                 const QString &databaseFile, const QString &workFolder, const QDateTime &now, bool atExit,
                 const QString &password = {});
}

// Runs the automatic backup of the start on a thread of its own, so the window answers
// meanwhile; the one at exit waits for it and runs on the caller's thread.
class AutoBackupRunner : public QObject
{
    Q_OBJECT
public:
    explicit AutoBackupRunner(QObject *parent = nullptr);
    ~AutoBackupRunner() override;
    // Reads the schedule from setting.ini and starts the backup when due.
    void atStart();
    void atExit();
    bool running() const;
    void wait();
    // The archives' password, asked on the caller's thread before each backup: empty for
    // none, nothing when the stored one cannot be opened (the backup then fails, told why).
    using PasswordSource = std::function<std::optional<QString>()>;
    void setPasswordSource(const PasswordSource &source) { m_password = source; }
    // Tests: told of each stage on the backup's thread.
    void setStage(const AutoBackup::Stage &stage) { m_stage = stage; }

signals:
    void finished(const QString &path, const QString &error);

private:
    std::thread m_thread;
    AutoBackup::Stage m_stage;
    PasswordSource m_password;
    bool password(QString &out, const QDateTime &now);
    // The schedule and the moment when a backup is due now, with the archives' password.
    struct Due {
        BackupSchedule::Config config;
        QDateTime now;
        QString password;
    };
    std::optional<Due> due(bool atExit);
    std::shared_ptr<std::atomic<bool>> m_running;
};
