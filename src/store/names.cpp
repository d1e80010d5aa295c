#include "store/names.h"

#include <QCoreApplication>

namespace Names {
// Weekdays, months and sexes are stored in the records and matched by the rules: not translated;
// the accusative weekdays only ever complete a status text.
const QStringList &weekdays()
{
    static const QStringList l{"Воскресенье", "Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота"};
    return l;
}
const QStringList &weekdaysAccusative()
{
    static const QStringList l{
        QCoreApplication::translate("Names", "Воскресенье"), QCoreApplication::translate("Names", "Понедельник"),
        QCoreApplication::translate("Names", "Вторник"),     QCoreApplication::translate("Names", "Среду"),
        QCoreApplication::translate("Names", "Четверг"),     QCoreApplication::translate("Names", "Пятницу"),
        QCoreApplication::translate("Names", "Субботу")};
    return l;
}
const QStringList &monthsGenitive()
{
    static const QStringList l{"Января", "Февраля", "Марта",    "Апреля",  "Мая",    "Июня",
                               "Июля",   "Августа", "Сентября", "Октября", "Ноября", "Декабря"};
    return l;
}
const QStringList &sexes()
{
    static const QStringList l{"Не требуется", "Мужчина", "Женщина"};
    return l;
}
}
