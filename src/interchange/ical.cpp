#include "interchange/ical.h"

#include "crier/rules.h"
#include "interchange/icallib.h"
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
        throw DbError(QStringLiteral("Не удалось открыть файл %1: %2").arg(path, f.errorString()));
    if (f.size() > kMaxFile)
        throw DbError(QStringLiteral("Файл %1 слишком велик для импорта.").arg(path));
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
// from its BEGIN line to the end of its END line, and the line it starts at. An item
// that breaks the structure or a bound has the line and reason why: it is skipped and
// counted, the rest of the file still comes in.
struct Item {
    qsizetype begin = 0, end = 0;
    int line = 0;
    enum Type { Other, Zone, Event, Todo } type = Other;
    QByteArray uid;
    bool moved = false; // an instance of a series moved elsewhere (RECURRENCE-ID)
    int props = 0, rules = 0;
    int badLine = 0;
    QString bad;
    void fail(int l, const QString &why)
    {
        if (!badLine) {
            badLine = l;
            bad = why;
        }
    }
};

// Bounds on what one item may hold: the parser's work and memory stay in proportion to
// the file, whatever a hostile one holds.
constexpr int kMaxDepth = 16;           // VCALENDAR > VEVENT > VALARM is 3
constexpr int kMaxProps = 20000;        // properties of one item
constexpr int kMaxRules = 16;           // RRULE and EXRULE lines of one item
constexpr qsizetype kMaxLine = 4 << 20; // one unfolded line
constexpr qsizetype kKeepValue = 1024;  // of a value the check itself reads

bool isNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

// A logical line as the check reads it: RFC 5545 unfolds before anything else, so a
// property folded anywhere, inside its parameters too, is one line.
struct Logical {
    bool active = false;
    int line = 0;
    qsizetype start = 0, end = 0; // start of its first physical line; after the last physical line's line end
    qsizetype length = 0;
    QByteArray name;
    QByteArray value; // its first kKeepValue bytes
    bool property = false, needColon = false, quoted = false, nul = false;
};

// Reads on in the parameters for the colon that ends them, outside double quotes.
void seekColon(Logical &l, QByteArrayView part)
{
    for (qsizetype i = 0; i < part.size(); ++i) {
        if (part[i] == '"') {
            l.quoted = !l.quoted;
        } else if (part[i] == ':' && !l.quoted) {
            l.needColon = false;
            l.value = part.sliced(i + 1).first(qMin(kKeepValue, part.size() - i - 1)).toByteArray();
            return;
        }
    }
}

struct Scan {
    QList<Item> items;
    int refusedLine = 0;
    QString why;
};

// The structure libical forgives: lines "NAME[;params]:value", BEGIN and END pairing up,
// items inside VCALENDARs (as many as the file has). One pass over the bytes. The file
// is refused only when it is no calendar at all.
Scan scan(const QByteArray &data)
{
    Scan s;
    const char *p = data.constData();
    const qsizetype n = data.size();
    QList<QByteArray> open; // the first kMaxDepth names
    int depth = 0, calendars = 0, lineNo = 0;
    bool inCalendar = false;
    Item cur;
    Logical l;
    auto refuse = [&](int line, const QString &why) {
        s.refusedLine = line;
        s.why = why;
    };
    auto finish = [&]() {
        if (!l.active)
            return;
        l.active = false;
        if (!l.property || l.needColon) {
            if (depth >= 2)
                cur.fail(l.line, QStringLiteral("строка не является свойством iCalendar"));
            else if (calendars == 0 && depth == 0)
                refuse(l.line, QStringLiteral("строка не является свойством iCalendar"));
            return;
        }
        if (l.nul && depth >= 2)
            cur.fail(l.line, QStringLiteral("в строке нулевой байт"));
        if (l.length > kMaxLine && depth >= 2)
            cur.fail(l.line, QStringLiteral("строка длиннее %1 МБ").arg(kMaxLine >> 20));
        if (l.name == "BEGIN") {
            const QByteArray v = l.value.trimmed().toUpper();
            if (depth == 0) {
                if (v != "VCALENDAR" && calendars == 0) {
                    refuse(l.line, QStringLiteral("файл не начинается с BEGIN:VCALENDAR"));
                    return;
                }
                inCalendar = v == "VCALENDAR";
            }
            if (depth == 1 && inCalendar) {
                cur = Item();
                cur.begin = l.start;
                cur.line = l.line;
                cur.type = v == "VTIMEZONE" ? Item::Zone
                    : v == "VEVENT"         ? Item::Event
                    : v == "VTODO"          ? Item::Todo
                                            : Item::Other;
            }
            if (depth >= kMaxDepth)
                cur.fail(l.line, QStringLiteral("слишком глубокая вложенность разделов"));
            else
                open << v;
            ++depth;
            return;
        }
        if (l.name == "END") {
            const QByteArray v = l.value.trimmed().toUpper();
            if (depth == 0)
                return; // a stray END after a calendar
            if (depth > open.size()) {
                --depth; // deeper than anything is read: not checked
                return;
            }
            if (open.last() != v) {
                const qsizetype at = open.lastIndexOf(v);
                if (depth >= 2)
                    cur.fail(l.line, QStringLiteral("«END:%1» не закрывает открытый раздел").arg(QString::fromUtf8(v)));
                if (at < 0 || (at < 1 && depth >= 2))
                    return; // closes nothing open (or would close the calendar inside an item)
                while (open.size() > at + 1) {
                    open.removeLast();
                    --depth;
                    if (depth == 1) {
                        cur.end = l.end;
                        s.items << cur;
                    }
                }
            }
            open.removeLast();
            --depth;
            if (depth == 1 && inCalendar) {
                cur.end = l.end;
                s.items << cur;
            } else if (depth == 0 && inCalendar) {
                ++calendars;
                inCalendar = false;
            }
            return;
        }
        if (depth == 0) {
            if (calendars == 0)
                refuse(l.line, QStringLiteral("свойство вне раздела BEGIN:VCALENDAR"));
            return;
        }
        if (depth < 2 || !inCalendar)
            return;
        if (++cur.props > kMaxProps)
            cur.fail(l.line, QStringLiteral("больше %1 свойств в одном элементе").arg(kMaxProps));
        if (depth == 2) {
            if (l.name == "UID" && cur.uid.isEmpty())
                cur.uid = l.value.trimmed();
            else if (l.name == "RECURRENCE-ID")
                cur.moved = true;
            else if ((l.name == "RRULE" || l.name == "EXRULE") && ++cur.rules > kMaxRules)
                cur.fail(l.line, QStringLiteral("больше %1 правил повторения в одном элементе").arg(kMaxRules));
        } else if (depth == 3 && cur.type == Item::Zone && l.name == "RRULE") {
            // A zone's changes are expanded year by year up to the times converted: a
            // yearly rule (as every real zone has) keeps that to a few a year.
            const QByteArray r = l.value.toUpper();
            if (!r.contains("FREQ=YEARLY") || r.contains("BYHOUR") || r.contains("BYMINUTE") || r.contains("BYSECOND")
                || r.contains("BYYEARDAY") || r.contains("BYWEEKNO") || r.size() > 200)
                cur.fail(l.line, QStringLiteral("правило часового пояса не ежегодное"));
        }
    };
    qsizetype pos = 0;
    if (data.startsWith("\xEF\xBB\xBF"))
        pos = 3;
    while (pos < n && !s.refusedLine) {
        ++lineNo;
        const char *nl = static_cast<const char *>(memchr(p + pos, '\n', size_t(n - pos)));
        const qsizetype lineEnd = nl ? nl - p : n;
        QByteArrayView line(p + pos, lineEnd - pos);
        const qsizetype lineStart = pos;
        pos = lineEnd + 1;
        while (line.endsWith('\r'))
            line.chop(1); // CR LF, and CR CR LF as some converters write
        const bool hasNul = memchr(line.data(), '\0', size_t(line.size())) != nullptr;
        if (!line.isEmpty() && (line[0] == ' ' || line[0] == '\t')) {
            if (!l.active)
                continue;
            const QByteArrayView more = line.sliced(1);
            l.length += more.size();
            l.end = qMin(pos, n);
            l.nul = l.nul || hasNul;
            if (l.needColon)
                seekColon(l, more);
            else if (l.value.size() < kKeepValue)
                l.value += more.first(qMin(kKeepValue - l.value.size(), more.size()));
            continue;
        }
        finish();
        if (s.refusedLine)
            break;
        if (line.trimmed().isEmpty())
            continue;
        l = Logical();
        l.active = true;
        l.line = lineNo;
        l.end = qMin(pos, n);
        l.length = line.size();
        l.nul = hasNul;
        l.start = lineStart;
        qsizetype i = 0;
        while (i < line.size() && isNameChar(line[i]))
            ++i;
        l.name = line.first(i).toByteArray().toUpper();
        l.property = i > 0 && i < line.size() && (line[i] == ':' || line[i] == ';');
        if (l.property && line[i] == ':') {
            l.value = line.sliced(i + 1).first(qMin(kKeepValue, line.size() - i - 1)).toByteArray();
        } else if (l.property) {
            l.needColon = true;
            seekColon(l, line.sliced(i + 1));
        }
    }
    finish();
    if (s.refusedLine)
        return s;
    if (depth >= 2) {
        cur.fail(lineNo, QStringLiteral("раздел %1 не закрыт").arg(QString::fromUtf8(open.value(1))));
        cur.end = n;
        s.items << cur;
    }
    if (depth >= 1 && inCalendar)
        ++calendars; // a calendar not closed: what it holds is still read
    if (calendars == 0)
        refuse(qMax(1, lineNo), QStringLiteral("в файле нет календаря"));
    return s;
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
    enum Kind { Skip, Record, Message, Present, Failed } kind = Skip;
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

// The message text: the title, then the place, then the description; a description that
// begins with the title (as this program writes a text of several lines) stands for both.
QByteArray bodyOf(icalcomponent *c, bool &has)
{
    const QByteArray summary(icalcomponent_get_summary(c)), location(icalcomponent_get_location(c)),
        description(icalcomponent_get_description(c));
    QByteArrayList parts;
    if (!description.isEmpty() && !summary.isEmpty() && description.startsWith(summary)
        && (description.size() == summary.size() || description[summary.size()] == '\n')) {
        parts << description;
        if (!location.isEmpty())
            parts.insert(1, location);
    } else {
        for (const QByteArray *p : {&summary, &location, &description})
            if (!p->isEmpty())
                parts << *p;
    }
    has = !parts.isEmpty() || icalcomponent_get_first_property(c, ICAL_SUMMARY_PROPERTY)
        || icalcomponent_get_first_property(c, ICAL_DESCRIPTION_PROPERTY);
    QByteArray out = parts.join('\n');
    // A line end in a value arrives as CR LF from some writers: the text keeps LF only.
    out.replace("\r\n", "\n");
    return out;
}

// The alarm's offset from the start in seconds (negative: before); 0 when it has none
// relative to the start.
// A duration as some write it, without its T ("-P300S"), in seconds; nullopt when it is none.
std::optional<int> lenientDuration(QByteArrayView v)
{
    static const QRegularExpression re(
        QStringLiteral("^([+-]?)P(?:(\\d+)W)?(?:(\\d+)D)?T?(?:(\\d+)H)?(?:(\\d+)M)?(?:(\\d+)S)?$"));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(v.trimmed()));
    if (!m.hasMatch())
        return std::nullopt;
    const qint64 secs = m.captured(2).toLongLong() * 604800 + m.captured(3).toLongLong() * 86400
        + m.captured(4).toLongLong() * 3600 + m.captured(5).toLongLong() * 60 + m.captured(6).toLongLong();
    return int(qMin<qint64>(secs, 400 * 86400)) * (m.captured(1) == "-" ? -1 : 1);
}

// The alarm's offset from the start in seconds (negative: before); 0 when it has none
// relative to the start.
int alarmOffset(icalcomponent *alarm)
{
    icalproperty *t = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
    if (!t) {
        // libical drops a trigger it cannot read and says so in a property of its own.
        for (icalproperty *e = icalcomponent_get_first_property(alarm, ICAL_XLICERROR_PROPERTY); e;
             e = icalcomponent_get_next_property(alarm, ICAL_XLICERROR_PROPERTY)) {
            char *raw = icalproperty_as_ical_string_r(e);
            QByteArray l(raw);
            icalmemory_free_buffer(raw);
            l.replace("\r\n ", "").replace("\r\n", "");
            static constexpr QByteArrayView mark = "TRIGGER property. Removing entire property: ";
            if (const qsizetype at = l.indexOf(mark); at >= 0)
                if (const auto secs = lenientDuration(QByteArrayView(l).sliced(at + mark.size())))
                    return *secs;
        }
        return 0;
    }
    const icaltriggertype trig = icalproperty_get_trigger(t);
    if (!icaltime_is_null_time(trig.time))
        return 0; // an absolute time: see the caller
    if (icalparameter *rel = icalproperty_get_first_parameter(t, ICAL_RELATED_PARAMETER))
        if (icalparameter_get_related(rel) == ICAL_RELATED_END)
            return 0;
    return qBound(-400 * 86400, icaldurationtype_as_int(trig.duration), 400 * 86400);
}

Parsed extract(icalcomponent *c, const QDate &today)
{
    Parsed out;
    const icalcomponent_kind kind = icalcomponent_isa(c);
    if (kind != ICAL_VTODO_COMPONENT && kind != ICAL_VEVENT_COMPONENT)
        return out;
    out.uid = QByteArray(icalcomponent_get_uid(c));
    out.body = bodyOf(c, out.hasBody);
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
            // libical gives each name of a list apart, its escapes undone.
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

    // A reminder: its start moved by the alarm's offset is the time of day, its
    // recurrence the kind.
    When start = local(icalcomponent_get_dtstart(c));
    if (!start.isValid())
        return out;
    if (!start.time.isValid())
        start.time = QTime(0, 0);
    QDateTime at(start.date, start.time);
    if (icalproperty *t = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
        t && !rrule && !icaltime_is_null_time(icalproperty_get_trigger(t).time)) {
        const When abs = local(icalproperty_get_trigger(t).time);
        if (abs.isValid())
            at = QDateTime(abs.date, abs.time.isValid() ? abs.time : QTime(0, 0));
    } else {
        at = at.addSecs(alarmOffset(alarm));
    }
    const int dayShift = int(start.date.daysTo(at.date()));
    const QDate first = at.date();
    int mk = CrierRules::OneTime, weekday = CrierRules::weekdayNumber(first), mday = first.day(), month = first.month();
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
        // A rule's days are the start's; the alarm's offset moves them with it.
        auto shifted = [&](int m, int d) {
            const QDate x = QDate(2001, m, qMin(d, QDate(2001, m, 1).daysInMonth())).addDays(dayShift);
            return x;
        };
        mk = 0;
        if (plain) {
            if (r.freq == ICAL_DAILY_RECURRENCE && days == 0 && mdays == 0 && months == 0) {
                mk = CrierRules::Daily;
            } else if (r.freq == ICAL_WEEKLY_RECURRENCE && days <= 1 && mdays == 0 && months == 0) {
                if (days == 1 && icalrecurrencetype_day_position(r.by_day[0]) == 0)
                    weekday = (int(icalrecurrencetype_day_day_of_week(r.by_day[0])) - 1 + dayShift % 7 + 7) % 7 + 1;
                if (days == 0 || icalrecurrencetype_day_position(r.by_day[0]) == 0)
                    mk = CrierRules::Weekly;
            } else if (r.freq == ICAL_MONTHLY_RECURRENCE && days == 0 && mdays <= 1 && months == 0) {
                if (mdays == 1 && r.by_month_day[0] >= 1 && r.by_month_day[0] <= 31)
                    mday = shifted(1, r.by_month_day[0]).day();
                else if (mdays == 1)
                    mday = 0;
                mk = mday >= 1 && mday <= 31 ? CrierRules::Monthly : 0;
            } else if (r.freq == ICAL_YEARLY_RECURRENCE && days == 0 && mdays <= 1 && months <= 1) {
                int m = months == 1 ? r.by_month[0] : start.date.month();
                int d = mdays == 1 ? r.by_month_day[0] : start.date.day();
                if (m >= 1 && m <= 12 && d >= 1 && d <= 31) {
                    const QDate x = shifted(m, d);
                    month = x.month();
                    mday = m == 2 && d == 29 && dayShift == 0 ? 29 : x.day();
                    mk = CrierRules::Yearly;
                }
            }
        }
        if (mk == 0)
            return out;
    }
    out.fields = CrierRules::encode(mk, first, QTime(at.time().hour(), at.time().minute()), weekday, mday, month);
    out.kind = Parsed::Message;
    return out;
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
            throw DbError(QStringLiteral("В папке %1 нет файлов календаря (*.ics).").arg(path));
    } else {
        paths << path;
    }
    qint64 total = 0;
    int line = 1;
    for (const QString &p : std::as_const(paths)) {
        QByteArray one = TextCodec::toUtf8(readBounded(p));
        total += one.size();
        if (total > kMaxFile)
            throw DbError(QStringLiteral("Файл %1 слишком велик для импорта.").arg(p));
        s.files << qMakePair(line, p);
        if (!one.endsWith('\n'))
            one += "\r\n";
        line += int(one.count('\n'));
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
        throw DbError(QStringLiteral("Не удалось записать файл %1: %2").arg(path, file.errorString()));
    QByteArray out = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quillmere//Quillmere 7//RU\r\n";
    out.reserve(2 << 20);
    auto flush = [&](bool always) {
        if ((always || out.size() > (1 << 20)) && file.write(out) != out.size())
            throw DbError(QStringLiteral("Не удалось записать файл %1: %2").arg(path, file.errorString()));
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
        const QString title = QCoreApplication::translate("Exchange", "День рождения: %1");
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
        throw DbError(QStringLiteral("Не удалось записать файл %1: %2").arg(path, file.errorString()));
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
        throw DbError(QStringLiteral("Файл %1 не является календарём iCalendar: строка %2, %3. Ничего не изменено.")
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
            throw DbError(QStringLiteral("Импорт календаря %1 прерван. Ничего не изменено.").arg(path));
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
        throw DbError(QStringLiteral("Импорт календаря %1 прерван. Ничего не изменено.").arg(path));
    db.runOverdueRule();
    recIndexes.restore();
    messIndexes.restore();
    tx.commit();
    if (progress)
        progress(100);
    return sum;
}
}
