/*
 * Sets and clears a to-do's notifications and carries out the buttons pressed on them. Handle()
 * turns the key into an outcome through OutcomeOf(); a snooze goes to the service, while a done
 * press looks the to-do up in the store and passes it to Done(), which ends in Arm() again. The
 * to-do's id is the number that ties notifications, presses and records together.
 */
#include "todo/todo_reminders.h"

#include "platform/notifications/notification_service.h"
#include "platform/notifications/reminder_notification.h"
#include "toolkit/wall_clock.h"
#include "toolkit/log.h"

using platform::NotificationService;
using platform::ReminderNotification;
using toolkit::Log;

namespace todo {

void TodoReminders::Arm(NotificationService &service, const TodoData &t) {
    // Comes before the checks, so a to-do that is finished, turned into a memo or no longer set to
    // remind still loses its old notifications.
    service.withdraw(t.id);
    if (!t.IsNotify || t.IsDone || t.IsMemo || t.todo_time < toolkit::WallClock::now())
        return;
    // This can lie in the past: for a to-do at 10:00 reminding 15 minutes before, a call at 9:50
    // gives 9:45, and the log shows -300 seconds.
    const qint64 at = t.RemindTime().toMSecsSinceEpoch();
    Log::info(QStringLiteral("SetUpLocalSet id:%1 label%2 %3")
                  .arg(t.id)
                  .arg(t.Title())
                  .arg((at - service.nowMs()) / 1000));
    service.schedule(
        ReminderNotification::Make(t.id, QStringLiteral("Vextorn ") + QString::number(t.id), t.Title(), at));
    service.schedule(ReminderNotification::Make(t.id, QStringLiteral("Vextorn"), t.Title(), at));
}

bool TodoReminders::Done(NotificationService &service, TodoData &t) {
    if (!t.UpdateIsDone(true))
        return false;
    Arm(service, t); // withdraws; a repeating one is open again, at its next time
    return true;
}

TodoReminders::Outcome TodoReminders::OutcomeOf(const QString &key) {
    if (key == QLatin1String(ReminderNotification::kDone))
        return Outcome::Done;
    if (key == QLatin1String(ReminderNotification::kSnooze))
        return Outcome::Snoozed;
    if (key == QLatin1String(ReminderNotification::kOpen) ||
        key == QLatin1String(ReminderNotification::kDefault))
        return Outcome::Open;
    return Outcome::Ignored;
}

TodoReminders::Outcome TodoReminders::Handle(NotificationService &service, int number, const QString &key) {
    const Outcome outcome = OutcomeOf(key);
    switch (outcome) {
    case Outcome::Ignored:
        Log::warning(QStringLiteral("Reminders: unknown action \"%1\" on reminder %2").arg(key).arg(number));
        return outcome;
    case Outcome::Snoozed:
        // A result of 0 or less means nothing was snoozed, so the press is reported as Ignored.
        return service.snooze(number, ReminderNotification::kSnoozeMs) > 0 ? outcome : Outcome::Ignored;
    case Outcome::Open:
        return outcome;
    case Outcome::Done:
        break;
    }
    for (TodoData &t : TodoData::LoadAll())
        if (t.id == number) {
            if (!Done(service, t)) {
                Log::warning(QStringLiteral("Reminders: to-do %1 could not be marked done").arg(number));
                return Outcome::Ignored;
            }
            return outcome;
        }
    Log::warning(QStringLiteral("Reminders: \"Done\" on reminder %1, which is no stored to-do").arg(number));
    // No record is left to tick, so the notifications under this number are removed.
    service.withdraw(number);
    return Outcome::Ignored;
}

} // namespace todo
