#include <gtest/gtest.h>

#include <QDateTime>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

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
        {"nmea-serial:/dev/ttyUSB0", true, "nmea", "serial:/dev/ttyUSB0"},
        {"nmea-tcp:localhost:2947", true, "nmea", "socket://localhost:2947"},
        {"nmea-tcp:[::1]:10110", true, "nmea", "socket://[::1]:10110"},
        {"nmea-serial:", false, "", ""},
        {"nmea-tcp:localhost", false, "", ""},
        {"nmea-tcp:localhost:99999", false, "", ""},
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

// A receiver's NMEA stream over TCP (as gpsd or a receiver bridge serves it).
TEST(LocationSource, AnNmeaStreamOverTcpGivesFixes) {
    SceneHarness h;
    QTcpServer receiver;
    ASSERT_TRUE(receiver.listen(QHostAddress::LocalHost));
    QList<QTcpSocket *> clients;
    QObject::connect(&receiver, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *s = receiver.nextPendingConnection())
            clients << s;
    });
    h.platform().prefs().setString(QString::fromLatin1(Locations::kSourceKey),
                                   QStringLiteral("nmea-tcp:127.0.0.1:%1").arg(receiver.serverPort()));
    QtLocationService service;
    service.Start(10, 0);
    ASSERT_TRUE(waitUntil([&] { return !clients.isEmpty(); }, 5000));
    // An NMEA sentence with its checksum.
    auto sentence = [](const QByteArray &body) {
        char c = 0;
        for (char ch : body)
            c ^= ch;
        return "$" + body + "*" + QByteArray::number(uchar(c), 16).toUpper().rightJustified(2, '0') + "\r\n";
    };
    const QByteArray stream = sentence("GPGGA,101500.00,5130.0000,N,00007.5000,W,1,08,0.9,35.0,M,47.0,M,,") +
                              sentence("GPRMC,101500.00,A,5130.0000,N,00007.5000,W,0.00,0.0,010626,,,A");
    ASSERT_TRUE(waitUntil(
        [&] {
            clients.first()->write(stream);
            clients.first()->flush();
            QTest::qWait(50);
            return service.status() == Status::Running;
        },
        5000));
    EXPECT_NEAR(service.lastData().latitude, 51.5, 1e-6);
    EXPECT_NEAR(service.lastData().longitude, -0.125, 1e-6);
    service.Stop();

    // The receiver goes away: a started service fails instead of hanging.
    service.Start(10, 0);
    for (QTcpSocket *s : clients)
        s->close();
    receiver.close();
    EXPECT_TRUE(waitUntil([&] { return service.status() == Status::Failed; }, 5000));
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
