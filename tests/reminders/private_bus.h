#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace reminders_testing {

// A D-Bus session daemon of the test's own (no service activation, so nothing of the machine's
// joins it), stopped when the object goes.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    bool isRunning() const { return !m_address.isEmpty(); }
    // What went wrong when it is not running.
    const QString &problem() const { return m_problem; }
    QString address() const { return m_address; }
    // A new connection to the bus, disconnected when the bus object goes.
    QDBusConnection connect(const QString &name);

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    QString m_problem;
    QStringList m_names;
};

} // namespace reminders_testing
