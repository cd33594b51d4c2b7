// The to-do screen with 1,000 and 10,000 stored to-dos on the start scene, in an offscreen window
// on the manual clock: its opening, a re-list, a frame at rest and while scrolling, and a calendar
// refresh. Rows are made only for what is in view.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>

#include <unistd.h>

#include <QElapsedTimer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <benchmark/benchmark.h>

#include "app/build_list.h"
#include "platform/notifications/notification_service.h"
#include "platform/platform.h"
#include "shell/start_menu.h"
#include "todo/calendar_cel.h"
#include "todo/date_time_text.h"
#include "todo/main_board.h"
#include "todo/my_calendar.h"
#include "toolkit/wall_clock.h"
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

constexpr double kFrame = 1.0 / 60.0;
const QDateTime kNow(QDate(2024, 3, 14), QTime(9, 30));

// Resident memory of the process, in MB (from /proc/self/statm).
double residentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The app on a data folder holding `count` to-dos over about three months each side of now (one in
// ten a memo), with the to-do canvas open.
struct Screen {
    QTemporaryDir dir;
    std::unique_ptr<platform::Platform> platform;
    std::unique_ptr<QQmlEngine> qml;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<toolkit::Engine> engine;
    double openMs = 0;      // the first opening of the canvas (board start, load, first listing)
    double openAddedMB = 0; // resident memory the first opening added

    explicit Screen(int count) {
        toolkit::WallClock::freeze(kNow);
        platform = std::make_unique<platform::Platform>(platform::Folders::under(dir.path()), false);
        using K = TodoData::DataKeys;
        for (int from = 1; from <= count; from += 1000) {
            // As the board stores them, in commits of 1,000 to-dos so that a large set fills fast.
            platform::PreferenceStore::Batch batch;
            for (int id = from; id < from + 1000 && id <= count; ++id) {
                const QString when =
                    todo::DateTimeText::Format(kNow.addSecs(qint64(id - count / 2) * 7919 * 1000 / count));
                const QString created = todo::DateTimeText::Format(kNow);
                batch.set(TodoData::_get_data_key(K::TodoTime, id), when)
                    .set(TodoData::_get_data_key(K::ModifiedTime, id), created)
                    .set(TodoData::_get_data_key(K::CreateTime, id), created)
                    .set(TodoData::_get_data_key(K::IsMemo, id), TodoData::BoolText(id % 10 == 0))
                    .set(TodoData::_get_data_key(K::LookupTime, id), created)
                    .set(TodoData::_get_data_key(K::Title, id), QStringLiteral("To-do number %1").arg(id));
            }
            platform->prefs().commit(batch);
        }
        platform->prefs().setString(TodoData::_get_data_key(K::MaxId, 0), QString::number(count));
        qml = std::make_unique<QQmlEngine>();
        window = std::make_unique<QQuickWindow>();
        window->resize(420, 860);
        engine = std::make_unique<toolkit::Engine>(qml.get(), window.get());
        app::registerScenes();
        window->show();
        const double before = residentMB();
        openMs = open();
        openAddedMB = residentMB() - before;
        step(2);
    }
    // Loads the start scene afresh and opens the to-do canvas from its menu; the time in ms of the
    // opening and its first frame. Readied: the menu has readied the canvas first, as it does
    // while it rests (not timed).
    double open(bool readied = false) {
        toolkit::SceneManager::loadNow(toolkit::SceneManager::indexOf(QStringLiteral("Start")));
        step(2);
        auto *menu = toolkit::Objects::findIncludingInactive(QStringLiteral("MainMenuPanel"));
        if (auto *actions = toolkit::getComponent<shell::SceneOpen>(menu); actions && readied)
            actions->prepareToDoList();
        QElapsedTimer timer;
        timer.start();
        if (auto *actions = toolkit::getComponent<shell::SceneOpen>(menu))
            actions->openToDoList();
        step(1);
        layout();
        return timer.nsecsElapsed() / 1e6;
    }
    // What drawing a frame does first: the list view lays out its rows.
    void layout() {
        if (QQuickItem *list = toolkit::Objects::findIncludingInactive(QStringLiteral("TodoContent")))
            QMetaObject::invokeMethod(list, "forceLayout");
    }
    ~Screen() {
        toolkit::SceneManager::unloadAll();
        engine.reset();
        window.reset();
        qml.reset();
        platform.reset();
        toolkit::WallClock::reset();
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            QCoreApplication::processEvents();
            // Rows the list view let go are deleted later, as the app's event loop does.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            engine->step(kFrame);
        }
    }
    Main *board() { return toolkit::findComponent<Main>(QStringLiteral("BoardMain")); }
    todo::MyCalendar *calendar() {
        return toolkit::findComponent<todo::MyCalendar>(QStringLiteral("MyCalendar"));
    }
};

// One screen per number of to-dos, made on first use (one at a time: the toolkit has one scene).
Screen &screen(int count) {
    static std::unique_ptr<Screen> s;
    static int made = 0;
    if (made != count) {
        s.reset();
        s = std::make_unique<Screen>(count);
        made = count;
    }
    if (!s->board() || !s->calendar()) {
        std::fprintf(stderr, "the to-do board did not open\n");
        std::abort();
    }
    return *s;
}

// The opening of the to-do screen: the start scene loaded afresh, then its to-do tile, up to the
// first frame laid out (the board's start loads every to-do and lists them).
void BM_OpenScreen(benchmark::State &state) {
    Screen &s = screen(int(state.range(0)));
    for (auto _ : state) {
        const double ms = s.open();
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["first_open_ms"] = s.openMs;
    state.counters["first_open_added_MB"] = s.openAddedMB;
    state.counters["rows_made"] = todo::TodoField::parent->poolSize();
}
BENCHMARK(BM_OpenScreen)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same opening once the menu has readied the to-do canvas while it rested.
void BM_OpenScreen_Readied(benchmark::State &state) {
    Screen &s = screen(int(state.range(0)));
    for (auto _ : state) {
        const double ms = s.open(true);
        state.SetIterationTime(ms / 1000.0);
    }
}
BENCHMARK(BM_OpenScreen_Readied)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// A re-list after a filter change (Future, then All again), laid out.
void BM_Relist_FilterChange(benchmark::State &state) {
    Screen &s = screen(int(state.range(0)));
    Main *b = s.board();
    const Main::IsContain future = b->GetEq(Main::SelectOpt::Future);
    bool flip = false;
    for (auto _ : state)
        b->Show((flip = !flip) ? future : b->AllContain);
    state.counters["listed"] = b->listedCount();
}
BENCHMARK(BM_Relist_FilterChange)->Arg(10000)->Unit(benchmark::kMillisecond);

// One frame while the list scrolls by 40 px a frame through 10,000 to-dos: the list's layout (rows
// rebound as they come into view) and the engine's frame (every behaviour's Update, LateUpdate,
// OnGUI, tasks), not the drawing.
void BM_Frame_Scrolling(benchmark::State &state) {
    Screen &s = screen(int(state.range(0)));
    Main *b = s.board();
    b->Show(b->AllContain);
    s.step(2);
    QQuickItem *list = b->listView();
    const double end = list->property("contentHeight").toDouble() - list->height();
    double y = 0;
    for (auto _ : state) {
        y = y + 40 > end ? 0 : y + 40;
        list->setProperty("contentY", y);
        s.layout();
        s.step(1);
    }
    state.counters["rows_in_view"] = todo::TodoField::parent->Count();
    state.counters["behaviours"] = double(s.engine->behaviourCount());
}
BENCHMARK(BM_Frame_Scrolling)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Show(All) again: the same listing, so the rows in view only show their to-dos again.
void BM_ShowAll_WarmPool(benchmark::State &state) {
    Screen &s = screen(1000);
    Main *b = s.board();
    b->Show(b->AllContain);
    s.step(1);
    for (auto _ : state)
        b->Show(b->AllContain);
    state.counters["rows"] = b->listedCount();
    state.counters["pool"] = todo::TodoField::parent->poolSize();
}
BENCHMARK(BM_ShowAll_WarmPool)->Unit(benchmark::kMillisecond);

// Show(All) after another filter: the rows in view are rebound to other to-dos.
void BM_ShowAll_AfterAnotherFilter(benchmark::State &state) {
    Screen &s = screen(1000);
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

// One whole frame of the engine at rest (every behaviour's Update, LateUpdate and OnGUI, tasks)
// with 1,000 to-dos listed: the colour poll of the rows in view included.
void BM_Frame_ThousandRowsListed(benchmark::State &state) {
    Screen &s = screen(1000);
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
    Screen &s = screen(1000);
    todo::MyCalendar *cal = s.calendar();
    for (auto _ : state)
        cal->SetCalendar();
}
BENCHMARK(BM_SetCalendar_SameMonth)->Unit(benchmark::kMicrosecond);

// SetCalendar on another month each time: every cell takes a new number, badge and colour.
void BM_SetCalendar_OtherMonth(benchmark::State &state) {
    Screen &s = screen(1000);
    todo::MyCalendar *cal = s.calendar();
    int i = 0;
    for (auto _ : state) {
        cal->_showDateTime = QDateTime(QDate(2024, 1 + (i++ % 4), 1), QTime(0, 0));
        cal->SetCalendar();
    }
}
BENCHMARK(BM_SetCalendar_OtherMonth)->Unit(benchmark::kMicrosecond);

} // namespace
