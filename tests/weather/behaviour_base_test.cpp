/*
 * Checks the lifecycle hooks and delayed actions of BehaviourBase with a probe that logs its hooks
 * to a list owned by the test. A scene harness drives the frames: attaching awakens the probe at
 * once, while starting waits for frames to be stepped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/scene_harness.h"
#include "toolkit/frame_time.h"
#include "weather/behaviour_base.h"

using namespace Gravelmoor;

namespace {
class Probe : public BehaviourBase {
public:
    std::vector<std::string> *calls;
    explicit Probe(std::vector<std::string> *c) : calls(c) {}
    // Starts as true, so the false expected later proves that OnAwake ran and saw the flag still
    // unset.
    bool awakenWhenHookRan = true;

protected:
    void OnAwake() override {
        awakenWhenHookRan = Awaken;
        calls->push_back("awake");
    }
    void OnStart() override { calls->push_back("start"); }
    void OnCombinedDestroy() override { calls->push_back("destroy"); }
};
} // namespace

TEST(WeatherBehaviourBase, HooksRunOnceInOrderAndSetTheirFlagsAfterwards) {
    testing_support::SceneHarness h;
    std::vector<std::string> calls;
    auto *item = new QQuickItem(h.window().contentItem());
    auto *p = new Probe(&calls);
    p->attachTo(item);
    EXPECT_TRUE(p->Awaken);
    EXPECT_FALSE(p->awakenWhenHookRan);
    EXPECT_FALSE(p->Started);
    h.step(3);
    EXPECT_TRUE(p->Started);
    h.engine().callOnDestroy(item);
    EXPECT_TRUE(p->Destroyed);
    EXPECT_EQ(calls, (std::vector<std::string>{"awake", "start", "destroy"}));
}

TEST(WeatherBehaviourBase, DelaysFollowScaledOrRealTime) {
    testing_support::SceneHarness h;
    std::vector<std::string> calls;
    auto *p = new Probe(&calls);
    p->attachTo(h.window().contentItem());
    bool scaled = false, real = false;
    p->DelayAction(1, [&] { scaled = true; });
    p->RealTimeDelayAction(1, [&] { real = true; });
    p->DelayAction(0.5, nullptr);   // an unset action is skipped
    toolkit::Time::setTimeScale(0); // paused: only real time runs
    h.advance(1.05);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    toolkit::Time::setTimeScale(1);
    // The 1.05 spent paused added nothing to scaled time, so this reaches 0.9 of the delay of 1;
    // the next 0.2 makes 1.1 and fires it.
    h.advance(0.9);
    EXPECT_FALSE(scaled);
    h.advance(0.2);
    EXPECT_TRUE(scaled);
    // Deleted here while `calls`, which the probe points to, still exists.
    delete p;
}
