/*
 * Turns the program's datasets into RTF printouts and hands them to the desktop. print() drives
 * it: the empty check, the choice of folders, a source per dataset, one filler run that pulls
 * every value through those sources, then the opener. A DatasetSource answers through its dataset
 * until readDirect() gives it a prepared statement; from then on fieldIndex() resolves a tag once
 * and writeValue() fetches rows by key. The direct state holds a transaction and a changed
 * connection setting, both undone when the source is destroyed, so the sources must live through
 * the run and no longer than the connection.
 */
#include "reports/reports.h"

#include "passwords/passwordfield.h"
#include "passwords/vaultkey.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "reports/gridsoff.h"
#include "store/database.h"
#include "store/dberror.h"
#include "ui/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

#include <charconv>
#include <memory>
#include <sqlite3.h>
#include <typeinfo>

namespace {
// An SQL identifier in double quotes, with quotes inside it doubled so that they cannot end it
// early: a"b becomes "a""b".
QString quoted(const QString &name)
{
    return '"' + QString(name).replace('"', QLatin1String("\"\"")) + '"';
}

// Case is ignored because SQLite treats column names that way; of two names differing only in case
// the first wins.
int indexOf(const QStringList &names, const QString &name)
{
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Exactly n ASCII digits as a number, or -1 as soon as another character turns up: "07" gives 7,
// "0x" gives -1. The caller must know that n bytes are there; with the four used at most here the
// number cannot overflow.
int digits(const uchar *p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}
}

struct DatasetSource::Direct {
    struct Field {
        // With ThroughDataset the column stays -1, so this case has to be handled before anything
        // indexes by column.
        enum What { Column, Lookup, ThroughDataset } what = Column;
        Kind kind = Kind::Plain;
        int column = -1;                  // Column: the column; Lookup: the column of its key
        // Texts are already converted and formatted, and only RTF escaping is left for the moment
        // of writing.
        QHash<QByteArray, QString> texts; // Lookup: the written text per key
        QString name;
    };
    sqlite3 *db = nullptr;
    sqlite3_stmt *st = nullptr; // the table's row by key
    QStringList columns;
    QList<Dataset::Lookup> lookups;
    // A field's position here is the index given to the filler, so entries are only appended;
    // removing or reordering them would send tags to other fields.
    std::vector<Field> fields;
    qint64 key = 0;
    bool read = false, found = false;
    // Noted straight after the step because sqlite3_column_text() may convert a value in place,
    // after which SQLite no longer defines what sqlite3_column_type() returns.
    std::vector<int> types; // of the row read, before any conversion
    // True only when the transaction was begun here; one that was already open belongs to someone
    // else and is not committed.
    bool began = false;

    qint64 mapped = -1; // the connection's own memory-map size, given back at the end

    ~Direct()
    {
        // The statement goes first: a read still in progress would hold its lock on the data past
        // the COMMIT.
        sqlite3_finalize(st);
        if (began && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (mapped >= 0)
            sqlite3_exec(db, QByteArray("PRAGMA mmap_size=" + QByteArray::number(mapped)).constData(), nullptr, nullptr,
                         nullptr);
    }

    static qint64 pragma(sqlite3 *db, const char *sql)
    {
        sqlite3_stmt *s = nullptr;
        qint64 v = -1;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            v = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        return v;
    }

    // Reads the row with this key unless it is the row read last; false for a row that is
    // gone (it reads as empty, as in the dataset).
    bool seek(qint64 k)
    {
        // The fields of one row arrive one after another, so only the first of them runs the
        // statement. It is left standing on the row, which keeps column pointers valid until the
        // next key is sought.
        if (read && k == key)
            return found;
        // SQLite refuses to bind a parameter on a statement that has been stepped and not reset.
        sqlite3_reset(st);
        sqlite3_bind_int64(st, 1, k);
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            // Forgetting the row makes a later call with the same key try again instead of
            // answering from the failed read.
            read = false;
            throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
        }
        read = true;
        key = k;
        found = rc == SQLITE_ROW;
        // For a missing row the types of an earlier one stay in place, so callers must look at the
        // result before using them.
        if (found)
            for (int c = 0; c < int(types.size()); ++c)
                types[size_t(c)] = sqlite3_column_type(st, c);
        return found;
    }

    // The column's text as the dataset would give it (QVariant::toString), in UTF-8.
    QByteArray keyText(int c) const
    {
        // Must give the same bytes as the keys stored by fieldIndex(), or lookups miss. Integers
        // and texts read alike in SQLite and Qt (7 is "7"), but a real 2.0 is "2.0" in SQLite and
        // "2" from a QVariant double, so other types take the dataset's conversion.
        switch (types[size_t(c)]) {
        case SQLITE_NULL: return {};
        case SQLITE_INTEGER:
        case SQLITE_TEXT: {
            const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
            // A view into the statement's memory, not a copy: good for one hash search, gone with
            // the next step or reset.
            return QByteArray::fromRawData(p, sqlite3_column_bytes(st, c));
        }
        default: return Dataset::columnValue(st, c).toString().toUtf8();
        }
    }
};

// The dataset is held by reference and has to outlive the source.
DatasetSource::DatasetSource(const Dataset &ds, QStringList dates, QStringList flags)
    : m_ds(ds), m_dates(std::move(dates)), m_flags(std::move(flags))
{ }

// Defined here, where Direct is a complete type, as the unique_ptr needs to delete it.
DatasetSource::~DatasetSource() = default;

QString DatasetSource::name() const
{
    return m_ds.name();
}
int DatasetSource::rowCount() const
{
    // A closed dataset counts as empty, so a scan over it runs zero times and a single tag writes
    // nothing.
    return m_ds.isOpen() ? m_ds.rowCount() : 0;
}
int DatasetSource::currentRow() const
{
    // The filler asks for this row when a tag stands outside any scan of this source.
    return m_ds.current();
}
bool DatasetSource::hasField(const QString &field) const
{
    return m_ds.hasField(field);
}

// A field named in both lists is a date, since dates are tested first.
DatasetSource::Kind DatasetSource::kindOf(const QString &field) const
{
    if (m_dates.contains(field, Qt::CaseInsensitive))
        return Kind::Date;
    if (m_flags.contains(field, Qt::CaseInsensitive))
        return Kind::Flag;
    return Kind::Plain;
}

// Null stays null and prints as nothing, so an unset flag is not shown as "False". A date text
// that does not parse is passed on as stored, so the reader still sees it.
QVariant DatasetSource::converted(const QVariant &v, Kind k)
{
    if (v.isNull())
        return v;
    if (k == Kind::Date) {
        const QDate d = QDate::fromString(v.toString(), Qt::ISODate);
        return d.isValid() ? QVariant(d) : v;
    }
    if (k == Kind::Flag)
        return QVariant(v.toInt() != 0);
    return v;
}

// The way through the dataset, by the same rules as converted(). It also serves, after
// readDirect(), the fields that could not be resolved directly.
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

// Call it before the filler asks for any field index: indexes given out earlier count in the base
// class's list, not in Direct's. Throws DbError when the row statement cannot be prepared.
void DatasetSource::readDirect(sqlite3 *db, const QList<Dataset::Lookup> &lookups)
{
    auto d = std::make_unique<Direct>();
    d->db = db;
    const QString sql
        = QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(quoted(m_ds.table()), quoted(m_ds.keyField()));
    if (!db || sqlite3_prepare16_v2(db, sql.utf16(), -1, &d->st, nullptr) != SQLITE_OK)
        throw DbError(db ? QString::fromUtf8(sqlite3_errmsg(db))
                         : QCoreApplication::translate("Reports", "Нет соединения с базой данных."));
    for (int c = 0; c < sqlite3_column_count(d->st); ++c)
        d->columns << QString::fromUtf8(sqlite3_column_name(d->st, c));
    d->types.resize(size_t(d->columns.size()));
    d->lookups = lookups;
    // One read transaction for the whole report instead of one per row: the rows come from
    // one state of the data, and the engine does not lock and unlock for each.
    // Rows in the dataset's order lie all over the file: read through a memory map, the
    // engine finds their pages without a copy into its small cache each.
    d->mapped = Direct::pragma(db, "PRAGMA mmap_size");
    if (d->mapped >= 0 && Direct::pragma(db, "PRAGMA mmap_size=2147418112") <= d->mapped)
        d->mapped = -1; // not built with memory maps, or already mapped as far
    // SQLite has no nested BEGIN, so an open transaction is simply used. If BEGIN fails the report
    // still runs, each read then standing alone.
    if (sqlite3_get_autocommit(db))
        d->began = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Handed over last: if something above throws, the half-built state undoes itself and the
    // source keeps reading through the dataset.
    m_direct = std::move(d);
}

// The filler keeps the index for each tag, so the cost of loading a lookup is paid once per tag
// and not per row.
int DatasetSource::fieldIndex(const QString &field) const
{
    if (!m_direct)
        return ReportSource::fieldIndex(field);
    // Const methods change this state through the pointer, the statement's position included, so
    // one source cannot serve two threads at once.
    Direct &d = *m_direct;
    Direct::Field f;
    f.name = field;
    f.kind = kindOf(field);
    f.column = indexOf(d.columns, field);
    // A column of the table itself wins over a lookup of the same name.
    if (f.column < 0) {
        // The fallback until a lookup has been loaded: a missing key column or a statement that
        // cannot be prepared leaves the field to the dataset.
        f.what = Direct::Field::ThroughDataset;
        for (const Dataset::Lookup &l : d.lookups) {
            if (l.name.compare(field, Qt::CaseInsensitive) != 0)
                continue;
            const int keyColumn = indexOf(d.columns, l.keyField);
            sqlite3_stmt *st = nullptr;
            const QString sql = QStringLiteral("SELECT %1, %2 FROM %3")
                                    .arg(quoted(l.tableKey), quoted(l.resultField), quoted(l.table));
            if (keyColumn >= 0 && sqlite3_prepare16_v2(d.db, sql.utf16(), -1, &st, nullptr) == SQLITE_OK) {
                // The whole lookup table goes into memory, so each report row costs a hash search
                // instead of a query.
                while (sqlite3_step(st) == SQLITE_ROW) {
                    const QByteArray k = Dataset::columnValue(st, 0).toString().toUtf8();
                    if (!f.texts.contains(k)) // the first row of a key wins, as in the dataset
                        f.texts.insert(k, RtfFiller::format(converted(Dataset::columnValue(st, 1), f.kind)));
                }
                f.what = Direct::Field::Lookup;
                // From here on the column is the one holding the key, not the one holding the
                // text.
                f.column = keyColumn;
            }
            sqlite3_finalize(st);
            break;
        }
    }
    d.fields.push_back(std::move(f));
    return int(d.fields.size()) - 1;
}

void DatasetSource::writeValue(RtfOut &out, int row, int field) const
{
    if (!m_direct)
        return ReportSource::writeValue(out, row, field);
    Direct &d = *m_direct;
    const Direct::Field &f = d.fields[size_t(field)];
    // Tested before seek(): this field has no column, and the table's row need not be fetched for
    // it.
    if (f.what == Direct::Field::ThroughDataset) {
        out.text(RtfFiller::format(value(row, f.name)));
        return;
    }
    // The row number is a place in the dataset's order; its key finds the record. A record gone
    // since then leaves the tag blank.
    if (!d.seek(m_ds.key(row)))
        return;
    const int c = f.column;
    if (f.what == Direct::Field::Lookup) {
        // A key without a lookup row writes nothing.
        const auto it = f.texts.constFind(d.keyText(c));
        if (it != f.texts.cend())
            out.text(*it);
        return;
    }
    const int type = d.types[size_t(c)];
    if (type == SQLITE_NULL)
        return;
    // Flags stored as text are left out here, since they must pass through converted() to become
    // "True" or "False".
    if (type == SQLITE_TEXT && f.kind != Kind::Flag) {
        const auto *p = sqlite3_column_text(d.st, c);
        const int n = sqlite3_column_bytes(d.st, c);
        // yyyy-MM-dd, the stored form of dates, written dd.MM.yyyy without a detour.
        if (f.kind == Kind::Date && n == 10 && p[4] == '-' && p[7] == '-') {
            const int y = digits(p, 4), m = digits(p + 5, 2), dd = digits(p + 8, 2);
            // "2024-02-30" has digits in the right places but is no date: it falls through to
            // converted(), which returns the text unchanged.
            if (y >= 0 && m >= 0 && dd >= 0 && QDate(y, m, dd).isValid()) {
                // "2024-03-05" goes out as 05.03.2024. Digits and dots mean nothing special in
                // RTF, so raw() may skip the escaping.
                const char text[10] = {char(p[8]), char(p[9]), '.',        char(p[5]), char(p[6]),
                                       '.',        char(p[0]), char(p[1]), char(p[2]), char(p[3])};
                out.raw(text, 10);
                return;
            }
        }
        // Plain text goes out from the engine's own bytes; a ten-byte date text not written above
        // is left for the general conversion at the end.
        if (f.kind == Kind::Plain || n != 10) {
            out.utf8(reinterpret_cast<const char *>(p), n);
            return;
        }
    }
    if (type == SQLITE_INTEGER && f.kind == Kind::Plain) {
        // The longest 64-bit number, -9223372036854775808, takes 20 characters, so the conversion
        // cannot run out of room.
        char text[24];
        const auto end = std::to_chars(text, text + sizeof text, qint64(sqlite3_column_int64(d.st, c))).ptr;
        out.raw(text, end - text);
        return;
    }
    // What remains: flags, reals, blobs and dates not written above.
    out.text(RtfFiller::format(converted(Dataset::columnValue(d.st, c), f.kind)));
}

ReportInfoSource::ReportInfoSource(const QString &title, const QString &status)
{
    // The values are fixed when the source is made, so a report that runs past midnight carries
    // one day throughout.
    m_values.insert("Title", title);
    m_values.insert("Status", status);
    m_values.insert("Date", Clock::today());
}

bool ReportInfoSource::hasField(const QString &field) const
{
    // Unlike in DatasetSource, names are compared with their case: "Title" is found, "title" is
    // not, and the filler then stops with an unknown field.
    return m_values.contains(field);
}
QVariant ReportInfoSource::value(int, const QString &field) const
{
    return m_values.value(field);
}

namespace Reports {
namespace {
// The vault's rows with each password as it was typed, sealed or not.
class VaultSource : public DatasetSource
{
public:
    VaultSource(const Dataset &ds) : DatasetSource(ds), m_vault(ds) { }
    // Works because the base class writes values through this method while readDirect() has not
    // been called. With direct reading the Pass column would go out as stored, past this override.
    QVariant value(int row, const QString &field) const override
    {
        if (field.compare(QLatin1String("Pass"), Qt::CaseInsensitive) == 0)
            return PasswordField::read(m_vault, row);
        return DatasetSource::value(row, field);
    }

private:
    const Dataset &m_vault;
};

// The report's title goes with its template's language (LangName), so it is not translated.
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
    // Reached only by a value outside the enum; the null pointers then become empty strings in the
    // callers.
    return {};
}

}

QString templateName(Kind k)
{
    return QString::fromLatin1(info(k).templ);
}
QString outputName(Kind k)
{
    return QString::fromLatin1(info(k).out);
}

QString templateFolder()
{
    // Read from the settings at each call, so a change of language takes effect at the next
    // report. The closing slash lets callers append a file name directly.
    return Paths::templateRoot() + "/" + Settings::current().langName + "/";
}

void installMissingTemplates(const QString &templateRoot)
{
    QDirIterator it(":/qm/templates", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        // The path below the resource root is kept, so a template in a language's subfolder lands
        // in the subfolder of the same name.
        const QString dst = templateRoot + "/" + QDir(":/qm/templates").relativeFilePath(src);
        if (QFileInfo::exists(dst))
            continue;
        QDir().mkpath(QFileInfo(dst).absolutePath());
        // A file copied out of Qt's resources arrives read-only; the owner gets write access so
        // that the template can be edited.
        if (QFile::copy(src, dst))
            QFile::setPermissions(dst, QFile::ReadOwner | QFile::WriteOwner);
    }
}

QString title(Kind k)
{
    // Any language other than "en" gets the Russian title.
    const bool ru = Settings::current().langName != "en";
    return QString::fromUtf8(ru ? info(k).titleRu : info(k).titleEn);
}

bool refusesEmpty(Kind k, DataBase &db)
{
    bool empty = false;
    // Two reports ask the table itself for one row, while Address, Crier and Vault look at their
    // dataset as it stands. The messages of a day have no check and print even when there are
    // none.
    switch (k) {
    case Kind::Notebook: empty = !db.exists("Select 1 From Recs Limit 1"); break;
    case Kind::AddressList: empty = !db.exists("Select 1 From ABook Limit 1"); break;
    case Kind::Address: empty = db["ABook"].isEmpty(); break;
    case Kind::Crier: empty = db["Mess"].isEmpty(); break;
    case Kind::Vault: empty = db["Pass"].isEmpty(); break;
    case Kind::CrierDay: break;
    }
    // The setting silences the message only; an empty report is refused either way.
    if (empty && Settings::current().info) {
        if (k == Kind::Crier)
            Msg::info(QCoreApplication::translate("Reports", "Сформированный набор данных пуст!"));
        else
            Msg::error(QCoreApplication::translate("Reports", "Сформированный набор данных пуст!"));
    }
    return empty;
}

QString sealedVaultFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Empty means there is no such place, and print() then refuses instead of falling back to the
    // disk.
    if (runtime.isEmpty() || !QFileInfo(runtime).isDir())
        return {};
    return runtime + "/Quillmere Pro/";
}

bool rtfViewerKnown()
{
    // The desktop's "open" finds its program through the desktop entries that name the type;
    // without one it starts and fails where nobody sees it.
    QStringList roots{QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)};
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    // The search path the XDG base directory specification gives for an unset variable.
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    roots << dirs.split(':', Qt::SkipEmptyParts);
    for (const QString &root : std::as_const(roots)) {
        QDirIterator it(root + "/applications", {"*.desktop"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            // An entry that cannot be read is passed over. The search ends at the first match, so
            // only a system without a viewer has all its entries read.
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            while (!f.atEnd()) {
                const QByteArray line = f.readLine().trimmed();
                if (line.startsWith("MimeType=") && (line.contains("application/rtf") || line.contains("text/rtf")))
                    return true;
            }
        }
    }
    return false;
}

namespace {
// A plain function without arguments, as qAddPostRoutine() requires; it works out the path anew
// because nothing of print() is left when the application object is destroyed.
void removeSealedOutput()
{
    const QString folder = sealedVaultFolder();
    if (!folder.isEmpty())
        QFile::remove(folder + outputName(Kind::Vault));
}
}

// False covers a refusal, a "no" to the question, an error and a failed opener alike, so callers
// cannot tell them apart from the result.
bool print(Kind k, DataBase &db, const QString &status, const QList<QWidget *> &disable)
{
    try {
        if (refusesEmpty(k, db))
            return false;
        QString folder = templateFolder();
        QString outFolder = folder;
        // A sealed vault is not written out in the clear where it would stay.
        const bool sealed = k == Kind::Vault && (VaultKey::isOpen() || VaultKey::isShut());
        // Only the output moves; the template is still read from the language folder.
        if (sealed) {
            outFolder = sealedVaultFolder();
            if (outFolder.isEmpty() || !QDir().mkpath(outFolder)) {
                Msg::error(QCoreApplication::translate("Reports",
                                                       "Отчёт о паролях не сформирован: нет личной временной папки "
                                                       "в памяти (XDG_RUNTIME_DIR), а записывать пароли в открытом "
                                                       "виде на диск небезопасно."));
                return false;
            }
            // The folder is closed to other users before the passwords are written into it.
            QFile::setPermissions(outFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            if (!Msg::confirm(QCoreApplication::translate("Reports",
                                                          "Отчёт содержит все пароли в открытом виде. Он будет "
                                                          "записан в %1 и удалён при выходе из программы. "
                                                          "Сформировать отчёт?")
                                  .arg(QDir::toNativeSeparators(outFolder + outputName(k)))))
                return false;
        }
        RtfFiller filler;
        filler.setTemplateFile(folder + templateName(k));
        filler.setOutputFile(outFolder + outputName(k));
        ReportInfoSource report(title(k), status);
        const QStringList dates{"Data", "Birthday"};
        const QStringList flags{"TopRec"};
        // Lives until the try block is left, by return or by exception, so no way out needs a line
        // of its own to give the widgets back.
        GridsOff off(disable);
        QList<const ReportSource *> sources{&report};
        // The filler holds bare pointers to these sources. Each is allocated on its own so that
        // its address survives the vector's growth, and the notebook's read transaction ends when
        // the vector is destroyed.
        std::vector<std::unique_ptr<DatasetSource>> owned;
        auto add = [&](const char *name) {
            Dataset &ds = db[name];
            // Rirur's Data holds the editor's own date text, not an ISO date.
            owned.push_back(std::make_unique<DatasetSource>(ds, ds.table() == "Rirur" ? QStringList{} : dates, flags));
            sources << owned.back().get();
        };
        switch (k) {
        case Kind::Notebook:
            add("Recs");
            // The notebook report runs over the whole diary: its rows are read straight
            // from the engine, its lookups resolved as the dataset defines them.
            owned.back()->readDirect(db.handle(), db["Recs"].lookups());
            break;
        case Kind::Address:
            add("ABook");
            add("Cont");
            break;
        case Kind::AddressList: {
            add("ABook");
            add("PCont");
            Dataset &book = db["ABook"];
            Dataset &pcont = db["PCont"];
            // The filler calls this before it fills a scan's content, so the contacts nested in
            // the first scan are counted and read after PCont has been reopened for that address.
            filler.setRecordEvent([&](int scan, int row) {
                // Scans are numbered from 1 in the order they open in the template. Acting on the
                // inner one as well would reopen PCont under the loop that is reading it.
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
            // The vault has a source of its own, as add() would make one that prints the Pass
            // field as the dataset holds it.
            owned.push_back(std::make_unique<VaultSource>(db["Pass"]));
            sources << owned.back().get();
            break;
        }
        // On return the finished file is already renamed into place; a failure leaves by exception
        // and skips the opener.
        filler.run(sources);
        if (sealed) {
            // Each registration adds another call at exit. One is enough, because every vault
            // report goes to the same file name.
            static bool once = false;
            if (!once) {
                once = true;
                qAddPostRoutine(removeSealedOutput);
            }
        }
        // The desktop's own opener starts and fails unseen without a program for the type; a
        // replaced one (tests, benchmarks) knows what it opens.
        const bool desktopOpener = typeid(Platform::instance()) == typeid(Platform);
        // The desktop entries are searched only for the desktop's own opener, and with no viewer
        // found openUrl() is not called at all. The report stays on disk in both cases, though the
        // result is false.
        if ((desktopOpener && !rtfViewerKnown())
            || !Platform::instance().openUrl(QUrl::fromLocalFile(filler.outputFile()))) {
            Msg::error(QCoreApplication::translate(
                           "Reports", "Не удалось открыть файл %1: не найдена программа для просмотра документов RTF.")
                           .arg(QDir::toNativeSeparators(filler.outputFile())));
            return false;
        }
        return true;
    } catch (const ReportError &e) {
        // The try block has been unwound by now: the sources are gone, a transaction begun for the
        // notebook is over, and the box appears after that.
        Msg::error(e.text());
    } catch (const DbError &e) {
        Msg::error(e.text());
    }
    return false;
}
}
