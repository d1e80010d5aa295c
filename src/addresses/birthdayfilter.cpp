#include "addresses/birthdayfilter.h"

#include "addresses/addressespage.h"
#include "crier/birthdays.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "store/database.h"
#include "store/dataset.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include <QCoreApplication>
#include <QStringList>

namespace BirthdayFilter {
QString caption()
{
    return QCoreApplication::translate("BirthdayFilter", "Ближайшие дни рождения");
}

Selection selection(const QDate &today)
{
    // The order is the days left, which no column holds: the rows are looked up in the
    // order the rules give, by their place in a list of keys.
    QStringList keys;
    for (const Birthdays::Entry &b : Birthdays::between(App::db(), today, today.addDays(kDays - 1)))
        keys << QString::number(b.id);
    return {QStringLiteral("Select * From ABook\nWhere instr(?, ',' || IDRec || ',') > 0\n"
                           "Order By instr(?, ',' || IDRec || ',')"),
            {',' + keys.join(',') + ',', ',' + keys.join(',') + ','}};
}
}

void AddressesPage::selectNearBirthdays()
{
    const BirthdayFilter::Selection s = BirthdayFilter::selection(Clock::today());
    select(s.sql, s.binds, BirthdayFilter::caption());
    if (Settings::current().info && App::db()["ABook"].isEmpty())
        Msg::info(QCoreApplication::translate("BirthdayFilter", "Дней рождения в ближайшие %1 дней не обнаружено!")
                      .arg(BirthdayFilter::kDays));
}
