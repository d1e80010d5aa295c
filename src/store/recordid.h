#pragma once
#include <QDateTime>
#include <QString>

// The text key of a row: year, month, day, hour, minute, second and millisecond of
// its creation in decimal, joined without separators or leading zeros (10 to 17 characters).
namespace RecordId {
QString make(const QDateTime &moment);
QString make(); // from Clock::now()
}
