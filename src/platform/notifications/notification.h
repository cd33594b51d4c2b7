#pragma once

#include <algorithm>

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace platform {

// How strongly a channel's notifications interrupt, in the phone's levels. On the desktop Min and
// Low map to the freedesktop urgency "low", Default and High to "normal", Max to "critical".
enum class Importance { Min = 1, Low = 2, Default = 3, High = 4, Max = 5 };

// Seconds to milliseconds for fire times. Beyond +-10^12 s (about 31 700 years) it saturates, so
// the millisecond arithmetic cannot overflow 64 bits.
constexpr qint64 secondsToMs(qint64 seconds) {
    constexpr qint64 kLimit = 1'000'000'000'000;
    return std::clamp(seconds, -kLimit, kLimit) * 1000;
}

// A notification channel; registering the same id again replaces its texts and importance.
struct NotificationChannel {
    QString id;
    QString name;
    QString description;
    Importance importance = Importance::Default;
};

// One local notification as handed to the notification service.
struct Notification {
    int number = 0; // the count field; reminders put the to-do id here
    QString title;
    QString text;
    qint64 fireTimeMs = 0; // when to show it: Unix time in milliseconds (UTC)
    bool showTimestamp = true;
    QString smallIcon; // name of an icon shipped with the app ("icon_1"); "" for none
    QString channel;   // id of a registered channel
    // Buttons on the notification, freedesktop form: an action key, then its label, for each one.
    // The service reports a press as actionInvoked(number, key).
    QStringList actions;
};

// A notification's place in the schedule; the numbers are what the schedule file stores.
// Pending -> Sending when a process claims it, Sending -> Shown when the desktop took it, Sending ->
// Pending when the desktop refused it or its claim went stale; a withdrawal removes it in any state.
enum class NotificationState {
    Pending = 0, // waiting for its fire time
    Sending = 1, // claimed by one process, which is handing it to the desktop right now
    Shown = 2,   // on the desktop; serverId is the desktop's id for it
};

struct ScheduledNotification {
    qint64 key = -1; // row id in the schedule, unique for the schedule's life
    Notification notification;
    NotificationState state = NotificationState::Pending;
    uint serverId = 0;
};

} // namespace platform
