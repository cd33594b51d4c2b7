/*
 * Drives LocationFinder through a scripted location service and compass and checks the status,
 * position and screen items it ends up with. A test sets how the service will behave, calls make()
 * for the one-time or the periodic mode, assigns the items to be filled in, then moves scene time
 * with h.step and h.advance. The service's start and stop counters show whether the finder asked
 * for the device and gave it back.
 */
#include <gtest/gtest.h>

#include "location/location_doubles.h"
#include "support/scene_harness.h"
#include "weather/location_finder.h"

using namespace Gravelmoor;
using Status = platform::LocationService::Status;

class LocationFinderTest : public ::testing::Test {
protected:
    LocationFinderTest() {
        devices.location.fix.latitude = 35.68;
        devices.location.fix.longitude = 139.77;
        devices.location.fix.altitude = 40;
        devices.compass.trueNorth = 90;
        devices.compass.magnetic = 97; // the needle follows the true heading, not this
    }
    ~LocationFinderTest() override { delete finder; }
    void make(bool everyTime) {
        finder = new LocationFinder;
        // The mode is set before the finder joins the scene. Items can still be assigned after
        // make() returns, as the tests do before their first step.
        finder->UseEveryTime = everyTime;
        finder->attachTo(h.window().contentItem());
    }
    testing_support::SceneHarness h;
    location_test::Doubles devices;
    location_test::ScriptedLocation &service = devices.location;
    LocationFinder *finder = nullptr;
};

TEST_F(LocationFinderTest, OneStartUpEndsInItsStatus) {
    struct Case {
        bool enabled;
        Status after;
        double readyAt; // seconds after which the service leaves Initializing; 0: at once; < 0: never
        eLocationStatus expected;
        int stops;
    };
    // A service that is switched off is not started at all. One that reaches Running is stopped
    // once, while a failed or timed-out one gets no stop within the run.
    const Case cases[] = {
        {false, Status::Running, 0, eLocationStatus::NotAllow, 0},
        {true, Status::Running, 0, eLocationStatus::Success, 1},
        {true, Status::Initializing, 3, eLocationStatus::Success, 1},
        {true, Status::Failed, 0, eLocationStatus::ConnectFail, 0},
        {true, Status::Initializing, -1, eLocationStatus::Timeout, 0},
    };
    for (const Case &c : cases) {
        service.enabled = c.enabled;
        service.statusOnStart = c.after;
        delete finder; // a finder that failed holds its use of the service until it ends
        // These resets follow the delete, so whatever the old finder does to the service as it
        // ends is not counted in this case.
        service.current = Status::Stopped;
        service.starts = service.stops = 0;
        // -1 is a value the finder does not ask for, so the 10s checked below must come from this
        // case's own start.
        service.lastAccuracy = service.lastDistance = -1;
        make(false);
        h.step();
        if (c.readyAt > 0) {
            // The service stays in Initializing for the whole 3 seconds and then turns to Running,
            // so Success here needs a finder that keeps looking.
            h.advance(c.readyAt);
            service.current = Status::Running;
        }
        // Long enough for the case that never leaves Initializing to end in Timeout.
        h.advance(21);
        EXPECT_EQ(finder->m_Status, c.expected) << int(c.expected);
        EXPECT_EQ(service.stops, c.stops) << int(c.expected);
        EXPECT_FALSE(finder->Ready()); // one start-up never counts as ready
        EXPECT_EQ(finder->Latitude(), 0);
        EXPECT_EQ(service.starts, c.enabled ? 1 : 0);
        if (c.enabled) {
            EXPECT_EQ(service.lastAccuracy, 10);
            EXPECT_EQ(service.lastDistance, 10);
        }
    }
    EXPECT_FALSE(devices.compass.on); // the heading is only read in the periodic mode
}

TEST_F(LocationFinderTest, PeriodicChecksFollowTheServiceAndShowThePosition) {
    auto *lat = new QQuickItem(h.window().contentItem());
    auto *lon = new QQuickItem(h.window().contentItem());
    auto *altitude = new QQuickItem(h.window().contentItem());
    auto *compass = new QQuickItem(h.window().contentItem());
    service.statusOnStart = Status::Running;
    make(true);
    finder->lat = lat;
    finder->lon = lon;
    finder->altitude = altitude;
    finder->imagecompass = compass;
    h.step();
    EXPECT_EQ(service.lastAccuracy, 0.1);
    EXPECT_EQ(service.lastDistance, 0.1);
    EXPECT_TRUE(devices.compass.on);
    EXPECT_EQ(finder->m_Status, eLocationStatus::None);               // left to the periodic check
    EXPECT_EQ(lat->property("text").toString(), QStringLiteral("0")); // not ready yet
    // Enough for one periodic check and too short for a second, hence the update count of 1.
    h.advance(1.1);
    EXPECT_TRUE(finder->Ready());
    EXPECT_EQ(finder->m_UpdateCount, 1);
    EXPECT_DOUBLE_EQ(finder->Latitude(), 35.68);
    EXPECT_DOUBLE_EQ(finder->Longitude(), 139.77);
    EXPECT_EQ(lat->property("text").toString(), QStringLiteral("35.68"));
    EXPECT_EQ(lon->property("text").toString(), QStringLiteral("139.77"));
    EXPECT_EQ(altitude->property("text").toString(), QStringLiteral("40"));
    EXPECT_EQ(compass->rotation(), -90);

    // Both fields are needed: current makes the next check find a failure, and statusOnStart makes
    // the restart fail too. Otherwise the restart would put the service straight back to Running.
    service.current = Status::Failed;
    service.statusOnStart = Status::Failed;
    h.advance(1.1);
    EXPECT_EQ(finder->m_Status, eLocationStatus::ConnectFail);
    EXPECT_FALSE(finder->Ready());
    EXPECT_EQ(finder->Latitude(), 0);
    EXPECT_EQ(service.stops, 1);
    EXPECT_EQ(service.starts, 2); // started again
    service.current = Status::Running;
    h.advance(1.1);
    EXPECT_EQ(finder->m_Status, eLocationStatus::Success);
    EXPECT_TRUE(finder->Ready());
}

TEST_F(LocationFinderTest, ADeviceWithoutCompassLeavesTheNeedleAtNorth) {
    devices.compass.isPresent = false;
    auto *compass = new QQuickItem(h.window().contentItem());
    // Any angle but 0 will do: the 0 expected at the end must then have been set by the finder and
    // cannot be the item's default.
    compass->setRotation(33);
    service.statusOnStart = Status::Running;
    make(true);
    finder->imagecompass = compass;
    h.advance(1.1);
    EXPECT_TRUE(finder->Ready()); // the position still counts
    EXPECT_EQ(compass->rotation(), 0);
}
