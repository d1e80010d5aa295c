/*
 * Exchanges single rows of the notebook, the messages and the address book as iCalendar or vCard
 * texts. apply() parses an incoming item, files it as a row and keeps its text together with a
 * digest of that row; text() goes the other way and uses the kept text to write the row out again.
 * rows() lists each row with its UID and current digest, and remove() deletes a row with what was
 * kept for it. The kept texts live in ImportedItem, keyed by table name and row key, so filing and
 * deleting have to keep that table in step. describe() and describeItem() put a row and an item
 * into the same lines of text.
 */
#include "interchange/items.h"

#include "crier/rules.h"
#include "interchange/icalitem.h"
#include "interchange/originals.h"
#include "interchange/uids.h"
#include "interchange/vcard.h"
#include "interchange/vcarditem.h"
#include "platform/clock.h"
#include "store/database.h"
#include "store/dates.h"
#include "store/dberror.h"

#include <QCoreApplication>

#include <functional>
#include <optional>

namespace Items {
namespace {
// The name is used both as the SQL table and as the TableName value in ImportedItem, so changing
// one here would cut rows off from their kept originals.
const char *tableOf(Kind kind)
{
    switch (kind) {
    case Kind::Record: return "Recs";
    case Kind::Message: return "Rirur";
    case Kind::Entry: return "ABook";
    }
    return "Recs";
}

// The table is made when the stores are first constructed, so a database that never took in an
// item lacks it, and a query naming it would fail.
bool haveOriginals(DataBase &db)
{
    return db.exists("Select 1 From sqlite_master Where type = 'table' And name = 'ImportedItem'");
}

// The kept original of one row, by the key it is kept under.
std::optional<Originals::Original> originalOf(DataBase &db, Kind kind, const QByteArray &rowKey)
{
    // An empty key means that rowKeyOf() found no row or no identifier, and nothing is looked up
    // for it.
    if (rowKey.isEmpty() || !haveOriginals(db))
        return std::nullopt;
    QSqlQuery r = db.exec("Select Uid, Format, Original, Digest From ImportedItem "
                          "Where TableName = ? And RowKey = ?",
                          {QString::fromLatin1(tableOf(kind)), QString::fromUtf8(rowKey)});
    if (!r.next())
        return std::nullopt;
    return Originals::Original{r.value(0).toString().toUtf8(), r.value(1).toString().toUtf8(), r.value(2).toByteArray(),
                               r.value(3).toString().toUtf8()};
}

// The key a row's original is kept under: a record's and an entry's identifier, a
// message's number. Empty when there is no such row.
QByteArray rowKeyOf(DataBase &db, Kind kind, qint64 key)
{
    switch (kind) {
    case Kind::Record: return db.scalar("Select IDKey From Recs Where IDRec = ?", {key}).toString().toUtf8();
    case Kind::Message:
        // The key is just the number in text form, so the row is looked up first; otherwise a
        // missing message would get a key that looks real.
        return db.exists("Select 1 From Rirur Where IDRecord = ?", {key}) ? QByteArray::number(key) : QByteArray();
    case Kind::Entry: return db.scalar("Select IDKey From ABook Where IDRec = ?", {key}).toString().toUtf8();
    }
    return {};
}

// The number is written into the statement itself; the other parts must be constants of this
// program, since they are joined in unquoted.
QByteArray select(const char *columns, const char *from, qint64 key, const char *idColumn)
{
    return QByteArray("Select ") + columns + " From " + from + " Where " + idColumn + " = " + QByteArray::number(key);
}

// The order by IDCont is the one rows() uses as well, so both hand an entry's contacts on in the
// same sequence.
VCardItem::Contacts contactsOf(DataBase &db, QByteArrayView entryKey)
{
    VCardItem::Contacts out;
    for (QSqlQuery q
         = db.exec("Select SKey, Rem From Cont Where IDVlad = ? Order By IDCont", {QString::fromUtf8(entryKey)});
         q.next();)
        out << qMakePair(q.value(0).toString().toUtf8(), q.value(1).toString().toUtf8());
    return out;
}

// The one item of a calendar that a row of that kind holds: its scan and which item.
struct OneItem {
    ICalScan::Scan scan;
    // Stays at -1 until a readable item is found; error is then filled in.
    qsizetype index = -1;
    QString error;
};
// Takes the first item that fits and ignores those after it. A VEVENT fits either calendar kind, a
// VTODO only a record. The scan is returned too, because the reader needs the whole list of items
// and not just the chosen one.
OneItem findItem(Kind kind, const QByteArray &item)
{
    OneItem one;
    one.scan = ICalScan::scan(item);
    if (one.scan.refusedLine) {
        one.error = QCoreApplication::translate("Items", "Не календарь iCalendar: строка %1, %2.")
                        .arg(one.scan.refusedLine)
                        .arg(one.scan.why);
        return one;
    }
    for (qsizetype i = 0; i < one.scan.items.size(); ++i) {
        const ICalScan::Item &it = one.scan.items[i];
        const bool fits = it.type == ICalScan::Item::Event || (kind == Kind::Record && it.type == ICalScan::Item::Todo);
        // An instance moved out of a series is passed over, so that the series itself is found
        // even when the instance stands first.
        if (fits && !it.moved) {
            // A damaged item ends the search with its error; going on could quietly take a
            // different item in its place.
            if (it.badLine) {
                one.error = QCoreApplication::translate("Items", "Запись не прочитана: строка %1, %2.")
                                .arg(it.badLine)
                                .arg(it.bad);
                return one;
            }
            one.index = i;
            return one;
        }
    }
    one.error = kind == Kind::Record ? QCoreApplication::translate("Items", "В календаре нет ни дела, ни события.")
                                     : QCoreApplication::translate("Items", "В календаре нет события.");
    return one;
}

// Failure is reported in one.error, which callers must test before using the result: an item that
// does not scan gives a default Parsed, and one of the wrong kind is returned as it was read.
ICalRead::Parsed readItem(Kind kind, const QByteArray &item, OneItem &one)
{
    // The library has to be loaded before the reader makes its first libical call.
    ICalItem::needLibrary();
    one = findItem(kind, item);
    if (one.index < 0)
        return {};
    ICalItem::Reader reader(item, one.scan.items, Clock::today());
    ICalRead::Parsed p = reader.read(one.scan.items[one.index],
                                     kind == Kind::Record ? ICalItem::Reader::Record : ICalItem::Reader::Message);
    const ICalRead::Parsed::Kind want = kind == Kind::Record ? ICalRead::Parsed::Record : ICalRead::Parsed::Message;
    if (p.kind != want)
        one.error = p.kind == ICalRead::Parsed::Failed
            ? QCoreApplication::translate("Items", "Событие не прочитано.")
            : QCoreApplication::translate("Items", "Повторение события не из тех, что знает Рирур.");
    return p;
}

// Compares whole lines: "Call" begins "Call" plus a line end plus "Anna", but not "Calling Anna".
bool beginsWithLine(const QByteArray &text, const QByteArray &line)
{
    return text.startsWith(line) && (text.size() == line.size() || text[line.size()] == '\n');
}

// A program that shows only the title edits SUMMARY and leaves the DESCRIPTION this program
// wrote (the whole text, beginning with the old title): the new text is the new title and
// the rest of the old one, not the new title above all of the old text.
// The row's text and kept original are read only where the item's title and description disagree.
void retitle(ICalRead::Parsed &p, const std::function<QByteArray()> &rowText,
             const std::function<std::optional<ICalRead::Parsed>()> &original)
{
    const QByteArray &d = p.description;
    // Without a title or a description there is nothing to reconcile, and a description that
    // begins with the title is already the text wanted.
    if (p.summary.isEmpty() || d.isEmpty() || beginsWithLine(d, p.summary))
        return;
    // A description equal to the row's text was written from that row. Otherwise it must be
    // unchanged since the kept original and have begun with that original's title; if not, the
    // description was edited too and the body stays as the reader built it.
    if (d != rowText()) {
        const std::optional<ICalRead::Parsed> was = original();
        if (!was || d != was->description || !beginsWithLine(d, was->summary))
            return;
    }
    const qsizetype nl = d.indexOf('\n');
    // Only the description's first line is replaced: with the new title "Call Oleg", a description
    // of "Call Anna" and "at noon" on two lines becomes "Call Oleg" and "at noon". A description
    // of one line gives just the title.
    p.body = p.summary + (nl < 0 ? QByteArray() : d.sliced(nl));
    if (!p.location.isEmpty()) // where the reader puts it after such a text
        p.body += '\n' + p.location;
    // The filed text comes from body, so the flag has to say that there is one.
    p.hasBody = true;
}

// Gives the first card only, and nothing if that card is marked bad. The error pointer is written
// without a test, so it must not be null; on success it is left as it was.
std::optional<VCard::Card> readCard(const QByteArray &item, QString *error)
{
    QList<VCard::Card> cards;
    try {
        cards = VCard::parse(item);
    } catch (const VCard::ParseError &e) {
        *error = QCoreApplication::translate("Items", "Не карточка vCard: строка %1, %2.").arg(e.line()).arg(e.why());
        return std::nullopt;
    }
    if (cards.isEmpty()) {
        *error = QCoreApplication::translate("Items", "Не карточка vCard.");
        return std::nullopt;
    }
    if (cards[0].badLine) {
        *error = QCoreApplication::translate("Items", "Карточка не прочитана: строка %1, %2.")
                     .arg(cards[0].badLine)
                     .arg(cards[0].bad);
        return std::nullopt;
    }
    return cards[0];
}

// The database file mapped into memory while the photos of a whole book are read for
// their digests: no copy of each page through the kernel. The earlier size is put back.
class MappedReads
{
public:
    explicit MappedReads(DataBase &db) : m_db(db)
    {
        m_old = db.scalar("PRAGMA mmap_size").toLongLong();
        db.exec("PRAGMA mmap_size = 1073741824");
    }
    ~MappedReads()
    {
        // The destructor may run while another exception is unwinding the stack, where letting a
        // second one out would end the program.
        try {
            m_db.exec(QStringLiteral("PRAGMA mmap_size = %1").arg(m_old));
        } catch (...) { }
    }

private:
    DataBase &m_db;
    qint64 m_old = 0;
};

// The row's kept original goes, and its UID from those imported: construct the stores of
// both first, which make their tables.
void forget(DataBase &db, Kind kind, const QByteArray &rowKey)
{
    if (rowKey.isEmpty())
        return;
    const QByteArrayView table(tableOf(kind));
    // The UIDs are found through ImportedItem, so this has to run before the row there is deleted;
    // in the other order the subquery would be empty and the UIDs would stay.
    Statement(db,
              "Delete From ImportedUid Where Uid In "
              "(Select Uid From ImportedItem Where TableName = ? And RowKey = ?)")
        .text(1, table)
        .text(2, rowKey)
        .run();
    Statement(db, "Delete From ImportedItem Where TableName = ? And RowKey = ?").text(1, table).text(2, rowKey).run();
}
}

QByteArray contentType(Kind kind)
{
    return kind == Kind::Entry ? "text/vcard; charset=utf-8" : "text/calendar; charset=utf-8";
}

// The digests are computed from the rows as they stand now, so a caller can compare them with
// earlier ones to find what changed. A row with a kept original goes under the UID it came with,
// and one without gets a UID made from its own keys.
QList<Row> rows(DataBase &db, Kind kind)
{
    QList<Row> out;
    const bool kept = haveOriginals(db);
    const char *table = tableOf(kind);
    // The kept originals' UIDs come with the rows, through the index on the row's key.
    auto join = [&](const char *rowKey) {
        // Both forms add exactly one column at the end, so the UID has the same index whether or
        // not ImportedItem exists.
        return kept ? QByteArray(", (Select i.Uid From ImportedItem i Where i.TableName = '") + table
                + "' And i.RowKey = " + rowKey + " Limit 1) From " + table + " r"
                    : QByteArray(", Null From ") + table + " r";
    };
    switch (kind) {
    case Kind::Record: {
        Rows q(db, (QByteArray("Select ") + ICalItem::kRecordColumns + join("r.IDKey")).constData());
        while (q.next()) {
            // The UID follows the columns of kRecordColumns, so a change to that list moves this
            // index; the other two kinds depend on their lists in the same way.
            const QByteArrayView uid = q.text(8);
            out.append({q.integer(0), uid.isEmpty() ? ICalItem::recordUid(q.text(0), q.text(7)) : uid.toByteArray(),
                        ICalItem::recordDigest(q)});
        }
        break;
    }
    case Kind::Message: {
        // RowKey holds a message's number as text, so the number is cast to text for the
        // comparison.
        Rows q(db, (QByteArray("Select ") + ICalItem::kMessageColumns + join("Cast(r.IDRecord As TEXT)")).constData());
        while (q.next()) {
            const QByteArrayView uid = q.text(10);
            out.append({q.integer(0), uid.isEmpty() ? ICalItem::messageUid(q.text(0)) : uid.toByteArray(),
                        ICalItem::messageDigest(q)});
        }
        break;
    }
    case Kind::Entry: {
        const MappedReads mapped(db);
        QHash<QByteArray, VCardItem::Contacts> contacts;
        {
            // All contacts are read in one query and grouped by entry, instead of one query for
            // each entry.
            Rows c(db, "Select IDVlad, SKey, Rem From Cont Order By IDCont");
            while (c.next())
                contacts[c.text(0).toByteArray()] << qMakePair(c.text(1).toByteArray(), c.text(2).toByteArray());
        }
        // Stands in for an entry that has no contacts, which is absent from the hash.
        const VCardItem::Contacts none;
        Rows q(db, (QByteArray("Select ") + VCardItem::kEntryColumns + join("r.IDKey")).constData());
        while (q.next()) {
            const QByteArrayView uid = q.text(8);
            const auto k = contacts.constFind(q.text(0).toByteArray());
            out.append({q.integer(7), uid.isEmpty() ? VCardItem::entryUid(q.text(0)) : uid.toByteArray(),
                        VCardItem::entryDigest(q, k == contacts.cend() ? none : *k)});
        }
        break;
    }
    }
    return out;
}

// An empty result means that the row does not exist or, for a message, that the writer could not
// express it. Calendar rows unchanged since they were filed come back as the kept text, byte for
// byte; entries are written anew each time, with the original as a guide.
QByteArray text(DataBase &db, Kind kind, qint64 key)
{
    const QByteArray rowKey = rowKeyOf(db, kind, key);
    if (kind == Kind::Entry) {
        Rows q(db, select(VCardItem::kEntryColumns, "ABook", key, "IDRec").constData());
        if (!q.next())
            return {};
        const VCardItem::Contacts contacts = contactsOf(db, q.text(0));
        const std::optional<Originals::Original> orig = originalOf(db, kind, rowKey);
        QByteArray out;
        // Servers are asked for 3.0; a card that came as 4.0 stays 4.0 once edited.
        const QString version = orig && orig->format == "vcf 4.0" ? QStringLiteral("4.0") : QStringLiteral("3.0");
        VCardItem::Writer(db, version).entry(q, contacts, orig ? &*orig : nullptr, out, true);
        return out;
    }
    ICalItem::needLibrary();
    const bool record = kind == Kind::Record;
    Rows q(db,
           record ? select(ICalItem::kRecordColumns, "Recs", key, "IDRec").constData()
                  : select(ICalItem::kMessageColumns, "Rirur", key, "IDRecord").constData());
    if (!q.next())
        return {};
    const std::optional<Originals::Original> orig = originalOf(db, kind, rowKey);
    if (orig) {
        const QByteArray digest = record ? ICalItem::recordDigest(q) : ICalItem::messageDigest(q);
        // The kept digest describes the row as it was filed, so equality means no later edit. A
        // kept text that does not open with its calendar line is not a complete file and goes
        // through the writer below.
        if (digest == orig->digest && orig->text.startsWith("BEGIN:VCALENDAR"))
            return orig->text; // as it came: not changed since
    }
    ICalItem::Writer writer(db);
    QByteArray body;
    if (record)
        writer.record(q, orig ? &*orig : nullptr, body);
    else if (!writer.message(q, orig ? &*orig : nullptr, body))
        return {};
    // The calendar header of a whole original is carried over; otherwise the program's own header
    // is used.
    const Originals::Calendar cal = orig ? Originals::calendar(orig->text) : Originals::Calendar();
    QByteArray out = cal.whole ? "BEGIN:VCALENDAR\r\n" + cal.head : QByteArray(ICalItem::kCalendarBegin);
    // The zones are asked for after the body has been written but stand before it in the text.
    for (const QByteArray &zone : writer.zones())
        out += zone;
    out += body;
    out += ICalItem::kCalendarEnd;
    return out;
}

// A key of 0 files a new row and another key replaces that row. An error is returned before
// anything is written, whether the row is missing or the item cannot be read. After a success the
// item's text, the UID and the row's digest are kept for the next text().
Applied apply(DataBase &db, Kind kind, const QByteArray &item, qint64 key)
{
    Applied out;
    QByteArray rowKey;
    if (key) {
        const bool there = kind == Kind::Message
            ? db.exists("Select 1 From Rirur Where IDRecord = ?", {key})
            : db.exists(QStringLiteral("Select 1 From %1 Where IDRec = ?").arg(QLatin1String(tableOf(kind))), {key});
        if (!there) {
            out.error = QCoreApplication::translate("Items", "Строки %1 нет в базе данных.").arg(key);
            return out;
        }
        // The old key is taken before filing, because the filed row may come back under another
        // one, and forget() needs the one the earlier original was kept under.
        rowKey = rowKeyOf(db, kind, key);
    }
    const char *table = tableOf(kind);
    QByteArray digest, newRowKey, format = "ics";
    if (kind == Kind::Entry) {
        const std::optional<VCard::Card> card = readCard(item, &out.error);
        if (!card)
            return out;
        const VCardItem::Fields fields = VCardItem::read(*card);
        const Originals::Filed filed
            = VCardItem::Filer(db).entry(fields, Uids::ownKey(fields.uid, "ABook").toByteArray(), key);
        out.key = filed.id;
        // The item's own UID wins; one is made from the new row's key only when the item has none.
        out.uid = fields.uid.isEmpty() ? VCardItem::entryUid(filed.key) : fields.uid;
        digest = filed.digest;
        newRowKey = filed.key;
        // The version is part of the format because text() looks for "vcf 4.0" to choose what to
        // write. A card that names no version is kept as 2.1.
        format = "vcf " + (card->version.isEmpty() ? QByteArray("2.1") : card->version.toUtf8());
    } else {
        OneItem one;
        ICalRead::Parsed p = readItem(kind, item, one);
        if (!one.error.isEmpty()) {
            out.error = one.error;
            return out;
        }
        // Only an existing row has an old text and an old title to compare with; a new one takes
        // the body as read.
        if (key)
            retitle(
                p,
                [&] {
                    return db
                        .scalar(kind == Kind::Record ? "Select RecText From Recs Where IDRec = ?"
                                                     : "Select Message From Rirur Where IDRecord = ?",
                                {key})
                        .toString()
                        .toUtf8();
                },
                [&]() -> std::optional<ICalRead::Parsed> {
                    const std::optional<Originals::Original> o = originalOf(db, kind, rowKey);
                    if (!o)
                        return std::nullopt;
                    OneItem kept;
                    const ICalRead::Parsed k = readItem(kind, o->text, kept);
                    // An original that can no longer be read gives nothing, and retitle() then
                    // leaves the body alone.
                    return kept.error.isEmpty() ? std::optional(k) : std::nullopt;
                });
        ICalItem::Filer filer(db);
        const Originals::Filed filed = kind == Kind::Record
            ? filer.record(p, Uids::ownKey(p.uid, "Recs").toByteArray(), key)
            : filer.message(p, key);
        out.key = filed.id;
        out.uid = p.uid;
        if (out.uid.isEmpty())
            out.uid = kind == Kind::Record ? ICalItem::recordUid(QByteArray::number(filed.id), filed.key)
                                           : ICalItem::messageUid(filed.key);
        digest = filed.digest;
        newRowKey = filed.key;
    }
    // The item's text is the row's original now: what we do not show survives the next text().
    Originals::Store originals(db);
    Uids uids(db);
    // The old original goes before the new one is kept: the two keys can be equal, and forgetting
    // afterwards would delete what was just stored. Both stores already exist here, so the tables
    // are there.
    forget(db, kind, rowKey);
    originals.keep(out.uid, table, newRowKey, format, item, digest);
    uids.remember(out.uid, table, newRowKey);
    out.digest = digest;
    return out;
}

// The row's key is read first, since the kept original and the contacts are found by it and it is
// gone once the row is deleted. The two stores are constructed only so that their tables exist for
// forget(). A key without a row deletes nothing and raises no error.
void remove(DataBase &db, Kind kind, qint64 key)
{
    const QByteArray rowKey = rowKeyOf(db, kind, key);
    const Originals::Store originals(db);
    const Uids uids(db);
    forget(db, kind, rowKey);
    switch (kind) {
    case Kind::Record: db.exec("Delete From Recs Where IDRec = ?", {key}); break;
    case Kind::Message: db.exec("Delete From Rirur Where IDRecord = ?", {key}); break;
    case Kind::Entry:
        // Contacts refer to the entry by its text key; with an empty one the statement would hit
        // contacts that belong to no particular entry.
        if (!rowKey.isEmpty())
            db.exec("Delete From Cont Where IDVlad = ?", {QString::fromUtf8(rowKey)});
        db.exec("Delete From ABook Where IDRec = ?", {key});
        break;
    }
}

namespace {
// Used for stored rows and for incoming items alike, so that the two can be laid side by side.
// Empty fields get no line.
QString recordLines(const QString &date, const QString &time, const QString &text, int state, const QString &group,
                    bool important)
{
    QStringList l;
    l << QCoreApplication::translate("Items", "Дата: %1").arg(Dates::displayDate(date));
    // Five characters keep hours and minutes: "14:30:00" is shown as "14:30".
    if (!time.isEmpty())
        l << QCoreApplication::translate("Items", "Время: %1").arg(time.left(5));
    l << QCoreApplication::translate("Items", "Текст: %1").arg(text);
    if (!group.isEmpty())
        l << QCoreApplication::translate("Items", "Группа: %1").arg(group);
    // Values other than 0 and 2 are shown as in progress.
    l << QCoreApplication::translate("Items", "Состояние: %1")
             .arg(state == 2       ? QCoreApplication::translate("Items", "Выполнено")
                      : state == 0 ? QCoreApplication::translate("Items", "Без состояния")
                                   : QCoreApplication::translate("Items", "В работе"));
    if (important)
        l << QCoreApplication::translate("Items", "Важная");
    return l.join('\n');
}

QString messageLines(int kind, const QString &data, const QString &times, const QString &text)
{
    // The three values are passed in one arg() call, so a percent sign inside one of them is not
    // taken for a placeholder.
    return QStringList{
        QCoreApplication::translate("Items", "Когда: %1%2, %3").arg(CrierRules::kindPrefix(kind), data, times.left(5)),
        QCoreApplication::translate("Items", "Текст: %1").arg(text)}
        .join('\n');
}

// The contacts arrive as finished lines, because the two callers get them from different sources.
// A photo is given only by its size, and 0 leaves the line out.
QString entryLines(const QString &name, const QString &born, const QString &group, const QString &rem, qsizetype photo,
                   const QStringList &contacts)
{
    QStringList l;
    l << QCoreApplication::translate("Items", "Имя: %1").arg(name);
    if (!born.isEmpty())
        l << QCoreApplication::translate("Items", "День рождения: %1").arg(Dates::displayDate(born));
    if (!group.isEmpty())
        l << QCoreApplication::translate("Items", "Группа: %1").arg(group);
    l << contacts;
    if (!rem.isEmpty())
        l << QCoreApplication::translate("Items", "Примечание: %1").arg(rem);
    if (photo)
        l << QCoreApplication::translate("Items", "Фотография: %1 байт").arg(photo);
    return l.join('\n');
}
}

QString describe(DataBase &db, Kind kind, qint64 key)
{
    // The fields of the row, group names for their keys, in the order of Kind.
    static const char *const sql[]
        = {"Select r.Data, r.Times, r.RecText, r.`Exec`, t.NameType, r.TopRec From Recs r "
           "Left Join RecType t On t.IDVlad = r.IDVlad Where r.IDRec = ?",
           "Select TypeMess, Data, Times, Message From Rirur Where IDRecord = ?",
           "Select a.Name, a.Birthday, t.NameType, a.Rem, length(a.Foto), a.IDKey From ABook a "
           "Left Join TelType t On t.IDVlad = a.IDVlad Where a.IDRec = ?"};
    // The kind is the index into the statements, so a new or moved value of Kind needs the same
    // change there. The left joins keep a row whose group key matches no group.
    QSqlQuery q = db.exec(QString::fromLatin1(sql[int(kind)]), {key});
    if (!q.next())
        return {};
    auto text = [&q](int i) { return q.value(i).toString(); };
    switch (kind) {
    case Kind::Record:
        return recordLines(text(0), text(1), text(2), q.value(3).toInt(), text(4), q.value(5).toInt() != 0);
    case Kind::Message: return messageLines(q.value(0).toInt(), text(1), text(2), text(3));
    case Kind::Entry: {
        QStringList contacts;
        // A contact whose type is unknown is still listed, with an empty name before the colon.
        for (QSqlQuery c = db.exec("Select k.NameType, c.Rem From Cont c Left Join ContType k On k.IDVlad = c.SKey "
                                   "Where c.IDVlad = ? Order By c.IDCont",
                                   {q.value(5)});
             c.next();)
            contacts << c.value(0).toString() + ": " + c.value(1).toString();
        return entryLines(text(0), text(1), text(2), text(3), q.value(4).toLongLong(), contacts);
    }
    }
    return {};
}

// Needs no database. An item that cannot be read gives the error message in place of the
// description, so callers get a text to show either way.
QString describeItem(Kind kind, const QByteArray &item)
{
    if (kind == Kind::Entry) {
        QString error;
        const std::optional<VCard::Card> card = readCard(item, &error);
        if (!card)
            return error;
        const VCardItem::Fields f = VCardItem::read(*card);
        QStringList contacts;
        for (const auto &c : f.contacts)
            contacts << c.first + ": " + c.second;
        return entryLines(f.name, f.born, f.group, f.rem, f.foto.size(), contacts);
    }
    OneItem one;
    const ICalRead::Parsed p = readItem(kind, item, one);
    if (!one.error.isEmpty())
        return one.error;
    if (kind == Kind::Message)
        return messageLines(p.fields.typeMess, p.fields.data, p.fields.times, QString::fromUtf8(p.body));
    const ICalItem::Stamp at(p.when);
    // A row has one group, so only the first category is shown; without categories value(0) is an
    // empty string and the line is left out.
    return recordLines(QString::fromLatin1(at.date), at.timed ? QString::fromLatin1(at.time) : QString(),
                       QString::fromUtf8(p.body), p.state, p.categories.value(0).trimmed(), p.important);
}
}
