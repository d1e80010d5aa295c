#pragma once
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
}
