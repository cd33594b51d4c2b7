#include <gtest/gtest.h>

#include "support/scene_harness.h"
#include "toolkit/frame_time.h"
#include "toolkit/scene_manager.h"

using testing_support::SceneHarness;

TEST(Splash, MovesToStartAfterTwoSecondsOfToolkitTimeAndNotBefore) {
    SceneHarness h;
    ASSERT_TRUE(h.load(QStringLiteral("Splash")));
    // Quarter-second frames are exact in binary. The timer starts with the first frame (0.25 s)
    // and fires 2 s later, at 2.25 s.
    h.step(8, 0.25);
    EXPECT_EQ(toolkit::SceneManager::activeSceneName(), QStringLiteral("Splash"));
    h.step(1, 0.25); // the load happens at the end of this frame
    EXPECT_EQ(toolkit::SceneManager::activeSceneName(), QStringLiteral("Start"));
    EXPECT_EQ(toolkit::SceneManager::activeSceneIndex(), 1);
}

TEST(Splash, TimeScaleZeroHoldsTheSplash) {
    SceneHarness h;
    ASSERT_TRUE(h.load(QStringLiteral("Splash")));
    toolkit::Time::setTimeScale(0);
    h.step(300);
    EXPECT_EQ(toolkit::SceneManager::activeSceneName(), QStringLiteral("Splash"));
    toolkit::Time::setTimeScale(1);
    h.advance(2.05);
    EXPECT_EQ(toolkit::SceneManager::activeSceneName(), QStringLiteral("Start"));
}
