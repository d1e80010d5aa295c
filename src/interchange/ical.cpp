/*
 * Turns rows of the notebook and message tables into iCalendar text and back. On export,
 * exportFile() hands the rows to Writer, which appends VTODO and VEVENT text to one buffer that
 * goes to disk in pieces; the time zones gather in the Writer and follow the items. On import, the
 * text is scanned into items, other threads read them in batches through copies of a Reader, and
 * the calling thread files the results in file order through Filer, inside one transaction. Items
 * from other programs are kept as text with a digest of the row they became: while the digest
 * still fits, an export repeats that text, otherwise it merges the edited properties into it.
 * needLibrary() has to run before a Writer, Reader or Properties is made.
 */
#include "interchange/ical.h"

#include "crier/rules.h"
#include "interchange/icalitem.h"
#include "interchange/icallib.h"
#include "interchange/icalread.h"
#include "interchange/icalscan.h"
#include "interchange/originals.h"
#include "interchange/textcodec.h"
#include "interchange/uids.h"
#include "platform/clock.h"
#include "platform/lazylibrary.h"
#include "store/database.h"
#include "store/dates.h"
#include "store/dberror.h"
#include "store/recordid.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlQuery>
#include <QTimeZone>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <vector>

extern "C" {
#include <libical/ical.h>
}

using namespace ICalRead;
using namespace ICalScan;

namespace {
const char *kSuffix = "@quillmere";
constexpr qint64 kMaxFile = 256LL * 1024 * 1024;

// Frees a whole component tree. A component added to a parent belongs to that parent, so a Comp
// holds roots, not children.
struct CompDeleter {
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using Comp = std::unique_ptr<icalcomponent, CompDeleter>;

// Old writers put "NAME", a blank line and " :value"; libical ends the item at a blank line,
// so none goes to it (the fold after it joins the value to its name).
void withoutBlankLines(std::string &out, QByteArrayView in)
{
    // "\n\r" starts every blank line of CR LF ends: nearly every item has neither.
    if (!memmem(in.data(), size_t(in.size()), "\n\n", 2) && !memmem(in.data(), size_t(in.size()), "\n\r", 2)
        && !in.startsWith('\n') && !in.startsWith('\r')) {
        // The common case copies the bytes once and looks at no single line.
        out.assign(in.data(), size_t(in.size()));
        return;
    }
    // clear() keeps the string's capacity, so a buffer reused from item to item soon stops
    // allocating.
    out.clear();
    out.reserve(size_t(in.size()));
    const char *p = in.data();
    const char *const end = p + in.size();
    while (p < end) {
        const char *nl = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        const char *next = nl ? nl + 1 : end;
        const char *q = p;
        while (q < end && *q == '\r')
            ++q;
        // A last line without a line feed does not count as blank, so the tail of the input is
        // kept whatever it holds. "SUMMARY\r\n\r\n :x\r\n" loses its middle line and becomes
        // "SUMMARY\r\n :x\r\n", which unfolds to "SUMMARY:x".
        const bool blank = nl && q == nl; // only the line's end ("\n", "\r\n", "\r\r\n")
        if (!blank)
            out.append(p, size_t(next - p));
        p = next;
    }
}

// Makes a libical time without a zone, which readers take as local wall-clock time. With withTime
// false it is a pure date: is_date is set, the clock fields keep the zeros of the null time, and t
// may be invalid.
icaltimetype floating(const QDate &d, const QTime &t, bool withTime)
{
    icaltimetype v = icaltime_null_time();
    v.year = d.year();
    v.month = d.month();
    v.day = d.day();
    v.is_date = withTime ? 0 : 1;
    if (withTime) {
        v.hour = t.hour();
        v.minute = t.minute();
        v.second = t.second();
    }
    return v;
}

// Reads a whole file into memory. The size is compared with kMaxFile before the first byte is
// read, so an oversized file costs no memory; exactly kMaxFile still passes.
QByteArray readBounded(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QCoreApplication::translate("ICal", "Не удалось открыть файл %1: %2").arg(path, f.errorString()));
    if (f.size() > kMaxFile)
        throw DbError(QCoreApplication::translate("ICal", "Файл %1 слишком велик для импорта.").arg(path));
    return f.readAll();
}

// One property object of each kind an export writes, filled anew for every item.
struct Properties {
    // The empty and null values are placeholders: a setter has to fill the property before it is
    // serialised. The ones with fixed values (the statuses, priority, display, oneDay, instant,
    // transparent, trigger) are written as they stand here.
    icalproperty *uid = icalproperty_new_uid("");
    icalproperty *dtstamp = icalproperty_new_dtstamp(icaltime_null_time());
    icalproperty *due = icalproperty_new_due(icaltime_null_time());
    icalproperty *dtstart = icalproperty_new_dtstart(icaltime_null_time());
    icalproperty *summary = icalproperty_new_summary("");
    icalproperty *description = icalproperty_new_description("");
    icalproperty *categories = icalproperty_new_categories("");
    icalproperty *needsAction = icalproperty_new_status(ICAL_STATUS_NEEDSACTION);
    icalproperty *completed = icalproperty_new_status(ICAL_STATUS_COMPLETED);
    icalproperty *priority = icalproperty_new_priority(1);
    icalproperty *rrule = icalproperty_new_rrule(icalrecurrencetype_from_string("FREQ=DAILY"));
    icalproperty *display = icalproperty_new_action(ICAL_ACTION_DISPLAY);
    icalproperty *allDay = icalproperty_new_dtstart(icaltime_null_time());
    icalproperty *oneDay = icalproperty_new_duration(icaldurationtype_from_int(86400));
    // A message is shown in its minute: events of no length are refused by some readers.
    icalproperty *instant = icalproperty_new_duration(icaldurationtype_from_int(60));
    icalproperty *transparent = icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT);
    // With a null time libical takes the trigger as an offset, and the zero duration puts it at
    // the start of the event itself.
    icalproperty *trigger = [] {
        icaltriggertype trig;
        trig.time = icaltime_null_time();
        trig.duration = icaldurationtype_null_duration();
        return icalproperty_new_trigger(trig);
    }();
    Properties() = default;
    // The struct owns raw pointers, so a copy would free them twice.
    Properties(const Properties &) = delete;
    Properties &operator=(const Properties &) = delete;
    ~Properties()
    {
        // None of these properties is ever added to a component, which would take it over; that is
        // why they are freed here. A property added to the struct has to join this list as well.
        for (icalproperty *p : {uid, dtstamp, due, dtstart, summary, description, categories, needsAction, completed,
                                priority, rrule, display, trigger, allDay, oneDay, instant, transparent})
            icalproperty_free(p);
    }
};

// Maps a weekday number to its two-letter iCalendar code: 2 gives "MO". A number outside 1 to 7
// gives an empty string instead of reading past the table.
QString dayCode(int weekday) // 1 = Sunday
{
    static const char *codes[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
    return weekday >= 1 && weekday <= 7 ? QString::fromLatin1(codes[weekday - 1]) : QString();
}

// The first date from today on which a message of this kind falls.
QDate firstDate(int kind, int day, int num, int mon, const QDate &today)
{
    // Tries day after day. Nine years are enough for 29 February even across a century year
    // without a leap day: from 1 March 2096 the next one is in 2104. A day of the month that some
    // months lack, such as 31, falls in the next month that has it.
    for (QDate d = today; d < today.addYears(9); d = d.addDays(1)) {
        switch (kind) {
        case CrierRules::Daily: return d;
        case CrierRules::Weekly:
            if (CrierRules::weekdayNumber(d) == day)
                return d;
            break;
        case CrierRules::Monthly:
            if (d.day() == num)
                return d;
            break;
        case CrierRules::Yearly:
            if (d.day() == num && d.month() == mon)
                return d;
            break;
        default: return d;
        }
    }
    // Reached when no day fitted, as with 31 February: the caller still gets a valid date.
    return today;
}

// A folder of calendars (one item per file, as several clients keep them) or a file:
// the bytes as one text of UTF-8, and where each file's lines begin in it.
struct Source {
    QByteArray data;
    QList<QPair<int, QString>> files; // first line, path
    QString where(int line, int *inFile) const
    {
        QString f = files.value(0).second;
        int first = 1;
        for (const auto &p : files)
            if (p.first <= line) {
                first = p.first;
                f = p.second;
            }
        *inFile = line - first + 1;
        return f;
    }
};

// Reads one file, or the calendar files directly inside a folder, as one UTF-8 text. Subfolders
// are not entered, and a folder without a matching file is an error, not an empty import.
Source readSource(const QString &path)
{
    Source s;
    QStringList paths;
    if (QFileInfo(path).isDir()) {
        QDirIterator it(path, {"*.ics", "*.ICS", "*.ical", "*.ifb"}, QDir::Files);
        while (it.hasNext())
            paths << it.next();
        // A directory is listed in no fixed order; sorting makes repeated imports of a folder meet
        // the items in the same order.
        paths.sort();
        if (paths.isEmpty())
            throw DbError(QCoreApplication::translate("ICal", "В папке %1 нет файлов календаря (*.ics).").arg(path));
    } else {
        paths << path;
    }
    qint64 total = 0;
    int line = 1;
    for (const QString &p : std::as_const(paths)) {
        QByteArray one = TextCodec::toUtf8(readBounded(p));
        // The limit holds for the sum of the files after conversion to UTF-8, so a folder of small
        // files cannot get past it; the error names the file that crossed it.
        total += one.size();
        if (total > kMaxFile)
            throw DbError(QCoreApplication::translate("ICal", "Файл %1 слишком велик для импорта.").arg(p));
        s.files << qMakePair(line, p);
        // Without a line end here, the first line of the next file would run on from this file's
        // last one. It has to come before the lines are counted.
        if (!one.endsWith('\n'))
            one += "\r\n";
        if (paths.size() > 1)
            line += int(one.count('\n')); // only a folder's files need telling apart
        if (s.data.isEmpty())
            s.data = std::move(one);
        else
            s.data += one;
    }
    return s;
}

// exportFile() ends the UIDs of the birthdays with this, and importFile() knows them by it and
// does not file them. The two uses have to stay the same.
const char *kSuffixBday = "-birthday@quillmere";

// Binds the three values that recognise a record without a UID and returns the statement, so that
// the caller can ask any() at once. A null time is bound as NULL, which the query's "Is" matches
// with a stored NULL.
Statement &bindSame(Statement &st, const char *date, const char *time, const QByteArray &body)
{
    st.text(1, date).text(3, body);
    return time ? st.text(2, time) : st.null(2);
}

// The time zones of a file by TZID.
QHash<QByteArray, QByteArrayView> zonesOf(const QByteArray &data, const QList<Item> &items)
{
    // The values are views into data, which therefore has to outlive the hash and stay unchanged;
    // the keys are copies. Of two zones with one TZID the later wins.
    QHash<QByteArray, QByteArrayView> out;
    for (const Item &it : items)
        if (it.type == Item::Zone && !it.badLine) {
            const QByteArrayView z = QByteArrayView(data).sliced(it.begin, it.end - it.begin);
            // Starting the search with a line feed finds the name at the start of a line only.
            const qsizetype at = z.indexOf("\nTZID");
            if (at < 0)
                continue;
            // The colon has to stand on the TZID line itself, or the value of a later line would
            // be taken for the name. trim removes the carriage return: "TZID:Europe/Moscow\r\n"
            // gives "Europe/Moscow".
            const qsizetype colon = z.indexOf(':', at), nl = z.indexOf('\n', at + 1);
            if (colon > 0 && (nl < 0 || colon < nl))
                out.insert(z.sliced(colon + 1, (nl < 0 ? z.size() : nl) - colon - 1).trimmed().toByteArray(), z);
        }
    return out;
}

// The item's text (with the moved instances of its series) kept for the row it became;
// with the time zones its times name, in a calendar of its own.
void keepOriginal(std::optional<Originals::Store> &store, DataBase &db, const QByteArray &data,
                  const QList<Item> &items, const Item &item, const QHash<QByteArray, QList<qsizetype>> &moved,
                  const QHash<QByteArray, QByteArrayView> &zones, const char *table, const QByteArray &key,
                  const QByteArray &digest)
{
    // The store is made with the first item that needs it, so an import without foreign items does
    // not open it.
    if (!store)
        store.emplace(db);
    // The item itself comes first and its moved instances after it. Writer::Impl::write() relies
    // on this when it replaces the first item and appends what follows.
    QByteArray text = Originals::withCrLf(QByteArrayView(data).sliced(item.begin, item.end - item.begin));
    for (const qsizetype i : moved.value(item.uid))
        text += Originals::withCrLf(QByteArrayView(data).sliced(items[i].begin, items[i].end - items[i].begin));
    QByteArray named;
    QSet<QByteArray> seen;
    // Looks through the text for zone names used as parameters. A name ends at a colon, a
    // semicolon or the line's end, and may be quoted: both TZID="Europe/Moscow": and
    // TZID=Europe/Moscow: give the same key.
    for (qsizetype at = text.indexOf("TZID="); at >= 0; at = text.indexOf("TZID=", at + 5)) {
        qsizetype end = at + 5;
        while (end < text.size() && text[end] != ':' && text[end] != ';' && text[end] != '\r')
            ++end;
        const QByteArray tzid = text.mid(at + 5, end - at - 5).replace('"', "").trimmed();
        // A zone goes in once however many times name it. A name the file does not define is
        // passed over, and the item's text keeps it as it was.
        if (const auto z = zones.constFind(tzid); z != zones.cend() && !seen.contains(tzid)) {
            seen.insert(tzid);
            named += Originals::withCrLf(*z);
        }
    }
    // Without zones the text stays a bare item with no calendar around it; readTheirs() tells the
    // two forms apart by their first line.
    if (!named.isEmpty())
        text = ICalItem::kCalendarBegin + named + text + ICalItem::kCalendarEnd;
    store->keep(item.uid, table, key, "ics", text, digest);
}
}

namespace ICalItem {
// Rows are read by position, so the order is a contract: here 1 is the date, 2 the time, 3 the
// text, 4 the state, 5 the group, 6 the importance and 7 the key. recordDigest() and Writer count
// on it.
const char *const kRecordColumns = "IDRec, Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey";
// Read by position as well: 1 is the kind, 2 the date text, 3 the message, 4 and 5 hour and
// minute, 6 to 8 day, num and mon, and 9 the times.
const char *const kMessageColumns = "IDRecord, TypeMess, Data, Message, Hour, Min, Day, Num, Mon, Times";
const char *const kCalendarBegin = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quillmere//Quillmere 7//RU\r\n";
const char *const kCalendarEnd = "END:VCALENDAR\r\n";

// A fingerprint of the values an export depends on. State 3 is digested as 1, so a record that
// merely went from one to the other is not taken for edited. Digests are stored: another order or
// another set of values would make the rows of earlier imports look edited.
QByteArray recordDigest(QByteArrayView date, QByteArrayView time, QByteArrayView text, qint64 state,
                        QByteArrayView group, qint64 top)
{
    return Originals::Digest().add(date).add(time).add(text).add(state == 3 ? 1 : state).add(group).add(top).hex();
}

// The same for a message. The sound is not part of it, so changing the sound does not make a
// foreign event count as edited.
QByteArray messageDigest(qint64 kind, QByteArrayView data, QByteArrayView times, QByteArrayView text, qint64 num,
                         qint64 mon, qint64 hour, qint64 min, qint64 day)
{
    return Originals::Digest()
        .add(kind)
        .add(data)
        .add(times)
        .add(text)
        .add(num)
        .add(mon)
        .add(hour)
        .add(min)
        .add(day)
        .hex();
}

// Has to give for a stored row what Filer::record() computed when it filed it; both go through the
// overload above so that they agree.
QByteArray recordDigest(Rows &r)
{
    return recordDigest(r.text(1), r.text(2), r.text(3), r.integer(4), r.text(5), r.integer(6));
}

// The columns do not stand in the order of the digest's arguments: the times are column 9, and num
// and mon (7, 8) go before hour, minute and day (4 to 6).
QByteArray messageDigest(Rows &r)
{
    return messageDigest(r.integer(1), r.text(2), r.text(9), r.text(3), r.integer(7), r.integer(8), r.integer(4),
                         r.integer(5), r.integer(6));
}

// A record without a key is named by its row number with "id" in front, so row 12 gives
// "Recs-id12" and cannot be confused with a record whose key is 12, "Recs-12".
QByteArray recordUid(QByteArrayView idRec, QByteArrayView key)
{
    return key.isEmpty() ? "Recs-id" + idRec.toByteArray() + kSuffix : "Recs-" + key.toByteArray() + kSuffix;
}

QByteArray messageUid(QByteArrayView id)
{
    return "Rirur-" + id.toByteArray() + kSuffix;
}

// Loads libical on demand and turns a failure into the error type the callers already report.
// exportFile() and importFile() call it before they touch the database or a file.
void needLibrary()
{
    QString why;
    if (!ICalLib::library().load(&why))
        throw DbError(why + ".");
}

namespace {
// Named ahead so that Writer::Impl can declare methods that take it; the definition follows in the
// same unnamed namespace.
struct Theirs;
}

// The working state of one export. For each item a method clears `mine`, appends our property
// lines to it through put() and then calls write(), which puts them into a new item or into the
// text another program wrote.
struct Writer::Impl {
    Properties props;
    bool todosAsEvents = false;
    // From the group's key to its name; Filer holds the opposite direction.
    QHash<QByteArray, QByteArray> groups;
    QByteArray overdue;
    QDate today = Clock::today();
    // Filled as a side effect of writing items, one entry per zone, and handed out by
    // Writer::zones() at the end.
    QMap<QByteArray, QByteArray> zones;
    // Our lines of an item, apart: an item that came from another program gets them
    // inside what it brought.
    QByteArray mine, uid, line;
    // Appends the property as libical writes it: escaped, folded and closed by a line end. The _r
    // function gives the buffer to the caller, so it has to be freed here.
    void put(icalproperty *p)
    {
        char *text = icalproperty_as_ical_string_r(p);
        mine += text;
        icalmemory_free_buffer(text);
    }
    // An original as it came: its items, its time zones apart (a file holds each once).
    void asItCame(const Originals::Original &orig, QByteArray &out)
    {
        Originals::Calendar c = Originals::calendar(orig.text);
        // The map is keyed by zone, so a zone that many items bring is kept once, in the form that
        // came last.
        for (auto z = c.zones.cbegin(); z != c.zones.cend(); ++z)
            zones.insert(z.key(), z.value());
        out += c.items;
    }
    // The summary is a title of one line (readers refuse more); the description is whole,
    // where there is more than the title or always.
    void putTitle(QByteArrayView full, bool always)
    {
        const qsizetype nl = full.indexOf('\n');
        // The copy also ends the text with a zero byte, which the C functions need and a view does
        // not promise.
        line = nl < 0 ? full.toByteArray() : full.first(nl).toByteArray();
        icalproperty_set_summary(props.summary, line.constData());
        put(props.summary);
        // "Milk\n2 litres" gives the summary "Milk" and the description "Milk\n2 litres". A text
        // of one line gets a description only when `always` asks for it.
        if (nl >= 0 || always) {
            line = full.toByteArray();
            icalproperty_set_description(props.description, line.constData());
            put(props.description);
        }
    }
    void putCategories(const QByteArrayList &cats)
    {
        for (const QByteArray &c : cats) {
            // One category per property: a comma in a group's name is escaped by libical
            // as part of a text, where a list would split it.
            icalproperty_set_categories(props.categories, c.constData());
            char *t = icalproperty_as_ical_string_r(props.categories);
            QByteArray l(t);
            icalmemory_free_buffer(t);
            // The value begins after the first colon. Its commas get their backslash here, since
            // libical leaves them bare in CATEGORIES as separators of a list: the group "Home,
            // garden" becomes CATEGORIES:Home\\, garden.
            const qsizetype colon = l.indexOf(':');
            QByteArray v = l.mid(colon + 1);
            v.replace(",", "\\,");
            mine += l.left(colon + 1) + v;
        }
    }
    // Writes the repetition of a message: kind Weekly with day 2 gives FREQ=WEEKLY;BYDAY=MO. A
    // one-time message has none of these kinds, so its rule stays empty and no RRULE is written.
    void putRule(int kind, int day, int num, int mon)
    {
        QByteArray rule;
        switch (kind) {
        case CrierRules::Daily: rule = "FREQ=DAILY"; break;
        case CrierRules::Weekly: rule = "FREQ=WEEKLY;BYDAY=" + dayCode(day).toLatin1(); break;
        case CrierRules::Monthly: rule = "FREQ=MONTHLY;BYMONTHDAY=" + QByteArray::number(num); break;
        case CrierRules::Yearly:
            rule = "FREQ=YEARLY;BYMONTH=" + QByteArray::number(mon) + ";BYMONTHDAY=" + QByteArray::number(num);
            break;
        default: break;
        }
        if (!rule.isEmpty()) {
            icalproperty_set_rrule(props.rrule, icalrecurrencetype_from_string(rule.constData()));
            put(props.rrule);
        }
    }
    // The alarm that shows the message at its start.
    void putAlarm(QByteArrayView text)
    {
        line = text.toByteArray();
        // iCalendar requires a description in a display alarm, so an empty message gets a single
        // blank.
        icalproperty_set_description(props.description, line.isEmpty() ? " " : line.constData());
        mine += "BEGIN:VALARM\r\n";
        put(props.display);
        put(props.trigger);
        put(props.description);
        mine += "END:VALARM\r\n";
    }
    void putText(const Theirs &th, QByteArrayView full, QSet<QByteArray> &ours);
    void putRevision(const Theirs &th, QSet<QByteArray> &ours);
    void putMoved(const Theirs &th, qint64 secs, bool withRule);
    void putEnd(const Theirs &th, icaltimetype start);
    void editedRecord(Rows &recs, const Originals::Original &orig, const Theirs &th, QByteArray &out);
    void editedMessage(Rows &mess, const Originals::Original &orig, const Theirs &th, QDate start, QByteArray &out);
    // withMoved: the moved instances of the series stay, its times not having changed.
    void write(const Originals::Original *orig, const QByteArray &begin, const QSet<QByteArray> &ours,
               const QSet<QByteArray> &ourComponents, QByteArray &out, bool withMoved = false)
    {
        if (!orig) {
            // A new item. The end line is made from the first one: "BEGIN:VEVENT\r\n" without its
            // first six characters is "VEVENT\r\n".
            out += begin;
            out += mine;
            out += "END:" + begin.mid(6);
            return;
        }
        // The item keeps the UID its own program gave it, so that program knows it again. That is
        // why the callers name UID among `ours` but put no UID line into `mine`.
        icalproperty_set_uid(props.uid, orig->uid.constData());
        char *t = icalproperty_as_ical_string_r(props.uid);
        QByteArray withUid(t);
        icalmemory_free_buffer(t);
        Originals::Calendar c = Originals::calendar(orig->text);
        for (auto z = c.zones.cbegin(); z != c.zones.cend(); ++z)
            zones.insert(z.key(), z.value());
        out += Originals::merge(c.items, ours, ourComponents, withUid + mine);
        // merge() deals with the first item; the moved instances behind it are appended unchanged.
        if (withMoved)
            out += QByteArrayView(c.items).sliced(Originals::firstItemEnd(c.items));
    }
};

namespace {
// An item from elsewhere read again, to tell which of its lines an edit here touched: what
// it gave the row then, and its own properties to move with the row's times.
struct Theirs {
    // Owns the parsed tree. `item` points into it, as do the properties first() returns, so they
    // live as long as this does.
    Comp cal;
    icalcomponent *item = nullptr;
    // What the item gave the row at the import. Comparing the row with it shows which values were
    // edited here.
    Parsed was;
    QByteArray location;
    bool alarm = false;         // it has one
    bool relativeAlarm = false; // its first alarm is an offset from the start
    icalproperty *first(icalproperty_kind k) const { return icalcomponent_get_first_property(item, k); }
};

// Reads a kept text for comparison. The answer is nullopt when the text no longer parses or no
// longer reads as the wanted kind; the callers then write the item's properties from the row
// alone.
std::optional<Theirs> readTheirs(const QByteArray &original, Reader::As as)
{
    // Undoes the difference keepOriginal() makes: a text without zones was stored bare and gets a
    // calendar around it.
    const QByteArray text = original.startsWith("BEGIN:VCALENDAR")
        ? original
        : QByteArray("BEGIN:VCALENDAR\r\n") + original + "END:VCALENDAR\r\n";
    const Scan s = scan(text);
    // The series itself, not one of its moved instances, is what the row was made from.
    const auto main = std::find_if(s.items.cbegin(), s.items.cend(), [](const Item &it) {
        return (it.type == Item::Event || it.type == Item::Todo) && !it.moved && !it.badLine;
    });
    if (s.refusedLine || main == s.items.cend())
        return std::nullopt;
    Theirs t;
    t.was = Reader(text, s.items, Clock::today()).read(*main, as);
    if (t.was.kind != (as == Reader::Message ? Parsed::Message : Parsed::Record))
        return std::nullopt;
    std::string lines;
    withoutBlankLines(lines, text);
    // Parsed a second time because Reader frees its component after reading, while the properties
    // here are still needed to be moved and written again.
    t.cal.reset(icalparser_parse_string(lines.c_str()));
    if (!t.cal)
        return std::nullopt;
    // A moved instance carries a RECURRENCE-ID, so the first event or to-do without one is the
    // item itself.
    for (icalcomponent *c = icalcomponent_get_first_component(t.cal.get(), ICAL_ANY_COMPONENT); c && !t.item;
         c = icalcomponent_get_next_component(t.cal.get(), ICAL_ANY_COMPONENT))
        if ((icalcomponent_isa(c) == ICAL_VEVENT_COMPONENT || icalcomponent_isa(c) == ICAL_VTODO_COMPONENT)
            && !icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY))
            t.item = c;
    if (!t.item)
        return std::nullopt;
    // An item without a place leaves this empty, and putText() tests for that.
    t.location = QByteArray(icalcomponent_get_location(t.item));
    if (icalcomponent *a = icalcomponent_get_first_component(t.item, ICAL_VALARM_COMPONENT)) {
        t.alarm = true;
        icalproperty *trig = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
        const icalparameter *rel = trig ? icalproperty_get_first_parameter(trig, ICAL_RELATED_PARAMETER) : nullptr;
        // Such an alarm follows the start when the start moves. An alarm at a fixed time, or one
        // counted from the end, does not qualify, and neither does an alarm without a trigger.
        t.relativeAlarm = trig && icaltime_is_null_time(icalproperty_get_trigger(trig).time)
            && (!rel || icalparameter_get_related(rel) != ICAL_RELATED_END);
    }
    return t;
}

// A time moved by so many seconds (days for a date), in the zone it was written in.
icaltimetype moved(icaltimetype t, qint64 secs)
{
    // A date cannot move by part of a day: 90000 seconds move it by one day, 3600 seconds not at
    // all.
    if (t.is_date)
        secs = secs / 86400 * 86400;
    return icaltime_add(t, icaldurationtype_from_int(int(secs)));
}
}

// The properties of an item's times, replaced together once they moved.
const QSet<QByteArray> kTimes{"DTSTART", "DUE", "DTEND", "DURATION", "RRULE", "RDATE", "EXDATE", "EXRULE"};

// The title, the place and the description of an edited text: the place stays its own
// line where the text still has it after the title, as it was read.
void Writer::Impl::putText(const Theirs &th, QByteArrayView full, QSet<QByteArray> &ours)
{
    // Names listed in `ours` are the ones this edit answers for. LOCATION joins them below only
    // when the place no longer stands in the text.
    ours << "SUMMARY"
         << "DESCRIPTION";
    QByteArrayList lines = full.toByteArray().split('\n');
    QByteArray description;
    // With the place "Office", the text "Call\nOffice\nbring keys" keeps its LOCATION, and the
    // description is "bring keys". Once the second line reads "Home", LOCATION goes and the whole
    // text becomes the description, so nothing typed is lost.
    if (!th.location.isEmpty() && lines.size() >= 2 && lines[1] == th.location) {
        description = lines.mid(2).join('\n');
    } else {
        ours << "LOCATION";
        if (lines.size() > 1)
            description = full.toByteArray();
    }
    line = lines.value(0);
    icalproperty_set_summary(props.summary, line.constData());
    put(props.summary);
    if (!description.isEmpty()) {
        icalproperty_set_description(props.description, description.constData());
        put(props.description);
    }
}

// An edited item's sequence one up and its change's time, where it keeps them.
void Writer::Impl::putRevision(const Theirs &th, QSet<QByteArray> &ours)
{
    // A sequence of 4 becomes 5, which tells other programs that this is the newer state. An item
    // that had no SEQUENCE is not given one.
    if (icalproperty *s = th.first(ICAL_SEQUENCE_PROPERTY)) {
        ours << "SEQUENCE";
        icalproperty *n = icalproperty_new_sequence(icalproperty_get_sequence(s) + 1);
        put(n);
        // The property belongs to no component, so nobody else frees it.
        icalproperty_free(n);
    }
    if (th.first(ICAL_LASTMODIFIED_PROPERTY)) {
        ours << "LAST-MODIFIED";
        // The time of the change is the time stamp of this export, the same for the whole file.
        icalproperty *n = icalproperty_new_lastmodified(icalproperty_get_dtstamp(props.dtstamp));
        put(n);
        icalproperty_free(n);
    }
}

// The item's own times moved by so many seconds: the start, the end or due time with it,
// its exceptions and added dates too when it keeps its rule; its duration stays.
void Writer::Impl::putMoved(const Theirs &th, qint64 secs, bool withRule)
{
    // Changes the item's own properties in place, so parameters such as TZID stay on them.
    // Afterwards the tree holds the new times: a second call on it would move them again.
    if (icalproperty *p = th.first(ICAL_DTSTART_PROPERTY)) {
        icalproperty_set_dtstart(p, moved(icalproperty_get_dtstart(p), secs));
        put(p);
    }
    if (icalproperty *p = th.first(ICAL_DUE_PROPERTY)) {
        icalproperty_set_due(p, moved(icalproperty_get_due(p), secs));
        put(p);
    }
    if (icalproperty *p = th.first(ICAL_DTEND_PROPERTY)) {
        icalproperty_set_dtend(p, moved(icalproperty_get_dtend(p), secs));
        put(p);
    }
    // A duration counts from the start, so the end moves without any change here.
    if (icalproperty *p = th.first(ICAL_DURATION_PROPERTY))
        put(p);
    if (!withRule)
        return;
    // The rules go out as they came; they take their time of day from the start that was moved
    // above.
    for (icalproperty_kind k : {ICAL_RRULE_PROPERTY, ICAL_EXRULE_PROPERTY})
        for (icalproperty *p = icalcomponent_get_first_property(th.item, k); p;
             p = icalcomponent_get_next_property(th.item, k))
            put(p);
    // An exception excludes an occurrence by its exact time, so it has to move with the series or
    // the excluded occurrence would come back.
    for (icalproperty *p = icalcomponent_get_first_property(th.item, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(th.item, ICAL_EXDATE_PROPERTY)) {
        icalproperty_set_exdate(p, moved(icalproperty_get_exdate(p), secs));
        put(p);
    }
    // Added occurrences move as the rule's do.
    for (icalproperty *p = icalcomponent_get_first_property(th.item, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(th.item, ICAL_RDATE_PROPERTY)) {
        // An added occurrence is either a single time or a period. libical leaves `time` null for
        // a period, and the period's end null when it was given by a length.
        icaldatetimeperiodtype v = icalproperty_get_rdate(p);
        if (!icaltime_is_null_time(v.time)) {
            v.time = moved(v.time, secs);
        } else {
            v.period.start = moved(v.period.start, secs);
            if (!icaltime_is_null_time(v.period.end))
                v.period.end = moved(v.period.end, secs);
        }
        icalproperty_set_rdate(p, v);
        put(p);
    }
}

// The end an item had, after a start of ours: as long as it was.
void Writer::Impl::putEnd(const Theirs &th, icaltimetype start)
{
    if (icalproperty *p = th.first(ICAL_DURATION_PROPERTY)) {
        put(p);
    } else if (icalproperty *p = th.first(ICAL_DTEND_PROPERTY)) {
        const icalproperty *s = th.first(ICAL_DTSTART_PROPERTY);
        // From 10:00 to 11:30 is 5400 seconds, so a new start at 14:00 ends at 15:30. A missing
        // start, or an end before it, counts as no length. An item with neither DURATION nor DTEND
        // gets no end here.
        const int length = s
            ? icaldurationtype_as_int(icaltime_subtract(icalproperty_get_dtend(p), icalproperty_get_dtstart(s)))
            : 0;
        icalproperty *e = icalproperty_new_dtend(moved(start, qMax(0, length)));
        put(e);
        icalproperty_free(e);
    }
}

// Writes the lines for the values that differ from what the item gave at its import, and names
// their properties in `ours`; the rest of the item stays as its program wrote it.
void Writer::Impl::editedRecord(Rows &recs, const Originals::Original &orig, const Theirs &th, QByteArray &out)
{
    const Parsed &was = th.was;
    QSet<QByteArray> ours{"DTSTAMP", "UID"};
    mine.clear();
    put(props.dtstamp);
    putRevision(th, ours);
    const bool event = icalcomponent_isa(th.item) == ICAL_VEVENT_COMPONENT;
    const QDate d = storedDate(recs.text(1));
    const QTime t = storedTime(recs.text(2));
    if (d != was.when.date || t != was.when.time) {
        // A record is one day: a rule it had goes, so that its start is no occurrence of another.
        ours += kTimes;
        // The row still has the form it had, with a time or without one, so the item's own times
        // are moved by the difference. From one day to two days later without a time is 2 * 86400
        // = 172800 seconds.
        if (d.isValid() && t.isValid() == was.when.time.isValid()) {
            const qint64 secs = t.isValid() ? QDateTime(was.when.date, was.when.time).secsTo(QDateTime(d, t))
                                            : was.when.date.daysTo(d) * 86400;
            putMoved(th, secs, false);
        } else if (d.isValid() && event) {
            // The row gained or lost its time of day, which no shift can express, so the start is
            // written anew: one minute long with a time, a whole day without. A to-do gets a new
            // DUE below instead.
            icalproperty_set_dtstart(props.allDay, floating(d, t, t.isValid()));
            put(props.allDay);
            put(t.isValid() ? props.instant : props.oneDay);
        } else if (d.isValid()) {
            icalproperty_set_due(props.due, floating(d, t, t.isValid()));
            put(props.due);
        }
    }
    if (recs.text(3) != QByteArrayView(was.body))
        putText(th, recs.text(3), ours);
    // State 3 is compared as 1, as in recordDigest(): a to-do that only went from 1 to 3 keeps the
    // status lines it came with.
    const qint64 state = recs.integer(4) == 3 ? 1 : recs.integer(4);
    if (!event && state != was.state) {
        // The three say the same thing in different ways, so they are replaced together; a to-do
        // reopened here must not keep its old completion time.
        ours << "STATUS"
             << "COMPLETED"
             << "PERCENT-COMPLETE";
        if (state == 1)
            put(props.needsAction);
        else if (state == 2)
            put(props.completed);
    }
    // The group is the first of its categories; the others stay as they were.
    QByteArrayList cats;
    for (const QString &c : was.categories)
        if (const QByteArray n = c.trimmed().toUtf8(); !n.isEmpty() && n != overdue)
            cats << n;
    // Group "001" stands for no group, so it is compared as an empty name, which is also what
    // value(0) gives for an item without categories.
    const QByteArray group = recs.text(5) == "001" ? QByteArray() : groups.value(recs.text(5).toByteArray());
    if (cats.value(0) != group) {
        ours << "CATEGORIES";
        // Only the first category gives way: {Work, Urgent} moved to the group Home becomes {Home,
        // Urgent}, and without a group just {Urgent}.
        if (!cats.isEmpty())
            cats.removeFirst();
        if (!group.isEmpty())
            cats.prepend(group);
        putCategories(cats);
    }
    if ((recs.integer(6) != 0) != was.important) {
        // An importance that was taken away leaves the name in `ours` without a line of its own.
        ours << "PRIORITY";
        if (recs.integer(6) != 0)
            put(props.priority);
    }
    // Moved instances name the occurrence they replace by its old start, so they are kept only
    // while the item's times are untouched.
    write(&orig, {}, ours, {}, out, !ours.contains("DTSTART"));
}

// The same for a message. Beyond the text there are its times, its rule and its alarms to keep in
// step.
void Writer::Impl::editedMessage(Rows &mess, const Originals::Original &orig, const Theirs &th, QDate start,
                                 QByteArray &out)
{
    const CrierRules::Fields &was = th.was.fields;
    QSet<QByteArray> ours{"DTSTAMP", "UID"}, components;
    mine.clear();
    put(props.dtstamp);
    putRevision(th, ours);
    const int kind = int(mess.integer(1));
    const int hour = int(mess.integer(4)), min = int(mess.integer(5));
    const int day = int(mess.integer(6)), num = int(mess.integer(7)), mon = int(mess.integer(8));
    const QByteArrayView data = mess.text(2);
    const bool oneTime = kind == CrierRules::OneTime;
    const bool sameRule = kind == was.typeMess
        && (oneTime || (day == was.day && num == was.num && mon == was.mon && data == was.data.toUtf8()));
    if (!sameRule || hour != was.hour || min != was.min) {
        ours += kTimes;
        // Moved as a whole where its alarm counts from its start: the rule, the exceptions and
        // the length stay its own. A start that would leave its rule's days is made anew.
        const QDateTime from(oneTime ? QDate::fromString(was.data, "dd.MM.yyyy") : start, QTime(was.hour, was.min)),
            to(start, QTime(hour, min));
        // For a repeating message whose rule is unchanged both times lie on `start`, so this is
        // the difference in the time of day: from 09:00 to 10:30 it is 5400 seconds.
        const qint64 secs = from.secsTo(to);
        const icalproperty *dtstart = th.first(ICAL_DTSTART_PROPERTY);
        bool shift = sameRule && th.relativeAlarm && dtstart && from.isValid();
        if (shift && th.first(ICAL_RRULE_PROPERTY)) {
            // Checked in the zone the start was written in. A start at 23:30 there, moved by 3600
            // seconds, falls on the next date, where a rule for certain days would no longer hold
            // it.
            const icaltimetype a = icalproperty_get_dtstart(dtstart), b = moved(a, secs);
            shift = a.year == b.year && a.month == b.month && a.day == b.day;
        }
        if (shift) {
            putMoved(th, secs, true);
        } else {
            // Made anew, the event starts at the row's local time, and its alarms are replaced by
            // one at that start.
            components << "VALARM";
            const icaltimetype s = floating(start, QTime(hour, min), true);
            icalproperty_set_dtstart(props.dtstart, s);
            put(props.dtstart);
            putEnd(th, s);
            putRule(kind, day, num, mon);
        }
    }
    const bool edited = mess.text(3) != QByteArrayView(th.was.body);
    if (edited)
        putText(th, mess.text(3), ours);
    // Our alarm fires at the start. It is written when the item brought none or when its own were
    // given up above.
    if (!th.alarm || components.contains("VALARM")) {
        components << "VALARM";
        putAlarm(mess.text(3));
    } else if (edited) {
        // Its own alarms stay, saying the new text where they show one.
        components << "VALARM";
        line = mess.text(3).toByteArray();
        for (icalcomponent *a = icalcomponent_get_first_component(th.item, ICAL_VALARM_COMPONENT); a;
             a = icalcomponent_get_next_component(th.item, ICAL_VALARM_COMPONENT)) {
            // An alarm of another kind, such as a sound or a mail, goes out again as it is; its
            // description is not touched.
            if (icalproperty *action = icalcomponent_get_first_property(a, ICAL_ACTION_PROPERTY);
                action && icalproperty_get_action(action) == ICAL_ACTION_DISPLAY)
                icalcomponent_set_description(a, line.constData());
            char *text = icalcomponent_as_ical_string_r(a);
            mine += text;
            icalmemory_free_buffer(text);
        }
    }
    // As for records: once the times changed, the moved instances refer to starts that no longer
    // exist.
    write(&orig, {}, ours, components, out, !ours.contains("DTSTART"));
}

// Reads the group names and the name for overdue once for the whole export. Making Impl already
// calls libical, so the library has to be loaded by then.
Writer::Writer(DataBase &db, bool todosAsEvents) : d(std::make_unique<Impl>())
{
    d->todosAsEvents = todosAsEvents;
    for (QSqlQuery q = db.exec("Select IDVlad, NameType From RecType"); q.next();)
        d->groups.insert(q.value(0).toString().toUtf8(), q.value(1).toString().toUtf8());
    d->overdue = db.scalar("Select Name From Control Where Code = 3").toString().toUtf8();
    // Taken once, in UTC, so that the items of one export share a single DTSTAMP.
    const icaltimetype stamp
        = icaltime_from_timet_with_zone(time_t(Clock::now().toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());
    icalproperty_set_dtstamp(d->props.dtstamp, stamp);
}

Writer::~Writer() = default;

// Complete only after the last record() and message() call, so an export asks for the zones after
// its items.
const QMap<QByteArray, QByteArray> &Writer::zones() const
{
    return d->zones;
}

// Appends one record to out, by the first way that fits: the kept text unchanged when the row
// still has its digest, the kept text with the edited values when it can be read again, and
// otherwise an item made from the row, which still goes into the kept text if there is one.
void Writer::record(Rows &recs, const Originals::Original *orig, QByteArray &out)
{
    // The properties a record made wholly from its row answers for; other lines of a kept text are
    // left to their program.
    static const QSet<QByteArray> ourRecordProps{"DTSTAMP",  "DUE",         "DTSTART",  "DTEND",      "DURATION",
                                                 "SUMMARY",  "DESCRIPTION", "LOCATION", "CATEGORIES", "STATUS",
                                                 "PRIORITY", "COMPLETED",   "UID"};
    Impl &x = *d;
    Properties &props = x.props;
    if (orig && orig->digest == recordDigest(recs)) {
        x.asItCame(*orig, out);
        return;
    }
    if (orig)
        if (const std::optional<Theirs> th = readTheirs(orig->text, Reader::Record)) {
            x.editedRecord(recs, *orig, *th, out);
            return;
        }
    x.mine.clear();
    const QByteArrayView key = recs.text(7);
    const qint64 state = recs.integer(4);
    // An item that came from elsewhere stays the kind it was, whatever the option says.
    const bool asEvent = orig ? Originals::calendar(orig->text).items.startsWith("BEGIN:VEVENT") : x.todosAsEvents;
    if (!orig) {
        x.uid = recordUid(recs.text(0), key);
        icalproperty_set_uid(props.uid, x.uid.constData());
        x.put(props.uid);
    }
    x.put(props.dtstamp);
    const QDate d = storedDate(recs.text(1));
    const QTime t = storedTime(recs.text(2));
    if (d.isValid() && asEvent) {
        // An event for a record of our own is a whole day even when the row has a time, and is
        // marked as not taking up time. One that came from elsewhere keeps its time and gets a
        // length of one minute.
        const bool timed = orig && t.isValid();
        icalproperty_set_dtstart(props.allDay, floating(d, t, timed));
        x.put(props.allDay);
        x.put(timed ? props.instant : props.oneDay);
        if (!timed)
            x.put(props.transparent);
    } else if (d.isValid()) {
        icalproperty_set_due(props.due, floating(d, t, t.isValid()));
        x.put(props.due);
    }
    x.putTitle(recs.text(3), !orig);
    const QByteArrayView group = recs.text(5);
    QByteArrayList cats;
    if (group != "001")
        if (const auto g = x.groups.constFind(group.toByteArray()); g != x.groups.cend())
            cats << *g;
    // The name goes out as a category so that other programs show it; Filer::record() passes over
    // that name, so it does not come back as a group.
    if (state == 3)
        cats << x.overdue;
    x.putCategories(cats);
    // NEEDS-ACTION and COMPLETED are states of a to-do; iCalendar does not allow them for an
    // event.
    if (!asEvent) {
        if (state == 1 || state == 3)
            x.put(props.needsAction);
        else if (state == 2)
            x.put(props.completed);
        if (recs.integer(6) != 0)
            x.put(props.priority);
    }
    x.write(orig, asEvent ? "BEGIN:VEVENT\r\n" : "BEGIN:VTODO\r\n", ourRecordProps, {}, out);
}

// Appends one message to out as an event with an alarm and chooses among the same three ways as
// record(). Returns false, with out untouched, for a row that cannot be expressed as an event.
bool Writer::message(Rows &mess, const Originals::Original *orig, QByteArray &out)
{
    static const QSet<QByteArray> ourMessageProps{"DTSTAMP",  "DTSTART", "DTEND", "DURATION", "SUMMARY", "DESCRIPTION",
                                                  "LOCATION", "RRULE",   "RDATE", "EXDATE",   "EXRULE",  "UID"};
    Impl &x = *d;
    Properties &props = x.props;
    const int kind = int(mess.integer(1));
    const int hour = int(mess.integer(4)), min = int(mess.integer(5));
    const int day = int(mess.integer(6)), num = int(mess.integer(7)), mon = int(mess.integer(8));
    // A repeating message has no start date of its own, so its event begins on the first day from
    // today on which it falls.
    const QDate start = kind == CrierRules::OneTime ? Dates::fromShortText(QString::fromUtf8(mess.text(2)))
                                                    : firstDate(kind, day, num, mon, x.today);
    // Tested before the kept text is looked at, so such a row is left out even if it came from
    // another program.
    if (!start.isValid() || kind < 1 || kind > 5 || hour < 0 || hour > 23 || min < 0 || min > 59)
        return false; // a message no rule would ever show
    if (orig && orig->digest == messageDigest(mess)) {
        x.asItCame(*orig, out);
        return true;
    }
    if (orig)
        if (const std::optional<Theirs> th = readTheirs(orig->text, Reader::Message)) {
            x.editedMessage(mess, *orig, *th, start, out);
            return true;
        }
    x.mine.clear();
    if (!orig) {
        x.uid = messageUid(mess.text(0));
        icalproperty_set_uid(props.uid, x.uid.constData());
        x.put(props.uid);
    }
    x.put(props.dtstamp);
    icalproperty_set_dtstart(props.dtstart, floating(start, QTime(hour, min), true));
    x.put(props.dtstart);
    x.put(props.instant);
    const QByteArrayView full = mess.text(3);
    // A message of one line needs no description beside its title; the alarm below carries the
    // full text either way.
    x.putTitle(full, false);
    x.putRule(kind, day, num, mon);
    x.putAlarm(full);
    x.write(orig, "BEGIN:VEVENT\r\n", ourMessageProps, {"VALARM"}, out);
    return true;
}
}

namespace ICal {
// Writes both tables, and the birthdays if asked for, into one calendar. QSaveFile writes beside
// the target and replaces it at commit(), so an error thrown on the way leaves an existing file as
// it was.
void exportFile(DataBase &db, const QString &path, const Progress &progress, const ExportOptions &options)
{
    ICalItem::needLibrary();
    // Each item goes straight into the file: one property object of each kind is filled
    // with the row's value and serialised by libical (escaping, folding, the VALUE of a
    // date), never a tree of components per item and never the file twice in memory.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw DbError(
            QCoreApplication::translate("ICal", "Не удалось записать файл %1: %2").arg(path, file.errorString()));
    QByteArray out = ICalItem::kCalendarBegin;
    out.reserve(2 << 20);
    // Passes the buffer on once it holds more than 1 MiB, or whatever it holds when `always` is
    // set. Below that the text stays in the buffer, which is why the size is tested again before
    // clearing.
    auto flush = [&](bool always) {
        if ((always || out.size() > (1 << 20)) && file.write(out) != out.size())
            throw DbError(
                QCoreApplication::translate("ICal", "Не удалось записать файл %1: %2").arg(path, file.errorString()));
        if (always || out.size() > (1 << 20))
            out.clear();
    };
    // At least 1, so that the percentage does not divide by zero when both tables are empty.
    const int total = qMax(1, db.scalar("Select (Select Count(*) From Recs) + (Select Count(*) From Rirur)").toInt());
    int done = 0;
    auto step = [&] {
        // Reports every 500 rows and at the last one: row 500 of 2000 reports 25.
        if (progress && (++done % 500 == 0 || done == total))
            progress(done * 100 / total);
    };
    const QHash<QByteArray, Originals::Original> recOriginals = Originals::load(db, "Recs"),
                                                 messOriginals = Originals::load(db, "Rirur");
    ICalItem::Writer writer(db, options.todosAsEvents);
    // The pointer leads into the hash, so the hashes must not change while items are written. A
    // row without a key has no kept text.
    auto originalOf = [](const QHash<QByteArray, Originals::Original> &all, QByteArrayView key) {
        const Originals::Original *orig = nullptr;
        if (!key.isEmpty())
            if (auto o = all.constFind(key.toByteArray()); o != all.cend())
                orig = &*o;
        return orig;
    };
    {
        Rows recs(db,
                  (QByteArray("Select ") + ICalItem::kRecordColumns + " From Recs Order By Data, Times").constData());
        while (recs.next()) {
            // The kept texts of records are found by IDKey, those of messages below by their row
            // number, just as Filer gives the keys at the import.
            writer.record(recs, originalOf(recOriginals, recs.text(7)), out);
            flush(false);
            step();
        }
    }
    {
        Rows mess(db,
                  (QByteArray("Select ") + ICalItem::kMessageColumns + " From Rirur Order By IDRecord").constData());
        while (mess.next()) {
            // A row that was refused is still counted as a step, so that the progress reaches the
            // total.
            writer.message(mess, originalOf(messOriginals, mess.text(0)), out);
            flush(false);
            step();
        }
    }
    // Which zones are needed is known only now. They may follow the items, since a Reader gathers
    // them before it reads an item.
    for (const QByteArray &zone : writer.zones())
        out += zone;
    Properties props;
    auto emit_ = [&](icalproperty *p) {
        char *text = icalproperty_as_ical_string_r(p);
        out += text;
        icalmemory_free_buffer(text);
    };
    const QDate today = Clock::today();
    QByteArray uid, line;
    icalproperty_set_dtstamp(
        props.dtstamp,
        icaltime_from_timet_with_zone(time_t(Clock::now().toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone()));
    if (options.birthdays) {
        // Each birthday of the address book as a yearly day: 29 February on the last day
        // of February, so that it comes every year.
        Rows book(db,
                  "Select IDKey, Name, Birthday From ABook Where Birthday Is Not Null And Birthday <> '' "
                  "Order By Name");
        const QString title = QCoreApplication::translate("ICal", "День рождения: %1");
        while (book.next()) {
            const QDate born = storedDate(book.text(2));
            // The key makes the UID; without one a later import could not tell this birthday from
            // others.
            if (!born.isValid() || book.text(0).isEmpty())
                continue;
            // A birthday without a year is kept in the year 1604; the first day shown is the next one.
            QDate first = born;
            if (born.year() == kNoYear)
                first = QDate(today.year(), born.month(), born.month() == 2 && born.day() == 29 ? 28 : born.day());
            out += "BEGIN:VEVENT\r\n";
            uid = "ABook-" + book.text(0).toByteArray() + kSuffixBday;
            icalproperty_set_uid(props.uid, uid.constData());
            emit_(props.uid);
            emit_(props.dtstamp);
            icalproperty_set_dtstart(props.allDay, floating(first, QTime(), false));
            emit_(props.allDay);
            emit_(props.oneDay);
            emit_(props.transparent);
            line = title.arg(QString::fromUtf8(book.text(1))).toUtf8();
            icalproperty_set_summary(props.summary, line.constData());
            emit_(props.summary);
            // A month day of -1 counts from the end of the month: 29 in leap years, 28 in others.
            icalproperty_set_rrule(props.rrule,
                                   icalrecurrencetype_from_string(born.month() == 2 && born.day() == 29
                                                                      ? "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1"
                                                                      : "FREQ=YEARLY"));
            emit_(props.rrule);
            out += "END:VEVENT\r\n";
            flush(false);
        }
    }
    out += "END:VCALENDAR\r\n";
    flush(true);
    // Until here the target has not changed. A failure while finishing the file is reported like a
    // failed write.
    if (!file.commit())
        throw DbError(
            QCoreApplication::translate("ICal", "Не удалось записать файл %1: %2").arg(path, file.errorString()));
    if (progress)
        progress(100);
}

}

namespace ICalItem {
// Formats a date and an optional time in the fixed-width form the tables hold, into buffers inside
// the object, without allocating. `time` is written only if `timed` is set, so callers test that
// first.
Stamp::Stamp(const When &w)
{
    const QDate &d = w.date;
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", d.year(), d.month(), d.day());
    timed = w.time.isValid();
    if (timed)
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", w.time.hour(), w.time.minute(), w.time.second());
}

// One thread's tools for reading: a calendar that holds the zones and a buffer reused from item to
// item. data is a reference, so the text has to outlive the Reader.
struct Reader::Impl {
    const QByteArray &data;
    QDate today;
    Comp zones;
    std::string buf;
    // Gives a component the caller has to free or hand to a parent, or null when libical makes
    // nothing of the text.
    icalcomponent *parse(const Item &it)
    {
        withoutBlankLines(buf, QByteArrayView(data).sliced(it.begin, it.end - it.begin));
        return icalparser_parse_string(buf.c_str());
    }
};

Reader::Reader(const QByteArray &data, const QList<Item> &items, const QDate &today)
    : d(std::make_unique<Impl>(Impl{data, today, Comp(icalcomponent_new_vcalendar()), {}}))
{
    // Makes libical report malformed input through its error state instead of aborting the
    // program. The setting holds for the whole process.
    icalerror_set_errors_are_fatal(0);
    // The file's time zones, wherever they stand in it.
    for (const Item &it : items)
        if (it.type == Item::Zone && !it.badLine)
            if (icalcomponent *z = d->parse(it)) {
                // Adding hands the component over to the calendar; what the parser did not
                // recognise as a time zone is freed instead.
                if (icalcomponent_isa(z) == ICAL_VTIMEZONE_COMPONENT)
                    icalcomponent_add_component(d->zones.get(), z);
                else
                    icalcomponent_free(z);
            }
}

// Copies the zones and shares the text. importFile() makes one copy per batch, so that no two
// threads hang their items into the same calendar.
Reader::Reader(const Reader &other)
    : d(std::make_unique<Impl>(
        Impl{other.d->data, other.d->today, Comp(icalcomponent_new_clone(other.d->zones.get())), {}}))
{ }

Reader::~Reader() = default;

// Reads one item into a Parsed and leaves the Reader as it found it. `as` says what the row is to
// be: Message or Record force the reading that fits such a row.
Parsed Reader::read(const Item &item, As as)
{
    Parsed out;
    icalcomponent *c = d->parse(item);
    if (!c) {
        out.kind = Parsed::Failed;
        return out;
    }
    // Inside the calendar that holds the zones, so that zoned times resolve.
    icalcomponent_add_component(d->zones.get(), c);
    // An event read for a message row is given an alarm at its start if it has none, so that
    // extract() meets it as an event with an alarm.
    if (as == Message && icalcomponent_isa(c) == ICAL_VEVENT_COMPONENT
        && !icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT))
        icalcomponent_add_component(
            c, icalcomponent_new_from_string("BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:PT0S\r\nEND:VALARM\r\n"));
    if (as == Record) {
        // A record of the notebook whatever came: the alarms and the rule stay in its original.
        for (icalcomponent *a = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT); a;
             a = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT)) {
            // Removing the component upsets libical's iteration, so the loop asks for the first
            // one again until none is left; the rules below go the same way.
            icalcomponent_remove_component(c, a);
            icalcomponent_free(a);
        }
        for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY)) {
            icalcomponent_remove_property(c, p);
            icalproperty_free(p);
        }
    }
    // Has to run while the item is still inside the calendar, or the zones its times name would
    // not be found.
    out = extract(c, d->today);
    // Taken out again so that the next item meets the zones alone and the calendar does not grow
    // with the file.
    icalcomponent_remove_component(d->zones.get(), c);
    icalcomponent_free(c);
    return out;
}

// Prepared statements and lookups shared by the rows of one import. The insert and the update of a
// table number their values alike, and the update has one more at the end for the row: 8 for
// records, 10 for messages.
struct Filer::Impl {
    explicit Impl(DataBase &db)
        : db(db), keys(db, "Recs", "Select 1 From Recs Where IDKey = ?",
                       "Create Index If Not Exists Recs_IDKey On Recs(IDKey)"),
          groupKeys(db, "RecType", "Select 1 From RecType Where IDVlad = ?"),
          overdue(db.scalar("Select Name From Control Where Code = 3").toString()),
          addRecord(db,
                    "Insert Into Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) "
                    "Values (?, ?, ?, ?, ?, ?, ?)"),
          setRecord(db,
                    "Update Recs Set Data = ?, Times = ?, RecText = ?, `Exec` = ?, IDVlad = ?, TopRec = ?, "
                    "IDKey = ? Where IDRec = ?"),
          addMessage(db,
                     "Insert Into Rirur (TypeMess, Data, Times, Message, Sound, Num, Mon, Hour, Min, Day, Year) "
                     "Values (?, ?, ?, ?, 'Default', ?, ?, ?, ?, ?, -1)"),
          setMessage(db,
                     "Update Rirur Set TypeMess = ?, Data = ?, Times = ?, Message = ?, Num = ?, Mon = ?, "
                     "Hour = ?, Min = ?, Day = ? Where IDRecord = ?"),
          keyOf(db, "Select 1 From Recs Where IDKey = ?")
    {
        // Loaded once and extended by record(), so that a category costs no query per item.
        for (QSqlQuery q = db.exec("Select IDVlad, NameType From RecType"); q.next();)
            groups.insert(q.value(1).toString(), q.value(0).toString());
    }
    DataBase &db;
    RecordKeys keys, groupKeys;
    QHash<QString, QString> groups; // name -> key
    QString overdue;
    Statement addRecord, setRecord, addMessage, setMessage, keyOf;
};

Filer::Filer(DataBase &db) : d(std::make_unique<Impl>(db)) { }

Filer::~Filer() = default;

// Files one record, as a new row when replace is 0 and over that row otherwise, and returns its
// number, its key and, if asked, its digest. keyFree is the caller's word that the key is not in
// use yet, which saves a query per record.
Originals::Filed Filer::record(const Parsed &it, QByteArray key, qint64 replace, bool keyFree, bool digest)
{
    QString group = "001";
    // The first usable category becomes the group: blanks and the overdue name are passed over,
    // and later categories are ignored. A record without one stays in "001".
    for (const QString &name : it.categories) {
        const QString n = name.trimmed();
        if (n.isEmpty() || n == d->overdue || group != "001")
            continue;
        // An unknown name becomes a new group at once and goes into the hash, so the next item
        // with it uses the same group.
        if (!d->groups.contains(n)) {
            const QString k = d->groupKeys.next();
            d->db.exec("Insert Into RecType (IDVlad, NameType) Values (?, ?)", {k, n});
            d->groups.insert(n, k);
        }
        group = d->groups.value(n);
    }
    const Stamp at(it.when);
    // A row that is written over keeps the key it had, whatever the item suggests, because its UID
    // is built from that key.
    if (replace) {
        const QVariant was = d->db.scalar("Select IDKey From Recs Where IDRec = ?", {replace});
        if (!was.toString().isEmpty())
            key = was.toString().toUtf8();
    }
    // A record's identifier names it in its UID: never two rows of one.
    if (key.isEmpty() || (!replace && !keyFree && d->keyOf.text(1, key).any()))
        key = d->keys.next().toUtf8();
    else
        d->keys.took(key);
    const QByteArray groupKey = group.toUtf8();
    Statement &st = replace ? d->setRecord : d->addRecord;
    st.text(1, at.date).integer(4, it.state).text(5, groupKey).integer(6, it.important ? 1 : 0).text(7, key);
    // Nothing is bound for a missing time, and the digest below gets an empty view in its place.
    if (at.timed)
        st.text(2, at.time);
    if (it.hasBody)
        st.text(3, it.body);
    Originals::Filed f;
    f.id = Originals::insertOrUpdate(d->db, st, 8, replace);
    f.key = key;
    // Computed from the very values that were bound: if it differed from what recordDigest() reads
    // from the row, the first export would treat an untouched item as edited.
    if (digest)
        f.digest = recordDigest(at.date, at.timed ? QByteArrayView(at.time) : QByteArrayView(),
                                it.hasBody ? QByteArrayView(it.body) : QByteArrayView(), it.state, groupKey,
                                it.important ? 1 : 0);
    return f;
}

// Files one message. Its key is the number of its row, known only after the insert, and
// exportFile() looks for the kept text under it.
Originals::Filed Filer::message(const Parsed &it, qint64 replace, bool digest)
{
    const CrierRules::Fields &f = it.fields;
    const QByteArray fdata = f.data.toUtf8(), ftimes = f.times.toUtf8();
    Statement &st = replace ? d->setMessage : d->addMessage;
    st.integer(1, f.typeMess)
        .integer(5, f.num)
        .integer(6, f.mon)
        .integer(7, f.hour)
        .integer(8, f.min)
        .integer(9, f.day);
    // A null string means the message has no such value, which is not the same as an empty one, so
    // nothing is bound for it.
    if (!f.data.isNull())
        st.text(2, fdata);
    if (!f.times.isNull())
        st.text(3, ftimes);
    if (it.hasBody)
        st.text(4, it.body);
    Originals::Filed out;
    out.id = Originals::insertOrUpdate(d->db, st, 10, replace);
    out.key = QByteArray::number(out.id);
    if (digest)
        out.digest = messageDigest(f.typeMess, fdata, ftimes, it.hasBody ? QByteArrayView(it.body) : QByteArrayView(),
                                   f.num, f.mon, f.hour, f.min, f.day);
    return out;
}
}

namespace ICal {
// Imports a file or a folder of calendars. Errors of single items are counted and the import goes
// on; a text refused as a whole, or a cancel, throws before the commit.
Summary importFile(DataBase &db, const QString &path, const Progress &progress, const std::atomic_bool *cancel)
{
    ICalItem::needLibrary();
    const Source source = readSource(path);
    const QByteArray &data = source.data;
    // Relaxed order is enough: the flag carries no other data, and seeing it a little later does
    // no harm.
    auto canceled = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };
    Scan scanned = scan(data);
    // Thrown before the transaction begins, so there is nothing to undo.
    if (scanned.refusedLine) {
        int line = 0;
        const QString file = source.where(scanned.refusedLine, &line);
        throw DbError(QCoreApplication::translate(
                          "ICal", "Файл %1 не является календарём iCalendar: строка %2, %3. Ничего не изменено.")
                          .arg(file)
                          .arg(line)
                          .arg(scanned.why));
    }
    const QList<Item> &items = scanned.items;
    Summary sum;
    auto failed = [&](const Item &it) {
        ++sum.skipped;
        // Counts the errors but keeps the place and the reason of the first one.
        if (++sum.errors == 1) {
            int line = 0;
            sum.errorFile = source.where(it.badLine ? it.badLine : it.line, &line);
            sum.errorLine = line;
            sum.error = it.bad;
        }
    };
    const QHash<QByteArray, QByteArrayView> zones = zonesOf(data, items);
    // Moved instances of a series belong to it: kept with its text, never items of their own.
    QHash<QByteArray, QList<qsizetype>> moved;
    // A moved instance without a UID cannot be tied to a series, so it stays an item of its own.
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].moved && !items[i].uid.isEmpty())
            moved[items[i].uid] << i;
    // libical's parser is the dearest part: batches of items are parsed and read on other
    // threads while this one files the items read before. Each batch parses its items alone,
    // inside a calendar of its own that holds copies of the zones, so zoned times resolve as
    // in the whole file, and frees each as soon as it is read.
    const ICalItem::Reader reader(data, items, Clock::today());
    // At most three batches wait at a time, 1500 items, so the parsed values of a large file do
    // not pile up in memory. 1200 items make batches of 500, 500 and 200.
    constexpr qsizetype kBatch = 500;
    constexpr int kAhead = 3;
    using Batch = std::vector<Parsed>;
    // Gives exactly one result per item, in the order of the items; the filing loop below pairs
    // them by counting.
    auto parseBatch = [&items, &reader, canceled](qsizetype from) {
        ICalItem::Reader mine(reader);
        Batch out;
        for (qsizetype i = from; i < qMin(from + kBatch, items.size()); ++i) {
            const Item &it = items[i];
            // Added before the tests, so that each way out of the loop's body leaves its entry
            // behind.
            out.emplace_back();
            if (it.badLine) {
                out.back().kind = Parsed::Failed;
                continue;
            }
            // After a cancel the rest of the batch is filled without parsing, so the waiting
            // thread is free soon.
            if (it.type == Item::Zone || (it.moved && !it.uid.isEmpty()) || canceled()) {
                out.back().kind = Parsed::Present; // neither added nor skipped
                continue;
            }
            if (it.type == Item::Other)
                continue;
            out.back() = mine.read(it);
        }
        return out;
    };
    // Futures of std::async wait for their thread when destroyed: none outlives the file.
    std::deque<std::future<Batch>> ahead;
    qsizetype queued = 0;
    auto refill = [&] {
        while (int(ahead.size()) < kAhead && queued < items.size()) {
            ahead.push_back(std::async(std::launch::async, parseBatch, queued));
            queued += kBatch;
        }
    };
    refill();

    BigCache cache(db);
    Transaction tx(db);
    Uids uids(db);
    std::optional<Originals::Store> originals;
    const qsizetype events
        = std::count_if(items.cbegin(), items.cend(), [](const Item &it) { return it.type == Item::Event; });
    const qsizetype todos
        = std::count_if(items.cbegin(), items.cend(), [](const Item &it) { return it.type == Item::Todo; });
    // Identifiers are looked up in the table only when it had rows before (see Uids).
    const bool hadRecords = db.exists("Select 1 From Recs Limit 1");
    const bool hadMessages = db.exists("Select 1 From Rirur Limit 1");
    DeferredIndexes recIndexes(db, "Recs", events + todos,
                               hadRecords ? QList<QByteArray>{"Recs_IDKey", "Recs_Data"} : QList<QByteArray>{});
    DeferredIndexes messIndexes(db, "Rirur", events);
    ICalItem::Filer filer(db);
    // Items without a UID (some programs write none) are known again by what they say.
    Statement sameRecord(db, "Select 1 From Recs Where Data = ? And Times Is ? And RecText Is ?");
    // "Is" matches NULL with NULL, where "=" would not, so messages without a date text or a body
    // are found too.
    Statement sameMessage(db,
                          "Select 1 From Rirur Where TypeMess = ? And Hour = ? And Min = ? And Data Is ? And "
                          "Message Is ? And Num = ? And Mon = ? And Day = ?");
    Statement ownMessage(db, "Select 1 From Rirur Where IDRecord = ?");
    QSet<QByteArray> seen; // what this file brought without a UID
    const int total = qMax(1, int(items.size()));
    int done = 0;
    qsizetype index = -1;
    while (!ahead.empty()) {
        // Waits for the oldest batch, which keeps the rows in file order however the threads
        // finish. An exception from the thread is thrown again here.
        const Batch batch = ahead.front().get();
        ahead.pop_front();
        // Starts the next batch before this one is filed, so that parsing goes on meanwhile.
        refill();
        // Has to come before the filing: a batch cut short by the cancel holds entries that were
        // not read.
        if (canceled())
            throw DbError(
                QCoreApplication::translate("ICal", "Импорт календаря %1 прерван. Ничего не изменено.").arg(path));
        for (const Parsed &it : batch) {
            const Item &item = items[++index];
            if (progress && ++done % 500 == 0)
                progress(done * 100 / total);
            if (it.kind == Parsed::Present)
                continue; // a time zone, a moved instance
            if (it.kind == Parsed::Failed) {
                failed(item);
                continue;
            }
            if (it.uid.endsWith(kSuffixBday)) {
                ++sum.present; // the address book's birthdays, as an export writes them
                continue;
            }
            if (it.kind == Parsed::Skip) {
                ++sum.skipped;
                continue;
            }
            if (!it.uid.isEmpty() && uids.known(it.uid)) {
                ++sum.present;
                continue;
            }
            // A UID of our own messages names a row: "Rirur-17" is present if row 17 exists. If
            // not, the message is added as a new row with a number of its own.
            if (const QByteArrayView own = Uids::ownKey(it.uid, "Rirur"); !own.isEmpty() && hadMessages) {
                bool ok = false;
                const qint64 id = own.toLongLong(&ok);
                if (ok && ownMessage.integer(1, id).any()) {
                    ++sum.present;
                    continue;
                }
            }
            // An item with a UID of another program. Its text is kept for later exports; our own
            // items can be written again from their rows.
            const bool foreign = !it.uid.isEmpty() && Uids::ownKey(it.uid, "Recs").isEmpty()
                && Uids::ownKey(it.uid, "Rirur").isEmpty();
            Originals::Filed filed;
            const char *table = "Recs";
            if (it.kind == Parsed::Record) {
                const ICalItem::Stamp at(it.when);
                if (it.uid.isEmpty()) {
                    // Items without a UID are compared by content, with earlier items of this file
                    // and with the rows the table had. The "r|" here and the "m|" below keep
                    // records and messages apart in the one set.
                    const QByteArray same
                        = QByteArray("r|") + at.date + '|' + (at.timed ? at.time : "") + '|' + it.body;
                    if (seen.contains(same)
                        || (hadRecords && bindSame(sameRecord, at.date, at.timed ? at.time : nullptr, it.body).any())) {
                        ++sum.present;
                        continue;
                    }
                    seen.insert(same);
                }
                // The key comes from our own UID, or is empty for a foreign item and then made
                // anew. It is passed as free because uids.known() was asked above.
                filed = filer.record(it, Uids::ownKey(it.uid, "Recs").toByteArray(), 0, true, foreign);
                uids.remember(it.uid, "Recs", filed.key);
            } else {
                const CrierRules::Fields &f = it.fields;
                if (it.uid.isEmpty()) {
                    const QByteArray same = "m|" + QByteArray::number(f.typeMess) + '|' + f.data.toUtf8() + '|'
                        + f.times.toUtf8() + '|' + QByteArray::number(f.num) + '|' + QByteArray::number(f.mon) + '|'
                        + QByteArray::number(f.day) + '|' + it.body;
                    const QByteArray fdata = f.data.toUtf8();
                    if (seen.contains(same)
                        || (hadMessages
                            && sameMessage.integer(1, f.typeMess)
                                   .integer(2, f.hour)
                                   .integer(3, f.min)
                                   .text(4, fdata)
                                   .text(5, it.body)
                                   .integer(6, f.num)
                                   .integer(7, f.mon)
                                   .integer(8, f.day)
                                   .any())) {
                        ++sum.present;
                        continue;
                    }
                    seen.insert(same);
                }
                filed = filer.message(it, 0, foreign);
                uids.remember(it.uid, "Rirur", {});
                table = "Rirur";
            }
            if (foreign)
                keepOriginal(originals, db, data, items, item, moved, zones, table, filed.key, filed.digest);
            ++sum.added;
        }
    }
    // The last chance to stop; from here on the import is completed.
    if (canceled())
        throw DbError(
            QCoreApplication::translate("ICal", "Импорт календаря %1 прерван. Ничего не изменено.").arg(path));
    // Inside the same transaction, and after the digests were taken. A record that goes from state
    // 1 to 3 here still fits its digest, since both count as 1.
    db.runOverdueRule();
    recIndexes.restore();
    messIndexes.restore();
    // The rows, the groups, the UIDs and the kept texts become lasting together.
    tx.commit();
    if (progress)
        progress(100);
    return sum;
}
}
