/*
 * Keeps notifications in a schedule file and hands them to the desktop once their fire time has
 * come. Calls that add, withdraw or snooze change the schedule, then re-read the earliest fire
 * time into memory. A repeating timer drives poll(), which claims due rows and passes them to
 * send(); the desktop's answer comes back in a callback that marks the row shown or releases it
 * for another try. Button presses are matched to a row by desktop id before they go out as a
 * signal. At quit, handOverToHelper() stops the timers here and may start a helper process on the
 * same folder.
 */
#include "platform/notifications/notification_service.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include "toolkit/log.h"
#include "toolkit/wall_clock.h"

using toolkit::Log;

namespace platform {

namespace {

qint64 wallClockMs() {
    return toolkit::WallClock::nowMs();
}

} // namespace

// The clock is taken from m_options, not from the parameter, which has already been moved from.
// The schedule and the role locks also need m_options.dataDir, so m_options has to stay the first
// of these members.
NotificationService::NotificationService(Options options)
    : m_options(std::move(options)), m_clock(m_options.clock ? m_options.clock : wallClockMs),
      m_schedule(m_options.dataDir + QLatin1Char('/') + QLatin1String(kScheduleFile)),
      m_desktop(m_options.bus ? *m_options.bus : QDBusConnection::sessionBus()),
      m_roles(m_options.dataDir, m_options.role) {
    s_instance = this;
    if (!m_desktop.isConnected())
        Log::warning(
            QStringLiteral("Notifications: no session D-Bus (%1); notifications stay scheduled and are "
                           "shown when the app or vextorn-notifier runs with one")
                .arg(m_desktop.connectionError()));
    // The desktop reports presses and closes of every program's notifications; the schedule knows
    // which ids are this folder's.
    connect(&m_desktop, &DesktopNotifications::actionInvoked, this, &NotificationService::onActionInvoked);
    connect(&m_desktop, &DesktopNotifications::closed, this,
            [this](uint serverId) { m_schedule.markClosed(serverId); });
    // Taken before the first read of the fire time: a commit by another process between the two
    // calls then shows up as a changed version in poll() and causes a re-read.
    m_dataVersion = m_schedule.dataVersion();
    refreshNextDue();
    if (m_options.pollIntervalMs > 0) {
        connect(&m_timer, &QTimer::timeout, this, &NotificationService::poll);
        m_timer.start(m_options.pollIntervalMs);
        m_dueTimer.setSingleShot(true);
        m_dueTimer.setTimerType(Qt::PreciseTimer);
        connect(&m_dueTimer, &QTimer::timeout, this, &NotificationService::poll);
    }
}

NotificationService::~NotificationService() {
    if (s_instance == this)
        s_instance = nullptr;
}

qint64 NotificationService::currentTimeMs() {
    return s_instance ? s_instance->nowMs() : wallClockMs();
}

// An empty function puts the wall clock back, so m_clock can always be called.
void NotificationService::setClock(std::function<qint64()> clock) {
    m_clock = clock ? std::move(clock) : wallClockMs;
}

void NotificationService::registerChannel(const NotificationChannel &channel) {
    if (channel.id.isEmpty()) {
        Log::warning(QStringLiteral("Notifications: a channel needs an id; not registered"));
        return;
    }
    m_schedule.saveChannel(channel);
}

// An unregistered channel only causes a warning; the notification is stored all the same. The data
// version reacts only to other connections, so this process's own insert needs the explicit
// refreshNextDue().
qint64 NotificationService::schedule(const Notification &notification) {
    if (!notification.channel.isEmpty() && !m_schedule.channel(notification.channel))
        Log::warning(QStringLiteral("Notifications: channel %1 is not registered; notification %2 is shown "
                                    "with normal urgency")
                         .arg(notification.channel)
                         .arg(notification.number));
    const qint64 key = m_schedule.add(notification);
    if (key < 0)
        return -1;
    refreshNextDue();
    // poll() leaves a running due timer alone. If it were armed for 800 ms from now and the new
    // row were due in 200 ms, the new row would be late without this stop.
    m_dueTimer.stop(); // poll() arms it again for the earliest fire time
    poll();            // a fire time already passed is shown now
    return key;
}

// A row still being sent has no desktop id to close yet. Its removal makes markShown() return
// false when the answer arrives, and send() closes the notification then.
int NotificationService::withdraw(int number) {
    const NotificationSchedule::Withdrawal w = m_schedule.withdraw(number);
    for (uint serverId : w.shownServerIds)
        m_desktop.close(serverId);
    refreshNextDue();
    return w.rows;
}

int NotificationService::snooze(int number, qint64 delayMs) {
    // Read before the withdrawal, which deletes these rows; adding the new rows first would not
    // work either, as withdraw() would remove them by the same number.
    const QList<ScheduledNotification> rows = m_schedule.rowsOf(number);
    withdraw(number);
    // One fire time for all the rows, on the service's clock: at 1,000,000 ms with a delay of
    // 600,000 they are all due at 1,600,000. Rows that were still pending move to that time too.
    const qint64 at = nowMs() + delayMs;
    int armed = 0;
    for (ScheduledNotification row : rows) {
        row.notification.fireTimeMs = at;
        if (m_schedule.add(row.notification) >= 0)
            ++armed;
    }
    refreshNextDue();
    m_dueTimer.stop();
    Log::info(QStringLiteral("Notifications: %1 snoozed until %2")
                  .arg(number)
                  .arg(QDateTime::fromMSecsSinceEpoch(at).toString(Qt::ISODate)));
    return armed;
}

void NotificationService::onActionInvoked(uint serverId, const QString &key) {
    const std::optional<ScheduledNotification> row = m_schedule.shownByServerId(serverId);
    if (!row)
        return; // another program's notification, or one withdrawn meanwhile
    Log::info(QStringLiteral("Notifications: \"%1\" pressed on notification %2")
                  .arg(key)
                  .arg(row->notification.number));
    emit actionInvoked(row->notification.number, key, row->notification.channel);
}

void NotificationService::poll() {
    m_roles.retake();
    const qint64 version = m_schedule.dataVersion();
    // Another process has committed to the file, so the fire time in memory may be out of date.
    if (version != m_dataVersion) {
        m_dataVersion = version;
        refreshNextDue();
    }
    const qint64 now = nowMs();
    // After a failed delivery the retry time holds back every row, not just the failed one. With a
    // failure at 100,000 ms and a delay of 30,000, a row due at 105,000 waits until 130,000.
    const qint64 dueAt = m_nextDue ? std::max(*m_nextDue, m_retryAtMs) : 0;
    if (!m_nextDue || now < dueAt || !busConnected()) {
        // Shown on the millisecond rather than at the next poll.
        if (m_nextDue && busConnected() && m_timer.isActive() && dueAt - now < m_options.pollIntervalMs &&
            !m_dueTimer.isActive())
            m_dueTimer.start(int(dueAt - now));
        return;
    }
    // Due rows are chosen by the service's clock, which may be replaced, but the claim is stamped
    // with the wall clock because other processes judge its age. If the write lock is taken the
    // list is empty, and the rows stay due for the next poll.
    const QList<ScheduledNotification> due = m_schedule.claimDue(now, wallClockMs());
    for (const ScheduledNotification &row : due)
        send(row);
    refreshNextDue();
}

void NotificationService::refreshNextDue() {
    m_nextDue = m_schedule.nextFireTime();
}

// The callback holds its own copy of the row, since the list in poll() is gone by the time a later
// answer arrives. An unknown channel gives default importance.
void NotificationService::send(const ScheduledNotification &row) {
    const std::optional<NotificationChannel> channel = m_schedule.channel(row.notification.channel);
    ++m_inFlight;
    m_desktop.notify(
        row.notification, channel ? channel->importance : Importance::Default,
        iconPath(row.notification.smallIcon), [this, row](bool shown, uint serverId, const QString &error) {
            --m_inFlight;
            if (!shown) {
                // The row becomes pending again, so the refresh below picks up its old fire time;
                // m_retryAtMs is what keeps the next poll from sending it at once.
                m_schedule.release(row.key);
                ++m_failureStreak;
                m_retryAtMs = nowMs() + m_options.retryDelayMs;
                Log::warning(QStringLiteral("Notification %1 not shown (%2); it stays pending and is "
                                            "tried again in %3 s")
                                 .arg(row.notification.number)
                                 .arg(error)
                                 .arg(m_options.retryDelayMs / 1000));
                refreshNextDue();
                emit deliveryFailed(row.key, row.notification.number, error);
                return;
            }
            m_failureStreak = 0;
            if (!m_schedule.markShown(row.key, serverId))
                m_desktop.close(serverId); // withdrawn while it was on its way
            emit delivered(row.key, row.notification.number, serverId);
        });
}

QString NotificationService::iconPath(const QString &name) {
    if (name.isEmpty())
        return {};
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    const QString resource = QStringLiteral(":/vextorn/notifications/icons/%1.png").arg(name);
    // The name becomes part of a resource path and a file path, so names with slashes or dots are
    // refused before the copy.
    if (!plainName.match(name).hasMatch() || !QFile::exists(resource)) {
        Log::warning(
            QStringLiteral("Notifications: the app ships no icon named %1; shown without an icon").arg(name));
        return {};
    }
    // The desktop reads icons from files, so the shipped one is copied into the data folder.
    const QString target = m_options.dataDir + QStringLiteral("/icons/%1.png").arg(name);
    QFile source(resource);
    // An equal byte size counts as already copied. A missing target has size 0, so it is written.
    if (QFileInfo(target).size() == source.size())
        return target;
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QSaveFile writes to a temporary file and renames it on commit, so the desktop never reads a
    // half-written icon.
    QSaveFile out(target);
    if (!source.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) ||
        out.write(source.readAll()) < 0 || !out.commit()) {
        Log::warning(QStringLiteral("Notifications: icon %1 cannot be written to %2; shown without an icon")
                         .arg(name, target));
        return {};
    }
    return target;
}

QString NotificationService::findHelper() {
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/vextorn-notifier");
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QStandardPaths::findExecutable(QStringLiteral("vextorn-notifier"));
}

bool NotificationService::handOverToHelper(const QString &program) {
    // Answers still on their way decide whether a row counts as shown.
    m_desktop.waitForAnswers();
    // With both timers stopped and the role let go, no timed poll claims rows here while the
    // helper takes over. The timers stay stopped even when no helper is started.
    m_timer.stop();
    m_dueTimer.stop();
    m_roles.letGo();
    const int left = unshownCount();
    // Shown notifications with live buttons are reason enough for a helper: with nothing left to
    // show, one whose fire time was 11 hours ago still starts it, one from 13 hours ago does not.
    if (left == 0 && openWithActions(kActionWindowMs) == 0)
        return false;
    if (!busConnected()) {
        Log::info(
            QStringLiteral("Notifications: %1 still to come; without a session D-Bus they are shown at the "
                           "next start")
                .arg(left));
        return false;
    }
    const QString helper = program.isEmpty() ? findHelper() : program;
    if (helper.isEmpty()) {
        Log::warning(
            QStringLiteral("Notifications: vextorn-notifier not found; %1 notifications are shown at the "
                           "next start")
                .arg(left));
        return false;
    }
    QProcess process;
    process.setProgram(helper);
    process.setArguments({QStringLiteral("--data-dir"), m_options.dataDir});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    // QProcess truncates this file by default, so it holds the output of the latest helper only.
    process.setStandardErrorFile(m_options.dataDir + QLatin1Char('/') + QLatin1String(kHelperLogFile));
    qint64 pid = 0;
    if (!process.startDetached(&pid)) {
        Log::warning(
            QStringLiteral("Notifications: %1 cannot be started (%2); %3 notifications are shown at the "
                           "next start")
                .arg(helper, process.errorString())
                .arg(left));
        return false;
    }
    Log::info(QStringLiteral("Notifications: %1 still to come; vextorn-notifier (pid %2) shows them")
                  .arg(left)
                  .arg(pid));
    return true;
}

} // namespace platform
