#include "sync/ical_todo.h"

#include <memory>
#include <vector>

#include <QUuid>

#include <libical/ical.h>

#include "sync/ical_util.h"

namespace davsync {
namespace {

constexpr const char *kMemo = "X-VEXTORN-MEMO";
constexpr const char *kTodoTime = "X-VEXTORN-TODO-TIME";
constexpr const char *kLookupTime = "X-VEXTORN-LOOKUP-TIME";

// A local wall-clock time in the X- properties: ISO 8601 without a zone.
QString localText(const QDateTime &dt) {
    return dt.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}
QDateTime parseLocal(const QString &text) {
    QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    return dt.isValid() ? dt : QDateTime();
}

bool sameTime(const QDateTime &a, const QDateTime &b) {
    const bool ha = ical::HasTime(a), hb = ical::HasTime(b);
    if (ha != hb)
        return false;
    return !ha || a.toSecsSinceEpoch() == b.toSecsSinceEpoch();
}

icalproperty *xProperty(icalcomponent *c, const char *name) {
    for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY))
        if (qstrcmp(icalproperty_get_x_name(p), name) == 0)
            return p;
    return nullptr;
}

QString xText(icalcomponent *c, const char *name) {
    icalproperty *p = xProperty(c, name);
    return p ? QString::fromUtf8(icalproperty_get_x(p)) : QString();
}

// Sets (or with an empty value removes) an X- property; true when the text changed.
bool setX(icalcomponent *c, const char *name, const QString &value) {
    icalproperty *p = xProperty(c, name);
    if (value.isEmpty()) {
        if (!p)
            return false;
        icalcomponent_remove_property(c, p);
        icalproperty_free(p);
        return true;
    }
    const QByteArray v = value.toUtf8();
    if (p && qstrcmp(icalproperty_get_x(p), v.constData()) == 0)
        return false;
    if (!p) {
        p = icalproperty_new_x(v.constData());
        icalproperty_set_x_name(p, name);
        icalcomponent_add_property(c, p);
    } else {
        icalproperty_set_x(p, v.constData());
    }
    return true;
}

// The unescaped text of a TEXT property.
QString propText(icalcomponent *c, icalproperty_kind kind) {
    icalproperty *p = icalcomponent_get_first_property(c, kind);
    icalvalue *v = p ? icalproperty_get_value(p) : nullptr;
    return v ? QString::fromUtf8(icalvalue_get_text(v)) : QString();
}

void removeAll(icalcomponent *c, icalproperty_kind kind) {
    std::vector<icalproperty *> found;
    for (icalproperty *p = icalcomponent_get_first_property(c, kind); p;
         p = icalcomponent_get_next_property(c, kind))
        found.push_back(p);
    for (icalproperty *p : found) {
        icalcomponent_remove_property(c, p);
        icalproperty_free(p);
    }
}

// Sets a text property (SUMMARY, DESCRIPTION) when it differs; an empty value removes it.
bool setText(icalcomponent *c, icalproperty_kind kind, const QString &value) {
    if (propText(c, kind) == value)
        return false;
    removeAll(c, kind);
    if (!value.isEmpty()) {
        icalproperty *p = icalproperty_new(kind);
        icalproperty_set_value(p, icalvalue_new_text(value.toUtf8().constData()));
        icalcomponent_add_property(c, p);
    }
    return true;
}

bool hasAlarm(icalcomponent *c) {
    return icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT) != nullptr;
}

// The due time as the to-do store keeps it: a DATE reads as that day at 00:00.
QDateTime dueOf(icalcomponent *c, bool event) {
    icalproperty *p = icalcomponent_get_first_property(c, event ? ICAL_DTSTART_PROPERTY : ICAL_DUE_PROPERTY);
    if (!p)
        return {};
    return ical::ToLocal(ical::ZonedTime(c, p));
}

bool setDue(icalcomponent *c, const TodoFields &f) {
    icalproperty *p = icalcomponent_get_first_property(c, ICAL_DUE_PROPERTY);
    const bool has = ical::HasTime(f.todoTime);
    if (p) {
        const icaltimetype now = ical::ZonedTime(c, p);
        const QDateTime current = ical::ToLocal(now);
        const bool isDate = now.is_date != 0;
        if (has && isDate == f.isMemo &&
            (f.isMemo ? current.date() == f.todoTime.date() : sameTime(current, f.todoTime)))
            return false;
    } else if (!has) {
        return false;
    }
    removeAll(c, ICAL_DUE_PROPERTY);
    if (has)
        icalcomponent_add_property(
            c, icalproperty_new_due(f.isMemo ? ical::DateOf(f.todoTime) : ical::UtcOf(f.todoTime)));
    return true;
}

bool setAlarm(icalcomponent *c, bool on, const QString &title) {
    if (on == hasAlarm(c))
        return false;
    if (!on) {
        std::vector<icalcomponent *> alarms;
        for (icalcomponent *a = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT); a;
             a = icalcomponent_get_next_component(c, ICAL_VALARM_COMPONENT))
            alarms.push_back(a);
        for (icalcomponent *a : alarms) {
            icalcomponent_remove_component(c, a);
            icalcomponent_free(a);
        }
        return true;
    }
    // At the due time: for a VTODO the end of the to-do is its DUE.
    icalcomponent *alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icaltriggertype trigger = icaltriggertype_from_int(0);
    icalproperty *t = icalproperty_new_trigger(trigger);
    icalproperty_add_parameter(t, icalparameter_new_related(ICAL_RELATED_END));
    icalcomponent_add_property(alarm, t);
    icalcomponent_add_property(
        alarm, icalproperty_new_description(title.isEmpty() ? "Vextorn" : title.toUtf8().constData()));
    icalcomponent_add_component(c, alarm);
    return true;
}

} // namespace

bool TodoFields::sameContent(const TodoFields &o) const {
    return title == o.title && note == o.note && isMemo == o.isMemo && isNotify == o.isNotify &&
           (isMemo ? todoTime.date() == o.todoTime.date() || sameTime(todoTime, o.todoTime)
                   : sameTime(todoTime, o.todoTime));
}

QString TodoFields::fingerprint() const {
    const QString t = ical::HasTime(todoTime) ? QString::number(todoTime.toSecsSinceEpoch()) : QString();
    return QStringList{title, note, t, isMemo ? QStringLiteral("M") : QString(),
                       isNotify ? QStringLiteral("N") : QString()}
        .join(QChar(0x1f));
}

std::optional<TodoFields> IcalTodo::Read(const QByteArray &ics, QString *error, Accept accept) {
    auto fail = [error](const QString &why) -> std::optional<TodoFields> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    ical::Component root(icalparser_parse_string(ics.constData()));
    if (!root)
        return fail(QStringLiteral("not an iCalendar text"));
    bool event = false;
    icalcomponent *c = ical::FirstOf(root.get(), ICAL_VTODO_COMPONENT);
    if (!c && accept == Accept::TodosAndEvents) {
        c = ical::FirstOf(root.get(), ICAL_VEVENT_COMPONENT);
        event = c != nullptr;
    }
    if (!c)
        return fail(QStringLiteral("no VTODO in it"));
    return ical::FieldsOf(c, event, error);
}

namespace ical {

std::optional<TodoFields> FieldsOf(icalcomponent *c, bool event, QString *error) {
    TodoFields f;
    f.uid = QString::fromUtf8(icalcomponent_get_uid(c));
    if (f.uid.isEmpty()) {
        if (error)
            *error = QStringLiteral("a component without a UID");
        return std::nullopt;
    }
    f.title = propText(c, ICAL_SUMMARY_PROPERTY);
    f.note = propText(c, ICAL_DESCRIPTION_PROPERTY);
    f.isMemo = xText(c, kMemo) == QLatin1String("TRUE");
    f.todoTime = dueOf(c, event);
    if (f.isMemo) {
        const QDateTime exact = parseLocal(xText(c, kTodoTime));
        if (exact.isValid() && (!f.todoTime.isValid() || exact.date() == f.todoTime.date()))
            f.todoTime = exact;
    }
    f.lookupTime = parseLocal(xText(c, kLookupTime));
    f.isNotify = hasAlarm(c) && !f.isMemo;
    return f;
}

} // namespace ical

QByteArray IcalTodo::Write(const TodoFields &f, const QByteArray &base) {
    ical::Component root(base.isEmpty() ? nullptr : icalparser_parse_string(base.constData()));
    icalcomponent *c = root ? ical::FirstOf(root.get(), ICAL_VTODO_COMPONENT) : nullptr;
    if (!c) {
        root.reset(ical::NewCalendar());
        c = icalcomponent_new(ICAL_VTODO_COMPONENT);
        icalcomponent_add_component(root.get(), c);
    }
    if (root.get() == c) {
        // A bare VTODO: put it in a VCALENDAR as every server wants.
        icalcomponent *cal = ical::NewCalendar();
        icalcomponent_add_component(cal, root.release());
        root.reset(cal);
    }
    bool changed = false;
    if (QString::fromUtf8(icalcomponent_get_uid(c)) != f.uid) {
        icalcomponent_set_uid(c, f.uid.toUtf8().constData());
        changed = true;
    }
    changed |= setText(c, ICAL_SUMMARY_PROPERTY, f.title);
    changed |= setText(c, ICAL_DESCRIPTION_PROPERTY, f.note);
    changed |= setDue(c, f);
    changed |= setX(c, kMemo, f.isMemo ? QStringLiteral("TRUE") : QString());
    changed |= setX(c, kTodoTime, f.isMemo && ical::HasTime(f.todoTime) ? localText(f.todoTime) : QString());
    changed |= setX(c, kLookupTime, ical::HasTime(f.lookupTime) ? localText(f.lookupTime) : QString());
    changed |= setAlarm(c, f.isNotify && !f.isMemo, f.title);
    if (changed || !icalcomponent_get_first_property(c, ICAL_DTSTAMP_PROPERTY)) {
        const icaltimetype now = icaltime_current_time_with_zone(icaltimezone_get_utc_timezone());
        removeAll(c, ICAL_LASTMODIFIED_PROPERTY);
        icalcomponent_add_property(c, icalproperty_new_lastmodified(now));
        icalcomponent_set_dtstamp(c, now);
    }
    return ical::Text(root.get());
}

QString IcalTodo::NewUid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@vextorn");
}

} // namespace davsync
