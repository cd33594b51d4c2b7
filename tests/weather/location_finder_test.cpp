#include <gtest/gtest.h>

#include "support/scene_harness.h"
#include "weather/location_finder.h"
#include "weather/location_service.h"

using namespace Gravelmoor;
using Status = LocationService::Status;

namespace {

// A scripted location service: the test sets its status as the device would.
class ScriptedLocation : public LocationService {
public:
    bool enabled = true;
    Status state = Status::Stopped;
    Status afterStart = Status::Initializing;
    double accuracy = -1;
    int starts = 0, stops = 0;
    bool isEnabledByUser() const override { return enabled; }
    void Start(double desiredAccuracy, double) override {
        accuracy = desiredAccuracy;
        ++starts;
        state = afterStart;
    }
    void Stop() override {
        ++stops;
        state = Status::Stopped;
    }
    Status status() const override { return state; }
    double latitude() const override { return 35.68; }
    double longitude() const override { return 139.77; }
    double altitude() const override { return 40; }
    double trueHeading() const override { return 90; }
};

} // namespace

class LocationFinderTest : public ::testing::Test {
protected:
    LocationFinderTest() { LocationService::setCurrent(&service); }
    ~LocationFinderTest() override {
        delete finder;
        LocationService::setCurrent(nullptr);
    }
    void make(bool everyTime) {
        finder = new LocationFinder;
        finder->UseEveryTime = everyTime;
        finder->attachTo(h.window().contentItem());
    }
    testing_support::SceneHarness h;
    ScriptedLocation service;
    LocationFinder *finder = nullptr;
};

TEST_F(LocationFinderTest, OneStartUpEndsInItsStatus) {
    struct Case {
        bool enabled;
        Status after;
        double readyAt; // seconds after which the service leaves Initializing; < 0: never
        eLocationStatus expected;
        int stops;
    };
    const Case cases[] = {
        {false, Status::Running, 0, eLocationStatus::NotAllow, 0},
        {true, Status::Running, 0, eLocationStatus::Success, 1},
        {true, Status::Initializing, 3, eLocationStatus::Success, 1},
        {true, Status::Failed, 0, eLocationStatus::ConnectFail, 0},
        {true, Status::Initializing, -1, eLocationStatus::Timeout, 0},
    };
    for (const Case &c : cases) {
        service = ScriptedLocation{};
        service.enabled = c.enabled;
        service.afterStart = c.after;
        delete finder;
        make(false);
        h.step();
        if (c.readyAt > 0) {
            h.advance(c.readyAt);
            service.state = Status::Running;
        }
        h.advance(21);
        EXPECT_EQ(finder->m_Status, c.expected) << int(c.expected);
        EXPECT_EQ(service.stops, c.stops) << int(c.expected);
        EXPECT_FALSE(finder->Ready()); // one start-up never counts as ready
        EXPECT_EQ(finder->Latitude(), 0);
        if (c.enabled)
            EXPECT_EQ(service.accuracy, 10);
    }
}

TEST_F(LocationFinderTest, PeriodicChecksFollowTheServiceAndShowThePosition) {
    auto *lat = new QQuickItem(h.window().contentItem());
    auto *compass = new QQuickItem(h.window().contentItem());
    service.afterStart = Status::Running;
    make(true);
    finder->lat = lat;
    finder->imagecompass = compass;
    h.step();
    EXPECT_EQ(service.accuracy, 0.1);
    EXPECT_EQ(finder->m_Status, eLocationStatus::None); // left to the periodic check
    h.advance(1.1);
    EXPECT_TRUE(finder->Ready());
    EXPECT_EQ(finder->m_UpdateCount, 1);
    EXPECT_DOUBLE_EQ(finder->Latitude(), 35.68);
    EXPECT_EQ(lat->property("text").toString(), QStringLiteral("35.68"));
    EXPECT_EQ(compass->rotation(), -90);
    service.state = Status::Failed;
    service.afterStart = Status::Failed;
    h.advance(1.1);
    EXPECT_EQ(finder->m_Status, eLocationStatus::ConnectFail);
    EXPECT_FALSE(finder->Ready());
    EXPECT_EQ(service.starts, 2); // started again
    service.state = Status::Running;
    h.advance(1.1);
    EXPECT_EQ(finder->m_Status, eLocationStatus::Success);
}
