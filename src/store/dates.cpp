/*
 * Converts dates and times between Qt values, the fixed text of the store and the text of the
 * interface language. An invalid value becomes an empty string, and text that cannot be read
 * becomes an invalid value.
 */
#include "store/dates.h"

#include "platform/qttranslations.h"

namespace Dates {
QString toStored(const QDate &d)
{
    return d.isValid() ? d.toString("yyyy-MM-dd") : QString();
}
QDate fromStored(const QString &s)
{
    // Only the first ten characters are read, so "2024-03-05 10:20:00" still gives 5 March 2024.
    return QDate::fromString(s.left(10), "yyyy-MM-dd");
}
QString timeToStored(const QTime &t)
{
    return t.isValid() ? t.toString("HH:mm:ss") : QString();
}
QTime timeFromStored(const QString &s)
{
    QTime t = QTime::fromString(s, "HH:mm:ss");
    if (!t.isValid())
        t = QTime::fromString(s, "HH:mm");
    return t;
}
QString shortFormat()
{
    return QtTranslations::current() == QtTranslations::Language::English ? QStringLiteral("MM/dd/yyyy")
                                                                          : QStringLiteral("dd.MM.yyyy");
}
QString shortMask()
{
    // The character after the semicolon, a space, stands for positions not yet typed.
    return QtTranslations::current() == QtTranslations::Language::English ? QStringLiteral("99/99/9999; ")
                                                                          : QStringLiteral("99.99.9999; ");
}
QString shortText(const QDate &d)
{
    return d.isValid() ? d.toString(shortFormat()) : QString();
}
QDate fromShortText(const QString &s)
{
    return QDate::fromString(s.trimmed(), shortFormat());
}
QString timeText(const QTime &t)
{
    return t.isValid() ? t.toString("HH:mm:ss") : QString();
}
QString displayDate(const QString &stored)
{
    // Text that is not a stored date comes back unchanged instead of being lost.
    const QDate d = fromStored(stored);
    return d.isValid() ? shortText(d) : stored;
}
}
