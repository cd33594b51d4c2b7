#pragma once

namespace platform {

class SqliteDatabase;

// One write transaction (BEGIN IMMEDIATE: the write lock is taken at the start, so a transaction
// that began never fails later because another connection wrote first). Only commit() makes its
// changes last; leaving the scope without it rolls them back, so an early return after a failed
// step never leaves half a change in the file.
class SqliteTransaction {
public:
    enum class Wait {
        BusyTimeout, // wait for another connection's lock up to the database's busy timeout
        No,          // give up at once when another connection holds it (not logged: try later)
    };

    explicit SqliteTransaction(SqliteDatabase &db, Wait wait = Wait::BusyTimeout);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction &) = delete;
    SqliteTransaction &operator=(const SqliteTransaction &) = delete;

    // It began and is neither committed nor rolled back yet.
    bool isActive() const { return m_active; }
    // It did not begin because another connection held the write lock.
    bool wasBusy() const { return m_busy; }

    // False when the commit failed (logged): nothing of the transaction is kept.
    bool commit();
    void rollback();

private:
    SqliteDatabase &m_db;
    bool m_active = false;
    bool m_busy = false;
};

} // namespace platform
