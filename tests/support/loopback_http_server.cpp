/*
 * Serves HTTP on the loopback address from within the test's own event loop, so it answers only
 * while events are processed, for instance by waitUntil. Each connection gathers bytes until a
 * whole request is there, gets one answer from the handler or the recorded list, and is closed.
 * The request is then kept for the test to inspect.
 */
#include "support/loopback_http_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QThread>

namespace testing_support {

// The condition is tested before any event is processed, and once more at the end, so it is called
// many times and should have no side effects.
bool waitUntil(const std::function<bool()> &done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return done();
}

LoopbackHttpServer::LoopbackHttpServer() {
    // Port 0 lets the system pick a free port, which url() reads back.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::onConnection);
}

QUrl LoopbackHttpServer::url(const QString &path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

bool LoopbackHttpServer::waitForRequests(std::size_t n, int timeoutMs) {
    return waitUntil([&] { return m_requests.size() >= n; }, timeoutMs);
}

void LoopbackHttpServer::onConnection() {
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // Shared with the lambda, so bytes of a request split over several reads add up per
        // connection.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const int headerEnd = buffer->indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            Request req;
            // Splitting at '\n' leaves a '\r' at each line end, which trimmed() removes.
            const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            req.method = first.value(0);
            req.target = first.value(1);
            qsizetype length = 0;
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines[i].trimmed();
                const int colon = line.indexOf(':');
                if (colon <= 0)
                    continue;
                const QByteArray name = line.left(colon).trimmed().toLower(),
                                 value = line.mid(colon + 1).trimmed();
                req.headers.push_back({name, value});
                if (name == "content-length")
                    length = value.toLongLong();
            }
            // With the header end at 50 and a length of 10, 50 + 4 + 10 = 64 bytes are needed.
            if (buffer->size() < headerEnd + 4 + length)
                return; // the body is still coming
            req.body = buffer->mid(headerEnd + 4, length);
            buffer->clear();

            Answer a;
            if (m_handler) {
                a = m_handler(req);
            } else {
                a.status = 404;
                a.body = "not found";
                // "/a?x=1" is looked up as "/a".
                const QByteArray path = req.target.left(
                    req.target.indexOf('?') < 0 ? req.target.size() : req.target.indexOf('?'));
                // The loop doesn't stop at a match, so the latest answer recorded for a path wins.
                for (const auto &[p, recorded] : m_answers)
                    if (p == path)
                        a = recorded;
            }
            // Added after the handler has run, so a handler doesn't find the current request in
            // requests().
            m_requests.push_back(req);
            QByteArray reply =
                "HTTP/1.1 " + QByteArray::number(a.status) + (a.status < 400 ? " OK" : " Error") + "\r\n";
            reply += "Content-Type: " + a.contentType + "\r\n";
            reply += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
            for (const auto &[name, value] : a.headers)
                reply += name + ": " + value + "\r\n";
            reply += "Connection: close\r\n\r\n";
            reply += a.body;
            socket->write(reply);
            // Qt sends what is still waiting to be written before it closes the socket.
            socket->disconnectFromHost();
        });
    }
}

} // namespace testing_support
