#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

// Wall-clock minutes (local date and time, no time zone): the unit Rirur covers and snoozes
// in, so that a clock set back or a change of summer time never shows a minute twice.
namespace WallClock {
qint64 minuteOf(const QDateTime &t); // days since the epoch of the Julian calendar * 1440 + minute of day
qint64 secondOf(const QDateTime &t); // the same in seconds
QDate dateOf(qint64 minute);
QTime timeOf(qint64 minute);
QDateTime dateTimeOf(qint64 minute);
}

// A message put off by "Отложить": shown again at `at`, if the row is still what it was.
struct Snooze {
    qint64 id = 0;
    qint64 due = 0;      // the occurrence it stands for (its day names the kind prefix)
    qint64 at = 0;       // the minute to show it again
    int count = 1;       // occurrences it stands for (a missed daily message may be several)
    bool listed = false; // put off from the window of missed messages: comes back there
    QString sum;         // fingerprint of the row when it was put off
    bool operator==(const Snooze &) const = default;
};

// What Rirur remembers between ticks and runs: the last minute a tick covered and the
// snoozed messages. Kept beside the user's other state, never in the data folder.
// A box of birthdays put off: it holds its text, the address book is not read again for it.
struct LaterText {
    qint64 at = 0; // the minute to show it again
    QString text;
    bool operator==(const LaterText &) const = default;
};

struct RirurState {
    qint64 covered = -1; // -1: nothing covered yet ("start now")
    QList<Snooze> snoozes;
    qint64 birthdaysDay = -1; // the Julian day whose birthdays were shown last; -1: none yet
    QList<LaterText> later;

    static QString file(); // $XDG_STATE_HOME/Quillmere Pro/rirur.state (~/.local/state when unset)
    // A missing, empty or unreadable file gives the empty state and false.
    bool load(const QString &path = file());
    // Atomically: a reader sees the old file or the new one, never a part.
    bool save(const QString &path = file()) const;
};
