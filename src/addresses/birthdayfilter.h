#pragma once
#include <QDate>
#include <QString>
#include <QVariantList>

// The filter "Ближайшие дни рождения": the entries whose birthday falls in the coming days,
// today included, the nearest first.
namespace BirthdayFilter {
constexpr int kDays = 30;
QString caption(); // "Ближайшие дни рождения"
struct Selection {
    QString sql;
    QVariantList binds;
};
// The page's selection for the days from `today` on (reads the address book once).
Selection selection(const QDate &today);
}
