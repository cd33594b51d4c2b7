// The to-do screen with 1,000 stored to-dos on the start scene, in an offscreen window on the
// manual clock: a re-list on a warm row pool, one frame with every row listed, and a calendar
// refresh.

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <benchmark/benchmark.h>

#include "app/build_list.h"
#include "platform/notifications/notification_service.h"
#include "platform/platform.h"
#include "shell/start_menu.h"
#include "todo/calendar_cel.h"
#include "todo/main_board.h"
#include "todo/my_calendar.h"
#include "todo/todo_clock.h"
#include "todo/todo_data.h"
#include "todo/todo_field.h"
#include "toolkit/engine.h"
#include "toolkit/log.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"

Q_IMPORT_QML_PLUGIN(Vextorn_ToolkitPlugin)
Q_IMPORT_QML_PLUGIN(Vextorn_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Vextorn_TodoPlugin)
Q_IMPORT_QML_PLUGIN(Vextorn_RemindersPlugin)

using todo::Main;
using todo::TodoData;

namespace {

constexpr int kTodos = 1000;
constexpr double kFrame = 1.0 / 60.0;
const QDateTime kNow(QDate(2024, 3, 14), QTime(9, 30));

// The app on a data folder holding kTodos to-dos over three months (one in ten a memo), with the
// to-do canvas open.
struct Screen {
    QTemporaryDir dir;
    std::unique_ptr<platform::Platform> platform;
    std::unique_ptr<QQmlEngine> qml;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<toolkit::Engine> engine;
    double openMs = 0; // the first opening of the canvas: the pool grows from 40 to 1,000 rows

    Screen() {
        todo::TodoClock::Freeze(kNow);
        platform = std::make_unique<platform::Platform>(platform::Folders::under(dir.path()), false);
        for (int id = 1; id <= kTodos; ++id) {
            TodoData t(id);
            t.IsMemo = id % 10 == 0;
            t.UpdateTodoTime(kNow.addSecs(qint64(id - kTodos / 2) * 7919)); // about 45 days each side
            t.UpdateCreate();
            t.UpdateTitle(QStringLiteral("To-do number %1").arg(id));
        }
        qml = std::make_unique<QQmlEngine>();
        window = std::make_unique<QQuickWindow>();
        window->resize(420, 860);
        engine = std::make_unique<toolkit::Engine>(qml.get(), window.get());
        app::registerScenes();
        window->show();
        toolkit::SceneManager::loadNow(toolkit::SceneManager::indexOf(QStringLiteral("Start")));
        step(2);
        // The start menu's to-do tile.
        auto *menu = toolkit::Objects::findIncludingInactive(QStringLiteral("MainMenuPanel"));
        QElapsedTimer timer;
        timer.start();
        if (auto *actions = toolkit::getComponent<shell::SceneOpen>(menu))
            actions->openToDoList();
        step(1);
        openMs = timer.nsecsElapsed() / 1e6;
        step(2);
    }
    ~Screen() {
        toolkit::SceneManager::unloadAll();
        engine.reset();
        window.reset();
        qml.reset();
        platform.reset();
        todo::TodoClock::Reset();
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            QCoreApplication::processEvents();
            engine->step(kFrame);
        }
    }
    Main *board() { return toolkit::findComponent<Main>(QStringLiteral("BoardMain")); }
    todo::MyCalendar *calendar() {
        return toolkit::findComponent<todo::MyCalendar>(QStringLiteral("MyCalendar"));
    }
};

Screen &screen() {
    static Screen s;
    if (!s.board() || !s.calendar()) {
        std::fprintf(stderr, "the to-do board did not open\n");
        std::abort();
    }
    return s;
}

// Show(All) again: every row is taken again for the same to-do.
void BM_ShowAll_WarmPool(benchmark::State &state) {
    Screen &s = screen();
    Main *b = s.board();
    b->Show(b->AllContain);
    s.step(1);
    for (auto _ : state)
        b->Show(b->AllContain);
    state.counters["rows"] = b->listedCount();
    state.counters["pool"] = todo::TodoField::parent->poolSize();
    state.counters["first_open_ms"] = s.openMs;
}
BENCHMARK(BM_ShowAll_WarmPool)->Unit(benchmark::kMillisecond);

// Show(All) after another filter: most rows are taken for another to-do than before, so their
// title, switch and time text change.
void BM_ShowAll_AfterAnotherFilter(benchmark::State &state) {
    Screen &s = screen();
    Main *b = s.board();
    const Main::IsContain future = b->GetEq(Main::SelectOpt::Future);
    for (auto _ : state) {
        state.PauseTiming();
        b->Show(future);
        state.ResumeTiming();
        b->Show(b->AllContain);
    }
    state.counters["rows"] = b->listedCount();
}
BENCHMARK(BM_ShowAll_AfterAnotherFilter)->Unit(benchmark::kMillisecond);

// One whole frame of the engine (every behaviour's Update, LateUpdate and OnGUI, tasks) with all
// 1,000 rows listed and active: the rows' colour poll included.
void BM_Frame_ThousandRowsListed(benchmark::State &state) {
    Screen &s = screen();
    Main *b = s.board();
    b->Show(b->AllContain);
    s.step(2);
    for (auto _ : state)
        s.engine->step(kFrame);
    state.counters["rows"] = b->listedCount();
    state.counters["behaviours"] = double(s.engine->behaviourCount());
}
BENCHMARK(BM_Frame_ThousandRowsListed)->Unit(benchmark::kMicrosecond);

// SetCalendar on the month already shown (the theme's refresh).
void BM_SetCalendar_SameMonth(benchmark::State &state) {
    Screen &s = screen();
    todo::MyCalendar *cal = s.calendar();
    for (auto _ : state)
        cal->SetCalendar();
}
BENCHMARK(BM_SetCalendar_SameMonth)->Unit(benchmark::kMicrosecond);

// SetCalendar on another month each time: every cell takes a new number, badge and colour.
void BM_SetCalendar_OtherMonth(benchmark::State &state) {
    Screen &s = screen();
    todo::MyCalendar *cal = s.calendar();
    int i = 0;
    for (auto _ : state) {
        cal->_showDateTime = QDateTime(QDate(2024, 1 + (i++ % 4), 1), QTime(0, 0));
        cal->SetCalendar();
    }
}
BENCHMARK(BM_SetCalendar_OtherMonth)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    // As the app: the zone named in TZ, and an offscreen window drawn in software unless told.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    toolkit::Log::setEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
