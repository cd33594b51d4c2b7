#include "platform/notifications/notification_service.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QVariantMap>

#include "toolkit/log.h"
#include "toolkit/wall_clock.h"

using toolkit::Log;

namespace platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
constexpr int kCallTimeoutMs = 5000; // a desktop that does not answer in 5 s counts as a failure

// freedesktop urgency levels: 0 low, 1 normal, 2 critical.
uchar urgencyOf(Importance importance) {
    switch (importance) {
    case Importance::Min:
    case Importance::Low:
        return 0;
    case Importance::Default:
    case Importance::High:
        return 1;
    case Importance::Max:
        return 2;
    }
    return 1;
}

qint64 wallClockMs() {
    return toolkit::WallClock::nowMs();
}

} // namespace

NotificationService::NotificationService(Options options)
    : m_options(std::move(options)), m_clock(m_options.clock ? m_options.clock : wallClockMs),
      m_schedule(m_options.dataDir + QLatin1Char('/') + QLatin1String(kScheduleFile)),
      m_bus(m_options.bus ? *m_options.bus : QDBusConnection::sessionBus()),
      m_roles(m_options.dataDir, m_options.role) {
    s_instance = this;
    m_busConnected = m_bus.isConnected();
    if (!m_busConnected)
        Log::warning(
            QStringLiteral("Notifications: no session D-Bus (%1); notifications stay scheduled and are "
                           "shown when the app or vextorn-notifier runs with one")
                .arg(m_bus.lastError().message()));

    if (m_busConnected) {
        queryCapabilities();
        // The desktop tells every listener which of its notifications were acted on or closed;
        // the schedule knows which ids are this folder's.
        m_bus.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                      SLOT(onActionInvoked(uint, QString)));
        m_bus.connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                      SLOT(onNotificationClosed(uint, uint)));
    }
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
    m_dueTimer.stop(); // poll() arms it again for the earliest fire time
    poll();            // a fire time already passed is shown now
    return key;
}

int NotificationService::withdraw(int number) {
    const NotificationSchedule::Withdrawal w = m_schedule.withdraw(number);
    for (uint serverId : w.shownServerIds)
        closeOnDesktop(serverId);
    refreshNextDue();
    return w.rows;
}

int NotificationService::snooze(int number, qint64 delayMs) {
    const QList<ScheduledNotification> rows = m_schedule.rowsOf(number);
    withdraw(number);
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

void NotificationService::onNotificationClosed(uint serverId, uint reason) {
    Q_UNUSED(reason);
    m_schedule.markClosed(serverId);
}

void NotificationService::poll() {
    m_roles.retake();
    const qint64 version = m_schedule.dataVersion();
    if (version != m_dataVersion) {
        m_dataVersion = version;
        refreshNextDue();
    }
    const qint64 now = nowMs();
    const qint64 dueAt = m_nextDue ? std::max(*m_nextDue, m_retryAtMs) : 0;
    if (!m_nextDue || now < dueAt || !m_busConnected) {
        // Shown on the millisecond rather than at the next poll.
        if (m_nextDue && m_busConnected && m_timer.isActive() && dueAt - now < m_options.pollIntervalMs &&
            !m_dueTimer.isActive())
            m_dueTimer.start(int(dueAt - now));
        return;
    }
    const QList<ScheduledNotification> due = m_schedule.claimDue(now, wallClockMs());
    for (const ScheduledNotification &row : due)
        send(row);
    refreshNextDue();
}

void NotificationService::refreshNextDue() {
    m_nextDue = m_schedule.nextFireTime();
}

void NotificationService::send(const ScheduledNotification &row) {
    const Notification &n = row.notification;
    const std::optional<NotificationChannel> channel = m_schedule.channel(n.channel);
    const QString icon = iconPath(n.smallIcon);
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"),
                 QVariant::fromValue(urgencyOf(channel ? channel->importance : Importance::Default)));
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("vextorn"));
    if (!icon.isEmpty())
        hints.insert(QStringLiteral("image-path"), QUrl::fromLocalFile(icon).toString());
    hints.insert(QStringLiteral("x-vextorn-number"), n.number);
    hints.insert(QStringLiteral("x-vextorn-channel"), n.channel);

    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    call << QStringLiteral("Vextorn") << uint(0) << icon << n.title
         << (m_bodyMarkup ? n.text.toHtmlEscaped() : n.text) << n.actions << hints << int(-1);
    ++m_inFlight;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, row](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        --m_inFlight;
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isError()) {
            m_schedule.release(row.key);
            ++m_failureStreak;
            m_retryAtMs = nowMs() + m_options.retryDelayMs;
            const QString error = reply.error().name() + QStringLiteral(": ") + reply.error().message();
            Log::warning(
                QStringLiteral("Notification %1 not shown (%2); it stays pending and is tried again in %3 s")
                    .arg(row.notification.number)
                    .arg(error)
                    .arg(m_options.retryDelayMs / 1000));
            refreshNextDue();
            emit deliveryFailed(row.key, row.notification.number, error);
            return;
        }
        m_failureStreak = 0;
        const uint serverId = reply.value();
        if (!m_schedule.markShown(row.key, serverId))
            closeOnDesktop(serverId); // withdrawn while it was on its way
        emit delivered(row.key, row.notification.number, serverId);
    });
}

void NotificationService::closeOnDesktop(uint serverId) {
    if (!m_busConnected)
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CloseNotification"));
    call << serverId;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [serverId](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        if (w->isError())
            Log::info(QStringLiteral("Notifications: closing desktop notification %1 failed (%2)")
                          .arg(serverId)
                          .arg(w->error().message()));
    });
}

void NotificationService::queryCapabilities() {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<QStringList> reply = *w;
        m_capabilitiesKnown = true;
        // Without an answer the text goes as it is: a server without markup shows it verbatim.
        if (!reply.isError())
            m_bodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
    });
}

QString NotificationService::iconPath(const QString &name) {
    if (name.isEmpty())
        return {};
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    const QString resource = QStringLiteral(":/vextorn/notifications/icons/%1.png").arg(name);
    if (!plainName.match(name).hasMatch() || !QFile::exists(resource)) {
        Log::warning(
            QStringLiteral("Notifications: the app ships no icon named %1; shown without an icon").arg(name));
        return {};
    }
    // The desktop reads icons from files, so the shipped one is copied into the data folder.
    const QString target = m_options.dataDir + QStringLiteral("/icons/%1.png").arg(name);
    QFile source(resource);
    if (QFileInfo(target).size() == source.size())
        return target;
    QDir().mkpath(QFileInfo(target).absolutePath());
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
    for (QDBusPendingCallWatcher *w : findChildren<QDBusPendingCallWatcher *>())
        w->waitForFinished();
    m_timer.stop();
    m_dueTimer.stop();
    m_roles.letGo();
    const int left = unshownCount();
    if (left == 0 && openWithActions(kActionWindowMs) == 0)
        return false;
    if (!m_busConnected) {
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
