#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QTimer>

#include "platform/notifications/desktop_notifications.h"
#include "platform/notifications/notification.h"
#include "platform/notifications/notification_roles.h"
#include "platform/notifications/notification_schedule.h"

namespace platform {

// Local notifications on the desktop. Notifications are kept in a NotificationSchedule in the data
// folder and, when due, handed to the freedesktop notification service
// (org.freedesktop.Notifications on the session D-Bus, through DesktopNotifications). The running app shows
// them itself; when it quits with notifications still to come it starts the vextorn-notifier helper, which
// shows them and ends when nothing is left. A notification whose time passed while neither ran is shown late,
// once.
//
// App and helper never show the same notification and never lose one: the rules that keep the two
// processes correct are listed in NotificationRoles.
//
// D-Bus failures (no session bus, no notification server, an error answer): one clear log line;
// the notification stays pending and is tried again after retryDelayMs, by this process or the
// next one to run. Nothing is dropped and nothing is thrown.
//
// All work happens on the thread that made the service (the main thread); D-Bus calls are
// asynchronous, so a poll never waits for the desktop.
class NotificationService : public QObject {
    Q_OBJECT

public:
    using Role = NotificationRoles::Role;

    struct Options {
        QString dataDir; // the persistent data folder: schedule, lock files, icon copies
        Role role = Role::App;
        std::optional<QDBusConnection> bus; // the session bus when not given
        std::function<qint64()> clock;      // Unix ms; the wall clock when not given
        int pollIntervalMs = 1000;          // 0: no timer, the owner calls poll()
        int retryDelayMs = 30'000;          // after a failed delivery
    };

    explicit NotificationService(Options options);
    // The app's service: on the session bus, with the wall clock, polling every second.
    explicit NotificationService(const QString &dataDir) : NotificationService(appOptions(dataDir)) {}
    ~NotificationService() override;

    // The service the app (or a test) made, or null.
    static NotificationService *instance() { return s_instance; }
    // Unix ms on the instance's clock, or the wall clock when there is none.
    static qint64 currentTimeMs();

    // A shown notification's buttons are answered this long (real ms after its fire time): the app
    // hands them to vextorn-notifier at quit, which stays for them.
    static constexpr qint64 kActionWindowMs = 12LL * 3600 * 1000;

    static constexpr const char *kScheduleFile = "notifications.sqlite";
    static constexpr const char *kAppLockFile = NotificationRoles::kAppLockFile;
    static constexpr const char *kHelperLockFile = NotificationRoles::kHelperLockFile;
    static constexpr const char *kHelperLogFile = "notifier.log";

    qint64 nowMs() const { return m_clock(); }
    void setClock(std::function<qint64()> clock);

    void registerChannel(const NotificationChannel &channel);
    std::optional<NotificationChannel> channel(const QString &id) const { return m_schedule.channel(id); }

    // Stores the notification and shows it at its fire time (at once when that has passed). The
    // schedule key, or -1 when it could not be stored.
    qint64 schedule(const Notification &notification);
    // Withdraws every notification with this number: pending ones are removed, shown ones are
    // closed on the desktop. The count of removed notifications.
    int withdraw(int number);

    // Shows every notification of this number again, once, delayMs (real milliseconds) from now:
    // those on the desktop are closed and their rows put back as pending. The count re-armed.
    int snooze(int number, qint64 delayMs);
    // Shown notifications whose buttons can still be pressed, shown within the last withinMs.
    int openWithActions(qint64 withinMs) const { return m_schedule.openWithActions(nowMs() - withinMs); }

    // Hands every due notification to the desktop. Cheap when nothing is due: it compares the
    // clock with the earliest fire time kept in memory (re-read only when another process wrote).
    void poll();

    bool busConnected() const { return m_desktop.isConnected(); }
    // The desktop answered which features it has (or that it cannot say).
    bool knowsCapabilities() const { return m_desktop.knowsCapabilities(); }
    // Notifications not shown yet.
    int unshownCount() const { return m_schedule.unshownCount(); }
    int inFlight() const { return m_inFlight; }
    // Failed delivery rounds in a row (0 after a success).
    int failureStreak() const { return m_failureStreak; }
    bool holdsRoleLock() const { return m_roles.holdsLock(); }
    // Whether an app process holds the app lock of this data folder (another one, for the app).
    bool appIsRunning() const { return m_roles.appIsRunning(); }
    const NotificationSchedule &scheduleStore() const { return m_schedule; }

    // The file the desktop is given as the icon of this name ("" when the app ships no such icon).
    QString iconPath(const QString &name);

    // For the app at quit: lets go of the app lock and, when notifications are still to come,
    // starts vextorn-notifier on this data folder. program: the helper's path; "" finds it beside
    // the app, then on PATH. True when a helper was started.
    bool handOverToHelper(const QString &program = {});
    static QString findHelper();

signals:
    void delivered(qint64 key, int number, uint serverId);
    // A button (action key) of a notification of this schedule was pressed on the desktop.
    void actionInvoked(int number, const QString &key, const QString &channel);
    void deliveryFailed(qint64 key, int number, const QString &error);

private:
    static Options appOptions(const QString &dataDir) {
        Options options;
        options.dataDir = dataDir;
        return options;
    }
    void refreshNextDue();
    void send(const ScheduledNotification &row);
    void onActionInvoked(uint serverId, const QString &key);

    static inline NotificationService *s_instance = nullptr;
    Options m_options;
    std::function<qint64()> m_clock;
    NotificationSchedule m_schedule;
    DesktopNotifications m_desktop;
    NotificationRoles m_roles;
    QTimer m_timer;
    QTimer m_dueTimer; // fires at the next fire time when it comes before the next poll
    std::optional<qint64> m_nextDue;
    qint64 m_dataVersion = -1;
    qint64 m_retryAtMs = 0;
    int m_inFlight = 0;
    int m_failureStreak = 0;
};

} // namespace platform
