#include "crier/rules.h"
#include "platform/clock.h"
#include "store/dates.h"
#include "store/names.h"

namespace CrierRules {
int weekdayNumber(const QDate &d)
{
    // Qt counts Monday = 1 ... Sunday = 7.
    return d.dayOfWeek() % 7 + 1;
}

QString dateText(const QDate &d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

QString kindPrefix(int kind, const QDate &today)
{
    switch (kind) {
    case OneTime:
        return QStringLiteral("Сообщение на ") + dateText(today) + QStringLiteral(": ");
    case Daily:
        return QStringLiteral("Ежедневное сообщение: ");
    case Weekly:
        return QStringLiteral("Еженедельное сообщение, день недели - ") + Names::weekdays().value(weekdayNumber(today) - 1)
               + QStringLiteral(": ");
    case Monthly:
        return QStringLiteral("Ежемесячное сообщение на ") + QString::number(today.day()) + QStringLiteral("-е число")
               + QStringLiteral(": ");
    case Yearly:
        return QStringLiteral("Ежегодное сообщение на ") + QString::number(today.day()) + QStringLiteral("-е ")
               + Names::monthsGenitive().value(today.month() - 1) + QStringLiteral(": ");
    default:
        return QString();
    }
}

QString kindPrefix(int kind) { return kindPrefix(kind, Clock::today()); }

Statement dueStatement(const QDateTime &now)
{
    const QDate d = now.date();
    const QTime t = now.time();
    return {QStringLiteral("Select * from crier\n"
                           "where((((`TypeMess` = 1) and (`Data` = ?)) OR ((`TypeMess` = 3) and (`Day` = ?)) OR "
                           "(`TypeMess` = 2) OR ((`TypeMess` = 4) and (`Num` = ?)) OR ((`TypeMess` = 5) and "
                           "(`Num` = ?) and (`Mon` = ?))) and((`Hour` = ?)and(`Min` = ?)))"),
            {dateText(d), weekdayNumber(d), d.day(), d.day(), d.month(), t.hour(), t.minute()}};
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

Fields encode(int kind, const QDate &date, const QTime &time, int weekday, int monthDay, int month)
{
    Fields f;
    f.typeMess = kind;
    f.times = Dates::timeToStored(time);
    f.hour = time.hour();
    f.min = time.minute();
    switch (kind) {
    case OneTime:
        f.data = dateText(date).left(10);
        break;
    case Daily:
        f.data = QStringLiteral("--/--");
        break;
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
    default:
        break;
    }
    return f;
}
}
