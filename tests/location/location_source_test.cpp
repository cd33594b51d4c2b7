#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

#include <functional>

#include <QDateTime>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include "platform/location/location_service.h"
#include "support/loopback_http_server.h"
#include "support/scene_harness.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"

using platform::Locations;
using platform::QtLocationService;
using Status = platform::LocationService::Status;
using testing_support::LogRecorder;
using testing_support::SceneHarness;
using testing_support::waitUntil;

TEST(LocationSource, SettingValuesNameThePlugInAndItsSource) {
    SceneHarness h; // a data folder for the demo walk
    struct Case {
        const char *setting;
        bool ok;
        const char *plugin, *source;
    };
    const QString demo = Locations::demoTrackPath();
    ASSERT_FALSE(demo.isEmpty());
    const Case cases[] = {
        {"", true, "", ""},
        {"system", true, "", ""},
        {"nmea-serial:/dev/ttyUSB0", true, "nmea", "link:serial:/dev/ttyUSB0"},
        {"nmea-tcp:localhost:2947", true, "nmea", "link:tcp:localhost:2947"},
        {"nmea-tcp:[::1]:10110", true, "nmea", "link:tcp:[::1]:10110"},
        {"nmea-udp:10110", true, "nmea", "link:udp:10110"},
        {"nmea-serial:", false, "", ""},
        {"nmea-tcp:localhost", false, "", ""},
        {"nmea-tcp:localhost:99999", false, "", ""},
        {"nmea-tcp::2947", false, "", ""},
        {"nmea-udp:", false, "", ""},
        {"nmea-udp:0", false, "", ""},
        {"nmea-udp:host:10110", false, "", ""},
        {"gps", false, "", ""},
    };
    for (const Case &c : cases) {
        QString plugin, source;
        EXPECT_EQ(QtLocationService::parseSource(QString::fromLatin1(c.setting), &plugin, &source), c.ok)
            << c.setting;
        EXPECT_EQ(plugin, QLatin1String(c.plugin)) << c.setting;
        EXPECT_EQ(source, QLatin1String(c.source)) << c.setting;
    }
    QString plugin, source;
    ASSERT_TRUE(QtLocationService::parseSource(QStringLiteral("demo"), &plugin, &source));
    EXPECT_EQ(source, demo);
    EXPECT_TRUE(QFile::exists(demo));
}

TEST(LocationSource, AnUnknownSettingFailsWithALogLine) {
    SceneHarness h;
    LogRecorder log;
    h.platform().prefs().setString(QString::fromLatin1(Locations::kSourceKey), QStringLiteral("satellite"));
    QtLocationService service;
    service.Start(10, 10);
    EXPECT_EQ(service.status(), Status::Failed);
    EXPECT_TRUE(log.contains(QStringLiteral("Location_Source \"satellite\" names no location source")));
}

// The real NMEA plug-in on the shipped walk: the fixes come from the recording, and a stop and a
// start carry on along it instead of starting over.
TEST(LocationSource, TheDemoWalkReplaysThroughTheNmeaPlugIn) {
    SceneHarness h;
    h.platform().prefs().setString(QString::fromLatin1(Locations::kSourceKey), QStringLiteral("demo"));
    QtLocationService service;
    service.Start(10, 0);
    EXPECT_EQ(service.status(), Status::Initializing);
    ASSERT_TRUE(waitUntil([&] { return service.status() == Status::Running; }, 5000));
    const platform::LocationFix first = service.lastData();
    EXPECT_NEAR(first.latitude, 40.4153, 0.0005);
    EXPECT_NEAR(first.longitude, -3.6882, 0.0005);
    EXPECT_NEAR(first.altitude, 655, 3);
    // HDOP 0.7 to 1.3 in the recording: QtPositioning gives twice HDOP times the range error (95 %).
    EXPECT_GE(first.horizontalAccuracy, 2 * 0.7 * 5.1 - 1e-9);
    EXPECT_LE(first.horizontalAccuracy, 2 * 1.3 * 5.1 + 1e-9);
    const QDateTime start(QDate(2026, 5, 16), QTime(8, 30), Qt::UTC);
    EXPECT_GE(first.timestamp, double(start.toMSecsSinceEpoch()));
    EXPECT_LT(first.timestamp, double(start.toMSecsSinceEpoch() + 10000));

    service.Stop();
    EXPECT_EQ(service.status(), Status::Stopped);
    service.Start(10, 0);
    ASSERT_TRUE(waitUntil([&] { return service.status() == Status::Running; }, 5000));
    ASSERT_TRUE(waitUntil([&] { return service.lastData().timestamp > first.timestamp; }, 5000));
    service.Stop();
}

namespace {

// An NMEA sentence with its checksum and line break.
QByteArray sentence(const QByteArray &body) {
    char c = 0;
    for (char ch : body)
        c ^= ch;
    return "$" + body + "*" + QByteArray::number(uchar(c), 16).toUpper().rightJustified(2, '0') + "\r\n";
}

// A fix at 51.5°N and `minutes` of longitude west, stamped `second` seconds after 10:15 UTC.
QByteArray fixAt(int second, double minutes = 7.5) {
    const QByteArray t = QTime(10, 15).addSecs(second).toString(QStringLiteral("hhmmss.00")).toLatin1();
    const QByteArray lon = "000" + QByteArray::number(minutes, 'f', 4).rightJustified(7, '0');
    return sentence("GPGGA," + t + ",5130.0000,N," + lon + ",W,1,08,0.9,35.0,M,47.0,M,,") +
           sentence("GPRMC," + t + ",A,5130.0000,N," + lon + ",W,0.00,0.0,010626,,,A");
}

// A receiver on a loopback TCP port: every client it has gets what it sends.
struct TcpReceiver {
    QTcpServer server;
    QList<QPointer<QTcpSocket>> clients;
    bool listen(quint16 port = 0) {
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *s = server.nextPendingConnection())
                clients << s;
        });
        return server.listen(QHostAddress::LocalHost, port);
    }
    void send(const QByteArray &data) {
        for (QTcpSocket *s : clients)
            if (s && s->state() == QAbstractSocket::ConnectedState) {
                s->write(data);
                s->flush();
            }
    }
    int connected() const {
        int n = 0;
        for (QTcpSocket *s : clients)
            n += s && s->state() == QAbstractSocket::ConnectedState;
        return n;
    }
    void pull() {
        for (QTcpSocket *s : clients)
            if (s)
                s->close();
        clients.clear();
        server.close();
    }
};

// Sends fixes one a second-stamp apart until `done` holds or the time is up.
bool feedUntil(TcpReceiver &r, int &second, const std::function<bool()> &done, int ms = 5000) {
    return waitUntil(
        [&] {
            r.send(fixAt(second++));
            QTest::qWait(30);
            return done();
        },
        ms);
}

} // namespace

// A receiver's NMEA stream over TCP (as gpsd or a receiver bridge serves it): the fixes come; the
// receiver goes away and comes back on the same port, and the service reconnects by itself.
TEST(LocationSource, AnNmeaReceiverOverTcpComesBackAfterItWentAway) {
    SceneHarness h;
    LogRecorder log;
    TcpReceiver receiver;
    ASSERT_TRUE(receiver.listen());
    const quint16 port = receiver.server.serverPort();
    h.platform().prefs().setString(QString::fromLatin1(Locations::kSourceKey),
                                   QStringLiteral("nmea-tcp:127.0.0.1:%1").arg(port));
    h.platform().prefs().setString(QString::fromLatin1(Locations::kAntennaHeightKey), QStringLiteral("1.5"));
    QtLocationService service;
    service.Start(10, 0);
    int second = 0;
    ASSERT_TRUE(feedUntil(receiver, second, [&] { return service.status() == Status::Running; }));
    EXPECT_NEAR(service.lastData().latitude, 51.5, 1e-6);
    EXPECT_NEAR(service.lastData().longitude, -0.125, 1e-6);
    EXPECT_NEAR(service.lastData().altitude, 35.0 - 1.5, 1e-9); // the antenna's height taken off

    // Pulled: no failure, the updates stop.
    receiver.pull();
    QTest::qWait(1500);
    const quint64 updates = service.updates();
    QTest::qWait(1200);
    EXPECT_EQ(service.updates(), updates);
    EXPECT_NE(service.status(), Status::Failed);
    EXPECT_TRUE(log.contains(QStringLiteral("trying again by itself")));

    // Back on the same port: within the back-off (1, 2, 4 … s) the stream flows again.
    ASSERT_TRUE(receiver.listen(port));
    ASSERT_TRUE(waitUntil([&] { return receiver.connected() > 0; }, 8000));
    ASSERT_TRUE(feedUntil(receiver, second, [&] { return service.updates() > updates + 2; }));
    EXPECT_TRUE(log.contains(QStringLiteral("is back")));
    receiver.send(fixAt(second++, 15.0));
    ASSERT_TRUE(waitUntil([&] { return std::abs(service.lastData().longitude + 0.25) < 1e-6; }, 3000))
        << service.lastData().longitude << " " << service.lastData().timestamp;

    // Stop closes the connection; a start opens a new one at once.
    service.Stop();
    ASSERT_TRUE(waitUntil([&] { return receiver.connected() == 0; }, 3000));
    service.Start(10, 0);
    ASSERT_TRUE(waitUntil([&] { return receiver.connected() == 1; }, 1000));
    ASSERT_TRUE(feedUntil(receiver, second, [&] { return service.status() == Status::Running; }));
    service.Stop();
}

// Over-long lines are dropped as they arrive, each with one log line, and the good sentences
// around them still give fixes: a 10 MB line, then one that never ends.
TEST(LocationSource, OverLongLinesAreDroppedAndTheStreamGoesOn) {
    SceneHarness h;
    LogRecorder log;
    TcpReceiver receiver;
    ASSERT_TRUE(receiver.listen());
    h.platform().prefs().setString(QString::fromLatin1(Locations::kSourceKey),
                                   QStringLiteral("nmea-tcp:127.0.0.1:%1").arg(receiver.server.serverPort()));
    QtLocationService service;
    service.Start(10, 0);
    ASSERT_TRUE(waitUntil([&] { return receiver.connected() > 0; }, 3000));
    const QByteArray chunk(1 << 20, 'A'); // 1 MiB without a line break
    for (int i = 0; i < 10; ++i)
        receiver.send(chunk);
    receiver.send("\n" + fixAt(1, 30.0));
    ASSERT_TRUE(waitUntil([&] { return std::abs(service.lastData().longitude + 0.5) < 1e-6; }, 10000));
    EXPECT_TRUE(log.contains(QStringLiteral("Dropped a line of 10485760 bytes")));
    EXPECT_EQ(log.count(QStringLiteral("Dropped a line")), 1);

    // A line that never ends: the stream stays open, nothing is logged until it ends.
    for (int i = 0; i < 40; ++i)
        receiver.send(chunk);
    QTest::qWait(200);
    EXPECT_EQ(log.count(QStringLiteral("Dropped a line")), 1);
    receiver.send("\n" + fixAt(2, 45.0));
    ASSERT_TRUE(waitUntil([&] { return std::abs(service.lastData().longitude + 0.75) < 1e-6; }, 10000));
    EXPECT_EQ(log.count(QStringLiteral("Dropped a line")), 2);
    service.Stop();
}

// The satellites in view from the receiver's GSV and GSA sentences, without a position user.
TEST(LocationSource, SatellitesInViewAndInUseFromAnNmeaReceiver) {
    SceneHarness h;
    TcpReceiver receiver;
    ASSERT_TRUE(receiver.listen());
    h.platform().prefs().setString(QString::fromLatin1(Locations::kSourceKey),
                                   QStringLiteral("nmea-tcp:127.0.0.1:%1").arg(receiver.server.serverPort()));
    QtLocationService service;
    ASSERT_TRUE(service.startSatellites());
    ASSERT_TRUE(waitUntil([&] { return receiver.connected() > 0; }, 3000)); // the link opens for it
    const QByteArray sky = sentence("GPGSA,A,3,05,12,,,,,,,,,,,1.6,0.9,1.3") +
                           sentence("GPGSV,1,1,03,05,62,040,44,12,25,135,31,25,12,290,");
    ASSERT_TRUE(waitUntil(
        [&] {
            receiver.send(sky);
            QTest::qWait(50);
            return service.satellites().size() == 3 && service.satelliteUpdates() > 1;
        },
        5000));
    const auto sats = service.satellites();
    EXPECT_EQ(sats[0].id, 5);
    EXPECT_EQ(sats[0].system, QStringLiteral("GPS"));
    EXPECT_DOUBLE_EQ(sats[0].elevation, 62);
    EXPECT_DOUBLE_EQ(sats[0].azimuth, 40);
    EXPECT_EQ(sats[0].signal, 44);
    EXPECT_TRUE(sats[0].inUse);
    EXPECT_TRUE(sats[1].inUse);
    EXPECT_FALSE(sats[2].inUse);
    EXPECT_EQ(sats[2].signal, -1); // not tracked
    service.stopSatellites();
    ASSERT_TRUE(waitUntil([&] { return receiver.connected() == 0; }, 3000)); // nobody uses the link now
}

// NMEA datagrams sent to a port here.
TEST(LocationSource, NmeaDatagramsOverUdpGiveFixes) {
    SceneHarness h;
    QUdpSocket probe; // a free port, then released for the service
    ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
    const quint16 port = probe.localPort();
    probe.close();
    h.platform().prefs().setString(QString::fromLatin1(Locations::kSourceKey),
                                   QStringLiteral("nmea-udp:%1").arg(port));
    QtLocationService service;
    service.Start(10, 0);
    QUdpSocket sender;
    int second = 0;
    ASSERT_TRUE(waitUntil(
        [&] {
            // One sentence per datagram, the second without its line break.
            const QByteArray fix = fixAt(second++);
            const qsizetype split = fix.indexOf('\n') + 1;
            sender.writeDatagram(fix.left(split), QHostAddress::LocalHost, port);
            sender.writeDatagram(fix.mid(split).chopped(2), QHostAddress::LocalHost, port);
            QTest::qWait(30);
            return service.status() == Status::Running;
        },
        5000));
    EXPECT_NEAR(service.lastData().latitude, 51.5, 1e-6);
    service.Stop();
}

// A receiver on a serial port (here a pseudo-terminal behind a fixed path): unplugged, the port
// fails; plugged in again, the service reopens it by itself.
TEST(LocationSource, AnNmeaReceiverOnASerialPortComesBack) {
    SceneHarness h;
    LogRecorder log;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gps"));
    struct Pty {
        int master = -1;
        bool open(const QString &link) {
            int slave = -1;
            char name[256];
            if (openpty(&master, &slave, name, nullptr, nullptr) != 0)
                return false;
            ::close(slave);
            QFile::remove(link);
            return QFile::link(QString::fromLocal8Bit(name), link);
        }
        void write(const QByteArray &b) const { (void)!::write(master, b.constData(), size_t(b.size())); }
        void close() {
            if (master >= 0)
                ::close(master);
            master = -1;
        }
        ~Pty() { close(); }
    } pty;
    ASSERT_TRUE(pty.open(path));
    h.platform().prefs().setString(QString::fromLatin1(Locations::kSourceKey),
                                   QStringLiteral("nmea-serial:") + path);
    QtLocationService service;
    service.Start(10, 0);
    int second = 0;
    auto feed = [&](const std::function<bool()> &done) {
        return waitUntil(
            [&] {
                pty.write(fixAt(second++));
                QTest::qWait(30);
                return done();
            },
            8000);
    };
    ASSERT_TRUE(feed([&] { return service.status() == Status::Running; }));
    EXPECT_NEAR(service.lastData().latitude, 51.5, 1e-6);

    pty.close(); // unplugged
    ASSERT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("trying again by itself")); }, 3000));
    const quint64 updates = service.updates();
    ASSERT_TRUE(pty.open(path)); // plugged in again, a new terminal behind the same path
    ASSERT_TRUE(feed([&] { return service.updates() > updates + 1; }));
    service.Stop();
}

// The platform's own positioning on a desktop that may have none (no GeoClue, no system bus): the
// panel ends with one of its two failure texts, or with a reading, and never hangs.
TEST(LocationSource, TheSystemSourceEndsWithAnAnswerWhateverTheDesktopHas) {
    SceneHarness h;
    ASSERT_TRUE(h.load(QStringLiteral("Compass")));
    auto text = [](const char *name) {
        QQuickItem *item =
            toolkit::Objects::findBelow(toolkit::SceneManager::activeSceneRoot(), QLatin1String(name));
        return item ? item->property("text").toString() : QString();
    };
    for (int i = 0; i < 12 * 60 && text("GpsOut").isEmpty() && text("LatText").isEmpty(); ++i)
        h.step(1);
    const QString out = text("GpsOut");
    EXPECT_TRUE(out == QLatin1String("Timed out") ||
                out == QLatin1String("Unable to determine device location") || !text("LatText").isEmpty())
        << out.toStdString();
    Locations::service().Stop();
}
