/*
 * Runs a dbus-daemon as a child process and hands out connections to it. The constructor writes a
 * configuration into a temporary folder, starts the daemon and reads the address it prints;
 * connect() and start() then use that address. If a step fails, the address stays empty and
 * m_problem holds the reason, which is what isRunning() and problem() report.
 */
#include "private_bus.h"

#include <QElapsedTimer>
#include <QFile>

namespace reminders_testing {

PrivateBus::PrivateBus() {
    const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) {
        m_problem = QStringLiteral("cannot write %1").arg(config);
        return;
    }
    file.write(
        QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
            .arg(m_dir.path())
            .toUtf8());
    file.close();
    // --nofork keeps the daemon as the direct child of m_daemon, so the destructor's terminate()
    // reaches it.
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + config, QStringLiteral("--print-address"),
                    QStringLiteral("--nofork")});
    if (!m_daemon.waitForStarted(5000)) {
        m_problem = QStringLiteral("dbus-daemon does not start: %1").arg(m_daemon.errorString());
        return;
    }
    QElapsedTimer timer;
    timer.start();
    QByteArray out;
    // The address may arrive in pieces, so output is gathered until a newline. Waiting in 100 ms
    // slices lets the loop also end when the daemon exits or 5 s pass.
    while (!out.contains('\n') && timer.elapsed() < 5000 && m_daemon.state() == QProcess::Running) {
        m_daemon.waitForReadyRead(100);
        out += m_daemon.readAllStandardOutput();
    }
    m_address = QString::fromUtf8(out).trimmed();
    if (m_address.isEmpty())
        m_problem = QStringLiteral("dbus-daemon printed no address: %1")
                        .arg(QString::fromLocal8Bit(m_daemon.readAllStandardError()));
}

PrivateBus::~PrivateBus() {
    for (const QString &name : m_names)
        QDBusConnection::disconnectFromBus(name);
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(3000)) {
            m_daemon.kill();
            m_daemon.waitForFinished(3000);
        }
    }
}

QDBusConnection PrivateBus::connect(const QString &name) {
    static int serial = 0;
    // Qt returns the existing connection when a name is already in use. The counter is shared by
    // all PrivateBus objects, so two requests for "server" give, say, server-1 and server-2.
    const QString unique = QStringLiteral("%1-%2").arg(name).arg(++serial);
    m_names << unique;
    return QDBusConnection::connectToBus(m_address, unique);
}

bool PrivateBus::start(QProcess &program, const QString &path, const QStringList &arguments) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    // Must come before start(), since the environment is fixed at launch.
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(path, arguments);
    return program.waitForStarted(5000);
}

void PrivateBus::end(QProcess &program) {
    if (program.state() == QProcess::NotRunning)
        return;
    program.kill();
    program.waitForFinished(3000);
}

} // namespace reminders_testing
