/*
 * One SQLite connection is opened, used and closed here; opening drops the previous one, and a
 * closed database is tested for before a connection is queried. The prepared transaction
 * statements stay in m_control between uses and end with the connection. Failure texts are read
 * from the connection itself, so a failure has to be logged before another call on it replaces the
 * message.
 */
#include "platform/sqlite_database.h"

#include <sqlite3.h>

#include "toolkit/log.h"

namespace platform {

int SqliteDatabase::open(const QByteArray &path, int flags) {
    close();
    m_openError.clear();
    const int rc = sqlite3_open_v2(path.constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // Without a connection (out of memory) SQLite has no message of its own.
        m_openError = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
        // SQLite usually hands back a connection even when opening fails, and it must be closed;
        // on null this does nothing. The message is copied before, because it belongs to the
        // connection.
        sqlite3_close(m_db);
        m_db = nullptr;
    }
    return rc;
}

void SqliteDatabase::close() {
    if (!m_db)
        return;
    // Finalized first, since a statement still prepared would keep the connection alive past
    // sqlite3_close_v2.
    for (SqliteStatement &statement : m_control)
        statement = SqliteStatement();
    // The _v2 form: should a statement outlive the connection, it is closed when that one ends.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

bool SqliteDatabase::exec(const char *sql) {
    if (tryExec(sql) == SQLITE_OK)
        return true;
    logFailure(QStringLiteral("\"%1\"").arg(QString::fromUtf8(sql)));
    return false;
}

int SqliteDatabase::tryExec(const char *sql) {
    if (!m_db)
        return SQLITE_MISUSE;
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
}

QString SqliteDatabase::errorText() const {
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                : (m_openError.isEmpty() ? QStringLiteral("the database is not open") : m_openError);
}

int SqliteDatabase::errorCode() const {
    return m_db ? sqlite3_errcode(m_db) : SQLITE_MISUSE;
}

int SqliteDatabase::changes() const {
    return m_db ? sqlite3_changes(m_db) : 0;
}

qint64 SqliteDatabase::lastInsertRowId() const {
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

bool SqliteDatabase::inTransaction() const {
    return m_db && !sqlite3_get_autocommit(m_db);
}

void SqliteDatabase::setBusyTimeout(int ms) {
    // Remembered so that SqliteTransaction can set the timeout to zero for one BEGIN and then
    // restore it.
    m_busyTimeoutMs = ms;
    if (m_db)
        sqlite3_busy_timeout(m_db, ms);
}

void SqliteDatabase::logFailure(const QString &what) const {
    toolkit::Log::error(QStringLiteral("%1: %2 failed: %3").arg(m_owner, what, errorText()));
}

int SqliteDatabase::stepControl(Control which, bool logBusy) {
    static const char *const sql[] = {"BEGIN IMMEDIATE", "COMMIT", "ROLLBACK"};
    SqliteStatement &statement = m_control[int(which)];
    if (!statement.isValid()) {
        statement = SqliteStatement(*this, sql[int(which)]);
        // The slot stays invalid after a failed preparation, so the next call tries again.
        if (!statement.isValid())
            return SQLITE_ERROR;
    }
    const int rc = sqlite3_step(statement.m_stmt);
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT, 517, masks to 5,
    // SQLITE_BUSY.
    const bool quietBusy = !logBusy && (rc & 0xff) == SQLITE_BUSY;
    if (rc != SQLITE_DONE && !quietBusy)
        logFailure(QLatin1String(sql[int(which)]));
    sqlite3_reset(statement.m_stmt);
    return rc;
}

} // namespace platform
