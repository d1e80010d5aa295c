#pragma once
#include <QDateTime>

// The one clock of both programs; tests set a fixed or moving time.
namespace Clock {
QDateTime now();
inline QDate today()
{
    return now().date();
}
void setFixed(const QDateTime &t); // tests: now() returns t until reset()
void reset();
}
