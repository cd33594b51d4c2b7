/*
 * Loads a fixture with one host whose board builds and one whose file is broken, then checks both
 * through the hosts' properties and the recorded log.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQuickItem>

#include "fixture.h"
#include "support/scene_harness.h"
#include "toolkit/log.h"

using testing_support::LogRecorder;
using testing_support::SceneHarness;

namespace {

// Gives the first match in logging order, or null when no message contains the text, so it serves
// both to find a line and to prove that none was logged.
const testing_support::LogRecorder::Line *lineWith(const LogRecorder &log, const QString &text) {
    for (const auto &line : log.lines())
        if (line.message.contains(text))
            return &line;
    return nullptr;
}

} // namespace

TEST(BoardHost, ABoardThatBuildsIsHostedAndABrokenFileIsAnErrorNamingItAndItsReason) {
    SceneHarness h;
    // Recording starts before the fixture loads, because the messages checked below come from the
    // load and its first frame.
    LogRecorder log;
    ASSERT_TRUE(shell_test::loadFixture(h, QStringLiteral("BoardHosts.qml")));
    h.step(1);

    QQuickItem *good = h.find(QStringLiteral("GoodHost"));
    ASSERT_NE(good, nullptr);
    EXPECT_NE(good->property("board").value<QQuickItem *>(), nullptr);
    EXPECT_EQ(lineWith(log, QStringLiteral("Palette.qml")), nullptr);

    QQuickItem *broken = h.find(QStringLiteral("BrokenHost"));
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->property("board").value<QQuickItem *>(), nullptr);
    EXPECT_EQ(broken->property("status").toInt(), int(QQmlComponent::Error));
    const auto *line = lineWith(log, QStringLiteral("Cannot load"));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->message.contains(QStringLiteral("broken/Broken.qml"))) << line->message.toStdString();
    EXPECT_TRUE(line->message.contains(QStringLiteral("NoSuchType"))) << line->message.toStdString();
    EXPECT_EQ(line->type, int(toolkit::LogType::Error));
}
