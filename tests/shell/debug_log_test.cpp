#include <gtest/gtest.h>

#include "fixture.h"
#include "shell/debug_log.h"
#include "shell/display_settings.h"
#include "support/scene_harness.h"
#include "toolkit/gui.h"
#include "toolkit/log.h"

using shell::DebugLog;
using testing_support::LogRecorder;
using testing_support::SceneHarness;
using toolkit::LogType;

namespace {

struct OnScreenLog : ::testing::Test {
    SceneHarness h{false};
    DebugLog *log = nullptr;

    void SetUp() override {
        DebugLog::IsLogDebug = false;
        DebugLog::NormalLog = true;
        shell::DisplaySettings::FontSize = 11;
        toolkit::Log::setEchoToStderr(false);
        ASSERT_TRUE(shell_test::loadFixture(h, QStringLiteral("Gestures.qml")));
        h.step(1);
        log = h.component<DebugLog>(QStringLiteral("LogHost"));
        ASSERT_NE(log, nullptr);
        log->DeleteLog();
    }
    void TearDown() override {
        DebugLog::IsLogDebug = false;
        DebugLog::NormalLog = false;
        toolkit::Log::setEchoToStderr(true);
    }
    std::vector<toolkit::GuiOverlay::Command> drawn() { return h.engine().guiOverlay()->commands(); }
};

} // namespace

TEST_F(OnScreenLog, EachSeverityGetsItsColourAndItsShareOfTheTrace) {
    struct Case {
        LogType type;
        const char *trace;
        const char *entry;
    };
    const Case cases[] = {
        {LogType::Error, "at log\nat caller\nat main",
         "<color=red>m</color> <color=white>on at caller\nat main</color>"},
        {LogType::Assert, "at log\nat caller", "<color=red>m</color> <color=white>on at caller</color>"},
        {LogType::Warning, "at log\nat caller", "<color=yellow>m</color> <color=white>on at caller</color>"},
        {LogType::Log, "at log\nat caller", "<color=>m</color> <color=white>on at caller</color>"},
        {LogType::Exception, "at throw\nat caller",
         "<color=red>m</color> <color=white>on at throw\nat caller</color>"},
        {LogType::Error, "one line only", "<color=red>m</color> <color=white>on one line only</color>"},
    };
    for (const Case &c : cases) {
        log->DeleteLog();
        log->LogCallback(QStringLiteral("m"), QString::fromLatin1(c.trace), c.type);
        ASSERT_EQ(log->entries().size(), 1);
        EXPECT_EQ(log->entries().first(), QString::fromLatin1(c.entry)) << int(c.type);
    }
}

TEST_F(OnScreenLog, KeepsTheLastTenMessagesOfTheLogStreamInOrder) {
    for (int i = 1; i <= 11; ++i)
        toolkit::Log::warning(QStringLiteral("message %1").arg(i));
    const QStringList entries = log->entries();
    ASSERT_EQ(entries.size(), DebugLog::LOG_MAX);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(entries[i].startsWith(QStringLiteral("<color=yellow>message %1</color>").arg(i + 2)))
            << i;
}

TEST_F(OnScreenLog, WithNormalLogOffInformationalMessagesNeverEnter) {
    DebugLog::NormalLog = false;
    toolkit::Log::info(QStringLiteral("plain"));
    toolkit::Log::warning(QStringLiteral("careful"));
    toolkit::Log::error(QStringLiteral("broken"));
    const QStringList entries = log->entries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(entries[0].startsWith(QStringLiteral("<color=yellow>careful")));
    EXPECT_TRUE(entries[1].startsWith(QStringLiteral("<color=red>broken")));
}

TEST_F(OnScreenLog, AnErrorFromTheStreamLosesTheLoggingCallsLineAndAnExceptionKeepsItsTrace) {
    LogRecorder recorder;
    toolkit::Log::error(QStringLiteral("bad"));
    toolkit::Log::exception(QStringLiteral("thrown"), QStringLiteral("frame A\nframe B"));
    ASSERT_EQ(recorder.lines().size(), 2u);
    const QString trace = recorder.lines()[0].stackTrace;
    ASSERT_TRUE(trace.contains(QLatin1Char('\n')));
    EXPECT_EQ(log->entries()[0], QStringLiteral("<color=red>bad</color> <color=white>on %1</color>")
                                     .arg(trace.mid(trace.indexOf('\n') + 1)));
    EXPECT_EQ(log->entries()[1],
              QStringLiteral("<color=red>thrown</color> <color=white>on frame A\nframe B</color>"));
}

TEST_F(OnScreenLog, DrawsOnlyWhileSwitchedOnInTheDesktopBoxAndTheSettingsFontSize) {
    // Short traces, so that both entries fit in the box.
    log->LogCallback(QStringLiteral("first"), QStringLiteral("at log\nat caller"), LogType::Warning);
    log->LogCallback(QStringLiteral("second"), QStringLiteral("at log\nat caller"), LogType::Error);
    h.step(1);
    EXPECT_TRUE(drawn().empty()); // collected, not drawn
    EXPECT_EQ(log->entries().size(), 2);

    DebugLog::IsLogDebug = true;
    shell::DisplaySettings::FontSize = 17;
    h.step(1);
    const auto commands = drawn();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].kind, toolkit::GuiOverlay::Command::Box);
    EXPECT_EQ(commands[0].rect, QRectF(5, 30, 300, 400));
    EXPECT_TRUE(commands[0].text.isEmpty());
    EXPECT_EQ(commands[1].text, log->entries()[0]);
    EXPECT_EQ(commands[2].text, log->entries()[1]);
    EXPECT_EQ(commands[1].style.fontSize, 17);
    EXPECT_LT(commands[1].rect.top(), commands[2].rect.top()); // oldest on top
    EXPECT_TRUE(QRectF(5, 30, 300, 400).contains(commands[2].rect));
    EXPECT_EQ(DebugLog::BoxRect(true), QRectF(5, 30, 800, 1600));
}
