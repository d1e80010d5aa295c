#include "backup/restorecopy.h"

#include "backup/backupjob.h"
#include "store/database.h"
#include "store/dberror.h"
#include "store/largecopy.h"
#include "store/recordid.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace RestoreCopy {
const QList<Table> &tables()
{
    static const QList<Table> t{
        {"RecType", "IDVlad", {"IDVlad", "NameType"}},
        {"Recs", "IDVlad", {"Data", "Times", "RecText", "Exec", "IDVlad", "TopRec", "IDKey"}},
        {"TelType", "IDVlad", {"IDVlad", "NameType"}},
        {"ABook", "IDVlad", {"Name", "Rem", "Foto", "IDSex", "Sex", "IDVlad", "Birthday", "IDKey", "FotoSize"}},
        {"ContType", "IDVlad", {"IDVlad", "NameType"}},
        {"Cont", "IDVlad", {"SKey", "Rem", "IDVlad", "IDKey"}},
        {"Rirur", "", {"TypeMess", "Data", "Times", "Message", "Sound", "Num", "Mon", "Hour", "Min", "Day", "Year"}},
        {"IZakl", "IDZak", {"IDZak", "Name"}},
        {"FZakl", "IDZak", {"IDZak", "Name"}},
        {"ILinks", "IDZak", {"IDZak", "Name", "Path"}, true},
        {"FLinks", "IDZak", {"IDZak", "Name", "Path"}, true},
        {"Passwd", "", {"Name", "Login", "Pass", "Type", "Path", "NameLink"}},
    };
    return t;
}

const QStringList &emptyStatements()
{
    static const QStringList s{
        "Delete From Recs where IDRec >= 1",          "Delete From RecType where IDTelType >= 1",
        "Delete From ContType where IDContType >= 1", "Delete From Cont where IDCont >= 1",
        "Delete From ABook where IDRec >= 1",         "Delete From TelType where IDTelType >= 1",
        "Delete From Rirur where IDRecord >= 1",      "Delete From ILinks where IDLink >= 1",
        "Delete From FLinks where IDLink >= 1",       "Delete From IZakl where IDRec >= 1",
        "Delete From Passwd where IDRec >= 1",        "Delete From FZakl where IDRec >= 1",
    };
    return s;
}

namespace {
const char *const kSchema = "qm_backup";

QString quoted(const QString &name)
{
    return '"' + QString(name).replace('"', "\"\"") + '"';
}

// Watches every statement: the user may cancel, and none may run longer than the bound.
struct Watch {
    enum class Stop { None, Cancelled, TooLong };
    const Options *options = nullptr;
    QElapsedTimer statement;
    Stop stop = Stop::None;

    static int onProgress(void *p)
    {
        auto *w = static_cast<Watch *>(p);
        if (w->options->statementLimitMs > 0 && w->statement.elapsed() > w->options->statementLimitMs) {
            w->stop = Stop::TooLong;
            return 1;
        }
        if (w->options->keepGoing && !w->options->keepGoing()) {
            w->stop = Stop::Cancelled;
            return 1;
        }
        return 0;
    }
    // The reason of an interrupted statement, or the context with the engine's text.
    [[noreturn]] void fail(sqlite3 *db, const QString &context) const
    {
        if (stop == Stop::Cancelled)
            throw DbError(QCoreApplication::translate("RestoreCopy", "восстановление прервано пользователем"));
        if (stop == Stop::TooLong)
            throw DbError(QCoreApplication::translate(
                              "RestoreCopy",
                              "чтение базы данных резервной копии не уложилось в %1 с; она повреждена или "
                              "составлена неверно")
                              .arg(options->statementLimitMs / 1000.0, 0, 'g', 3));
        throw DbError(context.arg(QString::fromUtf8(sqlite3_errmsg(db))));
    }
};

struct Stmt {
    sqlite3_stmt *st = nullptr;
    ~Stmt() { sqlite3_finalize(st); }
};

class Copier
{
public:
    Copier(sqlite3 *db, const Options &o) : m_db(db) { m_watch.options = &o; }

    void prepare(const QString &sql, Stmt &s, const QString &context)
    {
        m_watch.statement.start();
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &s.st, nullptr) != SQLITE_OK)
            m_watch.fail(m_db, context);
    }
    // One step of a statement under the watch: SQLITE_ROW or SQLITE_DONE, anything else throws.
    int step(Stmt &s, const QString &context)
    {
        m_watch.statement.start();
        const int rc = sqlite3_step(s.st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            m_watch.fail(m_db, context);
        return rc;
    }
    void exec(const QString &sql, const QString &context, const std::function<void(sqlite3_stmt *)> &row = {})
    {
        Stmt s;
        prepare(sql, s, context);
        while (step(s, context) == SQLITE_ROW)
            if (row)
                row(s.st);
    }
    Watch &watch() { return m_watch; }

private:
    sqlite3 *m_db;
    Watch m_watch;
};

const QString &damagedText()
{
    static const QString t = QCoreApplication::translate("RestoreCopy", "база данных резервной копии повреждена (%1)");
    return t;
}

// The backup file's quick_check on a connection and thread of its own, beside the page copy:
// both read the same pages, and the copy is committed only on its verdict.
class SideCheck
{
public:
    SideCheck(const QString &file, const Options &options) : m_limitMs(options.statementLimitMs)
    {
        m_thread = std::thread([this, file] {
            QElapsedTimer spent;
            spent.start();
            m_result = BackupJob::quickCheck(file, [&] {
                if (m_limitMs > 0 && spent.elapsed() > m_limitMs)
                    m_tooLong = true;
                return m_stop || m_tooLong;
            });
            m_done = true;
        });
    }
    ~SideCheck()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    // Waits for the check, the window kept live and the cancel heard; throws its finding as
    // Watch and the attached check would.
    void verdict(const Options &options)
    {
        while (!m_done) {
            if (options.keepGoing && !options.keepGoing()) {
                m_stop = true;
                m_thread.join();
                throw DbError(QCoreApplication::translate("RestoreCopy", "восстановление прервано пользователем"));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        m_thread.join();
        if (m_tooLong) {
            Watch w;
            w.options = &options;
            w.stop = Watch::Stop::TooLong;
            w.fail(nullptr, {});
        }
        if (m_result != "ok")
            throw DbError(damagedText().arg(m_result.left(200)));
    }

private:
    const int m_limitMs;
    std::atomic<bool> m_stop{false}, m_tooLong{false}, m_done{false};
    QString m_result;
    std::thread m_thread;
};

void newRecordId(sqlite3_context *ctx, int, sqlite3_value **)
{
    const QByteArray k = RecordId::make().toUtf8();
    sqlite3_result_text(ctx, k.constData(), int(k.size()), SQLITE_TRANSIENT);
}

QString selectList(const Table &t)
{
    QStringList cols = t.fields;
    if (t.linkKey)
        cols << QStringLiteral("CASE WHEN IDKey IS NULL OR IDKey = '' THEN qm_restore_key() ELSE IDKey END");
    return cols.join(", ");
}

QString insertList(const Table &t)
{
    QStringList cols = t.fields;
    if (t.linkKey)
        cols << "IDKey";
    return cols.join(", ");
}

QString filterSql(const Table &t)
{
    return t.filter.isEmpty() ? QString() : " AND " + t.filter + " IS NOT NULL AND " + t.filter + " <> ''";
}

// "Delete From T where K >= 1" on a row key K that no row has below 1 removes every row: said
// without the condition, the engine frees the table's pages at once instead of row by row.
QString wholeTableForm(sqlite3 *db, const QString &statement)
{
    static const QRegularExpression re(QStringLiteral("^Delete From (\\w+) where (\\w+) >= 1$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(statement);
    if (!m.hasMatch())
        return statement;
    const QString table = m.captured(1), key = m.captured(2);
    bool rowKey = false;
    int keyParts = 0;
    {
        Stmt info;
        const QByteArray sql = "PRAGMA main.table_info(" + quoted(table).toUtf8() + ")";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &info.st, nullptr) != SQLITE_OK)
            return statement;
        while (sqlite3_step(info.st) == SQLITE_ROW) {
            if (sqlite3_column_int(info.st, 5) == 0)
                continue;
            ++keyParts;
            const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info.st, 1)));
            const QString type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info.st, 2)));
            rowKey = name.compare(key, Qt::CaseInsensitive) == 0 && type.compare("INTEGER", Qt::CaseInsensitive) == 0;
        }
    }
    // Only the row key itself is never null and is looked up below 1 without reading the table.
    if (!rowKey || keyParts != 1)
        return statement;
    Stmt below;
    const QByteArray probe
        = "SELECT EXISTS (SELECT 1 FROM main." + quoted(table).toUtf8() + " WHERE " + quoted(key).toUtf8() + " < 1)";
    if (sqlite3_prepare_v2(db, probe.constData(), -1, &below.st, nullptr) != SQLITE_OK
        || sqlite3_step(below.st) != SQLITE_ROW || sqlite3_column_int(below.st, 0) != 0)
        return statement;
    return "DELETE FROM main." + quoted(table);
}

// The rows of a statement, each value with its type, in the order given: schemas and small
// tables compared as a whole.
QStringList rowsOf(Copier &cp, const QString &sql, const QString &context)
{
    Stmt s;
    cp.prepare(sql, s, context);
    QStringList rows;
    while (cp.step(s, context) == SQLITE_ROW) {
        QString row;
        for (int i = 0, n = sqlite3_column_count(s.st); i < n; ++i) {
            const int type = sqlite3_column_type(s.st, i);
            const QByteArray v(static_cast<const char *>(sqlite3_column_blob(s.st, i)), sqlite3_column_bytes(s.st, i));
            row += QString::number(type) + ':' + QString::fromLatin1(v.toHex()) + ';';
        }
        rows << row;
    }
    return rows;
}

bool anyRow(Copier &cp, const QString &sql, const QString &context)
{
    Stmt s;
    cp.prepare("SELECT EXISTS (" + sql + ")", s, context);
    return cp.step(s, context) == SQLITE_ROW && sqlite3_column_int(s.st, 0) != 0;
}

// True when the backup's file may replace the live one page for page with the same result as
// the row copy: the same page layout and header values, exactly the same objects (so no
// trigger, view or index of its own, no changed column), no row the row copy would skip or
// give a new link key, no live row the emptying keeps. Called after quick_check passed; the
// row copy serves every other backup.
bool pagesFit(Copier &cp, sqlite3 *db, const QList<Table> &list)
{
    const QString &context = damagedText();
    for (const char *pragma : {"page_size", "auto_vacuum", "user_version", "application_id", "encoding"}) {
        if (rowsOf(cp, QStringLiteral("PRAGMA qm_backup.") + pragma, context)
            != rowsOf(cp, QStringLiteral("PRAGMA main.") + pragma, context))
            return false;
    }
    // Bytes kept free at the end of each page (an extension's checksums, say) are no layout of ours.
    int reserveLive = -1, reserveTheirs = -1;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_RESERVE_BYTES, &reserveLive) != SQLITE_OK
        || sqlite3_file_control(db, kSchema, SQLITE_FCNTL_RESERVE_BYTES, &reserveTheirs) != SQLITE_OK
        || reserveLive != reserveTheirs)
        return false;
    const QString schema = QStringLiteral("SELECT type, name, tbl_name, sql FROM %1.sqlite_schema ORDER BY type, name");
    const QStringList objects = rowsOf(cp, schema.arg("main"), context);
    if (rowsOf(cp, schema.arg(kSchema), context) != objects)
        return false;
    static const QRegularExpression re(QStringLiteral("^Delete From (\\w+) where (\\w+) >= 1$"),
                                       QRegularExpression::CaseInsensitiveOption);
    for (const QString &statement : emptyStatements()) {
        const auto m = re.match(statement);
        if (!m.hasMatch()
            || anyRow(cp, "SELECT 1 FROM main." + quoted(m.captured(1)) + " WHERE " + quoted(m.captured(2)) + " < 1",
                      context))
            return false;
    }
    for (const Table &t : list) {
        QStringList changed;
        if (!t.filter.isEmpty())
            changed << "NOT (" + t.filter + " IS NOT NULL AND " + t.filter + " <> '')";
        if (t.linkKey)
            changed << QStringLiteral("IDKey IS NULL OR IDKey = ''");
        if (!changed.isEmpty()
            && anyRow(cp, "SELECT 1 FROM qm_backup." + quoted(t.name) + " WHERE " + changed.join(" OR "), context))
            return false;
    }
    return true;
}

bool isWriteError(int code)
{
    switch (code & 0xff) {
    case SQLITE_CONSTRAINT:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_TOOBIG:
    case SQLITE_MISMATCH:
    case SQLITE_IOERR: return true;
    default: return false;
    }
}
}

namespace {
void check(sqlite3 *db, int rc)
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw DbError(
            QCoreApplication::translate("RestoreCopy", "базу данных резервной копии не удалось подготовить (%1)")
                .arg(QString::fromUtf8(sqlite3_errmsg(db))));
}

// What the row copy leaves alone stays as the live database has it: the tables it does not
// copy (reference lists, the vault's lock) and each key counter at least where the live one
// stood, so no key is handed out twice. Written into the backup's file, same layout.
void keepLiveTables(sqlite3 *live, sqlite3 *copy)
{
    QSet<QString> copied;
    for (const Table &t : tables())
        copied << t.name.toLower();
    QStringList kept;
    {
        Stmt names;
        check(live,
              sqlite3_prepare_v2(
                  live,
                  "SELECT name FROM main.sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                  -1, &names.st, nullptr));
        while (sqlite3_step(names.st) == SQLITE_ROW) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(names.st, 0)));
            if (!copied.contains(name.toLower()))
                kept << name;
        }
    }
    // Each row of select written by the statement made for its number of columns.
    auto each = [&](const QByteArray &select, const std::function<QByteArray(int)> &write, bool insertWhenNone = false,
                    const QByteArray &insert = {}) {
        Stmt from, to, add;
        check(live, sqlite3_prepare_v2(live, select.constData(), -1, &from.st, nullptr));
        check(copy, sqlite3_prepare_v2(copy, write(sqlite3_column_count(from.st)).constData(), -1, &to.st, nullptr));
        if (insertWhenNone)
            check(copy, sqlite3_prepare_v2(copy, insert.constData(), -1, &add.st, nullptr));
        int rc;
        while ((rc = sqlite3_step(from.st)) == SQLITE_ROW) {
            for (int i = 0, n = sqlite3_column_count(from.st); i < n; ++i)
                sqlite3_bind_value(to.st, i + 1, sqlite3_column_value(from.st, i));
            check(copy, sqlite3_step(to.st));
            sqlite3_reset(to.st);
            if (insertWhenNone && sqlite3_changes(copy) == 0) {
                for (int i = 0, n = sqlite3_column_count(from.st); i < n; ++i)
                    sqlite3_bind_value(add.st, i + 1, sqlite3_column_value(from.st, i));
                check(copy, sqlite3_step(add.st));
                sqlite3_reset(add.st);
            }
        }
        check(live, rc);
    };
    for (const QString &name : kept) {
        const QByteArray table = quoted(name).toUtf8();
        check(copy, sqlite3_exec(copy, "DELETE FROM main." + table, nullptr, nullptr, nullptr));
        each("SELECT * FROM main." + table, [&](int n) {
            QByteArray marks = "?";
            for (int i = 1; i < n; ++i)
                marks += ", ?";
            return "INSERT INTO main." + table + " VALUES (" + marks + ")";
        });
    }
    each(
        "SELECT name, seq FROM main.sqlite_sequence",
        [](int) { return QByteArray("UPDATE main.sqlite_sequence SET seq = max(seq, ?2) WHERE name = ?1"); }, true,
        "INSERT INTO main.sqlite_sequence (name, seq) VALUES (?1, ?2)");
}

// The backup's file, checked and laid out as the live one, becomes the live database in one
// write transaction of the engine's backup: other connections (Rirur's) see the new pages
// after its commit, and a cancel or failure before it leaves every page as it was.
void copyPages(DataBase &db, const QString &backupFile, const Options &options)
{
    // The log of an earlier restore is in the file first: the log starts over instead of growing.
    db.waitForWriteBack();
    sqlite3 *dst = db.handle();
    DataBase copy(QStringLiteral("qm_restore_pages_%1").arg(quintptr(&db), 0, 16));
    copy.setFile(backupFile);
    copy.connectDb();
    sqlite3 *src = copy.handle();
    if (!src)
        throw DbError(QCoreApplication::translate("RestoreCopy", "базу данных резервной копии не удалось открыть"));
    sqlite3_db_config(src, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(src, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Its pages are read from a memory map (a tenth of the copy's time) instead of one read
    // call each.
    sqlite3_exec(src, "PRAGMA mmap_size = 1073741824", nullptr, nullptr, nullptr);
    {
        Transaction t(copy);
        keepLiveTables(dst, src);
        if (options.beforeCommit)
            options.beforeCommit(copy);
        t.commit();
    }
    if (options.keepGoing && !options.keepGoing())
        throw DbError(QCoreApplication::translate("RestoreCopy", "восстановление прервано пользователем"));
    SideCheck check(backupFile, options);
    bool checked = false;
    qint64 remaining = 0;
    {
        Stmt c;
        if (sqlite3_prepare_v2(src, "PRAGMA main.page_count", -1, &c.st, nullptr) == SQLITE_OK
            && sqlite3_step(c.st) == SQLITE_ROW)
            remaining = sqlite3_column_int64(c.st, 0);
    }
    sqlite3_backup *b = sqlite3_backup_init(dst, "main", src, "main");
    if (!b)
        throw DbError(QCoreApplication::translate("RestoreCopy", "базу данных не удалось заменить копией (%1)")
                          .arg(QString::fromUtf8(sqlite3_errmsg(dst))));
    int lastPct = 0;
    if (options.progress)
        options.progress(0);
    // Some 64 steps, each followed by a look at the window and the cancel.
    int step = 16;
    for (;;) {
        // The step that copies the last page commits: the check has its say before it.
        if (!checked && remaining <= step) {
            checked = true;
            try {
                check.verdict(options);
            } catch (...) {
                sqlite3_backup_finish(b);
                throw;
            }
        }
        const int rc = sqlite3_backup_step(b, step);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_OK) {
            sqlite3_backup_finish(b);
            throw DbError(QCoreApplication::translate("RestoreCopy", "базу данных не удалось заменить копией (%1)")
                              .arg(QString::fromUtf8(sqlite3_errstr(rc))));
        }
        // Stopped before the last step, the engine undoes the pages written so far.
        if (options.keepGoing && !options.keepGoing()) {
            sqlite3_backup_finish(b);
            throw DbError(QCoreApplication::translate("RestoreCopy", "восстановление прервано пользователем"));
        }
        const int pages = sqlite3_backup_pagecount(b);
        remaining = sqlite3_backup_remaining(b);
        step = qMax(16, pages / 64);
        const int pct = pages > 0 ? int(qint64(pages - remaining) * 100 / pages) : 100;
        if (options.progress && pct != lastPct && pct < 100) {
            lastPct = pct;
            options.progress(pct);
        }
    }
    if (sqlite3_backup_finish(b) != SQLITE_OK)
        throw DbError(QCoreApplication::translate("RestoreCopy", "базу данных не удалось заменить копией (%1)")
                          .arg(QString::fromUtf8(sqlite3_errmsg(dst))));
    // Every page went into the log: copying it into the file takes as long again, and the
    // restored data are already safe in it. The caller has it done in the background.
    db.holdWriteBack();
}
}

Way run(DataBase &db, const QString &backupFile, const std::function<void(int)> &progress)
{
    Options o;
    o.progress = progress;
    return run(db, backupFile, o);
}

Way run(DataBase &db, const QString &backupFile, const Options &options)
{
    if (!QFileInfo(backupFile).isFile())
        throw DbError(QCoreApplication::translate("RestoreCopy", "в резервной копии нет файла базы данных %1")
                          .arg(QFileInfo(backupFile).fileName()));
    if (!db.isConnected())
        db.connectDb();
    sqlite3 *dst = db.handle();
    if (!dst)
        throw DbError(QCoreApplication::translate("RestoreCopy", "нет соединения с базой данных"));

    // The connection reads the backup as untrusted for the whole copy; everything is put back after.
    int defensive = 0, trusted = 1;
    sqlite3_db_config(dst, SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive);
    sqlite3_db_config(dst, SQLITE_DBCONFIG_TRUSTED_SCHEMA, -1, &trusted);
    Copier cp(dst, options);
    struct Restorer {
        sqlite3 *db;
        int defensive, trusted;
        bool attached = false;
        std::optional<BigCache> cache;
        ~Restorer()
        {
            sqlite3_progress_handler(db, 0, nullptr, nullptr);
            if (attached)
                sqlite3_exec(db, "DETACH DATABASE qm_backup", nullptr, nullptr, nullptr);
            sqlite3_create_function_v2(db, "qm_restore_key", 0, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr,
                                       nullptr);
            sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, defensive, nullptr);
            sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, trusted, nullptr);
            cache.reset();
#if defined(__GLIBC__)
            malloc_trim(0); // the copy's page cache goes back to the system
#endif
        }
    } restorer{dst, defensive, trusted, false, {}};
    // The copied tables stay in memory while their indexes are rebuilt: each index reads its
    // whole table again. Bounded, and given back after the copy.
    const qint64 cacheKb = std::clamp<qint64>(QFileInfo(backupFile).size() / 1024 * 5 / 4, 131072, 1048576);
    restorer.cache.emplace(db, cacheKb);
    sqlite3_db_config(dst, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(dst, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Often: a statement on a hostile table may spend long in few instructions.
    sqlite3_progress_handler(dst, 100, &Watch::onProgress, &cp.watch());
    sqlite3_create_function_v2(dst, "qm_restore_key", 0, SQLITE_UTF8, nullptr, newRecordId, nullptr, nullptr, nullptr);

    // 1. The backup's database, attached read-only; checked before anything is committed.
    {
        Stmt at;
        const QByteArray uri = BackupJob::readOnlyUri(backupFile);
        cp.prepare("ATTACH DATABASE ? AS qm_backup", at,
                   QCoreApplication::translate("RestoreCopy", "базу данных резервной копии не удалось открыть (%1)"));
        sqlite3_bind_text(at.st, 1, uri.constData(), int(uri.size()), SQLITE_TRANSIENT);
        cp.step(at, QCoreApplication::translate("RestoreCopy", "базу данных резервной копии не удалось открыть (%1)"));
        restorer.attached = true;
        if (sqlite3_db_readonly(dst, kSchema) != 1)
            throw DbError(QCoreApplication::translate(
                "RestoreCopy", "базу данных резервной копии не удалось открыть только для чтения"));
    }
    // The unpacked file lies in the private working folder: read through a memory map, as the
    // page copy reads it too.
    sqlite3_exec(dst, "PRAGMA qm_backup.mmap_size = 1073741824", nullptr, nullptr, nullptr);
    // Before the row copy, or once anything read from the file has failed: a damaged file says so.
    const auto checkNow = [&] {
        Stmt check;
        cp.prepare("PRAGMA qm_backup.quick_check", check, damagedText());
        const QString res = cp.step(check, damagedText()) == SQLITE_ROW
            ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check.st, 0)))
            : QString();
        if (res != "ok")
            throw DbError(damagedText().arg(res.left(200)));
    };
    // The page copy checks the file beside its own work, so what comes before it reads an
    // unchecked file: a failure there is the check's to explain.
    const QList<Table> &list = tables();
    qint64 total = 0;
    const auto inspect = [&] {
        QSet<QString> present; // the backup's tables; views, triggers and the rest never count
        Stmt names;
        cp.prepare("SELECT name FROM qm_backup.sqlite_schema WHERE type = 'table'", names, damagedText());
        while (cp.step(names, damagedText()) == SQLITE_ROW)
            present << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(names.st, 0))).toLower();
        for (const Table &t : list) {
            const QString missing = QCoreApplication::translate(
                                        "RestoreCopy", "в базе данных резервной копии нет таблицы %1 или её полей (%2)")
                                        .arg(t.name);
            if (!present.contains(t.name.toLower()))
                throw DbError(missing.arg(QCoreApplication::translate("RestoreCopy", "нет таблицы с этим именем")));
            Stmt probe;
            cp.prepare("SELECT " + selectList(t) + " FROM qm_backup." + quoted(t.name) + " WHERE 0", probe, missing);
            Stmt count;
            const QString unreadable
                = QCoreApplication::translate("RestoreCopy", "таблицу %1 резервной копии не удалось прочитать (%2)")
                      .arg(t.name);
            cp.prepare("SELECT count(*) FROM qm_backup." + quoted(t.name), count, unreadable);
            cp.step(count, unreadable);
            total += sqlite3_column_int64(count.st, 0);
        }
        return pagesFit(cp, dst, list);
    };
    bool byPages = false;
    try {
        byPages = inspect();
    } catch (const DbError &) {
        if (cp.watch().stop != Watch::Stop::None)
            throw;
        checkNow();
        throw;
    }

    // 2a. A backup laid out exactly as the live database replaces it page for page: one write
    // transaction, no index to rebuild. The last work is done on the backup's file first.
    if (byPages) {
        sqlite3_exec(dst, "DETACH DATABASE qm_backup", nullptr, nullptr, nullptr);
        restorer.attached = false;
        restorer.cache.reset();
        copyPages(db, backupFile, options);
        if (options.progress)
            options.progress(100);
        return Way::Pages;
    }

    // 2. Empty and fill in one transaction, the indexes dropped first and built once at the end.
    checkNow();
    cp.exec("BEGIN IMMEDIATE",
            QCoreApplication::translate("RestoreCopy", "не удалось начать изменение базы данных (%1)"));
    try {
        QList<QByteArray> names;
        for (const Table &t : list)
            names << t.name.toUtf8();
        DeferredIndexes indexes(names, [&](const QByteArray &sql, const std::function<void(sqlite3_stmt *)> &row) {
            cp.exec(QString::fromUtf8(sql), QStringLiteral("%1"), row);
        });
        for (const QString &s : emptyStatements())
            cp.exec(wholeTableForm(dst, s), QStringLiteral("%1"));

        qint64 done = 0;
        int lastPct = -1;
        auto report = [&] {
            const int pct = total > 0 ? int(qMin(done, total) * 100 / total) : 100;
            if (options.progress && pct != lastPct) {
                lastPct = pct;
                options.progress(pct);
            }
        };
        report();
        const qint64 chunk = qMax<qint64>(256, total / 64);
        for (const Table &t : list) {
            const QString src = "qm_backup." + quoted(t.name);
            const QString unreadable
                = QCoreApplication::translate("RestoreCopy", "таблицу %1 резервной копии не удалось прочитать (%2)")
                      .arg(t.name);
            const QString unwritable
                = QCoreApplication::translate("RestoreCopy", "строку таблицы %1 не удалось записать (%2)").arg(t.name);
            Stmt bound, ins;
            cp.prepare("SELECT max(rowid), count(*) FROM (SELECT rowid FROM " + src
                           + " WHERE rowid > ?1 ORDER BY rowid LIMIT ?2)",
                       bound, unreadable);
            cp.prepare("INSERT INTO main." + quoted(t.name) + " (" + insertList(t) + ") SELECT " + selectList(t)
                           + " FROM " + src + " WHERE rowid > ?1 AND rowid <= ?2" + filterSql(t) + " ORDER BY rowid",
                       ins, unwritable);
            sqlite3_bind_int64(bound.st, 2, chunk);
            sqlite3_int64 lo = std::numeric_limits<sqlite3_int64>::min();
            for (;;) {
                sqlite3_reset(bound.st);
                sqlite3_bind_int64(bound.st, 1, lo);
                cp.step(bound, unreadable);
                if (sqlite3_column_type(bound.st, 0) == SQLITE_NULL)
                    break;
                const sqlite3_int64 hi = sqlite3_column_int64(bound.st, 0);
                done += sqlite3_column_int64(bound.st, 1);
                sqlite3_reset(bound.st);
                // Row keys only grow; anything else is a damaged table, never an endless copy.
                if (hi <= lo)
                    throw DbError(unreadable.arg(QCoreApplication::translate("RestoreCopy", "нарушен порядок строк")));
                sqlite3_reset(ins.st);
                sqlite3_bind_int64(ins.st, 1, lo);
                sqlite3_bind_int64(ins.st, 2, hi);
                cp.watch().statement.start();
                const int rc = sqlite3_step(ins.st);
                if (rc != SQLITE_DONE)
                    cp.watch().fail(dst, isWriteError(sqlite3_extended_errcode(dst)) ? unwritable : unreadable);
                lo = hi;
                report();
            }
        }
        indexes.restore();
        if (options.beforeCommit)
            options.beforeCommit(db);
        cp.exec("COMMIT", QStringLiteral("%1"));
    } catch (...) {
        sqlite3_exec(dst, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    if (options.progress)
        options.progress(100);
    return Way::Rows;
}
}
