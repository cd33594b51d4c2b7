#pragma once

#include <functional>

#include <QDBusConnection>
#include <QDBusError>
#include <QObject>
#include <QString>

#include "platform/notifications/notification.h"

namespace platform {

// The freedesktop notification service (org.freedesktop.Notifications) on one D-Bus connection:
// shows and closes notifications and reports which of them the user acted on or closed. Calls are
// asynchronous and give up after kCallTimeoutMs; nothing here knows the schedule.
class DesktopNotifications : public QObject {
    Q_OBJECT

public:
    static constexpr int kCallTimeoutMs = 5000; // a desktop that does not answer in 5 s has failed

    // Asks the desktop at once which features it has (see knowsCapabilities()).
    explicit DesktopNotifications(QDBusConnection bus, QObject *parent = nullptr);

    bool isConnected() const { return m_connected; }
    // Why there is no connection, when there is none.
    QString connectionError() const { return m_bus.lastError().message(); }
    // The desktop answered which features it has (or that it cannot say).
    bool knowsCapabilities() const { return m_capabilitiesKnown; }

    // The desktop's answer to a Notify call: its id for the notification, or the error's name and
    // message.
    using Answer = std::function<void(bool shown, uint serverId, const QString &error)>;
    // Shows n with the urgency of its channel's importance and icon (a file, "" for none);
    // answer is called once with the desktop's reply.
    void notify(const Notification &n, Importance importance, const QString &icon, Answer answer);
    // Closes what the desktop shows under this id (a failure is only logged).
    void close(uint serverId);
    // Waits for the answers still on their way.
    void waitForAnswers();

signals:
    // A button (action key) of the desktop's notification serverId was pressed, by any program's
    // notification: the caller knows which ids are its own.
    void actionInvoked(uint serverId, const QString &key);
    void closed(uint serverId);

private slots:
    void onActionInvoked(uint serverId, const QString &key) { emit actionInvoked(serverId, key); }
    void onNotificationClosed(uint serverId, uint reason);

private:
    void queryCapabilities();

    QDBusConnection m_bus;
    bool m_connected = false;
    bool m_bodyMarkup = false;
    bool m_capabilitiesKnown = false;
};

} // namespace platform
