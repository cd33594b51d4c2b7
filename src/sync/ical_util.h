#pragma once

#include <memory>
#include <optional>

#include <QByteArray>
#include <QDateTime>

#include <libical/ical.h>

#include "sync/ical_todo.h"

// Small helpers around libical's C API shared by the VTODO mapping and the .ics files.
namespace davsync::ical {

struct ComponentFree {
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// A set time: valid and later than the store's minimum (year 1), which means "none".
inline bool HasTime(const QDateTime &dt) {
    return dt.isValid() && dt.date().year() > 1;
}

// c itself when it is of kind, else its first child of that kind that is no recurrence override.
icalcomponent *FirstOf(icalcomponent *c, icalcomponent_kind kind);
// An empty VCALENDAR with VERSION and PRODID.
icalcomponent *NewCalendar();
// The component's iCalendar text (CRLF line ends, folded as RFC 5545 wants).
QByteArray Text(icalcomponent *c);

// A libical time as a local wall-clock date-time: UTC and zoned times converted, floating times and
// DATEs (at 00:00) taken as they are. Invalid for a null time.
QDateTime ToLocal(const icaltimetype &t);
// A DATE-TIME property's value with its TZID resolved: through the calendar's VTIMEZONE, else the
// zone database libical carries. An unknown TZID reads as floating (local) time.
icaltimetype ZonedTime(icalcomponent *c, icalproperty *p);
// A local date-time as a UTC DATE-TIME, and as a DATE of its local day.
icaltimetype UtcOf(const QDateTime &dt);
icaltimetype DateOf(const QDateTime &dt);

// base's VCALENDAR (a new one when empty) with fields applied to its VTODO: what IcalTodo::Write
// writes, as a component.
Component Applied(const TodoFields &fields, const QByteArray &base);

// The mapped fields of one VTODO (or VEVENT, its DTSTART as the to-do time); nothing without UID.
std::optional<TodoFields> FieldsOf(icalcomponent *c, bool event, QString *error);

} // namespace davsync::ical
