// The app's frame loop while an NMEA receiver sends a 10 MB line without a break and then a good
// fix: the longest gap between two turns of the event loop, through the line filter and, for
// comparison, with Qt's reader on the socket itself.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNmeaPositionInfoSource>
#include <QTcpSocket>
#include <QTimer>

#include "platform/location/nmea_link.h"
#include "platform/location/nmea_pipe.h"
#include "toolkit/log.h"

namespace {

constexpr qint64 kLineBytes = 10 * 1000 * 1000;

// A receiver on a loopback port in its own thread: for each client, the long line then a fix.
class Receiver {
public:
    Receiver() {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(m_fd, 4);
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] {
            const std::string chunk(64 * 1024, 'A');
            auto sentence = [](const std::string &body) {
                unsigned char c = 0;
                for (char ch : body)
                    c ^= static_cast<unsigned char>(ch);
                char sum[4];
                std::snprintf(sum, sizeof sum, "%02X", c);
                return "$" + body + "*" + sum + "\r\n";
            };
            const std::string fix =
                "\n" + sentence("GPGGA,101500.00,5130.0000,N,00007.5000,W,1,08,0.9,35.0,M,47.0,M,,") +
                sentence("GPRMC,101500.00,A,5130.0000,N,00007.5000,W,0.00,0.0,010626,,,A");
            while (true) {
                const int c = ::accept(m_fd, nullptr, nullptr);
                if (c < 0 || m_stop)
                    break;
                for (qint64 sent = 0; sent < kLineBytes; sent += qint64(chunk.size()))
                    if (::send(c, chunk.data(), chunk.size(), MSG_NOSIGNAL) < 0)
                        break;
                ::send(c, fix.data(), fix.size(), MSG_NOSIGNAL);
                ::shutdown(c, SHUT_WR);
                char b[256];
                while (::recv(c, b, sizeof b, 0) > 0) {
                }
                ::close(c);
            }
        });
    }
    ~Receiver() {
        m_stop = true;
        const int c = ::socket(AF_INET, SOCK_STREAM, 0); // wakes the accept
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(m_port);
        ::connect(c, reinterpret_cast<sockaddr *>(&a), sizeof a);
        m_thread.join();
        ::close(c);
        ::close(m_fd);
    }
    quint16 port() const { return m_port; }

private:
    int m_fd = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Runs the loop until the fix arrives (or 60 s pass); the longest gap between timer turns, in ms.
double longestFrame(QNmeaPositionInfoSource &source) {
    QEventLoop loop;
    bool got = false;
    QObject::connect(&source, &QNmeaPositionInfoSource::positionUpdated, &loop, [&] {
        got = true;
        loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed(), longest = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start(1);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    source.startUpdates();
    loop.exec();
    source.stopUpdates();
    return got ? longest / 1e6 : -1;
}

void LongLineFrame(benchmark::State &state) {
    Receiver receiver;
    double worst = 0;
    for (auto _ : state) {
        platform::NmeaLink link(platform::NmeaLink::Kind::Tcp, QStringLiteral("127.0.0.1"), receiver.port(),
                                {});
        QNmeaPositionInfoSource source(QNmeaPositionInfoSource::RealTimeMode);
        source.setDevice(link.addPipe());
        link.open();
        const double ms = longestFrame(source);
        link.close();
        if (ms < 0)
            state.SkipWithError("no fix after the long line");
        worst = std::max(worst, ms);
    }
    state.counters["longest_frame_ms"] = worst;
}
BENCHMARK(LongLineFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

// Qt's reader on the socket with no filter in between, as the stream came in before.
void LongLineFrameUnfiltered(benchmark::State &state) {
    Receiver receiver;
    double worst = 0;
    for (auto _ : state) {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), receiver.port());
        socket.waitForConnected(3000);
        QNmeaPositionInfoSource source(QNmeaPositionInfoSource::RealTimeMode);
        source.setDevice(&socket);
        const double ms = longestFrame(source);
        if (ms < 0)
            state.SkipWithError("no fix after the long line");
        worst = std::max(worst, ms);
    }
    state.counters["longest_frame_ms"] = worst;
}
BENCHMARK(LongLineFrameUnfiltered)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    toolkit::Log::setEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
