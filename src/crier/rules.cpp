/*
 * Decides on which days and minutes a reminder falls due, both as SQL with bound values and as
 * plain comparisons on a row already read. encode() derives the fields that both forms compare, so
 * the weekday numbering and the date text must stay the same in all of them. fallingBetween()
 * ignores the time of day, so its rows are only candidates, which occurrences() narrows down by
 * calling fallsOn() for the days of the gap. No statement is run here; the caller does that.
 */
#include "crier/rules.h"

#include "platform/clock.h"
#include "store/dates.h"
#include "store/names.h"

#include <QCoreApplication>

namespace CrierRules {
// The remainder moves Qt's Sunday to the front: Sunday gives 7 % 7 + 1 = 1, Monday 1 % 7 + 1 = 2,
// Saturday 6 % 7 + 1 = 7.
int weekdayNumber(const QDate &d)
{
    // Qt counts Monday = 1 ... Sunday = 7.
    return d.dayOfWeek() % 7 + 1;
}

QString dateText(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// The wording comes from the day passed in, not from the row's own fields, so the caller must pass
// the day the message fell on; another day would name the wrong date.
QString kindPrefix(int kind, const QDate &today)
{
    switch (kind) {
    case OneTime:
        return QCoreApplication::translate("CrierRules", "Сообщение на ") + Dates::shortText(today)
            + QStringLiteral(": ");
    case Daily: return QCoreApplication::translate("CrierRules", "Ежедневное сообщение: ");
    case Weekly:
        return QCoreApplication::translate("CrierRules", "Еженедельное сообщение, день недели - ")
            + Names::shownValue(Names::weekdays().value(weekdayNumber(today) - 1)) + QStringLiteral(": ");
    case Monthly:
        return QCoreApplication::translate("CrierRules", "Ежемесячное сообщение на ") + QString::number(today.day())
            + QCoreApplication::translate("CrierRules", "-е число") + QStringLiteral(": ");
    case Yearly:
        return QCoreApplication::translate("CrierRules", "Ежегодное сообщение на ") + QString::number(today.day())
            + QCoreApplication::translate("CrierRules", "-е ")
            + Names::shownValue(Names::monthsGenitive().value(today.month() - 1)) + QStringLiteral(": ");
    default: return QString();
    }
}

QString kindPrefix(int kind)
{
    return kindPrefix(kind, Clock::today());
}

Statement dueStatement(const QDateTime &now)
{
    const QDate d = now.date();
    const QTime t = now.time();
    // The kinds are alternatives inside one outer bracket, and the hour and minute then apply to
    // them all. The day of the month is bound twice because kinds 4 and 5 each compare `Num`.
    return {QStringLiteral("Select * from crier\n"
                           "where((((`TypeMess` = 1) and (`Data` = ?)) OR ((`TypeMess` = 3) and (`Day` = ?)) OR "
                           "(`TypeMess` = 2) OR ((`TypeMess` = 4) and (`Num` = ?)) OR ((`TypeMess` = 5) and "
                           "(`Num` = ?) and (`Mon` = ?))) and((`Hour` = ?)and(`Min` = ?)))"),
            {dateText(d), weekdayNumber(d), d.day(), d.day(), d.month(), t.hour(), t.minute()}};
}

// Expects first not to be after last. For 30 January to 2 February the month days are 30, 31, 1, 2
// and the pairs (30, 1), (31, 1), (1, 2), (2, 2).
Statement fallingBetween(const QDate &first, const QDate &last)
{
    // Each kind's condition lists the values of the days in the range, bound one by one;
    // a kind whose values all occur needs no list.
    QStringList dates;
    QList<int> weekdays, monthDays;
    QList<QPair<int, int>> dayMonths;
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        dates << dateText(d);
        if (!weekdays.contains(weekdayNumber(d)))
            weekdays << weekdayNumber(d);
        if (!monthDays.contains(d.day()))
            monthDays << d.day();
        // A range of more than a year meets the same day and month again; one pair is enough.
        if (!dayMonths.contains({d.day(), d.month()}))
            dayMonths.append({d.day(), d.month()});
    }
    QVariantList binds;
    // Returns the marks and appends the values to binds in the same step, so the calls must be
    // made in the order in which their text stands in the statement.
    auto list = [&binds](const auto &values) {
        QStringList marks;
        for (const auto &v : values) {
            marks << QStringLiteral("?");
            binds << v;
        }
        return marks.join(QStringLiteral(", "));
    };
    QString sql = QStringLiteral("Select * from crier\nwhere((`TypeMess` = 1) and (`Data` in (") + list(dates)
        + QStringLiteral("))) OR (`TypeMess` = 2)");
    // Only the chosen branch is evaluated, so a full week adds neither marks nor values to binds.
    sql += weekdays.size() == 7
        ? QStringLiteral(" OR (`TypeMess` = 3)")
        : QStringLiteral(" OR ((`TypeMess` = 3) and (`Day` in (") + list(weekdays) + QStringLiteral(")))");
    // Distinct days count here, not the length of the range: 15 February to 17 March is 31 days in
    // a common year but lacks the 29th, 30th and 31st.
    sql += monthDays.size() == 31
        ? QStringLiteral(" OR (`TypeMess` = 4)")
        : QStringLiteral(" OR ((`TypeMess` = 4) and (`Num` in (") + list(monthDays) + QStringLiteral(")))");
    QStringList pairs;
    for (const auto &[day, month] : std::as_const(dayMonths)) {
        pairs << QStringLiteral("((`Num` = ?) and (`Mon` = ?))");
        binds << day << month;
    }
    sql += QStringLiteral(" OR ((`TypeMess` = 5) and (") + pairs.join(QStringLiteral(" OR "))
        + QStringLiteral("))\nOrder By `IDRecord`");
    return {sql, binds};
}

// The -1 defaults of day, num and mon equal no real date part, so a row without the field its kind
// needs falls on no day.
bool fallsOn(const Schedule &s, const QDate &date)
{
    switch (s.kind) {
    case OneTime: return s.data == dateText(date);
    case Daily: return true;
    case Weekly: return s.day == weekdayNumber(date);
    case Monthly: return s.num == date.day();
    case Yearly: return s.num == date.day() && s.mon == date.month();
    default: return false;
    }
}

Occurrences occurrences(const Schedule &s, const QDate &firstDay, const QTime &firstTime, const QDate &lastDay,
                        const QTime &lastTime)
{
    Occurrences o;
    // Such a time matches no minute of any day, so the row was never due.
    if (s.hour < 0 || s.hour > 23 || s.min < 0 || s.min > 59)
        return o;
    // Minutes since midnight, 08:30 being 510; seconds are dropped, so both end minutes count in
    // full.
    const int at = s.hour * 60 + s.min;
    const int first = firstTime.hour() * 60 + firstTime.minute(), last = lastTime.hour() * 60 + lastTime.minute();
    for (QDate d = firstDay; d <= lastDay; d = d.addDays(1)) {
        // The times cut only the two end days. From the 1st at 10:00 to the 3rd at 09:00, a daily
        // message at 09:30 (570) is before 600 on the 1st and after 540 on the 3rd, so only the
        // 2nd counts.
        if ((d == firstDay && at < first) || (d == lastDay && at > last) || !fallsOn(s, d))
            continue;
        ++o.count;
        o.latest = d;
    }
    return o;
}

Statement dateSelection(const QDate &date, bool ondel)
{
    if (!ondel)
        return {QStringLiteral("Select * from Rirur\nwhere((`TypeMess` = 1) and (`Data` = ?))\nOrder By Times"),
                {dateText(date)}};
    return {QStringLiteral("Select * from Rirur\n"
                           "where(((`TypeMess` = 1) and (`Data` = ?)) OR ((`TypeMess` = 3) and (`Day` = ?)) OR "
                           "(`TypeMess` = 2) OR ((`TypeMess` = 4) and (`Num` = ?)) OR ((`TypeMess` = 5) and "
                           "(`Num` = ?) and (`Mon` = ?)))\n"
                           "Order By Times"),
            {dateText(date), weekdayNumber(date), date.day(), date.day(), date.month()}};
}

// Fields a kind does not set keep their -1, and an unknown kind also leaves data empty. Weekday
// and month count from 1, hence the - 1 when their names are looked up.
Fields encode(int kind, const QDate &date, const QTime &time, int weekday, int monthDay, int month)
{
    Fields f;
    f.typeMess = kind;
    f.times = Dates::timeToStored(time);
    f.hour = time.hour();
    f.min = time.minute();
    // Data is a stored value, shown as it was written: not translated.
    switch (kind) {
    case OneTime: f.data = dateText(date).left(10); break;
    case Daily: f.data = QStringLiteral("--/--"); break;
    case Weekly:
        f.day = weekday;
        f.data = Names::weekdays().value(weekday - 1);
        break;
    case Monthly:
        f.num = monthDay;
        f.data = QString::number(monthDay) + QStringLiteral("-го числа");
        break;
    case Yearly:
        f.num = monthDay;
        f.mon = month;
        f.data = QString::number(monthDay) + QStringLiteral("-е ") + Names::monthsGenitive().value(month - 1);
        break;
    default: break;
    }
    return f;
}
}
