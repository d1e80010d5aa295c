/*
 * Makes the scheduled backups: an archive is written under an unchecked name, verified, and only
 * then renamed to the name of a checked one, after which the oldest are removed. The runner
 * decides whether a backup is due, obtains its password and starts that sequence, on a worker
 * thread at program start and on the calling thread at exit. Its shared running flag and the join
 * in wait() keep its two kinds of run from overlapping. Each attempt's outcome is recorded in the
 * data folder and reported through finished().
 */
#include "backup/autobackup.h"

#include "backup/backupjob.h"
#include "backup/leftovers.h"
#include "platform/clock.h"
#include "platform/inifile.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>

#include <atomic>

namespace AutoBackup {
namespace {
// What a killed automatic backup left: its unchecked archive and the writer's temporary files.
void removeLeftovers(const QString &folder)
{
    // The second pattern matches exactly six characters after the archive's name. Every match is
    // treated as abandoned, so no other run may be writing to this folder at the time.
    const QFileInfoList files = QDir(folder).entryInfoList({"auto-*.unchecked.zip", "auto-*.unchecked.zip.??????"},
                                                           QDir::Files | QDir::Hidden);
    for (const QFileInfo &f : files)
        if (!f.isSymLink())
            QFile::remove(f.absoluteFilePath());
}
}

Outcome run(const BackupSchedule::Config &c, const QString &dataFolder, const QString &dataSubFolder,
            const QString &databaseFile, const QString &workFolder, const QDateTime &made, const Stage &stage,
            const QString &password)
{
    Outcome o;
    o.ran = true;
    const QString folder = c.effectiveFolder();
    if (!Paths::makePath(folder)) {
        o.error = QCoreApplication::translate("AutoBackup", "Не удалось создать папку резервных копий %1.")
                      .arg(QDir::toNativeSeparators(folder));
        BackupSchedule::recordAttempt(dataFolder, {made, false, o.error});
        return o;
    }
    Paths::makePrivate(folder);
    removeLeftovers(folder);
    const QString unchecked = folder + "/" + BackupSchedule::uncheckedName(made);
    ZipArchive::Progress progress;
    // Percentages are passed on only when a stage callback was given; 40 from the archiver arrives
    // as stage("zip", 40). The capture by reference is sound because progress is used only within
    // this call.
    if (stage)
        progress = [&](int pct) { stage("zip", pct); };
    o.error = BackupJob::run(dataSubFolder, databaseFile, unchecked, password, progress);
    if (o.error.isEmpty()) {
        if (stage)
            stage("check", 0);
        o.error = BackupJob::verify(unchecked, password, workFolder, QFileInfo(databaseFile).fileName());
        if (!o.error.isEmpty()) {
            // Kept aside for whoever wants to look, never counted as a backup.
            o.path = folder + "/" + BackupSchedule::failedName(made);
            // QFile::rename does not overwrite, so a file already bearing this name has to go
            // first. If the rename still fails, the archive is deleted and the path left empty,
            // while the verification error stays in o.error.
            QFile::remove(o.path);
            if (!QFile::rename(unchecked, o.path)) {
                QFile::remove(unchecked);
                o.path.clear();
            }
        } else {
            o.path = folder + "/" + BackupSchedule::checkedName(made);
            QFile::remove(o.path);
            if (!QFile::rename(unchecked, o.path)) {
                // A failed rename turns a verified archive into a failed attempt: the error set
                // here also keeps the rotation below from deleting older backups.
                o.error = QCoreApplication::translate("AutoBackup", "Не удалось переименовать файл %1.")
                              .arg(QDir::toNativeSeparators(unchecked));
                QFile::remove(unchecked);
                o.path.clear();
            }
        }
    }
    if (o.error.isEmpty()) {
        // Only after the new one passed its check do the oldest go.
        if (stage)
            stage("rotate", 0);
        // The folder is listed after the rename, so the new archive is among those weighed against
        // c.keep.
        o.removed = BackupSchedule::beyondKeep(BackupSchedule::list(folder), c.keep);
        for (const QString &f : o.removed)
            QFile::remove(f);
    }
    BackupSchedule::recordAttempt(dataFolder, {made, o.error.isEmpty(), o.error});
    return o;
}

Outcome runIfDue(const BackupSchedule::Config &c, const QString &dataFolder, const QString &dataSubFolder,
                 const QString &databaseFile, const QString &workFolder, const QDateTime &now, bool atExit,
                 const QString &password)
{
    // When nothing is due the Outcome goes back untouched: no folder is created and no attempt
    // recorded.
    if (!BackupSchedule::due(c.when, BackupSchedule::lastChecked(c.effectiveFolder()), now, atExit))
        return {};
    return run(c, dataFolder, dataSubFolder, databaseFile, workFolder, now, {}, password);
}
}

// The flag is shared with the worker, which holds its own reference and clears it without touching
// the runner.
AutoBackupRunner::AutoBackupRunner(QObject *parent)
    : QObject(parent), m_running(std::make_shared<std::atomic<bool>>(false))
{ }

AutoBackupRunner::~AutoBackupRunner()
{
    wait();
}

bool AutoBackupRunner::running() const
{
    return *m_running;
}

// Blocks until the worker has ended. The queued finished() may still be undelivered when it
// returns, as it needs the event loop.
void AutoBackupRunner::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

void AutoBackupRunner::atStart()
{
    if (running())
        return;
    // A worker that has cleared the flag is still joinable, and assigning over a joinable
    // std::thread terminates the program.
    wait();
    const std::optional<Due> d = due(false);
    if (!d)
        return;
    *m_running = true;
    QPointer<AutoBackupRunner> self(this);
    auto running = m_running;
    // Settings, time and password are fixed before the thread starts and captured by value. The
    // stage callback is copied as well and gets called on the worker thread.
    m_thread = std::thread([self, running, c = d->config, now = d->now, pw = d->password, stage = m_stage] {
        const AutoBackup::Outcome o = AutoBackup::run(c, Paths::dataFolder(), Paths::dataSubFolder(),
                                                      Paths::databaseFile(), Paths::importFolder(), now, stage, pw);
        *running = false;
        // The flag is already down, so a slot on finished() sees running() as false. The signal is
        // queued to be emitted on the runner's own thread.
        if (self)
            QMetaObject::invokeMethod(
                self.data(),
                [self, o] {
                    if (self)
                        emit self->finished(o.path, o.error);
                },
                Qt::QueuedConnection);
    });
}

// With no password source set, out keeps its value and the backup goes ahead. A source that
// returns nothing counts as a failed attempt, recorded and reported, rather than a run with an
// empty password.
bool AutoBackupRunner::password(QString &out, const QDateTime &now)
{
    if (!m_password)
        return true;
    const std::optional<QString> pw = m_password();
    if (pw) {
        out = *pw;
        return true;
    }
    const QString error = QCoreApplication::translate(
        "AutoBackup",
        "Пароль автоматических резервных копий не удалось прочитать. Введите его заново в настройках "
        "программы, на странице «Резервные копии».");
    BackupSchedule::recordAttempt(Paths::dataFolder(), {now, false, error});
    emit finished({}, error);
    return false;
}

std::optional<AutoBackupRunner::Due> AutoBackupRunner::due(bool atExit)
{
    Due d{BackupSchedule::load(IniFile(Paths::settingsFile())), Clock::now(), {}};
    // The schedule is tested first, so a password is fetched, and a failure to read it reported,
    // only when a backup is really due.
    if (!BackupSchedule::due(d.config.when, BackupSchedule::lastChecked(d.config.effectiveFolder()), d.now, atExit)
        || !password(d.password, d.now))
        return std::nullopt;
    return d;
}

void AutoBackupRunner::atExit()
{
    // Joining first lets the due test see an archive the start-up run has just finished, so the
    // same backup is not judged against an outdated list.
    wait();
    const std::optional<Due> d = due(true);
    if (!d)
        return;
    const AutoBackup::Outcome o
        = AutoBackup::run(d->config, Paths::dataFolder(), Paths::dataSubFolder(), Paths::databaseFile(),
                          Paths::importFolder(), d->now, {}, d->password);
    emit finished(o.path, o.error);
}
