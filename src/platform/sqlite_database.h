#pragma once

#include <utility>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "platform/sqlite_statement.h"

struct sqlite3;

namespace platform {

// One SQLite connection, closed with the object, for the stores in the data folder (the preference
// store, the notification schedule). Statements are SqliteStatement, write transactions
// SqliteTransaction. Every failure is logged once, as "<owner>: <what> failed: <SQLite's
// message>", and reported to the caller by the result; nothing is thrown.
//
// One thread uses a connection. The object stays where it was made (statements point to it).
class SqliteDatabase {
public:
    // owner: the store's name at the start of each log line ("Preference store").
    explicit SqliteDatabase(QString owner) : m_owner(std::move(owner)) {}
    ~SqliteDatabase() { close(); }
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    // sqlite3_open_v2 with these flags. SQLITE_OK, or the error code: the connection is then
    // closed again, and errorText() still gives SQLite's reason (not logged: what a failed open
    // means is the caller's to say).
    int open(const QByteArray &path, int flags);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    sqlite3 *handle() const { return m_db; }
    const QString &owner() const { return m_owner; }

    // SQL without parameters and rows (pragmas, schema, a whole-table delete). False when it failed
    // (logged).
    bool exec(const char *sql);
    // The same without a log line: the result code, for a caller that tells the failures apart.
    int tryExec(const char *sql);

    // SQLite's message for the last failure on this connection (or why the open failed).
    QString errorText() const;
    int errorCode() const;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const;
    qint64 lastInsertRowId() const;
    // A transaction is open (SQLite leaves autocommit mode at BEGIN).
    bool inTransaction() const;
    // How long a statement waits for another connection's lock before it fails with SQLITE_BUSY.
    void setBusyTimeout(int ms);
    int busyTimeout() const { return m_busyTimeoutMs; }

    // "<owner>: <what> failed: <SQLite's message>" to the log, as an error.
    void logFailure(const QString &what) const;

private:
    friend class SqliteTransaction;
    enum class Control { Begin, Commit, Rollback };
    // BEGIN IMMEDIATE, COMMIT, ROLLBACK: prepared once, at first use, because compiling them for
    // every transaction costs about as much as a small write. The result code of the step.
    int stepControl(Control which, bool logBusy = true);

    QString m_owner;
    QString m_openError;
    sqlite3 *m_db = nullptr;
    int m_busyTimeoutMs = 0;
    SqliteStatement m_control[3];
};

} // namespace platform
