#include <gtest/gtest.h>

#include "support/scene_harness.h"
#include <QTest>

#include <string>
#include <vector>

#include "toolkit/input.h"

using toolkit::Input;

TEST(Input, KeysAreHeldWentDownAndWentUpPerFrame) {
    testing_support::SceneHarness h;
    Input::feedKey(Qt::Key_Escape, true);
    h.step();
    EXPECT_TRUE(Input::GetKey(Qt::Key_Escape));
    EXPECT_TRUE(Input::GetKeyDown(Qt::Key_Escape));
    h.step();
    EXPECT_TRUE(Input::GetKey(Qt::Key_Escape));
    EXPECT_FALSE(Input::GetKeyDown(Qt::Key_Escape));
    Input::feedKey(Qt::Key_Escape, false);
    h.step();
    EXPECT_FALSE(Input::GetKey(Qt::Key_Escape));
    EXPECT_TRUE(Input::GetKeyUp(Qt::Key_Escape));

    // Pressed and released between two frames: both edges show and the key is held in that frame.
    Input::feedKey(Qt::Key_Menu, true);
    Input::feedKey(Qt::Key_Menu, false);
    h.step();
    EXPECT_TRUE(Input::GetKeyDown(Qt::Key_Menu));
    EXPECT_TRUE(Input::GetKeyUp(Qt::Key_Menu));
    EXPECT_TRUE(Input::GetKey(Qt::Key_Menu));
    EXPECT_TRUE(Input::anyKeyHeld());
    h.step();
    EXPECT_FALSE(Input::GetKey(Qt::Key_Menu));
    EXPECT_FALSE(Input::GetKeyDown(Qt::Key_Menu));
    EXPECT_FALSE(Input::GetKeyUp(Qt::Key_Menu));
    EXPECT_FALSE(Input::anyKeyHeld());
}

namespace {

// What GetKey / GetKeyDown / GetKeyUp read in one frame, as "HDU" with '-' for false.
std::string reads(int key) {
    return std::string{Input::GetKey(key) ? 'H' : '-', Input::GetKeyDown(key) ? 'D' : '-',
                       Input::GetKeyUp(key) ? 'U' : '-'};
}

} // namespace

TEST(Input, EventsWithinOneFrameReadAsTheirSumForThatFrame) {
    // Each case: the key's state before the frame, the events between the two frames, what it reads.
    struct Case {
        const char *name;
        bool heldBefore;
        std::vector<bool> events; // true = press
        const char *frame;
        const char *next; // the frame after, with no more events
    };
    const Case cases[] = {
        {"press", false, {true}, "HD-", "H--"},
        {"tap", false, {true, false}, "HDU", "---"},
        {"two taps", false, {true, false, true, false}, "HDU", "---"},
        {"release", true, {false}, "--U", "---"},
        {"release and press again", true, {false, true}, "HDU", "H--"},
        {"repeated press while held", true, {true}, "H--", "H--"},
    };
    for (const Case &c : cases) {
        testing_support::SceneHarness h;
        if (c.heldBefore) {
            Input::feedKey(Qt::Key_Escape, true);
            h.step();
        }
        for (bool press : c.events)
            Input::feedKey(Qt::Key_Escape, press);
        h.step();
        EXPECT_EQ(reads(Qt::Key_Escape), c.frame) << c.name;
        h.step();
        EXPECT_EQ(reads(Qt::Key_Escape), c.next) << c.name;
    }
}

TEST(Input, AUsedPressIsHiddenUntilItsKeyIsLetGoAndTheNextPressReadsAgain) {
    testing_support::SceneHarness h;
    // A one-frame tap taken in its frame: gone for the rest of that frame, nothing the next.
    Input::feedKey(Qt::Key_Escape, true);
    Input::feedKey(Qt::Key_Escape, false);
    h.step();
    ASSERT_EQ(reads(Qt::Key_Escape), "HDU");
    Input::UseKey(Qt::Key_Escape);
    EXPECT_EQ(reads(Qt::Key_Escape), "---");
    EXPECT_FALSE(Input::anyKeyHeld());
    h.step();
    EXPECT_EQ(reads(Qt::Key_Escape), "---");

    // A held press taken: hidden while held and at its release; the phone's back key is the same key.
    Input::feedKey(Qt::Key_Back, true);
    h.step();
    Input::UseKey(Qt::Key_Escape);
    EXPECT_EQ(reads(Qt::Key_Back), "---");
    h.step(3);
    EXPECT_EQ(reads(Qt::Key_Escape), "---");
    Input::feedKey(Qt::Key_Back, false);
    h.step();
    EXPECT_EQ(reads(Qt::Key_Escape), "---");

    // The next press belongs to nobody, also when it comes in the frame that let the used one go.
    Input::feedKey(Qt::Key_Escape, true);
    h.step();
    EXPECT_EQ(reads(Qt::Key_Escape), "HD-");
    Input::UseKey(Qt::Key_Escape);
    Input::feedKey(Qt::Key_Escape, false);
    Input::feedKey(Qt::Key_Escape, true);
    h.step();
    EXPECT_EQ(reads(Qt::Key_Escape), "HDU");

    // Another key is not taken with it.
    Input::feedKey(Qt::Key_Menu, true);
    h.step();
    Input::UseKey(Qt::Key_Escape);
    EXPECT_EQ(reads(Qt::Key_Menu), "HD-");
}

TEST(Input, PhoneBackKeyReadsAsEscapeAndAxesFollowArrowKeys) {
    testing_support::SceneHarness h;
    Input::feedKey(Qt::Key_Back, true);
    Input::feedKey(Qt::Key_Left, true);
    Input::feedKey(Qt::Key_W, true);
    h.step();
    EXPECT_TRUE(Input::GetKeyDown(Qt::Key_Escape));
    EXPECT_EQ(Input::GetAxisRaw(QStringLiteral("Horizontal")), -1.0f);
    EXPECT_EQ(Input::GetAxisRaw(QStringLiteral("Vertical")), 1.0f);
}

TEST(Input, WindowEventsReachTheSnapshot) {
    testing_support::SceneHarness h;
    QTest::mousePress(&h.window(), Qt::LeftButton, {}, QPoint(30, 40));
    h.step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), QPointF(30, 40));
    QTest::mouseRelease(&h.window(), Qt::LeftButton, {}, QPoint(35, 40));
    h.step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}
