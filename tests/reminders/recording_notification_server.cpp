/*
 * Plays the desktop's side of the notification protocol. Calls arriving over D-Bus are kept in
 * memory, shown notifications stamped by the supplied clock, for a test to read back. In the other
 * direction, invoke() and close() broadcast the signals a desktop would send; they leave the
 * records untouched and do not check the id against them.
 */
#include "recording_notification_server.h"

#include <QDBusMessage>

namespace reminders_testing {

namespace {
const QString kName = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
} // namespace

RecordingNotificationServer::RecordingNotificationServer(QDBusConnection connection,
                                                         std::function<qint64()> clock)
    : m_connection(std::move(connection)), m_clock(std::move(clock)) {
    // The object is exported before the name is claimed, so a client that finds the name can
    // already call it.
    m_registered = m_connection.isConnected() &&
                   m_connection.registerObject(kPath, this, QDBusConnection::ExportAllSlots) &&
                   m_connection.registerService(kName);
}

RecordingNotificationServer::~RecordingNotificationServer() {
    unregister();
}

void RecordingNotificationServer::unregister() {
    if (!m_registered)
        return;
    m_connection.unregisterService(kName);
    m_connection.unregisterObject(kPath);
    m_registered = false;
}

uint RecordingNotificationServer::Notify(const QString &app_name, uint replaces_id, const QString &app_icon,
                                         const QString &summary, const QString &body,
                                         const QStringList &actions, const QVariantMap &hints,
                                         int expire_timeout) {
    if (m_refusing) {
        // This error is the reply, so the 0 below does not reach the caller. A refused call takes
        // no id and leaves no record.
        sendErrorReply(QDBusError::Failed, QStringLiteral("refused by the test"));
        return 0;
    }
    // replaces_id is only recorded: a replacement also gets a fresh id, 100 for the first call,
    // then 101.
    const uint id = m_nextId++;
    m_shown.push_back(
        {app_name, replaces_id, app_icon, summary, body, hints, expire_timeout, id, m_clock(), actions});
    return id;
}

void RecordingNotificationServer::invoke(uint id, const QString &actionKey) {
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kName, QStringLiteral("ActionInvoked"));
    signal << id << actionKey;
    m_connection.send(signal);
}

void RecordingNotificationServer::close(uint id, uint reason) {
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kName, QStringLiteral("NotificationClosed"));
    signal << id << reason;
    m_connection.send(signal);
}

void RecordingNotificationServer::CloseNotification(uint id) {
    // Sends no NotificationClosed; a test does that itself through close().
    m_closed.push_back(id);
}

QStringList RecordingNotificationServer::GetCapabilities() {
    ++m_capabilityQueries;
    return {QStringLiteral("body"), QStringLiteral("body-markup")};
}

QString RecordingNotificationServer::GetServerInformation(QString &vendor, QString &version,
                                                          QString &spec_version) {
    // QtDBus sends the return value first, then these reference parameters as further values of
    // the same reply.
    vendor = QStringLiteral("Vextorn tests");
    version = QStringLiteral("1");
    spec_version = QStringLiteral("1.2");
    return QStringLiteral("recording-notification-server");
}

} // namespace reminders_testing
