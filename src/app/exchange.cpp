#include "app/exchange.h"

#include "interchange/ical.h"
#include "interchange/vcard.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "store/database.h"
#include "store/dberror.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>

#include <functional>

namespace {
const char *kCalendarFilter = QT_TRANSLATE_NOOP("Exchange", "Календарь iCalendar (*.ics)");
const char *kCard4 = QT_TRANSLATE_NOOP("Exchange", "vCard 4.0 (*.vcf)");
const char *kCard3 = QT_TRANSLATE_NOOP("Exchange", "vCard 3.0, для старых телефонов (*.vcf)");

// A modal progress bar for the work; events are let through so it repaints.
template <typename F>
auto withProgress(QWidget *parent, const QString &text, F work)
{
    QProgressDialog bar(text, QString(), 0, 100, parent);
    bar.setObjectName("exchangeProgress");
    bar.setWindowTitle(QCoreApplication::translate("Exchange", "Обмен данными"));
    bar.setWindowModality(Qt::WindowModal);
    bar.setMinimumDuration(300);
    bar.setValue(0);
    return work([&](int p) {
        bar.setValue(p);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

QString withSuffix(QString path, const char *suffix)
{
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += suffix;
    return path;
}

bool mayReplace(const QString &path)
{
    return !QFileInfo::exists(path)
        || Msg::warning(QCoreApplication::translate("Exchange", "Файл %1 уже существует. Заменить его?")
                            .arg(QDir::toNativeSeparators(path)));
}

void showAgain(DataBase &db, const QStringList &names)
{
    for (const QString &n : names)
        if (Dataset *d = db.dataset(n); d && d->isOpen())
            d->reopen();
}
}

namespace Exchange {
void exportCalendar(DataBase &db, QWidget *parent)
{
    const QString path
        = withSuffix(FileDialog::saveFile(parent, QCoreApplication::translate("Exchange", "Экспорт в iCalendar"),
                                          QDir::homePath(), QCoreApplication::translate("Exchange", kCalendarFilter)),
                     ".ics");
    if (path.isEmpty() || !mayReplace(path))
        return;
    try {
        withProgress(parent, QCoreApplication::translate("Exchange", "Запись календаря..."),
                     [&](const ICal::Progress &p) {
                         ICal::exportFile(db, path, p);
                         return 0;
                     });
        Msg::info(QCoreApplication::translate("Exchange", "Записи ежедневника и сообщения записаны в файл %1.")
                      .arg(QDir::toNativeSeparators(path)));
    } catch (const DbError &e) {
        Msg::error(e.text());
    }
}

void importCalendar(DataBase &db, QWidget *parent)
{
    const QString path
        = FileDialog::openFile(parent, QCoreApplication::translate("Exchange", "Импорт из iCalendar"), QDir::homePath(),
                               QCoreApplication::translate("Exchange", kCalendarFilter));
    if (path.isEmpty())
        return;
    try {
        const ICal::Summary s = withProgress(parent, QCoreApplication::translate("Exchange", "Чтение календаря..."),
                                             [&](const ICal::Progress &p) { return ICal::importFile(db, path, p); });
        showAgain(db, {"RecType", "Recs", "RecsB", "Mess", "TyDay"});
        Msg::info(
            QCoreApplication::translate(
                "Exchange",
                "Импорт завершён. Добавлено: %1; пропущено (не представимо в программе): %2; уже были в программе: %3.")
                .arg(s.added)
                .arg(s.skipped)
                .arg(s.present));
    } catch (const DbError &e) {
        Msg::error(e.text());
    }
}

void exportAddresses(DataBase &db, QWidget *parent)
{
    QString filter;
    const QString filters
        = QCoreApplication::translate("Exchange", kCard4) + ";;" + QCoreApplication::translate("Exchange", kCard3);
    const QString path
        = withSuffix(FileDialog::saveFile(parent, QCoreApplication::translate("Exchange", "Экспорт адресов в vCard"),
                                          QDir::homePath(), filters, &filter),
                     ".vcf");
    if (path.isEmpty() || !mayReplace(path))
        return;
    const QString version = filter == QCoreApplication::translate("Exchange", kCard3) ? "3.0" : "4.0";
    try {
        withProgress(parent, QCoreApplication::translate("Exchange", "Запись карточек..."),
                     [&](const VCard::Progress &p) {
                         VCard::exportFile(db, path, version, p);
                         return 0;
                     });
        Msg::info(QCoreApplication::translate("Exchange", "Адреса с их контактами записаны в файл %1 (vCard %2).")
                      .arg(QDir::toNativeSeparators(path), version));
    } catch (const DbError &e) {
        Msg::error(e.text());
    }
}

void importAddresses(DataBase &db, QWidget *parent)
{
    const QString path = FileDialog::openFile(
        parent, QCoreApplication::translate("Exchange", "Импорт адресов из vCard"), QDir::homePath(),
        QCoreApplication::translate("Exchange", "Карточки vCard (*.vcf *.vcard)"));
    if (path.isEmpty())
        return;
    try {
        const VCard::Summary s = withProgress(parent, QCoreApplication::translate("Exchange", "Чтение карточек..."),
                                              [&](const VCard::Progress &p) { return VCard::importFile(db, path, p); });
        showAgain(db, {"ABookType", "ABook", "ABookB", "ContType", "Cont"});
        Msg::info(
            QCoreApplication::translate("Exchange", "Импорт завершён. Добавлено адресов: %1; уже были в программе: %2.")
                .arg(s.added)
                .arg(s.present));
    } catch (const DbError &e) {
        Msg::error(e.text());
    }
}
}
