#pragma once
#include <QDate>
#include <QString>
#include <QTime>

// Dates are stored as ISO text and times as HH:MM:SS so that the engine compares and
// sorts them correctly; they are shown in the Russian short forms whatever the locale.
namespace Dates {
QString toStored(const QDate &d);     // "YYYY-MM-DD", empty for an invalid date
QDate fromStored(const QString &s);   // invalid for anything else
QString timeToStored(const QTime &t); // "HH:MM:SS"
QTime timeFromStored(const QString &s);
QString shortText(const QDate &d);     // "dd.MM.yyyy"
QDate fromShortText(const QString &s); // strict "dd.MM.yyyy"; invalid otherwise (31.02 too)
QString timeText(const QTime &t);      // "HH:mm:ss"
// The stored form of a date value read from the store, shown as "dd.MM.yyyy" (empty stays empty).
QString displayDate(const QString &stored);
}
