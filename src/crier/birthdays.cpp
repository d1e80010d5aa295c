/*
 * Finds the address book birthdays that fall within a range of days and words them as reminders.
 * between() drives the work: it narrows the rows by month and day in SQL, reads each stored text
 * with parse(), and places it in each calendar year of the range with dayIn(). The entries it
 * returns feed the text functions, which add the age through who() and years(). Russian plurals
 * are chosen here, while other languages take theirs from the loaded translation.
 */
#include "crier/birthdays.h"

#include "platform/qttranslations.h"
#include "store/database.h"
#include "store/dates.h"

#include <QCoreApplication>
#include <QSet>
#include <QSqlQuery>
#include <QVariantList>

#include <algorithm>

namespace Birthdays {

// Anything that fails a check gives a default Born, whose month 0 makes isValid() false. okYear
// starts true because the short form has no year to convert.
Born parse(const QString &stored)
{
    Born b;
    const QString s = stored.trimmed();
    bool okYear = true, okMonth = false, okDay = false;
    if (s.size() == 10 && s[4] == '-' && s[7] == '-')
        b.year = s.left(4).toInt(&okYear);
    else if (!(s.size() == 7 && s.startsWith(QLatin1String("--")) && s[4] == '-'))
        return {};
    // Counting from the end serves both forms: "1965-03-08" and "--03-08" both give month 3 and
    // day 8.
    b.month = s.mid(s.size() - 5, 2).toInt(&okMonth);
    b.day = s.right(2).toInt(&okDay);
    // The day must exist in some year: 29 February is checked against a leap year.
    if (!okYear || !okMonth || !okDay || !QDate(2000, b.month, b.day).isValid() || (b.year != 0 && b.year < 1))
        return {};
    // This catches 2001-02-29, which passed the leap year check above. Year 0 is left out because
    // QDate has no such year.
    if (b.year != 0 && !QDate(b.year, b.month, b.day).isValid())
        return {};
    if (b.year == Dates::kNoYear) // what an import keeps for a birthday without its year
        b.year = 0;
    return b;
}

QDate dayIn(const Born &b, int year)
{
    if (!b.isValid())
        return {};
    if (b.month == 2 && b.day == 29 && !QDate::isLeapYear(year))
        return QDate(year, 2, 28);
    return QDate(year, b.month, b.day);
}

QList<Entry> between(DataBase &db, const QDate &first, const QDate &last)
{
    QList<Entry> out;
    if (!first.isValid() || !last.isValid() || last < first)
        return out;
    // Only the rows whose month and day can fall in the range are read: a tick looks at
    // one or a few days of an address book of thousands.
    QSet<QString> monthDays;
    // From 365 days on, the range holds every ordinary month and day, so a filter would leave out
    // nothing useful and only add hundreds of bound values.
    const bool wholeYear = first.daysTo(last) >= 365;
    if (!wholeYear)
        for (QDate d = first; d <= last; d = d.addDays(1)) {
            monthDays.insert(d.toString(QStringLiteral("MM-dd")));
            // dayIn() moves 29 February to this day in a common year, so those rows must be read
            // too, or the SQL would drop them.
            if (d.month() == 2 && d.day() == 28 && !QDate::isLeapYear(d.year()))
                monthDays.insert(QStringLiteral("02-29"));
        }
    QString sql = QStringLiteral("Select IDRec, Name, Birthday From ABook Where Birthday <> ''");
    QVariantList binds;
    if (!wholeYear) {
        sql += QStringLiteral(" And substr(Birthday, -5) In (%1)")
                   .arg(QStringList(monthDays.size(), QStringLiteral("?")).join(','));
        for (const QString &md : std::as_const(monthDays))
            binds << md;
    }
    sql += QStringLiteral(" Order By Name COLLATE QMRU");
    QSqlQuery q = db.exec(sql, binds);
    while (q.next()) {
        const Born b = parse(q.value(2).toString());
        if (!b.isValid())
            continue;
        // A range may cross New Year. For 30.12.2023 to 02.01.2024, a birthday on 1 January is
        // rejected for 2023 and kept for 2024. The year of birth itself gives no entry, so a known
        // age starts at 1.
        for (int year = first.year(); year <= last.year(); ++year) {
            const QDate day = dayIn(b, year);
            if (day < first || day > last || (b.year != 0 && year <= b.year))
                continue;
            out.append({q.value(0).toLongLong(), q.value(1).toString(), day, b.year != 0 ? year - b.year : -1});
        }
    }
    // The sort must be stable: it keeps the name order of the query among entries of the same day.
    std::stable_sort(out.begin(), out.end(), [](const Entry &a, const Entry &b) { return a.day < b.day; });
    return out;
}

// Russian plural forms are picked here: the source language has no translation loaded to pick them.
bool fewForm(int n)
{
    // 22 takes this form, but 12 to 14 do not, although they end in 2 to 4.
    const int last = n % 10, lastTwo = n % 100;
    return last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14);
}
bool oneForm(int n)
{
    return n % 10 == 1 && n % 100 != 11;
}

QString years(int n)
{
    if (QtTranslations::current() == QtTranslations::Language::Russian)
        return QString::number(n)
            + (oneForm(n)       ? QStringLiteral(" год")
                   : fewForm(n) ? QStringLiteral(" года")
                                : QStringLiteral(" лет"));
    return QCoreApplication::translate("Birthdays", "%n лет", nullptr, n);
}

QString who(const Entry &e)
{
    return e.age >= 0 ? e.name + QStringLiteral(", ") + years(e.age) : e.name;
}

QString todayText(const Entry &e)
{
    return QCoreApplication::translate("Birthdays", "Сегодня день рождения: %1").arg(who(e));
}

QString aheadText(const Entry &e, int days)
{
    const QString date = e.day.toString(QStringLiteral("dd.MM.yyyy"));
    if (days == 1)
        return QCoreApplication::translate("Birthdays", "Завтра, %1, день рождения: %2").arg(date, who(e));
    // The number is passed as text so that one arg() call fills all four places; a "%1" inside a
    // name is then not taken for a place.
    if (QtTranslations::current() == QtTranslations::Language::Russian)
        return QStringLiteral("Через %1 %2, %3, день рождения: %4")
            .arg(QString::number(days),
                 oneForm(days)       ? QStringLiteral("день")
                     : fewForm(days) ? QStringLiteral("дня")
                                     : QStringLiteral("дней"),
                 date, who(e));
    return QCoreApplication::translate("Birthdays", "Через %n дней, %1, день рождения: %2", nullptr, days)
        .arg(date, who(e));
}
}
