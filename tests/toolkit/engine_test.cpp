#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>

#include "probe.h"
#include "support/scene_harness.h"
#include "toolkit/frame_pacer.h"
#include "toolkit/frame_time.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"

using testing_support::SceneHarness;
using toolkit::SceneManager;
using toolkit::Time;

namespace {

QUrl fixture(const char *name) {
    return QUrl::fromLocalFile(QStringLiteral(VEXTORN_TOOLKIT_FIXTURES "/") + QLatin1String(name));
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        static bool registered = false;
        if (!registered) {
            qmlRegisterType<Probe>("VextornTest", 1, 0, "Probe");
            registered = true;
        }
        Probe::journal.clear();
        SceneManager::setBuildList(
            {{QStringLiteral("A"), fixture("SceneA.qml")}, {QStringLiteral("B"), fixture("SceneB.qml")}});
        ASSERT_TRUE(SceneManager::loadNow(0));
    }
    SceneHarness h;
};

// A behaviour made in C++ on a fresh item of the loaded scene.
Probe *probeOn(const QString &tag) {
    auto *item = new QQuickItem(SceneManager::activeSceneRoot());
    item->setObjectName(tag);
    auto *p = new Probe;
    p->tag = tag;
    p->attachTo(item);
    return p;
}

QStringList sorted(QStringList l) {
    l.sort();
    return l;
}

} // namespace

// QML completes objects in no promised order, so within one phase the order is not checked.
TEST_F(EngineTest, LifecycleAcrossTwoSceneLoads) {
    // Awake at creation, for inactive objects too; Start only once the object is active.
    EXPECT_EQ(sorted(Probe::entries("Awake")), (QStringList{"Awake:a1", "Awake:a2", "Awake:kept"}));
    EXPECT_TRUE(Probe::entries("Start").isEmpty());
    h.step();
    EXPECT_EQ(sorted(Probe::entries("Start")), (QStringList{"Start:a1", "Start:kept"}));

    Probe::journal.clear();
    SceneManager::LoadScene(QStringLiteral("B"));
    EXPECT_EQ(SceneManager::activeSceneName(), QStringLiteral("A")); // a load waits for the frame's end
    h.step();
    EXPECT_EQ(SceneManager::activeSceneName(), QStringLiteral("B"));
    EXPECT_EQ(Probe::journal, (QStringList{"OnDestroy:a1", "OnDestroy:a2", "Awake:b1"}));
    h.step();
    EXPECT_EQ(Probe::entries("Start"), QStringList{"Start:b1"});

    // Back to A: a fresh copy, built as declared.
    Probe::journal.clear();
    SceneManager::LoadScene(0);
    h.step();
    EXPECT_EQ(Probe::journal.first(), QStringLiteral("OnDestroy:b1"));
    EXPECT_EQ(sorted(Probe::journal.mid(1)), (QStringList{"Awake:a1", "Awake:a2", "Awake:kept"}));
    h.step();
    EXPECT_EQ(sorted(Probe::entries("Start")), (QStringList{"Start:a1", "Start:kept"}));
}

TEST_F(EngineTest, ObjectKeptAcrossLoadsSurvivesAndTheRestIsDestroyed) {
    QPointer<QQuickItem> kept = toolkit::Objects::find(QStringLiteral("kept"));
    QPointer<QQuickItem> a1 = toolkit::Objects::find(QStringLiteral("a1"));
    ASSERT_TRUE(kept && a1);
    SceneManager::LoadScene(QStringLiteral("B"));
    h.step();
    EXPECT_TRUE(kept);
    EXPECT_FALSE(a1);
    EXPECT_EQ(toolkit::Objects::find(QStringLiteral("kept")), kept.data());
    EXPECT_FALSE(Probe::entries("OnDestroy").contains("OnDestroy:kept"));
}

TEST_F(EngineTest, FindSkipsInactiveObjectsAndFollowsPaths) {
    EXPECT_EQ(toolkit::Objects::find(QStringLiteral("a2")), nullptr);
    EXPECT_NE(toolkit::Objects::findIncludingInactive(QStringLiteral("a2")), nullptr);
    EXPECT_EQ(toolkit::Objects::find(QStringLiteral("hiddenParent/a2")), nullptr);
    QQuickItem *parent = toolkit::Objects::findIncludingInactive(QStringLiteral("hiddenParent"));
    toolkit::Objects::setActive(parent, true);
    EXPECT_EQ(toolkit::Objects::find(QStringLiteral("hiddenParent/a2")),
              toolkit::Objects::findIncludingInactive(QStringLiteral("a2")));
    EXPECT_EQ(toolkit::getComponent<Probe>(toolkit::Objects::find(QStringLiteral("a2")))->tag,
              QStringLiteral("a2"));
    // Turned on, a2 starts on the next frame.
    h.step();
    EXPECT_TRUE(Probe::entries("Start").contains("Start:a2"));
}

TEST_F(EngineTest, FrameOrderAndEndOfFrameTasks) {
    Probe *p = probeOn(QStringLiteral("order"));
    p->logUpdates = true;
    h.step(); // started
    Probe::journal.clear();
    p->StartCoroutine([]() -> toolkit::Task {
        co_await toolkit::EndOfFrame{};
        Probe::journal << QStringLiteral("EndOfFrame");
        co_await toolkit::NextFrame{};
        Probe::journal << QStringLiteral("NextFrame");
    }());
    h.step(2);
    EXPECT_EQ(Probe::journal, (QStringList{"Update:order", "LateUpdate:order", "OnGUI:order", "EndOfFrame",
                                           "Update:order", "NextFrame", "LateUpdate:order", "OnGUI:order"}));
}

TEST_F(EngineTest, ScaledWaitsStopAtTimeScaleZeroRealtimeWaitsDoNot) {
    Probe *p = probeOn(QStringLiteral("waits"));
    bool scaledDone = false, realDone = false;
    p->StartCoroutine([](bool *done) -> toolkit::Task {
        co_await toolkit::WaitForSeconds{1.0};
        *done = true;
    }(&scaledDone));
    p->StartCoroutine([](bool *done) -> toolkit::Task {
        co_await toolkit::WaitForSecondsRealtime{1.0};
        *done = true;
    }(&realDone));
    Time::setTimeScale(0);
    h.step(8, 0.25); // 2 s of real time
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(scaledDone);
    EXPECT_EQ(Time::time(), 0.0);
    Time::setTimeScale(2);
    h.step(1, 0.25);
    EXPECT_FALSE(scaledDone); // 0.5 scaled seconds so far
    h.step(1, 0.25);
    EXPECT_TRUE(scaledDone);
    Time::setTimeScale(1);
}

TEST_F(EngineTest, NestedTasksAndDelayedCallsRunInOrder) {
    Probe *p = probeOn(QStringLiteral("nested"));
    QStringList trace;
    auto inner = [](QStringList *t) -> toolkit::Task {
        *t << "inner start";
        co_await toolkit::WaitForSeconds{0.5};
        *t << "inner end";
    };
    p->StartCoroutine([](QStringList *t, auto inner) -> toolkit::Task {
        *t << "outer start";
        co_await inner(t);
        *t << "outer end";
    }(&trace, inner));
    p->Invoke([&trace] { trace << "invoked"; }, 0.75);
    EXPECT_EQ(trace, (QStringList{"outer start", "inner start"}));
    h.step(2, 0.25);
    EXPECT_EQ(trace, (QStringList{"outer start", "inner start", "inner end", "outer end"}));
    h.step(1, 0.25);
    EXPECT_EQ(trace.last(), QStringLiteral("invoked"));
    EXPECT_EQ(h.engine().scheduler().count(), 0u);
}

TEST_F(EngineTest, TaskStopsWithItsOwner) {
    Probe *p = probeOn(QStringLiteral("owner"));
    int ticks = 0;
    p->StartCoroutine([](int *n) -> toolkit::Task {
        for (;;) {
            ++*n;
            co_await toolkit::NextFrame{};
        }
    }(&ticks));
    h.step(3);
    EXPECT_EQ(ticks, 4);
    toolkit::Objects::destroy(p->item());
    h.step(3);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(h.engine().scheduler().count(), 0u);
}

TEST_F(EngineTest, InactiveObjectsGetNoFrameCalls) {
    Probe *p = probeOn(QStringLiteral("sleepy"));
    p->logUpdates = true;
    h.step();
    toolkit::Objects::setActive(p->item(), false);
    Probe::journal.clear();
    h.step(3);
    EXPECT_TRUE(Probe::journal.isEmpty());
    EXPECT_FALSE(toolkit::Objects::activeSelf(p->item()));
    toolkit::Objects::setActive(p->item(), true);
    h.step();
    EXPECT_EQ(Probe::entries("Update"), QStringList{"Update:sleepy"});
}

// A screen readied while hidden: what its first shown frame would start starts now, once.
TEST_F(EngineTest, StartAheadStartsWhatTheFirstShownFrameWouldAndNoMore) {
    auto *screen = new QQuickItem(SceneManager::activeSceneRoot());
    toolkit::Objects::setActive(screen, false);
    const auto probeUnder = [](QQuickItem *parent, const QString &tag) {
        auto *item = new QQuickItem(parent);
        auto *p = new Probe;
        p->tag = tag;
        p->logUpdates = true;
        p->attachTo(item);
        return p;
    };
    Probe *board = probeUnder(screen, QStringLiteral("board"));
    probeUnder(board->item(), QStringLiteral("row"));
    Probe *dialog = probeUnder(screen, QStringLiteral("dialog"));
    toolkit::Objects::setActive(dialog->item(), false); // shown later, started then
    probeUnder(screen, QStringLiteral("off"))->setEnabled(false);
    probeUnder(SceneManager::activeSceneRoot(), QStringLiteral("beside"))->logUpdates = false;
    board->focusOnStart = true;
    auto *field = new QQuickItem(SceneManager::activeSceneRoot());
    h.step();
    field->forceActiveFocus();
    ASSERT_EQ(h.focusItem(), field);
    Probe::journal.clear();

    h.engine().startAhead(screen);
    EXPECT_EQ(sorted(Probe::journal), (QStringList{"Start:board", "Start:row"}));
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(h.focusItem(), field) << "the focus stays on the shown screen";
    h.step(2);
    EXPECT_EQ(sorted(Probe::journal), (QStringList{"Start:board", "Start:row"})) << "hidden: no frame calls";

    Probe::journal.clear();
    h.engine().startAhead(screen); // nothing left to start
    toolkit::Objects::setActive(screen, true);
    h.engine().startAhead(screen); // shown: not for this
    h.step();
    EXPECT_TRUE(Probe::entries("Start").isEmpty());
    EXPECT_EQ(sorted(Probe::entries("Update")), (QStringList{"Update:board", "Update:row"}));
    toolkit::Objects::setActive(dialog->item(), true);
    h.step();
    EXPECT_EQ(Probe::entries("Start"), QStringList{"Start:dialog"});
}

TEST_F(EngineTest, AnExceptionInATaskIsLoggedAndEndsOnlyThatTask) {
    testing_support::LogRecorder log;
    Probe *p = probeOn(QStringLiteral("thrower"));
    p->StartCoroutine([]() -> toolkit::Task {
        co_await toolkit::NextFrame{};
        throw std::runtime_error("disk full");
    }());
    h.step(2);
    ASSERT_EQ(log.count(QStringLiteral("disk full")), 1);
    EXPECT_EQ(log.lines().back().type, int(toolkit::LogType::Exception));
    EXPECT_FALSE(log.lines().back().stackTrace.isEmpty());
    EXPECT_EQ(h.engine().scheduler().count(), 0u);
}

TEST_F(EngineTest, FixedStepsFollowScaledTime) {
    const double before = Time::fixedTime();
    h.step(5, 0.05); // 0.25 s: twelve 0.02 s steps
    EXPECT_NEAR(Time::fixedTime() - before, 0.24, 1e-9);
    EXPECT_EQ(Time::frameCount(), 5);
}

namespace {

using toolkit::FramePacer;

toolkit::Task waitFor(double seconds, bool real) {
    if (real)
        co_await toolkit::WaitForSecondsRealtime{seconds};
    else
        co_await toolkit::WaitForSeconds{seconds};
}

toolkit::Task waitFrames() {
    for (;;)
        co_await toolkit::NextFrame{};
}

} // namespace

TEST_F(EngineTest, StepsAtTheFullRateWhileInUseAndAtTheLowRateAfterSomeSecondsOfRest) {
    h.step();
    EXPECT_EQ(h.engine().stepPeriod(), FramePacer::kIdlePeriod); // nothing has happened yet

    // A key press: the full rate until kIdleAfter seconds have passed without another.
    h.keyDown(Qt::Key_A);
    h.step();
    EXPECT_EQ(h.engine().stepPeriod(), FramePacer::kFullPeriod);
    h.keyUp(Qt::Key_A);
    h.advance(FramePacer::kIdleAfter - 0.25, 0.125);
    EXPECT_EQ(h.engine().stepPeriod(), FramePacer::kFullPeriod);
    h.advance(0.5, 0.125);
    EXPECT_EQ(h.engine().stepPeriod(), FramePacer::kIdlePeriod);

    // An animating behaviour holds the full rate, and its end starts the rest again.
    Probe *p = probeOn(QStringLiteral("anim"));
    h.step();
    p->animating = true;
    h.advance(10, 0.25);
    EXPECT_EQ(h.engine().stepPeriod(), FramePacer::kFullPeriod);
    p->animating = false;
    h.advance(FramePacer::kIdleAfter - 0.5, 0.25);
    EXPECT_EQ(h.engine().stepPeriod(), FramePacer::kFullPeriod);
    h.advance(1, 0.25);
    EXPECT_EQ(h.engine().stepPeriod(), FramePacer::kIdlePeriod);
    // ... but not while its object is inactive.
    p->animating = true;
    toolkit::Objects::setActive(p->item(), false);
    h.step();
    EXPECT_EQ(h.engine().stepPeriod(), FramePacer::kIdlePeriod);
    toolkit::Objects::setActive(p->item(), true);
    p->animating = false;
    h.step();

    // At rest a task on a short timer is met on time; a frame-by-frame task needs every frame.
    struct Case {
        const char *name;
        double seconds; // < 0: waits frame by frame
        bool real;
        double timeScale;
        double period;
    };
    const Case cases[] = {
        {"scaled 0.1 s", 0.1, false, 1, 0.1},
        {"scaled 0.1 s at half speed", 0.1, false, 0.5, 0.2},
        {"scaled 0.1 s while time stands", 0.1, false, 0, FramePacer::kIdlePeriod},
        {"real 0.05 s", 0.05, true, 1, 0.05},
        {"real 0.001 s", 0.001, true, 1, FramePacer::kFullPeriod},
        {"scaled 60 s", 60, false, 1, FramePacer::kIdlePeriod},
        {"frame by frame", -1, false, 1, FramePacer::kFullPeriod},
    };
    for (const Case &c : cases) {
        Probe *owner = probeOn(QString::fromLatin1(c.name));
        h.step();
        ASSERT_EQ(h.engine().stepPeriod(), FramePacer::kIdlePeriod) << c.name;
        toolkit::Time::setTimeScale(c.timeScale);
        owner->StartCoroutine(c.seconds < 0 ? waitFrames() : waitFor(c.seconds, c.real));
        EXPECT_NEAR(h.engine().stepPeriod(), c.period, 1e-9) << c.name;
        owner->StopAllCoroutines();
        toolkit::Time::setTimeScale(1);
        // A timer leaves the rest as it was; frame-by-frame work was use, the rate stays up a while.
        EXPECT_EQ(h.engine().stepPeriod(), c.seconds < 0 ? FramePacer::kFullPeriod : FramePacer::kIdlePeriod)
            << c.name;
    }
    h.advance(FramePacer::kIdleAfter + 0.25, 0.25);

    // A run that counts its frames keeps the full rate at rest.
    ASSERT_EQ(h.engine().stepPeriod(), FramePacer::kIdlePeriod);
    h.engine().keepFullRate(true);
    EXPECT_EQ(h.engine().stepPeriod(), FramePacer::kFullPeriod);
    h.engine().keepFullRate(false);
    h.advance(FramePacer::kIdleAfter + 0.25, 0.25);

    // A hidden window steps at the low rate, in use or not.
    h.window().hide();
    h.keyDown(Qt::Key_A);
    h.step();
    EXPECT_EQ(h.engine().stepPeriod(), FramePacer::kIdlePeriod);
    h.window().show();
    h.step();
    EXPECT_EQ(h.engine().stepPeriod(), FramePacer::kFullPeriod);
}

TEST(FramePacer, FramesDrawnAtAnAnimationsPaceCountAsUseAndTheLowRatesOwnDoNot) {
    struct Case {
        const char *name;
        double framesPerSecond;
        double period; // after 10 s of it
    };
    const Case cases[] = {
        {"a frame at every low-rate step", 1 / FramePacer::kIdlePeriod, FramePacer::kIdlePeriod},
        {"a blinking cursor", 2, FramePacer::kIdlePeriod},
        {"an animation at 60 Hz", 60, FramePacer::kFullPeriod},
        {"an animation at 15 Hz", 15, FramePacer::kFullPeriod},
    };
    for (const Case &c : cases) {
        FramePacer pacer;
        pacer.noteInput(0);
        double t = 0;
        for (; t < 10; t += 1 / c.framesPerSecond)
            pacer.noteFrameDrawn(t);
        EXPECT_EQ(pacer.nextPeriod(t, false, FramePacer::kNever, true), c.period) << c.name;
    }
    // The animation over, the rate drops kIdleAfter seconds after its last frame.
    FramePacer pacer;
    for (double t = 0; t < 1; t += 1.0 / 60)
        pacer.noteFrameDrawn(t);
    EXPECT_EQ(pacer.nextPeriod(1 + FramePacer::kIdleAfter - 0.1, false, FramePacer::kNever, true),
              FramePacer::kFullPeriod);
    EXPECT_EQ(pacer.nextPeriod(1 + FramePacer::kIdleAfter + 0.1, false, FramePacer::kNever, true),
              FramePacer::kIdlePeriod);
}
