#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariantList>

// The reminder rules shared by both programs: message kinds, the field encoding, the due
// rule and the date selection rule. Dates and times come from the caller (the one clock).
namespace CrierRules {
enum Kind { OneTime = 1, Daily = 2, Weekly = 3, Monthly = 4, Yearly = 5 };

// 1 = Sunday ... 7 = Saturday.
int weekdayNumber(const QDate &d);
// The date text of one-time messages: "dd.MM.yyyy", the same in the editor and both rules.
QString dateText(const QDate &d);
// The kind prefix of a shown message ("Ежедневное сообщение: " ...), kinds 1 to 5, for
// today (Clock); empty for any other code.
QString kindPrefix(int kind);
// The same for the given day: the date, weekday, day and month names in it are that day's.
QString kindPrefix(int kind, const QDate &today);

// A statement with every value bound, in the order of its '?' marks.
struct Statement {
    QString sql;
    QVariantList binds;
};
// Messages due in the minute of `now`.
Statement dueStatement(const QDateTime &now);
// Messages falling on at least one day of [first, last], at any time of day: what a tick
// that catches up a gap reads, once; occurrences() then says when each was due.
Statement fallingBetween(const QDate &first, const QDate &last);

// The fields of a stored row that decide the days it falls on.
struct Schedule {
    int kind = 0;
    QString data;
    int hour = 0, min = 0;
    int day = -1, num = -1, mon = -1;
};
// Whether the message falls on the date: the date selection rule with ondel on.
bool fallsOn(const Schedule &s, const QDate &date);
// The days on which the message was due between two minutes (firstDay at firstTime to
// lastDay at lastTime, both included): how many, and the latest (invalid when none). Dates
// and times apart: a tick asks this of thousands of rows.
struct Occurrences {
    int count = 0;
    QDate latest;
};
Occurrences occurrences(const Schedule &s, const QDate &firstDay, const QTime &firstTime, const QDate &lastDay,
                        const QTime &lastTime);
// Messages falling on a date (time of day ignored); with ondel off only one-time messages.
Statement dateSelection(const QDate &date, bool ondel);

// Every field a save writes, derived from the editor's inputs of one kind. Inputs not used
// by the kind are ignored and written as -1.
struct Fields {
    int typeMess = Daily;
    QString data;  // "dd.MM.yyyy", "--/--", weekday name, "5-го числа", "5-е Марта"
    QString times; // "HH:MM:SS"
    int hour = 0, min = 0;
    int day = -1, num = -1, mon = -1;
};
Fields encode(int kind, const QDate &date, const QTime &time, int weekday, int monthDay, int month);
}
