/*
 * Times the engine's frame step, its choice of step period and a token pool's fill-and-empty
 * cycle, with 1000 objects each. Two of the benchmarks build a World, which sets up platform, QML
 * engine, window and toolkit engine and then loads the Start scene; the step-period one needs only
 * a bare engine and a root item. Setup stays outside the timed loops. main selects an offscreen,
 * software-drawn Qt before any window exists, so no display is needed.
 */
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include "../../app/build_list.h"
#include "platform/platform.h"
#include "shell/token.h"
#include "shell/token_mgr.h"
#include "toolkit/behaviour.h"
#include "toolkit/engine.h"
#include "toolkit/scene_manager.h"

namespace {

// A behaviour with a little work per frame, like a row polling its state.
class Ticker : public toolkit::Behaviour {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
    void LateUpdate() override { ticks += 2; }
};

struct World {
    // Members are built in this order and destroyed in reverse: dir must precede platform, which
    // takes its path, and qml and window must precede engine, which takes their addresses.
    QTemporaryDir dir;
    platform::Platform platform{platform::Folders::under(dir.path()), false};
    QQmlEngine qml;
    QQuickWindow window;
    toolkit::Engine engine{&qml, &window};
    World() {
        window.resize(420, 860);
        app::registerScenes();
        toolkit::SceneManager::loadNow(toolkit::SceneManager::indexOf(QStringLiteral("Start")));
    }
};

void BM_EngineStepWith1000Behaviours(benchmark::State &state) {
    World w;
    QQuickItem *root = toolkit::SceneManager::activeSceneRoot();
    for (int i = 0; i < 1000; ++i) {
        auto *item = new QQuickItem(root);
        (new Ticker)->attachTo(item);
    }
    // One untimed step, so that anything done only on a first step stays out of the figures.
    w.engine.step(1.0 / 60);
    for (auto _ : state)
        w.engine.step(1.0 / 60);
    state.SetLabel("goal <= 0.5 ms a frame");
}
BENCHMARK(BM_EngineStepWith1000Behaviours)->Unit(benchmark::kMicrosecond);

// The pacer's choice after each step in the app: every behaviour asked whether it animates, every
// task whether it waits for a frame or a time.
void BM_StepPeriodWith1000Behaviours(benchmark::State &state) {
    toolkit::Engine engine(nullptr, nullptr);
    // Declared after the engine, so root and the items it owns are destroyed first.
    QQuickItem root;
    for (int i = 0; i < 1000; ++i) {
        auto *item = new QQuickItem(&root);
        (new Ticker)->attachTo(item);
    }
    engine.step(1.0 / 60);
    if (engine.needsEveryFrame())
        state.SkipWithError("something animates: the scan would stop early");
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.stepPeriod());
}
BENCHMARK(BM_StepPeriodWith1000Behaviours)->Unit(benchmark::kMicrosecond);

void BM_TokenMgrAddVanish1000(benchmark::State &state) {
    World w;
    shell::TokenMgr<shell::Token> pool(QStringLiteral("SpriteToken"), 1000);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            benchmark::DoNotOptimize(pool.Add(i, i));
        // Timed with the adds, so the per-item rate covers one Add and a thousandth of a Vanish.
        pool.Vanish();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TokenMgrAddVanish1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    // Qt picks its platform plugin while QGuiApplication is constructed, so this must be set
    // before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    toolkit::Log::setEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
