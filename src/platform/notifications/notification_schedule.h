#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "platform/notifications/notification.h"
#include "platform/sqlite_database.h"
#include "platform/sqlite_statement.h"

namespace platform {

// The lasting list of notifications and channels: one SQLite file ("notifications.sqlite" in the
// persistent data folder, WAL mode) shared by the app and the vextorn-notifier helper. Every change
// is one committed transaction, so a notification survives the app being closed or killed.
//
// Handing a notification to the desktop is a claim: claimDue() moves due rows from Pending to
// Sending inside one write transaction, so of two processes polling the same file only one ever
// gets a given row. A claim left by a process that died while sending is given back after
// kStaleClaimMs, so that notification is shown late rather than lost. NotificationRoles lists
// every rule by which the two processes share the file.
//
// A file that cannot be opened is left untouched; the schedule then lives in memory for this run
// and says so in the log.
class NotificationSchedule {
public:
    // A claim older than this (real milliseconds) belongs to a process that ended mid-send; the
    // desktop call itself gives up after 5 s.
    static constexpr qint64 kStaleClaimMs = 120'000;
    // Shown rows are kept this long after their fire time, so a withdrawal can still close them.
    static constexpr qint64 kKeepShownMs = 30LL * 24 * 3600 * 1000;

    explicit NotificationSchedule(const QString &filePath);
    ~NotificationSchedule();
    NotificationSchedule(const NotificationSchedule &) = delete;
    NotificationSchedule &operator=(const NotificationSchedule &) = delete;

    bool isPersistent() const { return m_persistent; }
    bool isOpen() const { return m_db.isOpen(); }

    bool saveChannel(const NotificationChannel &channel);
    std::optional<NotificationChannel> channel(const QString &id) const;

    // The new row's key, or -1 when it could not be stored (logged).
    qint64 add(const Notification &notification);

    // Removes every row whose number is given, in any state, and returns the desktop ids of those
    // already shown (to be closed). rows counts all removed rows.
    struct Withdrawal {
        int rows = 0;
        QList<uint> shownServerIds;
    };
    Withdrawal withdraw(int number);

    // Claims every Pending row due at nowMs (fire time <= nowMs), oldest first. realNowMs is the
    // wall clock, used for the claim stamp and for giving back stale claims. Empty when another
    // process holds the write lock at this moment (the caller tries again later).
    QList<ScheduledNotification> claimDue(qint64 nowMs, qint64 realNowMs);
    // A claimed row reached the desktop: false when it was withdrawn meanwhile.
    bool markShown(qint64 key, uint serverId);
    // A claimed row could not be shown: it is Pending again.
    void release(qint64 key);

    // The earliest fire time of a Pending row.
    std::optional<qint64> nextFireTime() const;
    // Rows not yet shown (Pending or Sending).
    int unshownCount() const;
    QList<ScheduledNotification> entries() const;

    // The shown row the desktop knows by this id (its buttons were pressed), if any.
    std::optional<ScheduledNotification> shownByServerId(uint serverId) const;
    // The desktop closed it: its buttons can no longer be pressed.
    void markClosed(uint serverId);
    // Shown rows with actions still on the desktop, shown (fire time) at or after shownSinceMs.
    int openWithActions(qint64 shownSinceMs) const;
    // Every row with this number, in the order they were added.
    QList<ScheduledNotification> rowsOf(int number) const;

    // Changes when another connection (another process) commits to the file.
    qint64 dataVersion() const;

private:
    bool addColumnsOfActions();
    void mendUnknownStates();
    void openAt(const QString &path);
    // Prepares sql and binds the states it names (:pending, :sending, :shown) to their stored numbers.
    SqliteStatement statement(const char *sql) const;

    SqliteDatabase m_db{QStringLiteral("Notification schedule")};
    bool m_persistent = false;
    QString m_path;
};

} // namespace platform
