#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QHash>
#include <QObject>

// The freedesktop settings portal as the desktop serves it on the session bus
// (org.freedesktop.portal.Desktop, /org/freedesktop/portal/desktop): Read answers a setting
// wrapped in one variant more than the value, as the real portal does; an unknown setting is an
// error reply; set() announces a change with SettingChanged.
class FakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    explicit FakePortal(const QDBusConnection &bus) : m_bus(bus) {}

    bool publish() {
        return m_bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), this,
                                    QDBusConnection::ExportAllSlots) &&
               m_bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }
    void set(const QString &group, const QString &key, const QVariant &value, bool announce = true) {
        m_values[group + QLatin1Char('\n') + key] = value;
        if (!announce)
            return;
        QDBusMessage changed = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                          QStringLiteral("org.freedesktop.portal.Settings"),
                                                          QStringLiteral("SettingChanged"));
        changed << group << key << QVariant::fromValue(QDBusVariant(value));
        m_bus.send(changed);
    }
    int reads() const { return m_reads; }

public slots:
    QDBusVariant Read(const QString &group, const QString &key) {
        ++m_reads;
        const auto found = m_values.constFind(group + QLatin1Char('\n') + key);
        if (found == m_values.constEnd()) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("Requested setting not found"));
            return {};
        }
        return QDBusVariant(QVariant::fromValue(QDBusVariant(*found)));
    }

private:
    QDBusConnection m_bus;
    QHash<QString, QVariant> m_values;
    int m_reads = 0;
};
