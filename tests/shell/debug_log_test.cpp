/*
 * Checks the on-screen log from both ends: the entries it builds from messages, and the commands
 * it draws for them in the GUI overlay. Messages reach it through direct calls to LogCallback,
 * where a test needs a fixed trace, or through the toolkit's log stream, where the subscription
 * itself is under test. Drawing happens only in a stepped frame, so tests set the static switches
 * first, step, and then read the overlay's commands. Those switches are shared by the whole
 * process, so the fixture sets them before each test and resets them after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include <QTest>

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
    // False asks for the desktop, whose box has a fixed size; the drawing tests rely on that.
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
        // Drops whatever loading the fixture logged, so that each test counts from an empty log.
        log->DeleteLog();
    }
    void TearDown() override {
        DebugLog::IsLogDebug = false;
        DebugLog::NormalLog = false;
        toolkit::Log::setEchoToStderr(true);
    }
    // Returns a copy of the overlay's commands, so a result kept by a test does not change when
    // later frames are drawn.
    std::vector<toolkit::GuiOverlay::Command> drawn() { return h.engine().guiOverlay()->commands(); }
};

} // namespace

TEST_F(OnScreenLog, EachSeverityGetsItsColourAndItsShareOfTheTrace) {
    struct Case {
        LogType type;
        const char *trace;
        const char *entry;
    };
    // The first trace line is the logging call itself and is cut, so "at log\nat caller" leaves
    // "at caller". An exception keeps its whole trace, as its first line is where it was thrown,
    // and a trace with no line break is kept whole too. Plain messages get an empty colour name.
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

// Eleven messages for ten places push out the first, so entry 0 holds message 2 and entry 9 holds
// message 11. The closing tag in the expected prefix keeps a number from matching a longer one
// that begins with the same digits.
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
    // The recorder hears the same messages with their full traces, which gives the text to compare
    // with, since a real trace cannot be written down in advance.
    LogRecorder recorder;
    toolkit::Log::error(QStringLiteral("bad"));
    toolkit::Log::exception(QStringLiteral("thrown"), QStringLiteral("frame A\nframe B"));
    ASSERT_EQ(recorder.lines().size(), 2u);
    const QString trace = recorder.lines()[0].stackTrace;
    // Without a line break, indexOf would give -1 and mid(0) the whole trace, and the comparison
    // below would no longer show that a line was cut.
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
    // With nothing to draw the overlay is hidden: no window-sized texture in every frame.
    EXPECT_FALSE(h.engine().guiOverlay()->isVisible());
    EXPECT_EQ(log->entries().size(), 2);

    // Both statics change between frames without a reload, so this also shows that they are read
    // anew when the log is drawn.
    DebugLog::IsLogDebug = true;
    shell::DisplaySettings::FontSize = 17;
    h.step(1);
    const auto commands = drawn();
    // One box, the Clear button, then one label for each of the two entries.
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].kind, toolkit::GuiOverlay::Command::Box);
    EXPECT_EQ(commands[0].rect, QRectF(5, 30, 300, 400));
    EXPECT_TRUE(commands[0].text.isEmpty());
    EXPECT_EQ(commands[1].kind, toolkit::GuiOverlay::Command::Button);
    EXPECT_EQ(commands[1].text, QStringLiteral("Clear"));
    EXPECT_EQ(commands[2].text, log->entries()[0]);
    EXPECT_EQ(commands[3].text, log->entries()[1]);
    EXPECT_EQ(commands[2].style.fontSize, 17);
    EXPECT_LT(commands[2].rect.top(), commands[3].rect.top()); // oldest on top
    EXPECT_TRUE(QRectF(5, 30, 300, 400).contains(commands[3].rect));
    EXPECT_TRUE(h.engine().guiOverlay()->isVisible());
    DebugLog::IsLogDebug = false;
    h.step(1);
    EXPECT_TRUE(drawn().empty());
    EXPECT_FALSE(h.engine().guiOverlay()->isVisible());
}

TEST(OnScreenLogBox, KeepsTheDesktopSizeAndCutsThePhoneSizeToANarrowerWindow) {
    struct Case {
        bool phone;
        QSizeF screen;
        QRectF box;
    };
    // A phone's box is 800 by 1600, cut so that 5 pixels stay free at the right and at the bottom.
    // A 420 by 860 window leaves 420 - 5 - 5 = 410 across and 860 - 30 - 5 = 825 down; at 900 by
    // 1000 only the height is cut, to 965.
    const Case cases[] = {
        {false, {420, 860}, {5, 30, 300, 400}},
        {false, {200, 300}, {5, 30, 300, 400}}, // the desktop's values stay
        {true, {1080, 2400}, {5, 30, 800, 1600}},
        {true, {420, 860}, {5, 30, 410, 825}},
        {true, {900, 1000}, {5, 30, 800, 965}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DebugLog::BoxRect(c.phone, c.screen), c.box) << c.phone << " " << c.screen.width();
}

TEST_F(OnScreenLog, WhenTheEntriesOverflowTheBoxShowsTheNewestAtTheBottomInOrder) {
    DebugLog::IsLogDebug = true;
    // After the first line is cut, six lines of trace remain in each entry, enough for ten entries
    // to outgrow the box.
    const QString longTrace =
        QStringLiteral("at log\n") + QStringLiteral("at some frame of the program\n").repeated(6);
    for (int i = 1; i <= 10; ++i)
        log->LogCallback(QStringLiteral("message %1").arg(i), longTrace, LogType::Warning);
    h.step(1);
    const auto commands = drawn();
    // The desktop box does not depend on the screen size, so the size passed here does not affect
    // the result.
    const QRectF box = DebugLog::BoxRect(false, QSizeF(420, 860));
    std::vector<toolkit::GuiOverlay::Command> labels;
    // Leaves out the box and the Clear button, so that labels holds entries alone, in drawing
    // order.
    for (const auto &c : commands)
        if (c.kind == toolkit::GuiOverlay::Command::Label)
            labels.push_back(c);
    ASSERT_GE(labels.size(), 2u);
    ASSERT_LT(labels.size(), 10u); // ten of these do not fit in 400 pixels
    EXPECT_EQ(labels.back().text, log->entries().last());
    // The newest whole and at the bottom; the others above it, oldest first, all inside the box.
    const double newestHeight =
        toolkit::Gui::LabelSize(labels.back().text, labels.back().rect.width(), labels.back().style).height();
    EXPECT_DOUBLE_EQ(labels.back().rect.height(), newestHeight);
    EXPECT_NEAR(labels.back().rect.bottom(), DebugLog::EntriesRect(box, 11).bottom(), 0.5);
    const int firstShown = int(log->entries().indexOf(labels.front().text));
    // The labels must be the tail of the log without a gap: if three are shown, they are entries
    // 7, 8 and 9.
    EXPECT_EQ(firstShown, 10 - int(labels.size()));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i].text, log->entries()[firstShown + int(i)]);
        EXPECT_TRUE(box.contains(labels[i].rect)) << i;
        if (i > 0)
            EXPECT_GE(labels[i].rect.top(), labels[i - 1].rect.bottom()) << i;
    }
}

TEST_F(OnScreenLog, TheClearButtonEmptiesTheLogAndItsPressReachesNothingBeneath) {
    DebugLog::IsLogDebug = true;
    toolkit::Log::warning(QStringLiteral("careful"));
    h.step(1);
    QQuickItem *beneath = h.find(QStringLiteral("Beneath"));
    ASSERT_NE(beneath, nullptr);
    // A press on the box's text, away from the button, still reaches the screen.
    const QRectF box = DebugLog::BoxRect(false, QSizeF(420, 860));
    // Lands at (25, 410), near the lower left corner of the box and away from the button. The item
    // beneath counts the press and the entry stays.
    QTest::mouseClick(&h.window(), Qt::LeftButton, {}, QPoint(int(box.left()) + 20, int(box.bottom()) - 20));
    h.step(1);
    EXPECT_EQ(beneath->property("presses").toInt(), 1);
    ASSERT_EQ(log->entries().size(), 1);

    const QRectF button = DebugLog::ClearButtonRect(box, 11);
    // Press and release fall in separate frames, so the button is drawn once while held and once
    // after it is let go. The count beneath must stay at 1 throughout.
    QTest::mousePress(&h.window(), Qt::LeftButton, {}, button.center().toPoint());
    h.step(1);
    QTest::mouseRelease(&h.window(), Qt::LeftButton, {}, button.center().toPoint());
    h.step(1);
    EXPECT_TRUE(log->entries().isEmpty());
    EXPECT_EQ(beneath->property("presses").toInt(), 1);

    // Hidden, the box takes no presses.
    DebugLog::IsLogDebug = false;
    h.step(1);
    // The same spot as the Clear button, which took the press a moment ago; with the log switched
    // off the press goes through and the count rises to 2.
    QTest::mouseClick(&h.window(), Qt::LeftButton, {}, button.center().toPoint());
    h.step(1);
    EXPECT_EQ(beneath->property("presses").toInt(), 2);
}

TEST_F(OnScreenLog, WithNormalLogOffNoTraceIsCapturedForAnInformationMessage) {
    // A listener that reads no traces itself: what it gets shows whether one was captured.
    std::vector<QString> traces;
    // The second function tells the stream whether this listener wants a trace for a given type.
    // It always declines, so a trace can arrive only because the on-screen log asked for one,
    // which it does for plain messages while NormalLog is on.
    const int id = toolkit::Log::subscribe(
        [&traces](const QString &, const QString &t, LogType) { traces.push_back(t); },
        [](LogType) { return false; });
    DebugLog::NormalLog = false;
    toolkit::Log::info(QStringLiteral("plain"));
    DebugLog::NormalLog = true;
    toolkit::Log::info(QStringLiteral("plain again"));
    toolkit::Log::unsubscribe(id);
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_TRUE(traces[0].isEmpty());
    EXPECT_FALSE(traces[1].isEmpty());
    // Both messages reached the listener, but only the second entered the on-screen log.
    ASSERT_EQ(log->entries().size(), 1);
    EXPECT_TRUE(log->entries()[0].startsWith(QStringLiteral("<color=>plain again</color>")));
}
