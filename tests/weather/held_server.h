/*
 * Accepts loopback connections into a list and leaves them waiting until releaseAll writes one and
 * the same response to each socket still alive, closes it and empties the list. A test polls
 * held() until its requests have connected, lets its deadline pass, then releases them.
 */
#pragma once

#include <vector>

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

// An HTTP server on 127.0.0.1 that takes requests and answers them only when told: an answer
// arriving after a deadline.
class HeldServer {
public:
    HeldServer() {
        // Port 0 lets the system pick a free port, which host() then reports.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection())
                m_sockets.push_back(s);
        });
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }
    std::size_t held() const { return m_sockets.size(); }
    void releaseAll(const QByteArray &body, int status = 200) {
        for (const QPointer<QTcpSocket> &s : m_sockets) {
            if (!s)
                continue;
            s->readAll();
            s->write("HTTP/1.1 " + QByteArray::number(status) +
                     " OK\r\nContent-Type: application/json\r\nContent-Length: " +
                     QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            s->flush();
            s->disconnectFromHost();
        }
        m_sockets.clear();
    }

private:
    QTcpServer m_server;
    std::vector<QPointer<QTcpSocket>> m_sockets;
};
