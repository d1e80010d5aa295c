#pragma once
#include "sync/syncengine.h"

#include "syncui/conflictdialog.h"
#include "syncui/syncconfig.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class DataBase;
class QLabel;
class QProgressBar;
class QStatusBar;
class QTimer;
class SyncThread;

// When the sync runs: on demand, once after the window is shown, every [Sync] every minutes
// and at exit (bounded). Each sync runs the engine on a thread of its own with a database
// connection of that thread; the window shows its progress in the status bar. A failure is a
// status text, and a box only for an attempt the user started (one per attempt); conflicts
// go to the conflict window, whose answers are settled on the same thread.
class SyncRunner : public QObject
{
    Q_OBJECT
public:
    enum class Trigger { User, Start, Timer, Exit };

    // The status bar takes the sync's text and progress at the first sync.
    SyncRunner(DataBase &db, QStatusBar *bar, QWidget *window);
    ~SyncRunner() override;

    // Starts one unless one is running (an attempt the user started is then told so).
    void syncNow(Trigger trigger = Trigger::User);
    // Once, after the window is first shown; starts the timer of [Sync] every.
    void atStart();
    // The last sync before the data closes: waits for a sync or a conflict's answer under way,
    // then syncs, for about `ms` in all; whatever is left then is cut off between items and the
    // request in flight given up (the next start carries on).
    void atExit(int ms = 3000);
    // [Sync] changed: the timer follows its every.
    void settingsChanged();

    bool running() const { return m_running; }
    QString statusText() const;
    QTimer *timer() const { return m_timer; }
    ConflictDialog *conflictWindow() const { return m_conflicts; }
    // The password question when nothing keeps one; nothing when the user declined.
    using PasswordPrompt = std::function<std::optional<QString>(const SyncConfig &)>;
    void setPasswordPrompt(const PasswordPrompt &prompt) { m_prompt = prompt; }

signals:
    void finished(const SyncReport &report);
    // Rows changed here: the pages' datasets are read again.
    void rowsChanged();
    void statusChanged(const QString &text);

private:
    struct Outcome;
    void start(Trigger trigger, const SyncConfig &config, const std::optional<QString> &password);
    void done(Trigger trigger, const SyncConfig &config, const Outcome &o);
    void answer(int index, ConflictChoice choice);
    void showConflicts(const QList<SyncConflict> &conflicts);
    void setStatus(const QString &text);
    void ensureStatusWidgets();
    SyncThread &thread();

    DataBase &m_db;
    QStatusBar *m_bar;
    QPointer<QWidget> m_window;
    SyncThread *m_thread = nullptr;
    QTimer *m_timer;
    QTimer *m_tick = nullptr;
    QLabel *m_label = nullptr;
    QProgressBar *m_progress = nullptr;
    QPointer<ConflictDialog> m_conflicts;
    PasswordPrompt m_prompt;
    bool m_running = false;
    bool m_declined = false; // the password question was declined: not asked again unless the user syncs
    bool m_exiting = false;
    QString m_status;
    QHash<SyncTarget::Data, SyncTarget::Emptied> m_emptied; // the user's answers, for the next attempt
    // Set once the data closes: the sync or answer under way gives up, and nothing more starts.
    std::shared_ptr<std::atomic_bool> m_stop = std::make_shared<std::atomic_bool>(false);
    struct Progress {
        std::mutex guard;
        int percent = 0;
        QString what;
    };
    std::shared_ptr<Progress> m_now;
};
