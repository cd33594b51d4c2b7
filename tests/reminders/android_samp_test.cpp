// Runs with TZ=Asia/Tokyo (UTC+9, no daylight saving time): see CMakeLists.txt.

#include <limits>

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimeZone>

#include "notification_fixture.h"
#include "platform/notifications/native_classes.h"
#include "reminders/android_samp.h"
#include "reminders/hoge_script.h"
#include "reminders/local_notification.h"
#include "support/scene_harness.h"
#include "toolkit/engine.h"

using platform::NotificationService;
using platform::NotificationState;
using reminders::AndroidSamp;
using reminders_testing::NotificationFixture;
using testing_support::LogRecorder;
using testing_support::waitUntil;

namespace {

// Qt::LocalTime takes the process's zone, so these are Tokyo times only because TZ is set for the
// run. In another zone the expected Unix numbers below would be off by the zone difference, which
// is why the first test asserts the zone before anything else.
QDateTime tokyo(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime);
}
QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

} // namespace

TEST(ReminderTime, ConvertsDateTimesToWholeUnixSecondsInTheDeviceZone) {
    ASSERT_EQ(QTimeZone::systemTimeZoneId(), QByteArray("Asia/Tokyo")) << "the test runs with TZ=Asia/Tokyo";
    struct Case {
        const char *what;
        QDateTime dateTime;
        qint64 unix;
    };
    // The first three rows name one moment in three ways: 10:00 at UTC+9, 01:00 UTC and 03:00 at
    // UTC+2 (7200 s) are all 1709946000. The rows before 1970 pin truncation toward zero: -500 ms
    // gives 0 and -1500 ms gives -1, where rounding down would give -1 and -2. The last row is
    // above 2147483647, so a 32-bit result would fail it.
    const Case cases[] = {
        {"a to-do at 10:00 local", tokyo(2024, 3, 9, 10, 0), 1709946000},
        {"the same moment in UTC", utc(2024, 3, 9, 1, 0), 1709946000},
        {"the same moment at UTC+2", QDateTime(QDate(2024, 3, 9), QTime(3, 0), Qt::OffsetFromUTC, 7200),
         1709946000},
        {"a fraction is cut", tokyo(2024, 3, 9, 10, 0, 0, 999), 1709946000},
        {"toward zero before 1970", utc(1969, 12, 31, 23, 59, 59, 500), 0},
        {"whole seconds before 1970", utc(1969, 12, 31, 23, 59, 58, 500), -1},
        {"past the 32-bit range", tokyo(2100, 1, 1, 9, 0), 4102444800},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AndroidSamp::FromDateTime(c.dateTime), c.unix) << c.what;

    // The way back must yield a local date-time. Comparing moments alone would also accept a UTC
    // value, so the time spec and the clock reading of 10:00 are checked separately.
    const QDateTime back = AndroidSamp::FromUnixTime(1709946000);
    EXPECT_EQ(back, tokyo(2024, 3, 9, 10, 0));
    EXPECT_EQ(back.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(back.time(), QTime(10, 0));

    // An invalid date-time gives 0, the same number as the epoch itself, so the log line is the
    // only way to tell the two apart.
    LogRecorder log;
    EXPECT_EQ(AndroidSamp::FromDateTime(QDateTime()), 0);
    EXPECT_TRUE(log.contains(QStringLiteral("invalid date-time")));
}

TEST(ReminderTime, NinetyMinutesAheadIs5400SecondsOnTheWallClock) {
    // With no service there is no manual clock to take the time from, so the results can be
    // compared with the system clock. A service left over from another test would break that
    // comparison.
    ASSERT_EQ(NotificationService::instance(), nullptr);
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const qint64 now = AndroidSamp::Now();
    EXPECT_GE(now, before);
    EXPECT_LE(now, QDateTime::currentSecsSinceEpoch());
    // 90 * 60 is 5400. The clock is read once here and again inside the call, and both readings
    // are cut to whole seconds, so one second of slack is allowed on either side.
    const qint64 secs = AndroidSamp::SecondsFromNow(QDateTime::currentDateTime().addSecs(90 * 60));
    EXPECT_GE(secs, 5399);
    EXPECT_LE(secs, 5401);
}

class ReminderTest : public NotificationFixture {
protected:
    void SetUp() override {
        NotificationFixture::SetUp();
        // The clock has to be moved after the base SetUp and before anything is scheduled. A
        // reminder for 11:30 is then 5400 whole seconds away, and its stored fire time is
        // 11:30:00.250, because the delay is added to the clock with its fraction.
        now = kStartMs + 250; // 10:00:00.250 in Tokyo: the fractions must not shift the fire time
    }
    static qint64 msOf(const QDateTime &dt) { return dt.toMSecsSinceEpoch(); }
    // Titles in the order the server received them, which lets a test check both the set and the
    // sequence of notifications with one comparison.
    std::vector<QString> summaries() const {
        std::vector<QString> out;
        for (const auto &s : server->shown())
            out.push_back(s.summary);
        return out;
    }
};

TEST_F(ReminderTest, ToDoSevenGivesTwoNotificationsWithItsTitleAtItsTime) {
    AndroidSamp::RegisterChannel();
    LogRecorder log;
    // 11:30 less 10:00 is 5400 seconds, the number expected in the log line below; the 250 ms of
    // the clock must not turn it into 5399.
    const QDateTime todoTime = tokyo(2024, 3, 9, 11, 30); // 90 minutes ahead
    AndroidSamp::LocalCallSet(7, todoTime, QStringLiteral("Vextorn 7"), QStringLiteral("title"),
                              QStringLiteral("Buy milk"), QString());
    EXPECT_TRUE(log.contains(QStringLiteral("SetUpLocalSet id:7 labelBuy milk 5400")));
    // Together with the assertion after it, this means exactly one withdrawal for one
    // LocalCallSet.
    EXPECT_LT(log.count(QStringLiteral("localCallReset 7")), 2);
    ASSERT_TRUE(log.contains(QStringLiteral("localCallReset 7"))) << "withdraws before scheduling";

    // One millisecond before the to-do's time nothing may show. The poll after it is 250 ms past
    // the time, since the clock's fraction is carried into the fire time.
    pollAt(msOf(todoTime) - 1);
    EXPECT_TRUE(server->shown().empty());
    pollAt(msOf(todoTime) + 250);
    ASSERT_EQ(server->shown().size(), 2u);
    // One call makes two notifications with the same number and body: the first has the given
    // title, the second the fixed title "Vextorn". They share the number so that one reset
    // withdraws both.
    EXPECT_EQ(summaries(), (std::vector<QString>{QStringLiteral("Vextorn 7"), QStringLiteral("Vextorn")}));
    for (const auto &shown : server->shown()) {
        EXPECT_EQ(shown.body, QStringLiteral("Buy milk"));
        EXPECT_EQ(shown.hints.value(QStringLiteral("x-vextorn-number")).toInt(), 7);
        EXPECT_EQ(shown.hints.value(QStringLiteral("x-vextorn-channel")).toString(),
                  QStringLiteral("Chanel_id"));
        EXPECT_EQ(shown.hints.value(QStringLiteral("urgency")).toInt(), 1);
        EXPECT_FALSE(shown.appIcon.isEmpty());
    }
    // Rows stay in the store after they are shown, so the fields that do not travel in the checked
    // hints can still be read here.
    for (const auto &row : service->scheduleStore().entries()) {
        EXPECT_TRUE(row.notification.showTimestamp);
        EXPECT_EQ(row.notification.smallIcon, QStringLiteral("icon_1"));
    }
}

TEST_F(ReminderTest, SchedulingAgainFirstWithdrawsWhatWasPendingOrShown) {
    AndroidSamp::RegisterChannel();
    const QDateTime first = tokyo(2024, 3, 9, 10, 30), moved = tokyo(2024, 3, 9, 12, 0);
    AndroidSamp::LocalCallSet(8, first, QStringLiteral("Vextorn 8"), QStringLiteral("title"),
                              QStringLiteral("Call"), {});
    AndroidSamp::LocalCallSet(8, moved, QStringLiteral("Vextorn 8"), QStringLiteral("title"),
                              QStringLiteral("Call"), {});
    // Two rows rather than four: the second LocalCallSet withdrew the pair made by the first
    // before it added its own.
    EXPECT_EQ(service->scheduleStore().entries().size(), 2);
    // Past the old time but before the new one. A pair left over from the first call would appear
    // at this poll.
    pollAt(msOf(first) + 1000);
    EXPECT_TRUE(server->shown().empty()) << "the time moved away";
    pollAt(msOf(moved) + 1000);
    ASSERT_EQ(server->shown().size(), 2u);

    // Shown ones are closed on the desktop when the to-do is scheduled once more.
    const QDateTime again = tokyo(2024, 3, 9, 18, 0);
    AndroidSamp::LocalCallSet(8, again, QStringLiteral("Vextorn 8"), QStringLiteral("title"),
                              QStringLiteral("Call back"), {});
    // Closing goes over the bus and is answered later, so the test has to wait for it. The ids
    // must be those the server gave to the two shown notifications.
    ASSERT_TRUE(waitUntil([&] { return server->closed().size() == 2u; }));
    EXPECT_EQ(server->closed(), (std::vector<uint>{server->shown()[0].id, server->shown()[1].id}));
    pollAt(msOf(again) + 1000);
    // The server's list is a history: closed notifications stay in it, so the new pair brings it
    // to four and sits at indexes 2 and 3.
    ASSERT_EQ(server->shown().size(), 4u);
    EXPECT_EQ(server->shown()[3].body, QStringLiteral("Call back"));
}

TEST_F(ReminderTest, LocalCallResetWithdrawsThatIdOnlyAndIsAlwaysTrue) {
    AndroidSamp::RegisterChannel();
    const QDateTime at = tokyo(2024, 3, 9, 11, 0);
    AndroidSamp::LocalCallSet(7, at, QStringLiteral("Vextorn 7"), QStringLiteral("title"),
                              QStringLiteral("seven"), {});
    // 17 contains the digit 7, so a match on part of the number would withdraw this one as well.
    AndroidSamp::LocalCallSet(17, at, QStringLiteral("Vextorn 17"), QStringLiteral("title"),
                              QStringLiteral("x"), {});
    EXPECT_TRUE(AndroidSamp::LocalCallReset(7));
    pollAt(msOf(at) + 1000);
    EXPECT_EQ(summaries(), (std::vector<QString>{QStringLiteral("Vextorn 17"), QStringLiteral("Vextorn")}));

    // Without a service the reset has nothing to withdraw, yet it still logs the call and returns
    // true, so callers can't use the result to learn whether something was removed.
    service.reset();
    LogRecorder log;
    EXPECT_TRUE(AndroidSamp::LocalCallReset(7)) << "true without a service too";
    EXPECT_TRUE(log.contains(QStringLiteral("localCallReset 7")));
    EXPECT_TRUE(log.contains(QStringLiteral("no notification service")));
}

TEST_F(ReminderTest, AToDoFarAheadKeepsItsTimeInsteadOfWrappingIn32Bits) {
    AndroidSamp::RegisterChannel();
    LogRecorder log;
    const QDateTime farAhead = tokyo(2100, 1, 1, 9, 0);
    AndroidSamp::LocalCallSet(9, farAhead, QStringLiteral("Vextorn 9"), QStringLiteral("title"),
                              QStringLiteral("Century"), {});
    // This is 2392498800 seconds, above INT32_MAX (2147483647). Wrapped to 32 bits it would become
    // -1902468496, a moment in the past, and the reminder would be due at once.
    const qint64 secs = 4102444800 - 1709946000;
    ASSERT_GT(secs, qint64(INT32_MAX));
    EXPECT_TRUE(log.contains(QStringLiteral("SetUpLocalSet id:9 labelCentury ") + QString::number(secs)));
    const auto rows = service->scheduleStore().entries();
    ASSERT_EQ(rows.size(), 2);
    for (const auto &row : rows)
        EXPECT_EQ(row.notification.fireTimeMs, msOf(farAhead) + 250);
    // A day later nothing may be shown, which also rules out a delay that wrapped to something
    // short.
    pollAt(kStartMs + 86'400'000);
    EXPECT_TRUE(server->shown().empty());

    // Absurd offsets saturate instead of overflowing the millisecond arithmetic.
    AndroidSamp::SendvestrolNotification(10, {}, QStringLiteral("x"), QStringLiteral("y"),
                                         std::numeric_limits<qint64>::max());
    EXPECT_EQ(service->scheduleStore().entries().back().notification.fireTimeMs,
              now + platform::secondsToMs(1'000'000'000'000));
}

TEST_F(ReminderTest, DebugSetShowsATestReminderFiveSecondsLater) {
    AndroidSamp samp;
    samp.CreatenotificationChanel();
    samp.DebugSet(3);
    // The argument is worked out from the clock as it stands, and pollAt then stores it, so the
    // steps add up: 4999 ms here and 1 ms more below make exactly the five seconds.
    pollAt(now + 4999);
    EXPECT_TRUE(server->shown().empty());
    pollAt(now + 1);
    ASSERT_EQ(server->shown().size(), 2u);
    EXPECT_EQ(server->shown()[0].summary, QStringLiteral("Test Name3"));
    EXPECT_EQ(server->shown()[0].body, QStringLiteral("Test Label3"));
    EXPECT_EQ(server->shown()[1].summary, QStringLiteral("Vextorn"));
    EXPECT_EQ(server->shown()[1].body, QStringLiteral("Test Label3"));

    // The reset comes before the five seconds are over, so the second pair is withdrawn while
    // pending and the count stays at the two shown earlier.
    samp.DebugSet(4);
    samp.DebugReset(4);
    pollAt(now + 10'000);
    EXPECT_EQ(server->shown().size(), 2u);
}

TEST_F(ReminderTest, TestButtonsSendThroughThePlugInsStaticForms) {
    AndroidSamp samp;
    LogRecorder log;
    // A nonzero argument becomes the count, which is used for the number, the title and the text
    // alike.
    samp.SetNotify(4);
    EXPECT_TRUE(log.contains(QStringLiteral("TestNotify4")));
    // The count goes from 4 to 5 and appears in the title and text, while the notification's own
    // number stays 0. SetNotify(0) then reuses the 5, so the last two notifications differ only in
    // their number.
    samp.SampleCall(); // count 5, no id: number 0
    samp.SetNotify(0); // keeps count 5
    EXPECT_TRUE(log.contains(QStringLiteral("TestNotify5")));
    pollAt(now + 5000);
    ASSERT_EQ(server->shown().size(), 3u);
    struct Expected {
        int number;
        const char *title, *text;
    };
    const Expected expected[] = {{4, "Test Title 4", "Test Label 4"},
                                 {0, "Test Title 5", "Test Label 5"},
                                 {5, "Test Title 5", "Test Label 5"}};
    // The rows are compared by position, so the order of sending matters as well as the content.
    for (int i = 0; i < 3; ++i) {
        const auto &shown = server->shown()[i];
        EXPECT_EQ(shown.hints.value(QStringLiteral("x-vextorn-number")).toInt(), expected[i].number) << i;
        EXPECT_EQ(shown.summary, QLatin1String(expected[i].title)) << i;
        EXPECT_EQ(shown.body, QLatin1String(expected[i].text)) << i;
    }
}

TEST_F(ReminderTest, PlugInClassesAreFoundByNameOnly) {
    // An unknown class name gives a null pointer, so callers have to test the result before they
    // call through it.
    EXPECT_EQ(platform::NativeClasses::create(QStringLiteral("com.example.Missing")), nullptr);
    auto hoge = platform::NativeClasses::create(QStringLiteral("jp.sumpra.Notification.Hoge"));
    ASSERT_NE(hoge, nullptr);
    EXPECT_EQ(hoge->call(QStringLiteral("FuncB"), {QStringLiteral("x")}).toString(),
              QStringLiteral("FuncB:x"));

    auto notifier = platform::NativeClasses::create(QStringLiteral("com.tolvenaric.localpush.Notifier"));
    ASSERT_NE(notifier, nullptr);
    LogRecorder log;
    // Methods are matched by argument type and by kind as well as by name: the string "7" does not
    // fit the integer parameter, and the instance form does not reach a static method. Both calls
    // give an invalid QVariant and log one "has no" line, hence the count of 2.
    EXPECT_FALSE(notifier->callStatic(QStringLiteral("resetNotification"), {QStringLiteral("7")}).isValid());
    EXPECT_FALSE(notifier->call(QStringLiteral("resetNotification"), {7}).isValid()) << "static only";
    EXPECT_EQ(log.count(QStringLiteral("has no")), 2);
}

TEST_F(ReminderTest, DebugActionAlternatesBetweenTheSamplePlugInAndTheLocalNotificationTest) {
    // Attaching the two scripts fills their static m_plugin pointers, which DebugAction depends
    // on. They are shared by the whole process, not held by the samp object.
    QQuickItem hogeObject, localObject;
    auto *hoge = new reminders::HogeScript;
    hoge->attachTo(&hogeObject);
    auto *local = new reminders::LocalNotification;
    local->attachTo(&localObject);
    ASSERT_NE(reminders::HogeScript::m_plugin, nullptr);
    ASSERT_NE(reminders::LocalNotification::m_plugin, nullptr);
    EXPECT_EQ(reminders::LocalNotification::primary_key, 0);

    AndroidSamp samp;
    LogRecorder log;
    // State 0 runs the sample plug-in's calls and moves to 1; state 1 schedules a local
    // notification and moves back to 0. Four calls in total therefore schedule two notifications.
    samp.DebugAction();
    EXPECT_EQ(samp.state, 1);
    for (const char *line :
         {"AndroidSamp", "CallFuncA Android only", "Hoge.FuncA(callA)", "FuncB:callB", "CallFuncC"})
        EXPECT_TRUE(log.contains(QString::fromLatin1(line))) << line;
    // The plug-in calls back on the next turn of the event loop.
    EXPECT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("Call From Native. (Android:callC)")); }));

    samp.DebugAction();
    EXPECT_EQ(samp.state, 0);
    EXPECT_EQ(reminders::LocalNotification::primary_key, 1);
    samp.DebugAction();
    samp.DebugAction();
    EXPECT_EQ(reminders::LocalNotification::primary_key, 2);
    const auto rows = service->scheduleStore().entries();
    ASSERT_EQ(rows.size(), 2);
    // primary_key is used as the number before it is raised, so the two rows have 0 and 1 while
    // the counter already stands at 2.
    EXPECT_EQ(rows[0].notification.number, 0);
    EXPECT_EQ(rows[1].notification.number, 1);
    EXPECT_EQ(rows[0].notification.title, QStringLiteral("test_title"));
    EXPECT_EQ(rows[0].notification.text, QStringLiteral("test_content"));
    // This path counts from the whole second: the clock's 250 ms are dropped and the fire time is
    // 10:00:05.000, unlike LocalCallSet, which keeps the fraction.
    EXPECT_EQ(rows[0].notification.fireTimeMs, (kStartMs / 1000 + 5) * 1000);

    // Without the plug-in objects nothing reaches a plug-in, and nothing breaks.
    reminders::HogeScript::m_plugin.reset();
    reminders::LocalNotification::m_plugin.reset();
    // The same lines were logged earlier in this test, so without clearing, the checks below would
    // pass on old entries.
    log.clear();
    // The state is 0 again after four calls, so these two cover one turn of each kind. The
    // unchanged primary_key shows that the second turn scheduled nothing.
    samp.DebugAction();
    samp.DebugAction();
    EXPECT_TRUE(log.contains(QStringLiteral("CallFuncA Android only")));
    EXPECT_TRUE(log.contains(QStringLiteral("(none)")));
    EXPECT_FALSE(log.contains(QStringLiteral("CallFuncC")));
    EXPECT_EQ(reminders::LocalNotification::primary_key, 2);
}

TEST_F(ReminderTest, TheControllerInAScreenRegistersTheChannelWhenItStarts) {
    QQmlEngine qml;
    toolkit::Engine engine(&qml, nullptr);
    QQmlComponent component(&qml);
    component.setData("import QtQuick\nimport Vextorn.Reminders as Reminders\n"
                      "Item { Reminders.AndroidSamp { objectName: \"samp\" } }",
                      QUrl(QStringLiteral("qrc:/test/Reminder.qml")));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << qPrintable(component.errorString());
    // Creating the component isn't enough: the channel appears only once the engine has stepped
    // and run the controller's start.
    EXPECT_FALSE(service->channel(QStringLiteral("Chanel_id")));

    engine.step(0.02);
    const auto channel = service->channel(QStringLiteral("Chanel_id"));
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->name, QStringLiteral("Default_name"));
    EXPECT_EQ(channel->description, QStringLiteral("default_description"));
    EXPECT_EQ(channel->importance, platform::Importance::High);

    // The test actions are reachable by name, as buttons call them.
    QObject *samp = root->findChild<QObject *>(QStringLiteral("samp"));
    ASSERT_NE(samp, nullptr);
    // invokeMethod finds the method by its name and argument type at run time, so renaming it or
    // dropping it from the meta-object fails here and not at compile time.
    ASSERT_TRUE(QMetaObject::invokeMethod(samp, "DebugSet", Q_ARG(int, 2)));
    EXPECT_EQ(service->scheduleStore().entries().size(), 2);
    engine.callOnDestroy(root.get());
}
