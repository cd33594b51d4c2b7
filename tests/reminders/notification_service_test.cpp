/*
 * Follows notifications from scheduling to the desktop: shown once, withdrawn, kept over a
 * restart, retried after a failure, and shared between processes. Most tests move the manual clock
 * with pollAt and compare the recording server with the rows in the store. A row is claimed before
 * it is sent, and a failed delivery makes it pending again. The last group starts the real helper
 * program and so uses the real clock.
 */
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QLockFile>
#include <QProcess>
#include <QUrl>

#include "notification_fixture.h"
#include "platform/notifications/notification_schedule.h"
#include "support/scene_harness.h"

using platform::Importance;
using platform::Notification;
using platform::NotificationSchedule;
using platform::NotificationService;
using platform::NotificationState;
using reminders_testing::NotificationFixture;
using testing_support::LogRecorder;
using testing_support::waitUntil;

namespace {

// The text holds &, < and > on purpose, so that a body passed on without escaping is noticed. The
// channel is the one the fixtures register.
Notification reminder(int number, const QString &title, qint64 fireTimeMs) {
    Notification n;
    n.number = number;
    n.title = title;
    n.text = QStringLiteral("Buy milk & eggs <2>");
    n.fireTimeMs = fireTimeMs;
    n.smallIcon = QStringLiteral("icon_1");
    n.channel = QStringLiteral("Chanel_id");
    return n;
}

} // namespace

class NotificationServiceTest : public NotificationFixture {
protected:
    void SetUp() override {
        NotificationFixture::SetUp();
        // After a failed base SetUp service may be null, and registering would crash instead of
        // reporting the failure.
        if (!HasFatalFailure())
            service->registerChannel({QStringLiteral("Chanel_id"), QStringLiteral("Default_name"),
                                      QStringLiteral("default_description"), Importance::High});
    }
};

TEST_F(NotificationServiceTest, ShowsANotificationOnceAtItsFireTimeWithItsFields) {
    service->schedule(reminder(7, QStringLiteral("Vextorn 7"), kStartMs + 60'000));
    pollAt(kStartMs + 59'999);
    EXPECT_TRUE(server->shown().empty());

    // A notification is due at its fire time exactly, not one millisecond after.
    pollAt(kStartMs + 60'000);
    ASSERT_EQ(server->shown().size(), 1u);
    const auto &shown = server->shown().front();
    EXPECT_EQ(shown.summary, QStringLiteral("Vextorn 7"));
    // The server announced body markup, so the text is escaped rather than taken as tags.
    EXPECT_EQ(shown.body, QStringLiteral("Buy milk &amp; eggs &lt;2&gt;"));
    EXPECT_EQ(shown.appName, QStringLiteral("Vextorn"));
    EXPECT_EQ(shown.hints.value(QStringLiteral("urgency")).toInt(), 1); // High: normal, not critical
    EXPECT_EQ(shown.hints.value(QStringLiteral("x-vextorn-number")).toInt(), 7);
    // The same icon file is sent in two forms, as a plain path in appIcon and as a file URL in the
    // hint. It lies inside the data folder, where the desktop can load it by path.
    EXPECT_EQ(shown.hints.value(QStringLiteral("image-path")).toString(),
              QUrl::fromLocalFile(shown.appIcon).toString());
    const QImage icon(shown.appIcon);
    EXPECT_FALSE(icon.isNull()) << qPrintable(shown.appIcon);
    EXPECT_TRUE(shown.appIcon.startsWith(dataDir()));

    const auto rows = service->scheduleStore().entries();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].state, NotificationState::Shown);
    // The row keeps the id the server returned; a later withdrawal needs it to close the
    // notification.
    EXPECT_EQ(rows[0].serverId, shown.id);

    pollAt(kStartMs + 3'600'000);
    EXPECT_EQ(server->shown().size(), 1u);
}

TEST_F(NotificationServiceTest, WithdrawRemovesThatNumberOnlyAndClosesTheShownOnes) {
    service->schedule(reminder(7, QStringLiteral("early 7"), kStartMs + 10'000));
    // A number may belong to several notifications, so this adds a second row for 7 and does not
    // replace the first.
    service->schedule(reminder(7, QStringLiteral("late 7"), kStartMs + 100'000));
    service->schedule(reminder(8, QStringLiteral("late 8"), kStartMs + 100'000));
    pollAt(kStartMs + 10'000);
    ASSERT_EQ(server->shown().size(), 1u);
    const uint early = server->shown()[0].id;

    // The result counts rows in either state: one already shown and one still pending. Only the
    // shown one leads to a close call on the server.
    EXPECT_EQ(service->withdraw(7), 2);
    ASSERT_TRUE(waitUntil([&] { return server->closed().size() == 1; }));
    EXPECT_EQ(server->closed()[0], early);

    pollAt(kStartMs + 100'000);
    ASSERT_EQ(server->shown().size(), 2u);
    EXPECT_EQ(server->shown()[1].summary, QStringLiteral("late 8"));
    EXPECT_EQ(service->withdraw(99), 0);
}

TEST_F(NotificationServiceTest, ScheduleSurvivesAClosedAppAndWhatPassedMeanwhileIsShownLateOnce) {
    service->schedule(reminder(3, QStringLiteral("while closed"), kStartMs + 10'000));
    service.reset(); // the app is closed

    // The clock moves before the new service is made, so that service starts out with an overdue
    // row, as after an hour with the app closed.
    now = kStartMs + 3'600'000; // nothing ran for an hour
    service = makeService();
    EXPECT_EQ(service->unshownCount(), 1);
    pollAt(now);
    ASSERT_EQ(server->shown().size(), 1u);
    EXPECT_EQ(server->shown()[0].summary, QStringLiteral("while closed"));

    service.reset();
    // The row is now stored as shown, so another restart neither counts it nor sends it again.
    service = makeService(); // and again
    pollAt(now + 1000);
    EXPECT_EQ(server->shown().size(), 1u);
    EXPECT_EQ(service->unshownCount(), 0);
}

TEST_F(NotificationServiceTest, TwoProcessesOnOneScheduleShowEachNotificationOnce) {
    // Both services use the same data folder, so each sees all five rows. The claim in the store
    // decides which of them sends a row.
    auto helper = makeService(NotificationService::Role::Helper);
    for (int i = 0; i < 5; ++i)
        service->schedule(reminder(i, QStringLiteral("n%1").arg(i), kStartMs + 1000 + i));
    // The clock is set directly because pollAt would poll only the member service. All five rows,
    // due from 1000 to 1004 ms after the start, are due by now.
    now = kStartMs + 2000;
    helper->poll();
    service->poll();
    // settle() does not look at the helper, so its open calls are waited for here.
    ASSERT_TRUE(waitUntil([&] { return server->shown().size() == 5u && helper->inFlight() == 0; }));
    settle();
    // A second round would show a row twice if either service had left it pending.
    helper->poll();
    service->poll();
    settle();
    EXPECT_EQ(server->shown().size(), 5u);
    EXPECT_EQ(service->unshownCount(), 0);
}

// The failure rule: the notification stays pending, is logged, and is tried again after the delay.
class DeliveryFailure : public NotificationServiceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DeliveryFailure, KeepsTheNotificationPendingAndRetriesAfterTheDelay) {
    const bool serverMissing = GetParam();
    LogRecorder log;
    if (serverMissing)
        server->unregister();
    else
        server->setRefusing(true);
    service->schedule(reminder(5, QStringLiteral("try again"), kStartMs + 1000));
    pollAt(kStartMs + 1000);
    EXPECT_TRUE(server->shown().empty());
    EXPECT_TRUE(log.contains(QStringLiteral("Notification 5 not shown"))) << "a clear log line";
    EXPECT_EQ(service->failureStreak(), 1);
    ASSERT_EQ(service->scheduleStore().entries().size(), 1);
    EXPECT_EQ(service->scheduleStore().entries()[0].state, NotificationState::Pending);

    if (serverMissing) {
        // The old server is destroyed first because the new one connects under the same connection
        // name.
        server.reset();
        server = std::make_unique<reminders_testing::RecordingNotificationServer>(
            bus.connect(QStringLiteral("server")), [this] { return now; });
        ASSERT_TRUE(server->isRegistered());
    } else {
        server->setRefusing(false);
    }
    // The failure was at start + 1000 and the delay is 30 seconds, so the next try is due at start
    // + 31'000. The server works again by now, so only the delay can hold the notification back.
    pollAt(kStartMs + 1000 + 29'000); // inside the retry delay
    EXPECT_TRUE(server->shown().empty());
    pollAt(kStartMs + 1000 + 30'000);
    ASSERT_EQ(server->shown().size(), 1u);
    // One success clears the streak.
    EXPECT_EQ(service->failureStreak(), 0);
    pollAt(kStartMs + 120'000);
    EXPECT_EQ(server->shown().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(RefusedOrNoServer, DeliveryFailure, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "NoServerOnTheBus" : "ServerRefuses"; });

TEST_F(NotificationServiceTest, WithoutASessionBusItLogsAndKeepsTheSchedule) {
    LogRecorder log;
    // The fixture's service goes first, so the offline one has the data folder to itself.
    service.reset();
    NotificationService::Options options;
    options.dataDir = dataDir();
    // No socket exists at this path in the temporary folder, so the connection object is made but
    // is not connected.
    options.bus = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=") + dir.path() + QStringLiteral("/no-bus"), QStringLiteral("no-bus"));
    options.clock = [this] { return now; };
    options.pollIntervalMs = 0;
    {
        NotificationService offline(options);
        EXPECT_FALSE(offline.busConnected());
        EXPECT_TRUE(log.contains(QStringLiteral("no session D-Bus")));
        offline.schedule(reminder(1, QStringLiteral("kept"), kStartMs));
        // The notification is already due, yet without a bus no call is started and the row stays
        // unshown. The later service can pick it up because of that.
        offline.poll();
        EXPECT_EQ(offline.inFlight(), 0);
        EXPECT_EQ(offline.unshownCount(), 1);
        EXPECT_FALSE(offline.handOverToHelper(QStringLiteral("/bin/false")));
    }
    // Qt keeps named connections until they are removed, so the name is released once the service
    // using it is gone.
    QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));

    service = makeService(); // a later run with a bus shows it
    pollAt(now);
    ASSERT_EQ(server->shown().size(), 1u);
    EXPECT_EQ(server->shown()[0].summary, QStringLiteral("kept"));
}

TEST(NotificationScheduleTest, AClaimOfAProcessThatDiedIsGivenBackAfterTheStaleTime) {
    QTemporaryDir dir;
    NotificationSchedule schedule(dir.filePath(QStringLiteral("notifications.sqlite")));
    ASSERT_TRUE(schedule.isPersistent());
    schedule.add(reminder(1, QStringLiteral("a"), 1000));
    // claimDue takes two times: 2000 decides which rows are due, and this one dates the claim.
    // They are independent, so the age of a claim can be tested without moving the schedule's
    // time.
    const qint64 real = 5'000'000;
    ASSERT_EQ(schedule.claimDue(2000, real).size(), 1);
    EXPECT_TRUE(schedule.claimDue(2000, real + 1000).isEmpty()) << "claimed once only";

    NotificationSchedule other(dir.filePath(QStringLiteral("notifications.sqlite"))); // another process
    // One millisecond before the stale time the claim still belongs to the first schedule; one
    // millisecond after it, the row can be claimed again.
    EXPECT_TRUE(other.claimDue(2000, real + NotificationSchedule::kStaleClaimMs - 1).isEmpty());
    const auto again = other.claimDue(2000, real + NotificationSchedule::kStaleClaimMs + 1);
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again[0].notification.title, QStringLiteral("a"));
    // Marking a key that doesn't exist reports false, so a caller can tell that no row was
    // updated.
    EXPECT_FALSE(schedule.markShown(again[0].key + 100, 1));
    EXPECT_TRUE(other.markShown(again[0].key, 42));
    // Read through the first schedule, the id stored by the second is visible, so entries reflect
    // the shared file.
    EXPECT_EQ(schedule.entries()[0].serverId, 42u);
}

// The vextorn-notifier helper, as a real process on the test's bus, with the real clock.
class NotifierHelperTest : public NotificationFixture {
protected:
    void SetUp() override {
        NotificationFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The helper runs on real time, so the service made with the 2024 clock is replaced. now
        // is set to the present before the new one is built, and the manual clock is then removed
        // with an empty function.
        service.reset();
        now = QDateTime::currentMSecsSinceEpoch();
        service = makeService();
        service->setClock({});
        service->registerChannel({QStringLiteral("Chanel_id"), QStringLiteral("Default_name"),
                                  QStringLiteral("default_description"), Importance::High});
    }
    void TearDown() override {
        // The helper is ended while its bus and the data folder still exist.
        reminders_testing::PrivateBus::end(helper);
        NotificationFixture::TearDown();
    }

    void startHelper() {
        // The helper gets the same data folder as the app's service; the schedule reaches it
        // through the files there. A failed ASSERT leaves only this function.
        ASSERT_TRUE(
            bus.start(helper, QStringLiteral(VEXTORN_NOTIFIER), {QStringLiteral("--data-dir"), dataDir()}));
    }
    // Waits for the helper to end by itself, serving the test's server meanwhile.
    int helperExit(int timeoutMs = 10'000) {
        // waitUntil keeps the event loop turning, which the recording server needs to answer the
        // helper's calls. A plain blocking wait would leave the helper without replies. If the
        // time runs out the result is -1, so a test expecting 0 fails.
        if (!waitUntil([&] { return helper.state() == QProcess::NotRunning; }, timeoutMs))
            return -1;
        return helper.exitCode();
    }

    QProcess helper;
};

TEST_F(NotifierHelperTest, ShowsWhatTheClosedAppScheduledAtItsTimeAndEnds) {
    // The server stamps real time from here on.
    server.reset();
    // The fixture's server stamps with now, which stands still here. With real stamps, atMs can be
    // compared with the fire time to show that nothing came early.
    server = std::make_unique<reminders_testing::RecordingNotificationServer>(
        bus.connect(QStringLiteral("server")), [] { return QDateTime::currentMSecsSinceEpoch(); });
    ASSERT_TRUE(server->isRegistered());
    const qint64 fireAt = QDateTime::currentMSecsSinceEpoch() + 1500;
    service->schedule(reminder(7, QStringLiteral("Vextorn 7"), fireAt));
    service->schedule(reminder(7, QStringLiteral("Vextorn"), fireAt));
    // The service must be gone before the helper starts, since a helper that finds a running app
    // leaves the notifications to it.
    service.reset(); // the app quits

    startHelper();
    ASSERT_TRUE(waitUntil([&] { return server->shown().size() == 2u; }, 10'000));
    for (const auto &shown : server->shown())
        EXPECT_GE(shown.atMs, fireAt);
    EXPECT_EQ(server->shown()[0].summary, QStringLiteral("Vextorn 7"));
    EXPECT_EQ(server->shown()[1].summary, QStringLiteral("Vextorn"));
    EXPECT_EQ(helperExit(), 0) << "ends when nothing is left";

    service = makeService();
    EXPECT_EQ(service->unshownCount(), 0);
    EXPECT_EQ(server->shown().size(), 2u) << "shown once only";
}

TEST_F(NotifierHelperTest, LeavesTheNotificationsToARunningAppAndToAnEarlierHelper) {
    // Ten minutes is far beyond the ten seconds helperExit waits, so a helper that stayed to wait
    // for this notification would give -1 and not 0.
    service->schedule(reminder(1, QStringLiteral("later"), QDateTime::currentMSecsSinceEpoch() + 600'000));
    ASSERT_TRUE(service->holdsRoleLock());
    startHelper(); // the app still runs
    EXPECT_EQ(helperExit(), 0);

    service.reset(); // the app quits, but another helper holds the folder
    // The test takes the helper's own lock file, which is enough to look like an earlier helper at
    // work. tryLock(0) does not wait, so the test fails at once if the lock is still held.
    QLockFile other(dataDir() + QLatin1Char('/') + QLatin1String(NotificationService::kHelperLockFile));
    ASSERT_TRUE(other.tryLock(0));
    startHelper();
    EXPECT_EQ(helperExit(), 0);
    EXPECT_TRUE(server->shown().empty());
}
