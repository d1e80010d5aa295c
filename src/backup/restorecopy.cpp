#include "backup/restorecopy.h"
#include "store/database.h"
#include "store/dberror.h"
#include "store/recordid.h"
#include <QFileInfo>
#include <QUrl>
#include <memory>
#include <sqlite3.h>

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
        "Delete From Recs where IDRec >= 1",         "Delete From RecType where IDTelType >= 1",
        "Delete From ContType where IDContType >= 1", "Delete From Cont where IDCont >= 1",
        "Delete From ABook where IDRec >= 1",        "Delete From TelType where IDTelType >= 1",
        "Delete From Rirur where IDRecord >= 1",     "Delete From ILinks where IDLink >= 1",
        "Delete From FLinks where IDLink >= 1",      "Delete From IZakl where IDRec >= 1",
        "Delete From Passwd where IDRec >= 1",       "Delete From FZakl where IDRec >= 1",
    };
    return s;
}

namespace {
struct Stmt {
    sqlite3_stmt *st = nullptr;
    ~Stmt() { sqlite3_finalize(st); }
};
struct Conn {
    sqlite3 *db = nullptr;
    ~Conn() { sqlite3_close(db); }
};

QString err(sqlite3 *db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

// The table and field names are the fixed ones above; no value is ever spliced in.
QString selectSql(const Table &t)
{
    QStringList cols = t.fields;
    if (t.linkKey)
        cols << "IDKey";
    QString sql = "SELECT " + cols.join(", ") + " FROM " + t.name;
    if (!t.filter.isEmpty())
        sql += " WHERE " + t.filter + " IS NOT NULL AND " + t.filter + " <> ''";
    return sql + " ORDER BY rowid";
}

QString insertSql(const Table &t)
{
    QStringList cols = t.fields;
    if (t.linkKey)
        cols << "IDKey";
    return "INSERT INTO " + t.name + " (" + cols.join(", ") + ") VALUES (" + QString("?, ").repeated(cols.size()).chopped(2)
           + ")";
}

void prepare(sqlite3 *db, const QString &sql, Stmt &s)
{
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s.st, nullptr) != SQLITE_OK)
        throw DbError(err(db));
}

void execOn(sqlite3 *db, const char *sql)
{
    char *e = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &e) != SQLITE_OK) {
        const QString t = QString::fromUtf8(e ? e : sqlite3_errmsg(db));
        sqlite3_free(e);
        throw DbError(t);
    }
}
}

void run(DataBase &db, const QString &backupFile, const std::function<void(int)> &progress)
{
    // 1. The backup's database, read-only, checked before anything is touched.
    if (!QFileInfo(backupFile).isFile())
        throw DbError(QStringLiteral("в резервной копии нет файла базы данных %1").arg(QFileInfo(backupFile).fileName()));
    Conn src;
    const QByteArray uri = QUrl::fromLocalFile(backupFile).toString(QUrl::FullyEncoded).toUtf8() + "?mode=ro";
    if (sqlite3_open_v2(uri.constData(), &src.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
        throw DbError(QStringLiteral("базу данных резервной копии не удалось открыть (%1)").arg(err(src.db)));
    {
        Stmt check;
        if (sqlite3_prepare_v2(src.db, "PRAGMA quick_check", -1, &check.st, nullptr) != SQLITE_OK)
            throw DbError(QStringLiteral("база данных резервной копии повреждена (%1)").arg(err(src.db)));
        const int rc = sqlite3_step(check.st);
        const QString res = rc == SQLITE_ROW ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check.st, 0))) : err(src.db);
        if (res != "ok")
            throw DbError(QStringLiteral("база данных резервной копии повреждена (%1)").arg(res));
    }
    const QList<Table> &list = tables();
    std::vector<std::unique_ptr<Stmt>> selects;
    qint64 total = 0;
    for (const Table &t : list) {
        auto s = std::make_unique<Stmt>();
        if (sqlite3_prepare_v2(src.db, selectSql(t).toUtf8().constData(), -1, &s->st, nullptr) != SQLITE_OK)
            throw DbError(QStringLiteral("в базе данных резервной копии нет таблицы %1 или её полей (%2)").arg(t.name, err(src.db)));
        Stmt count;
        prepare(src.db, "SELECT count(*) FROM " + t.name, count);
        if (sqlite3_step(count.st) != SQLITE_ROW)
            throw DbError(QStringLiteral("таблицу %1 резервной копии не удалось прочитать (%2)").arg(t.name, err(src.db)));
        total += sqlite3_column_int64(count.st, 0);
        selects.push_back(std::move(s));
    }

    // 2. Empty and fill in one transaction.
    if (!db.isConnected())
        db.connectDb();
    sqlite3 *dst = db.handle();
    if (!dst)
        throw DbError(QStringLiteral("нет соединения с базой данных"));
    // A larger page cache for the copy: the index pages of 100,000 rows stay in memory.
    qint64 cache = -2000;
    {
        Stmt c;
        prepare(dst, "PRAGMA cache_size", c);
        if (sqlite3_step(c.st) == SQLITE_ROW)
            cache = sqlite3_column_int64(c.st, 0);
    }
    struct CacheBack {
        sqlite3 *db;
        qint64 size;
        ~CacheBack() { sqlite3_exec(db, QByteArray("PRAGMA cache_size = " + QByteArray::number(size)).constData(), nullptr, nullptr, nullptr); }
    } cacheBack{dst, cache};
    execOn(dst, "PRAGMA cache_size = -131072");
    execOn(dst, "BEGIN IMMEDIATE");
    try {
        for (const QString &s : emptyStatements())
            execOn(dst, s.toUtf8().constData());
        qint64 done = 0;
        int lastPct = -1;
        auto report = [&] {
            const int pct = total > 0 ? int(done * 100 / total) : 100;
            if (progress && pct != lastPct) {
                lastPct = pct;
                progress(pct);
            }
        };
        report();
        for (int i = 0; i < list.size(); ++i) {
            const Table &t = list[i];
            sqlite3_stmt *sel = selects[size_t(i)]->st;
            Stmt ins;
            prepare(dst, insertSql(t), ins);
            const int n = int(t.fields.size());
            int rc;
            while ((rc = sqlite3_step(sel)) == SQLITE_ROW) {
                for (int c = 0; c < n; ++c)
                    sqlite3_bind_value(ins.st, c + 1, sqlite3_column_value(sel, c));
                if (t.linkKey) {
                    sqlite3_value *key = sqlite3_column_value(sel, n);
                    const int type = sqlite3_value_type(key);
                    if (type != SQLITE_NULL && !(type == SQLITE_TEXT && sqlite3_value_bytes(key) == 0)) {
                        sqlite3_bind_value(ins.st, n + 1, key);
                    } else {
                        const QByteArray k = RecordId::make().toUtf8();
                        sqlite3_bind_text(ins.st, n + 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
                    }
                }
                if (sqlite3_step(ins.st) != SQLITE_DONE)
                    throw DbError(QStringLiteral("строку таблицы %1 не удалось записать (%2)").arg(t.name, err(dst)));
                sqlite3_reset(ins.st);
                ++done;
                if ((done & 1023) == 0)
                    report();
            }
            if (rc != SQLITE_DONE)
                throw DbError(QStringLiteral("таблицу %1 резервной копии не удалось прочитать (%2)").arg(t.name, err(src.db)));
            report();
        }
        execOn(dst, "COMMIT");
    } catch (...) {
        sqlite3_exec(dst, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    if (progress)
        progress(100);
}
}
