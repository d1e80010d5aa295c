#pragma once
#include "reports/printlayout.h"
#include "reports/rtffiller.h"
#include "store/dataset.h"

#include <QHash>
#include <QList>

#include <memory>

class DataBase;
class QWidget;
struct sqlite3;

// A dataset as a report source; fields named in `dates` hold ISO dates and are written
// dd.MM.yyyy, fields named in `flags` are booleans ("True"/"False").
class DatasetSource : public ReportSource
{
public:
    DatasetSource(const Dataset &ds, QStringList dates = {}, QStringList flags = {});
    ~DatasetSource() override;
    QString name() const override;
    int rowCount() const override;
    int currentRow() const override;
    bool hasField(const QString &field) const override;
    QVariant value(int row, const QString &field) const override;

    // For long reports: the dataset's rows are read straight from the engine by key, in the
    // dataset's order, and texts are written from their stored UTF-8 without a copy. The
    // dataset's lookup fields among `lookups` (the same definitions as the dataset's own)
    // are resolved here too; any other field is still read through the dataset.
    void readDirect(sqlite3 *db, const QList<Dataset::Lookup> &lookups);
    int fieldIndex(const QString &field) const override;
    void writeValue(RtfOut &out, int row, int field) const override;

private:
    enum class Kind { Plain, Date, Flag };
    Kind kindOf(const QString &field) const;
    static QVariant converted(const QVariant &v, Kind k);
    struct Direct;

    const Dataset &m_ds;
    QStringList m_dates, m_flags;
    std::unique_ptr<Direct> m_direct;
};

// The source "Report" of every template: one row with the page's status text, the
// report's title and the day it was made.
class ReportInfoSource : public ReportSource
{
public:
    ReportInfoSource(const QString &title, const QString &status);
    QString name() const override { return QStringLiteral("Report"); }
    int rowCount() const override { return 1; }
    int currentRow() const override { return 0; }
    bool hasField(const QString &field) const override;
    QVariant value(int row, const QString &field) const override;

private:
    QHash<QString, QVariant> m_values;
};

// The six printouts: empty check, template and output in the template folder of the
// interface language, fill, open through the desktop. Errors end in an error box.
namespace Reports {
enum class Kind { Notebook, Address, AddressList, Crier, CrierDay, Vault };

QString templateName(Kind k);
QString outputName(Kind k);
// <data folder>/Template/<LangName>/
QString templateFolder();
// Installs each shipped template that is missing; never replaces one that exists.
void installMissingTemplates(const QString &templateRoot);

// Runs the report over the data module's datasets; the given widgets (the grids) are
// disabled while it runs. Returns true when the output was written and handed to the
// desktop's "open" handler.
bool print(Kind k, DataBase &db, const QString &status, const QList<QWidget *> &disable = {});

// The report's title in the language of its template.
QString title(Kind k);
// The empty check of a report: true (after its message, when `info` is on) when it refuses.
bool refusesEmpty(Kind k, DataBase &db);

// The same report laid out by the program itself: its rows as they are printed, read from
// the data module on the thread that owns it.
class Printed
{
public:
    virtual ~Printed() = default;
    // Null when the report cannot be read (the error shown). No empty check here.
    static std::unique_ptr<Printed> make(Kind k, DataBase &db, const QString &status);
    PrintHeader header;
    virtual bool next(PrintItem &item) = 0;
    // Rows of the report's main list read so far, and in all (for the progress).
    virtual int done() const = 0;
    virtual int total() const = 0;
};

// "Печать…": the preview, then the system's print dialog; "Сохранить в PDF…": a file the
// user picks. The grids are disabled meanwhile and the one that had the focus gets it back.
bool output(Kind k, bool pdf, DataBase &db, const QString &status, QWidget *parent,
            const QList<QWidget *> &disable = {});
// Writes the PDF: laid out and drawn on a worker while the rows are read here, with a
// progress window and its cancel after a second. False when cancelled or failed (error shown).
bool writePdf(Kind k, DataBase &db, const QString &status, const QString &file, QWidget *parent = nullptr);
// Through the printing module to a PDF printer (QPrinter), without a dialog.
bool printToPdfPrinter(Kind k, DataBase &db, const QString &status, const QString &file);

// Where the vault's RTF report goes while the vault is sealed: the per-user runtime folder,
// in memory, the file removed when the program ends. Empty when the system has none.
QString sealedVaultFolder();
// True when a desktop entry says it opens RTF documents.
bool rtfViewerKnown();
}
