#pragma once
#include <QDate>
#include <QString>
#include <QTime>

// Dates are stored as ISO text and times as HH:MM:SS so that the engine compares and
// sorts them correctly; they are shown in the short forms of the interface language.
namespace Dates {
// A birthday whose year is not known (vCard "--0704") is kept in this year, a leap year
// long past, so that 29 February stays a date; its age is not shown.
constexpr int kNoYear = 1604;

QString toStored(const QDate &d);     // "YYYY-MM-DD", empty for an invalid date
QDate fromStored(const QString &s);   // invalid for anything else
QString timeToStored(const QTime &t); // "HH:MM:SS"
QTime timeFromStored(const QString &s);
QString shortFormat();                 // "dd.MM.yyyy" in Russian, "MM/dd/yyyy" in English
QString shortMask();                   // the input mask of a box that takes that form
QString shortText(const QDate &d);     // in shortFormat()
QDate fromShortText(const QString &s); // strictly in shortFormat(); invalid otherwise (31.02 too)
QString timeText(const QTime &t);      // "HH:mm:ss"
// The stored form of a date value read from the store, shown in shortFormat() (empty stays empty).
QString displayDate(const QString &stored);
}
