// The reports laid out and printed by the program itself, beside the RTF ones: the same
// rows in the same order, read from the same datasets.
#include "passwords/passwordfield.h"
#include "passwords/vaultkey.h"
#include "platform/clock.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "reports/gridsoff.h"
#include "reports/reports.h"
#include "store/database.h"
#include "store/dberror.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QProgressDialog>
#include <QSaveFile>
#include <QScopeGuard>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace Reports {
namespace {
// One column of a report: the heading as untranslated source text, translated when it is used, the
// dataset field it shows, and its width in twips.
struct Column {
    const char *head;
    const char *field;
    double width;
};

// How a field's value is turned into text; Fields chooses it once for each column.
enum class Form { Plain, Date, Flag, LinkKind, Password };

// A value as a reader says it: dates dd.MM.yyyy, booleans "да"/"нет", a vault link's kind
// by its name.
QString shown(const QVariant &v, Form form)
{
    // Comes before the forms, so a flag without a value stays blank instead of reading "нет".
    if (v.isNull())
        return {};
    switch (form) {
    case Form::Date: {
        // "2024-03-05" becomes "05.03.2024"; text that is no ISO date is shown as it is stored.
        const QDate d = QDate::fromString(v.toString(), Qt::ISODate);
        return d.isValid() ? d.toString("dd.MM.yyyy") : v.toString();
    }
    case Form::Flag:
        return v.toInt() != 0 ? QCoreApplication::translate("Reports", "да")
                              : QCoreApplication::translate("Reports", "нет");
    case Form::LinkKind: {
        const QString k = v.toString();
        if (k == QLatin1String("web"))
            return QCoreApplication::translate("Reports", "Веб-ссылка");
        if (k == QLatin1String("prog"))
            return QCoreApplication::translate("Reports", "Программа");
        // A kind not known here is shown by its stored text, so it still appears in the report.
        return k == QLatin1String("none") || k.isEmpty() ? QCoreApplication::translate("Reports", "нет") : k;
    }
    case Form::Plain:
    // Passwords do not normally come this way: Fields::row() reads them through PasswordField.
    case Form::Password: break;
    }
    return v.toString();
}

// The columns of a dataset, resolved once.
class Fields
{
public:
    // The form follows from the field's name, for "Type" and "Pass" also from the table, because
    // those names get special treatment only in "Passwd". A field the dataset does not have keeps
    // index -1 and gives blank cells. Only a reference to the dataset is kept, so the dataset must
    // outlive this object.
    Fields(const Dataset &ds, const QList<Column> &cols, bool isoDates) : m_ds(ds)
    {
        for (const Column &c : cols) {
            const QString f = QString::fromLatin1(c.field);
            m_index << ds.fieldIndex(f);
            Form form = Form::Plain;
            if (f == "TopRec")
                form = Form::Flag;
            else if (isoDates && (f == "Data" || f == "Birthday"))
                form = Form::Date;
            else if (f == "Type" && ds.table() == "Passwd")
                form = Form::LinkKind;
            else if (f == "Pass" && ds.table() == "Passwd")
                form = Form::Password;
            m_forms << form;
            m_heads << QCoreApplication::translate("Reports", c.head);
            m_widths << c.width;
        }
    }
    // One text for each column, in the order of the headings: a missing field must still give an
    // empty string, or the later cells would move under the wrong heading.
    QStringList row(int r) const
    {
        QStringList out;
        out.reserve(m_index.size());
        for (int i = 0; i < m_index.size(); ++i) {
            // Read by dataset and row instead of by the column's index, since PasswordField is
            // what turns the stored field into the text to print.
            if (m_forms[i] == Form::Password)
                out << PasswordField::read(m_ds, r);
            else
                out << (m_index[i] < 0 ? QString() : shown(m_ds.value(r, m_index[i]), m_forms[i]));
        }
        return out;
    }
    // The item that opens a table; it has to come before the rows, as it carries the headings and
    // widths they are laid out by.
    PrintItem table() const
    {
        PrintItem it;
        it.kind = PrintItem::Table;
        it.texts = m_heads;
        it.widths = m_widths;
        return it;
    }

private:
    const Dataset &m_ds;
    QList<int> m_index;
    QList<Form> m_forms;
    QStringList m_heads;
    QList<double> m_widths;
};

// The widths are the RTF templates' (twips), so both forms share their proportions.
const QList<Column> kRecs{{QT_TRANSLATE_NOOP("Reports", "Дата"), "Data", 1300},
                          {QT_TRANSLATE_NOOP("Reports", "Время"), "Times", 1100},
                          {QT_TRANSLATE_NOOP("Reports", "Группа"), "RecType", 2000},
                          {QT_TRANSLATE_NOOP("Reports", "Запись"), "RecText", 7200},
                          {QT_TRANSLATE_NOOP("Reports", "Состояние"), "Control", 1700},
                          {QT_TRANSLATE_NOOP("Reports", "Важная"), "TopRec", 1100}};
// These widths add up to 9600 twips (1900 + 1300 + 1100 + 5300), as do those of kTyDay and
// kContacts. kRecs comes to 14400, which is ten inches, and its report is the one made landscape.
const QList<Column> kMess{{QT_TRANSLATE_NOOP("Reports", "Вид"), "MessType", 1900},
                          {QT_TRANSLATE_NOOP("Reports", "Дата"), "Data", 1300},
                          {QT_TRANSLATE_NOOP("Reports", "Время"), "Times", 1100},
                          {QT_TRANSLATE_NOOP("Reports", "Сообщение"), "Message", 5300}};
const QList<Column> kTyDay{{QT_TRANSLATE_NOOP("Reports", "Время"), "Times", 1100},
                           {QT_TRANSLATE_NOOP("Reports", "Вид"), "MessType", 1900},
                           {QT_TRANSLATE_NOOP("Reports", "Сообщение"), "Message", 6600}};
const QList<Column> kPass{{QT_TRANSLATE_NOOP("Reports", "Название"), "Name", 2600},
                          {QT_TRANSLATE_NOOP("Reports", "Логин"), "Login", 2000},
                          {QT_TRANSLATE_NOOP("Reports", "Пароль"), "Pass", 2000},
                          {QT_TRANSLATE_NOOP("Reports", "Связь"), "NameLink", 2000},
                          {QT_TRANSLATE_NOOP("Reports", "Тип связи"), "Type", 1400}};
const QList<Column> kContacts{{QT_TRANSLATE_NOOP("Reports", "Вид контакта"), "ContType", 3000},
                              {QT_TRANSLATE_NOOP("Reports", "Контакт"), "Rem", 6600}};
// A card is no table, so the widths stay 0. AddressReport pairs the headings of this list with the
// values by position, which is why both must come from the same list.
const QList<Column> kCard{{QT_TRANSLATE_NOOP("Reports", "Имя"), "Name", 0},
                          {QT_TRANSLATE_NOOP("Reports", "Группа"), "Group", 0},
                          {QT_TRANSLATE_NOOP("Reports", "Пол"), "Sex", 0},
                          {QT_TRANSLATE_NOOP("Reports", "Дата"), "Birthday", 0},
                          {QT_TRANSLATE_NOOP("Reports", "Описание"), "Rem", 0}};

// One table over a dataset's rows.
class TableReport : public Printed
{
public:
    // Dates are rewritten from ISO except for the table "Rirur", whose date fields are shown as
    // stored. The row count is taken once here, so the dataset should not change while the report
    // is read.
    TableReport(const Dataset &ds, const QList<Column> &cols) : m_ds(ds), m_fields(ds, cols, ds.table() != "Rirur")
    {
        m_total = ds.isOpen() ? ds.rowCount() : 0;
    }
    bool next(PrintItem &item) override
    {
        // m_row runs from -1 to m_total. With two rows the items are Table, Row, Row, EndTable,
        // and the fifth call returns false; with no rows the table is still opened and closed.
        if (m_row == -1) {
            item = m_fields.table();
        } else if (m_row < m_total) {
            item.kind = PrintItem::Row;
            item.texts = m_fields.row(m_row);
        } else if (m_row == m_total) {
            item = PrintItem{PrintItem::EndTable, {}, {}, {}, {}};
        } else {
            return false;
        }
        ++m_row;
        return true;
    }
    // Clamped because m_row starts at -1 and ends at m_total + 1, both outside the range of the
    // progress window.
    int done() const override { return std::clamp(m_row, 0, m_total); }
    int total() const override { return m_total; }

private:
    const Dataset &m_ds;
    Fields m_fields;
    int m_total = 0;
    int m_row = -1;
};

// Address entries as cards, each followed by its contacts: the current entry only, or every
// entry the page shows.
class AddressReport : public Printed
{
public:
    AddressReport(Dataset &book, Dataset &contacts, bool all)
        : m_book(book), m_contacts(contacts), m_card(book, kCard, true), m_all(all), m_photo(book.fieldIndex("Foto"))
    {
        // A closed or empty book gives no items at all: total() is 0 and the first next() returns
        // false.
        if (!book.isOpen() || book.rowCount() == 0)
            m_total = 0;
        else
            m_total = all ? book.rowCount() : 1;
        // m_entry is the row in the book, m_done the number of entries finished. For a single
        // entry they differ: with row 5 current, m_entry starts at 5 and m_done at 0.
        m_entry = all ? 0 : book.current();
    }
    bool next(PrintItem &item) override
    {
        // Each call gives one item and moves m_step on: Card, Table, one Row for each contact,
        // EndTable, then Card again for the next entry. An entry without contacts still gets its
        // empty table.
        for (;;) {
            switch (m_step) {
            case Step::Card:
                if (m_done >= m_total)
                    return false;
                item = PrintItem{PrintItem::Card, m_card.row(m_entry), {}, {}, {}};
                for (const Column &c : kCard)
                    item.labels << QCoreApplication::translate("Reports", c.head);
                if (m_photo >= 0)
                    item.photo = m_book.value(m_entry, m_photo).toByteArray();
                // For a single entry the contacts are read as they stand, without being reopened;
                // the caller must have them on the current entry.
                if (m_all) {
                    // Each entry's own contacts, as the RTF list reads them.
                    m_contacts.close();
                    m_contacts.setParam("IDKey", m_book.value(m_entry, "IDKey"));
                    m_contacts.open();
                }
                m_step = Step::Table;
                return true;
            case Step::Table:
                // Resolved once the contacts are open: a closed dataset knows no lookup fields.
                if (!m_cont)
                    m_cont.emplace(m_contacts, kContacts, false);
                item = m_cont->table();
                m_row = 0;
                m_step = Step::Rows;
                return true;
            case Step::Rows:
                if (m_contacts.isOpen() && m_row < m_contacts.rowCount()) {
                    item = PrintItem{PrintItem::Row, m_cont->row(m_row++), {}, {}, {}};
                    return true;
                }
                item = PrintItem{PrintItem::EndTable, {}, {}, {}, {}};
                m_step = Step::Card;
                // Counted only when the contacts are through, so the progress does not show an
                // entry as done while its rows are still being read.
                ++m_done;
                ++m_entry;
                return true;
            }
        }
    }
    int done() const override { return m_done; }
    int total() const override { return m_total; }

private:
    enum class Step { Card, Table, Rows };
    Dataset &m_book;
    Dataset &m_contacts;
    Fields m_card;
    std::optional<Fields> m_cont;
    bool m_all;
    int m_photo;
    int m_total = 0, m_done = 0, m_entry = 0, m_row = 0;
    Step m_step = Step::Card;
};

// A PDF by the program's own layout: drawn on a worker from the items read here.
bool pdfOnWorker(Printed &r, const QString &file, QWidget *parent)
{
    // This thread reads the datasets and fills the queue; the worker takes items from it and
    // draws, without touching the datasets or any widget. The worker uses these locals by
    // reference, so each way out must join it first. error and written are plain variables and are
    // read only after the join.
    PrintQueue queue;
    std::atomic<bool> finished{false};
    QString error;
    bool written = false;
    const PrintHeader header = r.header;
    std::thread worker([&] {
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a
        // cancelled or failed run leaves an existing report as it was.
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly)) {
            error = out.errorString();
            queue.stop();
        } else {
            const PrintResult res = writeReportPdf(
                &out, header, [&](PrintItem &it) { return queue.pop(it); }, [&] { return !queue.stopped(); });
            // Cancelling is checked before failure and leaves error empty, so the user who
            // cancelled gets no message.
            if (res.cancelled || queue.stopped()) {
                out.cancelWriting();
            } else if (res.failed || !out.commit()) {
                out.cancelWriting();
                error = out.errorString();
            } else {
                written = true;
            }
            queue.stop(); // nothing more is read when the drawing ended early
        }
        // Must stay the last step on both branches: the loop below runs until it sees this flag.
        finished = true;
    });

    // At least 1, because a range of 0 to 0 makes QProgressDialog show a busy bar instead of
    // progress.
    QProgressDialog progress(QCoreApplication::translate("Reports", "Формирование отчёта…"),
                             QCoreApplication::translate("Reports", "Отмена"), 0, std::max(1, r.total()), parent);
    progress.setWindowTitle(r.header.title);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(1000);
    // Reading can reach the maximum while the worker is still drawing; with automatic reset or
    // closing, the window and its cancel button would go too early.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setValue(0);
    bool more = true;
    try {
        while (!finished) {
            // At most 512 items in a round, so that events, and with them the cancel button, get
            // their turn even while the queue keeps asking for more.
            for (int n = 0; more && n < 512 && queue.wantsMore(); ++n) {
                PrintItem it;
                if (r.next(it)) {
                    queue.push(std::move(it));
                } else {
                    queue.finish();
                    more = false;
                }
            }
            progress.setValue(r.done());
            QCoreApplication::processEvents();
            // Only asks the worker to stop. The loop goes on until the worker has dropped its file
            // and set finished.
            if (progress.wasCanceled())
                queue.stop();
            // With nothing to hand over, a short sleep keeps the wait for the worker from taking a
            // whole processor core.
            if (!more || !queue.wantsMore())
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    } catch (...) {
        // next() can throw, for instance a DbError when contacts are reopened. Destroying a thread
        // that is not joined ends the program, and the worker may be waiting for items, so it is
        // stopped and joined before the exception goes on.
        queue.stop();
        worker.join();
        throw;
    }
    worker.join();
    if (!error.isEmpty())
        Msg::error(
            QCoreApplication::translate(
                "Reports", "Не удалось записать файл %1: %2. Выберите другую папку или освободите место на диске.")
                .arg(QDir::toNativeSeparators(file), error));
    return written;
}

// Drawn here, on the printer's thread (a printer and its preview live on the window's),
// with the progress window and its cancel after a second.
bool paintHere(Kind k, DataBase &db, const QString &status, QPagedPaintDevice *device, QWidget *parent)
{
    // The progress window lets events in while the pages are drawn; a preview asking for its
    // pages again meanwhile would draw a second copy onto the same pages.
    static bool painting = false;
    if (painting)
        return false;
    painting = true;
    // Set up only after the check above, so a refused inner call does not clear the flag of the
    // one still painting. It also runs when an exception leaves the function.
    const auto done = qScopeGuard([] { painting = false; });
    try {
        // Made anew for each painting, because a report can be read only once: a preview that asks
        // for its pages again starts from the first row.
        auto r = Printed::make(k, db, status);
        if (!r)
            return false;
        QProgressDialog progress(QCoreApplication::translate("Reports", "Формирование отчёта…"),
                                 QCoreApplication::translate("Reports", "Отмена"), 0, std::max(1, r->total()), parent);
        progress.setWindowTitle(r->header.title);
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(1000);
        progress.setAutoReset(false);
        progress.setAutoClose(false);
        const PrintResult res = paintReport(
            device, r->header, [&](PrintItem &it) { return r->next(it); },
            [&](int) {
                // The page number passed in is ignored; progress counts the records read. The
                // events must be processed before the question, or a click on cancel would not be
                // noticed.
                progress.setValue(r->done());
                QCoreApplication::processEvents();
                return !progress.wasCanceled();
            });
        return res.pages > 0 && !res.cancelled;
    } catch (const DbError &e) {
        // Shown here and answered with false instead of being thrown through the print module,
        // which is what calls this function.
        Msg::error(e.text());
    }
    return false;
}

using PaintFn = std::function<bool(QPagedPaintDevice *)>;
using PrintModuleFn = bool (*)(QWidget *, const QString &, bool, const QString &, const PaintFn &);

PrintModuleFn printModule()
{
    // Looked up at the first call only and kept for the run, a null result included. The pointer
    // stays valid after the QLibrary object is gone, since its destructor does not unload the
    // module. The cast is unchecked: PrintModuleFn must match the signature of qm_print_report
    // exactly.
    static PrintModuleFn fn = [] {
        // Beside the sound module: the programs' folder in a build, the modules' folder installed.
        QLibrary module(QFileInfo(Paths::soundModule()).path() + QStringLiteral("/qm_print"));
        auto f = reinterpret_cast<PrintModuleFn>(module.resolve("qm_print_report"));
        if (!f)
            Msg::error(
                QCoreApplication::translate(
                    "Reports", "Печать недоступна: не удалось загрузить модуль печати (%1). Переустановите программу.")
                    .arg(module.errorString()));
        return f;
    }();
    return fn;
}

// The vault's printouts hold every password in the clear: said before they are made.
bool vaultAgreed(Kind k)
{
    // Other reports pass without a question, and so does the vault's while VaultKey is neither
    // open nor shut.
    if (k != Kind::Vault || !(VaultKey::isOpen() || VaultKey::isShut()))
        return true;
    return Msg::confirm(
        QCoreApplication::translate("Reports", "Отчёт содержит все пароли в открытом виде. Продолжить?"));
}
}

// Each kind needs its case here, as the result is used right after the switch. The reports keep
// references to the datasets, so db must outlive them. The address list has its own contacts
// dataset, "PCont", because it reopens it for each entry; "Cont" is left alone.
std::unique_ptr<Printed> Printed::make(Kind k, DataBase &db, const QString &status)
{
    std::unique_ptr<Printed> r;
    switch (k) {
    case Kind::Notebook: r = std::make_unique<TableReport>(db["Recs"], kRecs); break;
    case Kind::Crier: r = std::make_unique<TableReport>(db["Mess"], kMess); break;
    case Kind::CrierDay: r = std::make_unique<TableReport>(db["TyDay"], kTyDay); break;
    case Kind::Vault: r = std::make_unique<TableReport>(db["Pass"], kPass); break;
    case Kind::Address: r = std::make_unique<AddressReport>(db["ABook"], db["Cont"], false); break;
    case Kind::AddressList: r = std::make_unique<AddressReport>(db["ABook"], db["PCont"], true); break;
    }
    r->header.title = title(k);
    r->header.status = status;
    r->header.date = Clock::today().toString("dd.MM.yyyy");
    r->header.landscape = k == Kind::Notebook;
    return r;
}

// Asks nothing itself: the check for an empty report and the question about passwords are in
// output(). When a DbError arrives here, pdfOnWorker() has already joined its thread.
bool writePdf(Kind k, DataBase &db, const QString &status, const QString &file, QWidget *parent)
{
    try {
        auto r = Printed::make(k, db, status);
        return r && pdfOnWorker(*r, file, parent);
    } catch (const DbError &e) {
        Msg::error(e.text());
    }
    return false;
}

bool printToPdfPrinter(Kind k, DataBase &db, const QString &status, const QString &file)
{
    PrintModuleFn print = printModule();
    if (!print)
        return false;
    // Holds the arguments by reference, so it may be called only while print() is running.
    const PaintFn paint = [&](QPagedPaintDevice *d) { return paintHere(k, db, status, d, nullptr); };
    return print(nullptr, file, k == Kind::Notebook, title(k), paint);
}

bool output(Kind k, bool pdf, DataBase &db, const QString &status, QWidget *parent, const QList<QWidget *> &disable)
{
    try {
        // The order matters: a report that refusesEmpty() turns down ends here, before the
        // question about passwords is asked.
        if (refusesEmpty(k, db) || !vaultAgreed(k))
            return false;
    } catch (const DbError &e) {
        Msg::error(e.text());
        return false;
    }
    // Lives until the function returns, so the widgets stay disabled through the file dialog and
    // the whole run. Events are processed while the rows are read, and input in a grid could
    // otherwise move or change the datasets under the report.
    GridsOff off(disable);
    if (pdf) {
        QString file = FileDialog::saveFile(parent, QCoreApplication::translate("Reports", "Сохранить в PDF"),
                                            QDir::homePath() + "/" + title(k) + ".pdf",
                                            QCoreApplication::translate("Reports", "Документы PDF (*.pdf)"));
        if (file.isEmpty())
            return false;
        // "report" becomes "report.pdf", while "report.PDF" is kept as typed.
        if (!file.endsWith(".pdf", Qt::CaseInsensitive))
            file += ".pdf";
        return writePdf(k, db, status, file, parent);
    }
    PrintModuleFn print = printModule();
    if (!print)
        return false;
    const PaintFn paint = [&](QPagedPaintDevice *d) { return paintHere(k, db, status, d, parent); };
    // The empty file name is what sets this call apart from printToPdfPrinter(), which names its
    // target. The landscape flag repeats the rule in Printed::make(); the two must agree, or the
    // page would not match the header's layout.
    return print(parent, {}, k == Kind::Notebook, title(k), paint);
}
}
