// The work item list scene in an offscreen window on the manual clock: opening it on a file of
// 20,000 items (both lists full), a frame while that list scrolls, and one frame with a damaged file
// against one with an intact file.
// Goals: the opening within 100 ms and 30 MB; no frame of an opening at the item limit long enough
// to stall the window; a frame over a damaged 300-item file costs what a frame over an intact one
// costs.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QElapsedTimer>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "app/build_list.h"
#include "platform/platform.h"
#include "toolkit/engine.h"
#include "toolkit/log.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"
#include "workitems/items_list_chunk.h"

Q_IMPORT_QML_PLUGIN(Vextorn_ToolkitPlugin)
Q_IMPORT_QML_PLUGIN(Vextorn_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Vextorn_WorkitemsPlugin)

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Resident memory of this process in MB.
double residentMb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

QByteArray itemsFile(int n, bool damaged) {
    QByteArray text = QByteArray::number(n) + "\n";
    for (int i = 0; i < n; ++i)
        text += QStringLiteral("Work item number %1 on site\n%2\nTunnel\nEngineer\n%3\n")
                    .arg(i)
                    .arg(i % 3)
                    .arg(i >= n - n / 4 ? "True" : "False") // done items last, as the screen saves them
                    .toUtf8();
    if (damaged) // the last priority is not a number
        text.replace(text.lastIndexOf("\n0\nTunnel") + 1, 1, "x");
    return text + "7\n\nEngineer\nForman\nLabours\nSurveyor\nElectric\nMechanical\n5\n\nOpenTrench\nTunnel\nW"
                  "orkShop\nOffice\n";
}

QByteArray namesFile(int n) {
    QByteArray text = QByteArray::number(n) + "\n";
    for (int i = 0; i < n; ++i)
        text += QStringLiteral("Work item number %1 on site\n0\n\n\nFalse\n").arg(i).toUtf8();
    return text;
}

void write(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

// The app on a temporary data folder; scenes load on demand.
struct App {
    QTemporaryDir dir;
    std::unique_ptr<platform::Platform> platform;
    std::unique_ptr<QQmlEngine> qml;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<toolkit::Engine> engine;

    App() {
        platform = std::make_unique<platform::Platform>(platform::Folders::under(dir.path()), false);
        qml = std::make_unique<QQmlEngine>();
        window = std::make_unique<QQuickWindow>();
        window->resize(420, 860);
        engine = std::make_unique<toolkit::Engine>(qml.get(), window.get());
        app::registerScenes();
        window->show();
    }
    ~App() {
        toolkit::SceneManager::unloadAll();
        engine.reset();
        window.reset();
        qml.reset();
        platform.reset();
    }
    QString file(const char *name) const {
        return platform->folders().persistentDataPath + QLatin1Char('/') + QLatin1String(name);
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            QCoreApplication::processEvents();
            engine->step(kFrame);
        }
    }
    workitems::ItemsListChunk *chunk() const {
        return toolkit::getComponent<workitems::ItemsListChunk>(
            toolkit::Objects::findIncludingInactive(QStringLiteral("WorkItemsController")));
    }
    // Loads the work item list and steps until its import ran (or failed once), a long file being
    // read over several frames. Frames stepped; longestMs is the longest of them.
    int open(double *longestMs = nullptr) {
        QElapsedTimer frame;
        frame.start();
        toolkit::SceneManager::loadNow(toolkit::SceneManager::indexOf(QStringLiteral("WorkItems")));
        int frames = 0;
        double longest = 0;
        auto done = [&] {
            const auto *c = chunk();
            return c && !c->importing() && !c->statusText().isEmpty() &&
                   c->statusText() != QLatin1String("tryToImport");
        };
        for (bool last = false; frames < 2000;) {
            step();
            ++frames;
            longest = std::max(longest, frame.nsecsElapsed() / 1e6); // the first frame includes the load
            frame.restart();
            if (last)
                break;
            last = done(); // one more frame draws the rows
        }
        if (longestMs)
            *longestMs = longest;
        return frames;
    }
};

App &app() {
    static App a;
    return a;
}

// Loading the scene, its import of both files and the first frames that show the rows.
void BM_OpenList(benchmark::State &state) {
    App &a = app();
    const int n = int(state.range(0));
    write(a.file("Data.txt"), itemsFile(n, false));
    write(a.file("Datavestrol.txt"), namesFile(n));
    // The scene's QML compiled once, as any second opening in the app finds it.
    a.open();
    double addedMb = 0;
    double longestMs = 0;
    int frames = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        toolkit::SceneManager::unloadAll();
        a.step(2);
        const double before = residentMb();
        state.ResumeTiming();
        double longest = 0;
        frames = a.open(&longest);
        state.PauseTiming();
        addedMb += residentMb() - before;
        longestMs = std::max(longestMs, longest);
        ++runs;
        if (a.chunk()->itemCount() != n)
            state.SkipWithError("the list did not open whole");
        state.ResumeTiming();
    }
    state.counters["MB_added"] = runs ? addedMb / runs : 0;
    state.counters["frames"] = frames;
    state.counters["longest_frame_ms"] = longestMs;
    state.counters["rows_made"] = a.chunk()->rowsMade();
}
BENCHMARK(BM_OpenList)->Arg(0)->Arg(20'000)->Unit(benchmark::kMillisecond)->Iterations(10);
// At the limit a list takes.
BENCHMARK(BM_OpenList)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame while the list of 20,000 items scrolls by 37 px (half a row) a frame: rows leave the view
// at one edge and are handed to the items coming in at the other.
void BM_ScrollFrame(benchmark::State &state) {
    App &a = app();
    toolkit::SceneManager::unloadAll();
    a.step(2);
    write(a.file("Data.txt"), itemsFile(20'000, false));
    write(a.file("Datavestrol.txt"), namesFile(20'000));
    a.open();
    QQuickItem *scroll = toolkit::Objects::findIncludingInactive(QStringLiteral("ItemsScroll"));
    const double end = scroll->property("contentHeight").toDouble() - scroll->height();
    double y = 0;
    for (auto _ : state) {
        y = y + 37 > end ? 0 : y + 37;
        scroll->setProperty("contentY", y);
        a.step();
    }
    state.counters["rows_made"] = a.chunk()->rowsMade();
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMicrosecond);

// One frame of the list over a file of 300 items, whole (0) or damaged at its last item (1): the
// damaged file is tried again on every frame.
void BM_FrameOverFile300(benchmark::State &state) {
    App &a = app();
    const bool damaged = state.range(0) != 0;
    toolkit::SceneManager::unloadAll();
    a.step(2);
    write(a.file("Data.txt"), itemsFile(300, damaged));
    write(a.file("Datavestrol.txt"), namesFile(300));
    a.open();
    a.step(5);
    if (a.chunk()->needToImport != damaged)
        state.SkipWithError("the file was not read as expected");
    for (auto _ : state)
        a.step();
    state.counters["items_shown"] = a.chunk()->itemCount();
}
BENCHMARK(BM_FrameOverFile300)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
