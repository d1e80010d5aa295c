/*
 * Gives the program libical's C functions through one lazily loaded library object, so that the
 * code reading and writing calendars can call them by their usual names. One accessor holds the
 * library object, and a macro turns each line of the table below it into a forwarder that goes
 * through that accessor. Types and enums come from ical.h at build time, while the functions come
 * from the library found at run time, so the two must agree on signatures and struct layouts. The
 * table covers parsing, walking and building components, reading and setting properties, and time,
 * duration and recurrence arithmetic.
 */
#include "interchange/icallib.h"

#include "platform/lazylibrary.h"

#include <libical/ical.h>

// Every forwarder below reaches the library through this one accessor, so they share a single
// object and a single load state. The reference stays valid until static objects are destroyed at
// exit.
LazyLibrary &ICalLib::library()
{
    // A function-local static is built on the first call, and the language makes that safe when
    // several threads arrive at once, as readers on different threads can. QT_TRANSLATE_NOOP only
    // marks the phrase for translation and leaves the literal as it is. The phrase is in the
    // accusative, to fit as the object of a sentence, so a new wording must keep that case.
    static LazyLibrary lib(QM_LIBICAL_SONAME, QT_TRANSLATE_NOOP("LazyLibrary", "библиотеку календарей iCalendar"));
    return lib;
}

// Parameters and arguments come in their own parentheses so that their commas do not split the
// macro's arguments: icalcomponent_add_component passes (Comp * parent, Comp *child) and then
// (parent, child). The second list must repeat the first one's names in the same order; a function
// without parameters passes (void) and ().
#define ICAL(ret, name, params, args) QM_FORWARD(ICalLib::library(), ret, name, params, args)
using Comp = icalcomponent;
using Prop = icalproperty;
using Time = icaltimetype;

// Ownership stays as libical defines it. Strings from the calls ending in _r belong to the caller
// and go back through icalmemory_free_buffer, while those from getters such as
// icalcomponent_get_summary belong to the component. A removed component or property is only
// detached and still has to be freed or added elsewhere. The first/next pairs keep their position
// inside the component, so two nested walks over the properties of one component disturb each
// other.
ICAL(void, icalerror_set_errors_are_fatal, (int fatal), (fatal))
ICAL(void, icalmemory_free_buffer, (void *buf), (buf))
ICAL(Comp *, icalparser_parse_string, (const char *str), (str))

ICAL(Comp *, icalcomponent_new_vcalendar, (void), ())
ICAL(Comp *, icalcomponent_new_clone, (Comp * c), (c))
ICAL(void, icalcomponent_free, (Comp * c), (c))
ICAL(icalcomponent_kind, icalcomponent_isa, (const Comp *c), (c))
ICAL(void, icalcomponent_add_component, (Comp * parent, Comp *child), (parent, child))
ICAL(void, icalcomponent_remove_component, (Comp * parent, Comp *child), (parent, child))
ICAL(void, icalcomponent_remove_property, (Comp * c, Prop *p), (c, p))
ICAL(Comp *, icalcomponent_new_from_string, (const char *str), (str))
ICAL(Comp *, icalcomponent_get_first_component, (Comp * c, icalcomponent_kind kind), (c, kind))
ICAL(Prop *, icalcomponent_get_first_property, (Comp * c, icalproperty_kind kind), (c, kind))
ICAL(Prop *, icalcomponent_get_next_property, (Comp * c, icalproperty_kind kind), (c, kind))
ICAL(const char *, icalcomponent_get_description, (Comp * c), (c))
ICAL(const char *, icalcomponent_get_summary, (Comp * c), (c))
ICAL(const char *, icalcomponent_get_location, (Comp * c), (c))
ICAL(Comp *, icalcomponent_get_next_component, (Comp * c, icalcomponent_kind kind), (c, kind))
ICAL(struct icaltriggertype, icalproperty_get_trigger, (const Prop *p), (p))
ICAL(int, icaldurationtype_as_int, (struct icaldurationtype d), (d))
ICAL(icalparameter *, icalproperty_get_first_parameter, (Prop * p, icalparameter_kind kind), (p, kind))
ICAL(icalparameter_related, icalparameter_get_related, (const icalparameter *p), (p))
ICAL(const char *, icalcomponent_get_uid, (Comp * c), (c))
ICAL(Time, icalcomponent_get_dtstart, (Comp * c), (c))
ICAL(Time, icalcomponent_get_due, (Comp * c), (c))
ICAL(enum icalproperty_status, icalcomponent_get_status, (Comp * c), (c))

ICAL(void, icalproperty_free, (Prop * p), (p))
ICAL(char *, icalproperty_as_ical_string_r, (Prop * p), (p))
ICAL(const char *, icalproperty_get_categories, (const Prop *p), (p))
ICAL(int, icalproperty_get_priority, (const Prop *p), (p))
ICAL(struct icalrecurrencetype, icalproperty_get_rrule, (const Prop *p), (p))
ICAL(Prop *, icalproperty_new_action, (enum icalproperty_action v), (v))
ICAL(Prop *, icalproperty_new_categories, (const char *v), (v))
ICAL(Prop *, icalproperty_new_description, (const char *v), (v))
ICAL(Prop *, icalproperty_new_dtstamp, (Time v), (v))
ICAL(Prop *, icalproperty_new_dtstart, (Time v), (v))
ICAL(Prop *, icalproperty_new_due, (Time v), (v))
ICAL(Prop *, icalproperty_new_duration, (struct icaldurationtype v), (v))
ICAL(Prop *, icalproperty_new_transp, (enum icalproperty_transp v), (v))
ICAL(struct icaldurationtype, icaldurationtype_from_int, (int t), (t))
ICAL(Prop *, icalproperty_new_priority, (int v), (v))
ICAL(Prop *, icalproperty_new_rrule, (struct icalrecurrencetype v), (v))
ICAL(Prop *, icalproperty_new_status, (enum icalproperty_status v), (v))
ICAL(Prop *, icalproperty_new_summary, (const char *v), (v))
ICAL(Prop *, icalproperty_new_trigger, (struct icaltriggertype v), (v))
ICAL(Prop *, icalproperty_new_uid, (const char *v), (v))
ICAL(void, icalproperty_set_categories, (Prop * p, const char *v), (p, v))
ICAL(void, icalproperty_set_description, (Prop * p, const char *v), (p, v))
ICAL(void, icalproperty_set_summary, (Prop * p, const char *v), (p, v))
ICAL(void, icalproperty_set_uid, (Prop * p, const char *v), (p, v))
ICAL(void, icalproperty_set_dtstamp, (Prop * p, Time v), (p, v))
ICAL(void, icalproperty_set_dtstart, (Prop * p, Time v), (p, v))
ICAL(void, icalproperty_set_due, (Prop * p, Time v), (p, v))
ICAL(void, icalproperty_set_rrule, (Prop * p, struct icalrecurrencetype v), (p, v))

ICAL(Time, icalproperty_get_dtstart, (const Prop *p), (p))
ICAL(Time, icalproperty_get_dtend, (const Prop *p), (p))
ICAL(Time, icalproperty_get_due, (const Prop *p), (p))
ICAL(Time, icalproperty_get_exdate, (const Prop *p), (p))
ICAL(void, icalproperty_set_dtend, (Prop * p, Time v), (p, v))
ICAL(void, icalproperty_set_exdate, (Prop * p, Time v), (p, v))
ICAL(Prop *, icalproperty_new_dtend, (Time v), (v))
ICAL(Prop *, icalproperty_new_sequence, (int v), (v))
ICAL(int, icalproperty_get_sequence, (const Prop *p), (p))
ICAL(Prop *, icalproperty_new_lastmodified, (Time v), (v))
ICAL(Time, icalproperty_get_dtstamp, (const Prop *p), (p))
ICAL(enum icalproperty_action, icalproperty_get_action, (const Prop *p), (p))
ICAL(char *, icalcomponent_as_ical_string_r, (Comp * c), (c))
ICAL(void, icalcomponent_set_description, (Comp * c, const char *v), (c, v))
ICAL(Time, icaltime_add, (Time t, struct icaldurationtype d), (t, d))
ICAL(struct icaldurationtype, icaltime_subtract, (Time t1, Time t2), (t1, t2))

ICAL(struct icalrecurrencetype, icalrecurrencetype_from_string, (const char *str), (str))
ICAL(enum icalrecurrencetype_weekday, icalrecurrencetype_day_day_of_week, (short day), (day))
ICAL(int, icalrecurrencetype_day_position, (short day), (day))
ICAL(struct icaldurationtype, icaldurationtype_null_duration, (void), ())
ICAL(Time, icaltime_null_time, (void), ())
ICAL(int, icaltime_is_null_time, (const Time t), (t))
ICAL(int, icaltime_is_utc, (const Time t), (t))
ICAL(int, icaltime_is_valid_time, (const Time t), (t))
ICAL(time_t, icaltime_as_timet_with_zone, (const Time t, const icaltimezone *zone), (t, zone))
ICAL(Time, icaltime_from_timet_with_zone, (const time_t t, const int isDate, const icaltimezone *zone),
     (t, isDate, zone))
ICAL(icaltimezone *, icaltimezone_get_utc_timezone, (void), ())
