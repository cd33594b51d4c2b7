#include <gtest/gtest.h>

#include <vector>

#include <QQuickWindow>

#include "shell/body.h"
#include "shell/scene_scripts.h"
#include "shell/start_menu.h"
#include "support/scene_harness.h"
#include "toolkit/frame_time.h"
#include "toolkit/log.h"
#include "toolkit/scene_manager.h"

using shell::Body;
using shell::MyScreen;
using shell::PanelSlider;
using testing_support::LogRecorder;
using testing_support::SceneHarness;

namespace {

constexpr double kDt = 0.125; // exact in binary, so the timing below is exact

// The start scene with the to-do canvas shown and its board switcher started.
struct TodoScreen {
    SceneHarness h;
    int quits = 0;

    TodoScreen() {
        h.platform().setQuitHandler([this] { ++quits; });
        EXPECT_TRUE(h.load(QStringLiteral("Start")));
        h.step(1, kDt);
        openTodo();
    }
    // Kept out of the constructor because ASSERT_ macros return, which a constructor does not
    // allow. A failed ASSERT_ leaves only this function, not the test that called it. The closing
    // frame lets the board switcher start, which puts Body::screen back to Main.
    void openTodo() {
        auto *actions = h.component<shell::SceneOpen>(QStringLiteral("MainMenuPanel"));
        ASSERT_NE(actions, nullptr);
        actions->openToDoList();
        h.step(1, kDt);
    }
    PanelSlider *slider() { return h.component<PanelSlider>(QStringLiteral("Body")); }
    QQuickItem *body() { return h.find(QStringLiteral("Body")); }
    // A linear slide of 1 second between easy positions.
    void plainSlides() {
        PanelSlider *s = slider();
        s->animCurve = QEasingCurve(QEasingCurve::Linear);
        s->duration = 1.0;
        // Slot 0 is where the body stands for the text board and slot 1 for the settings board;
        // outPosition is its place for the main board. The 40 in y makes a detour from the
        // straight line visible.
        s->inPosition[0] = QVector3D(-400, 0, 0);
        s->inPosition[1] = QVector3D(-800, 40, 0);
        s->outPosition = QVector3D(0, 0, 0);
    }
};

// Times (toolkit seconds) at which a message was logged.
struct LogTimes {
    std::vector<double> times;
    int id;
    // The subscription captures this, so the object must stay in place; the destructor ends it
    // before the vector goes away.
    explicit LogTimes(const QString &message) {
        id = toolkit::Log::subscribe([this, message](const QString &m, const QString &, toolkit::LogType) {
            if (m == message)
                times.push_back(toolkit::Time::time());
        });
    }
    ~LogTimes() { toolkit::Log::unsubscribe(id); }
};

} // namespace

TEST(Boards, TheToDoCanvasStartsOnTheMainBoardInView) {
    TodoScreen t;
    EXPECT_TRUE(t.h.find(QStringLiteral("CanvasToDoList"))->isVisible());
    EXPECT_FALSE(t.h.find(QStringLiteral("Canvas1"))->isVisible());
    EXPECT_EQ(Body::screen, MyScreen::Main);
    EXPECT_EQ(t.body()->position(), QPointF(0, 0));
    for (const char *board : {"BoardMain", "BoardSetting", "BoardText"})
        EXPECT_NE(t.h.find(QString::fromLatin1(board)), nullptr) << board;
}

TEST(Boards, HoldingBackOnTheSettingsBoardGoesToMainOnceThenOnlyLogsOncePerSecond) {
    TodoScreen t;
    Body::GoBoardSetting();
    t.h.advance(0.5, kDt);
    ASSERT_EQ(Body::screen, MyScreen::Setting);

    LogTimes finish(QStringLiteral("ApplicationFinish"));
    // The key stays down to the end of the test. The first frame spends the press on the way back
    // to Main, so no finish message is logged yet.
    t.h.keyDown(Qt::Key_Escape);
    t.h.step(1, kDt);
    EXPECT_EQ(Body::screen, MyScreen::Main);
    EXPECT_TRUE(finish.times.empty());

    // Four seconds are 32 frames, with the key handled at frames 10, 20 and 30; a fourth time
    // would need frame 40.
    t.h.advance(4.0, kDt);
    // Handled 1.25 s, 2.5 s and 3.75 s after the first press: the lock-out starts one frame
    // after a handled press and the key is read one frame after it ends.
    ASSERT_EQ(finish.times.size(), 3u);
    for (std::size_t i = 1; i < finish.times.size(); ++i) {
        const double gap = finish.times[i] - finish.times[i - 1];
        EXPECT_GE(gap, Body::kBackLockSeconds);
        EXPECT_LE(gap, Body::kBackLockSeconds + 2 * kDt);
    }
    EXPECT_EQ(Body::screen, MyScreen::Main);
    EXPECT_EQ(t.quits, 0);
    EXPECT_TRUE(t.h.find(QStringLiteral("CanvasToDoList"))->isVisible());
}

TEST(Boards, BackOnTheMainBoardNeverQuitsAndASecondPressWithinASecondIsIgnored) {
    TodoScreen t;
    LogRecorder log;
    t.h.keyDown(Qt::Key_Escape);
    t.h.step(1, kDt);
    t.h.keyUp(Qt::Key_Escape);
    t.h.step(2, kDt);
    EXPECT_EQ(log.count(QStringLiteral("ApplicationFinish")), 1);

    // Pressed again 0.5 s later: inside the lock-out.
    t.h.advance(0.25, kDt);
    t.h.keyDown(Qt::Key_Escape);
    t.h.step(1, kDt);
    t.h.keyUp(Qt::Key_Escape);
    t.h.step(1, kDt);
    EXPECT_EQ(log.count(QStringLiteral("ApplicationFinish")), 1);

    // The third press is read 15 frames, or 1.875 s, after the first, which is past the lock-out,
    // so it counts again.
    t.h.advance(1.0, kDt);
    t.h.keyDown(Qt::Key_Escape);
    t.h.step(1, kDt);
    t.h.keyUp(Qt::Key_Escape);
    EXPECT_EQ(log.count(QStringLiteral("ApplicationFinish")), 2);
    EXPECT_EQ(t.quits, 0);
    EXPECT_EQ(Body::screen, MyScreen::Main);
}

TEST(Boards, HomeAndMenuCountAsBackOnTheTextBoard) {
    for (int key : {Qt::Key_Home, Qt::Key_Menu, Qt::Key_Escape}) {
        // A new scene for each key, so that no press depends on the state left by the one before.
        TodoScreen t;
        Body::GoBoardText();
        t.h.step(1, kDt);
        ASSERT_EQ(Body::screen, MyScreen::Text);
        t.h.keyDown(key);
        t.h.step(1, kDt);
        t.h.keyUp(key);
        EXPECT_EQ(Body::screen, MyScreen::Main) << key;
    }
}

TEST(Boards, ALinearSlideIsAtStartPlusDistanceTimesElapsedAndExactlyAtTheTargetAtTheEnd) {
    TodoScreen t;
    t.plainSlides();
    Body::GoBoardSetting();
    EXPECT_EQ(Body::screen, MyScreen::Setting); // at once, before the slide has moved
    EXPECT_EQ(t.body()->position(), QPointF(0, 0));
    // Stops one frame short of the end: each frame adds -100 to x and 5 to y, so frame 3 expects
    // (-300, 15).
    for (int frame = 1; frame < 8; ++frame) {
        t.h.step(1, kDt);
        const double elapsed = frame * kDt;
        EXPECT_DOUBLE_EQ(t.body()->x(), -800 * elapsed) << frame;
        EXPECT_DOUBLE_EQ(t.body()->y(), 40 * elapsed) << frame;
    }
    t.h.step(1, kDt);
    EXPECT_EQ(t.body()->position(), QPointF(-800, 40));
    // Three frames past the end show that the slide neither overshoots nor drifts once its second
    // is over.
    t.h.step(3, kDt);
    EXPECT_EQ(t.body()->position(), QPointF(-800, 40));
}

TEST(Boards, GoBoardSettingFromTheTextBoardSlidesStraightBetweenTheTwoPositions) {
    TodoScreen t;
    t.plainSlides();
    Body::GoBoardText();
    // A quarter of a second more than the slide takes, so the body is at rest on the text board
    // before the next slide starts.
    t.h.advance(1.25, kDt);
    ASSERT_EQ(t.body()->position(), QPointF(-400, 0));

    Body::GoBoardSetting();
    EXPECT_EQ(Body::screen, MyScreen::Setting);
    double lastX = t.body()->x();
    for (int frame = 1; frame <= 8; ++frame) {
        t.h.step(1, kDt);
        // On the line from (-400, 0) to (-800, 40), never back through the main board.
        EXPECT_LT(t.body()->x(), lastX);
        // The line's height at the present x: at x = -600 it is (-600 + 400) / -400 * 40 = 20. A
        // route through the main board would first raise x towards 0 and fail the check above.
        EXPECT_NEAR(t.body()->y(), (t.body()->x() + 400) / -400 * 40, 1e-9);
        lastX = t.body()->x();
    }
    EXPECT_EQ(t.body()->position(), QPointF(-800, 40));

    Body::GoBoardMain();
    t.h.advance(1.25, kDt);
    EXPECT_EQ(t.body()->position(), QPointF(0, 0));
    EXPECT_EQ(Body::screen, MyScreen::Main);
}

TEST(Boards, ReloadingStartFromTheSettingsBoardGivesTheBuiltSceneAndTheMainBoard) {
    TodoScreen t;
    Body::GoBoardSetting();
    t.h.advance(1.0, kDt);
    // The main board's way back to the start menu.
    toolkit::SceneManager::LoadScene(QStringLiteral("Start"));
    t.h.step(1, kDt);
    EXPECT_EQ(Body::screen, MyScreen::Setting); // static: kept until the next board switcher starts
    EXPECT_FALSE(t.h.find(QStringLiteral("CanvasToDoList"))->isVisible());
    EXPECT_TRUE(t.h.find(QStringLiteral("IntroPanel"))->isVisible());

    t.openTodo();
    EXPECT_EQ(Body::screen, MyScreen::Main);
    EXPECT_EQ(t.body()->position(), QPointF(0, 0));
}

// The kept object lives in the engine's persistent layer and so outlasts a reload, while each
// reload of Start brings another one. After a few frames exactly one may be left, and it must be
// the first, by pointer and by item.
TEST(Boards, ACopyOfKeepNotificationBroughtByAReloadIsDestroyed) {
    SceneHarness h;
    ASSERT_TRUE(h.load(QStringLiteral("Start")));
    h.step(1);
    shell::KeepNotification *kept = shell::KeepNotification::instance;
    ASSERT_NE(kept, nullptr);
    QQuickItem *keptItem = kept->item();
    EXPECT_EQ(keptItem->parentItem(), h.engine().persistentLayer());

    for (int i = 0; i < 2; ++i) {
        toolkit::SceneManager::LoadScene(QStringLiteral("Start"));
        h.step(3);
        EXPECT_EQ(shell::KeepNotification::instance.data(), kept);
        const auto all =
            h.window().contentItem()->findChildren<QQuickItem *>(QStringLiteral("KeepNotification"));
        EXPECT_EQ(all.size(), 1);
        // value(0) gives null for an empty list, so a missing item fails the check instead of
        // reading out of range.
        EXPECT_EQ(all.value(0), keptItem);
    }
}

TEST(Boards, AResizedWindowKeepsTheBoardOnShowInView) {
    struct Case {
        void (*go)();
        double boards; // the board's place in the row main, note text, settings
    };
    const Case cases[] = {{&Body::GoBoardMain, 0}, {&Body::GoBoardText, 1}, {&Body::GoBoardSetting, 2}};
    for (const Case &c : cases) {
        TodoScreen t;
        c.go();
        t.h.advance(1.0, kDt);
        QQuickItem *canvas = t.h.find(QStringLiteral("CanvasToDoList"));
        // No frame is stepped after the resize, so the body must follow the new width at once. On
        // the settings board, two places along the row, a canvas W wide moves it from -2W to -2(W
        // + 300).
        canvas->setWidth(canvas->width() + 300);
        SCOPED_TRACE(c.boards);
        EXPECT_EQ(t.body()->x(), -c.boards * canvas->width());
        // boardX answers for the board now in Body::screen: with settings on show, a width of 1000
        // gives -2000.
        EXPECT_EQ(Body::boardX(1000), -c.boards * 1000);
    }
}
