#pragma once

#include <functional>
#include <vector>

#include <QByteArray>
#include <QTcpServer>
#include <QUrl>

namespace testing_support {

// A small HTTP/1.1 server on 127.0.0.1 for tests: answers each request from a handler (by default
// the recorded answer for its path) and keeps every request it got.
class LoopbackHttpServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray target; // path and query
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
    };
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        QList<QPair<QByteArray, QByteArray>> headers; // more header lines, e.g. a redirect's Location
    };

    LoopbackHttpServer();
    // Recorded answers by path (without the query); unknown paths get 404.
    void answer(const QByteArray &path, Answer a) { m_answers.push_back({path, std::move(a)}); }
    void setHandler(std::function<Answer(const Request &)> handler) { m_handler = std::move(handler); }
    QUrl url(const QString &path = QStringLiteral("/")) const;
    quint16 port() const { return serverPort(); }
    const std::vector<Request> &requests() const { return m_requests; }
    // Processes events until n requests arrived or timeoutMs passed.
    bool waitForRequests(std::size_t n, int timeoutMs = 5000);

private:
    void onConnection();
    QTcpServer m_server;
    quint16 serverPort() const { return m_server.serverPort(); }
    std::vector<std::pair<QByteArray, Answer>> m_answers;
    std::function<Answer(const Request &)> m_handler;
    std::vector<Request> m_requests;
};

// Processes events until done() is true or timeoutMs passed; returns done().
bool waitUntil(const std::function<bool()> &done, int timeoutMs = 5000);

} // namespace testing_support
