#include "store/names.h"

namespace Names {
const QStringList &weekdays()
{
    static const QStringList l{"Воскресенье", "Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота"};
    return l;
}
const QStringList &weekdaysAccusative()
{
    static const QStringList l{"Воскресенье", "Понедельник", "Вторник", "Среду", "Четверг", "Пятницу", "Субботу"};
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
