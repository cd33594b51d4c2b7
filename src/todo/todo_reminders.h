#pragma once

#include <QString>

#include "todo/todo_data.h"

namespace platform {
class NotificationService;
}

namespace todo {

// A to-do's reminder and what the buttons of its notifications do, without a screen: used by the
// app for a press while no to-do board is up, and by vextorn-notifier while the app is closed.
// The reminder is the row's (AndroidSamp::LocalCallSet): two notifications, titled "Vextorn "
// followed by the id and "Vextorn", with the title as text, at the to-do's reminder time.
class TodoReminders {
public:
    // Withdraws what the to-do had; then, when its reminder is on and it is open, the two
    // notifications at RemindTime() (at once when that has passed and the to-do time has not).
    static void Arm(platform::NotificationService &service, const TodoData &t);
    // Ticks t done (TodoData::UpdateIsDone) and withdraws its reminder; a repeating to-do that
    // moved on has its reminder armed for the next occurrence. False when not stored.
    static bool Done(platform::NotificationService &service, TodoData &t);

    enum class Outcome { Ignored, Done, Snoozed, Open };
    // A press on a reminder of to-do number with this key: "done" ticks the to-do in the store
    // (loaded from it), "snooze" shows its notifications again in ReminderNotification::kSnoozeMs,
    // "open" and a click on the body only answer Open (the caller shows the to-do). Ignored for an
    // unknown key or a number that is no stored to-do.
    static Outcome Handle(platform::NotificationService &service, int number, const QString &key);
    // The key alone: what a press asks for.
    static Outcome OutcomeOf(const QString &key);
};

} // namespace todo
