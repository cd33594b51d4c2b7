/*
 * Runs the start, compass and location scenes in a harness, feeding them positions, headings and
 * satellites through doubles and reading back labels, component state, the clipboard, preferences
 * and HTTP requests. Every test makes the doubles before the harness, loads a scene by name and
 * then steps it, since a scene has to run before its labels show the input. Two clocks are in
 * play: step and advance move toolkit time, while tab animations, network replies and the demo
 * replay need real time, so some tests wait on the clock and then step. Items are looked up by
 * object name in the scene active at that moment, so a pointer from before a scene change must not
 * be used after it.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QTest>

#include "location/get_location.h"
#include "location/position_clipboard.h"
#include "platform/media/media.h"
#include "shell/appearance.h"
#include "shell/palette.h"
#include "platform/media/share_sheet.h"
#include "location/test_location_service.h"
#include "location_doubles.h"
#include "platform/location/location_service.h"
#include "support/loopback_http_server.h"
#include "support/scene_harness.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"

using testing_support::LogRecorder;
using testing_support::LoopbackHttpServer;
using testing_support::SceneHarness;
using toolkit::SceneManager;

namespace {

// Searches the active scene afresh on every call, so it keeps working after a scene change. A
// missing item gives a marker such as "<no LatText>" instead of an empty string, so a failed
// comparison tells a missing label from a blank one.
QString textBelow(const char *name) {
    QQuickItem *item = toolkit::Objects::findBelow(SceneManager::activeSceneRoot(), QLatin1String(name));
    return item ? item->property("text").toString() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// Press and release get a step of their own, so a scene that looks at the key once per step sees
// it go down and come up again.
void pressBack(SceneHarness &h) {
    h.keyDown(Qt::Key_Escape);
    h.step(1);
    h.keyUp(Qt::Key_Escape);
    h.step(1);
}

} // namespace

TEST(LocationScenes, BothScenesBuildAndRunWithoutErrors) {
    location_test::Doubles d;
    SceneHarness h;
    // The recorder exists before the first load, so that messages logged while a scene is being
    // built count too.
    LogRecorder log;
    for (const char *name : {"Compass", "Location"}) {
        ASSERT_TRUE(h.load(QString::fromLatin1(name))) << name;
        EXPECT_EQ(SceneManager::activeSceneName(), QString::fromLatin1(name));
        h.step(3);
    }
    // The check is on the numeric value of the type: a line fails when its type is Warning or a
    // value below it.
    for (const auto &l : log.lines())
        EXPECT_GT(l.type, int(toolkit::LogType::Warning)) << l.message.toStdString();
}

TEST(LocationScenes, TheCompassSceneWithoutACameraSaysSoAndTheBackKeyStillLeaves) {
    location_test::Doubles d;
    d.compass.isPresent = false;
    d.location.fix = {40.0704, 2.1374, 655, 4, 6, 1700000000000};
    SceneHarness h;
    LogRecorder log;
    ASSERT_TRUE(h.load(QStringLiteral("Compass")));
    h.step(2);
    EXPECT_EQ(textBelow("CameraMessage"), QStringLiteral("No camera"));
    // At start the UTM panel logs the conversion of the GPS panel's position, still (0, 0).
    EXPECT_TRUE(log.contains(QStringLiteral("31N    x =  166021.44317933   y=   0")));
    // The missing camera and compass each get their own message, while the position labels below
    // still have to follow the fix.
    EXPECT_EQ(textBelow("HeadingText"), QStringLiteral("No compass on this device"));
    EXPECT_EQ(textBelow("LatText"), QStringLiteral("40.0704N"));
    // Longitude 2.1374 gives zone floor((2.1374 + 180) / 6) + 1 = 31. Latitude 40.0704 lies in the
    // band from 40 to 48 degrees, which is T.
    EXPECT_EQ(textBelow("ZoneText"), QStringLiteral("31T"));
    pressBack(h);
    EXPECT_EQ(SceneManager::activeSceneName(), QStringLiteral("Start"));
}

TEST(LocationScenes, CopyPutsDecimalDegreesAndTheUtmTextOnTheClipboard) {
    location_test::Doubles d;
    // A southern fix, so the copied text has to carry a minus sign in degrees and the 10,000,000 m
    // false northing in UTM. Longitude 18.4 falls in zone 34 and latitude -33.9 in band H.
    d.location.fix = {-33.9, 18.4, 20, 4, 6, 1700000000000};
    SceneHarness h;
    ASSERT_TRUE(h.load(QStringLiteral("Compass")));
    h.step(3);
    ASSERT_TRUE(
        h.tap(toolkit::Objects::findBelow(SceneManager::activeSceneRoot(), QStringLiteral("CopyPosition"))));
    // Degrees are padded to six decimals and metres to three, whatever the fix holds: -33.9
    // becomes -33.900000.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("-33.900000, 18.400000\n34H 259583.222 6245888.045"));

    // One chosen form at a time, copied or handed to the share sheet.
    auto *copier = toolkit::getComponent<location::PositionClipboard>(
        toolkit::Objects::findBelow(SceneManager::activeSceneRoot(), QStringLiteral("PositionClipboard")));
    ASSERT_TRUE(copier);
    // The first two forms are the two lines of the combined text above. The geo form has no space
    // after its comma, unlike the degrees.
    const std::pair<const char *, const char *> forms[] = {{"degrees", "-33.900000, 18.400000"},
                                                           {"utm", "34H 259583.222 6245888.045"},
                                                           {"geo", "geo:-33.900000,18.400000"}};
    // Records what the component hands over and reports success before share returns, so the loop
    // below can check the fields straight after the call to Share without waiting.
    struct Shared : platform::ShareSheet {
        QString file, subject, text;
        void share(const QString &f, const QString &s, const QString &t, Done done) override {
            file = f, subject = s, text = t;
            done({QStringLiteral("Shared"), QString()});
        }
    } sheet;
    platform::Media::installShare(&sheet);
    for (const auto &[form, text] : forms) {
        EXPECT_EQ(copier->CopyAs(QLatin1String(form)), QLatin1String(text));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QLatin1String(text));
        EXPECT_EQ(copier->Share(QLatin1String(form)), QLatin1String(text));
        EXPECT_EQ(sheet.text, QLatin1String(text));
        // The shared file holds the same text plus a newline. It has to be still there after the
        // sheet has reported that it is done.
        QFile file(sheet.file);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray(text) + '\n');
    }
    // The installed sheet is a local of this test, so it is taken out before it goes out of scope.
    platform::Media::installShare(nullptr);
    // An unknown form gives an empty result. QString compares null and empty as equal, so either
    // one passes.
    EXPECT_EQ(copier->CopyAs(QStringLiteral("mgrs")), QString());
}

// The start menu's compass tile carries the last fix's quality: nothing before a fix, the class's
// colour while it is recent, grey once it is old. The tile never starts the service.
TEST(LocationScenes, TheStartTileShowsTheFixQuality) {
    location_test::Doubles d;
    SceneHarness h;
    ASSERT_TRUE(h.load(QStringLiteral("Start")));
    h.step(1);
    ASSERT_TRUE(h.tap(QStringLiteral("IntroPanel"))); // skips the intro
    h.step(1);
    QQuickItem *badge =
        toolkit::Objects::findBelow(SceneManager::activeSceneRoot(), QStringLiteral("FixQualityBadge"));
    ASSERT_TRUE(badge);
    // The badge exists in the scene from the start and is merely hidden, which is why it can be
    // fetched once and kept for the whole loop.
    EXPECT_FALSE(badge->isVisible());
    struct Case {
        qint64 age;
        double accuracy;
        int quality;
    };
    // With a recent fix, 3.5, 12 and 30 m give the classes 1, 2 and 3. The last case repeats 3.5 m
    // at 120000 ms and expects 0, so age outranks accuracy.
    const Case cases[] = {{400, 3.5, 1}, {400, 12, 2}, {400, 30, 3}, {120000, 3.5, 0}};
    for (const Case &c : cases) {
        d.location.sinceUpdate = c.age;
        d.location.fix.horizontalAccuracy = c.accuracy;
        // The condition reads the property without stepping the harness, so the badge has to pick
        // up the changed fix by itself while the test waits.
        ASSERT_TRUE(
            testing_support::waitUntil([&] { return badge->property("quality").toInt() == c.quality; }, 3000))
            << c.accuracy << " m, " << c.age << " ms";
        // This holds for quality 0 as well: an old fix changes the badge but does not hide it.
        EXPECT_TRUE(badge->isVisible());
        const QString dir = qEnvironmentVariable("VEXTORN_SCREENSHOT_DIR");
        if (!dir.isEmpty() && c.quality == 2)
            EXPECT_TRUE(h.grab().save(dir + QStringLiteral("/location-start-tile.png")));
    }
    EXPECT_EQ(d.location.starts, 0);
}

// A setting typed on the Sources page is kept when the scene is left without pressing Enter.
TEST(LocationScenes, ATypedSettingIsStoredWhenTheSceneIsLeft) {
    location_test::Doubles d;
    SceneHarness h;
    ASSERT_TRUE(h.load(QStringLiteral("Location")));
    h.step(1);
    ASSERT_TRUE(h.tap(QStringLiteral("TabSources")));
    // The change of tab is animated on real time, so stepping alone would not bring the page into
    // place before the field is typed into.
    QTest::qWait(400);
    h.step(2);
    ASSERT_TRUE(h.type(QStringLiteral("AntennaField"), QStringLiteral("2.5")));
    // No Enter is sent before this load, so the text has to be stored while the old scene is being
    // left. The preference is read right after it, without a step in between.
    ASSERT_TRUE(h.load(QStringLiteral("Start")));
    EXPECT_EQ(h.platform().prefs().getString(QString::fromLatin1(platform::Locations::kAntennaHeightKey)),
              QStringLiteral("2.5"));
}

TEST(LocationScenes, FromTheStartMenuToTheDetailsAndBack) {
    location_test::Doubles d;
    SceneHarness h;
    ASSERT_TRUE(h.load(QStringLiteral("Start")));
    h.step(1);
    ASSERT_TRUE(h.tap(QStringLiteral("IntroPanel"))); // skips the intro
    h.step(1);
    ASSERT_TRUE(h.tap(QStringLiteral("MenuCompass")));
    // No step comes between the tap and this check: the new scene has to be active by the time the
    // tap returns.
    EXPECT_EQ(SceneManager::activeSceneName(), QStringLiteral("Compass"));
    ASSERT_TRUE(
        h.tap(toolkit::Objects::findBelow(SceneManager::activeSceneRoot(), QStringLiteral("OpenDetails"))));
    EXPECT_EQ(SceneManager::activeSceneName(), QStringLiteral("Location"));
    h.step(1);

    // The readout's buttons work the service.
    ASSERT_TRUE(
        h.tap(toolkit::Objects::findBelow(SceneManager::activeSceneRoot(), QStringLiteral("StartButton"))));
    h.step(2);
    auto *readout = toolkit::getComponent<location::TestLocationService>(
        toolkit::Objects::findBelow(SceneManager::activeSceneRoot(), QStringLiteral("TestLocationService")));
    ASSERT_TRUE(readout);
    EXPECT_TRUE(readout->serviceRunning());
    ASSERT_TRUE(
        h.tap(toolkit::Objects::findBelow(SceneManager::activeSceneRoot(), QStringLiteral("StopButton"))));
    // The start above is given two steps before it is checked, while the stop has to hold as soon
    // as its tap returns.
    EXPECT_FALSE(readout->serviceRunning());

    // Back from the details leads to the start menu, not to the compass scene they were opened
    // from.
    pressBack(h);
    EXPECT_EQ(SceneManager::activeSceneName(), QStringLiteral("Start"));
}

// The app's scheme changed while the readout receives leaves its light green: the light shows the
// service's state, not the scheme's.
TEST(LocationScenes, ASchemeChangeWhileReceivingKeepsTheLightGreen) {
    location_test::Doubles d;
    SceneHarness h;
    shell::Appearance *appearance = shell::Appearance::instance();
    // The appearance is one shared instance that outlives this test, so the user's choice is kept
    // here and put back at the end.
    const QString choice = appearance->choice();
    ASSERT_TRUE(h.load(QStringLiteral("Location")));
    h.step(1);
    ASSERT_TRUE(
        h.tap(toolkit::Objects::findBelow(SceneManager::activeSceneRoot(), QStringLiteral("StartButton"))));
    h.advance(0.6);
    auto *readout = toolkit::getComponent<location::TestLocationService>(
        toolkit::Objects::findBelow(SceneManager::activeSceneRoot(), QStringLiteral("TestLocationService")));
    ASSERT_TRUE(readout);
    auto light = [&h] { return h.property(QStringLiteral("TestLocationService"), "color").value<QColor>(); };
    ASSERT_EQ(readout->statusText(), QStringLiteral("Receiving"));
    ASSERT_EQ(light(), QColor(0, 255, 0));
    // The first Dark may change nothing if that scheme is already on. The two entries after it are
    // real switches, one in each direction.
    for (const char *scheme : {"Dark", "Light", "Dark"}) {
        appearance->setChoice(QString::fromLatin1(scheme));
        EXPECT_EQ(shell::Palette::instance()->dark(), QLatin1String(scheme) == QLatin1String("Dark"));
        // At once, before the readout's next pass, and after a few passes.
        EXPECT_EQ(light(), QColor(0, 255, 0)) << "at the switch to " << scheme;
        h.advance(0.3);
        EXPECT_EQ(readout->statusText(), QStringLiteral("Receiving")) << scheme;
        EXPECT_EQ(light(), QColor(0, 255, 0)) << "after the switch to " << scheme;
    }
    // And a stop still turns it red in the scheme now on.
    ASSERT_TRUE(
        h.tap(toolkit::Objects::findBelow(SceneManager::activeSceneRoot(), QStringLiteral("StopButton"))));
    h.step(1);
    EXPECT_EQ(light(), QColor(255, 0, 0));
    appearance->setChoice(choice);
}

TEST(LocationScenes, TheIpLookupRunsOnlyOnceItsPageIsOpen) {
    location_test::Doubles d;
    SceneHarness h;
    LoopbackHttpServer server;
    server.answer("/", {200, "198.51.100.4", "text/plain"});
    // The path contains the address returned by the first answer, so this request can succeed only
    // after the first reply has been read.
    server.answer("/json/198.51.100.4",
                  {200, R"({"status":"success","city":"Lisbon","lat":38.72,"lon":-9.14})"});
    const QString host = QStringLiteral("127.0.0.1:%1").arg(server.port());
    // Both halves of the lookup, the address and the place, are pointed at the same local server.
    // This has to be done before the Sources page opens, because that starts the lookup.
    h.platform().prefs().setString(QString::fromLatin1(location::GetLocation::kEchoHostKey), host);
    h.platform().prefs().setString(QString::fromLatin1(location::GetLocation::kGeoHostKey), host);
    ASSERT_TRUE(h.load(QStringLiteral("Location")));
    h.step(5);
    // Real time for a request sent too early to reach the server; without it the empty list below
    // would prove little.
    QTest::qWait(100);
    h.step(2);
    EXPECT_TRUE(server.requests().empty());

    ASSERT_TRUE(h.tap(QStringLiteral("TabSources")));
    ASSERT_TRUE(testing_support::waitUntil([&] {
        h.step(1);
        return textBelow("IpStatusRow") == QLatin1String("Done") || server.requests().size() >= 2;
    }));
    // The wait above may end when the second request arrives, before its reply has been handled.
    // This one waits for the component's own status, and fetches the component anew each time
    // because it may not be found yet.
    ASSERT_TRUE(testing_support::waitUntil([&] {
        h.step(1);
        auto *lookup = toolkit::getComponent<location::GetLocation>(h.find(QStringLiteral("GetLocation")));
        return lookup && lookup->lookupStatus() == QLatin1String("Done");
    }));
    // Exactly one request for the address and one for the place, with no repeats although the page
    // was stepped many times.
    EXPECT_EQ(server.requests().size(), 2u);
    auto *lookup = toolkit::getComponent<location::GetLocation>(h.find(QStringLiteral("GetLocation")));
    EXPECT_EQ(lookup->city(), QStringLiteral("Lisbon"));
}

// With the demo source, the field readout moves along the recorded walk.
TEST(LocationScenes, WithTheDemoSourceTheFieldReadoutMovesAlongTheWalk) {
    location_test::Doubles d;
    platform::Locations::install(nullptr); // the real QtPositioning service
    SceneHarness h;
    // Set before the scene is loaded, so that the service already finds the demo source chosen
    // when the scene asks for positions.
    h.platform().prefs().setString(QString::fromLatin1(platform::Locations::kSourceKey),
                                   QStringLiteral("demo"));
    ASSERT_TRUE(h.load(QStringLiteral("Compass")));
    QStringList seen;
    // Real time for the replay, toolkit time for the routine's waits.
    for (int i = 0; i < 300 && seen.size() < 3; ++i) {
        // 50 ms of real time is matched by three steps of 1/60 s, also 50 ms, so both clocks
        // advance at about the same pace. The 300 rounds limit the waiting to about 15 s.
        QTest::qWait(50);
        h.step(3, 1.0 / 60);
        const QString lat = textBelow("LatText");
        // A text is added when it differs from the last one, so three entries mean that the shown
        // latitude changed at least twice.
        if (!lat.isEmpty() && (seen.isEmpty() || seen.last() != lat))
            seen << lat;
    }
    ASSERT_GE(seen.size(), 3) << seen.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(seen.first().startsWith(QStringLiteral("40.415"))) << seen.first().toStdString();
    EXPECT_EQ(textBelow("ZoneText"), QStringLiteral("30T"));
    EXPECT_TRUE(textBelow("LonText").startsWith(QStringLiteral("-3.68")));
    // The service is shared and outlives the harness, so the replay is stopped here and does not
    // run on into later tests.
    platform::Locations::service().Stop();
}

// The location screens on a fix of the demo walk. With VEXTORN_SCREENSHOT_DIR set, each is also saved
// there: location-compass.png, location-readout.png, location-utm.png, location-sources.png,
// location-satellites.png, location-no-source.png.
TEST(LocationScenes, Screenshots) {
    const QString dir = qEnvironmentVariable("VEXTORN_SCREENSHOT_DIR");
    location_test::Doubles d;
    d.location.fix = {40.41537, -3.688138, 655.3, 4.8, 7.5, 1778920206000};
    d.compass.magnetic = 47;
    d.compass.trueNorth = 48.5;
    d.compass.accuracy = 6;
    SceneHarness h;
    // Checks that there is a picture even when no directory is set, and returns it so that two
    // screens can be compared later on.
    auto shoot = [&](const char *file) {
        const QImage image = h.grab();
        EXPECT_FALSE(image.isNull()) << file;
        if (!dir.isEmpty()) {
            EXPECT_TRUE(image.save(dir + QLatin1Char('/') + QLatin1String(file))) << file;
        }
        return image;
    };

    ASSERT_TRUE(h.load(QStringLiteral("Compass")));
    h.step(3);
    EXPECT_EQ(textBelow("LatText"), QStringLiteral("40.41537N"));
    const QImage compass = shoot("location-compass.png");

    ASSERT_TRUE(h.load(QStringLiteral("Location")));
    h.step(1);
    ASSERT_TRUE(
        h.tap(toolkit::Objects::findBelow(SceneManager::activeSceneRoot(), QStringLiteral("StartButton"))));
    d.location.fix.timestamp += 2000;
    // Together with the later timestamp this makes the fix a new reading. The sum, 40.41537 +
    // 0.00002 = 40.41539, is the latitude the weather check below expects.
    d.location.fix.latitude += 0.00002;
    h.advance(0.6);
    EXPECT_EQ(h.property(QStringLiteral("TestLocationService"), "color").value<QColor>(), QColor(0, 255, 0));
    shoot("location-readout.png");

    ASSERT_TRUE(h.tap(QStringLiteral("TabUtm")));
    QTest::qWait(600); // the tab bar's animations run on real time
    h.step(3);
    EXPECT_EQ(textBelow("ZoneText"), QStringLiteral("30T"));
    shoot("location-utm.png");

    LoopbackHttpServer server;
    // The answer ends in a newline but the path below has the bare address, so the lookup has to
    // trim the reply before using it.
    server.answer("/", {200, "203.0.113.25\n", "text/plain"});
    server.answer(
        "/json/203.0.113.25",
        {200, R"({"status":"success","country":"Spain","city":"Madrid","lat":40.4165,"lon":-3.7026})"});
    const QString host = QStringLiteral("127.0.0.1:%1").arg(server.port());
    h.platform().prefs().setString(QString::fromLatin1(location::GetLocation::kEchoHostKey), host);
    h.platform().prefs().setString(QString::fromLatin1(location::GetLocation::kGeoHostKey), host);
    ASSERT_TRUE(h.tap(QStringLiteral("TabSources")));
    ASSERT_TRUE(testing_support::waitUntil([&] {
        h.step(1);
        auto *lookup = toolkit::getComponent<location::GetLocation>(h.find(QStringLiteral("GetLocation")));
        return lookup && lookup->lookupStatus() == QLatin1String("Done");
    }));
    QTest::qWait(600);
    h.step(3);
    // The sources hand their position to the weather readout on the page, which begins with the
    // GPS one as soon as that has a reading.
    QObject *weather = nullptr;
    // The component is recognised by a property it declares: property() returns an invalid value
    // for a name the object does not have. If no child matches, the pointer stays null and the
    // assertion stops the test.
    for (QObject *o : h.find(QStringLiteral("SourcesWeatherData"))->children())
        if (o->property("locationInitialized").isValid())
            weather = o;
    ASSERT_TRUE(weather);
    EXPECT_TRUE(weather->property("locationInitialized").toBool());
    // The lookup's latitude, 40.4165, is about 0.0011 away, more than ten times the tolerance, so
    // this passes with the GPS position and not with the looked-up one.
    EXPECT_NEAR(weather->property("latitude").toFloat(), 40.41539f, 1e-4);
    shoot("location-sources.png");

    // The satellites page from the same source: counts, the sky plot and the bars.
    d.location.hasSky = true;
    // Five entries, three of them flagged true, give the counts 5 and 3 below. The last has -1 for
    // its three readings and must still count as in view.
    d.location.sky = {{5, "GPS", 40, 62, 44, true},
                      {12, "GPS", 135, 25, 31, true},
                      {25, "GPS", 290, 12, 18, false},
                      {71, "GLONASS", 210, 48, 38, true},
                      {30, "GPS", -1, -1, -1, false}};
    d.location.skyUpdates = 1;
    ASSERT_TRUE(h.tap(QStringLiteral("TabSatellites")));
    QTest::qWait(600);
    h.advance(1.2);
    EXPECT_EQ(textBelow("SatellitesInView"), QStringLiteral("In view: 5"));
    EXPECT_EQ(textBelow("SatellitesInUse"), QStringLiteral("In use: 3"));
    EXPECT_EQ(d.location.skyStarts, 1);
    shoot("location-satellites.png");

    // From here a start leaves the service initializing, so no fix comes. The current status is
    // set back to stopped so that the compass scene finds a service not yet running.
    d.location.statusOnStart = platform::LocationService::Status::Initializing;
    d.location.current = platform::LocationService::Status::Stopped;
    ASSERT_TRUE(h.load(QStringLiteral("Compass")));
    h.step(1);
    // Takes toolkit time past the wait for the service, without waiting in real time.
    h.advance(11);
    EXPECT_EQ(textBelow("GpsOut"), QStringLiteral("Timed out"));
    // Saves the last picture and compares it with the one taken with a fix: the timed-out screen
    // has to look different.
    EXPECT_NE(shoot("location-no-source.png"), compass);
    EXPECT_EQ(d.location.skyStops, 1); // the satellites page ended with its scene
}
