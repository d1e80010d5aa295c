#include "store/dataset.h"

#include "store/collation.h"
#include "store/database.h"
#include "store/earlycount.h"
#include "store/textfold.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <numeric>
#include <sqlite3.h>
#include <vector>

QVariant Dataset::columnValue(sqlite3_stmt *st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, i));
    case SQLITE_BLOB: {
        const void *p = sqlite3_column_blob(st, i);
        return QVariant(QByteArray(static_cast<const char *>(p), sqlite3_column_bytes(st, i)));
    }
    case SQLITE_NULL: return QVariant();
    default: {
        const auto *t = static_cast<const char16_t *>(sqlite3_column_text16(st, i));
        return QVariant(QString::fromUtf16(t, sqlite3_column_bytes16(st, i) / 2));
    }
    }
}

namespace {
constexpr int kBlock = 64;

// The keys a search index named, asked about once per row of the view: a bitmap over their
// range when it is small (the usual autoincrement keys), a sorted list otherwise.
class KeySet
{
public:
    void add(qint64 k) { m_keys.append(k); }
    bool isEmpty() const { return m_keys.isEmpty(); }
    void seal()
    {
        const auto [lo, hi] = std::minmax_element(m_keys.cbegin(), m_keys.cend());
        m_low = *lo;
        m_last = quint64(*hi) - quint64(*lo); // the highest key's place; no overflow
        if (m_last < kMaxBits) {
            m_bits.assign(size_t(m_last / 64 + 1), 0);
            for (qint64 k : m_keys) {
                const quint64 b = quint64(k) - quint64(m_low);
                m_bits[size_t(b / 64)] |= quint64(1) << (b % 64);
            }
            m_keys.clear();
        } else {
            std::sort(m_keys.begin(), m_keys.end());
        }
    }
    bool contains(qint64 k) const
    {
        const quint64 b = quint64(k) - quint64(m_low);
        if (b > m_last)
            return false;
        if (!m_bits.empty())
            return (m_bits[size_t(b / 64)] >> (b % 64)) & 1;
        return std::binary_search(m_keys.cbegin(), m_keys.cend(), k);
    }

private:
    static constexpr quint64 kMaxBits = quint64(16) << 20; // 2 MB at most
    QVector<qint64> m_keys;
    std::vector<quint64> m_bits;
    qint64 m_low = 0;
    quint64 m_last = 0;
};
// Keys read at open by a whole-table statement: a few screens and the rows a search looks at first.
constexpr int kWindow = 4096;
// Keys read on at a time when a row beyond is asked for.
constexpr int kStep = 32768;
// Keys read per idle step: a few milliseconds even while the pages are not in memory yet, so
// typing is not held up.
constexpr int kIdleStep = 8192;
// The idle reading begins a little after the open: a window just opened is shown first.
constexpr int kIdleDelayMs = 200;
constexpr int kMaxBlocks = 64; // at most 4096 cached rows per dataset

void bindValue(sqlite3_stmt *st, int idx, const QVariant &v)
{
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, idx);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool: sqlite3_bind_int64(st, idx, v.toLongLong()); break;
    case QMetaType::Double: sqlite3_bind_double(st, idx, v.toDouble()); break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(st, idx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QString s = v.toString();
        sqlite3_bind_text16(st, idx, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
    }
    }
}

struct Stmt {
    sqlite3_stmt *st = nullptr;
    ~Stmt() { sqlite3_finalize(st); }
};

QString engineError(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// Searches and text orders work on the first kHead letters of a text, as the indexes do.
constexpr int kHead = 24;

// The tables whose field has a search index on its folded head.
bool hasSearchIndex(const QString &table, const QString &field)
{
    static const char *const indexed[][2]
        = {{"Recs", "RecText"}, {"Rirur", "Message"}, {"ABook", "Name"}, {"Passwd", "Name"}};
    for (const auto &i : indexed)
        if (table.compare(QLatin1String(i[0]), Qt::CaseInsensitive) == 0
            && field.compare(QLatin1String(i[1]), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The first n letters (code points) of s, as SQLite's substr counts them.
QString head(const QString &s, int n)
{
    int i = 0;
    for (int letters = 0; i < s.size() && letters < n; ++letters)
        i += s.at(i).isHighSurrogate() && i + 1 < s.size() ? 2 : 1;
    return s.left(i);
}

void prepare(sqlite3 *h, const QString &sql, Stmt &s)
{
    if (!h || sqlite3_prepare16_v2(h, sql.utf16(), -1, &s.st, nullptr) != SQLITE_OK)
        throw DbError(
            DbError::forFile(engineError(h), h ? QString::fromUtf8(sqlite3_db_filename(h, "main")) : QString()));
}

// qm_group_keys(key), for one statement: the keys in the order read into one list and the
// size of every group into another, without a result per group to copy.
struct Collector {
    QVector<qint64> *keys;
    QVector<int> *groups;
    int inGroup = 0;
};
void collectStep(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    auto *c = static_cast<Collector *>(sqlite3_user_data(ctx));
    if (!c)
        return;
    c->keys->append(sqlite3_value_int64(argv[0]));
    ++c->inGroup;
}
void collectFinal(sqlite3_context *ctx)
{
    if (auto *c = static_cast<Collector *>(sqlite3_user_data(ctx))) {
        c->groups->append(c->inGroup);
        c->inGroup = 0;
    }
    sqlite3_result_null(ctx);
}

// Bytes of a text read to order rows that share a head.
constexpr int kBeginning = 256; // bytes: the 48 letters of the head and as many again

// Reads in one snapshot: the key list and the tie groups must come from the same rows.
struct ReadSnapshot {
    sqlite3 *h;
    bool mine;
    explicit ReadSnapshot(sqlite3 *db) : h(db), mine(sqlite3_get_autocommit(db) != 0)
    {
        if (mine)
            sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    }
    ~ReadSnapshot()
    {
        if (mine)
            sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
};
}

Dataset::Dataset(DataBase *db, const QString &name, const QString &table, const QString &keyField,
                 const QString &statement)
    : QObject(db), m_db(db), m_name(name), m_table(table), m_keyField(keyField), m_statement(statement)
{
    setObjectName(name);
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, &Dataset::readIdle);
}

Dataset::~Dataset()
{
    dropReader();
}

void Dataset::setStatement(const QString &sql, const QVariantList &binds)
{
    m_statement = sql;
    m_binds = binds;
}
void Dataset::setParam(const QString &name, const QVariant &value)
{
    m_params.insert(name, value);
}
void Dataset::setBinds(const QVariantList &values)
{
    m_binds = values;
}
void Dataset::addLookup(const Lookup &l)
{
    m_lookups.append(l);
}

QStringList Dataset::fields() const
{
    QStringList f = m_columns;
    for (const Lookup &l : m_lookups)
        f << l.name;
    return f;
}

bool Dataset::hasField(const QString &field) const
{
    return fields().contains(field, Qt::CaseInsensitive);
}

int Dataset::columnIndex(const QString &field) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Dataset::fieldIndex(const QString &field) const
{
    const int c = columnIndex(field);
    if (c >= 0)
        return c;
    for (int i = 0; i < m_lookups.size(); ++i)
        if (m_lookups[i].name.compare(field, Qt::CaseInsensitive) == 0)
            return int(m_columns.size()) + i;
    return -1;
}

void Dataset::loadFields()
{
    sqlite3 *h = m_db->handle();
    Stmt s;
    const QString sql = QStringLiteral("PRAGMA table_info(\"%1\")").arg(m_table);
    if (sqlite3_prepare16_v2(h, sql.utf16(), -1, &s.st, nullptr) != SQLITE_OK)
        throw DbError(DbError::forFile(engineError(h), m_db->file()));
    m_columns.clear();
    while (sqlite3_step(s.st) == SQLITE_ROW)
        m_columns << Dataset::columnValue(s.st, 1).toString();
    if (m_columns.isEmpty())
        throw DbError(QStringLiteral("no such table: %1").arg(m_table));
}

void Dataset::loadLookups()
{
    m_lookupMaps.clear();
    m_lookupKeys.clear();
    sqlite3 *h = m_db->handle();
    for (const Lookup &l : m_lookups) {
        QHash<QString, QVariant> map;
        Stmt s;
        const QString sql = QStringLiteral("SELECT %1, %2 FROM %3").arg(l.tableKey, l.resultField, l.table);
        if (sqlite3_prepare16_v2(h, sql.utf16(), -1, &s.st, nullptr) != SQLITE_OK)
            throw DbError(DbError::forFile(engineError(h), m_db->file()));
        while (sqlite3_step(s.st) == SQLITE_ROW) {
            const QString k = Dataset::columnValue(s.st, 0).toString();
            if (!map.contains(k)) // the first row of a key wins, as a lookup would find it
                map.insert(k, Dataset::columnValue(s.st, 1));
        }
        m_lookupMaps.append(map);
        m_lookupKeys.append(columnIndex(l.keyField));
    }
}

QString Dataset::keyStatement(bool *rewritten) const
{
    // "Select * From T ..." selects only the key; the rest is read on demand.
    static const QRegularExpression re(QStringLiteral("^\\s*select\\s*\\*\\s*from\\s"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(m_statement);
    if (m.hasMatch()) {
        *rewritten = true;
        return QStringLiteral("SELECT %1 FROM ").arg(m_keyField) + m_statement.mid(m.capturedEnd());
    }
    *rewritten = false;
    return m_statement;
}

void Dataset::bindAll(sqlite3_stmt *st) const
{
    const int n = sqlite3_bind_parameter_count(st);
    int positional = 0;
    for (int i = 1; i <= n; ++i) {
        const char *nm = sqlite3_bind_parameter_name(st, i);
        if (nm && (nm[0] == ':' || nm[0] == '@' || nm[0] == '$')) {
            const QString pname = QString::fromUtf8(nm + 1);
            QVariant v;
            for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
                if (it.key().compare(pname, Qt::CaseInsensitive) == 0)
                    v = it.value();
            bindValue(st, i, v);
        } else {
            bindValue(st, i, positional < m_binds.size() ? m_binds[positional] : QVariant());
            ++positional;
        }
    }
}

void Dataset::forgetRows()
{
    emit aboutToReset();
    dropReader();
    m_open = false;
    m_pending = false;
    m_keys.clear();
    m_blocks.clear();
    m_lastBlock = -1;
    m_locateCache.clear();
    m_searches.clear();
}

void Dataset::open()
{
    if (!m_db->isConnected())
        throw DbError(tr("Нет соединения с базой данных."));
    forgetRows();
    m_exists = -1;
    try {
        loadFields();
        loadLookups();
        if (m_deferred) {
            m_pending = true;
            m_open = true;
            m_current = -1;
            emit reset();
            return;
        }
        bool rewritten = false;
        const QString sql = keyStatement(&rewritten);
        if (!loadTextOrder() && !(rewritten && loadWindow(sql)))
            loadKeys(sql, rewritten);
    } catch (...) {
        dropReader();
        m_keys.clear();
        m_current = -1;
        emit reset();
        throw;
    }
    m_open = true;
    m_current = m_keys.isEmpty() ? -1 : 0;
    emit reset();
    emit currentChanged(m_current);
}

void Dataset::readRows() const
{
    auto *self = const_cast<Dataset *>(this);
    m_pending = false;
    self->m_keys.clear();
    bool rewritten = false;
    const QString sql = keyStatement(&rewritten);
    try {
        if (!self->loadTextOrder() && !(rewritten && self->loadWindow(sql)))
            self->loadKeys(sql, rewritten);
    } catch (const DbError &) {
        // Read on demand (for a count or a key) there is nobody to tell: the rows read as none.
        dropReader();
        self->m_keys.clear();
    }
    self->m_current = m_keys.isEmpty() ? -1 : 0;
}

int Dataset::rowCount() const
{
    started();
    return m_reader ? m_count : int(m_keys.size());
}

qint64 Dataset::key(int row) const
{
    started();
    if (row < 0)
        return -1;
    if (row >= m_keys.size() && m_reader && row < m_count)
        readKeysTo(row + 1 + kStep);
    return row < m_keys.size() ? m_keys[row] : -1;
}

bool Dataset::loadWindow(const QString &sql)
{
    static const QRegularExpression re(
        QStringLiteral(
            "^\\s*select\\s*\\*\\s*from\\s+(\\w+)(\\s+order\\s+by\\s+\\w+(\\s+collate\\s+\\w+)?(\\s+(asc|desc))?"
            "(\\s*,\\s*\\w+(\\s+collate\\s+\\w+)?(\\s+(asc|desc))?)*)?\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    // Only then does the table's count say how many rows the statement selects.
    const auto m = re.match(m_statement);
    if (!m.hasMatch() || m.captured(1).compare(m_table, Qt::CaseInsensitive) != 0 || !m_binds.isEmpty())
        return false;
    sqlite3 *h = m_db->handle();
    // Inside a transaction its own writes may follow at any moment: read everything now.
    if (!h || !sqlite3_get_autocommit(h))
        return false;
    // A count taken at start serves the read only if it was taken before the read began.
    const std::unique_ptr<EarlyCount> early = m_db->takeEarlyCount(m_table);
    if (early)
        early->wait();
    Stmt s;
    prepare(h, sql, s);
    int rc = SQLITE_ROW;
    m_keys.reserve(kWindow);
    while (m_keys.size() < kWindow && (rc = sqlite3_step(s.st)) == SQLITE_ROW)
        m_keys.append(sqlite3_column_int64(s.st, 0));
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE)
            throw DbError(DbError::forFile(engineError(h), m_db->file()));
        return true;
    }
    // The statement stays open, so the count is read in its snapshot. Counting walks an index
    // (tens of milliseconds at a million rows): an unchanged database keeps the last count.
    unsigned version = 0;
    const bool versioned = sqlite3_file_control(h, "main", SQLITE_FCNTL_DATA_VERSION, &version) == SQLITE_OK;
    int count = versioned && version == m_countVersion ? m_knownCount : -1;
    if (count < 0) {
        count = early ? early->confirm() : -1;
        if (count < 0) {
            const qint64 n = EarlyCount::countRows(h, m_table, m_countIndex);
            if (n < 0)
                throw DbError(DbError::forFile(engineError(h), m_db->file()));
            count = int(n);
        }
        m_knownCount = versioned ? count : -1;
        m_countVersion = version;
    }
    m_count = qMax(int(m_keys.size()), count);
    m_keys.reserve(m_count); // no growing copies while the rest is read
    m_reader = s.st;
    s.st = nullptr;
    if (m_keys.size() >= m_count) // exactly a window's rows
        finishKeys();
    else
        m_idle.start(kIdleDelayMs);
    return true;
}

void Dataset::readKeysTo(int n) const
{
    if (!m_reader)
        return;
    auto *self = const_cast<Dataset *>(this);
    int rc = SQLITE_ROW;
    while (m_keys.size() < n && m_keys.size() < m_count && (rc = sqlite3_step(m_reader)) == SQLITE_ROW)
        self->m_keys.append(sqlite3_column_int64(m_reader, 0));
    if (rc == SQLITE_ROW && m_keys.size() < m_count)
        return;
    // The count and the keys come from one snapshot. Should they differ all the same (the
    // connection wrote while reading, or the read failed), the rows shown stay as counted and
    // those missing read as gone until the next reopen.
    if (m_keys.size() > m_count)
        self->m_keys.resize(m_count);
    while (m_keys.size() < m_count)
        self->m_keys.append(-1);
    dropReader();
}

void Dataset::finishKeys() const
{
    readKeysTo(std::numeric_limits<int>::max());
}

void Dataset::dropReader() const
{
    if (!m_reader)
        return;
    sqlite3_finalize(m_reader);
    m_reader = nullptr;
    m_idle.stop();
}

void Dataset::readIdle()
{
    readKeysTo(int(m_keys.size()) + kIdleStep);
    if (m_reader)
        m_idle.start(0);
}

bool Dataset::isEmpty() const
{
    if (!m_pending)
        return m_keys.isEmpty();
    if (m_exists < 0) {
        Stmt s;
        sqlite3 *h = m_db->handle();
        try {
            prepare(h, QStringLiteral("SELECT EXISTS (%1)").arg(m_statement), s);
        } catch (const DbError &) {
            return rows().isEmpty();
        }
        bindAll(s.st);
        m_exists = sqlite3_step(s.st) == SQLITE_ROW && sqlite3_column_int(s.st, 0) ? 1 : 0;
    }
    return m_exists == 0;
}

void Dataset::loadKeys(const QString &sql, bool rewritten)
{
    sqlite3 *h = m_db->handle();
    Stmt s;
    prepare(h, sql, s);
    bindAll(s.st);
    int keyCol = 0;
    if (!rewritten) {
        keyCol = -1;
        for (int i = 0; i < sqlite3_column_count(s.st); ++i)
            if (QString::fromUtf8(sqlite3_column_name(s.st, i)).compare(m_keyField, Qt::CaseInsensitive) == 0)
                keyCol = i;
        if (keyCol < 0)
            throw DbError(tr("Набор данных %1: в запросе нет поля %2.").arg(m_name, m_keyField));
    }
    m_keys.reserve(1024);
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW)
        m_keys.append(sqlite3_column_int64(s.st, keyCol));
    if (rc != SQLITE_DONE)
        throw DbError(DbError::forFile(engineError(h), m_db->file()));
}

// "Select * From T Order By substr(F, 1, n) COLLATE QMRU, F COLLATE QMRU" (both ascending or
// both descending): the index on the head gives the order and the sizes of its groups of equal
// heads without reading a text; only the rows of a group are read to order it by the full text.
// The result is the statement's own; other statements go to the engine as they are.
bool Dataset::loadTextOrder()
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*select\\s*\\*\\s*from\\s+(\\w+)\\s+order\\s+by\\s+substr\\s*\\(\\s*(\\w+)\\s*,\\s*1\\s*,"
                       "\\s*(\\d+)\\s*\\)"
                       "\\s+collate\\s+qmru(\\s+desc)?\\s*,\\s*(\\w+)\\s+collate\\s+qmru(\\s+desc)?\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(m_statement);
    if (!m.hasMatch() || m.captured(2).compare(m.captured(5), Qt::CaseInsensitive) != 0
        || m.captured(4).isEmpty() != m.captured(6).isEmpty() || !m_binds.isEmpty())
        return false;
    const QString table = m.captured(1), field = m.captured(2);
    if (table.compare(m_table, Qt::CaseInsensitive) != 0 || columnIndex(field) < 0)
        return false;
    const bool descending = !m.captured(4).isEmpty();
    sqlite3 *h = m_db->handle();
    ReadSnapshot snapshot(h);
    // One pass along the index gives the keys in the order of the heads, group by group of
    // equal heads (an ORDER BY here would make the engine read a text per group).
    QVector<int> groups; // sizes of the runs of equal heads, in the order of the keys
    {
        Collector c{&m_keys, &groups};
        sqlite3_create_function(h, "qm_group_keys", 1, SQLITE_UTF8, &c, nullptr, collectStep, collectFinal);
        int rc;
        {
            Stmt g;
            prepare(h,
                    QStringLiteral("SELECT qm_group_keys(%1) FROM %2 GROUP BY substr(%3, 1, %4) COLLATE QMRU")
                        .arg(m_keyField, table, field, m.captured(3)),
                    g);
            while ((rc = sqlite3_step(g.st)) == SQLITE_ROW) { }
        }
        // Nothing may reach the collector once this frame is gone.
        sqlite3_create_function(h, "qm_group_keys", 1, SQLITE_UTF8, nullptr, nullptr, collectStep, collectFinal);
        if (rc != SQLITE_DONE)
            throw DbError(DbError::forFile(engineError(h), m_db->file()));
        if (descending) { // the index read backwards
            std::reverse(groups.begin(), groups.end());
            std::reverse(m_keys.begin(), m_keys.end());
        }
    }
    // Rows that share a head mostly part a few letters after it: their beginnings are read
    // (from the row's own page, as the engine stores them, in UTF-8) and the whole texts only
    // of the rows those beginnings cannot tell apart.
    struct Tied {
        qint64 key;
        int offset = 0, size = 0; // of its beginning in the buffer
        bool whole = true;        // the beginning is the whole text
    };
    QVector<Tied> tied; // every row that shares its head with another, in the order of m_keys
    int at = 0;
    for (int n : groups) {
        if (n > 1)
            for (int i = at; i < at + n && i < m_keys.size(); ++i)
                tied.append(Tied{m_keys[i]});
        at += n;
    }
    QVector<int> byKey(tied.size());
    std::iota(byKey.begin(), byKey.end(), 0);
    std::sort(byKey.begin(), byKey.end(), [&](int a, int b) { return tied[a].key < tied[b].key; }); // along the table
    QByteArray buffer;
    buffer.reserve(tied.size() * (kBeginning / 2));
    {
        const QByteArray t = table.toUtf8(), f = field.toUtf8();
        sqlite3_blob *blob = nullptr;
        char part[kBeginning];
        for (int i : std::as_const(byKey)) {
            Tied &r = tied[i];
            const int rc = blob ? sqlite3_blob_reopen(blob, r.key)
                                : sqlite3_blob_open(h, "main", t.constData(), f.constData(), r.key, 0, &blob);
            if (rc != SQLITE_OK) { // a NULL text, or a row gone: no text
                sqlite3_blob_close(blob);
                blob = nullptr;
                continue;
            }
            const int n = sqlite3_blob_bytes(blob);
            int got = qMin(n, kBeginning);
            if (sqlite3_blob_read(blob, part, got, 0) != SQLITE_OK)
                got = 0;
            r.whole = got == n;
            if (!r.whole && got > 0) { // end on a whole letter: drop a letter the cut went through
                int e = got - 1;
                while (e > 0 && (static_cast<unsigned char>(part[e]) & 0xC0) == 0x80)
                    --e;
                const unsigned lead = static_cast<unsigned char>(part[e]);
                const int len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
                if (e + len > got)
                    got = e;
            }
            r.offset = int(buffer.size());
            r.size = got;
            buffer.append(part, got);
        }
        sqlite3_blob_close(blob);
    }
    QHash<qint64, QByteArray> whole;
    Stmt full;
    auto wholeText = [&](qint64 k) -> const QByteArray & {
        auto it = whole.constFind(k);
        if (it != whole.constEnd())
            return *it;
        QByteArray text;
        if (!full.st)
            prepare(h, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(field, table, m_keyField), full);
        sqlite3_bind_int64(full.st, 1, k);
        if (sqlite3_step(full.st) == SQLITE_ROW && sqlite3_column_type(full.st, 0) != SQLITE_NULL)
            text = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(full.st, 0)),
                              sqlite3_column_bytes(full.st, 0));
        sqlite3_reset(full.st);
        return *whole.insert(k, text);
    };
    const char *text = buffer.constData();
    auto order = [&](const Tied &x, const Tied &y) {
        bool decided = false;
        int c = Collation::comparePrefixUtf8(text + x.offset, x.size, x.whole, text + y.offset, y.size, y.whole,
                                             &decided);
        if (!decided) {
            const QByteArray &tx = wholeText(x.key), &ty = wholeText(y.key);
            c = Collation::compareUtf8(tx.constData(), int(tx.size()), ty.constData(), int(ty.size()));
        }
        return descending ? c > 0 : c < 0;
    };
    at = 0;
    int first = 0; // of the group in tied
    for (int n : groups) {
        if (n > 1) {
            std::stable_sort(tied.begin() + first, tied.begin() + first + n, order);
            for (int i = 0; i < n; ++i)
                m_keys[at + i] = tied[first + i].key;
            first += n;
        }
        at += n;
    }
    return true;
}

void Dataset::close()
{
    if (!m_open && m_keys.isEmpty())
        return;
    forgetRows();
    m_current = -1;
    emit reset();
    emit currentChanged(-1);
}

void Dataset::reopen()
{
    reopenAt(currentKey());
}

void Dataset::reopenAt(qint64 key)
{
    const int oldRow = m_current;
    open();
    if (m_pending || m_keys.isEmpty()) // a deferred dataset starts at its first row when read
        return;
    int row = -1;
    if (key >= 0 && m_reader) { // keys read on only as far as this one
        for (int from = 0;;) {
            row = int(m_keys.indexOf(key, from));
            if (row >= 0 || !m_reader)
                break;
            from = int(m_keys.size());
            readKeysTo(from + kStep);
        }
    } else if (key >= 0) {
        row = rowOfKey(key);
    }
    if (row < 0)
        row = qBound(0, oldRow, rowCount() - 1);
    setCurrent(row);
}

int Dataset::rowOfKey(qint64 key) const
{
    // One look is a pass over the keys (a millisecond at a million rows): a table from key to
    // row would cost tens of milliseconds and megabytes again after every reopen.
    return int(rows().indexOf(key));
}

void Dataset::setCurrent(int row)
{
    const int n = rowCount();
    if (row < -1 || row >= n)
        row = n == 0 ? -1 : qBound(0, row, n - 1);
    if (row == m_current)
        return;
    m_current = row;
    emit currentChanged(row);
}

const QVector<QVariant> *Dataset::rowData(int row) const
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    const int b = row / kBlock;
    // A painted row asks for one field after another: its block is the last one asked for.
    if (b == m_lastBlock)
        return &m_lastRows->rows[row % kBlock];
    auto it = m_blocks.find(b);
    if (it == m_blocks.end()) {
        if (m_blocks.size() >= kMaxBlocks)
            m_blocks.clear();
        const int first = b * kBlock;
        const int last = qMin(rowCount(), first + kBlock);
        readKeysTo(last);
        QString sql = QStringLiteral("SELECT %2, * FROM %1 WHERE %2 IN (").arg(m_table, m_keyField);
        for (int i = first; i < last; ++i)
            sql += i == first ? QStringLiteral("?") : QStringLiteral(",?");
        sql += ')';
        sqlite3 *h = m_db->handle();
        Stmt s;
        if (!h || sqlite3_prepare16_v2(h, sql.utf16(), -1, &s.st, nullptr) != SQLITE_OK)
            return nullptr;
        for (int i = first; i < last; ++i)
            sqlite3_bind_int64(s.st, i - first + 1, m_keys[i]);
        QHash<qint64, QVector<QVariant>> byKey;
        while (sqlite3_step(s.st) == SQLITE_ROW) {
            QVector<QVariant> vals(m_columns.size());
            for (int c = 0; c < m_columns.size(); ++c)
                vals[c] = Dataset::columnValue(s.st, c + 1);
            byKey.insert(sqlite3_column_int64(s.st, 0), vals);
        }
        Block blk;
        blk.rows.resize(last - first);
        for (int i = first; i < last; ++i) {
            auto r = byKey.find(m_keys[i]);
            // A row deleted behind our back reads as empty until the next reopen.
            blk.rows[i - first] = r != byKey.end() ? *r : QVector<QVariant>(m_columns.size());
        }
        it = m_blocks.insert(b, blk);
    }
    m_lastBlock = b;
    m_lastRows = &*it;
    return &it->rows[row % kBlock];
}

QVariant Dataset::value(int row, const QString &field) const
{
    return value(row, fieldIndex(field));
}

QVariant Dataset::value(int row, int fieldIndex) const
{
    if (fieldIndex < 0)
        return {};
    const QVector<QVariant> *r = rowData(row);
    if (!r)
        return {};
    if (fieldIndex < m_columns.size())
        return (*r)[fieldIndex];
    const int i = fieldIndex - int(m_columns.size());
    if (i >= m_lookups.size() || i >= m_lookupMaps.size())
        return {};
    const int kc = i < m_lookupKeys.size() ? m_lookupKeys[i] : -1;
    return kc < 0 ? QVariant() : m_lookupMaps[i].value((*r)[kc].toString());
}

QVariantList Dataset::rowValues(int row) const
{
    QVariantList out;
    for (const QString &f : fields())
        out << value(row, f);
    return out;
}

int Dataset::locate(const QString &field, const QString &text, bool caseInsensitive, bool partial) const
{
    if (rows().isEmpty())
        return -1;
    const QString needle = caseInsensitive ? TextFold::fold(text) : text;
    Search &last = m_searches[field.toLower() + (caseInsensitive ? "|i" : "|s") + (partial ? "|p" : "|e")];
    int from = 0;
    if (partial && !last.needle.isNull() && needle.startsWith(last.needle)) {
        // The rows that begin with the longer text are among those that begin with the shorter.
        if (last.row < 0) {
            last.needle = needle;
            return -1;
        }
        from = last.row;
    }
    int row;
    const int col = columnIndex(field);
    if (partial && needle.isEmpty())
        row = from;
    else if (partial && caseInsensitive && col >= 0 && hasSearchIndex(m_table, field))
        row = locateIndexed(col, needle, from);
    else
        row = locateScan(field, needle, caseInsensitive, partial, from);
    last.needle = needle;
    last.row = row;
    return row;
}

bool Dataset::rowBegins(int row, int col, const QString &needle) const
{
    const QString v = value(row, col).toString();
    return TextFold::fold(v.left(needle.size() + 2)).startsWith(needle);
}

int Dataset::locateIndexed(int col, const QString &needle, int from) const
{
    // The rows just below are read already (they are on the screen): an early match costs nothing more.
    constexpr int kNear = 64;
    for (int r = from; r < qMin(int(m_keys.size()), from + kNear); ++r)
        if (rowBegins(r, col, needle))
            return r;
    if (from + kNear >= m_keys.size())
        return -1;
    // Otherwise the search index names the few rows whose head begins with the text.
    sqlite3 *h = m_db->handle();
    const QString field = m_columns[col];
    Stmt s;
    prepare(h,
            QStringLiteral("SELECT %1 FROM %2 WHERE substr(%3, 1, %4) COLLATE QMNOCASE >= ?1 "
                           "AND substr(%3, 1, %4) COLLATE QMNOCASE < ?2")
                .arg(m_keyField, m_table, field)
                .arg(kHead),
            s);
    const QString low = head(needle, kHead);
    const QString high = TextFold::rangeEnd(low);
    sqlite3_bind_text16(s.st, 1, low.utf16(), int(low.size() * 2), SQLITE_TRANSIENT);
    sqlite3_bind_text16(s.st, 2, high.utf16(), int(high.size() * 2), SQLITE_TRANSIENT);
    const bool longer = low.size() < needle.size(); // the head alone cannot tell: read the row
    const int start = from + kNear;
    KeySet found;
    while (sqlite3_step(s.st) == SQLITE_ROW)
        found.add(sqlite3_column_int64(s.st, 0));
    if (found.isEmpty())
        return -1;
    found.seal();
    // The view's order is the keys' order: the first of them from start on is the row.
    const qint64 *keys = rows().constData();
    const int n = int(m_keys.size());
    for (int r = start; r < n; ++r)
        if (found.contains(keys[r]) && (!longer || rowBegins(r, col, needle)))
            return r;
    return -1;
}

int Dataset::locateScan(const QString &field, const QString &needle, bool caseInsensitive, bool partial, int from) const
{
    const QString cacheKey = field.toLower() + (caseInsensitive ? "|i" : "|s");
    auto it = m_locateCache.find(cacheKey);
    if (it == m_locateCache.end()) {
        // One pass over the table gives every row's text; later keystrokes only compare.
        QHash<qint64, QString> col;
        col.reserve(m_keys.size());
        int lk = -1;
        for (int i = 0; i < m_lookups.size(); ++i)
            if (m_lookups[i].name.compare(field, Qt::CaseInsensitive) == 0)
                lk = i;
        const QString srcField = lk >= 0 ? m_lookups[lk].keyField : field;
        if (columnIndex(srcField) < 0)
            return -1;
        sqlite3 *h = m_db->handle();
        Stmt s;
        prepare(h, QStringLiteral("SELECT %1, %2 FROM %3").arg(m_keyField, srcField, m_table), s);
        while (sqlite3_step(s.st) == SQLITE_ROW) {
            QString v = Dataset::columnValue(s.st, 1).toString();
            if (lk >= 0)
                v = m_lookupMaps.value(lk).value(v).toString();
            col.insert(sqlite3_column_int64(s.st, 0), caseInsensitive ? TextFold::fold(v) : v);
        }
        it = m_locateCache.insert(cacheKey, col);
    }
    for (int i = from; i < m_keys.size(); ++i) {
        const QString &v = it->value(m_keys[i]);
        if (partial ? v.startsWith(needle) : v == needle)
            return i;
    }
    return -1;
}
