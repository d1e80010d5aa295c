/*
 * Reduces one parsed VTODO or VEVENT to the plain values of a notebook record or a crier message.
 * extract() drives the rest: it reads the texts, then takes a VEVENT with an alarm as a message
 * and other items as records. For a message the start is moved by the alarm, and a recurrence rule
 * has to fit a daily, weekly, monthly or yearly kind. An item that fits neither comes back with
 * its kind still Skip.
 */
#include "interchange/icalread.h"

#include <QDateTime>
#include <QRegularExpression>

#include <optional>

namespace ICalRead {
When local(icaltimetype t)
{
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t))
        return {};
    const QDate d(t.year, t.month, t.day);
    if (t.is_date)
        return {d, QTime()};
    if (!t.zone && !icaltime_is_utc(t))
        return {d, QTime(t.hour, t.minute, t.second)};
    // Conversion can change the day as well as the hour: 22:00 UTC at an offset of +3 hours
    // becomes 01:00 of the next day.
    const time_t secs = icaltime_as_timet_with_zone(t, t.zone ? t.zone : icaltimezone_get_utc_timezone());
    const QDateTime l = QDateTime::fromSecsSinceEpoch(qint64(secs)).toLocalTime();
    return {l.date(), l.time()};
}

static QString text(const char *s)
{
    return s ? QString::fromUtf8(s) : QString();
}

namespace {
// The message text: the title, then the place, then the description; a description that
// begins with the title (as this program writes a text of several lines) stands for both.
QByteArray bodyOf(icalcomponent *c, bool &has)
{
    const QByteArray summary(icalcomponent_get_summary(c)), location(icalcomponent_get_location(c)),
        description(icalcomponent_get_description(c));
    QByteArrayList parts;
    // The title has to be a whole first line of the description: "Call" matches "Call" followed by
    // a line end, but not "Calling Anna".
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
    // An empty SUMMARY or DESCRIPTION still counts as a text, so a text that was emptied can be
    // told from one the item does not carry.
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
    // Absent groups capture an empty string, which converts to 0. For "-P1DT2H" the sum is 86400 +
    // 7200 = 93600, and the sign is applied below.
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
            // The string comes back folded, and a fold could split the marker or the duration, so
            // folds are undone before the search.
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

}

// The kind is set only once the other fields are complete, so each early return leaves it at Skip.
// The UID and the texts are filled before the choice between record and message, so a skipped
// VTODO or VEVENT still carries them.
Parsed extract(icalcomponent *c, const QDate &today)
{
    Parsed out;
    const icalcomponent_kind kind = icalcomponent_isa(c);
    if (kind != ICAL_VTODO_COMPONENT && kind != ICAL_VEVENT_COMPONENT)
        return out;
    out.uid = QByteArray(icalcomponent_get_uid(c));
    out.body = bodyOf(c, out.hasBody);
    out.summary = QByteArray(icalcomponent_get_summary(c)).replace("\r\n", "\n");
    out.location = QByteArray(icalcomponent_get_location(c)).replace("\r\n", "\n");
    out.description = QByteArray(icalcomponent_get_description(c)).replace("\r\n", "\n");
    icalproperty *rrule = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY);
    icalcomponent *alarm = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT);
    const bool reminder = kind == ICAL_VEVENT_COMPONENT && alarm;

    if (!reminder) {
        // A record has one date, so a repeating item without a reminder is skipped, as is a
        // repeating VTODO even with an alarm.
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
        // State 2 is completed and 1 is open; no status, or another one such as CANCELLED, leaves
        // 0.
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
    // An all-day start counts from midnight, so an alarm 15 minutes before it falls at 23:45 of
    // the previous day and dayShift becomes -1.
    if (!start.time.isValid())
        start.time = QTime(0, 0);
    QDateTime at(start.date, start.time);
    // An absolute trigger replaces the moment only for an item that does not repeat. With a rule,
    // alarmOffset() gives 0 for it and the message keeps the start's time.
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
        // The message kinds have no place for an interval, a count, an end date or finer BY parts;
        // dropping them would change when the message appears, so such a rule is refused.
        const bool plain = r.interval <= 1 && r.count == 0 && icaltime_is_null_time(r.until)
            && count(r.by_second, ICAL_BY_SECOND_SIZE) == 0 && count(r.by_minute, ICAL_BY_MINUTE_SIZE) == 0
            && count(r.by_hour, ICAL_BY_HOUR_SIZE) == 0 && count(r.by_year_day, ICAL_BY_YEARDAY_SIZE) == 0
            && count(r.by_week_no, ICAL_BY_WEEKNO_SIZE) == 0 && count(r.by_set_pos, ICAL_BY_SETPOS_SIZE) == 0;
        const int days = count(r.by_day, ICAL_BY_DAY_SIZE), mdays = count(r.by_month_day, ICAL_BY_MONTHDAY_SIZE),
                  months = count(r.by_month, ICAL_BY_MONTH_SIZE);
        // A rule's days are the start's; the alarm's offset moves them with it.
        auto shifted = [&](int m, int d) {
            // 2001 is not a leap year, and a day past the month's end is cut to its last one. Day
            // 1 of January with a shift of -1 gives 31 December, so a monthly rule gets day 31.
            const QDate x = QDate(2001, m, qMin(d, QDate(2001, m, 1).daysInMonth())).addDays(dayShift);
            return x;
        };
        mk = 0;
        if (plain) {
            if (r.freq == ICAL_DAILY_RECURRENCE && days == 0 && mdays == 0 && months == 0) {
                mk = CrierRules::Daily;
            } else if (r.freq == ICAL_WEEKLY_RECURRENCE && days <= 1 && mdays == 0 && months == 0) {
                // libical numbers the days from Sunday = 1. Adding 7 keeps the remainder from
                // going negative: Sunday with a shift of -1 gives (0 - 1 + 7) % 7 + 1 = 7,
                // Saturday.
                if (days == 1 && icalrecurrencetype_day_position(r.by_day[0]) == 0)
                    weekday = (int(icalrecurrencetype_day_day_of_week(r.by_day[0])) - 1 + dayShift % 7 + 7) % 7 + 1;
                if (days == 0 || icalrecurrencetype_day_position(r.by_day[0]) == 0)
                    mk = CrierRules::Weekly;
            } else if (r.freq == ICAL_MONTHLY_RECURRENCE && days == 0 && mdays <= 1 && months == 0) {
                // Days counted from the month's end, such as -1, lie outside 1 to 31: they give
                // mday 0 and the rule is refused.
                if (mdays == 1 && r.by_month_day[0] >= 1 && r.by_month_day[0] <= 31)
                    mday = shifted(1, r.by_month_day[0]).day();
                else if (mdays == 1)
                    mday = 0;
                mk = mday >= 1 && mday <= 31 ? CrierRules::Monthly : 0;
            } else if (r.freq == ICAL_YEARLY_RECURRENCE && days == 0 && mdays <= 1 && months <= 1) {
                // Parts the rule leaves out come from the unmoved start, because shifted() applies
                // the alarm's shift afterwards; taking them from first would move them twice.
                int m = months == 1 ? r.by_month[0] : start.date.month();
                int d = mdays == 1 ? r.by_month_day[0] : start.date.day();
                if (m >= 1 && m <= 12 && d >= 1 && d <= 31) {
                    const QDate x = shifted(m, d);
                    month = x.month();
                    // shifted() cuts 29 February to 28, so an unmoved 29 is put back here.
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

}
