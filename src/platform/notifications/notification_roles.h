#pragma once

#include <memory>

#include <QLockFile>
#include <QString>

namespace platform {

// How the app and vextorn-notifier share the notifications of one data folder. Every rule that
// keeps the two processes correct is kept here or named here:
//
// 1. Who shows. The app, while it runs. vextorn-notifier only while no app runs on the folder: it
//    ends as soon as it sees the app lock held (appIsRunning()), and only one helper serves a
//    folder (the helper lock). The app holds its lock for its whole run and lets go of it at quit
//    (letGo()), just before it starts the helper (NotificationService::handOverToHelper).
// 2. Shown once. A row is claimed, Pending -> Sending, in one write transaction before it is
//    handed to the desktop, so of two processes polling the file only one gets it
//    (NotificationSchedule::claimDue). A claim does not wait for the other's lock: a busy file is
//    tried at the next poll.
// 3. Never lost. A row the desktop refused is Pending again (NotificationSchedule::release); a
//    claim older than NotificationSchedule::kStaleClaimMs belongs to a process that died while
//    sending and is given back.
// 4. Withdrawn on the way. A row withdrawn while its desktop call was answered is not marked shown
//    (NotificationSchedule::markShown refuses a row that is no longer Sending); the sender closes
//    what the desktop just showed.
// 5. Each sees the other's changes. The schedule's data version moves with every commit of the
//    other process; a poll then re-reads the next fire time it keeps in memory.
// 6. Buttons. The desktop reports a press to every listener; the app answers while it runs, the
//    helper only while no app runs (vextorn-notifier's main).
class NotificationRoles {
public:
    enum class Role { App, Helper };

    static constexpr const char *kAppLockFile = "notifications.app.lock";
    static constexpr const char *kHelperLockFile = "notifications.helper.lock";

    // Takes this role's lock in dataDir (logged when the app finds it held or cannot make it).
    NotificationRoles(const QString &dataDir, Role role);
    ~NotificationRoles();
    NotificationRoles(const NotificationRoles &) = delete;
    NotificationRoles &operator=(const NotificationRoles &) = delete;

    Role role() const { return m_role; }
    // This process holds its role's lock: for the helper, no other helper serves the folder.
    bool holdsLock() const { return m_lock->isLocked(); }
    // For the app at each poll: a helper that probed the app lock may have held it for a moment
    // while the app took it at start; taken again.
    void retake();
    // Whether an app process holds the folder's app lock (for the app: another one).
    bool appIsRunning() const;
    // The app at quit: lets go of its lock, so that a helper may serve the folder.
    void letGo();

private:
    QString m_dataDir;
    Role m_role;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace platform
