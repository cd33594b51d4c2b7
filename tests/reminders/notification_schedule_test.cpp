/*
 * Opens schedule files whose content was written or altered by plain SQLite and checks what
 * NotificationSchedule makes of them. Each test prepares a file, closes it, and then opens it
 * through the class, since loading is the step that adds columns and repairs states. The results
 * are read back through entries, counts, claims and withdrawals.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QDateTime>
#include <QTemporaryDir>

#include "platform/notifications/notification_schedule.h"
#include "support/scene_harness.h"

using platform::NotificationSchedule;
using platform::NotificationState;
using testing_support::LogRecorder;

namespace {

// Writes a schedule file with SQLite alone, as earlier versions left it.
void writeFile(const QString &path, std::initializer_list<const char *> statements) {
    // The ASSERTs need a void function and leave only this helper, not the calling test.
    // sqlite3_open creates the file if there is none, so the helper can both build a new file and
    // change an existing one.
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    for (const char *sql : statements)
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    // Closing the last connection to a WAL file moves its content into the main database file, so
    // the schedule starts from a complete one.
    sqlite3_close(db);
}

constexpr const char *kChannels = "CREATE TABLE channels (id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, "
                                  "description TEXT NOT NULL, importance INTEGER NOT NULL)";
// The notifications table before notifications had buttons (no actions, no open).
constexpr const char *kFirstNotifications =
    "CREATE TABLE notifications (key INTEGER PRIMARY KEY AUTOINCREMENT, number INTEGER NOT NULL, title TEXT "
    "NOT NULL, body TEXT NOT NULL, fire_at INTEGER NOT NULL, show_timestamp INTEGER NOT NULL, small_icon "
    "TEXT "
    "NOT NULL, channel TEXT NOT NULL, state INTEGER NOT NULL DEFAULT 0, claimed_at INTEGER NOT NULL DEFAULT "
    "0, "
    "server_id INTEGER NOT NULL DEFAULT 0)";

} // namespace

// A file of the first version: its rows keep their states, it gains the buttons' columns, and it
// takes new rows; the states are the numbers 0 pending, 1 sending, 2 shown.
TEST(NotificationScheduleFile, AFileOfTheFirstVersionLoadsWithItsStates) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notifications.sqlite"));
    const qint64 soon = QDateTime::currentMSecsSinceEpoch() + 60'000;
    // A single arg() call fills every %1, so the fire times and the two nonzero claim times are
    // all equal to soon. The bytes are kept in a named variable because the statement list below
    // holds only a pointer to them.
    const QByteArray rows =
        QStringLiteral("INSERT INTO notifications(number, title, body, fire_at, show_timestamp, small_icon, "
                       "channel, state, claimed_at, server_id) VALUES "
                       "(7, 'Vextorn 7', 'Buy milk', %1, 1, 'icon_1', 'Chanel_id', 0, 0, 0), "
                       "(8, 'Vextorn 8', 'Sent', %1, 1, 'icon_1', 'Chanel_id', 1, %1, 0), "
                       "(9, 'Vextorn 9', 'On the desktop', %1, 1, 'icon_1', 'Chanel_id', 2, %1, 41)")
            .arg(soon)
            .toUtf8();
    writeFile(path, {"PRAGMA journal_mode=WAL", kChannels, kFirstNotifications,
                     "CREATE INDEX notifications_due ON notifications(state, fire_at)",
                     "INSERT INTO channels VALUES('Chanel_id', 'Default_name', 'default_description', 4)",
                     rows.constData()});

    // Opening the file is the upgrade: the old table has no actions column, yet the entries below
    // read as having no actions.
    NotificationSchedule schedule(path);
    ASSERT_TRUE(schedule.isPersistent());
    const auto entries = schedule.entries();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].state, NotificationState::Pending);
    EXPECT_EQ(entries[0].notification.text, QStringLiteral("Buy milk"));
    EXPECT_TRUE(entries[0].notification.actions.isEmpty());
    EXPECT_EQ(entries[1].state, NotificationState::Sending);
    EXPECT_EQ(entries[2].state, NotificationState::Shown);
    EXPECT_EQ(entries[2].serverId, 41u);
    EXPECT_EQ(schedule.channel(QStringLiteral("Chanel_id"))->importance, platform::Importance::High);
    // Pending and sending rows both count as unshown, so 7 and 8 count and the shown 9 does not.
    EXPECT_EQ(schedule.unshownCount(), 2);
    EXPECT_EQ(schedule.nextFireTime(), soon);

    platform::Notification n;
    n.number = 10;
    n.fireTimeMs = soon;
    n.actions = {QStringLiteral("done"), QStringLiteral("Done")};
    // The key continues above those of the old rows. A repeated key could make one notification's
    // result land on another.
    ASSERT_GT(schedule.add(n), entries[2].key);
    EXPECT_EQ(schedule.rowsOf(10).value(0).notification.actions, n.actions);
    // Withdrawing a shown row hands back the server's id, 41, which the caller needs to close it
    // on the desktop.
    EXPECT_EQ(schedule.withdraw(9).shownServerIds, QList<uint>{41});
}

// A state number no version writes is logged and made Pending: otherwise the row would never be
// claimed and never count as shown.
TEST(NotificationScheduleFile, AnUnknownStateIsMadePendingAndShown) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notifications.sqlite"));
    {
        // The inner block closes the schedule before the state is changed behind its back, so the
        // second one has to read the altered row from the file.
        NotificationSchedule schedule(path);
        platform::Notification n;
        n.number = 3;
        n.fireTimeMs = 1000;
        ASSERT_GE(schedule.add(n), 0);
    }
    writeFile(path, {"UPDATE notifications SET state = 7"});
    // The recorder has to exist before the schedule is opened, because the message is logged
    // during loading.
    LogRecorder log;
    NotificationSchedule schedule(path);
    EXPECT_TRUE(log.contains(QStringLiteral("1 notifications had an unknown state")));
    ASSERT_EQ(schedule.entries().size(), 1);
    EXPECT_EQ(schedule.entries()[0].state, NotificationState::Pending);
    // The row was due at 1000 and is claimed at 2000; the second argument is the separate time
    // stamp of the claim. Getting one row back shows that the repaired state really makes it
    // eligible.
    EXPECT_EQ(schedule.claimDue(2000, 5'000'000).size(), 1);
}
