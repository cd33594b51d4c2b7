#pragma once

#include <functional>
#include <vector>

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace reminders_testing {

// A freedesktop notification server for tests: exported as org.freedesktop.Notifications on the
// connection it is given, it records every call, answers with increasing ids and can be told to
// refuse.
class RecordingNotificationServer : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Shown {
        QString appName;
        uint replacesId;
        QString appIcon;
        QString summary;
        QString body;
        QVariantMap hints;
        int expireTimeout;
        uint id;
        qint64 atMs; // on the clock given to the server
        QStringList actions;
    };

    RecordingNotificationServer(QDBusConnection connection, std::function<qint64()> clock);
    ~RecordingNotificationServer() override;

    bool isRegistered() const { return m_registered; }
    // Gives up the bus name: the bus then has no notification server.
    void unregister();

    const std::vector<Shown> &shown() const { return m_shown; }
    const std::vector<uint> &closed() const { return m_closed; }
    int capabilityQueries() const { return m_capabilityQueries; }
    void setRefusing(bool refusing) { m_refusing = refusing; }
    // As the desktop does when the user presses a button of notification id / closes it: the
    // signal goes to every connection of the bus.
    void invoke(uint id, const QString &actionKey);
    void close(uint id, uint reason = 2 /* dismissed by the user */);

public slots:
    uint Notify(const QString &app_name, uint replaces_id, const QString &app_icon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints,
                int expire_timeout);
    void CloseNotification(uint id);
    QStringList GetCapabilities();
    QString GetServerInformation(QString &vendor, QString &version, QString &spec_version);

private:
    QDBusConnection m_connection;
    std::function<qint64()> m_clock;
    bool m_registered = false;
    bool m_refusing = false;
    int m_capabilityQueries = 0;
    uint m_nextId = 100;
    std::vector<Shown> m_shown;
    std::vector<uint> m_closed;
};

} // namespace reminders_testing
