/*
 * Runs a CalDAV server as a child Python process and reports it started only once that very
 * process accepts connections. The constructor picks a port and writes the configuration; start()
 * then calls launch() up to five times, and launch() polls until the server answers, exits or runs
 * out of time. The port, the configuration file and the command line must agree, so a change of
 * port rewrites the configuration before the next launch.
 */
#include "dav_server.h"

#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace sync_test {
namespace {

// Port 0 lets the system choose. The probe closes on return, so nothing reserves the number for
// the caller.
int freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Whether process pid itself listens on the loopback port: a port picked as free may be taken by
// another test's server before ours binds it, and then a probe would reach that one.
bool listensOn(qint64 pid, int port) {
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return true; // no way to tell: trust the probe
    // The table shows address and port in hex, the address in the byte order of a little-endian
    // machine: port 8080 gives 0100007F:1F90, and port 80 is padded to 0050.
    const QByteArray local = "0100007F:" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    QByteArray inode;
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> cols = line.simplified().split(' ');
        if (cols.size() > 9 && cols[1] == local && cols[3] == "0A") // 0A: listening
            inode = cols[9];
    }
    if (inode.isEmpty())
        return false;
    const QByteArray want = "socket:[" + inode + "]";
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    // A socket's entry here is a link to a name such as socket:[12345], not to an existing file,
    // and QDir lists such broken links only with the System filter.
    for (const QString &fd : QDir(fds).entryList(QDir::System | QDir::NoDotAndDotDot)) {
        char target[64] = {};
        const ssize_t n =
            readlink(QFile::encodeName(fds + QLatin1Char('/') + fd).constData(), target, sizeof target - 1);
        if (n > 0 && want == QByteArray(target, int(n)))
            return true;
    }
    return false;
}

bool write(const QString &path, const QByteArray &text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

} // namespace

DavServer::DavServer(Kind kind) : m_kind(kind) {
    m_port = freePort();
    writeConfig();
}

void DavServer::writeConfig() {
    if (m_kind != Kind::Radicale)
        return;
    write(m_dir.filePath("users"), "ann:secret\n");
    const QByteArray config =
        "[server]\nhosts = 127.0.0.1:" + QByteArray::number(m_port) +
        "\n[auth]\ntype = htpasswd\nhtpasswd_filename = " + m_dir.filePath("users").toUtf8() +
        "\nhtpasswd_encryption = plain\ndelay = 0\n"
        "[rights]\ntype = owner_only\n"
        "[storage]\nfilesystem_folder = " +
        m_dir.filePath("collections").toUtf8() + "\n[logging]\nlevel = warning\n";
    write(m_dir.filePath("config"), config);
}

// The process must end before the members are destroyed, because m_dir then removes the folder the
// server works in.
DavServer::~DavServer() {
    stop();
}

QUrl DavServer::root() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port));
}

QUrl DavServer::taskList() const {
    return root().resolved(QUrl(m_kind == Kind::Radicale ? QStringLiteral("/ann/tasks/")
                                                         : QStringLiteral("/user/calendars/tasks/")));
}

bool DavServer::start() {
    // A first start that finds its port taken meanwhile moves to another; a restart keeps its port,
    // which the clients already know.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (launch())
            return m_started = true;
        // Another port helps only when the process is gone. One that still runs without answering
        // has some other trouble, and after a first success the port must not change.
        if (m_started || (m_process && m_process->state() == QProcess::Running))
            return false;
        m_port = freePort();
        writeConfig();
    }
    return false;
}

bool DavServer::launch() {
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    if (m_kind == Kind::Radicale)
        m_process->start(QStringLiteral("/usr/bin/python3"),
                         {QStringLiteral("-m"), QStringLiteral("radicale"), QStringLiteral("--config"),
                          m_dir.filePath("config")});
    else
        m_process->start(QStringLiteral("/usr/bin/python3"),
                         {QStringLiteral("-m"), QStringLiteral("xandikos.web"), QStringLiteral("-d"),
                          m_dir.filePath("xandikos"), QStringLiteral("--defaults"), QStringLiteral("-l"),
                          QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QString::number(m_port)});
    if (!m_process->waitForStarted(5000)) {
        m_error = m_process->errorString();
        return false;
    }
    QDeadlineTimer deadline(10'000);
    while (!deadline.hasExpired()) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, quint16(m_port));
        // Connecting alone is not enough, since another process could hold the port; the listening
        // socket must belong to our child.
        if (probe.waitForConnected(200) && listensOn(m_process->processId(), m_port))
            return true;
        // A server that has exited will not answer any more, so its output is collected now
        // instead of at the deadline.
        if (m_process->state() != QProcess::Running)
            break;
        QThread::msleep(50);
    }
    m_error = QString::fromUtf8(m_process->readAll());
    return false;
}

void DavServer::stop() {
    if (!m_process)
        return;
    // The server gets 3 s to end by itself before it is killed. The second wait lets the process
    // finish before its QProcess is destroyed.
    m_process->terminate();
    if (!m_process->waitForFinished(3000))
        m_process->kill();
    m_process->waitForFinished(3000);
    m_process.reset();
}

} // namespace sync_test
