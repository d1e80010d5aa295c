/*
 * Holds one SQLite connection and the named datasets that read through it. connectDb() opens the
 * file and sets the connection up; openAll() then opens the datasets in a fixed order, and
 * disconnectDb() closes them before the connection, because their open statements belong to it.
 * Statements run by exec(), scalar() and exists() pass through prepared(), which lets the datasets
 * finish reading their keys before anything that may write. After a large commit the log can be
 * held and copied into the file by a thread of its own, which shares only an atomic flag with the
 * rest.
 */
#include "store/database.h"

#include "platform/clock.h"
#include "store/collation.h"
#include "store/dates.h"
#include "store/earlycount.h"
#include "store/installer.h"
#include "store/textfold.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <QUrl>

#include <sqlite3.h>

namespace {
// One name for both counts: the one started early by countAtStart() and the one a dataset makes
// itself when the early one no longer holds.
const QString kRecsCountIndex = QStringLiteral("Recs_Times");
}

DataBase::DataBase(const QString &connectionName, QObject *parent) : QObject(parent), m_connectionName(connectionName)
{
    setObjectName("DataBase");
    // Dataset name, table, key column, statement. Each statement begins with "Select * From",
    // which lets the dataset replace the star by the key column and read whole rows only when they
    // are shown.
    addDataset("RecType", "RecType", "IDTelType", "Select * From RecType Order By NameType COLLATE QMRU");
    addDataset("Control", "Control", "rowid", "Select * From Control");
    addDataset("Recs", "Recs", "IDRec", "Select* From Recs Order By Data, Times");
    addDataset("RecsB", "Recs", "IDRec", "Select * From Recs");
    addDataset("ABookType", "TelType", "IDTelType", "SElect * From TelType Order by NameType COLLATE QMRU");
    addDataset("ABook", "ABook", "IDRec", "Select * From ABook Order By Name COLLATE QMRU");
    addDataset("ABookB", "Abook", "IDRec", "Select * From Abook");
    addDataset("ContType", "ContType", "IDContType", "Select * From ContType Order by NameType COLLATE QMRU");
    // Until :IDKey is given a value it is bound as NULL. IDVlad = NULL holds for no row, so the
    // dataset opens empty instead of failing. :IDZak below works the same way.
    addDataset("Cont", "Cont", "IDCont", "Select * From Cont Where (IDVlad=:IDKey) Order By Rem COLLATE QMRU");
    addDataset("PCont", "Cont", "IDCont", "Select * From Cont Where (IDVlad=:IDKey) Order By Rem COLLATE QMRU");
    addDataset("MessType", "MessType", "rowid", "Select * From MessType");
    addDataset("Mess", "Rirur", "IDRecord", "SElect * From Rirur Order By Data, Times");
    addDataset("TyDay", "Rirur", "IDRecord", "SElect * From Rirur Order By Times");
    addDataset("IZak", "IZakl", "IDRec", "Select * From IZakl\nOrder by Name COLLATE QMRU");
    addDataset("FZak", "FZakl", "IDRec", "Select * From FZakl\nOrder by Name COLLATE QMRU");
    addDataset("ILinks", "ILinks", "IDLink", "Select* from ILinks\nWhere ( IDZak=:IDZak)\nOrder By Name COLLATE QMRU");
    addDataset("FLinks", "FLinks", "IDLink", "Select* from FLinks\nWhere ( IDZak=:IDZak)\nOrder By Name COLLATE QMRU");
    addDataset("Pass", "Passwd", "IDRec", "Select* From Passwd\nOrder By Name COLLATE QMRU");
    addDataset("SvzI", "ILinks", "IDLink", "Select* From ILinks\nOrder By Name COLLATE QMRU");
    addDataset("SvzP", "FLinks", "IDLink", "Select* From FLinks\nOrder By Name COLLATE QMRU");

    // Lookups are added only after every addDataset(), because dataset() gives nullptr for a name
    // not yet in the map.
    for (const char *n : {"Recs", "RecsB"})
        dataset(n)->addLookup({"RecType", "IDVlad", "RecType", "IDVlad", "NameType"});
    // The whole-table datasets mostly tell whether a table is empty: their rows are read
    // only when asked for.
    for (const char *n : {"RecsB", "ABookB"})
        dataset(n)->setDeferred(true);
    // A quarter of the pages of the index on the texts' beginnings the engine would take.
    for (const char *n : {"Recs", "RecsB"})
        dataset(n)->setCountIndex(kRecsCountIndex);
    // Field Control of a record shows Name from the table Control where Code equals the record's
    // Exec. The pairs are loaded when the dataset opens, so a changed name appears after a reopen.
    dataset("Recs")->addLookup({"Control", "Exec", "Control", "Code", "Name"});
    dataset("ABook")->addLookup({"Group", "IDVlad", "TelType", "IDVlad", "NameType"});
    dataset("ABookB")->addLookup({"NasmeType", "IDVlad", "TelType", "IDVlad", "NameType"});
    for (const char *n : {"Cont", "PCont"})
        dataset(n)->addLookup({"ContType", "SKey", "ContType", "IDVlad", "NameType"});
    for (const char *n : {"Mess", "TyDay"})
        dataset(n)->addLookup({"MessType", "TypeMess", "MessType", "ID", "Name"});
}

// Disconnecting also joins the copying thread; a std::thread destroyed while still joinable would
// end the program. The connection's name is removed only once the connection is closed.
DataBase::~DataBase()
{
    disconnectDb();
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
}

// The dataset becomes a QObject child of this object and is deleted with it. The map is sorted by
// name, so m_names separately keeps the order of adding.
void DataBase::addDataset(const QString &name, const QString &table, const QString &key, const QString &statement)
{
    m_datasets[name] = new Dataset(this, name, table, key, statement);
    m_names << name;
}

// The name must match in letter case too: "ABookB" is found, "AbookB" is not.
Dataset *DataBase::dataset(const QString &name) const
{
    auto it = m_datasets.find(name);
    return it == m_datasets.end() ? nullptr : it->second;
}

Dataset &DataBase::operator[](const QString &name) const
{
    Dataset *d = dataset(name);
    if (!d)
        throw DbError(tr("Нет набора данных %1").arg(name));
    return *d;
}

QStringList DataBase::datasetNames() const
{
    return m_names;
}

QStringList DataBase::tableNames()
{
    return {"Recs",  "RecType",  "Control", "TelType", "ABook", "ContType", "Cont",
            "Rirur", "MessType", "IZakl",   "ILinks",  "FZakl", "FLinks",   "Passwd"};
}

// PCont, SvzI and SvzP are left out, so openAll() reports 17 steps while closeOrder() lists all 20
// datasets. A name added here must also be in the constructor, as openAll() uses the pointer
// unchecked.
QStringList DataBase::openOrder()
{
    return {"RecType",  "Control", "Recs",  "RecsB", "ABookType", "ABook",  "ABookB", "ContType", "Cont",
            "MessType", "Mess",    "TyDay", "IZak",  "FZak",      "ILinks", "FLinks", "Pass"};
}

QStringList DataBase::closeOrder()
{
    return {"RecType",  "Control", "Recs",  "RecsB", "ABookType", "ABook",  "ABookB", "ContType", "Cont", "Mess",
            "MessType", "TyDay",   "PCont", "IZak",  "FZak",      "ILinks", "FLinks", "Pass",     "SvzI", "SvzP"};
}

// Does nothing when already connected. On any failure it throws and leaves the connection closed,
// so a later call starts from the beginning.
void DataBase::connectDb()
{
    if (isConnected())
        return;
    const QFileInfo fi(m_file);
    const QString folder = QDir::toNativeSeparators(fi.absolutePath());
    if (!fi.exists())
        throw DbError(tr("Файл базы данных %1 не найден: восстановите его из резервной копии, распаковав её архив в "
                         "папку %2.")
                          .arg(m_file, folder));
    // The engine would take an empty file for a new database and lay one out in it.
    if (fi.isFile() && fi.size() == 0)
        throw DbError(tr("Файл базы данных %1 пуст (0 байт): данные в нём утрачены. Восстановите базу данных из "
                         "резервной копии, распаковав её архив в папку %2.")
                          .arg(m_file, folder));
    // The name stays registered after a disconnect or a failed open and is reused here. The false
    // keeps database() from opening the file by itself before the options are set.
    QSqlDatabase db = QSqlDatabase::contains(m_connectionName) ? QSqlDatabase::database(m_connectionName, false)
                                                               : QSqlDatabase::addDatabase("QSQLITE", m_connectionName);
    // mode=rw: a missing file is an error, never a new empty database.
    QString uri = QUrl::fromLocalFile(m_file).toString(QUrl::FullyEncoded) + "?mode=rw";
    // The path is percent-encoded, so a "?" or "#" in a folder name is not taken for the start of
    // the URI's options. SQLite reads the name as a URI only with QSQLITE_OPEN_URI.
    db.setDatabaseName(uri);
    db.setConnectOptions("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000");
    // The advice names the file; a text without advice is told which file it is about.
    auto failed = [this](const QString &err) {
        const QString told = DbError::forFile(err, m_file);
        return DbError(told.contains(m_file) ? told : tr("Не удалось открыть базу данных %1: %2").arg(m_file, told));
    };
    if (!db.open())
        throw failed(db.lastError().text());
    sqlite3 *h = handle();
    // Functions registered with SQLite live as long as one connection, so this is repeated at
    // every connect, before any statement could need them.
    TextFold::registerFunctions(h);
    char *errmsg = nullptr;
    // WAL mode is recorded in the file; the other three settings belong to this connection and
    // must be set each time.
    const QByteArray pragmas = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA busy_timeout=5000; "
                               "PRAGMA wal_autocheckpoint="
        + QByteArray::number(kAutoCheckpointPages) + ";";
    if (sqlite3_exec(h, pragmas.constData(), nullptr, nullptr, &errmsg) != SQLITE_OK) {
        // The text is copied before its memory is released.
        const QString err = QString::fromUtf8(errmsg ? errmsg : "");
        sqlite3_free(errmsg);
        // Left open, a connection without its settings would pass isConnected(), and the next
        // connectDb() would return at once.
        db.close();
        throw failed(err);
    }
}

// Compares the index names in the schema text with those in the file, creates the missing ones and
// rebuilds the collated ones if the order mark differs. Needs an open connection. The result
// counts created indexes only: a call that merely rebuilds returns 0.
int DataBase::ensureIndexes()
{
    // Finds only the plain form CREATE INDEX name ON ...; so the schema's indexes must be written
    // that way, with no semicolon inside. Group 1 is the name, the whole match the statement to
    // run.
    static const QRegularExpression re(QStringLiteral("CREATE\\s+INDEX\\s+(\\w+)\\s+ON\\s+[^;]*;"),
                                       QRegularExpression::CaseInsensitiveOption);
    // One look at the schema for all of them.
    QSet<QString> present;
    for (QSqlQuery q = exec("SELECT name FROM sqlite_master WHERE type = 'index'"); q.next();)
        present.insert(q.value(0).toString());
    QStringList missing;
    auto it = re.globalMatch(Installer::schemaSql());
    while (it.hasNext()) {
        const auto m = it.next();
        if (!present.contains(m.captured(1)))
            missing << m.captured(0);
    }
    // A file without a mark reads as 0, which differs from kOrderMark.
    const bool marked = scalar("PRAGMA application_id").toInt() == Collation::kOrderMark;
    if (missing.isEmpty() && marked)
        return 0;
    // New indexes, rebuilt ones and the mark are committed together. After a failure the old mark
    // is still there, and the next call does the work again.
    Transaction t(*this);
    for (const QString &sqlText : missing)
        exec(sqlText).finish();
    if (!marked) {
        // Built by a program whose collations may have ordered otherwise. By name: a
        // collation's REINDEX passes over expression indexes.
        QStringList collated;
        // All names are gathered before the first REINDEX, so the schema is not being read while
        // indexes are rewritten.
        for (QSqlQuery q = exec("SELECT name FROM sqlite_master WHERE type = 'index' AND (sql LIKE '%QMRU%' OR sql "
                                "LIKE '%QMNOCASE%')");
             q.next();)
            collated << q.value(0).toString();
        for (const QString &name : collated)
            exec("REINDEX \"" + QString(name).replace('"', "\"\"") + '"').finish();
        // The number is written in decimal: 0x514D0001 becomes 1364000769.
        exec(QStringLiteral("PRAGMA application_id = %1").arg(Collation::kOrderMark)).finish();
    }
    t.commit();
    return int(missing.size());
}

void DataBase::setEarlyCount(std::unique_ptr<EarlyCount> count)
{
    m_earlyCount = std::move(count);
}

std::unique_ptr<EarlyCount> DataBase::countAtStart(const QString &file)
{
    return std::make_unique<EarlyCount>(file, QStringLiteral("Recs"), kRecsCountIndex);
}

// Gives the count away once: moving it out leaves m_earlyCount empty, so later reads count for
// themselves. A request for another table leaves it in place.
std::unique_ptr<EarlyCount> DataBase::takeEarlyCount(const QString &table)
{
    if (m_earlyCount && m_earlyCount->table().compare(table, Qt::CaseInsensitive) == 0)
        return std::move(m_earlyCount);
    return nullptr;
}

// An earlier copy is finished first, since m_writeBack can hold only one thread. Without a
// connection nothing is held.
void DataBase::holdWriteBack()
{
    waitForWriteBack();
    sqlite3 *h = handle();
    if (!h)
        return;
    // The engine's own automatic copy, resting while the log is held or copied.
    sqlite3_wal_hook(
        h,
        [](void *self, sqlite3 *db, const char *name, int pages) {
            // Setting a hook replaces the engine's automatic copy, so its rule is repeated here: a
            // commit that leaves 1000 pages in the log copies it, one that leaves 999 does not.
            // The hook stays for the life of the connection and takes effect again once
            // m_writingBack is cleared.
            if (pages >= kAutoCheckpointPages && !static_cast<DataBase *>(self)->m_writingBack.load())
                sqlite3_wal_checkpoint(db, name);
            return SQLITE_OK;
        },
        this);
    // m_writingBack covers both the waiting and the copying and is cleared by the thread;
    // m_writeBackHeld means only that the thread has not been started and is not touched by it.
    m_writingBack = true;
    m_writeBackHeld = true;
}

void DataBase::writeBackInBackground()
{
    if (!m_writeBackHeld)
        return;
    m_writeBackHeld = false;
    // Made absolute here and captured by value, so a later setFile() does not reach the running
    // thread.
    const QByteArray file = QFileInfo(m_file).absoluteFilePath().toUtf8();
    // Assigning over a joinable thread would end the program. It cannot happen here: the held flag
    // is set only by holdWriteBack(), after it has joined the previous thread.
    m_writeBack = std::thread([this, file] {
        sqlite3 *own = nullptr;
        if (sqlite3_open_v2(file.constData(), &own, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(own, 5000);
            // A read first: only then does the new connection know the log is there.
            sqlite3_exec(own, "PRAGMA user_version", nullptr, nullptr, nullptr);
            // Passive: writers and readers of both programs go on meanwhile; what a reader's
            // older snapshot still needs is copied by a later automatic copy.
            sqlite3_wal_checkpoint_v2(own, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        }
        // Called after a failed open too, since SQLite may hand out a handle even then; a null one
        // is ignored.
        sqlite3_close(own);
        // Cleared whether or not the copy succeeded. Whatever is still in the log is then left to
        // the automatic copy of a later commit.
        m_writingBack = false;
    });
}

void DataBase::waitForWriteBack()
{
    writeBackInBackground();
    if (m_writeBack.joinable())
        m_writeBack.join();
}

// The thread is joined first, then the datasets give up their statements, and only then is the
// connection closed. Kept counts go as well: the data version they are checked against has a
// meaning only within one connection.
void DataBase::disconnectDb()
{
    waitForWriteBack();
    for (auto &[n, d] : m_datasets) {
        d->close();
        d->forgetCount();
    }
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen())
            db.close();
    }
}

bool DataBase::isConnected() const
{
    return QSqlDatabase::contains(m_connectionName) && QSqlDatabase::database(m_connectionName, false).isOpen();
}

QSqlDatabase DataBase::sql() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

// Qt hands the pointer over inside a QVariant, so its type name is checked before the cast. The
// pointer ends with the connection: fetch it anew rather than keep it across disconnectDb().
sqlite3 *DataBase::handle() const
{
    if (!isConnected())
        return nullptr;
    const QVariant v = sql().driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3 *const *>(v.data());
    return nullptr;
}

// If a dataset fails to open, the exception leaves the earlier ones open, and datasetsReopened()
// is not emitted.
void DataBase::openAll(const std::function<void(int)> &progress)
{
    connectDb();
    int step = 0;
    for (const QString &n : openOrder()) {
        dataset(n)->open();
        if (progress)
            progress(++step);
    }
    emit datasetsReopened();
}

void DataBase::closeAll()
{
    for (const QString &n : closeOrder())
        dataset(n)->close();
    disconnectDb();
}

// Qt numbers positional values from 0, while SQLite itself numbers them from 1.
static void bindList(QSqlQuery &q, const QVariantList &binds)
{
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds[i]);
}

QSqlQuery DataBase::prepared(const QString &sqlText) const
{
    if (!isConnected())
        throw DbError(tr("Нет соединения с базой данных."));
    QSqlQuery q(sql());
    q.setForwardOnly(true);
    if (!q.prepare(sqlText))
        throw DbError(DbError::forFile(q.lastError().text(), m_file));
    const QVariant st = q.result() ? q.result()->handle() : QVariant();
    // The engine itself says whether the statement only reads. A SELECT leaves the datasets'
    // unfinished reads alone; an UPDATE, or a statement that cannot be asked, completes them
    // before it is run.
    if (!st.isValid() || qstrcmp(st.typeName(), "sqlite3_stmt*") != 0
        || !sqlite3_stmt_readonly(*static_cast<sqlite3_stmt *const *>(st.data())))
        finishReads();
    return q;
}

// Finishing reads the remaining keys and finalizes the dataset's statement, which ends its
// snapshot; the keys already read stay as they are.
void DataBase::finishReads() const
{
    for (const auto &[n, d] : m_datasets)
        if (d->keysPending())
            d->finishKeys();
}

static void run(QSqlQuery &q, const QString &file)
{
    if (!q.exec())
        throw DbError(DbError::forFile(q.lastError().text(), file));
}

QSqlQuery DataBase::exec(const QString &sqlText, const QVariantList &binds) const
{
    QSqlQuery q = prepared(sqlText);
    bindList(q, binds);
    run(q, m_file);
    return q;
}

// Names may come with or without the colon: "IDKey" and ":IDKey" bind the same parameter.
QSqlQuery DataBase::exec(const QString &sqlText, const QVariantMap &named) const
{
    QSqlQuery q = prepared(sqlText);
    for (auto it = named.cbegin(); it != named.cend(); ++it)
        q.bindValue(it.key().startsWith(':') ? it.key() : ':' + it.key(), it.value());
    run(q, m_file);
    return q;
}

// When there is no row the result is an invalid QVariant, whose toInt() is 0; a caller who must
// tell that from a stored 0 checks isValid().
QVariant DataBase::scalar(const QString &sqlText, const QVariantList &binds) const
{
    QSqlQuery q = exec(sqlText, binds);
    return q.next() ? q.value(0) : QVariant();
}

// Only the first row is fetched, however many the statement would select.
bool DataBase::exists(const QString &sqlText, const QVariantList &binds) const
{
    QSqlQuery q = exec(sqlText, binds);
    return q.next();
}

// The driver starts the transaction without going through prepared(), so pending reads are
// finished here. SQLite does not nest transactions: a second begin() inside one throws.
void DataBase::begin()
{
    finishReads();
    if (!sql().transaction())
        throw DbError(DbError::forFile(sql().lastError().text(), m_file));
}
// A failed commit throws before Transaction marks itself done, so its destructor still rolls back.
void DataBase::commit()
{
    if (!sql().commit())
        throw DbError(DbError::forFile(sql().lastError().text(), m_file));
}
// A failure is not reported to the caller.
void DataBase::rollback()
{
    sql().rollback();
}

// Changes records whose Exec is 1 to 3 when their date is before the given day. With today the
// 10th, a record of the 9th changes and one of the 10th stays; other values of Exec and records
// without a date are not touched. Datasets keep the rows they have cached until they are reopened.
int DataBase::runOverdueRule(const QDate &today)
{
    QSqlQuery q = exec("Update Recs SET `Exec` = 3\nwhere((`Exec` = 1) and (`Data` < ?))", {Dates::toStored(today)});
    q.finish();
    // This is the count of the connection's latest write, so it must be read before another one
    // runs.
    return sqlite3_changes(handle());
}

int DataBase::runOverdueRule()
{
    return runOverdueRule(Clock::today());
}
