// A 1 MiB answer over loopback: read by the client as it arrives, bounded, against a plain
// request whose whole body is taken at the end (what the client did before it had limits).
#include <benchmark/benchmark.h>

#include <optional>

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>

#include "platform/http_client.h"

namespace {

// 1,048,576 bytes; the server's Content-Length and the size checks in both benchmarks depend on
// this one value.
constexpr qsizetype kBody = 1 << 20;

// Answers every request with the same 1 MiB body.
class OneMebibyteServer {
public:
    // Headers and body are joined once here, so building them adds nothing to the timed requests.
    OneMebibyteServer()
        : m_answer("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                   QByteArray::number(kBody) + "\r\nConnection: close\r\n\r\n" + QByteArray(kBody, 'x')) {
        // Port 0 lets the system pick a free port, which url() then reads back.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            // Takes all waiting connections, since one signal may stand for several.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    socket->write(m_answer);
                    // Closes only after the pending bytes are written, so the answer is not cut
                    // off; the disconnected signal then frees the socket.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/json/").arg(m_server.serverPort())); }

private:
    QTcpServer m_server;
    QByteArray m_answer;
};

// Built on the first call, which has to come after main has created the QCoreApplication. It has
// no thread of its own, so it answers only while a benchmark's event loop runs.
OneMebibyteServer &server() {
    static OneMebibyteServer s;
    return s;
}

void BM_AnswerReadInPieces(benchmark::State &state) {
    platform::HttpClient http;
    platform::HttpRequest request;
    request.url = server().url();
    // Twice the body, so the full answer fits within the limit.
    request.maxBytes = 2 * kBody;
    for (auto _ : state) {
        QEventLoop loop;
        qsizetype got = 0;
        // Capturing the locals by reference works because the iteration waits in exec until this
        // callback quits the loop.
        http.send(request, [&](const platform::HttpResponse &r) {
            got = r.body.size();
            loop.quit();
        });
        loop.exec();
        if (got != kBody)
            state.SkipWithError("short answer");
    }
    state.SetBytesProcessed(state.iterations() * kBody);
}
// Wall time is used because waiting for the socket takes no processor time and would otherwise go
// uncounted.
BENCHMARK(BM_AnswerReadInPieces)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnswerReadWhole(benchmark::State &state) {
    // Made once outside the loop, so its construction is not timed.
    QNetworkAccessManager manager;
    for (auto _ : state) {
        QEventLoop loop;
        QNetworkReply *reply = manager.get(QNetworkRequest(server().url()));
        qsizetype got = 0;
        QObject::connect(reply, &QNetworkReply::finished, [&] {
            got = reply->readAll().size();
            // The reply is still emitting its signal here, so it must not be deleted on the spot.
            reply->deleteLater();
            loop.quit();
        });
        loop.exec();
        if (got != kBody)
            state.SkipWithError("short answer");
    }
    state.SetBytesProcessed(state.iterations() * kBody);
}
BENCHMARK(BM_AnswerReadWhole)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
