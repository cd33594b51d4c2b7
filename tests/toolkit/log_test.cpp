/*
 * Tests what the logger hands to its subscribers, with which stack trace and on which thread, and
 * what it lets through to stderr. LogRecorder is the usual subscriber: a test creates one, logs,
 * and reads its lines in order. Subscribers, the echo to stderr, the verbose switch and Qt's
 * filter rules are process-wide, so a test that changes one sets it back before it ends. Traces
 * are checked by the names of their first frames, which is why the helpers that log are kept out
 * of line.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QQuickItem>
#include <QThread>

#include "support/loopback_http_server.h"
#include "support/scene_harness.h"
#include "toolkit/behaviour.h"
#include "toolkit/engine.h"
#include "toolkit/log.h"
#include "toolkit/stack_trace.h"

using testing_support::LogRecorder;
using toolkit::Log;
using toolkit::LogType;

// Logs once per kind, so line i of the recorder must carry kind i of the list. The echo is off
// meanwhile to keep these texts out of the test output.
TEST(Log, SubscribersGetEveryKindWithATrace) {
    LogRecorder log;
    Log::setEchoToStderr(false);
    Log::info(QStringLiteral("plain"));
    Log::warning(QStringLiteral("careful"));
    Log::error(QStringLiteral("broken"));
    Log::assertion(QStringLiteral("impossible"));
    Log::exception(QStringLiteral("thrown"), QStringLiteral("frame one\nframe two\n"));
    Log::setEchoToStderr(true);
    ASSERT_EQ(log.lines().size(), 5u);
    const std::vector<int> types{int(LogType::Log), int(LogType::Warning), int(LogType::Error),
                                 int(LogType::Assert), int(LogType::Exception)};
    for (std::size_t i = 0; i < types.size(); ++i)
        EXPECT_EQ(log.lines()[i].type, types[i]);
    // A captured trace starts at the logging call, then its caller; an exception keeps the given one.
    EXPECT_TRUE(log.lines()[2].stackTrace.startsWith(QStringLiteral("toolkit::Log::error(")));
    // GoogleTest builds the class name of a test from the test's name, so the calling frame can be
    // found by it.
    EXPECT_TRUE(log.lines()[2].stackTrace.contains(QStringLiteral("SubscribersGetEveryKindWithATrace")));
    EXPECT_EQ(log.lines()[4].stackTrace, QStringLiteral("frame one\nframe two\n"));
}

TEST(Log, MessagesFromOtherThreadsArriveOnTheMainThread) {
    LogRecorder log;
    QThread *seen = nullptr;
    // The lambda refers to the local variable seen, so it has to be unsubscribed before the test
    // returns.
    const int id = Log::subscribe(
        [&seen](const QString &, const QString &, LogType) { seen = QThread::currentThread(); });
    Log::setEchoToStderr(false);
    std::unique_ptr<QThread> worker(QThread::create([] { Log::warning(QStringLiteral("from a worker")); }));
    worker->start();
    // wait() blocks this thread without running its event loop, so a queued message cannot be
    // delivered before the next check.
    worker->wait();
    EXPECT_FALSE(log.contains(QStringLiteral("from a worker"))); // queued, not yet delivered
    EXPECT_TRUE(testing_support::waitUntil([&] { return log.contains(QStringLiteral("from a worker")); }));
    Log::setEchoToStderr(true);
    EXPECT_EQ(seen, QCoreApplication::instance()->thread());
    Log::unsubscribe(id);
}

namespace {
// Out of line, so that it is a frame of its own in the trace.
[[gnu::noinline]] void logFromAHelper() {
    Log::error(QStringLiteral("from a helper"));
}
} // namespace

// Expected order from the top: the logging call, logFromAHelper, then the body of this test.
TEST(Log, ATraceStartsAtTheLoggingCallAndNamesTheProgramsOwnFramesWithTheirLines) {
    LogRecorder log;
    Log::setEchoToStderr(false);
    logFromAHelper();
    Log::setEchoToStderr(true);
    ASSERT_EQ(log.lines().size(), 1u);
    const QStringList frames = log.lines()[0].stackTrace.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(frames.size(), 3);
    EXPECT_TRUE(frames[0].startsWith(QStringLiteral("toolkit::Log::error("))) << frames[0].toStdString();
    EXPECT_TRUE(frames[1].startsWith(QStringLiteral("(anonymous namespace)::logFromAHelper()")))
        << frames[1].toStdString();
#ifdef VEXTORN_TRACES_HAVE_LINES
    // File and line come from the debug information, which a Release build does not carry.
    EXPECT_TRUE(frames[1].contains(QStringLiteral(" (log_test.cpp:"))) << frames[1].toStdString();
#endif
    EXPECT_TRUE(frames[2].contains(QStringLiteral("ATraceStartsAtTheLoggingCall")))
        << frames[2].toStdString();
    EXPECT_LE(frames.size(), toolkit::StackTrace::kMaxFrames);
    // The capture's own functions must be cut away. "std::" is looked for only at the start,
    // because a program frame may name a std type among its parameters.
    for (const QString &f : frames) {
        EXPECT_FALSE(f.contains(QStringLiteral("StackTrace"))) << f.toStdString();
        EXPECT_FALSE(f.contains(QStringLiteral("traceIfWanted"))) << f.toStdString();
        EXPECT_FALSE(f.startsWith(QStringLiteral("std::"))) << f.toStdString();
    }
}

// The second function given to subscribe tells which kinds need a trace. It does not filter
// messages: the first information line still arrives, with an empty trace. The third entry has a
// trace although this function said no, because LogRecorder wanted one and the captured trace
// reaches this subscriber too.
TEST(Log, ATraceIsCapturedOnlyWhenASubscriberReadsThatKind) {
    std::vector<std::pair<LogType, QString>> got;
    const int id = Log::subscribe(
        [&got](const QString &, const QString &trace, LogType type) { got.emplace_back(type, trace); },
        [](LogType type) { return type != LogType::Log; });
    Log::setEchoToStderr(false);
    Log::info(QStringLiteral("plain"));
    Log::warning(QStringLiteral("careful"));
    {
        LogRecorder everything; // reads every kind: now the information line has its trace too
        Log::info(QStringLiteral("plain again"));
    }
    Log::setEchoToStderr(true);
    Log::unsubscribe(id);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(got[0].second.isEmpty());
    EXPECT_TRUE(got[1].second.startsWith(QStringLiteral("toolkit::Log::warning(")));
    EXPECT_TRUE(got[2].second.startsWith(QStringLiteral("toolkit::Log::info(")));
}

namespace {

// What the process writes on stderr while it lives.
class StderrCapture {
public:
    // Flushes first so that earlier text still goes to the real stderr, keeps a duplicate of
    // descriptor 2, then points 2 at a temporary file. Working on the descriptor also catches
    // writes that bypass the stdio stream.
    StderrCapture() {
        std::fflush(stderr);
        m_saved = dup(2);
        m_file = std::tmpfile();
        dup2(fileno(m_file), 2);
    }
    ~StderrCapture() { restore(); }
    // Ends the capture and returns what was written. The rewind is needed because descriptor 2
    // shared the file's offset, which the writes moved to the end.
    QString text() {
        restore();
        std::rewind(m_file);
        QByteArray bytes;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0;)
            bytes.append(buffer, qsizetype(n));
        return QString::fromUtf8(bytes);
    }

private:
    // Runs from text() and again from the destructor; m_saved is -1 after the first run, so the
    // second does nothing. The flush must come before dup2, while descriptor 2 still leads to the
    // file, or buffered text would go to the real stderr.
    void restore() {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
        m_saved = -1;
    }
    int m_saved = -1;
    std::FILE *m_file = nullptr;
};

} // namespace

TEST(Log, InformationLinesReachStderrOnlyWhenSwitchedOnWarningsAlways) {
    struct Case {
        const char *name;
        bool verbose;
        const char *rules; // QLoggingCategory rules as QT_LOGGING_RULES would give them
        bool infoShown;
    };
    const Case cases[] = {
        {"by default", false, "", false},
        {"--verbose", true, "", true},
        {"logging rules", false, "vextorn.info.info=true", true},
        {"all of the app's categories", false, "vextorn.*=true", true},
    };
    for (const Case &c : cases) {
        LogRecorder log;
        // setFilterRules replaces the rules set before, so a case that sets its own does not add
        // to those of the previous one.
        if (c.verbose)
            Log::setVerbose(true);
        else
            QLoggingCategory::setFilterRules(QString::fromLatin1(c.rules));
        StderrCapture err;
        Log::info(QStringLiteral("call my calender here"));
        Log::warning(QStringLiteral("careful"));
        Log::error(QStringLiteral("broken"));
        const QString text = err.text();
        Log::setVerbose(false);
        EXPECT_EQ(text.contains(QStringLiteral("call my calender here")), c.infoShown) << c.name;
        EXPECT_TRUE(text.contains(QStringLiteral("[warning] careful"))) << c.name;
        EXPECT_TRUE(text.contains(QStringLiteral("[error] broken"))) << c.name;
        // The subscribers (the on-screen log) get every line whatever stderr shows.
        EXPECT_EQ(log.count(QStringLiteral("call my calender here")), 1) << c.name;
    }
    // Otherwise the last case's "vextorn.*=true" would stay in force for later tests.
    QLoggingCategory::setFilterRules(QString());
}

namespace {

// Logs from its Update and from a task it runs.
class Chatty : public toolkit::Behaviour {
public:
    bool speak = false;

    // Logs only after the wait, so that the call comes from the resumed task and not from the code
    // that started it.
    [[gnu::noinline]] toolkit::Task Later() {
        co_await toolkit::NextFrame{};
        Log::warning(QStringLiteral("from a task"));
    }

protected:
    // Clearing the flag while reading it gives a single warning, although Update runs in the later
    // frames too.
    [[gnu::noinline]] void Update() override {
        if (std::exchange(speak, false))
            Log::warning(QStringLiteral("from Update"));
    }
};

} // namespace

TEST(Log, ATraceFromABehaviourOrATaskEndsWhereTheFrameLoopCalledIn) {
    testing_support::SceneHarness h;
    QQuickItem item(h.engine().sceneLayer());
    auto *chatty = new Chatty;
    chatty->attachTo(&item);
    h.step();
    LogRecorder log;
    Log::setEchoToStderr(false);
    chatty->speak = true;
    h.step();
    chatty->StartCoroutine(chatty->Later());
    h.step(2);
    Log::setEchoToStderr(true);
    ASSERT_EQ(log.lines().size(), 2u);
    // Same order as the log: Update speaks in the first recorded frame, the task in the frames
    // after it.
    const struct {
        const char *where;
        const char *caller;
    } expected[] = {{"from Update", "(anonymous namespace)::Chatty::Update()"},
                    {"from a task", "Chatty::Later"}};
    for (std::size_t i = 0; i < 2; ++i) {
        const QStringList frames = log.lines()[i].stackTrace.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_GE(frames.size(), 2) << expected[i].where;
        EXPECT_TRUE(frames[0].startsWith(QStringLiteral("toolkit::Log::warning("))) << expected[i].where;
        EXPECT_TRUE(frames[1].contains(QLatin1String(expected[i].caller)))
            << log.lines()[i].stackTrace.toStdString();
        for (const QString &f : frames) {
            EXPECT_FALSE(f.contains(QStringLiteral("Engine")))
                << expected[i].where << ": " << f.toStdString();
            EXPECT_FALSE(f.contains(QStringLiteral("Scheduler")))
                << expected[i].where << ": " << f.toStdString();
            EXPECT_FALSE(f.contains(QStringLiteral("engine.cpp")))
                << expected[i].where << ": " << f.toStdString();
        }
    }
}
