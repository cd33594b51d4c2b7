/*
 * Shows and closes notifications through the desktop's notification service on D-Bus. Each call is
 * asynchronous: a watcher owned by this object waits for the reply, passes it on and then deletes
 * itself. The constructor asks for the server's capabilities first, because its answer decides
 * whether notify() escapes the text. The server id handed to the answer callback is what close()
 * takes and what the closed signal reports.
 */
#include "platform/notifications/desktop_notifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QUrl>
#include <QVariantMap>

#include "toolkit/log.h"

using toolkit::Log;

namespace platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// freedesktop urgency levels: 0 low, 1 normal, 2 critical.
uchar urgencyOf(Importance importance) {
    switch (importance) {
    case Importance::Min:
    case Importance::Low:
        return 0;
    case Importance::Default:
    case Importance::High:
        return 1;
    case Importance::Max:
        return 2;
    }
    return 1;
}

QDBusMessage call(const char *method) {
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, QLatin1String(method));
}

} // namespace

DesktopNotifications::DesktopNotifications(QDBusConnection bus, QObject *parent)
    : QObject(parent), m_bus(std::move(bus)), m_connected(m_bus.isConnected()) {
    // Without a bus there is nothing to ask or listen to, and close() returns early on the same
    // flag.
    if (!m_connected)
        return;
    queryCapabilities();
    // The desktop tells every listener which of its notifications were acted on or closed.
    m_bus.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(uint, uint)));
}

void DesktopNotifications::notify(const Notification &n, Importance importance, const QString &icon,
                                  Answer answer) {
    QVariantMap hints;
    // The urgency hint has to travel as a single byte, which is why urgencyOf() returns a uchar
    // and not an int.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(urgencyOf(importance)));
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("vextorn"));
    if (!icon.isEmpty())
        hints.insert(QStringLiteral("image-path"), QUrl::fromLocalFile(icon).toString());
    hints.insert(QStringLiteral("x-vextorn-number"), n.number);
    hints.insert(QStringLiteral("x-vextorn-channel"), n.channel);

    // The arguments must follow the order and D-Bus types of Notify. The uint 0 asks for a new
    // notification instead of replacing one, and the int -1 leaves the display time to the server.
    QDBusMessage message = call("Notify");
    // A server without body markup shows the text verbatim; one with it would read tags in it.
    message << QStringLiteral("Vextorn") << uint(0) << icon << n.title
            << (m_bodyMarkup ? n.text.toHtmlEscaped() : n.text) << n.actions << hints << int(-1);
    // Being a child of this object lets waitForAnswers() find the watcher, and drops the callback
    // with it if this object goes first.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [answer = std::move(answer)](QDBusPendingCallWatcher *w) {
                // Deletion is deferred to the event loop, so the reply can still be read from the
                // watcher below.
                w->deleteLater();
                const QDBusPendingReply<uint> reply = *w;
                if (reply.isError())
                    answer(false, 0, reply.error().name() + QStringLiteral(": ") + reply.error().message());
                else
                    answer(true, reply.value(), QString());
            });
}

// Nobody is told of the outcome: a refused close, as for a notification already gone, is merely
// logged.
void DesktopNotifications::close(uint serverId) {
    if (!m_connected)
        return;
    QDBusMessage message = call("CloseNotification");
    message << serverId;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [serverId](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        if (w->isError())
            Log::info(QStringLiteral("Notifications: closing desktop notification %1 failed (%2)")
                          .arg(serverId)
                          .arg(w->error().message()));
    });
}

// Blocks until the calls now under way are answered or run into their timeout. The watchers are
// found as children, so those of notify(), close() and the capability query are all included.
void DesktopNotifications::waitForAnswers() {
    for (QDBusPendingCallWatcher *w : findChildren<QDBusPendingCallWatcher *>())
        w->waitForFinished();
}

void DesktopNotifications::onNotificationClosed(uint serverId, uint reason) {
    Q_UNUSED(reason);
    emit closed(serverId);
}

// Runs once, from the constructor. A notification sent before the reply is handled uses the markup
// setting's initial value.
void DesktopNotifications::queryCapabilities() {
    auto *watcher =
        new QDBusPendingCallWatcher(m_bus.asyncCall(call("GetCapabilities"), kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<QStringList> reply = *w;
        m_capabilitiesKnown = true;
        // Without an answer the text goes as it is: a server without markup shows it verbatim.
        if (!reply.isError())
            m_bodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
    });
}

} // namespace platform
