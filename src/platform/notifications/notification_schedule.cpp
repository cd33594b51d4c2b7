#include "platform/notifications/notification_schedule.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "toolkit/log.h"

using toolkit::Log;

namespace platform {

namespace {

// One prepared statement, finalized when it goes out of scope.
class Statement {
public:
    Statement(sqlite3 *db, const char *sql) : m_db(db) {
        if (db && sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
            Log::error(
                QStringLiteral("Notification schedule: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
            m_stmt = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool ok() const { return m_stmt != nullptr; }
    Statement &bind(int i, qint64 v) {
        if (m_stmt)
            sqlite3_bind_int64(m_stmt, i, v);
        return *this;
    }
    Statement &bind(int i, const QString &v) {
        if (m_stmt) {
            const QByteArray utf8 = v.toUtf8();
            sqlite3_bind_text(m_stmt, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code (logged).
    int step() {
        if (!m_stmt)
            return SQLITE_ERROR;
        const int rc = sqlite3_step(m_stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE && rc != SQLITE_BUSY)
            Log::error(
                QStringLiteral("Notification schedule: %1").arg(QString::fromUtf8(sqlite3_errmsg(m_db))));
        return rc;
    }
    bool run() { return step() == SQLITE_DONE; }
    qint64 integer(int col) const { return sqlite3_column_int64(m_stmt, col); }
    bool isNull(int col) const { return sqlite3_column_type(m_stmt, col) == SQLITE_NULL; }
    QString text(int col) const {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, col)),
                                 sqlite3_column_bytes(m_stmt, col));
    }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

constexpr const char *kColumns =
    "key, number, title, body, fire_at, show_timestamp, small_icon, channel, state, server_id, actions";

// The actions column holds the key / label list joined by the unit separator, which no key or
// label holds.
constexpr QChar kActionSeparator(0x1f);

ScheduledNotification readRow(const Statement &s) {
    ScheduledNotification row;
    row.key = s.integer(0);
    row.notification.number = int(s.integer(1));
    row.notification.title = s.text(2);
    row.notification.text = s.text(3);
    row.notification.fireTimeMs = s.integer(4);
    row.notification.showTimestamp = s.integer(5) != 0;
    row.notification.smallIcon = s.text(6);
    row.notification.channel = s.text(7);
    const qint64 state = s.integer(8);
    row.state = state == 2   ? NotificationState::Shown
                : state == 1 ? NotificationState::Sending
                             : NotificationState::Pending;
    row.serverId = uint(s.integer(9));
    const QString actions = s.text(10);
    if (!actions.isEmpty())
        row.notification.actions = actions.split(kActionSeparator);
    return row;
}

} // namespace

NotificationSchedule::NotificationSchedule(const QString &filePath) : m_path(filePath) {
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    openAt(filePath);
    if (m_db) {
        m_persistent = true;
    } else {
        Log::error(QStringLiteral("Notification schedule %1 is not usable; notifications are kept in memory "
                                  "for this run only")
                       .arg(filePath));
        openAt(QStringLiteral(":memory:"));
    }
    if (!m_db)
        return;
    // Shown rows far in the past can no longer be closed usefully.
    Statement prune(m_db, "DELETE FROM notifications WHERE state = 2 AND fire_at < ?1");
    prune.bind(1, QDateTime::currentMSecsSinceEpoch() - kKeepShownMs).run();
}

NotificationSchedule::~NotificationSchedule() {
    if (m_db)
        sqlite3_close(m_db);
}

void NotificationSchedule::openAt(const QString &path) {
    const QByteArray utf8 = path.toUtf8();
    if (sqlite3_open_v2(utf8.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        Log::error(QStringLiteral("Notification schedule %1 cannot be opened: %2")
                       .arg(path, QString::fromUtf8(sqlite3_errmsg(m_db))));
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    // The other process holds the write lock only for a few statements at a time.
    sqlite3_busy_timeout(m_db, 2000);
    const bool ready =
        exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=NORMAL") &&
        exec("CREATE TABLE IF NOT EXISTS channels (id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, "
             "description TEXT NOT NULL, importance INTEGER NOT NULL)") &&
        // fire_at: Unix ms (UTC). state: 0 pending, 1 sending, 2 shown. claimed_at: Unix ms of the
        // wall clock when a process claimed the row. server_id: the desktop's id once shown.
        exec("CREATE TABLE IF NOT EXISTS notifications (key INTEGER PRIMARY KEY AUTOINCREMENT, "
             "number INTEGER NOT NULL, title TEXT NOT NULL, body TEXT NOT NULL, fire_at INTEGER NOT NULL, "
             "show_timestamp INTEGER NOT NULL, small_icon TEXT NOT NULL, channel TEXT NOT NULL, "
             "state INTEGER NOT NULL DEFAULT 0, claimed_at INTEGER NOT NULL DEFAULT 0, "
             "server_id INTEGER NOT NULL DEFAULT 0)") &&
        exec("CREATE INDEX IF NOT EXISTS notifications_due ON notifications(state, fire_at)") &&
        addColumnsOfActions();
    if (!ready) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

bool NotificationSchedule::addColumnsOfActions() {
    // A schedule written before notifications had buttons gains the columns; its rows have none.
    // actions: see kActionSeparator. open: 1 while a shown row with actions is on the desktop (its
    // buttons can still be pressed), 0 once the desktop reports it closed.
    sqlite3_stmt *probe = nullptr;
    const bool has = sqlite3_prepare_v2(m_db, "SELECT actions, open FROM notifications LIMIT 0", -1, &probe,
                                        nullptr) == SQLITE_OK;
    sqlite3_finalize(probe);
    if (has)
        return true;
    return exec("ALTER TABLE notifications ADD COLUMN actions TEXT NOT NULL DEFAULT ''") &&
           exec("ALTER TABLE notifications ADD COLUMN open INTEGER NOT NULL DEFAULT 0");
}

bool NotificationSchedule::exec(const char *sql) const {
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        Log::error(
            QStringLiteral("Notification schedule: %1").arg(QString::fromUtf8(error ? error : "error")));
        sqlite3_free(error);
        return false;
    }
    return true;
}

bool NotificationSchedule::saveChannel(const NotificationChannel &channel) {
    Statement s(m_db, "INSERT INTO channels(id, name, description, importance) VALUES(?1, ?2, ?3, ?4) "
                      "ON CONFLICT(id) DO UPDATE SET name = ?2, description = ?3, importance = ?4");
    return s.bind(1, channel.id)
        .bind(2, channel.name)
        .bind(3, channel.description)
        .bind(4, qint64(channel.importance))
        .run();
}

std::optional<NotificationChannel> NotificationSchedule::channel(const QString &id) const {
    Statement s(m_db, "SELECT id, name, description, importance FROM channels WHERE id = ?1");
    if (s.bind(1, id).step() != SQLITE_ROW)
        return std::nullopt;
    const qint64 importance = s.integer(3);
    return NotificationChannel{s.text(0), s.text(1), s.text(2),
                               importance >= 1 && importance <= 5 ? Importance(importance)
                                                                  : Importance::Default};
}

qint64 NotificationSchedule::add(const Notification &n) {
    Statement s(
        m_db, "INSERT INTO notifications(number, title, body, fire_at, show_timestamp, small_icon, channel, "
              "actions) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    s.bind(1, n.number)
        .bind(2, n.title)
        .bind(3, n.text)
        .bind(4, n.fireTimeMs)
        .bind(5, n.showTimestamp ? 1 : 0)
        .bind(6, n.smallIcon)
        .bind(7, n.channel)
        .bind(8, n.actions.join(kActionSeparator));
    if (!s.run()) {
        Log::error(QStringLiteral("Notification %1 could not be stored in the schedule").arg(n.number));
        return -1;
    }
    return sqlite3_last_insert_rowid(m_db);
}

NotificationSchedule::Withdrawal NotificationSchedule::withdraw(int number) {
    Withdrawal result;
    if (!exec("BEGIN IMMEDIATE"))
        return result;
    {
        Statement shown(
            m_db, "SELECT server_id FROM notifications WHERE number = ?1 AND state = 2 AND server_id != 0");
        shown.bind(1, number);
        while (shown.step() == SQLITE_ROW)
            result.shownServerIds.push_back(uint(shown.integer(0)));
        Statement remove(m_db, "DELETE FROM notifications WHERE number = ?1");
        if (remove.bind(1, number).run())
            result.rows = sqlite3_changes(m_db);
    }
    if (!exec("COMMIT")) {
        exec("ROLLBACK");
        return {};
    }
    return result;
}

QList<ScheduledNotification> NotificationSchedule::claimDue(qint64 nowMs, qint64 realNowMs) {
    QList<ScheduledNotification> claimed;
    if (!m_db)
        return claimed;
    // No waiting here: this runs from the frame loop, and a busy file is simply tried next poll.
    sqlite3_busy_timeout(m_db, 0);
    const int begin = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(m_db, 2000);
    if (begin != SQLITE_OK)
        return claimed;
    Statement stale(m_db, "UPDATE notifications SET state = 0 WHERE state = 1 AND claimed_at < ?1");
    stale.bind(1, realNowMs - kStaleClaimMs).run();
    {
        Statement due(m_db, (QByteArray("SELECT ") + kColumns +
                             " FROM notifications WHERE state = 0 AND fire_at <= ?1 ORDER BY fire_at, key")
                                .constData());
        due.bind(1, nowMs);
        while (due.step() == SQLITE_ROW)
            claimed.push_back(readRow(due));
    }
    for (ScheduledNotification &row : claimed) {
        Statement one(m_db, "UPDATE notifications SET state = 1, claimed_at = ?2 WHERE key = ?1");
        one.bind(1, row.key).bind(2, realNowMs).run();
        row.state = NotificationState::Sending;
    }
    if (!exec("COMMIT")) {
        exec("ROLLBACK");
        return {};
    }
    return claimed;
}

bool NotificationSchedule::markShown(qint64 key, uint serverId) {
    Statement s(m_db, "UPDATE notifications SET state = 2, server_id = ?2, open = (actions != '') "
                      "WHERE key = ?1 AND state = 1");
    return s.bind(1, key).bind(2, qint64(serverId)).run() && sqlite3_changes(m_db) == 1;
}

void NotificationSchedule::release(qint64 key) {
    Statement s(m_db, "UPDATE notifications SET state = 0, claimed_at = 0 WHERE key = ?1 AND state = 1");
    s.bind(1, key).run();
}

std::optional<qint64> NotificationSchedule::nextFireTime() const {
    Statement s(m_db, "SELECT MIN(fire_at) FROM notifications WHERE state = 0");
    if (s.step() != SQLITE_ROW || s.isNull(0))
        return std::nullopt;
    return s.integer(0);
}

int NotificationSchedule::unshownCount() const {
    Statement s(m_db, "SELECT COUNT(*) FROM notifications WHERE state != 2");
    return s.step() == SQLITE_ROW ? int(s.integer(0)) : 0;
}

QList<ScheduledNotification> NotificationSchedule::entries() const {
    QList<ScheduledNotification> rows;
    Statement s(m_db, (QByteArray("SELECT ") + kColumns + " FROM notifications ORDER BY key").constData());
    while (s.step() == SQLITE_ROW)
        rows.push_back(readRow(s));
    return rows;
}

std::optional<ScheduledNotification> NotificationSchedule::shownByServerId(uint serverId) const {
    Statement s(m_db, (QByteArray("SELECT ") + kColumns +
                       " FROM notifications WHERE state = 2 AND server_id = ?1 ORDER BY key DESC LIMIT 1")
                          .constData());
    if (serverId == 0 || s.bind(1, qint64(serverId)).step() != SQLITE_ROW)
        return std::nullopt;
    return readRow(s);
}

void NotificationSchedule::markClosed(uint serverId) {
    Statement s(m_db, "UPDATE notifications SET open = 0 WHERE server_id = ?1 AND open = 1");
    s.bind(1, qint64(serverId)).run();
}

int NotificationSchedule::openWithActions(qint64 shownSinceMs) const {
    Statement s(m_db, "SELECT COUNT(*) FROM notifications WHERE state = 2 AND open = 1 AND fire_at >= ?1");
    return s.bind(1, shownSinceMs).step() == SQLITE_ROW ? int(s.integer(0)) : 0;
}

QList<ScheduledNotification> NotificationSchedule::rowsOf(int number) const {
    QList<ScheduledNotification> rows;
    Statement s(m_db,
                (QByteArray("SELECT ") + kColumns + " FROM notifications WHERE number = ?1 ORDER BY key")
                    .constData());
    s.bind(1, number);
    while (s.step() == SQLITE_ROW)
        rows.push_back(readRow(s));
    return rows;
}

qint64 NotificationSchedule::dataVersion() const {
    Statement s(m_db, "PRAGMA data_version");
    return s.step() == SQLITE_ROW ? s.integer(0) : 0;
}

} // namespace platform
