#pragma once
#include <QStringList>

// The shared name tables of both programs, loaded once.
namespace Names {
// Stored in the records and matched by the rules, so never translated; shown() gives the
// copy a list or grid shows.
const QStringList &weekdays();           // Sunday first
const QStringList &weekdaysAccusative(); // the form after "на", translated: only ever shown
const QStringList &monthsGenitive();     // January first
const QStringList &sexes();              // "Не требуется", "Мужчина", "Женщина"
// The stored remark of an address and name of a vault link when there is none.
QString absent(); // "Отсутствует"

// Stored values in the interface language, in the same order (an index picks the stored one).
QStringList shown(const QStringList &stored);
// A stored value of the tables above, of the reference rows (states, message kinds, the
// group "Без группы") or a reminder's day ("5-го числа", "5-е Марта") as shown; any other
// text as it is. The stored value itself while the interface is Russian.
QString shownValue(const QString &stored);
}
