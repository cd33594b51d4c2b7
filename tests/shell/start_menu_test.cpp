/*
 * Drives the start scene as a user would, through a SceneHarness with hand-stepped frames, and
 * checks its intro, menu, navigation, adverts and keyboard use. The StartMenu helper loads the
 * scene and taps the intro away, so a test can begin from the shown menu. RecordingAdverts stands
 * in for the advert network and, with the quit handler the helper installs, writes requests, shows
 * and quits into one list, so their relative order can be compared. Tests that pass adverts in
 * declare them before the helper, which keeps them alive until the harness has gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QElapsedTimer>

#include <QTest>

#include "platform/adverts/advert_service.h"
#include "shell/app_keys.h"
#include "shell/start_menu.h"
#include "todo/main_board.h"
#include "support/scene_harness.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"

using testing_support::LogRecorder;
using testing_support::SceneHarness;
using toolkit::SceneManager;

namespace {

// An advert network that always fills, recording what it was asked (and the app's quit calls).
struct RecordingAdverts : platform::AdvertService {
    std::vector<std::string> calls;
    bool loaded = false;
    bool fill = true;

    // Installed for exactly the object's lifetime; the destructor takes the pointer out again, so
    // later tests can't reach a dead service.
    RecordingAdverts() { platform::Adverts::install(this); }
    ~RecordingAdverts() override { platform::Adverts::install(nullptr); }
    void requestInterstitial(const QString &) override {
        calls.push_back("request");
        loaded = fill;
    }
    bool isInterstitialLoaded() const override { return loaded; }
    // A show uses up the loaded advert: after one request the first show returns true and a second
    // returns false until another request. The call is recorded either way.
    bool showInterstitial() override {
        calls.push_back("show");
        const bool shown = loaded;
        loaded = false;
        return shown;
    }
};

using Calls = std::vector<std::string>;

struct StartMenu {
    SceneHarness h;
    explicit StartMenu(bool phone = false, RecordingAdverts *ads = nullptr) : h(phone) {
        // The handler keeps a raw pointer to the recorder and adds quits to the same list, which
        // is what lets a test tell show-then-quit from quit-then-show.
        if (ads)
            h.platform().setQuitHandler([ads] { ads->calls.push_back("quit"); });
    }
    // Loads "Start" and taps through the intro to the start menu.
    void open() {
        // A failed ASSERT here ends only this helper, not the test that called it.
        ASSERT_TRUE(h.load(QStringLiteral("Start")));
        skipIntro();
    }
    // Needed after each load of "Start", because the scene begins with its intro again. The first
    // frame lets the scene start before the tap, and the last one lets the menu appear.
    void skipIntro() {
        h.step(1);
        ASSERT_TRUE(h.tap(QStringLiteral("IntroPanel")));
        h.step(1);
        ASSERT_TRUE(menuShown());
    }
    bool menuShown() { return h.find(QStringLiteral("MainMenuPanel"))->isVisible(); }
    // Feeds the input snapshot rather than the window, so the key is down for one whole frame and
    // released in the next.
    void pressBack() {
        h.keyDown(Qt::Key_Escape);
        h.step(1);
        h.keyUp(Qt::Key_Escape);
        h.step(1);
    }
    // Looks only under the given parent, since a name such as BackButton is used in more than one
    // place.
    QQuickItem *below(const QString &parent, const QString &name) {
        return toolkit::Objects::findBelow(h.find(parent), name);
    }
};

} // namespace

TEST(StartMenu, TheIntroPlaysThenHidesItselfAndShowsTheMenuWithItsVersion) {
    StartMenu m;
    ASSERT_TRUE(m.h.load(QStringLiteral("Start")));
    m.h.step(1);
    EXPECT_TRUE(m.h.find(QStringLiteral("IntroPanel"))->isVisible());
    EXPECT_FALSE(m.menuShown());
    // The intro is a Qt Quick animation, which runs on the wall clock.
    QElapsedTimer clock;
    clock.start();
    auto *board = m.h.component<todo::Main>(QStringLiteral("BoardMain"));
    ASSERT_NE(board, nullptr);
    bool readiedDuringTheIntro = false;
    // Stepped frames don't set the animation's pace, so the loop keeps stepping until real time
    // has brought the menu up. The 10 s limit turns an intro that never ends into a failure
    // instead of a hang.
    while (!m.menuShown() && clock.elapsed() < 10000) {
        m.h.step(1);
        // Latches once the board has started while the menu is still hidden; checking after the
        // loop would not show which came first.
        readiedDuringTheIntro = readiedDuringTheIntro || (board->started() && !m.menuShown());
    }
    EXPECT_TRUE(m.menuShown());
    // Guards against an intro that is skipped at once: it has to hold the screen for over a
    // second.
    EXPECT_GT(clock.elapsed(), 1000);
    // While it held still, the to-do screen was readied behind it, and stays hidden.
    EXPECT_TRUE(readiedDuringTheIntro);
    EXPECT_FALSE(m.h.find(QStringLiteral("CanvasToDoList"))->isVisible());
    EXPECT_FALSE(m.h.find(QStringLiteral("IntroPanel"))->isVisible());
    m.h.step(1); // the menu panel's behaviours start
    EXPECT_EQ(m.h.property(QStringLiteral("Version_Txt"), "text").toString(), QStringLiteral("Version: 1.5"));
}

TEST(StartMenu, VersionTextUsesTheShortestFormOfTheNumber) {
    shell::MainMenuChunk chunk;
    // A whole number prints without a decimal part (2, not 2.0), and 0.1, which binary can't hold
    // exactly, prints without stray digits.
    const std::pair<double, const char *> cases[] = {
        {1.5, "Version: 1.5"}, {2, "Version: 2"}, {0.1, "Version: 0.1"}};
    for (const auto &[version, text] : cases) {
        chunk.version = version;
        EXPECT_EQ(chunk.VersionText(), QString::fromLatin1(text));
    }
}

TEST(StartMenu, EveryButtonReachesItsDestinationAndEachComesBack) {
    StartMenu m;
    LogRecorder log;
    m.open();

    // The to-do canvas, inside this scene.
    ASSERT_TRUE(m.h.tap(QStringLiteral("MenuTodo")));
    EXPECT_TRUE(m.h.find(QStringLiteral("CanvasToDoList"))->isVisible());
    EXPECT_FALSE(m.h.find(QStringLiteral("Canvas1"))->isVisible());
    // This button loads "Start" afresh, so the intro has to be skipped again. The work list's back
    // button below only swaps panels, and the menu is there at once.
    ASSERT_TRUE(m.h.tap(m.below(QStringLiteral("BoardMain"), QStringLiteral("GoStart"))));
    EXPECT_EQ(SceneManager::activeSceneName(), QStringLiteral("Start"));
    m.skipIntro();

    // The second work list's panel, inside this scene.
    ASSERT_TRUE(m.h.tap(QStringLiteral("MenuCrewList")));
    EXPECT_TRUE(m.h.find(QStringLiteral("SecondWorkListPanel"))->isVisible());
    EXPECT_FALSE(m.menuShown());
    ASSERT_TRUE(m.h.tap(m.below(QStringLiteral("SecondWorkListPanel"), QStringLiteral("BackButton"))));
    EXPECT_TRUE(m.menuShown());
    EXPECT_FALSE(m.h.find(QStringLiteral("SecondWorkListPanel"))->isVisible());

    // Scenes of this module: in, then back by the back key or the header's back button.
    struct Destination {
        const char *button, *scene;
        bool backKey;
    };
    for (const Destination &d :
         {Destination{"MenuReport", "MYReport", true}, Destination{"MenuCompass", "Compass", true},
          Destination{"MenuQuickReport", "Scene1", false}, Destination{"MenuProgress", "Progress", false}}) {
        ASSERT_TRUE(m.h.tap(QString::fromLatin1(d.button))) << d.button;
        EXPECT_EQ(SceneManager::activeSceneName(), QString::fromLatin1(d.scene));
        if (d.backKey)
            m.pressBack();
        else
            ASSERT_TRUE(m.h.tap(
                toolkit::Objects::findBelow(SceneManager::activeSceneRoot(), QStringLiteral("BackButton"))));
        EXPECT_EQ(SceneManager::activeSceneName(), QStringLiteral("Start")) << d.scene;
        m.skipIntro();
    }

    // Scenes of other modules (not linked into this test): the load by build-list name is asked for.
    for (const auto &[button, scene] :
         {std::pair{"MenuWorkItems", "WorkItems"}, std::pair{"MenuTracking", "Tracking"}}) {
        log.clear();
        ASSERT_TRUE(m.h.tap(QString::fromLatin1(button)));
        // Passes if the scene did load or if a log line names it, so the test holds whether or not
        // the scene is available.
        EXPECT_TRUE(SceneManager::activeSceneName() == QString::fromLatin1(scene) ||
                    log.contains(QStringLiteral("Scene '%1'").arg(QString::fromLatin1(scene))))
            << scene;
        // Loads "Start" directly, so the next button is tapped from the menu whatever the last tap
        // led to.
        ASSERT_TRUE(m.h.load(QStringLiteral("Start")));
        m.skipIntro();
    }
}

TEST(StartMenu, AdvertsAreRequestedAndShownAtTheirMoments) {
    RecordingAdverts ads;
    StartMenu m(false, &ads);
    m.open();
    EXPECT_EQ(ads.calls, (Calls{"request"})); // the start menu's actions started

    ASSERT_TRUE(m.h.tap(QStringLiteral("MenuProgress")));
    EXPECT_EQ(SceneManager::activeSceneName(), QStringLiteral("Progress"));
    m.h.step(1);
    // The list runs on from the opening: the menu's request, the show on leaving, then the request
    // made by the progress screen as it starts.
    EXPECT_EQ(ads.calls, (Calls{"request", "show", "request"}));

    ads.calls.clear();
    ASSERT_TRUE(
        m.h.tap(toolkit::Objects::findBelow(SceneManager::activeSceneRoot(), QStringLiteral("BackButton"))));
    EXPECT_EQ(SceneManager::activeSceneName(), QStringLiteral("Start"));
    // Only the show so far: the reloaded menu makes its own request later, while the intro is
    // skipped, and the clear below drops it.
    EXPECT_EQ(ads.calls, (Calls{"show"}));

    m.skipIntro();
    ads.calls.clear();
    ASSERT_TRUE(m.h.tap(QStringLiteral("MenuReport")));
    m.h.step(1);
    EXPECT_EQ(ads.calls, (Calls{"request"})); // the report screen started
    m.pressBack();
    EXPECT_EQ(SceneManager::activeSceneName(), QStringLiteral("Start"));
    EXPECT_EQ(ads.calls, (Calls{"request", "show"}));

    m.skipIntro();
    ads.calls.clear();
    ASSERT_TRUE(m.h.tap(QStringLiteral("MenuCompass")));
    m.pressBack();
    EXPECT_EQ(SceneManager::activeSceneName(), QStringLiteral("Start"));
    EXPECT_TRUE(ads.calls.empty()); // the compass view shows no adverts

    m.skipIntro();
    ads.calls.clear();
    m.pressBack(); // on the start menu: the interstitial, then quit
    EXPECT_EQ(ads.calls, (Calls{"show", "quit"}));
}

TEST(StartMenu, BackHeldQuitsOnceOnTheDesktopAndEveryFrameOnThePhone) {
    for (bool phone : {false, true}) {
        RecordingAdverts ads;
        StartMenu m(phone, &ads);
        m.open();
        ads.calls.clear();
        m.h.keyDown(Qt::Key_Escape);
        // The key stays down for three frames. On the desktop that gives one quit, from the key
        // going down; on the phone the panel adds one per held frame, 1 + 3 = 4.
        m.h.step(3);
        m.h.keyUp(Qt::Key_Escape);
        const auto quits = std::count(ads.calls.begin(), ads.calls.end(), std::string("quit"));
        // The menu's actions quit when the key goes down; the menu panel, on the phone only, while held.
        EXPECT_EQ(quits, phone ? 4 : 1) << phone;
    }
}

TEST(StartMenu, OnTheDesktopAShowWithoutFillLogsAndTheHouseInterstitialCanBeTurnedOn) {
    {
        StartMenu m;
        LogRecorder log;
        m.open();
        ASSERT_TRUE(m.h.tap(QStringLiteral("MenuProgress")));
        EXPECT_EQ(SceneManager::activeSceneName(), QStringLiteral("Progress"));
        EXPECT_EQ(log.count(QStringLiteral("Interstitial is not ready yet")), 1);
        EXPECT_EQ(m.h.find(QStringLiteral("HouseInterstitial")), nullptr);
    }
    StartMenu m;
    // Set before the scene is opened, so the preference is already there when the menu makes its
    // advert request.
    m.h.platform().prefs().setString(QString::fromLatin1(platform::Adverts::kHouseInterstitialKey),
                                     QStringLiteral("True"));
    LogRecorder log;
    m.open();
    ASSERT_TRUE(m.h.tap(QStringLiteral("MenuProgress")));
    EXPECT_EQ(SceneManager::activeSceneName(), QStringLiteral("Progress"));
    EXPECT_FALSE(log.contains(QStringLiteral("Interstitial is not ready yet")));
    QQuickItem *card = m.h.find(QStringLiteral("HouseInterstitial"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->parentItem(), m.h.engine().persistentLayer()); // covers whatever loads beneath
    ASSERT_TRUE(m.h.tap(QStringLiteral("HouseInterstitialClose")));
    m.h.step(1);
    EXPECT_EQ(m.h.find(QStringLiteral("HouseInterstitial")), nullptr);
    // Used up: the next show has nothing until a new request loads one.
    log.clear();
    platform::Adverts::service().showInterstitial();
    EXPECT_FALSE(platform::Adverts::service().isInterstitialLoaded());
}

TEST(StartMenu, TheKeyboardOpensTilesWithEnterAndMovesWithArrows) {
    StartMenu m;
    m.open();
    QQuickItem *first = m.h.find(QStringLiteral("MenuTodo"));
    ASSERT_EQ(m.h.focusItem(), first); // the menu takes the keys as it shows
    // The tiles form a grid: Right then Down leads from MenuTodo through MenuWorkItems to
    // MenuReport, and Up then Left retraces the way to the first tile.
    m.h.keyClick(Qt::Key_Right);
    EXPECT_EQ(m.h.focusItem(), m.h.find(QStringLiteral("MenuWorkItems")));
    EXPECT_TRUE(m.h.focusItem()->property("visualFocus").toBool()); // the ring shows
    m.h.keyClick(Qt::Key_Down);
    EXPECT_EQ(m.h.focusItem(), m.h.find(QStringLiteral("MenuReport")));
    m.h.keyClick(Qt::Key_Up);
    m.h.keyClick(Qt::Key_Left);
    EXPECT_EQ(m.h.focusItem(), first);
    m.h.keyClick(Qt::Key_Return);
    m.h.step(2);
    EXPECT_TRUE(m.h.find(QStringLiteral("CanvasToDoList"))->isVisible());
}

TEST(StartMenu, ATapOnATileDuringTheIntroOpensIt) {
    StartMenu m;
    ASSERT_TRUE(m.h.load(QStringLiteral("Start")));
    m.h.step(1);
    // Where the to-do tile stands once the menu is shown.
    QQuickItem *tile = m.h.find(QStringLiteral("MenuTodo"));
    QQuickItem *intro = m.h.find(QStringLiteral("IntroPanel"));
    ASSERT_TRUE(intro->isVisible());
    // The panel is shown for one frame only to have its layout run, so the tile's centre can be
    // measured, and is hidden again before the click.
    m.h.find(QStringLiteral("MainMenuPanel"))->setVisible(true); // laid out once, as a user saw it before
    m.h.step(1);
    const QPointF centre = tile->mapToScene(QPointF(tile->width() / 2, tile->height() / 2));
    m.h.find(QStringLiteral("MainMenuPanel"))->setVisible(false);
    m.h.step(1);
    // Clicks the window directly, because the harness's tap refuses an item that isn't visible,
    // and the tile is hidden with its panel at this point.
    QTest::mouseClick(&m.h.window(), Qt::LeftButton, {}, centre.toPoint());
    m.h.step(3);
    EXPECT_FALSE(intro->isVisible());
    EXPECT_TRUE(m.h.find(QStringLiteral("CanvasToDoList"))->isVisible());
}

TEST(StartMenu, EscapeQuitsFromStartButFirstClosesTheKeysList) {
    RecordingAdverts ads;
    StartMenu m(false, &ads);
    shell::AppKeys *keys = shell::AppKeys::install(&m.h.window(), m.h.engine().qmlEngine());
    m.open();
    ads.calls.clear();
    m.h.keyClick(Qt::Key_F1);
    ASSERT_NE(keys->help(), nullptr);
    EXPECT_TRUE(keys->help()->isVisible());
    EXPECT_EQ(m.h.focusItem(), toolkit::Objects::findBelow(keys->help(), QStringLiteral("KeysHelpClose")));
    // With the list open, Escape must be used up by closing it; if it also reached the menu, the
    // recorder would hold a show and a quit.
    m.h.keyClick(Qt::Key_Escape);
    m.h.step(2);
    EXPECT_FALSE(keys->help()->isVisible());
    EXPECT_TRUE(ads.calls.empty());                                   // neither the interstitial nor a quit
    EXPECT_EQ(m.h.focusItem(), m.h.find(QStringLiteral("MenuTodo"))); // back where it was

    m.h.keyClick(Qt::Key_Escape);
    m.h.step(1);
    EXPECT_EQ(ads.calls, (Calls{"show", "quit"}));

    ads.calls.clear();
    // Ctrl+Q quits straight away, without the interstitial that Escape shows first.
    m.h.keyClick(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(ads.calls, (Calls{"quit"}));
}
