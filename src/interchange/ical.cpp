#include "interchange/ical.h"

#include "crier/rules.h"
#include "interchange/icallib.h"
#include "interchange/uids.h"
#include "platform/clock.h"
#include "platform/lazylibrary.h"
#include "store/database.h"
#include "store/dates.h"
#include "store/dberror.h"
#include "store/recordid.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QSqlQuery>
#include <QTimeZone>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <future>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

extern "C" {
#include <libical/ical.h>
}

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

// A time of the file as a local day and time of day (no time for a date value):
// floating and date values as they are, UTC and zoned values converted.
struct When {
    QDate date;
    QTime time;
    bool isValid() const { return date.isValid(); }
};
When local(icaltimetype t)
{
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t))
        return {};
    const QDate d(t.year, t.month, t.day);
    if (t.is_date)
        return {d, QTime()};
    if (!t.zone && !icaltime_is_utc(t))
        return {d, QTime(t.hour, t.minute, t.second)};
    const time_t secs = icaltime_as_timet_with_zone(t, t.zone ? t.zone : icaltimezone_get_utc_timezone());
    const QDateTime l = QDateTime::fromSecsSinceEpoch(qint64(secs)).toLocalTime();
    return {l.date(), l.time()};
}

QString text(const char *s)
{
    return s ? QString::fromUtf8(s) : QString();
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

// One top-level item of the calendar (a VTODO, a VEVENT, a VTIMEZONE, ...): its bytes
// from its BEGIN line to the end of its END line, and the line it starts at.
struct Item {
    qsizetype begin = 0, end = 0;
    int line = 0;
    bool zone = false;
    bool event = false, todo = false;
};

bool isNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

QByteArrayView trimmedUpper(QByteArrayView v, QByteArray &buf)
{
    buf = v.trimmed().toByteArray().toUpper();
    return buf;
}

// The structure libical forgives: every unfolded line is "NAME[;params]:value", BEGIN/END
// pair up, and there is one VCALENDAR. Returns the number of the first line that breaks
// it, or 0, and finds the calendar's items on the way (one pass over the bytes).
int scan(const QByteArray &data, QList<Item> &items, QString *why)
{
    const char *p = data.constData();
    const qsizetype n = data.size();
    QList<QByteArray> open;
    QByteArray name;
    Item cur;
    int calendars = 0, lineNo = 0;
    for (qsizetype pos = 0; pos <= n;) {
        ++lineNo;
        const char *nl = static_cast<const char *>(memchr(p + pos, '\n', size_t(n - pos)));
        const qsizetype lineEnd = nl ? nl - p : n;
        QByteArrayView l(p + pos, lineEnd - pos);
        const qsizetype lineStart = pos;
        pos = lineEnd + 1;
        if (l.endsWith('\r'))
            l.chop(1);
        if (memchr(l.data(), '\0', size_t(l.size()))) {
            *why = QCoreApplication::translate("ICal", "в строке нулевой байт");
            return lineNo;
        }
        if (l.isEmpty() || l[0] == ' ' || l[0] == '\t')
            continue; // folded continuation or blank
        qsizetype i = 0;
        while (i < l.size() && isNameChar(l[i]))
            ++i;
        const bool property = i > 0 && i < l.size()
            && (l[i] == ':' || (l[i] == ';' && memchr(l.data() + i, ':', size_t(l.size() - i))));
        if (!property) {
            *why = QCoreApplication::translate("ICal", "строка не является свойством iCalendar");
            return lineNo;
        }
        const QByteArrayView prop = l.first(i);
        if (l[i] == ':' && prop.compare("BEGIN", Qt::CaseInsensitive) == 0) {
            trimmedUpper(l.sliced(i + 1), name);
            if (open.isEmpty() && (name != "VCALENDAR" || calendars > 0)) {
                *why = calendars > 0 ? QCoreApplication::translate("ICal", "второй календарь в одном файле")
                                     : QCoreApplication::translate("ICal", "файл не начинается с BEGIN:VCALENDAR");
                return lineNo;
            }
            if (open.size() == 1)
                cur = {lineStart, 0, lineNo, name == "VTIMEZONE", name == "VEVENT", name == "VTODO"};
            open << name;
        } else if (l[i] == ':' && prop.compare("END", Qt::CaseInsensitive) == 0) {
            if (open.isEmpty() || open.last() != trimmedUpper(l.sliced(i + 1), name)) {
                *why = QCoreApplication::translate("ICal", "«%1» не закрывает открытый раздел")
                           .arg(QString::fromUtf8(l.toByteArray()));
                return lineNo;
            }
            open.removeLast();
            if (open.size() == 1) {
                cur.end = qMin(pos, n);
                items << cur;
            } else if (open.isEmpty()) {
                ++calendars;
            }
        } else if (open.isEmpty()) {
            *why = QCoreApplication::translate("ICal", "свойство вне раздела BEGIN:VCALENDAR");
            return lineNo;
        }
    }
    if (calendars == 0 || !open.isEmpty()) {
        *why = !open.isEmpty()
            ? QCoreApplication::translate("ICal", "раздел %1 не закрыт").arg(QString::fromUtf8(open.last()))
            : QCoreApplication::translate("ICal", "в файле нет календаря");
        return lineNo;
    }
    return 0;
}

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

// What an item of the file brings, read on a parsing thread: nothing here touches the
// database, and every text is the file's UTF-8 as it stands.
struct Parsed {
    enum Kind { Skip, Record, Message, Present } kind = Skip;
    QByteArray uid;
    QByteArray body;
    bool hasBody = false;
    // A record:
    When when;
    QStringList categories;
    int state = 0;
    bool important = false;
    // A message:
    CrierRules::Fields fields;
};

Parsed extract(icalcomponent *c, const QDate &today)
{
    Parsed out;
    const icalcomponent_kind kind = icalcomponent_isa(c);
    if (kind != ICAL_VTODO_COMPONENT && kind != ICAL_VEVENT_COMPONENT)
        return out;
    out.uid = QByteArray(icalcomponent_get_uid(c));
    const char *summary = icalcomponent_get_summary(c);
    const char *description = icalcomponent_get_description(c);
    const char *body = description && *description ? description : summary;
    out.hasBody = body != nullptr; // neither there: the text stays NULL
    out.body = QByteArray(body);
    icalproperty *rrule = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY);
    icalcomponent *alarm = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT);
    const bool reminder = kind == ICAL_VEVENT_COMPONENT && alarm;

    if (!reminder) {
        if (rrule)
            return out;
        When when = local(kind == ICAL_VTODO_COMPONENT ? icalcomponent_get_due(c) : icaltime_null_time());
        if (!when.isValid())
            when = local(icalcomponent_get_dtstart(c));
        if (!when.isValid())
            when = {today, QTime()};
        out.when = when;
        for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_CATEGORIES_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_CATEGORIES_PROPERTY))
            out.categories << text(icalproperty_get_categories(p));
        switch (icalcomponent_get_status(c)) {
        case ICAL_STATUS_COMPLETED: out.state = 2; break;
        case ICAL_STATUS_NEEDSACTION:
        case ICAL_STATUS_INPROCESS: out.state = 1; break;
        default: break;
        }
        icalproperty *prio = icalcomponent_get_first_property(c, ICAL_PRIORITY_PROPERTY);
        const int p = prio ? icalproperty_get_priority(prio) : 0;
        out.important = p >= 1 && p <= 4;
        out.kind = Parsed::Record;
        return out;
    }

    // A reminder: its start is the time of day, its recurrence the kind.
    const When start = local(icalcomponent_get_dtstart(c));
    if (!start.isValid() || !start.time.isValid())
        return out;
    int mk = CrierRules::OneTime, weekday = CrierRules::weekdayNumber(start.date), mday = start.date.day(),
        month = start.date.month();
    if (rrule) {
        icalrecurrencetype r = icalproperty_get_rrule(rrule);
        auto count = [](const short *a, int max) {
            int n = 0;
            while (n < max && a[n] != ICAL_RECURRENCE_ARRAY_MAX)
                ++n;
            return n;
        };
        const bool plain = r.interval <= 1 && r.count == 0 && icaltime_is_null_time(r.until)
            && count(r.by_second, ICAL_BY_SECOND_SIZE) == 0 && count(r.by_minute, ICAL_BY_MINUTE_SIZE) == 0
            && count(r.by_hour, ICAL_BY_HOUR_SIZE) == 0 && count(r.by_year_day, ICAL_BY_YEARDAY_SIZE) == 0
            && count(r.by_week_no, ICAL_BY_WEEKNO_SIZE) == 0 && count(r.by_set_pos, ICAL_BY_SETPOS_SIZE) == 0;
        const int days = count(r.by_day, ICAL_BY_DAY_SIZE), mdays = count(r.by_month_day, ICAL_BY_MONTHDAY_SIZE),
                  months = count(r.by_month, ICAL_BY_MONTH_SIZE);
        mk = 0;
        if (plain) {
            if (r.freq == ICAL_DAILY_RECURRENCE && days == 0 && mdays == 0 && months == 0) {
                mk = CrierRules::Daily;
            } else if (r.freq == ICAL_WEEKLY_RECURRENCE && days <= 1 && mdays == 0 && months == 0) {
                if (days == 1 && icalrecurrencetype_day_position(r.by_day[0]) == 0)
                    weekday = int(icalrecurrencetype_day_day_of_week(r.by_day[0]));
                if (days == 0 || icalrecurrencetype_day_position(r.by_day[0]) == 0)
                    mk = CrierRules::Weekly;
            } else if (r.freq == ICAL_MONTHLY_RECURRENCE && days == 0 && mdays <= 1 && months == 0) {
                if (mdays == 1)
                    mday = r.by_month_day[0];
                mk = mday >= 1 && mday <= 31 ? CrierRules::Monthly : 0;
            } else if (r.freq == ICAL_YEARLY_RECURRENCE && days == 0 && mdays <= 1 && months <= 1) {
                if (mdays == 1)
                    mday = r.by_month_day[0];
                if (months == 1)
                    month = r.by_month[0];
                mk = mday >= 1 && mday <= 31 && month >= 1 && month <= 12 ? CrierRules::Yearly : 0;
            }
        }
        if (mk == 0)
            return out;
    }
    out.fields
        = CrierRules::encode(mk, start.date, QTime(start.time.hour(), start.time.minute()), weekday, mday, month);
    out.kind = Parsed::Message;
    return out;
}
}

namespace {
void needLibrary()
{
    QString why;
    if (!ICalLib::library().load(&why))
        throw DbError(why + ".");
}
}

namespace ICal {
void exportFile(DataBase &db, const QString &path, const Progress &progress)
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

    const icaltimetype stamp
        = icaltime_from_timet_with_zone(time_t(Clock::now().toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());
    icalproperty_set_dtstamp(props.dtstamp, stamp);
    QByteArray uid, line;
    {
        Rows recs(db,
                  "Select IDRec, Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey From Recs Order By Data, Times");
        while (recs.next()) {
            out += "BEGIN:VTODO\r\n";
            const QByteArrayView key = recs.text(7);
            uid = "Recs-";
            if (key.isEmpty())
                uid += "id" + recs.text(0).toByteArray();
            else
                uid += key;
            uid += kSuffix;
            icalproperty_set_uid(props.uid, uid.constData());
            emit_(props.uid);
            emit_(props.dtstamp);
            const QDate d = storedDate(recs.text(1));
            const QTime t = storedTime(recs.text(2));
            if (d.isValid()) {
                icalproperty_set_due(props.due, floating(d, t, t.isValid()));
                emit_(props.due);
            }
            // The summary is a title of one line (readers refuse more); the description is whole.
            const QByteArrayView full = recs.text(3);
            const qsizetype nl = full.indexOf('\n');
            line = nl < 0 ? full.toByteArray() : full.first(nl).toByteArray();
            icalproperty_set_summary(props.summary, line.constData());
            emit_(props.summary);
            line = full.toByteArray();
            icalproperty_set_description(props.description, line.constData());
            emit_(props.description);
            const qint64 state = recs.integer(4);
            const QByteArrayView group = recs.text(5);
            if (group != "001")
                if (const auto g = groups.constFind(group.toByteArray()); g != groups.cend()) {
                    icalproperty_set_categories(props.categories, g->constData());
                    emit_(props.categories);
                }
            if (state == 3) {
                icalproperty_set_categories(props.categories, overdue.constData());
                emit_(props.categories);
            }
            if (state == 1 || state == 3)
                emit_(props.needsAction);
            else if (state == 2)
                emit_(props.completed);
            if (recs.integer(6) != 0)
                emit_(props.priority);
            out += "END:VTODO\r\n";
            flush(false);
            step();
        }
    }

    const QDate today = Clock::today();
    {
        Rows mess(db,
                  "Select IDRecord, TypeMess, Data, Message, Hour, Min, Day, Num, Mon From Rirur Order By IDRecord");
        while (mess.next()) {
            const int kind = int(mess.integer(1));
            const int hour = int(mess.integer(4)), min = int(mess.integer(5));
            const int day = int(mess.integer(6)), num = int(mess.integer(7)), mon = int(mess.integer(8));
            const QDate start = kind == CrierRules::OneTime ? Dates::fromShortText(QString::fromUtf8(mess.text(2)))
                                                            : firstDate(kind, day, num, mon, today);
            if (!start.isValid() || kind < 1 || kind > 5 || hour < 0 || min < 0) {
                step();
                continue; // a message no rule would ever show
            }
            out += "BEGIN:VEVENT\r\n";
            uid = "Rirur-" + mess.text(0).toByteArray() + kSuffix;
            icalproperty_set_uid(props.uid, uid.constData());
            emit_(props.uid);
            emit_(props.dtstamp);
            icalproperty_set_dtstart(props.dtstart, floating(start, QTime(hour, min), true));
            emit_(props.dtstart);
            const QByteArrayView full = mess.text(3);
            const qsizetype nl = full.indexOf('\n');
            line = nl < 0 ? full.toByteArray() : full.first(nl).toByteArray();
            icalproperty_set_summary(props.summary, line.constData());
            emit_(props.summary);
            const QByteArray body = full.toByteArray();
            icalproperty_set_description(props.description, body.constData());
            if (nl >= 0)
                emit_(props.description);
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
                emit_(props.rrule);
            }
            out += "BEGIN:VALARM\r\n";
            emit_(props.display);
            emit_(props.trigger);
            emit_(props.description);
            out += "END:VALARM\r\nEND:VEVENT\r\n";
            flush(false);
            step();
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

Summary importFile(DataBase &db, const QString &path, const Progress &progress)
{
    needLibrary();
    const QByteArray data = readBounded(path);
    QString why;
    QList<Item> items;
    if (const int line = scan(data, items, &why))
        throw DbError(QCoreApplication::translate(
                          "ICal", "Файл %1 не является календарём iCalendar: строка %2, %3. Ничего не изменено.")
                          .arg(path)
                          .arg(line)
                          .arg(why));
    icalerror_set_errors_are_fatal(0);

    auto parse = [&data](const Item &it, std::string &buf) {
        buf.assign(data.constData() + it.begin, size_t(it.end - it.begin));
        return icalparser_parse_string(buf.c_str());
    };
    // The file's time zones, wherever they stand in it.
    Comp zones(icalcomponent_new_vcalendar());
    {
        std::string buf;
        for (const Item &it : std::as_const(items))
            if (it.zone)
                if (icalcomponent *z = parse(it, buf)) {
                    if (icalcomponent_isa(z) == ICAL_VTIMEZONE_COMPONENT)
                        icalcomponent_add_component(zones.get(), z);
                    else
                        icalcomponent_free(z);
                }
    }
    // libical's parser is the dearest part: batches of items are parsed and read on other
    // threads while this one files the items read before. Each batch parses its items alone,
    // inside a calendar of its own that holds copies of the zones, so zoned times resolve as
    // in the whole file, and frees each as soon as it is read.
    const QDate today = Clock::today();
    constexpr qsizetype kBatch = 500;
    constexpr int kAhead = 3;
    using Batch = std::vector<Parsed>;
    auto parseBatch = [&items, &zones, parse, today](qsizetype from) {
        Comp cal(icalcomponent_new_clone(zones.get()));
        Batch out;
        std::string buf;
        for (qsizetype i = from; i < qMin(from + kBatch, items.size()); ++i) {
            if (items[i].zone) {
                out.emplace_back();
                out.back().kind = Parsed::Present; // neither added nor skipped
                continue;
            }
            icalcomponent *c = parse(items[i], buf);
            if (!c) {
                out.emplace_back();
                continue;
            }
            icalcomponent_add_component(cal.get(), c);
            out.push_back(extract(c, today));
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

    Summary sum;
    BigCache cache(db);
    Transaction tx(db);
    Uids uids(db);
    QHash<QString, QString> groups; // name -> key
    for (QSqlQuery q = db.exec("Select IDVlad, NameType From RecType"); q.next();)
        groups.insert(q.value(1).toString(), q.value(0).toString());
    const QString overdue = db.scalar("Select Name From Control Where Code = 3").toString();
    const qsizetype events = std::count_if(items.cbegin(), items.cend(), [](const Item &it) { return it.event; });
    const qsizetype todos = std::count_if(items.cbegin(), items.cend(), [](const Item &it) { return it.todo; });
    // Identifiers are looked up in the table only when it had rows before (see Uids).
    const bool hadRecords = db.exists("Select 1 From Recs Limit 1");
    DeferredIndexes recIndexes(db, "Recs", events + todos,
                               hadRecords ? QList<QByteArray>{"Recs_IDKey"} : QList<QByteArray>{});
    DeferredIndexes messIndexes(db, "Rirur", events);
    RecordKeys keys;
    Statement addRecord(
        db, "Insert Into Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) Values (?, ?, ?, ?, ?, ?, ?)");
    Statement addMessage(db,
                         "Insert Into Rirur (TypeMess, Data, Times, Message, Sound, Num, Mon, Hour, Min, Day, Year) "
                         "Values (?, ?, ?, ?, 'Default', ?, ?, ?, ?, ?, -1)");
    const int total = qMax(1, int(items.size()));
    int done = 0;
    char date[16], time[16];
    while (!ahead.empty()) {
        const Batch batch = ahead.front().get();
        ahead.pop_front();
        refill();
        for (const Parsed &it : batch) {
            if (progress && ++done % 500 == 0)
                progress(done * 100 / total);
            if (it.kind == Parsed::Present)
                continue; // a time zone
            if (it.kind == Parsed::Skip) {
                ++sum.skipped;
                continue;
            }
            if (!it.uid.isEmpty() && uids.known(it.uid)) {
                ++sum.present;
                continue;
            }
            if (it.kind == Parsed::Record) {
                QString group = "001";
                for (const QString &list : it.categories)
                    for (const QString &name : list.split(',', Qt::SkipEmptyParts)) {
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
                QByteArray key(Uids::ownKey(it.uid, "Recs").toByteArray());
                if (key.isEmpty())
                    key = keys.next().toUtf8();
                const QByteArray groupKey = group.toUtf8();
                const QDate &d = it.when.date;
                std::snprintf(date, sizeof date, "%04d-%02d-%02d", d.year(), d.month(), d.day());
                addRecord.text(1, date)
                    .integer(4, it.state)
                    .text(5, groupKey)
                    .integer(6, it.important ? 1 : 0)
                    .text(7, key);
                if (it.when.time.isValid()) {
                    const QTime &t = it.when.time;
                    std::snprintf(time, sizeof time, "%02d:%02d:%02d", t.hour(), t.minute(), t.second());
                    addRecord.text(2, time);
                }
                if (it.hasBody)
                    addRecord.text(3, it.body);
                addRecord.run();
                uids.remember(it.uid, "Recs", key);
            } else {
                const CrierRules::Fields &f = it.fields;
                const QByteArray fdata = f.data.toUtf8(), ftimes = f.times.toUtf8();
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
            }
            ++sum.added;
        }
    }
    db.runOverdueRule();
    recIndexes.restore();
    messIndexes.restore();
    tx.commit();
    if (progress)
        progress(100);
    return sum;
}
}
