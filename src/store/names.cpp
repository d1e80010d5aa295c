/*
 * Keeps the fixed Russian words that records store and turns them into the interface language for
 * display. The list functions return static lists, built on first use and shared by reference for
 * the rest of the run. Stored text stays Russian whatever the language, so comparisons with it
 * keep working, while shown() and shownValue() translate copies. shownValue() goes from cheap
 * tests to a hash of known words, then to patterns for reminder days, and gives back its input
 * when nothing fits.
 */
#include "store/names.h"

#include "platform/qttranslations.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>

namespace Names {
namespace {
// The reference rows made at first start: looked up by the rules, shown translated.
const char *const kReference[]
    = {QT_TRANSLATE_NOOP("Names", "Не контролируется"), QT_TRANSLATE_NOOP("Names", "В работе"),
       QT_TRANSLATE_NOOP("Names", "Выполнено"),         QT_TRANSLATE_NOOP("Names", "Просрочено"),
       QT_TRANSLATE_NOOP("Names", "Одноразовое"),       QT_TRANSLATE_NOOP("Names", "Ежедневное"),
       QT_TRANSLATE_NOOP("Names", "Еженедельное"),      QT_TRANSLATE_NOOP("Names", "Ежемесячное"),
       QT_TRANSLATE_NOOP("Names", "Ежегодное"),         QT_TRANSLATE_NOOP("Names", "Без группы"),
       QT_TRANSLATE_NOOP("Names", "Отсутствует"),       QT_TRANSLATE_NOOP("Names", "Телефон"),
       QT_TRANSLATE_NOOP("Names", "Мобильный"),         QT_TRANSLATE_NOOP("Names", "E-mail"),
       QT_TRANSLATE_NOOP("Names", "Почтовый адрес"),    QT_TRANSLATE_NOOP("Names", "Сайт")};

// Qt looks the text up by its UTF-8 bytes in the context "Names", the one the QT_TRANSLATE_NOOP
// marks use; without a translation the source text comes back.
QString translated(const QString &stored)
{
    return QCoreApplication::translate("Names", stored.toUtf8().constData());
}
}

const QStringList &weekdays()
{
    // The macro only marks the text for the translation tools, so the list holds the Russian
    // words. Sunday at index 0 fits QDate::dayOfWeek() % 7: Sunday, 7, gives 0 and Wednesday, 3,
    // gives 3.
    static const QStringList l{QT_TRANSLATE_NOOP("Names", "Воскресенье"), QT_TRANSLATE_NOOP("Names", "Понедельник"),
                               QT_TRANSLATE_NOOP("Names", "Вторник"),     QT_TRANSLATE_NOOP("Names", "Среда"),
                               QT_TRANSLATE_NOOP("Names", "Четверг"),     QT_TRANSLATE_NOOP("Names", "Пятница"),
                               QT_TRANSLATE_NOOP("Names", "Суббота")};
    return l;
}
const QStringList &weekdaysAccusative()
{
    // Translated on the first call and then kept, so the translator must be installed before that
    // call.
    static const QStringList l{
        QCoreApplication::translate("Names", "Воскресенье"), QCoreApplication::translate("Names", "Понедельник"),
        QCoreApplication::translate("Names", "Вторник"),     QCoreApplication::translate("Names", "Среду"),
        QCoreApplication::translate("Names", "Четверг"),     QCoreApplication::translate("Names", "Пятницу"),
        QCoreApplication::translate("Names", "Субботу")};
    return l;
}
const QStringList &monthsGenitive()
{
    static const QStringList l{QT_TRANSLATE_NOOP("Names", "Января"),   QT_TRANSLATE_NOOP("Names", "Февраля"),
                               QT_TRANSLATE_NOOP("Names", "Марта"),    QT_TRANSLATE_NOOP("Names", "Апреля"),
                               QT_TRANSLATE_NOOP("Names", "Мая"),      QT_TRANSLATE_NOOP("Names", "Июня"),
                               QT_TRANSLATE_NOOP("Names", "Июля"),     QT_TRANSLATE_NOOP("Names", "Августа"),
                               QT_TRANSLATE_NOOP("Names", "Сентября"), QT_TRANSLATE_NOOP("Names", "Октября"),
                               QT_TRANSLATE_NOOP("Names", "Ноября"),   QT_TRANSLATE_NOOP("Names", "Декабря")};
    return l;
}
const QStringList &sexes()
{
    static const QStringList l{QT_TRANSLATE_NOOP("Names", "Не требуется"), QT_TRANSLATE_NOOP("Names", "Мужчина"),
                               QT_TRANSLATE_NOOP("Names", "Женщина")};
    return l;
}
QString absent()
{
    return QStringLiteral("Отсутствует");
}

QStringList shown(const QStringList &stored)
{
    QStringList out;
    out.reserve(stored.size());
    for (const QString &s : stored)
        out << translated(s);
    return out;
}

QString shownValue(const QString &stored)
{
    // No table word or day text is longer than 24 characters, so long notes skip the lookup.
    if (QtTranslations::current() == QtTranslations::Language::Russian || stored.size() > 24)
        return stored;
    // Made once, the first time a grid asks in English.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        // The accusative list is left out, as its words are already translated.
        for (const QStringList *l : {&weekdays(), &monthsGenitive(), &sexes()})
            for (const QString &s : *l)
                t.insert(s, translated(s));
        for (const char *s : kReference)
            t.insert(QString::fromUtf8(s), translated(QString::fromUtf8(s)));
        return t;
    }();
    const auto it = table.constFind(stored);
    if (it != table.constEnd())
        return *it;
    // A reminder's day of the month, and its day of the year.
    static const QRegularExpression monthDay(QStringLiteral("^(\\d{1,2})-го числа$")),
        yearDay(QStringLiteral("^(\\d{1,2})-е (\\S+)$"));
    // Both day forms contain a hyphen, so this spares other text two regular expressions.
    if (!stored.contains(QLatin1Char('-')))
        return stored;
    if (const auto m = monthDay.match(stored); m.hasMatch())
        return QCoreApplication::translate("Names", "%1-го числа").arg(m.captured(1));
    // "5-е Марта" splits into "5" and "Марта". The word must be a known month, so "5-е место"
    // comes back unchanged.
    if (const auto m = yearDay.match(stored); m.hasMatch() && monthsGenitive().contains(m.captured(2)))
        return QCoreApplication::translate("Names", "%1-е %2").arg(m.captured(1), translated(m.captured(2)));
    return stored;
}
}
