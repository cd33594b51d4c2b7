// The buttons of a reminder on a private D-Bus with a recording notification server: the signals
// the desktop sends reach the schedule's owner, Snooze re-arms once, and vextorn-notifier answers
// Done and Snooze while the app is closed, through the same schedule and the app's store.

#include <memory>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QProcess>
#include <QSignalSpy>

#include <sqlite3.h>

#include "notification_fixture.h"
#include "platform/notifications/notification_schedule.h"
#include "platform/notifications/reminder_notification.h"
#include "platform/platform.h"
#include "support/scene_harness.h"
#include "todo/date_time_text.h"
#include "todo/todo_data.h"
#include "todo/todo_reminders.h"

using platform::Importance;
using platform::NotificationService;
using platform::NotificationState;
using platform::ReminderNotification;
using reminders_testing::NotificationFixture;
using testing_support::waitUntil;
using Keys = todo::TodoData::DataKeys;

namespace {

const QStringList kButtons{QStringLiteral("done"),          QStringLiteral("Done"), QStringLiteral("snooze"),
                           QStringLiteral("Snooze 10 min"), QStringLiteral("open"), QStringLiteral("Open")};

class ReminderActionsTest : public NotificationFixture {
protected:
    void SetUp() override {
        NotificationFixture::SetUp();
        if (HasFatalFailure())
            return;
        service->registerChannel({QStringLiteral("Chanel_id"), QStringLiteral("Default_name"),
                                  QStringLiteral("default_description"), Importance::High});
    }
    // The two notifications of a to-do's reminder, as the row arms them.
    void arm(int id, qint64 atMs) {
        service->schedule(ReminderNotification::Make(id, QStringLiteral("Vextorn %1").arg(id),
                                                     QStringLiteral("Buy milk"), atMs));
        service->schedule(
            ReminderNotification::Make(id, QStringLiteral("Vextorn"), QStringLiteral("Buy milk"), atMs));
    }
};

TEST_F(ReminderActionsTest, BothNotificationsCarryTheButtonsAndAPressIsReportedByItsToDo) {
    arm(7, now);
    arm(8, now);
    settle();
    ASSERT_EQ(server->shown().size(), 4u);
    for (const auto &shown : server->shown())
        EXPECT_EQ(shown.actions, kButtons) << qPrintable(shown.summary);

    QSignalSpy pressed(service.get(), &NotificationService::actionInvoked);
    server->invoke(server->shown()[2].id, QStringLiteral("done"));
    server->invoke(999, QStringLiteral("done")); // another program's notification
    ASSERT_TRUE(waitUntil([&] { return pressed.size() >= 1; }));
    QCoreApplication::processEvents();
    ASSERT_EQ(pressed.size(), 1);
    EXPECT_EQ(pressed[0][0].toInt(), 8);
    EXPECT_EQ(pressed[0][1].toString(), QStringLiteral("done"));
    EXPECT_EQ(pressed[0][2].toString(), QStringLiteral("Chanel_id"));
}

TEST_F(ReminderActionsTest, SnoozeClosesBothAndShowsThemOnceTenMinutesLater) {
    arm(7, now);
    settle();
    ASSERT_EQ(server->shown().size(), 2u);
    const qint64 pressedAt = now + 30'000;
    now = pressedAt;
    EXPECT_EQ(todo::TodoReminders::Handle(*service, 7, QStringLiteral("snooze")),
              todo::TodoReminders::Outcome::Snoozed);
    EXPECT_TRUE(waitUntil([&] { return server->closed().size() == 2u; }));
    pollAt(pressedAt + ReminderNotification::kSnoozeMs - 1);
    EXPECT_EQ(server->shown().size(), 2u);
    pollAt(pressedAt + ReminderNotification::kSnoozeMs);
    ASSERT_EQ(server->shown().size(), 4u);
    EXPECT_EQ(server->shown()[2].summary, QStringLiteral("Vextorn 7"));
    EXPECT_EQ(server->shown()[3].summary, QStringLiteral("Vextorn"));
    EXPECT_EQ(server->shown()[3].body, QStringLiteral("Buy milk"));
    pollAt(pressedAt + 3 * ReminderNotification::kSnoozeMs);
    EXPECT_EQ(server->shown().size(), 4u) << "once";
}

// With the app closed, vextorn-notifier shows a weekly to-do's reminder (15 minutes before), stays
// while its buttons are on the desktop, and answers them: Snooze puts it back in the schedule for
// ten minutes later, Done moves the to-do to next week in the app's store and arms the next
// reminder; it ends once the desktop has closed what it showed.
class HelperActionsTest : public ReminderActionsTest {
protected:
    void SetUp() override {
        ReminderActionsTest::SetUp();
        if (HasFatalFailure())
            return;
        server.reset();
        server = std::make_unique<reminders_testing::RecordingNotificationServer>(
            bus.connect(QStringLiteral("server")), [] { return QDateTime::currentMSecsSinceEpoch(); });
        ASSERT_TRUE(server->isRegistered());
        service->setClock({});
    }
    void TearDown() override {
        reminders_testing::PrivateBus::end(helper);
        ReminderActionsTest::TearDown();
    }
    void startHelper() {
        ASSERT_TRUE(
            bus.start(helper, QStringLiteral(VEXTORN_NOTIFIER), {QStringLiteral("--data-dir"), dataDir()}));
    }
    // What the app's store holds for the key, read afresh from the file. Opened for reading and
    // writing although it only reads: after the helper's last connection closed the write-ahead
    // log is gone, and a read-only connection cannot make the shared-memory file again.
    QString stored(Keys key, int id) {
        sqlite3 *db = nullptr;
        QString value;
        const QByteArray path = (dataDir() + QStringLiteral("/prefs.sqlite")).toUtf8();
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db, 2000); // the helper may be writing at this moment
            sqlite3_stmt *s = nullptr;
            const QByteArray k = todo::TodoData::_get_data_key(key, id).toUtf8();
            if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr) ==
                    SQLITE_OK &&
                sqlite3_bind_text(s, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
                sqlite3_step(s) == SQLITE_ROW)
                value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
            sqlite3_finalize(s);
        }
        sqlite3_close(db);
        return value;
    }
    QList<platform::ScheduledNotification> pending() {
        QList<platform::ScheduledNotification> out;
        for (const auto &row : service->scheduleStore().entries())
            if (row.state == NotificationState::Pending)
                out << row;
        return out;
    }

    QProcess helper;
};

TEST_F(HelperActionsTest, SnoozeAndDoneWhileTheAppIsClosed) {
    // A weekly to-do due in 15 minutes and 2 seconds, reminded 15 minutes before.
    QDateTime due = QDateTime::currentDateTime().addSecs(15 * 60 + 2);
    due = due.addMSecs(-due.time().msec()); // the store keeps whole seconds
    {
        platform::Platform app(platform::Folders::resolve(dataDir()), false);
        todo::TodoData t(1);
        ASSERT_TRUE(t.UpdateTodoTime(due) && t.UpdateCreate() && t.UpdateTitle(QStringLiteral("Buy milk")));
        ASSERT_TRUE(t.UpdateRepeat(QStringLiteral("FREQ=WEEKLY"), due));
        ASSERT_TRUE(t.UpdateRemindOffset(todo::TodoData::RemindOffset::Minutes15));
        ASSERT_TRUE(t.UpdateIsNotify(true));
        todo::TodoReminders::Arm(*service, t);
    }
    ASSERT_EQ(pending().size(), 2);
    service.reset(); // the app quits
    startHelper();
    ASSERT_TRUE(waitUntil([&] { return server->shown().size() == 2u; }, 10'000));
    EXPECT_EQ(server->shown()[0].actions, kButtons);

    service = makeService(NotificationService::Role::Helper); // a reader of the schedule only
    service->setClock({});
    const qint64 pressedAt = QDateTime::currentMSecsSinceEpoch();
    server->invoke(server->shown()[1].id, QStringLiteral("snooze"));
    ASSERT_TRUE(waitUntil([&] { return pending().size() == 2; }, 5000));
    for (const auto &row : pending()) {
        EXPECT_GE(row.notification.fireTimeMs, pressedAt + ReminderNotification::kSnoozeMs);
        EXPECT_LT(row.notification.fireTimeMs, pressedAt + ReminderNotification::kSnoozeMs + 5000);
    }
    EXPECT_TRUE(waitUntil([&] { return server->closed().size() == 2u; }, 5000));
    EXPECT_EQ(helper.state(), QProcess::Running) << "stays for the snoozed reminder";

    // Shown again (here at once, as if ten minutes had passed), then ticked done from it.
    QList<platform::ScheduledNotification> again = pending();
    {
        platform::NotificationSchedule schedule(dataDir() + QStringLiteral("/notifications.sqlite"));
        schedule.withdraw(1);
        for (auto row : again) {
            row.notification.fireTimeMs = QDateTime::currentMSecsSinceEpoch();
            schedule.add(row.notification);
        }
    }
    ASSERT_TRUE(waitUntil([&] { return server->shown().size() == 4u; }, 10'000));
    server->invoke(server->shown()[2].id, QStringLiteral("done"));
    const QString nextWeek = todo::DateTimeText::Format(due.addDays(7));
    ASSERT_TRUE(waitUntil([&] { return stored(Keys::TodoTime, 1) == nextWeek; }, 5000));
    EXPECT_EQ(stored(Keys::Done, 1), QString()) << "a repeating to-do stays open";
    EXPECT_FALSE(stored(Keys::DoneTime, 1).isEmpty());
    ASSERT_TRUE(waitUntil([&] { return pending().size() == 2; }, 5000)) << [&] {
        QString rows;
        for (const auto &r : service->scheduleStore().entries())
            rows += QStringLiteral("[%1 %2 %3] ").arg(r.key).arg(int(r.state)).arg(r.notification.fireTimeMs);
        return rows.toStdString();
    }();
    for (const auto &row : pending())
        EXPECT_EQ(row.notification.fireTimeMs, due.addDays(7).addSecs(-15 * 60).toMSecsSinceEpoch());
}

TEST_F(HelperActionsTest, DoneOnAOneOffToDoAndTheHelperEndsOnceTheDesktopClosedItsButtons) {
    {
        platform::Platform app(platform::Folders::resolve(dataDir()), false);
        todo::TodoData t(3);
        ASSERT_TRUE(t.UpdateTodoTime(QDateTime::currentDateTime().addSecs(2)) && t.UpdateCreate());
        ASSERT_TRUE(t.UpdateIsNotify(true));
        todo::TodoReminders::Arm(*service, t);
    }
    service.reset();
    startHelper();
    ASSERT_TRUE(waitUntil([&] { return server->shown().size() == 2u; }, 10'000));
    // Nothing left to show, but its buttons are on the desktop.
    EXPECT_FALSE(waitUntil([&] { return helper.state() == QProcess::NotRunning; }, 2000));
    server->invoke(server->shown()[0].id, QStringLiteral("done"));
    ASSERT_TRUE(waitUntil([&] { return stored(Keys::Done, 3) == QLatin1String("True"); }, 5000));
    EXPECT_TRUE(waitUntil([&] { return server->closed().size() == 2u; }, 5000)) << "Done withdraws both";
    for (const auto &shown : server->shown())
        server->close(shown.id);
    ASSERT_TRUE(waitUntil([&] { return helper.state() == QProcess::NotRunning; }, 5000));
    EXPECT_EQ(helper.exitCode(), 0);
}

} // namespace
