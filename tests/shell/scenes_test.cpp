#include <gtest/gtest.h>

#include "support/scene_harness.h"
#include "toolkit/log.h"

using testing_support::LogRecorder;
using testing_support::SceneHarness;

// Every scene of the shell builds and runs its first frames without an error in the log.
TEST(Scenes, EveryShellSceneBuildsWithoutErrors) {
    SceneHarness h;
    LogRecorder log;
    for (const char *name : {"Start", "MYReport", "Compass", "Scene1", "Progress"}) {
        EXPECT_TRUE(h.load(QString::fromLatin1(name))) << name;
        h.step(2);
    }
    for (const auto &l : log.lines())
        EXPECT_NE(l.type, int(toolkit::LogType::Error)) << l.message.toStdString();
}
