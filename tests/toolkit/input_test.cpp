#include <gtest/gtest.h>

#include "support/scene_harness.h"
#include <QTest>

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

    // Pressed and released between two frames: both edges show, nothing is held.
    Input::feedKey(Qt::Key_Menu, true);
    Input::feedKey(Qt::Key_Menu, false);
    h.step();
    EXPECT_TRUE(Input::GetKeyDown(Qt::Key_Menu));
    EXPECT_TRUE(Input::GetKeyUp(Qt::Key_Menu));
    EXPECT_FALSE(Input::GetKey(Qt::Key_Menu));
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
