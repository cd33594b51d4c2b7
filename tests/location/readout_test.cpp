#include <gtest/gtest.h>

#include <QColor>

#include "location/compass.h"
#include "location/test_location_service.h"
#include "location_doubles.h"
#include "location_fixture.h"
#include "toolkit/objects.h"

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

TEST_F(Readout, BeforeTheFirstFixTheFiguresShowADashAndTheStartShowsItWaits) {
    for (const char *text : {"lat", "lon", "alt", "Haccu", "Vaccu", "Tim", "Speed", "Cuenca"})
        EXPECT_EQ(textOf(h, text), QStringLiteral("—")) << text;
    EXPECT_EQ(readout->statusText(), QStringLiteral("Off"));
    d.location.statusOnStart = Status::Initializing;
    readout->StartService();
    h.step(1);
    EXPECT_EQ(readout->statusText(), QStringLiteral("Waiting for a fix… 20 s"));
    h.advance(3.5);
    EXPECT_EQ(readout->statusText(), QStringLiteral("Waiting for a fix… 17 s"));
    EXPECT_EQ(textOf(h, "lat"), QStringLiteral("—"));
    h.advance(18);
    EXPECT_EQ(readout->statusText(), QStringLiteral("Timed out"));
    EXPECT_EQ(readout->hint(), QString::fromUtf8(TestLocationService::kHint)); // what to try, beside it
}

// A receiver that stops sending: amber within 2 s with the figures marked stale, red after the
// time-out with what to try, and green again by itself when it sends again.
TEST_F(Readout, ASilentReceiverTurnsAmberThenRedAndComesBack) {
    readout->StartService();
    h.step(2);
    EXPECT_EQ(light(), QColor(0, 255, 0));
    d.location.live = false; // pulled
    h.advance(1.2);
    EXPECT_EQ(light(), QColor(0, 255, 0));
    EXPECT_FALSE(readout->stale());
    h.advance(0.7); // 1.9 s without an update
    EXPECT_EQ(light(), QColor(255, 176, 0));
    EXPECT_TRUE(readout->stale());
    EXPECT_EQ(readout->statusText(), QStringLiteral("No fix for 1 s"));
    EXPECT_TRUE(readout->hint().isEmpty());
    EXPECT_TRUE(readout->serviceRunning()); // still watching
    h.advance(10);
    EXPECT_EQ(readout->statusText(), QStringLiteral("No fix for 11 s"));
    h.advance(10);
    EXPECT_EQ(light(), QColor(255, 0, 0));
    EXPECT_EQ(readout->statusText(), QStringLiteral("No fix for 21 s"));
    EXPECT_FALSE(readout->hint().isEmpty());

    d.location.live = true; // back
    d.location.fix = {40.0714, 2.1374, 650, 3, 6, 1700000000000 + 22000};
    h.advance(0.2);
    EXPECT_EQ(light(), QColor(0, 255, 0));
    EXPECT_FALSE(readout->stale());
    EXPECT_EQ(readout->statusText(), QStringLiteral("Receiving"));
    EXPECT_EQ(textOf(h, "lat"), QStringLiteral("40.0714"));
}

// The fix quality dot: good up to 5 m, fair up to 15 m, poor beyond, by settings.
TEST_F(Readout, FixQualityByTheTwoThresholds) {
    readout->StartService();
    h.step(2);
    struct Case {
        double accuracy;
        int quality;
        const char *text;
    };
    const Case cases[] = {{4.5, 1, "Good (±4.5 m)"}, {5, 1, "Good (±5.0 m)"},   {5.1, 2, "Fair (±5.1 m)"},
                          {15, 2, "Fair (±15.0 m)"}, {40, 3, "Poor (±40.0 m)"}, {0, 0, "Unknown"}};
    for (const Case &c : cases) {
        d.location.fix.horizontalAccuracy = c.accuracy;
        h.advance(0.12);
        EXPECT_EQ(readout->fixQuality(), c.quality) << c.accuracy;
        EXPECT_EQ(readout->fixQualityText(), QString::fromUtf8(c.text)) << c.accuracy;
    }
    // Thresholds are settings; a stored value that is no distance keeps the default.
    h.platform().prefs().setString(QStringLiteral("Location_GoodAccuracy"), QStringLiteral("50"));
    h.platform().prefs().setString(QStringLiteral("Location_FairAccuracy"), QStringLiteral("ten"));
    d.location.fix.horizontalAccuracy = 40.5;
    h.advance(0.12);
    EXPECT_EQ(readout->fixQuality(), 1);
    d.location.fix.horizontalAccuracy = 60;
    h.advance(0.12);
    EXPECT_EQ(readout->fixQuality(), 3); // above 50, and 15 still the fair threshold
    EXPECT_EQ(log.count(QStringLiteral("Location_FairAccuracy: \"ten\" is not a distance in metres")), 1);
}

// Opening another screen on the shared service while the readout runs: that screen's routine
// ends its own use of the service each reading, and the readout's service keeps running.
TEST_F(Readout, AnotherScreensStopLeavesTheReadoutsServiceRunning) {
    readout->StartService();
    h.step(2);
    EXPECT_EQ(d.location.users(), 1);
    toolkit::Objects::setActive(h.find(QStringLiteral("UtmTab")), true);
    h.step(5); // the UTM panel reads, stops its use, reads again …
    EXPECT_EQ(d.location.stops, 0);
    EXPECT_EQ(d.location.current, Status::Running);
    EXPECT_NE(textOf(h, "zone"), QStringLiteral("—"));
    d.location.fix = {41.0704, 2.1374, 650, 3, 6, 1700000000000 + 1000};
    h.advance(0.2);
    EXPECT_EQ(textOf(h, "lat"), QStringLiteral("41.0704"));
    toolkit::Objects::setActive(h.find(QStringLiteral("UtmTab")), false);
    h.step(2);
    EXPECT_EQ(d.location.users(), 1); // only the readout's
    readout->StopService();
    readout->StopService(); // a second press changes nothing
    EXPECT_EQ(d.location.stops, 1);
    EXPECT_EQ(d.location.users(), 0);
}

TEST_F(Readout, ADeviceWithoutACompassSaysSoInsteadOfZeros) {
    d.compass.isPresent = false;
    readout->StartService();
    h.step(2);
    EXPECT_EQ(textOf(h, "Mag"), QStringLiteral("No compass on this device"));
    EXPECT_EQ(textOf(h, "trueHead"), QString());
    EXPECT_FALSE(readout->hasCompass());
}
