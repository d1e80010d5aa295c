#pragma once
#include <QStringList>

// The shared name tables of both programs, loaded once.
namespace Names {
const QStringList &weekdays();           // Sunday first
const QStringList &weekdaysAccusative(); // the form after "на"
const QStringList &monthsGenitive();     // January first
const QStringList &sexes();              // "Не требуется", "Мужчина", "Женщина"
}
