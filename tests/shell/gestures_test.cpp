/*
 * Checks long presses, swipes and the timed pop-up box, with simulated input and frame time. The
 * fixture loads Gestures.qml and connects the signals of LongPress and Swipe to one shared event
 * log, so the tests can compare both which signals fired and in what order. LongPress is driven
 * through ClickDown and ClickUp, Swipe through pointer positions fed to Input and picked up when a
 * frame is stepped. The pop-up is read back from the draw commands of the GUI overlay, and its box
 * layout is also tested alone, without a scene.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fixture.h"
#include "shell/gestures.h"
#include "shell/pop_up.h"
#include "support/scene_harness.h"
#include "toolkit/gui.h"
#include "toolkit/input.h"

using shell::LongPress;
using shell::Swipe;
using testing_support::LogRecorder;
using testing_support::SceneHarness;
using toolkit::Input;

namespace {

using Events = std::vector<std::string>;

struct Gestures : ::testing::Test {
    SceneHarness h;
    LongPress *press = nullptr;
    Swipe *swipe = nullptr;
    // Signals of both components land here in firing order. Tests that make several gestures clear
    // it between them.
    Events events;
    std::vector<QPointF> drags;

    void SetUp() override { build(false); }
    // The platform is set before the scene loads, so the components start up with it already in
    // place.
    void build(bool phone) {
        h.platform().setPhone(phone);
        ASSERT_TRUE(shell_test::loadFixture(h, QStringLiteral("Gestures.qml")));
        h.step(1);
        press = h.component<LongPress>(QStringLiteral("Row"));
        swipe = h.component<Swipe>(QStringLiteral("SwipeArea"));
        ASSERT_TRUE(press && swipe);
        // Makes a slot that logs a fixed name. It takes no arguments, so it can be connected to a
        // signal whatever that signal carries.
        auto record = [this](const char *name) { return [this, name] { events.push_back(name); }; };
        QObject::connect(press, &LongPress::selectEvent, record("select"));
        QObject::connect(press, &LongPress::lpEvent, record("long"));
        QObject::connect(press, &LongPress::untouchEvent, record("untouch"));
        QObject::connect(swipe, &Swipe::swipeEventRight, record("right"));
        QObject::connect(swipe, &Swipe::swipeEventLeft, record("left"));
        QObject::connect(swipe, &Swipe::swipeEventUp, record("up"));
        QObject::connect(swipe, &Swipe::swipeEventDown, record("down"));
        QObject::connect(swipe, &Swipe::startEvent, record("start"));
        QObject::connect(swipe, &Swipe::endEvent, record("end"));
        QObject::connect(swipe, &Swipe::syncSwipeEvent, [this](QPointF d) { drags.push_back(d); });
    }
    // Bypasses the pointer, so Swipe sees no input and only the time held decides the outcome.
    void hold(double seconds) {
        press->ClickDown();
        h.advance(seconds);
        press->ClickUp();
    }
    // A press at from and a release at to (window pixels, y down), one frame each.
    void stroke(QPointF from, QPointF to) {
        Input::feedPointer(from, 0, true);
        // The press needs a frame of its own; fed together with the release, it could be
        // overwritten before a frame had seen it.
        h.step(1);
        Input::feedPointer(to, 0, false);
        h.step(1);
    }
};

} // namespace

TEST_F(Gestures, APressFiresSelectAndLongPressByHowLongItIsHeld) {
    // The times bracket the two limits: select comes after more than 0.3 s and by 0.45 s, the long
    // press after more than 0.45 s and by 0.6 s. Untouch comes at every release.
    const std::pair<double, Events> cases[] = {
        {0.3, {"untouch"}},
        {0.45, {"select", "untouch"}},
        {0.6, {"select", "long", "untouch"}},
        {2.0, {"select", "long", "untouch"}}, // a long press fires once
    };
    for (const auto &[seconds, expected] : cases) {
        events.clear();
        hold(seconds);
        EXPECT_EQ(events, expected) << seconds;
        // The release must bring the state back to None, or the next case would start from a stale
        // one.
        EXPECT_EQ(press->_pressStatus, LongPress::PressStaus::None);
    }
    // One for each of the four holds above.
    EXPECT_EQ(h.property(QStringLiteral("Row"), "untouches").toInt(), 4); // the scene's own handler
}

TEST_F(Gestures, ADragThatMovesCancelsALongPressInProgress) {
    // The row is held before the pointer moves, so the drag has a running press to cancel.
    press->ClickDown();
    Input::feedPointer(QPointF(200, 300), 0, true);
    h.step(1);
    Input::feedPointerMove(QPointF(205, 300)); // 5 px in one frame
    h.step(1);
    // Long enough for both select and long, as the 0.6 s case of the timing test shows, so their
    // absence comes from the drag.
    h.advance(0.6);
    Input::feedPointer(QPointF(205, 300), 0, false);
    press->ClickUp();
    h.step(1);
    // Counted by name, since the swipe area logs its own start and end among the press events.
    EXPECT_EQ(std::count(events.begin(), events.end(), "select"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "long"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "start"), 1);

    // A movement within the per-frame margin does not count as a drag.
    events.clear();
    Input::feedPointer(QPointF(200, 300), 0, true);
    h.step(1);
    press->ClickDown();
    // 0.3 px in one frame is ignored where 5 px cancelled the press, so the same 0.6 s hold now
    // reaches the long press.
    Input::feedPointerMove(QPointF(200.3, 300));
    h.step(1);
    h.advance(0.6);
    press->ClickUp();
    EXPECT_EQ(std::count(events.begin(), events.end(), "long"), 1);
    Input::feedPointer(QPointF(200.3, 300), 0, false);
    h.step(1);
}

TEST_F(Gestures, ACancelLeftOverFromAnEarlierDragDoesNotStopTheNextPress) {
    stroke(QPointF(100, 300), QPointF(100, 300));
    // PressInit is static, so it names no particular row. The cancel it leaves must be dropped
    // when the next press begins, or that press would never select.
    LongPress::PressInit(); // a drag elsewhere while no press was held
    events.clear();
    hold(0.6);
    EXPECT_EQ(events, (Events{"select", "long", "untouch"}));
}

// Each axis is judged alone against a margin of 20 px, so a diagonal stroke can fire two
// directions. For example, (25, -5) passes on x only and gives "right", while (25, -25) also gives
// "up". "end" comes first, whether or not a direction follows.
TEST_F(Gestures, ReleasesAreSwipesWhenTheyTravelFarEnoughPerAxis) {
    const QPointF from(200, 300);
    struct Case {
        QPointF by; // on the screen: +x right, -y up
        Events expected;
    };
    const Case cases[] = {
        {{25, -5}, {"end", "right"}}, {{25, -25}, {"end", "right", "up"}},
        {{15, 0}, {"end"}},           {{-25, 25}, {"end", "left", "down"}},
        {{0, -21}, {"end", "up"}},    {{0, -20}, {"end"}}, // the margin itself is not enough
    };
    for (const Case &c : cases) {
        events.clear();
        stroke(from, from + c.by);
        EXPECT_EQ(events, c.expected) << c.by.x() << "," << c.by.y();
    }
    // The last case releases at (200, 300 - 20) = (200, 280), and flipping y gives -280.
    EXPECT_EQ(swipe->endPosition, QPointF(200, -280)); // the last release, canvas-local with y up
}

TEST_F(Gestures, APressOutsideIsIgnoredAndAReleaseOutsideOnlyEnds) {
    // The area covers x 60 to 360 and y 200 to 400 in the window. A stroke that begins outside it
    // stays ignored even though it is released inside.
    stroke(QPointF(10, 10), QPointF(200, 300));
    EXPECT_TRUE(events.empty());
    stroke(QPointF(60, 300), QPointF(100, 300)); // on the edge: outside (strict)
    EXPECT_TRUE(events.empty());
    // Travels 200 px down, far past the swipe margin, but y 500 is below the area, so no "down"
    // follows the end.
    stroke(QPointF(200, 300), QPointF(200, 500));
    EXPECT_EQ(events, (Events{"end"}));
}

TEST_F(Gestures, TheDragIsReportedEveryFrameItMovesWithUpPositive) {
    Input::feedPointer(QPointF(200, 300), 0, true);
    h.step(1);
    Input::feedPointerMove(QPointF(204, 290));
    h.step(1);
    h.step(1); // still: nothing
    Input::feedPointerMove(QPointF(204, 292));
    h.step(1);
    Input::feedPointer(QPointF(204, 292), 0, false);
    h.step(1);
    // Two moves give two reports; the still frame and the release at the same point add none.
    ASSERT_EQ(drags.size(), 2u);
    EXPECT_EQ(drags[0], QPointF(10, 25)); // 4 right, 10 up, times 2.5
    // Measured from the previous frame, not from the press: y went from 290 to 292, 2 px down, so
    // -2 times 2.5 is -5.
    EXPECT_EQ(drags[1], QPointF(0, -5));
    EXPECT_EQ(std::count(events.begin(), events.end(), "start"), 1);
    // The rectangle as taken at start: lower-left and upper-right, y up.
    EXPECT_EQ(swipe->ObjPos1, QPointF(60, -400));
    // Window y 200 to 400 becomes -200 to -400 with y up, so the lower edge has the smaller value.
    EXPECT_EQ(swipe->ObjPos2, QPointF(360, -200));
}

TEST_F(Gestures, SavedShowsForOneAndAHalfSecondsAndGoesInTheFirstFrameAfter) {
    // An eighth of a second is exact in binary, so twelve frames add up to exactly 1.5 s with no
    // rounding that could shift the last visible frame.
    constexpr double dt = 0.125;
    shell::PopUp::PopUpStart(QStringLiteral("Saved"), 1.5);
    for (int frame = 1; frame <= 12; ++frame) {
        h.step(1, dt);
        const auto commands = h.engine().guiOverlay()->commands();
        // Command 0 is the box and command 1 the text on it. Both must be there in every frame up
        // to and including 1.5 s.
        ASSERT_EQ(commands.size(), 2u) << frame;
        EXPECT_EQ(commands[0].rect, QRectF(60, 100, 100, 50));
        EXPECT_EQ(commands[1].text, QStringLiteral("Saved"));
        EXPECT_EQ(commands[1].style.fontSize, 15);
    }
    h.step(1, dt); // 1.625 s
    EXPECT_TRUE(h.engine().guiOverlay()->commands().empty());

    // A new pop-up while one shows replaces the text and restarts the time.
    shell::PopUp::PopUpStart(QStringLiteral("one"), 1.0);
    h.advance(0.75, dt);
    shell::PopUp::PopUpStart(QStringLiteral("two"), 1.0);
    // 1.5 s have passed since "one" but only 0.75 s since "two". Had the first timer kept running,
    // the overlay would be empty by now.
    h.advance(0.75, dt);
    ASSERT_EQ(h.engine().guiOverlay()->commands().size(), 2u);
    EXPECT_EQ(h.engine().guiOverlay()->commands()[1].text, QStringLiteral("two"));
}

TEST_F(Gestures, OnThePhoneThePopUpIsTheLargeBox) {
    // Switched after the scene was loaded as desktop, so the pop-up must look at the platform when
    // it is used, not at load.
    h.platform().setPhone(true);
    // The large box spans x 100 to 600 and y 500 to 700; a window too small for it would get a
    // scaled box instead.
    h.window().resize(1080, 1920);
    shell::PopUp::PopUpStart(QStringLiteral("Saved"), 1.5);
    h.step(1);
    const auto commands = h.engine().guiOverlay()->commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].rect, QRectF(100, 500, 500, 200));
    EXPECT_EQ(commands[1].style.fontSize, 40);
}

TEST(PopUpBox, KeepsItsSizeUnlessItsTextOverflowsAndFitsTheWindow) {
    using shell::PopUp;
    // One call of BoxLayout. With exactly set, the result must equal it; left empty, only the
    // general limits further down apply.
    struct Case {
        const char *name;
        bool phone;
        QSizeF screen;
        const char *title;
        std::optional<PopUp::Layout> exactly; // else: grown or scaled to fit, checked below
    };
    const Case cases[] = {
        {"desktop, short text", false, {420, 860}, "Saved", PopUp::Layout{{60, 100, 100, 50}, 15}},
        {"desktop, text that wraps", false, {420, 860}, "Return without saving", {}},
        {"desktop, a word wider than the box", false, {420, 860}, "Supercalifragilisticexpialidocious", {}},
        {"phone, wide window", true, {1080, 1920}, "Saved", PopUp::Layout{{100, 500, 500, 200}, 40}},
        {"phone, 420 pixels wide", true, {420, 860}, "Saved", {}},
        {"phone, 420 wide, long text", true, {420, 860}, "Return without saving, and this goes on", {}},
    };
    for (const Case &c : cases) {
        const QString title = QString::fromLatin1(c.title);
        const PopUp::Layout l = PopUp::BoxLayout(c.phone, c.screen, title);
        if (c.exactly) {
            EXPECT_EQ(l.box, c.exactly->box) << c.name;
            EXPECT_EQ(l.fontSize, c.exactly->fontSize) << c.name;
            continue;
        }
        // The unscaled box and font of the platform, against which growing or shrinking is
        // measured.
        const PopUp::Layout base =
            c.phone ? PopUp::Layout{{100, 500, 500, 200}, 40} : PopUp::Layout{{60, 100, 100, 50}, 15};
        // Inside the window, at least the size it was given (scaled on a narrow phone window) and
        // the whole wrapped text within it.
        EXPECT_TRUE(QRectF(QPointF(0, 0), c.screen).contains(l.box)) << c.name;
        toolkit::GuiStyle style;
        style.fontSize = l.fontSize;
        // Measured at the width and font size that came back, so the text wraps as it would in
        // that box. A single word too wide to wrap shows up in the width check.
        const QSizeF text = toolkit::Gui::LabelSize(title, l.box.width(), style);
        EXPECT_LE(text.width(), l.box.width()) << c.name;
        EXPECT_LE(text.height(), l.box.height()) << c.name;
        if (c.phone) {
            EXPECT_LT(l.fontSize, base.fontSize) << c.name;
            EXPECT_LT(l.box.width(), base.box.width()) << c.name;
            // The large box is 200 by 500, a ratio of 0.4. Scaling keeps it and long text may only
            // make the box taller; the tiny allowance absorbs rounding.
            EXPECT_GE(l.box.height() / l.box.width(), 200.0 / 500 - 1e-9) << c.name;
        } else {
            // On the desktop the font and the top-left corner stay fixed, so the box can make room
            // only by growing right or down.
            EXPECT_EQ(l.fontSize, 15) << c.name;
            EXPECT_EQ(l.box.topLeft(), base.box.topLeft()) << c.name;
            EXPECT_TRUE(l.box.width() > 100 || l.box.height() > 50) << c.name; // it grew
        }
    }
}
