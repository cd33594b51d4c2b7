#include "platform/notifications/notification_roles.h"

#include <QFileInfo>

#include "toolkit/log.h"

using toolkit::Log;

namespace platform {

namespace {

QString lockPath(const QString &dataDir, const char *file) {
    return dataDir + QLatin1Char('/') + QLatin1String(file);
}

} // namespace

NotificationRoles::NotificationRoles(const QString &dataDir, Role role)
    : m_dataDir(dataDir), m_role(role), m_lock(std::make_unique<QLockFile>(lockPath(
                                            dataDir, role == Role::App ? kAppLockFile : kHelperLockFile))) {
    m_lock->setStaleLockTime(0); // held for the whole run: only a dead owner makes it stale
    if (m_lock->tryLock(0) || role != Role::App)
        return;
    // A lock held by a live process means another app on this folder; a lock that cannot be made
    // at all (read-only, full or missing folder) says nothing of other processes.
    const QFileInfo folder(dataDir);
    if (m_lock->error() == QLockFile::LockFailedError && folder.isDir() && folder.isWritable())
        Log::info(QStringLiteral("Notifications: another Vextorn uses this data folder; both show from one "
                                 "schedule without showing anything twice"));
    else
        Log::warning(
            QStringLiteral("Notifications: the data folder %1 cannot be written; reminders that come "
                           "due are shown, but may be shown again at the next start")
                .arg(dataDir));
}

NotificationRoles::~NotificationRoles() = default;

void NotificationRoles::retake() {
    if (m_role == Role::App && !m_lock->isLocked())
        m_lock->tryLock(0);
}

bool NotificationRoles::appIsRunning() const {
    QLockFile probe(lockPath(m_dataDir, kAppLockFile));
    probe.setStaleLockTime(0);
    if (probe.tryLock(0)) {
        probe.unlock();
        return false;
    }
    return probe.error() == QLockFile::LockFailedError;
}

void NotificationRoles::letGo() {
    if (m_role == Role::App)
        m_lock->unlock();
}

} // namespace platform
