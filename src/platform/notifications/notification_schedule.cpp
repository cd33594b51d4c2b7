#include "platform/notifications/notification_schedule.h"

#include <utility>

#include <sqlite3.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "platform/sqlite_transaction.h"
#include "toolkit/log.h"

using toolkit::Log;

namespace platform {

namespace {

constexpr const char *kColumns =
    "key, number, title, body, fire_at, show_timestamp, small_icon, channel, state, server_id, actions";

// The actions column holds the key / label list joined by the unit separator, which no key or
// label holds.
constexpr QChar kActionSeparator(0x1f);

// SQL names a state by these parameters; statement() binds them to the stored numbers.
constexpr std::pair<const char *, NotificationState> kStateParameters[] = {
    {":pending", NotificationState::Pending},
    {":sending", NotificationState::Sending},
    {":shown", NotificationState::Shown},
};

std::optional<NotificationState> stateOf(qint64 stored) {
    for (const auto &[name, state] : kStateParameters)
        if (qint64(state) == stored)
            return state;
    return std::nullopt;
}

ScheduledNotification readRow(const SqliteStatement &s) {
    ScheduledNotification row;
    row.key = s.integer(0);
    row.notification.number = int(s.integer(1));
    row.notification.title = s.text(2);
    row.notification.text = s.text(3);
    row.notification.fireTimeMs = s.integer(4);
    row.notification.showTimestamp = s.integer(5) != 0;
    row.notification.smallIcon = s.text(6);
    row.notification.channel = s.text(7);
    // Numbers no version wrote are made Pending when the schedule opens.
    row.state = stateOf(s.integer(8)).value_or(NotificationState::Pending);
    row.serverId = uint(s.integer(9));
    const QString actions = s.text(10);
    if (!actions.isEmpty())
        row.notification.actions = actions.split(kActionSeparator);
    return row;
}

QByteArray selectRows(const char *rest) {
    return QByteArray("SELECT ") + kColumns + " FROM notifications " + rest;
}

} // namespace

SqliteStatement NotificationSchedule::statement(const char *sql) const {
    SqliteStatement s(m_db, sql);
    for (const auto &[name, state] : kStateParameters)
        if (const int index = s.parameterIndex(name))
            s.bind(index, qint64(state));
    return s;
}

NotificationSchedule::NotificationSchedule(const QString &filePath) : m_path(filePath) {
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    openAt(filePath);
    if (m_db.isOpen()) {
        m_persistent = true;
    } else {
        Log::error(QStringLiteral("Notification schedule %1 is not usable; notifications are kept in memory "
                                  "for this run only")
                       .arg(filePath));
        openAt(QStringLiteral(":memory:"));
    }
    if (!m_db.isOpen())
        return;
    mendUnknownStates();
    // Shown rows far in the past can no longer be closed usefully.
    statement("DELETE FROM notifications WHERE state = :shown AND fire_at < :before")
        .bind(":before", QDateTime::currentMSecsSinceEpoch() - kKeepShownMs)
        .run();
}

NotificationSchedule::~NotificationSchedule() = default;

void NotificationSchedule::openAt(const QString &path) {
    if (m_db.open(path.toUtf8(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK) {
        Log::error(
            QStringLiteral("Notification schedule %1 cannot be opened: %2").arg(path, m_db.errorText()));
        return;
    }
    // The other process holds the write lock only for a few statements at a time.
    m_db.setBusyTimeout(2000);
    const bool ready =
        m_db.exec("PRAGMA journal_mode=WAL") && m_db.exec("PRAGMA synchronous=NORMAL") &&
        m_db.exec("CREATE TABLE IF NOT EXISTS channels (id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, "
                  "description TEXT NOT NULL, importance INTEGER NOT NULL)") &&
        // fire_at: Unix ms (UTC). state: a NotificationState (0 pending, 1 sending, 2 shown).
        // claimed_at: Unix ms of the wall clock when a process claimed the row. server_id: the
        // desktop's id once shown.
        m_db.exec(
            "CREATE TABLE IF NOT EXISTS notifications (key INTEGER PRIMARY KEY AUTOINCREMENT, "
            "number INTEGER NOT NULL, title TEXT NOT NULL, body TEXT NOT NULL, fire_at INTEGER NOT NULL, "
            "show_timestamp INTEGER NOT NULL, small_icon TEXT NOT NULL, channel TEXT NOT NULL, "
            "state INTEGER NOT NULL DEFAULT 0, claimed_at INTEGER NOT NULL DEFAULT 0, "
            "server_id INTEGER NOT NULL DEFAULT 0)") &&
        m_db.exec("CREATE INDEX IF NOT EXISTS notifications_due ON notifications(state, fire_at)") &&
        addColumnsOfActions();
    if (!ready)
        m_db.close();
}

bool NotificationSchedule::addColumnsOfActions() {
    // A schedule written before notifications had buttons gains the columns; its rows have none.
    // actions: see kActionSeparator. open: 1 while a shown row with actions is on the desktop (its
    // buttons can still be pressed), 0 once the desktop reports it closed.
    if (m_db.tryExec("SELECT actions, open FROM notifications LIMIT 0") == SQLITE_OK)
        return true;
    return m_db.exec("ALTER TABLE notifications ADD COLUMN actions TEXT NOT NULL DEFAULT ''") &&
           m_db.exec("ALTER TABLE notifications ADD COLUMN open INTEGER NOT NULL DEFAULT 0");
}

void NotificationSchedule::mendUnknownStates() {
    // A state no version writes would never be claimed nor count as shown, so its row would keep
    // vextorn-notifier waiting for ever: it is shown (again, at worst) rather than lost.
    SqliteStatement mend = statement("UPDATE notifications SET state = :pending, claimed_at = 0 "
                                     "WHERE state NOT IN (:pending, :sending, :shown)");
    if (mend.run() && m_db.changes() > 0)
        Log::warning(QStringLiteral("Notification schedule %1: %2 notifications had an unknown state; they "
                                    "are shown at their time")
                         .arg(m_path)
                         .arg(m_db.changes()));
}

bool NotificationSchedule::saveChannel(const NotificationChannel &channel) {
    return statement("INSERT INTO channels(id, name, description, importance) "
                     "VALUES(:id, :name, :description, :importance) ON CONFLICT(id) DO UPDATE "
                     "SET name = :name, description = :description, importance = :importance")
        .bind(":id", channel.id)
        .bind(":name", channel.name)
        .bind(":description", channel.description)
        .bind(":importance", qint64(channel.importance))
        .run();
}

std::optional<NotificationChannel> NotificationSchedule::channel(const QString &id) const {
    SqliteStatement s = statement("SELECT id, name, description, importance FROM channels WHERE id = :id");
    if (s.bind(":id", id).step() != SQLITE_ROW)
        return std::nullopt;
    const qint64 importance = s.integer(3);
    return NotificationChannel{s.text(0), s.text(1), s.text(2),
                               importance >= 1 && importance <= 5 ? Importance(importance)
                                                                  : Importance::Default};
}

qint64 NotificationSchedule::add(const Notification &n) {
    // A new row is Pending (the column's default).
    SqliteStatement s = statement("INSERT INTO notifications(number, title, body, fire_at, show_timestamp, "
                                  "small_icon, channel, actions) VALUES(:number, :title, :body, :fire_at, "
                                  ":show_timestamp, :small_icon, :channel, :actions)");
    s.bind(":number", n.number)
        .bind(":title", n.title)
        .bind(":body", n.text)
        .bind(":fire_at", n.fireTimeMs)
        .bind(":show_timestamp", n.showTimestamp ? 1 : 0)
        .bind(":small_icon", n.smallIcon)
        .bind(":channel", n.channel)
        .bind(":actions", n.actions.join(kActionSeparator));
    if (!s.run()) {
        Log::error(QStringLiteral("Notification %1 could not be stored in the schedule").arg(n.number));
        return -1;
    }
    return m_db.lastInsertRowId();
}

NotificationSchedule::Withdrawal NotificationSchedule::withdraw(int number) {
    Withdrawal result;
    SqliteTransaction transaction(m_db);
    if (!transaction.isActive())
        return result;
    SqliteStatement shown =
        statement("SELECT server_id FROM notifications WHERE number = :number AND state = :shown "
                  "AND server_id != 0");
    shown.bind(":number", number);
    while (shown.step() == SQLITE_ROW)
        result.shownServerIds.push_back(uint(shown.integer(0)));
    if (!statement("DELETE FROM notifications WHERE number = :number").bind(":number", number).run())
        return {};
    result.rows = m_db.changes();
    if (!transaction.commit())
        return {};
    return result;
}

QList<ScheduledNotification> NotificationSchedule::claimDue(qint64 nowMs, qint64 realNowMs) {
    // No waiting here: this runs from the frame loop, and a busy file is simply tried next poll.
    SqliteTransaction transaction(m_db, SqliteTransaction::Wait::No);
    if (!transaction.isActive())
        return {};
    // A claim of a process that ended mid-send is given back first, so this poll can take it.
    statement("UPDATE notifications SET state = :pending WHERE state = :sending AND claimed_at < :stale")
        .bind(":stale", realNowMs - kStaleClaimMs)
        .run();
    QList<ScheduledNotification> claimed;
    SqliteStatement due =
        statement(selectRows("WHERE state = :pending AND fire_at <= :now ORDER BY fire_at, key").constData());
    due.bind(":now", nowMs);
    int rc;
    while ((rc = due.step()) == SQLITE_ROW)
        claimed.push_back(readRow(due));
    if (rc != SQLITE_DONE)
        return {};
    SqliteStatement claim =
        statement("UPDATE notifications SET state = :sending, claimed_at = :at WHERE key = :key");
    claim.bind(":at", realNowMs);
    for (ScheduledNotification &row : claimed) {
        if (!claim.bind(":key", row.key).run())
            return {}; // nothing is claimed: the transaction rolls back
        row.state = NotificationState::Sending;
    }
    if (!transaction.commit())
        return {};
    return claimed;
}

bool NotificationSchedule::markShown(qint64 key, uint serverId) {
    // Only a row still claimed: one withdrawn meanwhile is gone, and the caller closes it.
    return statement(
               "UPDATE notifications SET state = :shown, server_id = :server_id, open = (actions != '') "
               "WHERE key = :key AND state = :sending")
               .bind(":key", key)
               .bind(":server_id", qint64(serverId))
               .run() &&
           m_db.changes() == 1;
}

void NotificationSchedule::release(qint64 key) {
    statement(
        "UPDATE notifications SET state = :pending, claimed_at = 0 WHERE key = :key AND state = :sending")
        .bind(":key", key)
        .run();
}

std::optional<qint64> NotificationSchedule::nextFireTime() const {
    SqliteStatement s = statement("SELECT MIN(fire_at) FROM notifications WHERE state = :pending");
    if (s.step() != SQLITE_ROW || s.isNull(0))
        return std::nullopt;
    return s.integer(0);
}

int NotificationSchedule::unshownCount() const {
    SqliteStatement s = statement("SELECT COUNT(*) FROM notifications WHERE state != :shown");
    return s.step() == SQLITE_ROW ? int(s.integer(0)) : 0;
}

QList<ScheduledNotification> NotificationSchedule::entries() const {
    QList<ScheduledNotification> rows;
    SqliteStatement s = statement(selectRows("ORDER BY key").constData());
    while (s.step() == SQLITE_ROW)
        rows.push_back(readRow(s));
    return rows;
}

std::optional<ScheduledNotification> NotificationSchedule::shownByServerId(uint serverId) const {
    if (serverId == 0)
        return std::nullopt;
    SqliteStatement s = statement(
        selectRows("WHERE state = :shown AND server_id = :server_id ORDER BY key DESC LIMIT 1").constData());
    if (s.bind(":server_id", qint64(serverId)).step() != SQLITE_ROW)
        return std::nullopt;
    return readRow(s);
}

void NotificationSchedule::markClosed(uint serverId) {
    statement("UPDATE notifications SET open = 0 WHERE server_id = :server_id AND open = 1")
        .bind(":server_id", qint64(serverId))
        .run();
}

int NotificationSchedule::openWithActions(qint64 shownSinceMs) const {
    SqliteStatement s = statement(
        "SELECT COUNT(*) FROM notifications WHERE state = :shown AND open = 1 AND fire_at >= :since");
    return s.bind(":since", shownSinceMs).step() == SQLITE_ROW ? int(s.integer(0)) : 0;
}

QList<ScheduledNotification> NotificationSchedule::rowsOf(int number) const {
    QList<ScheduledNotification> rows;
    SqliteStatement s = statement(selectRows("WHERE number = :number ORDER BY key").constData());
    s.bind(":number", number);
    while (s.step() == SQLITE_ROW)
        rows.push_back(readRow(s));
    return rows;
}

qint64 NotificationSchedule::dataVersion() const {
    SqliteStatement s = statement("PRAGMA data_version");
    return s.step() == SQLITE_ROW ? s.integer(0) : 0;
}

} // namespace platform
