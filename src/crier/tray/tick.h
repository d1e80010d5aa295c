#pragma once
#include "crier/tray/rirurstate.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

class DesktopNotifier;

// The keys of section Rirur that this program reads, with its own defaults.
struct RirurSettings {
    bool onstart = true;
    bool conexit = false;
    bool onsound = true;
    bool ontip = true;
    int catchup = 3; // days of missed messages caught up; 0: none
    int bdays = 3;   // birthdays of the address book: on the day and this many days ahead; 0: none
    enum Notify { Boxes = 0, Notifications = 1, Both = 2 };
    int notify = Boxes; // how messages are shown
    QString fsound;     // the default sound file until the file names one
    RirurSettings();
    // A missing key keeps its default; a missing fsound keeps the value held before.
    void read(const QString &iniFile);
};

// One look for the messages due since the last minute looked at. Holds the database
// connection only while it reads the due rows, so the main program may rebuild or restore
// between ticks. Messages that fell due more than two minutes ago (sleep, shutdown, boxes
// waiting) come together in one window; any message may be snoozed.
class RirurTick : public QObject
{
    Q_OBJECT
public:
    enum class Result {
        Ended,   // onstart is off: the program ends
        Off,     // the display switch is off: nothing asked
        Skipped, // an earlier tick still shows its messages
        Failed,  // the database could not be read; the error was shown
        Done,    // every due message (none, perhaps) was shown
    };

    // Reads the settings and the state file at once; the minute of the start is covered.
    explicit RirurTick(QObject *parent = nullptr);
    ~RirurTick() override;
    Result run();

    void readSettings();
    // The user ends Rirur (the tray's "Выход", or onstart switched off): the state is saved,
    // and the next start catches up what fell due meanwhile.
    void endOnPurpose();
    const RirurSettings &settings() const { return m_settings; }
    const RirurState &state() const { return m_state; }
    void setDisplayOn(bool on) { m_displayOn = on; }
    bool displayOn() const { return m_displayOn; }
    bool busy() const { return m_busy; }
    int queriesRun() const { return m_queries; }
    // The picture a notification shows (the tray's icon).
    void setNotifyIcon(const QImage &icon) { m_notifyIcon = icon; }
    // Notifications sent and not answered yet.
    int notificationsOpen() const { return int(m_pending.size()); }
    // Minutes a message is put off by a notification's "Отложить" (it has no choice of minutes).
    static constexpr int kNotifySnooze = 5;

    static const char *const kTitle;         // "Сообщение глашатая"
    static constexpr int kLateSeconds = 120; // later than this a message counts as missed

signals:
    void endRequested();

private:
    void snooze(const Snooze &z);
    void laterText(const LaterText &t);
    // Shows one message, or the window of missed ones, as the settings say: a box (`box`
    // gives its answer), a notification, or both; `answer` gets the minutes to put it off
    // (0: OK) when the user answers.
    void present(const QString &title, const QString &text, const std::function<int()> &box,
                 const std::function<void(int)> &answer);
    void notificationAnswered(quint32 id, const QString &key);
    // A tick while boxes wait: a message due now brings the open box to the top.
    void raiseIfNewDue();
    void saveState();

    RirurSettings m_settings;
    RirurState m_state;
    QList<Snooze> m_newSnoozes; // made while this tick's boxes are open
    QList<LaterText> m_newLater;
    bool m_displayOn = true;
    bool m_busy = false;
    int m_queries = 0;
    // A minute may get two ticks: what the first showed of it the second leaves out.
    qint64 m_shownMinute = -1;
    QSet<qint64> m_shownInMinute;
    qint64 m_raisedMinute = -1;
    std::unique_ptr<DesktopNotifier> m_notifier; // made when notifications are first asked for
    QImage m_notifyIcon;
    QHash<quint32, std::function<void(int)>> m_pending;
    quint32 m_boxOf = 0; // the notification the open box stands for (both shown)
};
