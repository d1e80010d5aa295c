#include "reports/reports.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "passwords/passwordfield.h"
#include "store/database.h"
#include "store/dberror.h"
#include "ui/settings.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>
#include <memory>

DatasetSource::DatasetSource(const Dataset &ds, QStringList dates, QStringList flags)
    : m_ds(ds), m_dates(std::move(dates)), m_flags(std::move(flags))
{
}

QString DatasetSource::name() const { return m_ds.name(); }
int DatasetSource::rowCount() const { return m_ds.isOpen() ? m_ds.rowCount() : 0; }
int DatasetSource::currentRow() const { return m_ds.current(); }
bool DatasetSource::hasField(const QString &field) const { return m_ds.hasField(field); }

QVariant DatasetSource::value(int row, const QString &field) const
{
    const QVariant v = m_ds.value(row, field);
    if (v.isNull())
        return v;
    if (m_dates.contains(field, Qt::CaseInsensitive)) {
        const QDate d = QDate::fromString(v.toString(), Qt::ISODate);
        return d.isValid() ? QVariant(d) : v;
    }
    if (m_flags.contains(field, Qt::CaseInsensitive))
        return QVariant(v.toInt() != 0);
    return v;
}

ReportInfoSource::ReportInfoSource(const QString &title, const QString &status)
{
    m_values.insert("Title", title);
    m_values.insert("Status", status);
    m_values.insert("Date", Clock::today());
}

bool ReportInfoSource::hasField(const QString &field) const { return m_values.contains(field); }
QVariant ReportInfoSource::value(int, const QString &field) const { return m_values.value(field); }

namespace Reports {
namespace {
// The vault's rows with each password as it was typed, sealed or not.
class VaultSource : public DatasetSource
{
public:
    VaultSource(const Dataset &ds) : DatasetSource(ds), m_vault(ds) {}
    QVariant value(int row, const QString &field) const override
    {
        if (field.compare(QLatin1String("Pass"), Qt::CaseInsensitive) == 0)
            return PasswordField::read(m_vault, row);
        return DatasetSource::value(row, field);
    }

private:
    const Dataset &m_vault;
};

struct Info {
    const char *templ;
    const char *out;
    const char *titleRu;
    const char *titleEn;
};
Info info(Kind k)
{
    switch (k) {
    case Kind::Notebook: return {"recs.rtf", "outrec.rtf", "Записи ежедневника", "Notebook records"};
    case Kind::Address: return {"cont.rtf", "outcont.rtf", "Адрес и его контакты", "Address and its contacts"};
    case Kind::AddressList: return {"abook.rtf", "outabook.rtf", "Адреса и контакты", "Addresses and contacts"};
    case Kind::Crier: return {"crier.rtf", "outcrier.rtf", "Сообщения глашатая", "Reminder messages"};
    case Kind::CrierDay: return {"crierTyDay.rtf", "outcrierTyDay.rtf", "Сообщения на день", "Messages of the day"};
    case Kind::Vault: return {"pass.rtf", "outpass.rtf", "Пароли", "Passwords"};
    }
    return {};
}

// Disables the grids for the run and enables them again on every way out.
class Disabled
{
public:
    explicit Disabled(const QList<QWidget *> &w) : m_w(w)
    {
        for (QWidget *x : m_w)
            if (x)
                x->setEnabled(false);
    }
    ~Disabled()
    {
        for (QWidget *x : m_w)
            if (x)
                x->setEnabled(true);
    }

private:
    QList<QWidget *> m_w;
};
}

QString templateName(Kind k) { return QString::fromLatin1(info(k).templ); }
QString outputName(Kind k) { return QString::fromLatin1(info(k).out); }

QString templateFolder()
{
    return Paths::templateRoot() + "/" + Settings::current().langName + "/";
}

void installMissingTemplates(const QString &templateRoot)
{
    QDirIterator it(":/qm/templates", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = templateRoot + "/" + QDir(":/qm/templates").relativeFilePath(src);
        if (QFileInfo::exists(dst))
            continue;
        QDir().mkpath(QFileInfo(dst).absolutePath());
        if (QFile::copy(src, dst))
            QFile::setPermissions(dst, QFile::ReadOwner | QFile::WriteOwner);
    }
}

bool print(Kind k, DataBase &db, const QString &status, const QList<QWidget *> &disable)
{
    const bool infoOn = Settings::current().info;
    auto empty = [&] {
        if (!infoOn)
            return false;
        if (k == Kind::Crier)
            Msg::info("Сформированный набор данных пуст!");
        else
            Msg::error("Сформированный набор данных пуст!");
        return false;
    };
    try {
        switch (k) {
        case Kind::Notebook:
            if (!db.exists("Select 1 From Recs Limit 1"))
                return empty();
            break;
        case Kind::AddressList:
            if (!db.exists("Select 1 From ABook Limit 1"))
                return empty();
            break;
        case Kind::Address:
            if (db["ABook"].isEmpty())
                return empty();
            break;
        case Kind::Crier:
            if (db["Mess"].isEmpty())
                return empty();
            break;
        case Kind::Vault:
            if (db["Pass"].isEmpty())
                return empty();
            break;
        case Kind::CrierDay:
            break;
        }
        const QString folder = templateFolder();
        RtfFiller filler;
        filler.setTemplateFile(folder + templateName(k));
        filler.setOutputFile(folder + outputName(k));
        const bool ru = Settings::current().langName != "en";
        ReportInfoSource report(QString::fromUtf8(ru ? info(k).titleRu : info(k).titleEn), status);
        const QStringList dates{"Data", "Birthday"};
        const QStringList flags{"TopRec"};
        Disabled off(disable);
        QList<const ReportSource *> sources{&report};
        std::vector<std::unique_ptr<DatasetSource>> owned;
        auto add = [&](const char *name) {
            Dataset &ds = db[name];
            // Rirur's Data holds the editor's own date text, not an ISO date.
            owned.push_back(std::make_unique<DatasetSource>(ds, ds.table() == "Rirur" ? QStringList{} : dates, flags));
            sources << owned.back().get();
        };
        switch (k) {
        case Kind::Notebook: add("Recs"); break;
        case Kind::Address: add("ABook"); add("Cont"); break;
        case Kind::AddressList: {
            add("ABook");
            add("PCont");
            Dataset &book = db["ABook"];
            Dataset &pcont = db["PCont"];
            filler.setRecordEvent([&](int scan, int row) {
                if (scan != 1)
                    return;
                pcont.close();
                pcont.setParam("IDKey", book.value(row, "IDKey"));
                pcont.open();
            });
            break;
        }
        case Kind::Crier: add("Mess"); break;
        case Kind::CrierDay: add("TyDay"); break;
        case Kind::Vault:
            owned.push_back(std::make_unique<VaultSource>(db["Pass"]));
            sources << owned.back().get();
            break;
        }
        filler.run(sources);
        if (!Platform::instance().openUrl(QUrl::fromLocalFile(filler.outputFile()))) {
            Msg::error(QStringLiteral("Не удалось открыть файл %1: не найдена программа для просмотра документов RTF.")
                           .arg(QDir::toNativeSeparators(filler.outputFile())));
            return false;
        }
        return true;
    } catch (const ReportError &e) {
        Msg::error(e.text());
    } catch (const DbError &e) {
        Msg::error(e.text());
    }
    return false;
}
}
