#include <gtest/gtest.h>

#include <QColor>

#include "location/compass.h"
#include "location/test_location_service.h"
#include "location_doubles.h"
#include "location_fixture.h"

using location::TestLocationService;
using location_test::textOf;
using Status = platform::LocationService::Status;
using testing_support::LogRecorder;
using testing_support::SceneHarness;

namespace {

class Readout : public ::testing::Test {
protected:
    void SetUp() override {
        d.location.fix = {40.0704, 2.1374, 655.25, 4.5, 8, 1700000000000};
        d.compass.magnetic = 33;
        d.compass.trueNorth = 35;
        d.compass.accuracy = 5;
        ASSERT_TRUE(location_test::loadFixture(h, QStringLiteral("Readout.qml")));
        h.step(1);
        readout = h.component<TestLocationService>(QStringLiteral("Light"));
        ASSERT_TRUE(readout);
    }
    QColor light() { return h.property(QStringLiteral("Light"), "color").value<QColor>(); }
    bool timedOutOrFailed() {
        return log.contains(QStringLiteral("Timed out")) ||
               log.contains(QStringLiteral("Unable to determine device location"));
    }

    location_test::Doubles d;
    SceneHarness h;
    LogRecorder log;
    TestLocationService *readout = nullptr;
};

} // namespace

TEST_F(Readout, StartsRedAndTurnsGreenWhenTheServiceRuns) {
    EXPECT_EQ(light(), QColor(255, 0, 0));
    EXPECT_FALSE(readout->serviceRunning());
    EXPECT_EQ(d.location.starts, 0);

    readout->StartService();
    h.step(2);
    EXPECT_EQ(d.location.starts, 1);
    EXPECT_EQ(d.location.lastAccuracy, 10);
    EXPECT_EQ(d.location.lastDistance, 10);
    EXPECT_TRUE(readout->serviceRunning());
    EXPECT_TRUE(readout->dataCompass());
    EXPECT_EQ(light(), QColor(0, 255, 0));
    ASSERT_TRUE(readout->brujula);
    EXPECT_TRUE(readout->brujula->enabled()); // its own compass view, enabled with the service

    EXPECT_EQ(textOf(h, "lat"), QStringLiteral("40.0704"));
    EXPECT_EQ(textOf(h, "LatNS"), QStringLiteral("N"));
    EXPECT_EQ(textOf(h, "lon"), QStringLiteral("2.1374"));
    EXPECT_EQ(textOf(h, "LongWE"), QStringLiteral("E"));
    EXPECT_EQ(textOf(h, "alt"), QStringLiteral("655.25"));
    EXPECT_EQ(textOf(h, "Haccu"), QStringLiteral("4.5"));
    EXPECT_EQ(textOf(h, "Vaccu"), QStringLiteral("8"));
    EXPECT_EQ(textOf(h, "Tim"), QStringLiteral("1700000000000"));
    EXPECT_EQ(textOf(h, "Mag"), QStringLiteral("33"));
    EXPECT_EQ(textOf(h, "head"), QStringLiteral("5"));
    EXPECT_EQ(textOf(h, "trueHead"), QStringLiteral("35"));
    EXPECT_EQ(textOf(h, "Speed"), QStringLiteral("0"));  // the previous stamp is still 0
    EXPECT_EQ(textOf(h, "Cuenca"), QStringLiteral("0")); // standing on the reference point
}

TEST_F(Readout, EveryPassReadsTheNewestFixAndTheSpeedFromTheOneBefore) {
    readout->StartService();
    h.step(2);
    // One degree north in an hour, then the same fix read again on the next passes.
    d.location.fix = {41.0704, 2.1374, 650, 3, 6, 1700000000000 + 3600e3};
    h.advance(0.12);
    EXPECT_EQ(textOf(h, "lat"), QStringLiteral("41.0704"));
    EXPECT_NEAR(textOf(h, "Speed").toDouble(), 111.32, 0.1);
    EXPECT_EQ(textOf(h, "Cuenca"), QStringLiteral("180")); // the reference lies due south
    h.advance(0.5);
    EXPECT_NEAR(textOf(h, "Speed").toDouble(), 111.32, 0.1); // held until the next fix
    d.location.fix.timestamp += 1000;                        // standing still for a second
    h.advance(0.12);
    EXPECT_EQ(textOf(h, "Speed"), QStringLiteral("0"));
    d.location.fix.timestamp -= 500; // a stamp earlier than the one before
    d.location.fix.latitude += 0.01;
    h.advance(0.12);
    EXPECT_EQ(textOf(h, "Speed"), QStringLiteral("0"));
}

TEST_F(Readout, LettersAtAndAroundZero) {
    struct Case {
        double lat, lon;
        const char *ns, *we;
    };
    const Case cases[] = {
        {0, 0, "S", "W"}, {0.0001, 0.0001, "N", "E"}, {-12.5, -77, "S", "W"}, {12.5, -77, "N", "W"}};
    readout->StartService();
    h.step(2);
    for (const Case &c : cases) {
        d.location.fix.latitude = c.lat;
        d.location.fix.longitude = c.lon;
        h.advance(0.12);
        EXPECT_EQ(textOf(h, "LatNS"), QLatin1String(c.ns)) << c.lat;
        EXPECT_EQ(textOf(h, "LongWE"), QLatin1String(c.we)) << c.lon;
    }
}

TEST_F(Readout, TheNeedleTakesTheMagneticHeadingWhateverItsParentsTurn) {
    readout->StartService();
    h.step(2);
    QQuickItem *needle = h.find(QStringLiteral("Needle"));
    // 33° counter-clockwise on screen under a parent turned 30° clockwise (Qt's sense).
    EXPECT_DOUBLE_EQ(needle->rotation() + needle->parentItem()->rotation(), -33);
    d.compass.magnetic = 90;
    h.advance(0.3);
    EXPECT_DOUBLE_EQ(needle->rotation() + needle->parentItem()->rotation(), -33); // every half second
    h.advance(0.3);
    EXPECT_DOUBLE_EQ(needle->rotation() + needle->parentItem()->rotation(), -90);
}

TEST_F(Readout, TimesOutWhenTheServiceLeavesInitializingOnlyDuringTheTwentiethWait) {
    // Leaving during the 19th wait still runs; during the 20th it is reported as a time-out.
    for (const auto &[leaveAt, runs] : {std::pair{18.5, true}, std::pair{19.5, false}}) {
        SCOPED_TRACE(leaveAt);
        log.clear();
        d.location.statusOnStart = Status::Initializing;
        readout->StartService();
        h.step(1);
        h.advance(leaveAt);
        EXPECT_FALSE(readout->serviceRunning());
        d.location.current = Status::Running;
        h.advance(2);
        EXPECT_EQ(readout->serviceRunning(), runs);
        EXPECT_EQ(log.contains(QStringLiteral("Timed out")), !runs);
        EXPECT_EQ(light(), runs ? QColor(0, 255, 0) : QColor(255, 0, 0));
        readout->StopService();
        h.step(1);
    }
}

TEST_F(Readout, AFailedServiceIsLoggedAndADisabledOneIsSilent) {
    d.location.statusOnStart = Status::Failed;
    readout->StartService();
    h.advance(1);
    EXPECT_TRUE(log.contains(QStringLiteral("Unable to determine device location")));
    EXPECT_FALSE(readout->serviceRunning());
    EXPECT_EQ(light(), QColor(255, 0, 0));

    log.clear();
    d.location.enabled = false;
    d.location.statusOnStart = Status::Running;
    readout->StartService();
    h.advance(25);
    EXPECT_EQ(d.location.starts, 1); // not started again
    EXPECT_FALSE(timedOutOrFailed());
    EXPECT_FALSE(readout->serviceRunning());
}

TEST_F(Readout, StopEndsBothLoopsAndExitStopsThenQuits) {
    readout->StartService();
    h.step(2);
    readout->StopService();
    EXPECT_EQ(d.location.stops, 1);
    EXPECT_EQ(light(), QColor(255, 0, 0));
    d.location.fix.latitude = 10;
    d.compass.magnetic = 120;
    h.advance(1);
    EXPECT_EQ(textOf(h, "lat"), QStringLiteral("40.0704"));
    QQuickItem *needle = h.find(QStringLiteral("Needle"));
    EXPECT_DOUBLE_EQ(needle->rotation() + needle->parentItem()->rotation(), -33);

    int quits = 0;
    h.platform().setQuitHandler([&] { ++quits; });
    readout->Exit(); // not running: nothing to stop
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(d.location.stops, 1);
    readout->StartService();
    h.step(2);
    readout->Exit();
    EXPECT_EQ(quits, 2);
    EXPECT_EQ(d.location.stops, 2);
    EXPECT_FALSE(readout->serviceRunning());
}

TEST_F(Readout, ADeviceWithoutACompassSaysSoInsteadOfZeros) {
    d.compass.isPresent = false;
    readout->StartService();
    h.step(2);
    EXPECT_EQ(textOf(h, "Mag"), QStringLiteral("No compass on this device"));
    EXPECT_EQ(textOf(h, "trueHead"), QString());
    EXPECT_FALSE(readout->hasCompass());
}
