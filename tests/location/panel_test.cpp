#include <gtest/gtest.h>

#include <QJSValue>
#include <QQmlProperty>

#include "location/get_gps.h"
#include "location/get_gps_weather.h"
#include "location/lat_lng_utm_converter_behaviour.h"
#include "location_doubles.h"
#include "location_fixture.h"

using location::GetGps;
using location_test::textOf;
using Status = platform::LocationService::Status;
using testing_support::LogRecorder;
using testing_support::SceneHarness;

namespace {

class Panel : public ::testing::Test {
protected:
    void load(const char *fixture) {
        // Latitude, longitude, altitude, horizontal and vertical accuracy, then the time in
        // milliseconds. Loading overwrites the fix, so a test that needs another position sets it
        // after this call.
        d.location.fix = {40.0704, 2.1374, 655.25, 4.5, 8, 1700000000000};
        ASSERT_TRUE(location_test::loadFixture(h, QString::fromLatin1(fixture)));
    }
    // Declared before the scene, so the doubles are built first and still exist while the scene is
    // torn down.
    location_test::Doubles d;
    SceneHarness h;
    LogRecorder log;
};

} // namespace

TEST_F(Panel, AGoodReadingShowsWithFixedSuffixesLogsAndReadsAgainNextFrame) {
    load("Panel.qml");
    h.step(1); // the routine finds the service running at once
    auto *gps = h.component<GetGps>(QStringLiteral("PanelHolder"));
    ASSERT_TRUE(gps);
    EXPECT_EQ(textOf(h, "Lat"), QStringLiteral("40.0704N"));
    EXPECT_EQ(textOf(h, "lon"), QStringLiteral("2.1374E"));
    EXPECT_EQ(textOf(h, "elev"), QStringLiteral("655.25M"));
    EXPECT_DOUBLE_EQ(gps->x(), 40.0704);
    EXPECT_DOUBLE_EQ(gps->y(), 2.1374);
    EXPECT_TRUE(log.contains(QStringLiteral("Location: 40.0704 2.1374 655.25 4.5 1700000000000")));
    // The whole reading, stop included, fits in one frame when the service is running at once;
    // that is why the next step can begin another.
    EXPECT_EQ(d.location.stops, 1);
    EXPECT_FALSE(gps->updating());

    // A western, southern position keeps its minus sign before the fixed letter.
    d.location.fix = {-33.9, -3.5, -12, 3, 3, 1700000001000};
    h.step(1);
    EXPECT_EQ(d.location.starts, 2);
    EXPECT_EQ(textOf(h, "Lat"), QStringLiteral("-33.9N"));
    EXPECT_EQ(textOf(h, "lon"), QStringLiteral("-3.5E"));
    EXPECT_EQ(textOf(h, "elev"), QStringLiteral("-12M"));
    h.step(3);
    EXPECT_EQ(d.location.starts, 5); // one reading a frame, the service started and stopped each time
    EXPECT_EQ(d.location.stops, 5);
    EXPECT_TRUE(textOf(h, "gpsOut").isEmpty());
}

TEST_F(Panel, AFailureOrTimeOutShowsInTheOutputLineAndThePanelTriesNoMore) {
    struct Case {
        Status onStart;
        double wait;
        const char *text;
    };
    for (const Case &c : {Case{Status::Failed, 0.5, "Unable to determine device location"},
                          Case{Status::Initializing, 10.5, "Timed out"}}) {
        SCOPED_TRACE(c.text);
        // Both cases share one set of doubles, so the count from the first would otherwise carry
        // into the second.
        d.location.starts = 0;
        d.location.statusOnStart = c.onStart;
        load("Panel.qml");
        h.step(1);
        h.advance(c.wait);
        EXPECT_EQ(textOf(h, "gpsOut"), QLatin1String(c.text));
        EXPECT_TRUE(log.contains(QLatin1String(c.text)));
        EXPECT_TRUE(textOf(h, "Lat").isEmpty());
        h.advance(15);
        EXPECT_EQ(d.location.starts, 1); // stuck until the panel is made again
        // The flag stays set after a failure, and while it is set no new reading begins. A good
        // reading clears it.
        EXPECT_TRUE(h.component<GetGps>(QStringLiteral("PanelHolder"))->updating());
    }
    // Nine waits are not yet a time-out.
    d.location.starts = 0;
    d.location.statusOnStart = Status::Initializing;
    load("Panel.qml");
    h.step(1);
    h.advance(8.5);
    // At 8.5 s the routine is inside its ninth one-second wait. It sees the change when that wait
    // ends at 9 s, before the tenth could time out.
    d.location.current = Status::Running;
    h.advance(1);
    EXPECT_EQ(textOf(h, "Lat"), QStringLiteral("40.0704N"));
}

TEST_F(Panel, LocationSwitchedOffWaitsTenSecondsOnceThenTries) {
    d.location.enabled = false;
    d.location.statusOnStart = Status::Failed;
    load("Panel.qml");
    h.step(1);
    // 9.8 s falls just short of the ten-second wait and the next 0.4 s crosses it. The service is
    // then started although location is still off, and its failure is what reaches the output
    // line.
    h.advance(9.8);
    EXPECT_EQ(d.location.starts, 0);
    h.advance(0.4);
    EXPECT_EQ(d.location.starts, 1);
    EXPECT_EQ(textOf(h, "gpsOut"), QStringLiteral("Unable to determine device location"));
    h.advance(20);
    EXPECT_EQ(d.location.starts, 1);
}

TEST_F(Panel, AsksForBothLocationPermissionsWhenFineIsNotGranted) {
    d.location.permissionGranted = false;
    load("Panel.qml");
    h.step(1);
    EXPECT_EQ(d.location.permissionRequests,
              (QStringList{QStringLiteral("android.permission.ACCESS_FINE_LOCATION"),
                           QStringLiteral("android.permission.ACCESS_COARSE_LOCATION")}));
    EXPECT_EQ(d.location.starts, 1); // the answers are not awaited
}

TEST_F(Panel, TheRoseFollowsTheTrueHeadingEveryFrame) {
    d.compass.trueNorth = 48.5;
    // Differs from the true heading, so a panel that used the magnetic one would show 47 and fail.
    d.compass.magnetic = 47;
    load("Panel.qml");
    h.step(1);
    QQuickItem *rose = h.find(QStringLiteral("Rose"));
    EXPECT_DOUBLE_EQ(rose->rotation(), -48.5);
    EXPECT_EQ(textOf(h, "compasstext"), QStringLiteral("48.5"));
    d.compass.trueNorth = 270;
    h.step(1);
    // The angle is the plain negated heading, not wrapped to the equivalent 90. Qt turns items
    // clockwise for positive angles, so the minus sign keeps north on the rose pointing north.
    EXPECT_DOUBLE_EQ(rose->rotation(), -270);
    EXPECT_TRUE(d.compass.on);

    // Presence is looked at again while running: the message replaces the figure on the next
    // frame.
    d.compass.isPresent = false;
    h.step(1);
    EXPECT_EQ(textOf(h, "compasstext"), QStringLiteral("No compass on this device"));
}

TEST_F(Panel, TheWeatherSourceHandsOverOnlyAfterStoringBothValues) {
    location_test::WeatherRecorder readout;
    load("GpsWeather.qml");
    auto *source = h.component<location::GetGpsweather>(QStringLiteral("SourceHolder"));
    ASSERT_TRUE(source);
    // Both links must be made before the first step, because that frame already completes a
    // reading and hands it over.
    source->weatherData = &readout;
    readout.source = source;
    h.step(1);
    d.location.fix.latitude = -1.25;
    d.location.fix.longitude = 36.8;
    h.step(1);
    ASSERT_EQ(readout.copies.size(), 2);
    EXPECT_FLOAT_EQ(readout.copies[0].first, 40.0704f);
    EXPECT_FLOAT_EQ(readout.copies[0].second, 2.1374f);
    // Both coordinates changed between the readings, so a handover made between the two stores
    // would pair -1.25 with the old 2.1374.
    EXPECT_FLOAT_EQ(readout.copies[1].first, -1.25f);
    EXPECT_FLOAT_EQ(readout.copies[1].second, 36.8f);
    EXPECT_EQ(source->readings(), 2);

    // A failure goes to the log only and begins nothing.
    readout.copies.clear();
    d.location.statusOnStart = Status::Failed;
    load("GpsWeather.qml");
    // The second load makes a new panel, so its source is looked up and linked afresh. Its
    // latitude is still the initial 0 at the end because no reading succeeded.
    source = h.component<location::GetGpsweather>(QStringLiteral("SourceHolder"));
    source->weatherData = &readout;
    readout.source = source;
    h.step(3);
    EXPECT_TRUE(log.contains(QStringLiteral("Unable to determine device location")));
    EXPECT_TRUE(readout.copies.isEmpty());
    EXPECT_FLOAT_EQ(source->latidute(), 0);
}

TEST_F(Panel, TheUtmPanelShowsTheReadingJustCompletedOnTheNextFrame) {
    d.location.statusOnStart = Status::Initializing;
    load("Utm.qml");
    h.step(1);
    // Before the first reading there is no position to convert: (0, 0) is not shown as one.
    for (const char *text : {"x", "y", "zone"})
        EXPECT_EQ(textOf(h, text), QStringLiteral("—")) << text;
    d.location.current = Status::Running;
    h.advance(1.05); // the routine's wait ends: the reading completes
    d.location.statusOnStart = Status::Initializing;
    h.step(1); // the next frame shows it and starts a new routine
    // Zones are 6° wide from 180°W: (2.1374 + 180) / 6 is 30.36, so the 31st zone, and band T
    // covers 40° to 48° north. The zone's middle is 3°E, so a point west of it has an easting
    // below 500000.
    EXPECT_EQ(textOf(h, "zone"), QStringLiteral("31T"));
    EXPECT_NEAR(textOf(h, "x").toDouble(), 426443.913, 0.0005);
    EXPECT_NEAR(textOf(h, "y").toDouble(), 4435927.426, 0.0005);
    auto *converter = h.component<Tuskel::LatLngUTMConverterBehaviour>(QStringLiteral("ConverterHolder"));
    EXPECT_DOUBLE_EQ(converter->latitude(), 40.0704);
    EXPECT_EQ(converter->utmText(), QStringLiteral("31T 426443.913 4435927.426"));
}

TEST_F(Panel, AnUnknownDatumLeavesTheUtmTextsAsTheyWere) {
    load("UtmWrongDatum.qml");
    h.step(3);
    // The datum lookup fails before a text is written, so the scene's initial words remain, with
    // neither a dash nor a half-finished result.
    EXPECT_EQ(textOf(h, "x"), QStringLiteral("before"));
    EXPECT_EQ(textOf(h, "zone"), QStringLiteral("before"));
    EXPECT_TRUE(log.contains(QStringLiteral("No ecclipsoid data associated with unknown datum: wgs 84")));
    EXPECT_GE(d.location.starts, 1); // the routine was started before the conversion failed
}
