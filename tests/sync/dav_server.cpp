#include "dav_server.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace sync_test {
namespace {

int freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool write(const QString &path, const QByteArray &text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

} // namespace

DavServer::DavServer(Kind kind) : m_kind(kind) {
    m_port = freePort();
    if (kind == Kind::Radicale) {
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
}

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
        if (probe.waitForConnected(200))
            return true;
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
    m_process->terminate();
    if (!m_process->waitForFinished(3000))
        m_process->kill();
    m_process->waitForFinished(3000);
    m_process.reset();
}

} // namespace sync_test
