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
    // Starts program (vextorn-notifier) on this bus for the data folder, its errors on the test's
    // stderr. False when it did not start.
    bool start(QProcess &program, const QString &path, const QStringList &arguments) const;
    // Ends a program a test left running.
    static void end(QProcess &program);

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    QString m_problem;
    QStringList m_names;
};

} // namespace reminders_testing
