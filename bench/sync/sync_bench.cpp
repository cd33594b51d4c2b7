// Sync against a loopback Radicale started here: the first upload of 1,000 to-dos, a sync with
// nothing changed, a pull of 1,000 to-dos changed elsewhere; and the export of 10,000 to-dos as one
// .ics.
#include <memory>
#include <optional>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "dav_server.h"
#include "platform/platform.h"
#include "sync/http_transport.h"
#include "sync/ics_file.h"
#include "sync/sync_engine.h"
#include "sync/sync_state.h"
#include "todo/todo_data.h"

namespace {

using sync_test::DavServer;

struct Device {
    QTemporaryDir dir;
};

// One platform at a time, open on the folder of the Device that g_current points to. The two
// change together, and the platform must go before that Device's folder does.
std::unique_ptr<platform::Platform> g_platform;
Device *g_current = nullptr;

void use(Device &d) {
    if (g_current == &d)
        return;
    // Destroyed first: assigning straight from make_unique would build the new platform while the
    // old one is still alive.
    g_platform.reset();
    g_platform = std::make_unique<platform::Platform>(platform::Folders::under(d.dir.path()), false);
    g_current = &d;
}

// Runs the event loop (sleeping while nothing comes) until done holds, at most 2 minutes.
template <class F> void waitFor(F done) {
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    // With the loop as its context, this timer cannot fire into a loop that is gone. A timeout
    // returns like a success, so callers check their own result afterwards.
    QTimer::singleShot(120'000, &loop, &QEventLoop::quit);
    tick.start(1);
    // Checked before entering the loop, so a condition that already holds costs no wait for the
    // first tick.
    if (!done())
        loop.exec();
}

DavServer &server() {
    static DavServer s(DavServer::Kind::Radicale);
    // A static, so the server is started once, on the first call, which comes from newList outside
    // any timed stretch.
    static bool started = s.start();
    if (!started)
        qFatal("Radicale did not start: %s", qPrintable(s.error()));
    return s;
}

// A new task list on the server for one measurement.
QUrl newList() {
    // Numbering the lists gives each call an address of its own, /ann/bench-1/ and then
    // /ann/bench-2/. The request goes through g_platform, so a Device must be in use before this
    // is called.
    static int n = 0;
    const QUrl url = server().root().resolved(QUrl(QStringLiteral("/ann/bench-%1/").arg(++n)));
    davsync::CalDavClient c(davsync::HttpTransport(g_platform->http()), server().user(), server().password());
    // 0 stands for no answer yet; if it is still 0 after the wait, the check for 201 (Created)
    // ends the run.
    int status = 0;
    c.mkcalendar(url, QStringLiteral("bench"), [&](const davsync::DavReply &r) { status = r.status; });
    waitFor([&] { return status != 0; });
    if (status != 201)
        qFatal("MKCALENDAR answered %d", status);
    return url;
}

davsync::SyncResult syncOnce(Device &d, const QUrl &list) {
    use(d);
    // A new engine for each sync, made after use() because it takes its transport from the current
    // platform.
    davsync::SyncEngine engine(davsync::HttpTransport(g_platform->http()));
    engine.setAccount(list, server().user(), server().password());
    std::optional<davsync::SyncResult> result;
    engine.run([&](const davsync::SyncResult &r) { result = r; });
    waitFor([&] { return result.has_value(); });
    if (!result || !result->ok)
        qFatal("sync failed: %s", result ? qPrintable(result->error) : "no answer");
    return *result;
}

// n to-dos as the board makes them, in one data folder.
void fill(Device &d, int n) {
    use(d);
    todo::TodoList list;
    for (int i = 1; i <= n; ++i) {
        todo::TodoData t(i);
        // Days stay within 1 to 28, so every month, February too, has the date: i = 1 gives 2
        // February 2030 at 08:01.
        t.UpdateTodoTime(QDateTime(QDate(2030, 1 + i % 12, 1 + i % 28), QTime(8, i % 60)));
        t.UpdateCreate();
        t.UpdateTitle(QStringLiteral("to-do number %1").arg(i));
        list.push_back(t);
    }
}

void BM_FirstUpload1000(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration needs an empty server list and a device that has never synced, since a
        // second sync of the same pair would have nothing to upload.
        auto d = std::make_unique<Device>();
        fill(*d, 1000);
        const QUrl list = newList();
        state.ResumeTiming();
        benchmark::DoNotOptimize(syncOnce(*d, list).pushed);
        state.PauseTiming();
        // The platform is closed before its folder is deleted. Clearing g_current matters as well:
        // the next Device may be allocated at the same address, and use() would then take it for
        // the current one and return with no platform.
        g_platform.reset();
        g_current = nullptr;
        d.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstUpload1000)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

struct Pair {
    Device a, b;
    QUrl list;
};
// Made on first use and shared by the two benchmarks below: a uploads its 1,000 to-dos, then b
// pulls them, so both start out level with the server. It is not destroyed, so its folders outlast
// g_platform.
Pair &filledPair() {
    static Pair *p = [] {
        auto *pair = new Pair;
        fill(pair->a, 1000);
        pair->list = newList();
        syncOnce(pair->a, pair->list);
        syncOnce(pair->b, pair->list);
        return pair;
    }();
    return *p;
}

void BM_SyncNothingChanged1000(benchmark::State &state) {
    Pair &p = filledPair();
    for (auto _ : state)
        benchmark::DoNotOptimize(syncOnce(p.b, p.list).pulled);
}
BENCHMARK(BM_SyncNothingChanged1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Pull1000Changed(benchmark::State &state) {
    Pair &p = filledPair();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        use(p.a);
        // The round is part of the title, so each pass writes text that differs from the one
        // before and b has 1,000 changes to fetch again.
        ++round;
        for (todo::TodoData &t : todo::TodoData::LoadAll())
            t.UpdateTitle(QStringLiteral("changed %1 in round %2").arg(t.id).arg(round));
        syncOnce(p.a, p.list);
        state.ResumeTiming();
        // The timed part includes switching the platform from a's folder to b's, as syncOnce calls
        // use().
        const davsync::SyncResult r = syncOnce(p.b, p.list);
        if (r.pulled != 1000)
            state.SkipWithError("not every change came");
    }
}
BENCHMARK(BM_Pull1000Changed)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_Export10000(benchmark::State &state) {
    // Static, so the folder outlives the function: g_platform remains open on it after the return.
    static Device d;
    fill(d, 10000);
    use(d);
    const todo::TodoList todos = todo::TodoData::LoadAll();
    davsync::IcsFile::Export(todos); // the first export gives every to-do its UID
    for (auto _ : state)
        benchmark::DoNotOptimize(davsync::IcsFile::Export(todos).size());
}
BENCHMARK(BM_Export10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    davsync::SyncState::InstallDeleteHook();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Closed while the QCoreApplication still exists and before the static Device of the export
    // removes its folder; left to static destruction, it would outlive the application object.
    g_platform.reset();
    return 0;
}
