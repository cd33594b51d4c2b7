/*
 * Loads the whole Weather scene and checks its sky effects, clouds, player, settings panel,
 * classifier line and readout together. Some tests force a condition through StateManager::Apply,
 * others script the server and let the answer drive the scene. Preferences, keys, hosts and server
 * answers are set before open() wherever the scene's first requests depend on them. Stepping and
 * advancing move manual time only, while pump() also waits in real time, which network and bus
 * traffic need. Most effect checks rest on one rule: an effect's flag drops at once, but its
 * object stays shown for five more seconds.
 */
#include <cstring>

#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>

#include "platform/secrets/secret_store.h"
#include "shell/appearance.h"

#include "../reminders/private_bus.h"
#include "answers.h"
#include "fake_portal.h"
#include "held_server.h"
#include "toolkit/animator.h"
#include "toolkit/input.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"
#include "weather/cloud.h"
#include "weather/particle_field.h"
#include "weather/player.h"
#include "weather/state_manager.h"
#include "weather/weather_data.h"
#include "weather/weather_preferences.h"
#include "weather/weather_rules.h"
#include "weather/weather_api.h"
#include "weather/world_frame.h"
#include "weather_fixture.h"

using namespace Gravelmoor;
using testing_support::LoopbackHttpServer;
using toolkit::Objects;

namespace {
// The Open-Meteo answer with another weather code.
QByteArray forecast(int code) {
    // The replacement looks for these exact bytes. If the recording were reformatted or held
    // another current code, the answer would come back unchanged.
    QByteArray body = recordedAnswer("open_meteo.json");
    return body.replace("\"weather_code\":61", "\"weather_code\":" + QByteArray::number(code));
}
} // namespace

class WeatherSceneTest : public WeatherFixture {
protected:
    // Returns void because the ASSERT macros can only be used in functions that do. Call it after
    // the server and the preferences are prepared.
    void open() {
        ASSERT_TRUE(h.load(QStringLiteral("Weather")));
        h.step(2);
        effects = h.component<StateManager>(QStringLiteral("WeatherManager"));
        ASSERT_NE(effects, nullptr);
    }
    bool shown(const char *name) const { return Objects::activeSelf(h.find(QLatin1String(name))); }
    // False both for an emitter that stands still and for one that does not exist, as under
    // reduced motion. Tests that need to tell these apart count the particle fields instead.
    bool emitting(const char *name) const {
        auto *e = h.component<toolkit::ParticleEmitter>(QLatin1String(name));
        return e && e->isEmitting();
    }
    // Applies a condition for a few frames, as the readout's answer would stay on screen.
    void condition(const char *text, int frames = 3) {
        // Apply runs again before every frame because an unknown condition ends only one running
        // effect each time.
        for (int i = 0; i < frames; ++i) {
            effects->Apply(QLatin1String(text));
            h.step();
        }
    }
    StateManager *effects = nullptr;
};

TEST_F(WeatherSceneTest, RainAfterClearShowsAtOnceAndTheSunLeavesFiveSecondsLater) {
    open();
    condition("Clear");
    EXPECT_TRUE(effects->sunny);
    EXPECT_TRUE(shown("SunnyObject"));
    // A single frame, so the five seconds of the sun's exit are counted from here almost exactly.
    condition("Rain", 1);
    EXPECT_TRUE(shown("RainObject"));
    EXPECT_TRUE(emitting("RainObject"));
    // The flag falls at once although the object is still on screen; the two are checked
    // separately throughout.
    EXPECT_FALSE(effects->sunny);
    EXPECT_TRUE(shown("SunnyObject")); // fading: its exit state is playing
    auto *sunAnim = h.component<toolkit::Animator>(QStringLiteral("SunnyObject"));
    ASSERT_NE(sunAnim, nullptr);
    EXPECT_TRUE(sunAnim->isPlaying());
    // 4.9 s and then 0.2 s more straddle the five second exit, so a wait that is clearly too short
    // or too long fails one of the two checks.
    h.advance(4.9);
    EXPECT_TRUE(shown("SunnyObject"));
    h.advance(0.2);
    EXPECT_FALSE(shown("SunnyObject"));
    EXPECT_TRUE(shown("RainObject"));
}

TEST_F(WeatherSceneTest, ConditionTextsMatchExactlyAndUnknownOnesTurnEverythingOff) {
    struct Case {
        const char *text;
        const char *shows; // nullptr: nothing stays on
    };
    const Case cases[] = {
        {"snow", "SnowObject"},
        {"sleet", "SnowObject"},
        {"Clouds", "CloudyObject"},
        {"fog", "CloudyObject"},
        {"partly-cloudy-night", "CloudyObject"},
        {"clear-night", "SunnyObject"},
        {"wind", "SunnyObject"},
        {"Snow", nullptr},
        {"Drizzle", nullptr},
        {"Thunderstorm", nullptr},
        {"Mist", nullptr},
        {"rain", nullptr},
    };
    open();
    for (const Case &c : cases) {
        // Dust is started for every case because it tells a spawn from None: a matched condition
        // leaves it running, an unknown one ends it.
        effects->SpawnDust();
        condition("Rain");
        // Eight frames are more than the five effects there are to end, even at one a frame.
        condition(c.text, 8); // None ends one effect a frame
        // Slightly longer than the five second exit, so effects that have ended are hidden by now.
        h.advance(5.1);
        for (const char *o : {"RainObject", "SnowObject", "CloudyObject", "SunnyObject", "DustObject"}) {
            // A spawn leaves the dust alone; only None ends it.
            const bool expected = c.shows && (!std::strcmp(o, c.shows) || !std::strcmp(o, "DustObject"));
            EXPECT_EQ(shown(o), expected) << c.text << " " << o;
        }
        // The text is kept as given even when it matches no effect.
        EXPECT_EQ(effects->currentWeather, QLatin1String(c.text));
        // An unknown condition clears the sky, dust included, so the next case does not start with
        // this one's effects.
        condition("Drizzle", 8);
        h.advance(5.1);
    }
}

TEST_F(WeatherSceneTest, ClearEndsTheRainButNotTheDust) {
    open();
    effects->SpawnDust();
    condition("Rain");
    EXPECT_TRUE(effects->dust); // rain ends snow, clouds or sun, never dust
    condition("Clear", 1);
    EXPECT_FALSE(effects->rain);
    EXPECT_TRUE(effects->dust);
    // The emitter stops in the same frame as the flag, while the object itself stays shown until
    // the exit is over.
    EXPECT_FALSE(emitting("RainObject"));
    EXPECT_TRUE(emitting("DustObject"));
    h.advance(5.1);
    EXPECT_FALSE(shown("RainObject"));
    EXPECT_TRUE(shown("DustObject"));
    EXPECT_TRUE(shown("SunnyObject"));
}

TEST_F(WeatherSceneTest, AnEffectSpawnedAgainDuringItsExitIsStillHiddenWhenTheWaitEnds) {
    open();
    condition("Clear");
    // Starts the sun's exit. Its wait is not cancelled when the sun returns two seconds later, so
    // the object is hidden at about five seconds counted from here.
    condition("Rain", 1);
    h.advance(2);
    condition("Clear", 1); // the sun is back while its exit waits
    EXPECT_TRUE(effects->sunny);
    EXPECT_TRUE(shown("SunnyObject"));
    // 2 s and 3.1 s add up to 5.1 s, just past the end of the wait.
    h.advance(3.1);
    EXPECT_FALSE(shown("SunnyObject"));
    EXPECT_TRUE(effects->sunny); // flagged, so the mapping does not show it again
}

TEST_F(WeatherSceneTest, TheReadoutsAnswerDrivesTheSceneAndItsLines) {
    // Code 71 becomes the condition "snow". The answer is scripted before open() because the scene
    // asks on its own once it is loaded.
    server.answer("/v1/forecast", {200, forecast(71)});
    open();
    ASSERT_TRUE(pump([&] { return effects->snow; }, 2));
    EXPECT_TRUE(shown("SnowObject"));
    EXPECT_EQ(h.property(QStringLiteral("CurrentWeatherText"), "text").toString(),
              QStringLiteral("Now: Snow")); // shown capitalised; the scene matched "snow"
    EXPECT_EQ(h.property(QStringLiteral("CurrentTempratureText"), "text").toString(),
              QStringLiteral(" Temp : 2.5C"));
    EXPECT_EQ(h.property(QStringLiteral("WindSpeed"), "text").toString(), QStringLiteral(" Wind : 4.2m/s"));
    // No keys yet: the classifier's line says so instead of failing silently.
    EXPECT_EQ(h.property(QStringLiteral("WeatherState"), "text").toString(),
              QStringLiteral("Set the weather keys in weather settings"));
}

TEST_F(WeatherSceneTest, WithKeysTheStateNameIsShownOverTheReadout) {
    // The fixture selects the preference store for secrets, so the keys written here go to the app
    // under test and not to a system keyring.
    platform::SecretStore::shared().write(QLatin1String(WeatherSettings::kAppIdSecret), QLatin1String(kKey));
    platform::SecretStore::shared().write(QLatin1String(WeatherSettings::kTokenSecret),
                                          QLatin1String(kToken));
    server.answer("/feed/here/", {200, R"({"status":"ok","data":{"aqi":30}})"});
    server.answer("/json/", {200, recordedAnswer("ipapi.json")});
    server.answer("/data/2.5/weather", {200, recordedAnswer("owm_current.json")});
    open();
    // Air quality 30 is under the dust limit, and the recorded code 803 counts as Sunny for the
    // classifier. The readout takes the same answer's text "Clouds" and starts the clouds, so the
    // state line and the sky may differ.
    ASSERT_TRUE(
        pump([&] { return h.property(QStringLiteral("WeatherState"), "text").toString() == "Sunny"; }, 2.9));
    ASSERT_TRUE(pump([&] { return effects->clouds; }, 2));
    EXPECT_EQ(h.property(QStringLiteral("CityName"), "text").toString(), QStringLiteral(" City : Berlin"));
    EXPECT_FALSE(allLog().contains(QLatin1String(kKey)));
    EXPECT_FALSE(allLog().contains(QLatin1String(kToken)));
}

TEST_F(WeatherSceneTest, CloudWrapsAtMinusTenToMinusFive) {
    open();
    condition("Clouds"); // a cloud draws its speed when it first starts, shown
    QQuickItem *cloud = h.find(QStringLiteral("Cloud0"));
    auto *c = h.component<Cloud>(QStringLiteral("Cloud0"));
    ASSERT_TRUE(cloud && c);
    EXPECT_GE(c->speed, -0.06);
    EXPECT_LE(c->speed, -0.02);
    // At -2 units a second one frame moves the cloud from -9.99 to about -10.02, which is past
    // -10, so it is put at -5. Half a second more takes it to -6.
    c->speed = -2;
    WorldFrame::setWorldX(cloud, -9.99);
    c->Step(1.0 / 60);
    EXPECT_NEAR(WorldFrame::worldX(cloud), -5, 1e-9);
    c->Step(0.5);
    EXPECT_NEAR(WorldFrame::worldX(cloud), -6, 1e-9);
    c->speed = 3; // rightwards without limit
    WorldFrame::setWorldX(cloud, 40);
    c->Step(1);
    EXPECT_NEAR(WorldFrame::worldX(cloud), 43, 1e-9);
}

TEST_F(WeatherSceneTest, PlayerStandsWithinTheDeadZoneAndWalksBeyondIt) {
    open();
    QQuickItem *body = h.find(QStringLiteral("Player"));
    auto *p = h.component<Player>(QStringLiteral("Player"));
    auto *anim = h.component<toolkit::Animator>(QStringLiteral("Player"));
    ASSERT_TRUE(body && p && anim);
    // One row is one placement of the pointer, with the character put back at 0 first.
    struct Case {
        double offset; // pointer x minus character x, world units
        bool walks;
        double moved; // world units in 0.5 s
        float turn, labelTurn;
    };
    // The dead zone includes its edge: 0.3 stands and 0.31 walks. The walk covers speed times
    // time, so at 1 unit a second half a second gives 0.5, even though the pointer was only 0.31
    // away.
    const Case cases[] = {
        {0.3, false, 0, 0, 0},
        {0.31, true, 0.5, 0, 0},
        {-0.3, false, 0, 0, 0},
        {-0.31, true, -0.5, 180, -180},
    };
    for (const Case &c : cases) {
        WorldFrame::setWorldX(body, 0);
        p->Step(0 + c.offset, 0.5);
        EXPECT_EQ(p->walking(), c.walks) << c.offset;
        // Exactly one of the two triggers is set after a step, matching whether the character
        // walks.
        EXPECT_EQ(anim->GetTrigger(QStringLiteral("walk")), c.walks) << c.offset;
        EXPECT_EQ(anim->GetTrigger(QStringLiteral("idle")), !c.walks) << c.offset;
        EXPECT_NEAR(WorldFrame::worldX(body), c.moved, 1e-9) << c.offset;
        // Facing is compared only for walking rows, because a standing character keeps the
        // direction it had before.
        if (c.walks) {
            EXPECT_EQ(p->eulerAngles().y(), c.turn) << c.offset;
            EXPECT_EQ(p->labelAngles(), c.turn ? QVector3D(-180, -180, -180) : QVector3D(0, 0, 0))
                << c.offset;
        }
        // The label is a separate item, so it has to be seen to follow the body, standing or
        // walking.
        EXPECT_NEAR(WorldFrame::worldX(h.find(QStringLiteral("PlayerLabel"))), WorldFrame::worldX(body),
                    1e-9);
    }
    // Standing keeps the way it faces, label upright.
    WorldFrame::setWorldX(body, 0);
    // The first step walks left and turns the character to 180. The second puts the pointer on the
    // character itself, so it stands with the turn unchanged while the label's angles return to
    // zero.
    p->Step(-2, 0.1);
    p->Step(WorldFrame::worldX(body), 0.1);
    EXPECT_EQ(p->eulerAngles().y(), 180);
    EXPECT_EQ(p->labelAngles(), QVector3D(0, 0, 0));
}

TEST_F(WeatherSceneTest, PointerInTheWindowSteersThePlayer) {
    open();
    QQuickItem *body = h.find(QStringLiteral("Player"));
    const double start = WorldFrame::worldX(body);
    QQuickItem *world = h.find(QStringLiteral("World"));
    // The pointer is fed in window coordinates, so a point 90 % across the world item is mapped to
    // the scene first.
    const QPointF right = world->mapToScene(QPointF(world->width() * 0.9, world->height() / 2));
    toolkit::Input::feedPointerMove(right);
    h.advance(1);
    // One second at 1 unit a second. The tolerance of 0.05 is three frames of 1/60 s.
    EXPECT_NEAR(WorldFrame::worldX(body), start + 1, 0.05);
}

TEST_F(WeatherSceneTest, ReduceMotionStopsParticlesDriftAndWalking) {
    // Stored before open(), so the scene starts with the switch already on.
    setPref(WeatherSettings::kReduceMotion, QStringLiteral("True"));
    open();
    condition("Rain");
    EXPECT_TRUE(shown("RainObject"));
    // The object is shown as usual; only its particles are missing.
    EXPECT_FALSE(emitting("RainObject"));
    condition("Clouds");
    QQuickItem *cloud = h.find(QStringLiteral("Cloud1"));
    QQuickItem *body = h.find(QStringLiteral("Player"));
    const double cloudX = cloud->x(), bodyX = body->x();
    // Gives the player a pointer to follow, so that standing still is due to the setting and not
    // to a lack of input.
    toolkit::Input::feedPointerMove(QPointF(400, 300));
    h.advance(1);
    EXPECT_EQ(cloud->x(), cloudX);
    EXPECT_EQ(body->x(), bodyX);
    // Turned off from the panel: the rain that is still on starts again.
    auto *prefs = h.component<WeatherPreferences>(QStringLiteral("WeatherManager"));
    ASSERT_TRUE(prefs->setValue(QStringLiteral("reduceMotion"), QStringLiteral("False")));
    h.step();
    EXPECT_FALSE(effects->reduceMotion());
}

TEST_F(WeatherSceneTest, SettingsFieldsStoreOnFocusLossAndRefuseNonsense) {
    open();
    ASSERT_TRUE(h.tap(QStringLiteral("WeatherSettingsButton")));
    ASSERT_TRUE(h.find(QStringLiteral("WeatherSettingsPanel"))->isVisible());
    ASSERT_TRUE(h.type(QStringLiteral("WeatherAppIdInput"), QStringLiteral("abc")));
    ASSERT_TRUE(
        h.type(QStringLiteral("WeatherPeriodInput"), QStringLiteral("x"))); // the key field lost focus
    // The key is looked up through preferenceKey because the store writes secrets under a name of
    // its own. Typing into the next field was enough to save it; no button was pressed.
    EXPECT_EQ(h.platform().prefs().getString(
                  platform::SecretStore::preferenceKey(QLatin1String(WeatherSettings::kAppIdSecret))),
              QStringLiteral("abc"));
    // This tap also takes the focus from the period field, which is when its text is judged.
    ASSERT_TRUE(h.tap(QStringLiteral("WeatherSettingsClose")));
    EXPECT_FALSE(h.find(QStringLiteral("WeatherSettingsPanel"))->isVisible());
    // "6x" is no number of minutes: the stored period stays.
    EXPECT_TRUE(h.platform().prefs().getString(QLatin1String(WeatherSettings::kUpdateMinutes)).isEmpty());
    EXPECT_EQ(h.property(QStringLiteral("WeatherPeriodInput"), "text").toString(), QStringLiteral("6"));
    EXPECT_TRUE(log.contains(QStringLiteral("updateMinutes takes a number")));
    // The key typed above must not reach the log, not even while another field's refusal is being
    // reported.
    EXPECT_FALSE(allLog().contains(QStringLiteral("abc")));

    auto *prefs = h.component<WeatherPreferences>(QStringLiteral("WeatherManager"));
    // A host may carry a port but no scheme or path, and a latitude ends at 90. setValue reports a
    // refusal by returning false.
    EXPECT_TRUE(prefs->setValue(QStringLiteral("openWeatherMapHost"), QStringLiteral("owm.example:8443")));
    EXPECT_FALSE(prefs->setValue(QStringLiteral("openWeatherMapHost"), QStringLiteral("http://x/y")));
    EXPECT_FALSE(prefs->setValue(QStringLiteral("scheme"), QStringLiteral("ftp")));
    EXPECT_FALSE(prefs->setValue(QStringLiteral("latitude"), QStringLiteral("91")));
    // The refused values left the earlier ones in place: the host from the accepted call and the
    // scheme set by the fixture.
    EXPECT_EQ(prefs->openWeatherMapHost(), QStringLiteral("owm.example:8443"));
    EXPECT_EQ(prefs->scheme(), QStringLiteral("http"));
}

TEST_F(WeatherSceneTest, TypedTextIsStoredWhenTheSceneIsLeft) {
    open();
    ASSERT_TRUE(h.tap(QStringLiteral("WeatherSettingsButton")));
    ASSERT_TRUE(h.type(QStringLiteral("WeatherLatitudeInput"), QStringLiteral("2")));
    // The field still has the focus when Escape leaves the scene, so no focus change made by the
    // user has saved the text. Press and release fall in separate frames, as from a real keyboard.
    h.keyDown(Qt::Key_Escape);
    h.step();
    h.keyUp(Qt::Key_Escape);
    h.step();
    EXPECT_EQ(toolkit::SceneManager::activeSceneName(), QStringLiteral("Start"));
    EXPECT_FALSE(h.platform().prefs().getString(QLatin1String(WeatherSettings::kLatitude)).isEmpty());
}

TEST_F(WeatherSceneTest, StartMenuTileOpensTheScene) {
    ASSERT_TRUE(h.load(QStringLiteral("Start")));
    h.step(2);
    QQuickItem *tile = h.find(QStringLiteral("MenuWeather"));
    ASSERT_NE(tile, nullptr);
    // Emits the tile's signal directly, so the test does not depend on where the tile lies in the
    // menu.
    QMetaObject::invokeMethod(tile, "clicked");
    h.step(2);
    EXPECT_EQ(toolkit::SceneManager::activeSceneName(), QStringLiteral("Weather"));
}

TEST_F(WeatherSceneTest, KeysTypedInThePanelAskTheClassifierAtOnce) {
    server.answer("/feed/here/", {200, R"({"status":"ok","data":{"aqi":130}})"});
    server.answer("/json/", {200, recordedAnswer("ipapi.json")});
    server.answer("/data/2.5/weather", {200, recordedAnswer("owm_current.json")});
    open();
    // Checked before any key is set, so the later change can only come from the two values stored
    // below.
    EXPECT_EQ(h.property(QStringLiteral("WeatherState"), "text").toString(),
              QStringLiteral("Set the weather keys in weather settings"));
    auto *prefs = h.component<WeatherPreferences>(QStringLiteral("WeatherManager"));
    ASSERT_TRUE(prefs->setValue(QStringLiteral("appId"), QLatin1String(kKey)));
    ASSERT_TRUE(prefs->setValue(QStringLiteral("apiToken"), QLatin1String(kToken)));
    // Air quality 130 is over the limit of 100, so the state is Dusty whatever the weather code
    // says.
    ASSERT_TRUE(
        pump([&] { return h.property(QStringLiteral("WeatherState"), "text").toString() == "Dusty"; }, 2.9));
    // The comparison is case-sensitive, and the classifier writes APPID where the readout writes
    // appid, so this counts the classifier's requests alone. The position is the one from the
    // address lookup.
    EXPECT_EQ(requestsTo("/data/2.5/weather?lat=52.5244&lon=13.4105&APPID=k3y-0f-the-w3ather"), 1);
}

TEST_F(WeatherSceneTest, BusyWhileARequestIsOut) {
    // This server keeps requests open until told to answer, which holds the busy state long enough
    // to look at it.
    HeldServer held;
    pointAt(held.host());
    open();
    // Without keys the classifier sends nothing, so the one held request is the readout's.
    ASSERT_TRUE(pump([&] { return held.held() == 1; }, 1));
    EXPECT_TRUE(h.property(QStringLiteral("WeatherBusy"), "visible").toBool());
    // Code 0 is a clear sky, so the sun is the sign that the answer has been handled.
    held.releaseAll(forecast(0));
    ASSERT_TRUE(pump([&] { return effects->sunny; }, 2));
    EXPECT_FALSE(h.property(QStringLiteral("WeatherBusy"), "visible").toBool());
}

TEST_F(WeatherSceneTest, ReadoutAndSettingsKeepAReadableWidthOnWideWindows) {
    open();
    ASSERT_TRUE(h.tap(QStringLiteral("WeatherSettingsButton")));
    struct Case {
        int width, height;
        double expected; // pixels of the card and of the settings panel
    };
    // 16 px margins each side until the content reaches its widest, 720 px.
    const Case cases[] = {
        {420, 860, 388}, {800, 600, 720}, {1280, 800, 720}, {1920, 1080, 720}, {700, 500, 668}};
    for (const Case &c : cases) {
        h.window().resize(c.width, c.height);
        // The same open scene is resized for each case, so the layout needs frames to follow
        // before it is measured.
        h.step(2);
        for (const char *name : {"ReadoutCard", "WeatherSettingsPanel"}) {
            QQuickItem *item = h.find(QLatin1String(name));
            ASSERT_NE(item, nullptr) << name;
            // Measured in scene coordinates, because the two items need not share a parent and the
            // limits are those of the window.
            const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            EXPECT_DOUBLE_EQ(r.width(), c.expected) << name << " at " << c.width;
            EXPECT_NEAR(r.center().x(), c.width / 2.0, 0.5) << name << " at " << c.width; // centred
            EXPECT_GE(r.top(), 0) << name << " at " << c.width;
            EXPECT_LE(r.bottom(), c.height) << name << " at " << c.width; // wholly on screen
        }
    }
}

namespace {
// Particle fields at or below item (an unloaded one is gone once deletions have run).
int particleSystems(QQuickItem *item) {
    // An object passed to deleteLater stays a child until its deferred deletion is delivered.
    // Without this call a field that is already unloaded would still be counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return int(item->findChildren<ParticleField *>().size());
}
} // namespace

TEST_F(WeatherSceneTest, ParticleSystemsExistOnlyWhileTheirEffectShowsWithFullMotion) {
    open();
    QQuickItem *world = h.find(QStringLiteral("World"));
    EXPECT_EQ(particleSystems(world), 0); // nothing shows before the first answer
    condition("Rain");
    // One field under the rain and one in the whole world together show that no other effect has
    // loaded its own.
    EXPECT_EQ(particleSystems(h.find(QStringLiteral("RainObject"))), 1);
    EXPECT_EQ(particleSystems(world), 1);
    EXPECT_TRUE(emitting("RainObject"));
    condition("Clear");
    h.advance(5.1); // the rain's exit is over and it is hidden
    EXPECT_EQ(particleSystems(world), 0);
    condition("snow");
    EXPECT_TRUE(emitting("SnowObject"));
    auto *prefs = h.component<WeatherPreferences>(QStringLiteral("WeatherManager"));
    ASSERT_TRUE(prefs->setValue(QStringLiteral("reduceMotion"), QStringLiteral("True")));
    // The snow is still the current effect, so its field has to go and come back with the switch
    // alone, with no new condition applied.
    h.step(2);
    EXPECT_EQ(particleSystems(world), 0);
    ASSERT_TRUE(prefs->setValue(QStringLiteral("reduceMotion"), QStringLiteral("False")));
    h.step(2);
    EXPECT_EQ(particleSystems(world), 1);
    EXPECT_TRUE(emitting("SnowObject")); // made anew, and started again
}

TEST_F(WeatherSceneTest, TheDesktopsAnimationsSettingStillsTheSkyAsReduceMotionDoes) {
    const QString group = QStringLiteral("org.gnome.desktop.interface");
    const QString key = QStringLiteral("enable-animations");
    // A bus of the test's own, so the settings of the desktop running the tests neither leak in
    // nor get changed.
    reminders_testing::PrivateBus bus;
    ASSERT_TRUE(bus.isRunning()) << bus.problem().toStdString();
    FakePortal portal(bus.connect(QStringLiteral("portal")));
    portal.set(group, key, true, false);
    ASSERT_TRUE(portal.publish());
    shell::Appearance *desktop = shell::Appearance::instance();
    desktop->listenTo(bus.connect(QStringLiteral("app")));
    // Appearance is one instance for the whole process, and a failed ASSERT returns early. The
    // destructor runs on every way out, so later tests find full motion and the light look again.
    struct Restore {
        ~Restore() {
            shell::Appearance *a = shell::Appearance::instance();
            a->setDesktopReducesMotion(false);
            a->setChoice(QStringLiteral("Light"));
            a->setDesktopPrefersDark(false);
        }
    } restore;

    open();
    condition("Rain");
    QQuickItem *world = h.find(QStringLiteral("World"));
    // Waits until both settings have been read. Checking earlier could pass merely because no
    // answer had come yet.
    ASSERT_TRUE(pump([&] { return portal.reads() >= 2; }, 2)); // the colour scheme and this
    EXPECT_FALSE(effects->reduceMotion());
    EXPECT_EQ(particleSystems(world), 1);
    auto *prefs = h.component<WeatherPreferences>(QStringLiteral("WeatherManager"));
    ASSERT_TRUE(h.tap(QStringLiteral("WeatherSettingsButton")));
    EXPECT_FALSE(h.property(QStringLiteral("WeatherDesktopStill"), "visible").toBool());
    // Turned off on the desktop: the rain keeps still, the scene's own switch stays as it was, and
    // the settings panel says why the sky is still.
    portal.set(group, key, false);
    // The change travels over the bus in real time, so stepping frames alone would not be enough.
    ASSERT_TRUE(pump([&] { return effects->reduceMotion(); }, 2));
    h.step(2);
    EXPECT_EQ(particleSystems(world), 0);
    EXPECT_FALSE(prefs->reduceMotion());
    EXPECT_TRUE(h.property(QStringLiteral("WeatherDesktopStill"), "visible").toBool());
    // Either one is enough: the scene's own switch on, then the desktop's animations back.
    ASSERT_TRUE(prefs->setValue(QStringLiteral("reduceMotion"), QStringLiteral("True")));
    portal.set(group, key, true);
    // Waits for the desktop's own flag because the combined one stays true while the scene's
    // switch is on.
    ASSERT_TRUE(pump([&] { return !desktop->desktopReducesMotion(); }, 2));
    h.step(2);
    EXPECT_TRUE(effects->reduceMotion());
    EXPECT_EQ(particleSystems(world), 0);
    // Now both switches allow motion, so the field is made again and the explanation in the panel
    // goes away.
    ASSERT_TRUE(prefs->setValue(QStringLiteral("reduceMotion"), QStringLiteral("False")));
    h.step(2);
    EXPECT_EQ(particleSystems(world), 1);
    EXPECT_TRUE(emitting("RainObject"));
    EXPECT_FALSE(h.property(QStringLiteral("WeatherDesktopStill"), "visible").toBool());
    // Other settings, and a value that is no boolean, change nothing.
    portal.set(QStringLiteral("org.gnome.desktop.a11y"), key, false);
    // This is the text "false" and not a boolean. It is logged and ignored, and the motion setting
    // stays as it was.
    portal.set(group, key, QStringLiteral("false"));
    h.step(10);
    pump([] { return false; }, 0.3);
    EXPECT_FALSE(effects->reduceMotion());
    EXPECT_TRUE(log.contains(QStringLiteral("enable-animations is not a boolean")));
    // The colour scheme's changes come the same way.
    desktop->setChoice(QStringLiteral("System"));
    portal.set(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 1u);
    EXPECT_TRUE(pump([&] { return desktop->dark(); }, 2));

    // A desktop whose animations are already off when the app starts listening: read, not waited for.
    portal.set(group, key, false, false);
    // Listening afresh stands in for starting the app. With no change to wait for, the setting has
    // to come from the first read.
    desktop->listenTo(bus.connect(QStringLiteral("app")));
    ASSERT_TRUE(pump([&] { return effects->reduceMotion(); }, 2));
    h.step(2);
    EXPECT_EQ(particleSystems(world), 0);
}

TEST_F(WeatherSceneTest, RainStepsAFewTimesASecondAndStandsStillBetween) {
    open();
    condition("Rain");
    // The field exists only while its effect shows with full motion, so it is looked up after the
    // rain has started.
    auto *field = h.find(QStringLiteral("RainObject"))->findChild<ParticleField *>();
    ASSERT_NE(field, nullptr);
    h.advance(1); // drops all the way down
    ASSERT_GT(field->count(), 0);
    // Counts the signal the field sends for a step, which the loop compares with what really
    // moved.
    QSignalSpy steps(field, &ParticleField::stepped);
    int changes = 0;
    std::vector<QPointF> last;
    for (int i = 0; i < 120; ++i) { // 2 s of frames
        const qsizetype before = steps.count();
        h.step();
        std::vector<QPointF> now;
        for (const auto &p : field->particles())
            now.push_back(p.position);
        EXPECT_EQ(now != last, steps.count() != before) << "frame " << i; // moved only by a step
        changes += now != last;
        last = now;
    }
    // Two seconds of steps. One more or less is allowed, since the window need not begin on a
    // step.
    const int expected = int(2 * ParticleField::kStepsPerSecond);
    EXPECT_GE(changes, expected - 1);
    EXPECT_LE(changes, expected + 1);
    // The floor is the ground's top: no drop is drawn where the ground hides it.
    const double ground = h.find(QStringLiteral("RainObject"))->property("floor").toDouble();
    EXPECT_GT(ground, 0);
    // Compares the drop's upper edge, its position less half its size. The centre may pass the
    // ground line by up to that half.
    for (const auto &p : field->particles())
        EXPECT_LE(p.position.y() - field->particleSize() / 2, ground);
}

TEST_F(WeatherSceneTest, CloudsMoveAFewTimesASecondAlongTheSamePath) {
    open();
    condition("Clouds");
    QQuickItem *cloud = h.find(QStringLiteral("Cloud2"));
    auto *c = h.component<Cloud>(QStringLiteral("Cloud2"));
    ASSERT_TRUE(cloud && c);
    // A fixed speed replaces the one drawn at random, so the distance can be calculated.
    c->speed = -0.05;
    const double start = WorldFrame::worldX(cloud);
    int moves = 0;
    double last = cloud->x();
    for (int i = 0; i < 120; ++i) { // 2 s of frames
        h.step();
        moves += cloud->x() != last;
        last = cloud->x();
    }
    // About ten moves in two seconds is five a second, far fewer than the 120 frames.
    EXPECT_GE(moves, 9);
    EXPECT_LE(moves, 11);
    // The path is 0.1 units long. The tolerance equals a quarter of a second of drift, a little
    // more than the fifth of a second between two moves.
    EXPECT_NEAR(WorldFrame::worldX(cloud), start - 0.05 * 2, 0.05 * 0.25);
}

TEST_F(WeatherSceneTest, ACloudLeavesOnOneSideAndComesBackOnTheOtherOutOfSight) {
    open();
    condition("Clouds");
    QQuickItem *world = h.find(QStringLiteral("World"));
    for (int i = 0; i < 4; ++i) {
        QQuickItem *cloud = h.find(QStringLiteral("Cloud%1").arg(i));
        ASSERT_NE(cloud, nullptr);
        // Maps the cloud each time it is called, so the same test serves every position set below.
        auto seen = [&] {
            const QRectF r = cloud->mapRectToItem(world, QRectF(0, 0, cloud->width(), cloud->height()));
            return r.intersects(QRectF(0, 0, world->width(), world->height()));
        };
        EXPECT_TRUE(seen()) << i; // the clouds start in view
        WorldFrame::setWorldX(cloud, Cloud::kWrapTo);
        EXPECT_FALSE(seen()) << i; // x = -5: wholly beyond the left edge
        const double leftPx = cloud->mapToItem(world, QPointF(0, 0)).x();
        WorldFrame::setWorldX(cloud, Cloud::kWrapAt + 0.001);
        EXPECT_FALSE(seen()) << i; // just short of -10: wholly beyond the right edge
        // A world x near -10 lies to the right of -5 on screen, so a cloud whose x falls drifts
        // rightwards and comes back in at the left.
        EXPECT_GT(cloud->mapToItem(world, QPointF(0, 0)).x(), leftPx);
    }
}

TEST_F(WeatherSceneTest, ThePlayerStopsAtTheEdgeWhenThePointerIsOutsideTheWindow) {
    open();
    QQuickItem *body = h.find(QStringLiteral("Player"));
    QQuickItem *world = h.find(QStringLiteral("World"));
    // The second pointer sends the player from the left edge all the way to the right one, so the
    // world's full width is crossed.
    for (double pointerX : {-300.0, world->width() + 300}) {
        toolkit::Input::feedPointerMove(QPointF(pointerX, 300));
        h.advance(20); // more than a walk across, at 1 unit (a twentieth of the width) a second
        const QRectF r = body->mapRectToItem(world, QRectF(0, 0, body->width(), body->height()));
        // Half a pixel is allowed for rounding at either edge.
        EXPECT_GE(r.left(), -0.5) << pointerX;
        EXPECT_LE(r.right(), world->width() + 0.5) << pointerX;
        // The player must also get close to the edge. The 0.4 units allowed are a little more than
        // the 0.3 unit dead zone in which it stands.
        EXPECT_LT(pointerX < 0 ? r.left() : world->width() - r.right(), 0.4 * WorldFrame::unitPixels(body));
        EXPECT_FALSE(h.component<Player>(QStringLiteral("Player"))->walking()) << pointerX;
    }
}

TEST_F(WeatherSceneTest, AWrongKeySaysSoOnTheCardAndACorrectedOneIsUsedAtOnce) {
    auto *secrets = &platform::SecretStore::shared();
    secrets->write(QLatin1String(WeatherSettings::kAppIdSecret), QStringLiteral("wrong-key"));
    secrets->write(QLatin1String(WeatherSettings::kTokenSecret), QLatin1String(kToken));
    server.setHandler([](const LoopbackHttpServer::Request &r) {
        if (r.target.startsWith("/feed/"))
            return LoopbackHttpServer::Answer{200, R"({"status":"ok","data":{"aqi":30}})"};
        if (r.target.startsWith("/json/"))
            return LoopbackHttpServer::Answer{200, recordedAnswer("ipapi.json")};
        // Both spellings are accepted because the classifier sends APPID and the readout appid.
        // Any other key gets the refusal.
        if (!r.target.contains("APPID=k3y-0f-the-w3ather") && !r.target.contains("appid=k3y-0f-the-w3ather"))
            return LoopbackHttpServer::Answer{401, recordedAnswer("owm_unauthorized.json")};
        return LoopbackHttpServer::Answer{200, recordedAnswer("owm_current.json")};
    });
    open();
    auto failure = [&] { return h.property(QStringLiteral("WeatherFailure"), "text").toString(); };
    ASSERT_TRUE(pump([&] { return failure().contains("refused the key"); }, 2.9)) << failure().toStdString();
    EXPECT_TRUE(h.property(QStringLiteral("WeatherFailure"), "visible").toBool());
    // A refused request leaves no stamp. With one, the state would count as fresh and the
    // corrected key would have to wait.
    EXPECT_TRUE(h.platform().prefs().getString(QLatin1String(WeatherApi::UpdateDateKey)).isEmpty());
    EXPECT_EQ(h.property(QStringLiteral("WeatherState"), "text").toString(),
              QStringLiteral("None")); // left alone

    auto *prefs = h.component<WeatherPreferences>(QStringLiteral("WeatherManager"));
    // Only the key is changed. The new request must follow from that alone, without reopening the
    // scene.
    ASSERT_TRUE(prefs->setValue(QStringLiteral("appId"), QLatin1String(kKey)));
    const bool sunny =
        pump([&] { return h.property(QStringLiteral("WeatherState"), "text").toString() == "Sunny"; }, 2.9);
    ASSERT_TRUE(sunny);
    // The state and the readout come from separate requests, so the message may go a little after
    // the state has changed.
    ASSERT_TRUE(pump([&] { return failure().isEmpty(); }, 2));
    EXPECT_EQ(h.property(QStringLiteral("CityName"), "text").toString(), QStringLiteral(" City : Berlin"));
    EXPECT_FALSE(h.platform().prefs().getString(QLatin1String(WeatherApi::UpdateDateKey)).isEmpty());

    // A fresh stamp, and then a change of host: asked again at once.
    const int asked = requestsTo("/data/2.5/weather");
    ASSERT_TRUE(prefs->setValue(QStringLiteral("openWeatherMapHost"), server.url().authority()));
    // Storing an equal value is accepted but must not cause another request.
    EXPECT_EQ(requestsTo("/data/2.5/weather"), asked); // the same host: nothing changed
    LoopbackHttpServer other;
    other.answer("/data/2.5/weather", {200, recordedAnswer("owm_current.json")});
    ASSERT_TRUE(prefs->setValue(QStringLiteral("openWeatherMapHost"), other.url().authority()));
    // A different host empties the stamp, so the state no longer counts as fresh and is asked for
    // again.
    EXPECT_TRUE(h.platform().prefs().getString(QLatin1String(WeatherApi::UpdateDateKey)).isEmpty());
}

TEST_F(WeatherSceneTest, ReopenedWithinThePeriodItShowsTheLastStateAndReadoutWithTheirAge) {
    platform::SecretStore::shared().write(QLatin1String(WeatherSettings::kAppIdSecret), QLatin1String(kKey));
    platform::SecretStore::shared().write(QLatin1String(WeatherSettings::kTokenSecret),
                                          QLatin1String(kToken));
    server.answer("/feed/here/", {200, R"({"status":"ok","data":{"aqi":30}})"});
    server.answer("/json/", {200, recordedAnswer("ipapi.json")});
    server.answer("/data/2.5/weather", {200, recordedAnswer("owm_current.json")});
    open();
    ASSERT_TRUE(
        pump([&] { return h.property(QStringLiteral("WeatherState"), "text").toString() == "Sunny"; }, 2.9));
    ASSERT_TRUE(pump([&] { return effects->clouds; }, 2));

    // Reopened with every service silent: the classifier answers from the kept state, the readout
    // shows its kept answer before any new one comes.
    HeldServer silent;
    // Set before the scene opens again, so no request of the second visit gets an answer and what
    // is shown can only be stored data.
    pointAt(silent.host());
    open();
    // Checked right after open(), with no wait for the network.
    EXPECT_EQ(h.property(QStringLiteral("WeatherState"), "text").toString(), QStringLiteral("Sunny"));
    EXPECT_EQ(h.property(QStringLiteral("CityName"), "text").toString(), QStringLiteral(" City : Berlin"));
    EXPECT_EQ(h.property(QStringLiteral("WeatherAge"), "text").toString(),
              QStringLiteral("Updated just now"));
    // The kept answer drives the sky as well as the text, though the clouds may need a few frames.
    EXPECT_TRUE(pump([&] { return effects->clouds; }, 0.5));
    EXPECT_EQ(h.platform().prefs().getString(QLatin1String(WeatherApi::UpdateDateKey)).isEmpty(), false);

    // Two hours later by the stamps: the age says so.
    const QString old = WeatherRules::FormatStamp(QDateTime::currentDateTime().addSecs(-2 * 3600 - 60));
    QString kept = h.platform().prefs().getString(QLatin1String(WeatherData::kReadoutKey));
    // Only the time inside the kept readout is rewritten, so the test sees the age come from there
    // and not from the classifier's stamp. The pattern expects the JSON without spaces around the
    // colon.
    kept.replace(QRegularExpression(QStringLiteral("\"time\":\"[^\"]*\"")),
                 QStringLiteral("\"time\":\"%1\"").arg(old));
    h.platform().prefs().setString(QLatin1String(WeatherData::kReadoutKey), kept);
    open();
    EXPECT_EQ(h.property(QStringLiteral("WeatherAge"), "text").toString(), QStringLiteral("Updated 2 h ago"));
}

TEST_F(WeatherSceneTest, TheKeylessCardShowsTheNextHoursAndDaysAndNoEmptyCity) {
    server.answer("/v1/forecast", {200, recordedAnswer("open_meteo.json")});
    open();
    auto *readout = h.component<WeatherData>(QStringLiteral("WeatherManager"));
    ASSERT_TRUE(pump([&] { return readout->hasCondition(); }, 2));
    const QVariantList hours = readout->hourly(), days = readout->daily();
    // The list starts at the current hour and not at midnight, so 24 entries from 01 run past
    // midnight and end at 00.
    ASSERT_EQ(hours.size(), 24); // from the answer's current hour, 01:00, on
    EXPECT_EQ(hours.front().toMap()[QStringLiteral("label")].toString(), QStringLiteral("01"));
    EXPECT_EQ(hours.back().toMap()[QStringLiteral("label")].toString(), QStringLiteral("00"));
    ASSERT_EQ(days.size(), 7);
    EXPECT_EQ(days[0].toMap()[QStringLiteral("label")].toString(), QStringLiteral("Today"));
    EXPECT_EQ(days[1].toMap()[QStringLiteral("label")].toString(), QStringLiteral("Fri")); // 2026-12-25
    EXPECT_EQ(days[3].toMap()[QStringLiteral("condition")].toString(), QStringLiteral("Snow"));
    EXPECT_DOUBLE_EQ(days[3].toMap()[QStringLiteral("low")].toDouble(), -3.2);
    EXPECT_TRUE(h.property(QStringLiteral("HourlyChart"), "visible").toBool());
    // The keyless answer names no city, and the line is hidden rather than shown with an empty
    // name.
    EXPECT_FALSE(h.property(QStringLiteral("CityName"), "visible").toBool()); // " City : " with no name
    EXPECT_TRUE(h.property(QStringLiteral("CurrentTempratureText"), "visible").toBool());
    EXPECT_TRUE(h.property(QStringLiteral("WeatherSource"), "text")
                    .toString()
                    .contains("position set in weather settings"));
}

TEST_F(WeatherSceneTest, UpdatingIsWrittenUnderTheStateNotOverIt) {
    setPref(WeatherSettings::kReduceMotion, QStringLiteral("True"));
    // Keeps the request open, so the updating text is still there when it is measured.
    HeldServer held;
    pointAt(held.host());
    open();
    ASSERT_TRUE(pump([&] { return held.held() == 1; }, 1));
    h.step(2);
    QQuickItem *state = h.find(QStringLiteral("WeatherState"));
    QQuickItem *updating = h.find(QStringLiteral("WeatherBusyText"));
    ASSERT_TRUE(state && updating);
    ASSERT_TRUE(updating->isVisible());
    // Both rectangles are taken in scene coordinates, since positions relative to different
    // parents could not be compared.
    const QRectF a = state->mapRectToScene(QRectF(0, 0, state->width(), state->height()));
    const QRectF b = updating->mapRectToScene(QRectF(0, 0, updating->width(), updating->height()));
    EXPECT_FALSE(a.intersects(b));
    // Not overlapping would also hold if the text stood above or beside the state; this requires
    // it to be below. Touching edges are allowed.
    EXPECT_GE(b.top(), a.bottom());
}
