#include "interchange/ical.h"

#include "crier/rules.h"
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

struct CompDeleter {
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using Comp = std::unique_ptr<icalcomponent, CompDeleter>;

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
    icalproperty *trigger = [] {
        icaltriggertype trig;
        trig.time = icaltime_null_time();
        trig.duration = icaldurationtype_null_duration();
        return icalproperty_new_trigger(trig);
    }();
    Properties() = default;
    Properties(const Properties &) = delete;
    Properties &operator=(const Properties &) = delete;
    ~Properties()
    {
        for (icalproperty *p : {uid, dtstamp, due, dtstart, summary, description, categories, needsAction, completed,
                                priority, rrule, display, trigger})
            icalproperty_free(p);
    }
};

QString dayCode(int weekday) // 1 = Sunday
{
    static const char *codes[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
    return weekday >= 1 && weekday <= 7 ? QString::fromLatin1(codes[weekday - 1]) : QString();
}

// The first date from today on which a message of this kind falls.
QDate firstDate(int kind, int day, int num, int mon, const QDate &today)
{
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
    return today;
}

void needLibrary()
{
    QString why;
    if (!ICalLib::library().load(&why))
        throw DbError(why + ".");
}

// The lines as written out: CR LF after each, whatever the file had.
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

Source readSource(const QString &path)
{
    Source s;
    QStringList paths;
    if (QFileInfo(path).isDir()) {
        QDirIterator it(path, {"*.ics", "*.ICS", "*.ical", "*.ifb"}, QDir::Files);
        while (it.hasNext())
            paths << it.next();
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
        total += one.size();
        if (total > kMaxFile)
            throw DbError(QCoreApplication::translate("ICal", "Файл %1 слишком велик для импорта.").arg(p));
        s.files << qMakePair(line, p);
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

const char *kSuffixBday = "-birthday@quillmere";

Statement &bindSame(Statement &st, const char *date, const char *time, const QByteArray &body)
{
    st.text(1, date).text(3, body);
    return time ? st.text(2, time) : st.null(2);
}

// The item's text (with the moved instances of its series) kept for the row it became.
void keepOriginal(std::optional<Originals::Store> &store, DataBase &db, const QByteArray &data,
                  const QList<Item> &items, const Item &item, const QHash<QByteArray, QList<qsizetype>> &moved,
                  const char *table, const QByteArray &key, const QByteArray &digest)
{
    if (!store)
        store.emplace(db);
    QByteArray text = withCrLf(QByteArrayView(data).sliced(item.begin, item.end - item.begin));
    for (const qsizetype i : moved.value(item.uid))
        text += withCrLf(QByteArrayView(data).sliced(items[i].begin, items[i].end - items[i].begin));
    store->keep(item.uid, table, key, "ics", text, digest);
}
}

namespace ICal {
void exportFile(DataBase &db, const QString &path, const Progress &progress, const ExportOptions &options)
{
    needLibrary();
    // Each item goes straight into the file: one property object of each kind is filled
    // with the row's value and serialised by libical (escaping, folding, the VALUE of a
    // date), never a tree of components per item and never the file twice in memory.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw DbError(
            QCoreApplication::translate("ICal", "Не удалось записать файл %1: %2").arg(path, file.errorString()));
    QByteArray out = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quillmere//Quillmere 7//RU\r\n";
    out.reserve(2 << 20);
    auto flush = [&](bool always) {
        if ((always || out.size() > (1 << 20)) && file.write(out) != out.size())
            throw DbError(
                QCoreApplication::translate("ICal", "Не удалось записать файл %1: %2").arg(path, file.errorString()));
        if (always || out.size() > (1 << 20))
            out.clear();
    };
    Properties props;
    auto emit_ = [&](icalproperty *p) {
        char *text = icalproperty_as_ical_string_r(p);
        out += text;
        icalmemory_free_buffer(text);
    };
    // Our lines of an item, apart: an item that came from another program gets them
    // inside what it brought.
    QByteArray mine;
    auto emitTo = [&](icalproperty *p) {
        char *text = icalproperty_as_ical_string_r(p);
        mine += text;
        icalmemory_free_buffer(text);
    };
    const int total = qMax(1, db.scalar("Select (Select Count(*) From Recs) + (Select Count(*) From Rirur)").toInt());
    int done = 0;
    auto step = [&] {
        if (progress && (++done % 500 == 0 || done == total))
            progress(done * 100 / total);
    };
    QHash<QByteArray, QByteArray> groups;
    for (QSqlQuery q = db.exec("Select IDVlad, NameType From RecType"); q.next();)
        groups.insert(q.value(0).toString().toUtf8(), q.value(1).toString().toUtf8());
    const QByteArray overdue = db.scalar("Select Name From Control Where Code = 3").toString().toUtf8();
    const QHash<QByteArray, Originals::Original> recOriginals = Originals::load(db, "Recs"),
                                                 messOriginals = Originals::load(db, "Rirur");
    static const QSet<QByteArray> ourRecordProps{"DTSTAMP",  "DUE",         "DTSTART",  "DTEND",      "DURATION",
                                                 "SUMMARY",  "DESCRIPTION", "LOCATION", "CATEGORIES", "STATUS",
                                                 "PRIORITY", "COMPLETED",   "UID"};
    static const QSet<QByteArray> ourMessageProps{"DTSTAMP",  "DTSTART", "DTEND", "DURATION", "SUMMARY", "DESCRIPTION",
                                                  "LOCATION", "RRULE",   "RDATE", "EXDATE",   "EXRULE",  "UID"};
    // An item from elsewhere: as it came while unchanged, else its lines around ours.
    auto writeItem = [&](const Originals::Original *orig, const QByteArray &digest, const QByteArray &begin,
                         const QSet<QByteArray> &ours, const QSet<QByteArray> &ourComponents) {
        if (!orig) {
            out += begin;
            out += mine;
            return false;
        }
        if (orig->digest == digest) {
            out += orig->text;
            return true;
        }
        icalproperty_set_uid(props.uid, orig->uid.constData());
        QByteArray withUid;
        char *t = icalproperty_as_ical_string_r(props.uid);
        withUid += t;
        icalmemory_free_buffer(t);
        out += Originals::merge(orig->text, ours, ourComponents, withUid + mine);
        return true;
    };

    const icaltimetype stamp
        = icaltime_from_timet_with_zone(time_t(Clock::now().toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());
    icalproperty_set_dtstamp(props.dtstamp, stamp);
    icalproperty *allDay = icalproperty_new_dtstart(icaltime_null_time());
    icalproperty *oneDay = icalproperty_new_duration(icaldurationtype_from_int(86400));
    // A message is shown in its minute: events of no length are refused by some readers.
    icalproperty *instant = icalproperty_new_duration(icaldurationtype_from_int(60));
    icalproperty *transparent = icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT);
    struct Free {
        std::vector<icalproperty *> p;
        ~Free()
        {
            for (icalproperty *x : p)
                icalproperty_free(x);
        }
    } freeLater{{allDay, oneDay, instant, transparent}};
    QByteArray uid, line;
    {
        Rows recs(db,
                  "Select IDRec, Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey From Recs Order By Data, Times");
        while (recs.next()) {
            mine.clear();
            const QByteArrayView key = recs.text(7);
            const Originals::Original *orig = nullptr;
            if (!key.isEmpty())
                if (auto o = recOriginals.constFind(key.toByteArray()); o != recOriginals.cend())
                    orig = &*o;
            const qint64 state = recs.integer(4);
            QByteArray digest;
            if (orig)
                digest = Originals::Digest()
                             .add(recs.text(1))
                             .add(recs.text(2))
                             .add(recs.text(3))
                             .add(state == 3 ? 1 : state)
                             .add(recs.text(5))
                             .add(recs.integer(6))
                             .hex();
            if (orig && orig->digest == digest) {
                out += orig->text;
                flush(false);
                step();
                continue;
            }
            const bool asEvent = orig ? orig->text.startsWith("BEGIN:VEVENT") : options.todosAsEvents;
            uid = "Recs-";
            if (key.isEmpty())
                uid += "id" + recs.text(0).toByteArray();
            else
                uid += key;
            uid += kSuffix;
            if (!orig) {
                icalproperty_set_uid(props.uid, uid.constData());
                emitTo(props.uid);
            }
            emitTo(props.dtstamp);
            const QDate d = storedDate(recs.text(1));
            const QTime t = storedTime(recs.text(2));
            if (d.isValid() && asEvent) {
                const bool timed = orig && t.isValid();
                icalproperty_set_dtstart(allDay, floating(d, t, timed));
                emitTo(allDay);
                emitTo(timed ? instant : oneDay);
                if (!timed)
                    emitTo(transparent);
            } else if (d.isValid()) {
                icalproperty_set_due(props.due, floating(d, t, t.isValid()));
                emitTo(props.due);
            }
            // The summary is a title of one line (readers refuse more); the description is whole.
            const QByteArrayView full = recs.text(3);
            const qsizetype nl = full.indexOf('\n');
            line = nl < 0 ? full.toByteArray() : full.first(nl).toByteArray();
            icalproperty_set_summary(props.summary, line.constData());
            emitTo(props.summary);
            if (nl >= 0 || !orig) {
                line = full.toByteArray();
                icalproperty_set_description(props.description, line.constData());
                emitTo(props.description);
            }
            const QByteArrayView group = recs.text(5);
            QByteArrayList cats;
            if (group != "001")
                if (const auto g = groups.constFind(group.toByteArray()); g != groups.cend())
                    cats << *g;
            if (state == 3)
                cats << overdue;
            for (const QByteArray &c : std::as_const(cats)) {
                // One category per property: a comma in a group's name is escaped by libical
                // as part of a text, where a list would split it.
                icalproperty_set_categories(props.categories, c.constData());
                char *t = icalproperty_as_ical_string_r(props.categories);
                QByteArray l(t);
                icalmemory_free_buffer(t);
                const qsizetype colon = l.indexOf(':');
                QByteArray v = l.mid(colon + 1);
                v.replace(",", "\\,");
                mine += l.left(colon + 1) + v;
            }
            if (!asEvent) {
                if (state == 1 || state == 3)
                    emitTo(props.needsAction);
                else if (state == 2)
                    emitTo(props.completed);
                if (recs.integer(6) != 0)
                    emitTo(props.priority);
            }
            writeItem(orig, digest, asEvent ? "BEGIN:VEVENT\r\n" : "BEGIN:VTODO\r\n", ourRecordProps, {});
            if (!orig)
                out += asEvent ? "END:VEVENT\r\n" : "END:VTODO\r\n";
            flush(false);
            step();
        }
    }

    const QDate today = Clock::today();
    {
        Rows mess(db,
                  "Select IDRecord, TypeMess, Data, Message, Hour, Min, Day, Num, Mon, Times From Rirur Order By "
                  "IDRecord");
        while (mess.next()) {
            mine.clear();
            const int kind = int(mess.integer(1));
            const int hour = int(mess.integer(4)), min = int(mess.integer(5));
            const int day = int(mess.integer(6)), num = int(mess.integer(7)), mon = int(mess.integer(8));
            const QDate start = kind == CrierRules::OneTime ? Dates::fromShortText(QString::fromUtf8(mess.text(2)))
                                                            : firstDate(kind, day, num, mon, today);
            if (!start.isValid() || kind < 1 || kind > 5 || hour < 0 || hour > 23 || min < 0 || min > 59) {
                step();
                continue; // a message no rule would ever show
            }
            const QByteArray id = mess.text(0).toByteArray();
            const Originals::Original *orig = nullptr;
            if (auto o = messOriginals.constFind(id); o != messOriginals.cend())
                orig = &*o;
            QByteArray digest;
            if (orig)
                digest = Originals::Digest()
                             .add(kind)
                             .add(mess.text(2))
                             .add(mess.text(9))
                             .add(mess.text(3))
                             .add(num)
                             .add(mon)
                             .add(hour)
                             .add(min)
                             .add(day)
                             .hex();
            if (orig && orig->digest == digest) {
                out += orig->text;
                flush(false);
                step();
                continue;
            }
            uid = "Rirur-" + id + kSuffix;
            if (!orig) {
                icalproperty_set_uid(props.uid, uid.constData());
                emitTo(props.uid);
            }
            emitTo(props.dtstamp);
            icalproperty_set_dtstart(props.dtstart, floating(start, QTime(hour, min), true));
            emitTo(props.dtstart);
            emitTo(instant);
            const QByteArrayView full = mess.text(3);
            const qsizetype nl = full.indexOf('\n');
            line = nl < 0 ? full.toByteArray() : full.first(nl).toByteArray();
            icalproperty_set_summary(props.summary, line.constData());
            emitTo(props.summary);
            const QByteArray body = full.toByteArray();
            icalproperty_set_description(props.description, body.isEmpty() ? " " : body.constData());
            if (nl >= 0)
                emitTo(props.description);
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
                emitTo(props.rrule);
            }
            mine += "BEGIN:VALARM\r\n";
            emitTo(props.display);
            emitTo(props.trigger);
            emitTo(props.description);
            mine += "END:VALARM\r\n";
            writeItem(orig, digest, "BEGIN:VEVENT\r\n", ourMessageProps, {"VALARM"});
            if (!orig)
                out += "END:VEVENT\r\n";
            flush(false);
            step();
        }
    }
    if (options.birthdays) {
        // Each birthday of the address book as a yearly day: 29 February on the last day
        // of February, so that it comes every year.
        Rows book(db,
                  "Select IDKey, Name, Birthday From ABook Where Birthday Is Not Null And Birthday <> '' "
                  "Order By Name");
        const QString title = QCoreApplication::translate("ICal", "День рождения: %1");
        while (book.next()) {
            const QDate born = storedDate(book.text(2));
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
            icalproperty_set_dtstart(allDay, floating(first, QTime(), false));
            emit_(allDay);
            emit_(oneDay);
            emit_(transparent);
            line = title.arg(QString::fromUtf8(book.text(1))).toUtf8();
            icalproperty_set_summary(props.summary, line.constData());
            emit_(props.summary);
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
    if (!file.commit())
        throw DbError(
            QCoreApplication::translate("ICal", "Не удалось записать файл %1: %2").arg(path, file.errorString()));
    if (progress)
        progress(100);
}

Summary importFile(DataBase &db, const QString &path, const Progress &progress, const std::atomic_bool *cancel)
{
    needLibrary();
    const Source source = readSource(path);
    const QByteArray &data = source.data;
    auto canceled = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };
    Scan scanned = scan(data);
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
    icalerror_set_errors_are_fatal(0);
    Summary sum;
    auto failed = [&](const Item &it) {
        ++sum.skipped;
        if (++sum.errors == 1) {
            int line = 0;
            sum.errorFile = source.where(it.badLine ? it.badLine : it.line, &line);
            sum.errorLine = line;
            sum.error = it.bad;
        }
    };

    auto parse = [&data](const Item &it, std::string &buf) {
        buf.assign(data.constData() + it.begin, size_t(it.end - it.begin));
        return icalparser_parse_string(buf.c_str());
    };
    // The file's time zones, wherever they stand in it.
    Comp zones(icalcomponent_new_vcalendar());
    {
        std::string buf;
        for (const Item &it : std::as_const(items))
            if (it.type == Item::Zone && !it.badLine)
                if (icalcomponent *z = parse(it, buf)) {
                    if (icalcomponent_isa(z) == ICAL_VTIMEZONE_COMPONENT)
                        icalcomponent_add_component(zones.get(), z);
                    else
                        icalcomponent_free(z);
                }
    }
    // Moved instances of a series belong to it: kept with its text, never items of their own.
    QHash<QByteArray, QList<qsizetype>> moved;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].moved && !items[i].uid.isEmpty())
            moved[items[i].uid] << i;
    // libical's parser is the dearest part: batches of items are parsed and read on other
    // threads while this one files the items read before. Each batch parses its items alone,
    // inside a calendar of its own that holds copies of the zones, so zoned times resolve as
    // in the whole file, and frees each as soon as it is read.
    const QDate today = Clock::today();
    constexpr qsizetype kBatch = 500;
    constexpr int kAhead = 3;
    using Batch = std::vector<Parsed>;
    auto parseBatch = [&items, &zones, parse, today, canceled](qsizetype from) {
        Comp cal(icalcomponent_new_clone(zones.get()));
        Batch out;
        std::string buf;
        for (qsizetype i = from; i < qMin(from + kBatch, items.size()); ++i) {
            const Item &it = items[i];
            out.emplace_back();
            if (it.badLine) {
                out.back().kind = Parsed::Failed;
                continue;
            }
            if (it.type == Item::Zone || (it.moved && !it.uid.isEmpty()) || canceled()) {
                out.back().kind = Parsed::Present; // neither added nor skipped
                continue;
            }
            if (it.type == Item::Other)
                continue;
            icalcomponent *c = parse(it, buf);
            if (!c) {
                out.back().kind = Parsed::Failed;
                continue;
            }
            icalcomponent_add_component(cal.get(), c);
            out.back() = extract(c, today);
            icalcomponent_remove_component(cal.get(), c);
            icalcomponent_free(c);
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
    QHash<QString, QString> groups; // name -> key
    for (QSqlQuery q = db.exec("Select IDVlad, NameType From RecType"); q.next();)
        groups.insert(q.value(1).toString(), q.value(0).toString());
    const QString overdue = db.scalar("Select Name From Control Where Code = 3").toString();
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
    RecordKeys keys;
    Statement addRecord(
        db, "Insert Into Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) Values (?, ?, ?, ?, ?, ?, ?)");
    Statement addMessage(db,
                         "Insert Into Rirur (TypeMess, Data, Times, Message, Sound, Num, Mon, Hour, Min, Day, Year) "
                         "Values (?, ?, ?, ?, 'Default', ?, ?, ?, ?, ?, -1)");
    // Items without a UID (some programs write none) are known again by what they say.
    Statement sameRecord(db, "Select 1 From Recs Where Data = ? And Times Is ? And RecText Is ?");
    Statement sameMessage(db,
                          "Select 1 From Rirur Where TypeMess = ? And Hour = ? And Min = ? And Data Is ? And "
                          "Message Is ? And Num = ? And Mon = ? And Day = ?");
    Statement ownMessage(db, "Select 1 From Rirur Where IDRecord = ?");
    QSet<QByteArray> seen; // what this file brought without a UID
    const int total = qMax(1, int(items.size()));
    int done = 0;
    qsizetype index = -1;
    char date[16], time[16];
    while (!ahead.empty()) {
        const Batch batch = ahead.front().get();
        ahead.pop_front();
        refill();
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
            if (const QByteArrayView own = Uids::ownKey(it.uid, "Rirur"); !own.isEmpty() && hadMessages) {
                bool ok = false;
                const qint64 id = own.toLongLong(&ok);
                if (ok && ownMessage.integer(1, id).any()) {
                    ++sum.present;
                    continue;
                }
            }
            const bool foreign = !it.uid.isEmpty() && Uids::ownKey(it.uid, "Recs").isEmpty()
                && Uids::ownKey(it.uid, "Rirur").isEmpty();
            QByteArray digest;
            if (it.kind == Parsed::Record) {
                QString group = "001";
                for (const QString &name : it.categories) {
                    const QString n = name.trimmed();
                    if (n.isEmpty() || n == overdue || group != "001")
                        continue;
                    if (!groups.contains(n)) {
                        const QString k = keys.next();
                        db.exec("Insert Into RecType (IDVlad, NameType) Values (?, ?)", {k, n});
                        groups.insert(n, k);
                    }
                    group = groups.value(n);
                }
                const QDate &d = it.when.date;
                std::snprintf(date, sizeof date, "%04d-%02d-%02d", d.year(), d.month(), d.day());
                const bool timed = it.when.time.isValid();
                if (timed) {
                    const QTime &t = it.when.time;
                    std::snprintf(time, sizeof time, "%02d:%02d:%02d", t.hour(), t.minute(), t.second());
                }
                if (it.uid.isEmpty()) {
                    const QByteArray same = QByteArray("r|") + date + '|' + (timed ? time : "") + '|' + it.body;
                    if (seen.contains(same)
                        || (hadRecords && bindSame(sameRecord, date, timed ? time : nullptr, it.body).any())) {
                        ++sum.present;
                        continue;
                    }
                    seen.insert(same);
                }
                QByteArray key(Uids::ownKey(it.uid, "Recs").toByteArray());
                if (key.isEmpty())
                    key = keys.next().toUtf8();
                const QByteArray groupKey = group.toUtf8();
                addRecord.text(1, date)
                    .integer(4, it.state)
                    .text(5, groupKey)
                    .integer(6, it.important ? 1 : 0)
                    .text(7, key);
                if (timed)
                    addRecord.text(2, time);
                if (it.hasBody)
                    addRecord.text(3, it.body);
                addRecord.run();
                uids.remember(it.uid, "Recs", key);
                if (foreign) {
                    digest = Originals::Digest()
                                 .add(date)
                                 .add(timed ? QByteArrayView(time) : QByteArrayView())
                                 .add(it.hasBody ? QByteArrayView(it.body) : QByteArrayView())
                                 .add(it.state)
                                 .add(groupKey)
                                 .add(it.important ? 1 : 0)
                                 .hex();
                    keepOriginal(originals, db, data, items, item, moved, "Recs", key, digest);
                }
            } else {
                const CrierRules::Fields &f = it.fields;
                const QByteArray fdata = f.data.toUtf8(), ftimes = f.times.toUtf8();
                if (it.uid.isEmpty()) {
                    const QByteArray same = "m|" + QByteArray::number(f.typeMess) + '|' + fdata + '|' + ftimes + '|'
                        + QByteArray::number(f.num) + '|' + QByteArray::number(f.mon) + '|' + QByteArray::number(f.day)
                        + '|' + it.body;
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
                addMessage.integer(1, f.typeMess)
                    .integer(5, f.num)
                    .integer(6, f.mon)
                    .integer(7, f.hour)
                    .integer(8, f.min)
                    .integer(9, f.day);
                if (!f.data.isNull())
                    addMessage.text(2, fdata);
                if (!f.times.isNull())
                    addMessage.text(3, ftimes);
                if (it.hasBody)
                    addMessage.text(4, it.body);
                addMessage.run();
                uids.remember(it.uid, "Rirur", {});
                if (foreign) {
                    const QByteArray id = QByteArray::number(sqlite3_last_insert_rowid(db.handle()));
                    digest = Originals::Digest()
                                 .add(f.typeMess)
                                 .add(fdata)
                                 .add(ftimes)
                                 .add(it.hasBody ? QByteArrayView(it.body) : QByteArrayView())
                                 .add(f.num)
                                 .add(f.mon)
                                 .add(f.hour)
                                 .add(f.min)
                                 .add(f.day)
                                 .hex();
                    keepOriginal(originals, db, data, items, item, moved, "Rirur", id, digest);
                }
            }
            ++sum.added;
        }
    }
    if (canceled())
        throw DbError(
            QCoreApplication::translate("ICal", "Импорт календаря %1 прерван. Ничего не изменено.").arg(path));
    db.runOverdueRule();
    recIndexes.restore();
    messIndexes.restore();
    tx.commit();
    if (progress)
        progress(100);
    return sum;
}
}
