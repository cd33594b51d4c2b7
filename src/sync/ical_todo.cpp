#include "sync/ical_todo.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <QUuid>

#include <libical/ical.h>

#include "sync/ical_util.h"

namespace davsync {
namespace {

// These hold what the standard properties cannot: a memo's DUE is written as a bare date, for
// example, so its time of day goes into kTodoTime.
constexpr const char *kMemo = "X-VEXTORN-MEMO";
constexpr const char *kTodoTime = "X-VEXTORN-TODO-TIME";
constexpr const char *kLookupTime = "X-VEXTORN-LOOKUP-TIME";
constexpr const char *kRemind = "X-VEXTORN-REMIND-OFFSET"; // in our alarm: the offset, in minutes

// A local wall-clock time in the X- properties: ISO 8601 without a zone.
QString localText(const QDateTime &dt) {
    return dt.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}
QDateTime parseLocal(const QString &text) {
    QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    return dt.isValid() ? dt : QDateTime();
}

// Two values without a time count as equal. Whole seconds are compared because iCalendar stores
// nothing finer, so 10:00:00.250 still matches the 10:00:00 read back from a text.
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
        // Removing a property only detaches it from the component; it then belongs to the caller
        // and has to be freed.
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
    // The properties are collected first because libical keeps the iteration position inside the
    // component, and removing one during the walk would disturb it.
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
    // A VEVENT has no DUE, so its start stands in for the due time.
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

// The offset an alarm stands for: ours says it; another client's trigger is read when it is one of
// the offsets the to-do store knows, else it reads as at the time.
int offsetOf(icalcomponent *c) {
    icalcomponent *a = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT);
    if (!a)
        return 0;
    // Our own value comes first because it can hold -1, the evening before, which is written as an
    // absolute trigger and could not be recognised from the trigger alone.
    const QString ours = xText(a, kRemind);
    if (!ours.isEmpty())
        return ours.toInt();
    icalproperty *p = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
    if (!p)
        return 0;
    const icaltriggertype t = icalproperty_get_trigger(p);
    // A trigger with an absolute time has no offset to read.
    if (!icaltime_is_null_time(t.time))
        return 0;
    // A trigger of 15 minutes before is a duration of -900 seconds, which gives 15. One of 10
    // minutes before gives 10, which is not in the list, so the result is 0.
    const int minutes = -icaldurationtype_as_int(t.duration) / 60;
    for (int known : {5, 15, 30, 60})
        if (minutes == known)
            return known;
    return 0;
}

bool setAlarm(icalcomponent *c, bool on, const QString &title, int offset, const QDateTime &due) {
    // Comparing by offsetOf() protects alarms from other clients. A trigger of 10 minutes before
    // reads as 0, and writing that 0 back finds no difference, so the alarm keeps its 10 minutes.
    if (on == hasAlarm(c) && (!on || offsetOf(c) == offset))
        return false;
    // A new offset replaces the alarms instead of editing them, and this drops every VALARM of the
    // component, not just the first.
    if (!on || hasAlarm(c)) {
        std::vector<icalcomponent *> alarms;
        for (icalcomponent *a = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT); a;
             a = icalcomponent_get_next_component(c, ICAL_VALARM_COMPONENT))
            alarms.push_back(a);
        for (icalcomponent *a : alarms) {
            icalcomponent_remove_component(c, a);
            icalcomponent_free(a);
        }
        if (!on)
            return true;
    }
    icalcomponent *alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icalproperty *t = nullptr;
    if (offset == -1 && ical::HasTime(due)) {
        // 18:00 on the day before: a time of its own.
        icaltriggertype trigger = icaltriggertype_from_int(0);
        // A to-do due on 10 March gets 9 March 18:00 local time. It is stored in UTC because RFC
        // 5545 requires that of an absolute trigger.
        trigger.time = ical::UtcOf(QDateTime(due.date().addDays(-1), QTime(18, 0)));
        t = icalproperty_new_trigger(trigger);
    } else {
        // Before the due time: for a VTODO the end of the to-do is its DUE.
        t = icalproperty_new_trigger(icaltriggertype_from_int(-60 * std::max(offset, 0)));
        // Without RELATED=END the trigger would count from DTSTART. An offset of 15 gives -900
        // seconds; an offset of -1 that lands here, having no due time, is raised to 0.
        icalproperty_add_parameter(t, icalparameter_new_related(ICAL_RELATED_END));
    }
    icalcomponent_add_property(alarm, t);
    // An offset of 0 needs no property of its own, since offsetOf() reads 0 from the trigger.
    if (offset != 0)
        setX(alarm, kRemind, QString::number(offset));
    // RFC 5545 requires a DESCRIPTION in a display alarm, so an empty title is replaced by a fixed
    // text.
    icalcomponent_add_property(
        alarm, icalproperty_new_description(title.isEmpty() ? "Vextorn" : title.toUtf8().constData()));
    icalcomponent_add_component(c, alarm);
    return true;
}

bool isDone(icalcomponent *c) {
    return icalcomponent_get_status(c) == ICAL_STATUS_COMPLETED;
}

bool setDone(icalcomponent *c, bool done, const QDateTime &when) {
    // Only the step between done and not done is written. A to-do that another client marked
    // IN-PROCESS counts as not done and keeps that status while done is false.
    if (done == isDone(c))
        return false;
    removeAll(c, ICAL_COMPLETED_PROPERTY);
    if (done) {
        icalcomponent_set_status(c, ICAL_STATUS_COMPLETED);
        if (ical::HasTime(when))
            icalcomponent_add_property(c, icalproperty_new_completed(ical::UtcOf(when)));
    } else {
        icalcomponent_set_status(c, ICAL_STATUS_NEEDSACTION);
        // A percentage left over from the finished state would contradict NEEDS-ACTION.
        removeAll(c, ICAL_PERCENTCOMPLETE_PROPERTY);
    }
    return true;
}

// An RRULE value in libical's own order of parts, so that equal rules compare equal as text.
QString ruleText(const icalrecurrencetype &r) {
    // This variant returns a buffer owned by the caller, hence the free below. The cast is there
    // because the function takes a non-const pointer.
    char *text = icalrecurrencetype_as_string_r(const_cast<icalrecurrencetype *>(&r));
    const QString out = QString::fromUtf8(text);
    icalmemory_free_buffer(text);
    return out;
}

QString ruleOf(icalcomponent *c) {
    icalproperty *p = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY);
    return p ? ruleText(icalproperty_get_rrule(p)) : QString();
}

// Builds a time without a zone, so the clock time is what gets stored. A weekly to-do at 09:00
// then stays at 09:00 when summer time begins, where a start in UTC would shift by an hour.
icaltimetype floating(const QDateTime &dt) {
    icaltimetype t = icaltime_null_time();
    const QDateTime l = dt.toLocalTime();
    t.year = l.date().year();
    t.month = l.date().month();
    t.day = l.date().day();
    t.hour = l.time().hour();
    t.minute = l.time().minute();
    t.second = l.time().second();
    return t;
}

// An empty rule removes the RRULE but leaves DTSTART alone.
bool setRepeat(icalcomponent *c, const QString &rule, const QDateTime &start) {
    bool changed = false;
    if (rule.isEmpty()) {
        if (!icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY))
            return false;
        removeAll(c, ICAL_RRULE_PROPERTY);
        return true;
    }
    const icalrecurrencetype wanted = icalrecurrencetype_from_string(rule.toUtf8().constData());
    // A rule libical cannot read changes nothing, so an RRULE already in the component stays.
    if (wanted.freq == ICAL_NO_RECURRENCE)
        return false;
    if (ruleOf(c) != ruleText(wanted)) {
        removeAll(c, ICAL_RRULE_PROPERTY);
        icalcomponent_add_property(c, icalproperty_new_rrule(wanted));
        changed = true;
    }
    // RFC 5545 requires a DTSTART beside an RRULE, as the repetition is counted from it. An
    // existing one at the same instant is kept, whatever zone it is written in.
    if (ical::HasTime(start)) {
        icalproperty *p = icalcomponent_get_first_property(c, ICAL_DTSTART_PROPERTY);
        if (!p || !sameTime(ical::ToLocal(ical::ZonedTime(c, p)), start)) {
            removeAll(c, ICAL_DTSTART_PROPERTY);
            icalcomponent_add_property(c, icalproperty_new_dtstart(floating(start)));
            changed = true;
        }
    }
    return changed;
}

} // namespace

// uid, doneTime and lookupTime are left out, so a difference in those alone is no change of
// content. Rules are compared in normal form, and repeatStart matters only when there is a rule.
// Two memos at 09:00 and 17:00 on the same day are equal here.
bool TodoFields::sameContent(const TodoFields &o) const {
    return title == o.title && note == o.note && isMemo == o.isMemo && isNotify == o.isNotify &&
           isDone == o.isDone && IcalTodo::NormalRule(repeatRule) == IcalTodo::NormalRule(o.repeatRule) &&
           remindOffset == o.remindOffset && (repeatRule.isEmpty() || sameTime(repeatStart, o.repeatStart)) &&
           (isMemo ? todoTime.date() == o.todoTime.date() || sameTime(todoTime, o.todoTime)
                   : sameTime(todoTime, o.todoTime));
}

// Fields have fixed places, with an empty string for an absent one, and are joined by the control
// character 0x1f. That keeps title "ab" with no note apart from title "a" with note "b". A rule
// with a start becomes the normal rule, an @ and the start in seconds since 1970.
QString TodoFields::fingerprint() const {
    const QString t = ical::HasTime(todoTime) ? QString::number(todoTime.toSecsSinceEpoch()) : QString();
    const QString rule = IcalTodo::NormalRule(repeatRule);
    const QString r = rule.isEmpty() || !ical::HasTime(repeatStart)
                          ? rule
                          : rule + QLatin1Char('@') + QString::number(repeatStart.toSecsSinceEpoch());
    return QStringList{title,
                       note,
                       t,
                       isMemo ? QStringLiteral("M") : QString(),
                       isNotify ? QStringLiteral("N") : QString(),
                       isDone ? QStringLiteral("D") : QString(),
                       r,
                       QString::number(remindOffset)}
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
    // An event is considered only when there is no VTODO, so a text holding both reads as the
    // to-do.
    if (!c && accept == Accept::TodosAndEvents) {
        c = ical::FirstOf(root.get(), ICAL_VEVENT_COMPONENT);
        event = c != nullptr;
    }
    if (!c)
        return fail(QStringLiteral("no VTODO in it"));
    // c belongs to root, which is freed on return; FieldsOf() has copied everything into Qt values
    // by then.
    return ical::FieldsOf(c, event, error);
}

namespace ical {

// Copies the values out of c without changing or owning it. A UID is required, and a component
// without one gives nullopt. error may be null.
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
        // The exact time counts only while its day agrees with DUE, or when there is no DUE. If
        // another client moved DUE to 11 March while the property still says 10 March 14:30, the
        // result is 11 March 00:00.
        const QDateTime exact = parseLocal(xText(c, kTodoTime));
        if (exact.isValid() && (!f.todoTime.isValid() || exact.date() == f.todoTime.date()))
            f.todoTime = exact;
    }
    f.lookupTime = parseLocal(xText(c, kLookupTime));
    // A memo does not notify, even if its component has an alarm; Applied() follows the same rule
    // and removes alarms from memos.
    f.isNotify = hasAlarm(c) && !f.isMemo;
    f.remindOffset = f.isNotify ? offsetOf(c) : 0;
    f.isDone = isDone(c);
    if (icalproperty *p = icalcomponent_get_first_property(c, ICAL_COMPLETED_PROPERTY))
        f.doneTime = ical::ToLocal(icalproperty_get_completed(p));
    // The repetition of an event is not read, so repeatRule and repeatStart stay empty for it.
    if (!event) {
        f.repeatRule = ruleOf(c);
        if (icalproperty *p = icalcomponent_get_first_property(c, ICAL_DTSTART_PROPERTY);
            p && !f.repeatRule.isEmpty())
            f.repeatStart = ical::ToLocal(ical::ZonedTime(c, p));
    }
    return f;
}

} // namespace ical

QByteArray IcalTodo::Write(const TodoFields &f, const QByteArray &base) {
    ical::Component root = ical::Applied(f, base);
    return ical::Text(root.get());
}

namespace ical {

// Returns the calendar with f applied to the to-do in base. An empty base, one that does not parse
// or one without a VTODO is replaced by a new calendar, and nothing of it is kept. c is a pointer
// into root, so it is valid only as long as root holds the tree.
Component Applied(const TodoFields &f, const QByteArray &base) {
    Component root(base.isEmpty() ? nullptr : icalparser_parse_string(base.constData()));
    icalcomponent *c = root ? ical::FirstOf(root.get(), ICAL_VTODO_COMPONENT) : nullptr;
    if (!c) {
        root.reset(ical::NewCalendar());
        c = icalcomponent_new(ICAL_VTODO_COMPONENT);
        icalcomponent_add_component(root.get(), c);
    }
    if (root.get() == c) {
        // A bare VTODO: put it in a VCALENDAR as every server wants.
        icalcomponent *cal = ical::NewCalendar();
        // release() hands the VTODO to the new calendar first; resetting root while it still owned
        // the VTODO would free the component that c points to.
        icalcomponent_add_component(cal, root.release());
        root.reset(cal);
    }
    bool changed = false;
    if (QString::fromUtf8(icalcomponent_get_uid(c)) != f.uid) {
        icalcomponent_set_uid(c, f.uid.toUtf8().constData());
        changed = true;
    }
    // The |= form evaluates its right side each time, so all the setters run even after one has
    // reported a change. A chain with || would stop at the first.
    changed |= setText(c, ICAL_SUMMARY_PROPERTY, f.title);
    changed |= setText(c, ICAL_DESCRIPTION_PROPERTY, f.note);
    changed |= setDue(c, f);
    changed |= setX(c, kMemo, f.isMemo ? QStringLiteral("TRUE") : QString());
    // The exact time is written for memos alone. For other to-dos DUE holds the time, and the
    // empty value removes a property left from when the item was a memo.
    changed |= setX(c, kTodoTime, f.isMemo && ical::HasTime(f.todoTime) ? localText(f.todoTime) : QString());
    changed |= setX(c, kLookupTime, ical::HasTime(f.lookupTime) ? localText(f.lookupTime) : QString());
    changed |= setAlarm(c, f.isNotify && !f.isMemo, f.title, f.remindOffset, f.todoTime);
    changed |= setDone(c, f.isDone, f.doneTime);
    changed |= setRepeat(c, f.repeatRule, f.repeatStart);
    // Applying the same fields again keeps the old stamps, so an unchanged to-do does not look
    // newly edited. A missing DTSTAMP is added in any case, because RFC 5545 requires one.
    if (changed || !icalcomponent_get_first_property(c, ICAL_DTSTAMP_PROPERTY)) {
        const icaltimetype now = icaltime_current_time_with_zone(icaltimezone_get_utc_timezone());
        removeAll(c, ICAL_LASTMODIFIED_PROPERTY);
        icalcomponent_add_property(c, icalproperty_new_lastmodified(now));
        icalcomponent_set_dtstamp(c, now);
    }
    return root;
}

} // namespace ical

// Gives equal rules the same text for sameContent() and fingerprint(). A rule that libical cannot
// read becomes empty and so compares equal to no rule at all.
QString IcalTodo::NormalRule(const QString &rule) {
    if (rule.isEmpty())
        return rule;
    const icalrecurrencetype r = icalrecurrencetype_from_string(rule.toUtf8().constData());
    icalerror_clear_errno();
    return r.freq == ICAL_NO_RECURRENCE ? QString() : ruleText(r);
}

// A random UUID without braces has 36 characters; the suffix follows the common habit of ending a
// UID with @ and a name.
QString IcalTodo::NewUid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@vextorn");
}

} // namespace davsync
