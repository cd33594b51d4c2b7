#pragma once

#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace davsync {

// What a to-do and a VTODO share. Times are local wall-clock date-times as the to-do store keeps
// them; an invalid or minimum todoTime means "no due time".
struct TodoFields {
    QString uid;
    QString title;
    QString note; // the note text without the line end the note file adds
    QDateTime todoTime;
    QDateTime lookupTime;
    bool isMemo = false;
    bool isNotify = false;
    bool isDone = false;
    QDateTime doneTime;    // when it was ticked done (COMPLETED)
    QString repeatRule;    // an RRULE value, "" when it does not repeat
    QDateTime repeatStart; // the rule's first occurrence (DTSTART), local wall-clock time
    int remindOffset = 0;  // minutes before the time (0, 5, 15, 30, 60), or -1: 18:00 the day before

    // Equal in everything a user sees (uid and look-up time aside): two copies of one to-do that
    // need no conflict.
    bool sameContent(const TodoFields &other) const;
    // A short text of every mapped field, stored after each sync to tell a local change.
    QString fingerprint() const;
};

// Maps to-dos to iCalendar VTODO resources with libical (RFC 5545):
//   UID, SUMMARY = title, DESCRIPTION = note, DUE = the to-do time (in UTC; for a memo a DATE),
//   a VALARM = the reminder, X-VEXTORN-MEMO, X-VEXTORN-TODO-TIME (a memo's exact time, local),
//   X-VEXTORN-LOOKUP-TIME (local), STATUS and COMPLETED = done, RRULE with DTSTART (floating local
//   time, as the to-do store repeats) = repeat, the alarm's TRIGGER = the reminder's offset,
//   LAST-MODIFIED and DTSTAMP on every write.
// A write starts from the resource's own text and changes only the mapped properties whose value
// differs, so what other clients set (categories, priority, attachments, their alarms, time zones)
// survives unchanged.
class IcalTodo {
public:
    enum class Accept { TodosOnly, TodosAndEvents };

    // The first VTODO (or VEVENT, read as a timed to-do, when accepted) of a VCALENDAR text.
    // Nothing, with the reason in *error, when the text does not parse or has no usable component.
    static std::optional<TodoFields> Read(const QByteArray &ics, QString *error = nullptr,
                                          Accept accept = Accept::TodosOnly);
    // base's text (a new VCALENDAR when empty) with the mapped properties of fields applied.
    static QByteArray Write(const TodoFields &fields, const QByteArray &base = {});
    // A rule in libical's order of parts ("FREQ=WEEKLY;COUNT=10;BYDAY=MO,TH"): equal rules give
    // equal texts. "" for "" or a text libical refuses.
    static QString NormalRule(const QString &rule);
    // A new unique id for a to-do made here.
    static QString NewUid();
};

} // namespace davsync
