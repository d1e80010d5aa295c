/*
 * Carries out the calendar and address exchange commands: asks for a path, does the work on a
 * second thread and reports the outcome. An empty path ends a command silently. inBackground gives
 * the work its own connection, a progress callback and a cancel flag, and throws the work's error
 * again on the calling thread, where a DbError becomes a message box. Exports turn the flag into
 * an exception through stopping; imports receive the flag itself and, once they succeed, have the
 * open datasets read again.
 */
#include "app/exchange.h"

#include "interchange/ical.h"
#include "interchange/vcard.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "store/database.h"
#include "store/dberror.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>
#include <QRadioButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <exception>
#include <functional>
#include <optional>

namespace {
// Only marked for translation here and translated where used, because these constants are set up
// before the application object installs its language.
const char *kCalendarFilter = QT_TRANSLATE_NOOP("Exchange", "Календарь iCalendar (*.ics)");
const char *kCard4 = QT_TRANSLATE_NOOP("Exchange", "vCard 4.0 (*.vcf)");
const char *kCard3 = QT_TRANSLATE_NOOP("Exchange", "vCard 3.0, для старых телефонов (*.vcf)");

// Work on a thread and a database connection of its own, while the window stays alive
// behind a progress dialog whose "Отмена" stops it; a stopped or failed import changes
// nothing (its transaction is rolled back), a stopped export leaves the file as it was
// (it is written under another name and renamed at the end), and the error is thrown here.
template <typename Result>
Result inBackground(
    DataBase &db, QWidget *parent, const QString &text, const QString &stopping,
    const std::function<Result(DataBase &, const std::function<void(int)> &, const std::atomic_bool *)> &work)
{
    // The caller waits inside this function until the thread has ended, which is why the lambdas
    // here and in the callers may capture locals by reference.
    QProgressDialog bar(text, QCoreApplication::translate("Exchange", "Отмена"), 0, 100, parent);
    bar.setObjectName("exchangeProgress");
    bar.setWindowTitle(QCoreApplication::translate("Exchange", "Обмен данными"));
    bar.setWindowModality(Qt::WindowModal);
    bar.setMinimumDuration(300);
    // Both are off so that the dialog does not reset or close itself on reaching its maximum; it
    // goes away when this function returns.
    bar.setAutoClose(false);
    bar.setAutoReset(false);
    bar.setValue(0);
    // cancel and percent are atomic because both threads use them during the work. result and
    // error need no lock: the thread writes them and this side reads them after wait.
    std::atomic_bool cancel{false};
    std::atomic_int percent{0};
    std::optional<Result> result;
    std::exception_ptr error;
    // Read before the thread starts, so the thread's code never touches db, which the window goes
    // on using.
    const QString file = db.file();
    QThread *thread = QThread::create([&] {
        try {
            // Built inside the thread, so the connection is opened, used and destroyed there.
            DataBase worker(QStringLiteral("QuillmereExchange"));
            worker.setFile(file);
            worker.connectDb();
            result = work(
                worker, [&](int p) { percent = p; }, &cancel);
        } catch (...) {
            // An exception leaving the thread's function would end the whole program, so one of
            // any type is kept here and thrown again below.
            error = std::current_exception();
        }
    });
    QEventLoop loop;
    // Connected before the start, so that even a very short run cannot finish unnoticed.
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    QObject::connect(&bar, &QProgressDialog::canceled, &bar, [&] {
        // This only asks for a stop. The work goes on until it next looks at the flag, and the
        // loop below keeps waiting for it, hence the changed label.
        cancel = true;
        bar.setLabelText(stopping);
    });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &bar, [&] {
        if (bar.wasCanceled())
            cancel = true; // Escape, or the button
        // Held to 0..99: the work may report 100 while its thread is still closing the connection,
        // and the bar then stays at 99.
        bar.setValue(qBound(0, percent.load(), 99));
    });
    // The bar is polled every 50 ms instead of being set by the work, since widgets may be touched
    // from the window's thread alone.
    tick.start(50);
    thread->start();
    // Should the thread end between this test and exec, the quit call is already waiting in this
    // thread's event queue and ends the loop as soon as it runs.
    if (!thread->isFinished())
        loop.exec();
    // finished is emitted shortly before the thread has really ended, and a QThread must not be
    // deleted while it runs.
    thread->wait();
    delete thread;
    tick.stop();
    // Has to precede the return: after an error result is empty and must not be read.
    if (error)
        std::rethrow_exception(error);
    return *result;
}

// An export's progress that stops it once cancel is set: the file being written is
// dropped unfinished, and what stood under its name before stays.
std::function<void(int)> stopping(const QString &path, const std::function<void(int)> &progress,
                                  const std::atomic_bool *cancel)
{
    // Everything is captured by value, but cancel is a pointer, so the flag must outlive the
    // returned function; it does, as it lives in inBackground. The exception is thrown out of the
    // exporter's own progress call, which is how the export gets broken off.
    return [=](int p) {
        // A cancel noticed at 97 throws; at 100 it is passed over, so an export that reports
        // itself complete is not announced as stopped.
        if (p < 100 && cancel->load())
            throw DbError(QCoreApplication::translate("Exchange", "Экспорт прерван. Файл %1 не изменён.")
                              .arg(QDir::toNativeSeparators(path)));
        progress(p);
    };
}

// "notes" becomes "notes.ics", while "notes.txt" is kept as typed. An empty path stays empty,
// because callers take it to mean that the dialog was cancelled.
QString withSuffix(QString path, const char *suffix)
{
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += suffix;
    return path;
}

// Asked after withSuffix, since the added suffix can lead to an existing file other than the name
// picked in the dialog. A free name passes without a question.
bool mayReplace(const QString &path)
{
    return !QFileInfo::exists(path)
        || Msg::warning(QCoreApplication::translate("Exchange", "Файл %1 уже существует. Заменить его?")
                            .arg(QDir::toNativeSeparators(path)));
}

// The import wrote through another connection, so datasets already open still hold the rows read
// before it. Names without a dataset, and closed datasets, are passed over.
void showAgain(DataBase &db, const QStringList &names)
{
    for (const QString &n : names)
        if (Dataset *d = db.dataset(n); d && d->isOpen())
            d->reopen();
}

// What was skipped because it could not be read, and where the first such item was.
QString errorsText(int skipped, int errors, const QString &file, int line, const QString &why)
{
    // Items skipped without an error add no text here; the calendar report counts them in its own
    // sentence.
    if (errors == 0)
        return {};
    // The path and the reason go in with one arg call, which fills %4 and %5 together; in separate
    // calls a path containing "%5" would swallow the reason.
    return QCoreApplication::translate("Exchange", " Пропущено: %1, из них с ошибками: %2 — строка %3 файла %4: %5.")
        .arg(skipped)
        .arg(errors)
        .arg(line)
        .arg(QDir::toNativeSeparators(file), why);
}

// A file picked in a folder of one-calendar files (as several programs keep them)
// stands for the whole folder when the user says so.
QString fileOrFolder(const QString &path, const QStringList &patterns, const char *question)
{
    // The picked file is itself among the matches, hence the minus one: four matching files give 3
    // others and the question, a lone file gives 0 and no question. The question's %1 is the count
    // and %2 the folder, in whatever order the text places them.
    const QFileInfo fi(path);
    const int others = int(fi.dir().entryList(patterns, QDir::Files).size()) - 1;
    if (others > 0
        && Msg::confirm(QCoreApplication::translate("Exchange", question)
                            .arg(others)
                            .arg(QDir::toNativeSeparators(fi.absolutePath()))))
        return fi.absolutePath();
    return path;
}

bool g_todosAsEvents = false, g_birthdays = false; // the dialog's last choice, for the session
}

CalendarExportOptions::CalendarExportOptions(QWidget *parent) : QDialog(parent)
{
    setObjectName("CalendarExportOptions");
    setWindowTitle(tr("Экспорт в iCalendar"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Записи ежедневника:"), this));
    m_todos = new QRadioButton(tr("как &задачи (VTODO)"), this);
    m_todos->setObjectName("asTodos");
    m_events = new QRadioButton(tr("как &события на весь день (для программ, читающих только события)"), this);
    m_events->setObjectName("asEvents");
    m_birthdays = new QCheckBox(tr("&Дни рождения из адресной книги как ежегодные события"), this);
    m_birthdays->setObjectName("birthdays");
    (g_todosAsEvents ? m_events : m_todos)->setChecked(true);
    m_birthdays->setChecked(g_birthdays);
    layout->addWidget(m_todos);
    layout->addWidget(m_events);
    layout->addWidget(m_birthdays);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The choice is remembered on OK alone; after a cancel the next dialog opens with the earlier
    // one.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        g_todosAsEvents = todosAsEvents();
        g_birthdays = birthdays();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool CalendarExportOptions::todosAsEvents() const
{
    return m_events->isChecked();
}

bool CalendarExportOptions::birthdays() const
{
    return m_birthdays->isChecked();
}

namespace Exchange {
// The path, the replace question and the options are all settled before the work starts, so
// backing out at any of them writes nothing.
void exportCalendar(DataBase &db, QWidget *parent)
{
    const QString path
        = withSuffix(FileDialog::saveFile(parent, QCoreApplication::translate("Exchange", "Экспорт в iCalendar"),
                                          QDir::homePath(), QCoreApplication::translate("Exchange", kCalendarFilter)),
                     ".ics");
    if (path.isEmpty() || !mayReplace(path))
        return;
    CalendarExportOptions ask(parent);
    if (ask.exec() != QDialog::Accepted)
        return;
    // The choices are copied into a plain struct here, so the work on the other thread does not
    // read the dialog's widgets.
    ICal::ExportOptions options;
    options.todosAsEvents = ask.todosAsEvents();
    options.birthdays = ask.birthdays();
    try {
        inBackground<int>(db, parent, QCoreApplication::translate("Exchange", "Запись календаря..."),
                          QCoreApplication::translate("Exchange", "Экспорт прерывается..."),
                          [&](DataBase &worker, const ICal::Progress &p, const std::atomic_bool *cancel) {
                              ICal::exportFile(worker, path, stopping(path, p, cancel), options);
                              // A dummy value: inBackground keeps the result in an optional and
                              // returns it, so it cannot work with void.
                              return 0;
                          });
        Msg::info(QCoreApplication::translate("Exchange", "Записи ежедневника и сообщения записаны в файл %1.")
                      .arg(QDir::toNativeSeparators(path)));
    } catch (const DbError &e) {
        // Only DbError is handled here; other exceptions pass on to the caller.
        Msg::error(e.text());
    }
}

void importCalendar(DataBase &db, QWidget *parent)
{
    QString path = FileDialog::openFile(parent, QCoreApplication::translate("Exchange", "Импорт из iCalendar"),
                                        QDir::homePath(), QCoreApplication::translate("Exchange", kCalendarFilter));
    if (path.isEmpty())
        return;
    // From here on path may name a folder, and the import is given it just the same.
    path = fileOrFolder(path, {"*.ics"},
                        QT_TRANSLATE_NOOP("Exchange",
                                          "В папке %2 есть ещё файлы календаря (%1). Импортировать "
                                          "всю папку как один календарь?"));
    try {
        const ICal::Summary s = inBackground<ICal::Summary>(
            db, parent, QCoreApplication::translate("Exchange", "Чтение календаря..."),
            QCoreApplication::translate("Exchange", "Импорт прерывается..."),
            [&](DataBase &worker, const ICal::Progress &p, const std::atomic_bool *cancel) {
                // Unlike an export, the import gets the plain progress callback and the flag, and
                // does its own stopping.
                return ICal::importFile(worker, path, p, cancel);
            });
        // Reached only when the import went through; after an error or a cancel that throws, the
        // rows on show are left alone.
        showAgain(db, {"RecType", "Recs", "RecsB", "Mess", "TyDay"});
        Msg::info(QCoreApplication::translate(
                      "Exchange",
                      "Импорт завершён. Добавлено: %1; пропущено (не представимо в программе): %2; уже были в "
                      "программе: %3.")
                      .arg(s.added)
                      .arg(s.skipped)
                      .arg(s.present)
                  + errorsText(s.skipped, s.errors, s.errorFile, s.errorLine, s.error));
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
    // Compares with the same translated text that was offered in the dialog. Any other answer, an
    // empty one included, means version 4.0.
    const QString version = filter == QCoreApplication::translate("Exchange", kCard3) ? "3.0" : "4.0";
    try {
        inBackground<int>(db, parent, QCoreApplication::translate("Exchange", "Запись карточек..."),
                          QCoreApplication::translate("Exchange", "Экспорт прерывается..."),
                          [&](DataBase &worker, const VCard::Progress &p, const std::atomic_bool *cancel) {
                              VCard::exportFile(worker, path, version, stopping(path, p, cancel));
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
    QString path = FileDialog::openFile(parent, QCoreApplication::translate("Exchange", "Импорт адресов из vCard"),
                                        QDir::homePath(),
                                        QCoreApplication::translate("Exchange", "Карточки vCard (*.vcf *.vcard)"));
    if (path.isEmpty())
        return;
    // Both suffixes count, so a folder with one .vcf and two .vcard files gives 2 others.
    path = fileOrFolder(path, {"*.vcf", "*.vcard"},
                        QT_TRANSLATE_NOOP("Exchange",
                                          "В папке %2 есть ещё файлы карточек (%1). Импортировать всю "
                                          "папку как одну адресную книгу?"));
    try {
        const VCard::Summary s = inBackground<VCard::Summary>(
            db, parent, QCoreApplication::translate("Exchange", "Чтение карточек..."),
            QCoreApplication::translate("Exchange", "Импорт прерывается..."),
            [&](DataBase &worker, const VCard::Progress &p, const std::atomic_bool *cancel) {
                return VCard::importFile(worker, path, p, cancel);
            });
        showAgain(db, {"ABookType", "ABook", "ABookB", "ContType", "Cont"});
        Msg::info(
            QCoreApplication::translate("Exchange", "Импорт завершён. Добавлено адресов: %1; уже были в программе: %2.")
                .arg(s.added)
                .arg(s.present)
            + errorsText(s.skipped, s.errors, path, s.errorLine, s.error));
    } catch (const DbError &e) {
        Msg::error(e.text());
    }
}
}
