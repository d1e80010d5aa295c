/*
 * Keeps the text of imported items in an SQLite table and takes such texts apart line by line.
 * Constructing a Store makes the table, keep() files one item in it, and load() later returns the
 * items of one program table by row key. merge(), firstItemEnd() and calendar() share one way of
 * reading: nameOf() names a line, BEGIN raises a depth counter and END lowers it. Digest builds
 * its value call by call, so fields must be added in the same order whenever two digests are to be
 * compared.
 */
#include "interchange/originals.h"

#include "store/database.h"

#include <QtEndian>

#include <sqlite3.h>

namespace Originals {
// An empty field still mixes in the 0xFF byte, so it counts as a field. Digests are kept in the
// database, so a change to this mixing would make unedited rows look edited.
Digest &Digest::add(QByteArrayView v)
{
    // FNV-1a, with the length first so that fields cannot run into each other.
    auto byte = [this](uchar c) {
        m_h ^= c;
        m_h *= 1099511628211ULL;
    };
    // The length goes in from its low byte up: 300 gives 0x2C, 0x01, and then the 0xFF.
    for (qsizetype n = v.size(); n; n >>= 8)
        byte(uchar(n & 0xFF));
    byte(0xFF);
    for (const char c : v)
        byte(uchar(c));
    return *this;
}

// Each round takes 32 bytes, eight for each lane: a value of 70 bytes makes two rounds and leaves
// 6 bytes to add(). The result differs from add() of the same bytes, so a field must stay with the
// method it was first digested by.
Digest &Digest::addLarge(QByteArrayView v)
{
    // Four lanes of multiply and rotate over words of the same byte order everywhere; the
    // lanes' sum and the last bytes then go in as fields.
    constexpr quint64 p1 = 11400714785074694791ULL, p2 = 14029467366897019727ULL;
    quint64 lane[4] = {p1 + p2, p2, 0, 0 - p1};
    auto rotl = [](quint64 x, int r) { return (x << r) | (x >> (64 - r)); };
    const char *p = v.data();
    qsizetype n = v.size();
    for (; n >= 32; p += 32, n -= 32)
        for (int i = 0; i < 4; ++i)
            lane[i] = rotl(lane[i] + qFromLittleEndian<quint64>(p + 8 * i) * p2, 31) * p1;
    // Little-endian, because add() reads h by its bytes in memory.
    const quint64 h = qToLittleEndian(rotl(lane[0], 1) + rotl(lane[1], 7) + rotl(lane[2], 12) + rotl(lane[3], 18));
    add(QByteArrayView(reinterpret_cast<const char *>(&h), sizeof h));
    return add(QByteArrayView(p, n));
}

QByteArray Digest::hex() const
{
    // Padding keeps the width at 16 digits: 0xABC becomes 0000000000000abc.
    return QByteArray::number(m_h, 16).rightJustified(16, '0');
}

// Hands db back so that the constructor can call this in its initializer: SQLite cannot prepare
// the insert before the table exists.
static DataBase &withTable(DataBase &db)
{
    db.exec("Create Table If Not Exists ImportedItem (Uid TEXT PRIMARY KEY, TableName TEXT NOT NULL, "
            "RowKey TEXT NOT NULL, Format TEXT NOT NULL, Original BLOB NOT NULL, Digest TEXT NOT NULL)");
    db.exec("Create Index If Not Exists ImportedItem_Row On ImportedItem(TableName, RowKey)");
    return db;
}

// Uid is the primary key, so an item kept again under the same UID takes the place of the old
// text, digest and row key.
Store::Store(DataBase &db)
    : m_put(withTable(db),
            "Insert Or Replace Into ImportedItem (Uid, TableName, RowKey, Format, Original, Digest) "
            "Values (?, ?, ?, ?, ?, ?)")
{ }

void Store::keep(QByteArrayView uid, const char *table, QByteArrayView rowKey, QByteArrayView format,
                 QByteArrayView text, QByteArrayView digest)
{
    m_put.text(1, uid).text(2, table).text(3, rowKey).text(4, format).blob(5, text).text(6, digest).run();
}

// With `replace` 0 the id parameter stays unbound and SQLite's last insert number is the answer,
// read before anything else can insert on this connection. An update does not change that number,
// so there `replace` itself is returned.
qint64 insertOrUpdate(DataBase &db, Statement &st, int idParam, qint64 replace)
{
    if (replace)
        st.integer(idParam, replace);
    st.run();
    return replace ? replace : sqlite3_last_insert_rowid(db.handle());
}

// The look into sqlite_master comes first because a query on a missing table would fail. Should
// two kept items share a row key, the one read last stays in the hash.
QHash<QByteArray, Original> load(DataBase &db, const char *table)
{
    QHash<QByteArray, Original> out;
    if (!db.exists("Select 1 From sqlite_master Where type = 'table' And name = 'ImportedItem'"))
        return out;
    Rows q(
        db,
        (QByteArray("Select RowKey, Uid, Format, Original, Digest From ImportedItem Where TableName = '") + table + "'")
            .constData());
    while (q.next())
        out.insert(
            q.text(0).toByteArray(),
            {q.text(1).toByteArray(), q.text(2).toByteArray(), q.blob(3).toByteArray(), q.text(4).toByteArray()});
    return out;
}

namespace {
// The property or component name of a logical line's start: up to ';' or ':', without a
// group prefix, upper case.
QByteArray nameOf(QByteArrayView l)
{
    qsizetype end = 0;
    while (end < l.size() && l[end] != ';' && l[end] != ':')
        ++end;
    // Cutting before the search for a dot keeps dots in parameters and values out of it:
    // "item1.TEL;TYPE=CELL:5" gives TEL.
    QByteArrayView n = l.first(end);
    if (const qsizetype dot = n.lastIndexOf('.'); dot >= 0)
        n = n.sliced(dot + 1);
    return n.trimmed().toByteArray().toUpper();
}
// Upper case, so meant for comparing component names, not for values whose case matters; empty
// when there is no colon.
QByteArray valueOf(QByteArrayView l)
{
    const qsizetype colon = l.indexOf(':');
    return colon < 0 ? QByteArray() : l.sliced(colon + 1).trimmed().toByteArray().toUpper();
}
}

// One pass over the physical lines, with two marks for leaving some out: dropLine for a single
// property, dropFrom for a whole nested component. ourLines go in untouched, so they must end with
// their own line break.
QByteArray merge(QByteArrayView original, const QSet<QByteArray> &ours, const QSet<QByteArray> &ourComponents,
                 QByteArrayView ourLines)
{
    QByteArray out;
    out.reserve(original.size() + ourLines.size());
    int depth = 0, dropFrom = -1; // depth at which a left-out component began
    bool dropLine = false, done = false;
    qsizetype pos = 0;
    while (pos < original.size() && !done) {
        qsizetype nl = original.indexOf('\n', pos);
        const qsizetype end = nl < 0 ? original.size() : nl + 1;
        const QByteArrayView phys = original.sliced(pos, end - pos);
        pos = end;
        // A folded line shares the fate of the line it continues, which is why dropLine is reset
        // only at the next logical line.
        if (phys.startsWith(' ') || phys.startsWith('\t')) {
            if (!dropLine && dropFrom < 0 && depth > 0)
                out += phys;
            continue;
        }
        QByteArrayView l = phys;
        while (l.endsWith('\n') || l.endsWith('\r'))
            l.chop(1);
        if (l.trimmed().isEmpty())
            continue;
        const QByteArray name = nameOf(l);
        dropLine = false;
        if (name == "BEGIN") {
            ++depth;
            if (depth == 1) {
                out += phys;
                out += ourLines;
                continue;
            }
            // Only components directly inside the item are looked up. In a VEVENT, BEGIN:VALARM
            // brings depth to 2 and sets dropFrom to 2; all up to the END met at depth 2 is then
            // left out, deeper components included.
            if (dropFrom < 0 && depth == 2 && ourComponents.contains(valueOf(l)))
                dropFrom = depth;
        } else if (name == "END") {
            // Compared before depth goes down, as dropFrom holds the depth inside the component.
            const bool closing = dropFrom == depth;
            --depth;
            if (closing) {
                dropFrom = -1;
                continue;
            }
            if (depth == 0)
                done = true;
        } else if (depth == 1 && ours.contains(name)) {
            // Reached at depth 1 only: a DESCRIPTION inside a nested component that stays is not
            // replaced.
            dropLine = true;
            continue;
        }
        // The item's own END line gets here with depth already 0 and must still be written, hence
        // >= 0.
        if (dropFrom < 0 && depth >= 0)
            out += phys;
    }
    return out;
}
}

namespace Originals {
// A last line without a break gains one, and several CRs before an LF become one.
QByteArray withCrLf(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size() + text.size() / 32);
    for (qsizetype pos = 0; pos < text.size();) {
        qsizetype nl = text.indexOf('\n', pos);
        QByteArrayView l = text.sliced(pos, (nl < 0 ? text.size() : nl) - pos);
        pos = nl < 0 ? text.size() : nl + 1;
        while (l.endsWith('\r'))
            l.chop(1);
        out += l;
        out += "\r\n";
    }
    return out;
}

// The offset lies just past the line of the END that closes the first BEGIN; when none does, it is
// the full size.
qsizetype firstItemEnd(QByteArrayView items)
{
    int depth = 0;
    for (qsizetype pos = 0; pos < items.size();) {
        const qsizetype nl = items.indexOf('\n', pos);
        const qsizetype end = nl < 0 ? items.size() : nl + 1;
        const QByteArray name = nameOf(items.sliced(pos, end - pos));
        pos = end;
        if (name == "BEGIN")
            ++depth;
        else if (name == "END" && --depth == 0)
            return end;
    }
    return items.size();
}

// Judges by the first line alone; a text without any line break comes back unchanged.
QByteArray crlf(const QByteArray &text)
{
    const qsizetype nl = text.indexOf('\n');
    return nl < 0 || (nl > 0 && text[nl - 1] == '\r') ? text : withCrLf(text);
}

// A text that does not start with exactly BEGIN:VCALENDAR goes into items undivided, with `whole`
// left false.
Calendar calendar(const QByteArray &original)
{
    const QByteArray normal = crlf(original);
    const QByteArrayView text(normal);
    Calendar c;
    if (!text.startsWith("BEGIN:VCALENDAR")) {
        c.items = normal;
        return c;
    }
    c.whole = true;
    int depth = 0;
    qsizetype from = -1; // where the top-level item being read began
    bool zone = false;
    QByteArray tzid;
    for (qsizetype pos = 0; pos < text.size();) {
        const qsizetype nl = text.indexOf('\n', pos);
        const qsizetype end = nl < 0 ? text.size() : nl + 1;
        const QByteArrayView phys = text.sliced(pos, end - pos);
        const qsizetype at = pos;
        pos = end;
        // A folded line gets no name, since nameOf() trims and could take its text for a BEGIN or
        // END.
        const bool continued = phys.startsWith(' ') || phys.startsWith('\t');
        const QByteArray name = continued ? QByteArray() : nameOf(phys);
        if (name == "BEGIN") {
            if (++depth == 2) {
                from = at;
                zone = valueOf(phys) == "VTIMEZONE";
                tzid.clear();
            }
            continue;
        }
        if (name == "END") {
            // Tested before the decrement, so 2 means a top-level item is closing. A zone whose
            // TZID was already met replaces the earlier one.
            if (depth-- == 2 && from >= 0) {
                const QByteArrayView item = text.sliced(from, end - from);
                if (zone)
                    c.zones.insert(tzid, item.toByteArray());
                else
                    c.items += item;
                from = -1;
            }
            continue;
        }
        // Folded lines of the head follow it here, their name being empty. TZID is cut out by hand
        // because valueOf() would change its case.
        if (depth == 1)
            c.head += phys;
        else if (depth == 2 && zone && name == "TZID")
            tzid = phys.sliced(phys.indexOf(':') + 1).trimmed().toByteArray();
    }
    return c;
}
}
