/*
 * Wraps the libical calls that the to-do mapping needs: finding and making components, printing
 * them, and converting times between icaltimetype and QDateTime. Reading a time takes two steps:
 * ZonedTime attaches the zone that a TZID names, then ToLocal shifts the result to the machine's
 * zone. UtcOf and DateOf go the other way, for writing.
 */
#include "sync/ical_util.h"

namespace davsync::ical {

icalcomponent *FirstOf(icalcomponent *c, icalcomponent_kind kind) {
    if (!c)
        return nullptr;
    if (icalcomponent_isa(c) == kind)
        return c;
    for (icalcomponent *s = icalcomponent_get_first_component(c, kind); s;
         s = icalcomponent_get_next_component(c, kind))
        if (!icalcomponent_get_first_property(s, ICAL_RECURRENCEID_PROPERTY))
            return s;
    return nullptr;
}

icalcomponent *NewCalendar() {
    icalcomponent *cal = icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
    icalcomponent_add_property(cal, icalproperty_new_version("2.0"));
    icalcomponent_add_property(cal, icalproperty_new_prodid("-//Vextorn//Vextorn Sync//EN"));
    return cal;
}

QByteArray Text(icalcomponent *c) {
    // The _r variant hands its buffer to the caller, so the text is copied into out and the buffer
    // freed here.
    char *text = icalcomponent_as_ical_string_r(c);
    QByteArray out(text);
    icalmemory_free_buffer(text);
    return out;
}

QDateTime ToLocal(const icaltimetype &t) {
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t))
        return {};
    const QDate date(t.year, t.month, t.day);
    if (t.is_date)
        return QDateTime(date, QTime(0, 0));
    if (!t.zone)
        return QDateTime(date, QTime(t.hour, t.minute, t.second));
    // The time as the zone it is given in says: seconds since the Unix epoch.
    const time_t secs = icaltime_as_timet_with_zone(t, t.zone);
    // 10:00 in a zone at UTC+2 is 08:00 UTC, which reads 09:00 on a machine at UTC+1.
    return QDateTime::fromSecsSinceEpoch(qint64(secs)).toLocalTime();
}

icaltimetype ZonedTime(icalcomponent *c, icalproperty *p) {
    icalvalue *v = icalproperty_get_value(p);
    if (!v)
        return icaltime_null_time();
    icaltimetype t = icalvalue_get_datetime(v);
    icalparameter *tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
    if (!tzid || t.is_date || icaltime_is_utc(t))
        return t;
    const char *name = icalparameter_get_tzid(tzid);
    icaltimezone *zone = nullptr;
    // VTIMEZONEs sit in the VCALENDAR, so the search climbs from c through its parents.
    for (icalcomponent *root = c; root && !zone; root = icalcomponent_get_parent(root))
        zone = icalcomponent_get_timezone(root, name);
    if (!zone)
        zone = icaltimezone_get_builtin_timezone(name);
    if (!zone)
        zone = icaltimezone_get_builtin_timezone_from_tzid(name);
    // This attaches the zone and leaves the clock digits alone; the shift happens in ToLocal.
    return zone ? icaltime_set_timezone(&t, zone) : t;
}

icaltimetype UtcOf(const QDateTime &dt) {
    return icaltime_from_timet_with_zone(time_t(dt.toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());
}

icaltimetype DateOf(const QDateTime &dt) {
    icaltimetype t = icaltime_null_date();
    // The local day counts: 23:30 UTC is already the next day at UTC+1.
    const QDate d = dt.toLocalTime().date();
    t.year = d.year();
    t.month = d.month();
    t.day = d.day();
    t.is_date = 1;
    return t;
}

} // namespace davsync::ical
