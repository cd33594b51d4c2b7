/*
 * A write transaction lasts as long as the object: the constructor begins it, commit() ends it,
 * and the destructor rolls back one still active. m_active is set only by a successful BEGIN and
 * cleared when the transaction ends, so later calls do nothing.
 */
#include "platform/sqlite_transaction.h"

#include <sqlite3.h>

#include "platform/sqlite_database.h"

namespace platform {

SqliteTransaction::SqliteTransaction(SqliteDatabase &db, Wait wait) : m_db(db) {
    if (!db.isOpen())
        return;
    // Wait::No switches the timeout off for the BEGIN alone; with a timeout of 0 there is nothing
    // to switch or restore.
    const bool now = wait == Wait::No && db.busyTimeout() != 0;
    if (now)
        sqlite3_busy_timeout(db.handle(), 0);
    const int rc = db.stepControl(SqliteDatabase::Control::Begin, wait == Wait::BusyTimeout);
    if (now)
        sqlite3_busy_timeout(db.handle(), db.busyTimeout());
    m_active = rc == SQLITE_DONE;
    m_busy = (rc & 0xff) == SQLITE_BUSY;
}

SqliteTransaction::~SqliteTransaction() {
    rollback();
}

bool SqliteTransaction::commit() {
    if (!m_active)
        return false;
    if (m_db.stepControl(SqliteDatabase::Control::Commit) == SQLITE_DONE) {
        m_active = false;
        return true;
    }
    // A failed COMMIT, such as one that met SQLITE_BUSY, can leave the transaction open.
    rollback();
    return false;
}

void SqliteTransaction::rollback() {
    if (!m_active)
        return;
    m_active = false;
    // Some failures (a full disk, an I/O error) have rolled the transaction back already.
    if (m_db.inTransaction())
        m_db.stepControl(SqliteDatabase::Control::Rollback);
}

} // namespace platform
