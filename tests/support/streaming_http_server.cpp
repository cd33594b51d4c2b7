/*
 * Generates an HTTP body on demand and paces it by the socket's write queue or by a timer. Each
 * accepted socket gets its own request buffer, answered flag and count of bytes left, kept alive
 * by the lambdas connected to its signals, while m_sent sums the body bytes of all connections.
 * The request handler writes the head once, then hands over to the drip timer or to a refill step
 * that runs again on bytesWritten.
 */
#include "support/streaming_http_server.h"

#include <memory>

#include <QTcpSocket>
#include <QTimer>

namespace testing_support {

StreamingHttpServer::StreamingHttpServer(Plan plan) : m_plan(plan) {
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &StreamingHttpServer::onConnection);
}

QUrl StreamingHttpServer::url(const QString &path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

void StreamingHttpServer::onConnection() {
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        auto request = std::make_shared<QByteArray>();
        auto answered = std::make_shared<bool>(false);
        auto left = std::make_shared<qint64>(m_plan.total);
        const QByteArray chunk(64 * 1024, 'x');
        // With a total of 100000 this writes 65536 bytes, then 34464, and then closes. A negative
        // count never reaches 0, so that body goes on until the client leaves.
        auto more = [this, socket, left, chunk] {
            // Keep at most a few chunks queued: the body is made as the client takes it.
            while (*left != 0 && socket->bytesToWrite() < 4 * chunk.size()) {
                const qint64 n = *left < 0 ? chunk.size() : qMin<qint64>(*left, chunk.size());
                socket->write(chunk.constData(), n);
                m_sent += n;
                if (*left > 0)
                    *left -= n;
            }
            if (*left == 0)
                socket->disconnectFromHost();
        };
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, request, answered, left, more] {
            const QByteArray got = socket->readAll();
            if (*answered)
                return;
            // The request head may arrive in several pieces, so nothing is answered before its
            // closing blank line.
            request->append(got);
            if (!request->contains("\r\n\r\n"))
                return;
            *answered = true;
            QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
            if (m_plan.declareLength && m_plan.total >= 0)
                head += "Content-Length: " + QByteArray::number(m_plan.total) + "\r\n";
            head += "Connection: close\r\n\r\n";
            socket->write(head);
            if (m_plan.dripMs > 0) {
                // As a child of the socket, the timer ends with the connection.
                auto *drip = new QTimer(socket);
                connect(drip, &QTimer::timeout, socket, [this, socket, left] {
                    if (*left == 0)
                        return;
                    socket->write("x", 1);
                    ++m_sent;
                    if (*left > 0)
                        --*left;
                });
                drip->start(m_plan.dripMs);
                return;
            }
            connect(socket, &QTcpSocket::bytesWritten, socket, more);
            more();
        });
    }
}

} // namespace testing_support
