/*
 * Builds a row key by joining the parts of a moment as plain numbers.
 */
#include "store/recordid.h"

#include "platform/clock.h"

namespace RecordId {
QString make(const QDateTime &m)
{
    const QDate d = m.date();
    const QTime t = m.time();
    QString s;
    s.reserve(17);
    // Nothing is padded: 5 January 2024, 09:03:07.045 becomes "20241593745".
    s += QString::number(d.year());
    s += QString::number(d.month());
    s += QString::number(d.day());
    s += QString::number(t.hour());
    s += QString::number(t.minute());
    s += QString::number(t.second());
    s += QString::number(t.msec());
    return s;
}
QString make()
{
    return make(Clock::now());
}
}
