/*
 * Runs the syncs of the program one at a time: at start, by timer, on the user's request and at
 * exit. start() posts a job to a thread kept for this, the job opens a database connection and a
 * client of its own, and done() takes the outcome back in the window, where it reports it or
 * starts again with a password, a trusted certificate or the user's decision about an emptied
 * collection. Progress passes through a mutex-guarded record that a timer polls, and a shared flag
 * cuts running work short. Answers to conflicts use the same thread. atExit() comes last, since
 * the stop flag it may set is not cleared here afterwards.
 */
#include "syncui/syncrunner.h"

#include "platform/clock.h"
#include "platform/messagebox.h"
#include "store/database.h"
#include "store/dberror.h"

#include "syncui/conflictdialog.h"
#include "syncui/syncpassword.h"
#include "syncui/syncthread.h"

#include <QDeadlineTimer>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>

// What a sync job returns. With needPassword set nothing was attempted, and the report is still in
// its initial state.
struct SyncRunner::Outcome {
    bool needPassword = false;
    SyncReport report;
};

namespace {
// A server silent this long (between any two parts of an answer) has gone: short enough that
// an exit waiting for a sync cut off between items is not held long by the request in flight.
constexpr int kTimeoutMs = 15000;
// The sync begun at exit gets a shorter limit, 2 seconds instead of 15, as the user is waiting for
// the program to close.
constexpr int kExitTimeoutMs = 2000;

// The engine with a database connection and a client of the sync's thread, for one job.
template <class Work>
SyncReport withEngine(const QString &dbFile, const DavAccount &account, int timeoutMs, const std::atomic_bool *cancel,
                      Work &&work)
{
    // A transport that cannot be opened and a database error both come back as a report with ok
    // false and a text, so the callers handle them like a failed sync.
    SyncReport report;
    QString why;
    std::unique_ptr<DavTransport> transport = openDavTransport(account, &why);
    if (!transport) {
        report.ok = false;
        report.error.text = why;
        return report;
    }
    transport->setTimeout(timeoutMs);
    transport->setCancel(cancel);
    try {
        // The connection is opened and dropped inside this block, on the thread that runs the job;
        // the window's own DataBase is asked for nothing but its file name, before the job is
        // posted. The transport is declared outside and so outlives the engine that refers to it.
        DataBase db(QStringLiteral("QuillmereSync"));
        db.setFile(dbFile);
        db.connectDb();
        SyncEngine engine(db, *transport);
        report = work(engine);
    } catch (const DbError &e) {
        report.ok = false;
        report.error.text = e.text();
    }
    return report;
}

std::optional<QString> askPassword(const SyncConfig &c)
{
    bool ok = false;
    const QString pw
        = QInputDialog::getText(nullptr, QCoreApplication::translate("SyncRunner", "Пароль для синхронизации"),
                                QCoreApplication::translate("SyncRunner", "Пароль пользователя %1 на сервере %2:")
                                    .arg(c.user, c.server.toDisplayString()),
                                QLineEdit::Password, QString(), &ok);
    // Cancel gives nothing, whereas an empty password confirmed with OK counts as an answer and is
    // tried.
    if (!ok)
        return std::nullopt;
    return pw;
}
}

SyncRunner::SyncRunner(DataBase &db, QStatusBar *bar, QWidget *window)
    : QObject(window), m_db(db), m_bar(bar), m_window(window), m_timer(new QTimer(this)), m_prompt(&askPassword),
      m_now(std::make_shared<Progress>())
{
    // The timer is made idle; settingsChanged() starts it once an account and an interval are set.
    m_timer->setObjectName("syncTimer");
    connect(m_timer, &QTimer::timeout, this, [this] { syncNow(Trigger::Timer); });
}

// The thread is a child object, destroyed after this body has run, so the flag is raised first and
// a job still running can end early.
SyncRunner::~SyncRunner()
{
    *m_stop = true;
}

SyncThread &SyncRunner::thread()
{
    // Made at the first sync: a start without one pays for no thread.
    if (!m_thread)
        m_thread = new SyncThread(this);
    return *m_thread;
}

QString SyncRunner::statusText() const
{
    return m_status;
}

void SyncRunner::setStatus(const QString &text)
{
    // Kept apart from the label, so that statusText() answers even when there is no status bar.
    m_status = text;
    if (m_label)
        m_label->setText(text);
    emit statusChanged(text);
}

void SyncRunner::ensureStatusWidgets()
{
    // Made once, and not at all without a status bar; m_label, m_progress and m_tick then stay
    // null, which is why their users test them.
    if (m_label || !m_bar)
        return;
    m_label = new QLabel(m_bar);
    m_label->setObjectName("syncStatus");
    m_progress = new QProgressBar(m_bar);
    m_progress->setObjectName("syncProgress");
    m_progress->setRange(0, 100);
    m_progress->setMaximumWidth(120);
    m_progress->setTextVisible(false);
    m_progress->hide();
    m_bar->addPermanentWidget(m_label);
    m_bar->addPermanentWidget(m_progress);
    m_tick = new QTimer(this);
    // The window looks at the shared progress ten times a second, because the sync's thread must
    // not touch widgets itself.
    m_tick->setInterval(100);
    connect(m_tick, &QTimer::timeout, this, [this] {
        std::lock_guard lock(m_now->guard);
        m_progress->setValue(m_now->percent);
        // An empty text means the job has not reported yet, and the message set by start() stays.
        if (!m_now->what.isEmpty())
            setStatus(m_now->what);
    });
}

void SyncRunner::atStart()
{
    // Sets the timer even if the sync below fails or finds no password, so later attempts still
    // come.
    settingsChanged();
    if (SyncConfig::load().configured())
        syncNow(Trigger::Start);
}

void SyncRunner::settingsChanged()
{
    const SyncConfig c = SyncConfig::load();
    // Also stops a timer that was running, for instance after the account was removed or the
    // interval set to 0.
    if (m_exiting || !c.configured() || c.every <= 0) {
        m_timer->stop();
        return;
    }
    // Minutes to milliseconds: 15 gives 900000. Starting a running timer begins its interval anew.
    m_timer->start(c.every * 60 * 1000);
}

// The gate for new syncs. One that cannot run now is dropped and not queued, and only a user who
// asked for it is told why.
void SyncRunner::syncNow(Trigger trigger)
{
    if (m_exiting && trigger != Trigger::Exit)
        return;
    const SyncConfig config = SyncConfig::load();
    if (!config.configured()) {
        if (trigger == Trigger::User)
            Msg::info(tr("Синхронизация не настроена: укажите сервер и коллекции в окне «Синхронизация…» меню "
                         "«Инструменты»."));
        return;
    }
    if (m_running) {
        if (trigger == Trigger::User)
            Msg::info(tr("Синхронизация уже идёт."));
        return;
    }
    start(trigger, config, std::nullopt);
}

// Posts one sync. The caller makes sure that none is running. Without a password given, the job
// looks for a kept one itself, as that may wait for the secret store.
void SyncRunner::start(Trigger trigger, const SyncConfig &config, const std::optional<QString> &password)
{
    m_running = true;
    ensureStatusWidgets();
    {
        // Cleared before the polling starts, or the first tick would show the percentage and text
        // of the previous sync.
        std::lock_guard lock(m_now->guard);
        m_now->percent = 0;
        m_now->what.clear();
    }
    setStatus(tr("Синхронизация…"));
    if (m_progress) {
        m_progress->setValue(0);
        m_progress->show();
        m_tick->start();
    }
    const QString file = m_db.file();
    const int timeoutMs = trigger == Trigger::Exit ? kExitTimeoutMs : kTimeoutMs;
    // The job holds its own references to the flag and the progress record and does not touch the
    // runner.
    auto cancel = m_stop;
    auto now = m_now;
    QList<SyncTarget> targets = config.targets();
    // Passes on what the user decided about a collection found empty on the server; where nothing
    // was decided, the target is marked Hold.
    for (SyncTarget &t : targets)
        t.emptied = m_emptied.value(t.data, SyncTarget::Hold);
    m_emptied.clear(); // an answer serves the attempt it was given for
    thread().post<Outcome>(
        [file, config, targets, password, cancel, now, timeoutMs] {
            Outcome o;
            const std::optional<QString> pw = password ? password : SyncPassword::find(config);
            // Reported back and not asked here, because an input box belongs to the window's
            // thread.
            if (!pw) {
                o.needPassword = true;
                return o;
            }
            o.report = withEngine(file, config.account(*pw), timeoutMs, cancel.get(), [&](SyncEngine &engine) {
                return engine.run(
                    targets,
                    [now](int percent, const QString &what) {
                        // Called on the sync's thread while the polling timer reads the same
                        // record in the window.
                        std::lock_guard lock(now->guard);
                        now->percent = percent;
                        now->what = what;
                    },
                    cancel.get());
            });
            return o;
        },
        [this, trigger, config](const Outcome &o) { done(trigger, config, o); });
}

// Ends an attempt or begins its successor. The branches that start again return at once, so
// finished() comes once for the whole chain, with the last report.
void SyncRunner::done(Trigger trigger, const SyncConfig &config, const Outcome &o)
{
    // Reset before anything else, as several branches below call start() again.
    m_running = false;
    if (m_tick)
        m_tick->stop();
    if (m_progress)
        m_progress->hide();
    const bool user = trigger == Trigger::User;
    const QString at = Clock::now().toString(QStringLiteral("HH:mm"));
    if (o.needPassword) {
        // Asked once per run; declined, only the user's own attempt asks again.
        if (trigger != Trigger::Exit && (user || !m_declined)) {
            if (const std::optional<QString> pw = m_prompt(config)) {
                // Remembered for the run, so later syncs and answers to conflicts find it without
                // asking again.
                SyncPassword::remember(config, *pw);
                start(trigger, config, *pw);
                return;
            }
            m_declined = true;
        }
        setStatus(tr("Синхронизация не выполнена: не введён пароль"));
        emit finished(o.report);
        return;
    }
    const SyncReport &r = o.report;
    // Sent before success is looked at: a sync that failed or was cut off may already have changed
    // rows here.
    if (r.downloaded > 0 || r.deletedHere > 0 || !r.conflicts.isEmpty())
        emit rowsChanged();
    if (!r.ok) {
        const DavError &e = r.error;
        // Only the user's own attempt asks: a certificate is trusted by a person, never by a timer.
        bool asked = false;
        if (e.kind == DavError::Tls && !e.fingerprint.isEmpty() && user) {
            asked = true;
            if (Msg::warning(tr("Сертификат сервера %1 не заверен известным центром сертификации.\n\nОтпечаток "
                                "SHA-256:\n%2\n\nДоверять этому сертификату?")
                                 .arg(config.server.host(), QString::fromLatin1(e.fingerprint)))) {
                // The accepted fingerprint is written to the settings, so later timer syncs use it
                // as well, and is handed straight to the repeated attempt.
                SyncConfig pinned = config;
                pinned.fingerprint = e.fingerprint;
                pinned.save();
                start(trigger, pinned, std::nullopt);
                return;
            }
        }
        // Otherwise find() would return the refused password first at each further attempt of this
        // run.
        if (e.kind == DavError::Auth)
            SyncPassword::forgetRun();
        QString text = tr("Синхронизация не выполнена (%1): %2").arg(at, e.text);
        if (e.kind == DavError::Tls && !e.fingerprint.isEmpty() && !user)
            text += tr(". Принять его можно, синхронизировав вручную (F12)");
        setStatus(text);
        if (user && !asked) // one box per attempt: a refused certificate was the question itself
            Msg::error(text);
    } else if (r.cancelled) {
        setStatus(tr("Синхронизация прервана (%1)").arg(at));
    } else if (!r.emptied.isEmpty() && user) {
        // The safe answer is the default: nothing is deleted unless the user says so.
        for (const SyncReport::Emptied &e : r.emptied)
            m_emptied.insert(
                e.data,
                Msg::warning(tr("На сервере в коллекции «%1» не осталось ни одной записи, а здесь их %2.\n\n"
                                "Отправить эти записи на сервер снова? «Нет» удалит их и здесь.")
                                 .arg(syncDataName(e.data))
                                 .arg(e.rows))
                    ? SyncTarget::SendAgain
                    : SyncTarget::DeleteHere);
        // Runs once more now that every emptied collection has an answer; start() takes the
        // answers from m_emptied.
        start(trigger, config, std::nullopt);
        return;
    } else {
        // Deletions count with the transfers of their direction: 3 uploaded and 1 deleted there
        // are shown as 4 sent, 2 downloaded and none deleted here as 2 received.
        QString text = tr("Синхронизировано в %1: отправлено %2, получено %3")
                           .arg(at)
                           .arg(r.uploaded + r.deletedThere)
                           .arg(r.downloaded + r.deletedHere);
        // Items of the server that could not be read stay there, untouched; the first says why.
        if (!r.skipped.isEmpty())
            text += tr("; не прочитано с сервера: %1 (%2)").arg(r.skipped.size()).arg(r.skipped.first());
        // Reached by automatic syncs alone, since a user's own attempt was asked in the branch
        // above.
        for (const SyncReport::Emptied &e : r.emptied)
            text += tr("; «%1» на сервере пуста, записи здесь (%2) не удалены: синхронизируйте вручную (F12), "
                       "чтобы решить")
                        .arg(syncDataName(e.data))
                        .arg(e.rows);
        setStatus(text);
    }
    // Conflicts are shown after a failed or interrupted sync too, but not at exit, when no window
    // should open.
    if (!r.conflicts.isEmpty() && trigger != Trigger::Exit)
        showConflicts(r.conflicts);
    emit finished(r);
    if (!m_exiting)
        settingsChanged(); // the next one counted from this one's end
}

void SyncRunner::showConflicts(const QList<SyncConflict> &conflicts)
{
    // One dialog serves the whole run; a later sync replaces the list it shows.
    if (!m_conflicts) {
        m_conflicts = new ConflictDialog(m_window);
        connect(m_conflicts, &ConflictDialog::answered, this, &SyncRunner::answer);
    }
    m_conflicts->setConflicts(conflicts);
    m_conflicts->show();
    m_conflicts->raise();
    m_conflicts->activateWindow();
}

void SyncRunner::answer(int index, ConflictChoice choice)
{
    if (!m_conflicts || index < 0 || index >= m_conflicts->conflicts().size())
        return;
    // Copied, because the job runs later on another thread and must not depend on the dialog's
    // list.
    const SyncConflict conflict = m_conflicts->conflicts().at(index);
    const SyncConfig config = SyncConfig::load();
    const QString file = m_db.file();
    // Stays set until the answer comes back, while the job may still be queued behind a running
    // sync. m_running is not touched, so atExit() asks the thread itself whether it is busy.
    m_conflicts->setBusy(true);
    thread().post<SyncReport>(
        [file, config, conflict, choice, stop = m_stop] {
            const std::optional<QString> pw = SyncPassword::find(config);
            return withEngine(file, config.account(pw.value_or(QString())), kTimeoutMs, stop.get(),
                              [&](SyncEngine &engine) {
                                  SyncReport r;
                                  r.ok = engine.resolve(conflict, choice, &r.error);
                                  return r;
                              });
        },
        [this, index](const SyncReport &r) {
            if (!m_conflicts)
                return;
            m_conflicts->setBusy(false);
            // On failure the conflict is not marked as settled and remains in the dialog.
            if (!r.ok) {
                const QString text = tr("Конфликт не разрешён: %1").arg(r.error.text);
                setStatus(text);
                if (!m_exiting)       // given up at exit: the conflict is asked again after the next start
                    Msg::error(text); // the user's own answer
                return;
            }
            m_conflicts->settled(index);
            emit rowsChanged();
        });
}

// Gives the last sync at most about ms milliseconds before it is cut off. Work already under way
// is waited for first, then one more sync is started with what is left: of 5000 ms, a wait of 3000
// leaves 2000.
void SyncRunner::atExit(int ms)
{
    m_exiting = true;
    m_timer->stop();
    // Without an account there is nothing to start, but an existing thread may still be working on
    // an earlier job, so it is checked below.
    if (!m_thread && !SyncConfig::load().configured())
        return;
    QDeadlineTimer deadline(ms);
    const auto giveUp = [this] {
        // Cut off between items: what is done is committed, the next start carries on; the
        // request in flight is given up rather than waited out.
        *m_stop = true;
        // The flag goes up before this wait; the other way round, the wait would last as long as
        // the whole job.
        thread().waitIdle(-1);
    };
    // A sync or a conflict's answer under way has the time first.
    if (m_thread && m_thread->busy() && !m_thread->waitIdle(ms)) {
        giveUp();
        return;
    }
    m_running = false;
    const SyncConfig config = SyncConfig::load();
    // The settings are read again here, and a sync is not begun when the earlier work has used up
    // the time.
    if (!config.configured() || deadline.hasExpired())
        return;
    start(Trigger::Exit, config, std::nullopt);
    // Counts against the same deadline as the first wait, so the two together keep to ms.
    if (!thread().waitIdle(int(deadline.remainingTime())))
        giveUp();
}
