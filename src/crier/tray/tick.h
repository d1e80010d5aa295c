#pragma once
#include "crier/tray/rirurstate.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>

// The keys of section Rirur that this program reads, with its own defaults.
struct RirurSettings {
    bool onstart = true;
    bool conexit = false;
    bool onsound = true;
    bool ontip = true;
    int catchup = 3; // days of missed messages caught up; 0: none
    int bdays = 3;   // birthdays of the address book: on the day and this many days ahead; 0: none
    QString fsound;  // the default sound file until the file names one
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

    static const char *const kTitle;         // "Сообщение глашатая"
    static constexpr int kLateSeconds = 120; // later than this a message counts as missed

signals:
    void endRequested();

private:
    void snooze(const Snooze &z);
    void laterText(const LaterText &t);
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
};
