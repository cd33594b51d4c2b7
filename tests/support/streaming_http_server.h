#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QUrl>

namespace testing_support {

// An HTTP server on 127.0.0.1 that answers every request with a 200 and a body it makes up as it
// goes: `total` bytes (or without end when total < 0), written as fast as the client reads, or one
// byte every `dripMs` milliseconds. A declared length is sent only when asked for.
class StreamingHttpServer : public QObject {
    Q_OBJECT
public:
    struct Plan {
        qint64 total = -1;
        bool declareLength = false;
        int dripMs = 0;
    };
    explicit StreamingHttpServer(Plan plan);
    QUrl url(const QString &path = QStringLiteral("/")) const;
    qint64 bytesSent() const { return m_sent; }

private:
    void onConnection();
    QTcpServer m_server;
    Plan m_plan;
    qint64 m_sent = 0;
};

} // namespace testing_support
