#pragma once

#include <QString>
#include <QStringList>

#include "platform/notifications/notification.h"

namespace platform {

// A to-do's reminder as one notification on the reminders' channel: the to-do id as its number and
// the buttons a user acts on. Shared by the app and vextorn-notifier, which re-arms a repeating
// to-do's reminder after "Done" while the app is closed.
struct ReminderNotification {
    static constexpr const char *kChannelId = "Chanel_id";
    static constexpr const char *kSmallIcon = "icon_1";
    // The action keys; the desktop reports a press by its key.
    static constexpr const char *kDone = "done";
    static constexpr const char *kSnooze = "snooze";
    static constexpr const char *kOpen = "open";
    // A click on the notification's body, which servers report as this key.
    static constexpr const char *kDefault = "default";
    // Snooze shows the reminder again once, this long (real milliseconds) after the press.
    static constexpr qint64 kSnoozeMs = 10 * 60 * 1000;

    // "done" "Done", "snooze" "Snooze 10 min", "open" "Open" (key, label, ...).
    static QStringList Actions() {
        return {QLatin1String(kDone),   QStringLiteral("Done"),
                QLatin1String(kSnooze), QStringLiteral("Snooze 10 min"),
                QLatin1String(kOpen),   QStringLiteral("Open")};
    }

    // fireTimeMs: Unix ms (UTC).
    static Notification Make(int id, const QString &title, const QString &text, qint64 fireTimeMs) {
        Notification n;
        n.number = id;
        n.title = title;
        n.text = text;
        n.fireTimeMs = fireTimeMs;
        n.showTimestamp = true;
        n.smallIcon = QLatin1String(kSmallIcon);
        n.channel = QLatin1String(kChannelId);
        n.actions = Actions();
        return n;
    }
};

} // namespace platform
