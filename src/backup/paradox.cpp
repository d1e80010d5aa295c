/*
 * Reads a Paradox table, with the .mb file of its long values, into memory. read() loads both
 * files and hands the bytes to parse(), which takes the field types, sizes and names from the
 * header, follows the chain of data blocks and decodes each record field by field, fetching long
 * values through BlobReader. Text is decoded in a last pass, once the code page is settled. Sizes,
 * offsets or block numbers that contradict each other end the parse with ParadoxError, while a
 * single date or time out of range merely reads as empty.
 */
#include "backup/paradox.h"

#include "backup/codepages.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTime>

#include <cstring>

namespace {
QString damaged(const QString &name, const QString &why)
{
    return QCoreApplication::translate("ParadoxTable", "Таблица %1 прежней версии повреждена: %2.").arg(name, why);
}

quint16 le16(const uchar *p)
{
    return quint16(p[0] | (p[1] << 8));
}
quint32 le32(const uchar *p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

// Big-endian with the sign bit flipped, as the format keeps its integers; all zero is empty.
bool signedBE(const uchar *p, int n, qint64 &out)
{
    bool any = false;
    for (int i = 0; i < n; ++i)
        any = any || p[i];
    if (!any)
        return false;
    quint64 v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 8) | p[i];
    const quint64 sign = quint64(1) << (8 * n - 1);
    v ^= sign;
    // With the flip undone the value is plain two's complement. For two bytes, 80 05 becomes 00
    // 05, which is 5; 7F FF becomes FF FF, whose set sign bit is extended over the upper bytes to
    // give -1.
    out = (v & sign) ? qint64(v | ~((sign << 1) - 1)) : qint64(v);
    return true;
}

bool doubleBE(const uchar *p, double &out)
{
    uchar b[8];
    std::memcpy(b, p, 8);
    // Eight zero bytes are an empty field; the number zero is stored as 80 followed by zeros and
    // passes this test.
    bool any = false;
    for (uchar c : b)
        any = any || c;
    if (!any)
        return false;
    // Positive numbers are stored with the sign bit flipped and negative ones with all bits
    // inverted, so that the bytes sort in numeric order. 1.0 is kept as BF F0 and becomes 3F F0
    // again; -1.0 is kept as 40 0F FF and so on, and becomes BF F0 00.
    if (b[0] & 0x80)
        b[0] &= 0x7F;
    else
        for (uchar &c : b)
            c = uchar(~c);
    quint64 v = 0;
    for (uchar c : b)
        v = (v << 8) | c;
    std::memcpy(&out, &v, 8);
    return true;
}

QByteArray trimmedAlpha(const uchar *p, int n)
{
    int len = 0;
    while (len < n && p[len])
        ++len;
    return QByteArray(reinterpret_cast<const char *>(p), len);
}

// Day 1 is 1 January of year 1.
QDate fromDays(qint64 days)
{
    return QDate(1, 1, 1).addDays(days - 1);
}

struct BlobReader {
    const QByteArray &mb;
    const QString &name;

    QByteArray read(quint32 ref, quint32 length) const
    {
        const auto *d = reinterpret_cast<const uchar *>(mb.constData());
        const qint64 size = mb.size();
        // ref packs two things: the upper 24 bits are the block's byte offset, a multiple of 256,
        // and the low byte is the entry within that block. 0x00001003 means entry 3 of the block
        // at 0x1000.
        const qint64 block = ref & 0xFFFFFF00u;
        const int index = int(ref & 0xFF);
        if (qint64(length) > size || block >= size)
            throw ParadoxError(
                damaged(name, QCoreApplication::translate("ParadoxTable", "ссылка за пределы файла значений")));
        if (index == 0xFF) {
            // One value in a block of its own, after a 9-byte head.
            if (block + 9 > size || d[block] != 2)
                throw ParadoxError(
                    damaged(name, QCoreApplication::translate("ParadoxTable", "неверный блок значения")));
            if (block + 9 + qint64(length) > size)
                throw ParadoxError(damaged(name, QCoreApplication::translate("ParadoxTable", "значение обрезано")));
            return QByteArray(mb.constData() + block + 9, qsizetype(length));
        }
        // A block shared by up to 64 small values, with a table of 5-byte entries.
        if (index >= 64 || block + 12 + 64 * 5 > size || d[block] != 3)
            throw ParadoxError(damaged(name, QCoreApplication::translate("ParadoxTable", "неверный блок значений")));
        // Bytes 0 and 1 of an entry are the value's start and room in units of 16 bytes. In a
        // block at 0x1000, a start of 0x15 and a room of 2 put it at 0x1150 with at most 32 bytes.
        const uchar *e = d + block + 12 + index * 5;
        const qint64 start = block + qint64(e[0]) * 16;
        const qint64 room = qint64(e[1]) * 16;
        const qint64 end = start + qint64(length);
        // A start of 0 would point into the block's own head. The block counts its length in units
        // of 4 KB, and the value must end inside it as well as inside the file.
        if (e[0] == 0 || qint64(length) > room || end > size || end > block + 0x1000 * qint64(le16(d + block + 1)))
            throw ParadoxError(
                damaged(name, QCoreApplication::translate("ParadoxTable", "неверная запись блока значений")));
        return QByteArray(mb.constData() + start, qsizetype(length));
    }
};
}

ParadoxTable ParadoxTable::read(const QString &dbFile)
{
    const QFileInfo fi(dbFile);
    const QString name = fi.fileName();
    // Only the table itself is required. A missing .mb gives empty bytes: a table without long
    // values still parses, while a reference into the absent file fails in BlobReader.
    auto load = [&](const QString &path, bool required) {
        QFile f(path);
        if (!f.exists() && !required)
            return QByteArray();
        if (!f.open(QIODevice::ReadOnly)) {
            // In Russian, the system's own words after it.
            const QString why = !f.exists()
                ? QCoreApplication::translate("ParadoxTable", "такого файла нет в резервной копии")
                : QCoreApplication::translate("ParadoxTable", "файл недоступен для чтения, проверьте права на него");
            throw ParadoxError(
                QCoreApplication::translate("ParadoxTable", "Не удалось открыть таблицу %1 прежней версии: %2")
                    .arg(QFileInfo(path).fileName(), why + " (" + f.errorString() + ")"));
        }
        if (f.size() > kMaxFile)
            throw ParadoxError(
                damaged(QFileInfo(path).fileName(), QCoreApplication::translate("ParadoxTable", "файл слишком велик")));
        return f.readAll();
    };
    const QByteArray db = load(dbFile, true);
    QString mbPath = fi.path() + "/" + fi.completeBaseName() + ".mb";
    if (!QFileInfo::exists(mbPath))
        mbPath = fi.path() + "/" + fi.completeBaseName() + ".MB";
    return parse(db, load(mbPath, false), name);
}

int ParadoxTable::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ParadoxTable::value(int row, const QString &field) const
{
    const int i = fieldIndex(field);
    // An unknown field and a row out of range both give an empty value, so a column the table
    // lacks reads as empty and raises no error.
    return i < 0 || row < 0 || row >= m_rows.size() ? QVariant() : m_rows[row][i];
}

ParadoxTable ParadoxTable::parse(const QByteArray &db, const QByteArray &mb, const QString &name)
{
    ParadoxTable t;
    t.m_name = name;
    const auto *d = reinterpret_cast<const uchar *>(db.constData());
    const qint64 size = db.size();
    auto fail = [&](const QString &why) { throw ParadoxError(damaged(name, why)); };
    if (size < 0x58)
        fail(QCoreApplication::translate("ParadoxTable", "файл короче заголовка"));
    const int recordSize = le16(d + 0x00);
    const int headerSize = le16(d + 0x02);
    const int fileType = d[0x04];
    const int blockKb = d[0x05];
    const quint32 declared = le32(d + 0x06);
    const int fileBlocks = le16(d + 0x0C);
    const int firstBlock = le16(d + 0x0E);
    const int numFields = le16(d + 0x21);
    const int version = d[0x39];
    if (fileType != 0 && fileType != 2)
        fail(QCoreApplication::translate("ParadoxTable", "это не таблица данных"));
    if (recordSize <= 0 || numFields <= 0 || numFields > 255 || headerSize < 0x58 || headerSize > size)
        fail(QCoreApplication::translate("ParadoxTable", "неверный заголовок"));
    if (blockKb < 1 || blockKb > 32)
        fail(QCoreApplication::translate("ParadoxTable", "неверный размер блока"));
    const bool extended = version >= 5;
    const int infoAt = extended ? 0x78 : 0x58;
    if (infoAt + numFields * 2 > headerSize)
        fail(QCoreApplication::translate("ParadoxTable", "описание полей не помещается в заголовок"));
    // Tables below version 5 are taken as 866 without looking for a page in the header. For the
    // others, the check above ensures that 0x6A lies inside the header.
    const int declaredPage = extended ? le16(d + 0x6A) : 866;
    QList<QByteArray> rawNames;
    // Text is kept as bytes until the whole table is read: a table that names no page of its
    // own is read in the one its bytes fit.
    QList<QPair<int, int>> texts; // (row, field) of every text value

    int total = 0;
    for (int i = 0; i < numFields; ++i) {
        Field f;
        f.type = d[infoAt + 2 * i];
        f.size = d[infoAt + 2 * i + 1];
        if (f.size <= 0)
            fail(QCoreApplication::translate("ParadoxTable", "поле нулевой длины"));
        total += f.size;
        t.m_fields << f;
    }
    // Field positions are found by adding up sizes, so a larger sum would let the decoding below
    // run past the end of a record.
    if (total != recordSize)
        fail(QCoreApplication::translate("ParadoxTable", "длина записи не равна сумме длин полей"));
    // Field names follow the table name pointer, the field name pointers and the table name.
    qint64 at = infoAt + numFields * 2 + 4 + qint64(numFields) * 4 + (version >= 12 ? 261 : 79);
    // In a version 12 table with ten fields the first name is at 120 + 20 + 4 + 40 + 261 = 445.
    // Each name ends with a zero byte, and one that is over 64 bytes or leaves the header is
    // refused.
    for (int i = 0; i < numFields; ++i) {
        const qint64 end = db.indexOf('\0', at);
        if (end < 0 || end >= headerSize || end - at > 64)
            fail(QCoreApplication::translate("ParadoxTable", "неверные имена полей"));
        rawNames << db.mid(at, end - at);
        at = end + 1;
    }

    const qint64 blockSize = qint64(blockKb) * 1024;
    // Rounded down to whole blocks, so a block number that passes the check below lies completely
    // inside the file.
    const qint64 maxBlocks = (size - headerSize) / blockSize;
    // Each block starts with a 6-byte head: 2 KB blocks with 100-byte records hold (2048 - 6) /
    // 100 = 20 records.
    const int perBlock = int((blockSize - 6) / recordSize);
    BlobReader blobs{mb, name};
    QSet<int> seen;
    // Blocks are numbered from 1 and 0 ends the chain. They are followed by their links, not in
    // file order, and seen stops a chain that loops back.
    for (int b = firstBlock; b != 0;) {
        if (b > maxBlocks || b > fileBlocks || seen.contains(b))
            fail(QCoreApplication::translate("ParadoxTable", "неверная цепочка блоков"));
        seen.insert(b);
        const qint64 start = headerSize + qint64(b - 1) * blockSize;
        const uchar *blk = d + start;
        const int next = le16(blk);
        // This is the offset of the block's last record from its first, negative when the block is
        // empty. With 100-byte records, 300 means 300 / 100 + 1 = 4 records.
        const int add = qint16(le16(blk + 4));
        const int count = add < 0 ? 0 : add / recordSize + 1;
        if (add >= 0 && (add % recordSize != 0 || count > perBlock))
            fail(QCoreApplication::translate("ParadoxTable", "неверное число записей в блоке"));
        for (int r = 0; r < count; ++r) {
            const uchar *rec = blk + 6 + qint64(r) * recordSize;
            QVector<QVariant> row(numFields);
            int off = 0;
            for (int i = 0; i < numFields; ++i) {
                const Field &f = t.m_fields[i];
                const uchar *p = rec + off;
                off += f.size;
                qint64 n = 0;
                double x = 0;
                switch (f.type) {
                case Alpha: {
                    const QByteArray raw = trimmedAlpha(p, f.size);
                    if (!raw.isEmpty()) {
                        row[i] = raw;
                        // The row is appended only after its last field, so the current size is
                        // the index it will get.
                        texts.append({int(t.m_rows.size()), i});
                    }
                    break;
                }
                case Date:
                    // Day 3652059, the last one accepted, is 31 December 9999.
                    if (f.size == 4 && signedBE(p, 4, n) && n > 0 && n < 3652060)
                        row[i] = fromDays(n);
                    break;
                case Short:
                    if (f.size == 2 && signedBE(p, 2, n))
                        row[i] = int(n);
                    break;
                case Long:
                case AutoInc:
                    if (f.size == 4 && signedBE(p, 4, n))
                        row[i] = int(n);
                    break;
                case Currency:
                case Number:
                    if (f.size == 8 && doubleBE(p, x))
                        row[i] = x;
                    break;
                case Logical:
                    if (f.size == 1 && p[0])
                        row[i] = (p[0] & 0x7F) != 0;
                    break;
                case Time:
                    if (f.size == 4 && signedBE(p, 4, n) && n >= 0 && n < 86400000)
                        row[i] = QTime::fromMSecsSinceStartOfDay(int(n));
                    break;
                case Timestamp:
                    if (f.size == 8 && doubleBE(p, x) && x > 0 && x < 3.2e14) {
                        // Whole days use the same count as Date fields: one in the morning on 1
                        // January 2000 splits into day 730120 and 3600000 ms.
                        const qint64 ms = qint64(x);
                        row[i]
                            = QDateTime(fromDays(ms / 86400000), QTime::fromMSecsSinceStartOfDay(int(ms % 86400000)));
                    }
                    break;
                case Memo:
                case FmtMemo:
                case Blob:
                case Ole:
                case Graphic: {
                    if (f.size < 10)
                        fail(QCoreApplication::translate("ParadoxTable", "неверное поле значения"));
                    // The last 10 bytes of the field hold the reference, the length and two bytes
                    // not used here. What precedes them is room for a short value: 10 bytes in a
                    // 20-byte field.
                    const int leader = f.size - 10;
                    const quint32 ref = le32(p + leader);
                    const quint32 length = le32(p + leader + 4);
                    QByteArray bytes;
                    if (length == 0)
                        break;
                    if (ref == 0) {
                        // Short enough to live in the record itself.
                        if (length > quint32(leader))
                            fail(QCoreApplication::translate("ParadoxTable", "неверная длина значения"));
                        bytes = QByteArray(reinterpret_cast<const char *>(p), int(length));
                    } else {
                        bytes = blobs.read(ref, length);
                    }
                    row[i] = bytes;
                    if (f.type == Memo || f.type == FmtMemo)
                        texts.append({int(t.m_rows.size()), i});
                    break;
                }
                case Bytes: row[i] = QByteArray(reinterpret_cast<const char *>(p), f.size); break;
                default: break; // BCD and unknown kinds: not used by the old tables, read as empty
                }
            }
            t.m_rows << row;
            // Up to one block's worth of records beyond the declared count is tolerated.
            if (quint32(t.m_rows.size()) > declared + quint32(perBlock))
                fail(QCoreApplication::translate("ParadoxTable", "записей больше, чем указано в заголовке"));
        }
        b = next;
    }

    // Needed only when the header names neither Cyrillic page. Field names go in first, so even a
    // table without text values gives something to judge by.
    QByteArray sample;
    if (!CodePages::isCyrillic(declaredPage)) {
        for (const QByteArray &n : rawNames)
            sample += n;
        for (const auto &[r, i] : texts) {
            if (sample.size() >= CodePages::kSample)
                break;
            sample += t.m_rows[r][i].toByteArray();
        }
    }
    t.m_codePage = CodePages::pageFor(declaredPage, sample);
    if (t.m_codePage == 0)
        throw ParadoxError(QCoreApplication::translate("ParadoxTable",
                                                       "Таблица %1 прежней версии записана в кодовой странице %2, "
                                                       "которую программа не читает (читаются 866 и 1251). Сохраните "
                                                       "таблицу в одной из них в прежней версии программы.")
                               .arg(name)
                               .arg(declaredPage));
    for (int i = 0; i < t.m_fields.size(); ++i)
        t.m_fields[i].name = CodePages::decode(rawNames[i], t.m_codePage);
    // texts lists each text cell once, and it has to: decoding a cell a second time would garble
    // it.
    for (const auto &[r, i] : texts)
        t.m_rows[r][i] = CodePages::decode(t.m_rows[r][i].toByteArray(), t.m_codePage);
    return t;
}
