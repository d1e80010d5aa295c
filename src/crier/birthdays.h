#pragma once
#include <QDate>
#include <QList>
#include <QString>

class DataBase;

// Birthdays of the address book as reminders: read from `ABook.Birthday` whenever asked,
// never copied into the messages, so a corrected date or a new entry counts at once.
namespace Birthdays {
// A stored birthday: "YYYY-MM-DD", or "--MM-DD" or the year Dates::kNoYear when the year is
// not known (year 0).
struct Born {
    int year = 0, month = 0, day = 0;
    bool isValid() const { return month > 0; }
};
Born parse(const QString &stored);
// The day the birthday falls on in a year: 29 February falls on 28 February in common years.
QDate dayIn(const Born &b, int year);

struct Entry {
    qint64 id = 0;
    QString name;
    QDate day;    // the day it falls on
    int age = -1; // the years reached that day; -1 when the year of birth is not known
    bool operator==(const Entry &) const = default;
};
// Every birthday falling on a day of [first, last] (at most a year apart), ordered by day
// and then as the address book orders names. A day before a known year of birth is none.
QList<Entry> between(DataBase &db, const QDate &first, const QDate &last);

QString years(int n); // "1 год", "3 года", "45 лет"
// "Иванова Ольга Петровна, 45 лет"; the name alone when the age is not known.
QString who(const Entry &e);
// On the day: "Сегодня день рождения: Иванова Ольга Петровна, 45 лет".
QString todayText(const Entry &e);
// Days ahead: "Через 3 дня, 08.03.2010, день рождения: Иванова Ольга Петровна, 45 лет"; "Завтра" for one.
QString aheadText(const Entry &e, int days);
}
