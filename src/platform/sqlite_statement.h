#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

struct sqlite3_stmt;

namespace platform {

class SqliteDatabase;

// One prepared SQLite statement, finalized with the object. A statement that could not be prepared
// (logged) is invalid: its steps fail, its binds do nothing, so callers test the result of a step
// and nothing else.
//
// Parameters count from 1 (?1, ?2, ...) or go by name (":key"); columns count from 0. Errors are
// logged as "<owner>: <statement> failed: <SQLite's message>", the owner being the database's.
class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(const SqliteDatabase &db, const char *sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement &&other) noexcept;
    SqliteStatement &operator=(SqliteStatement &&other) noexcept;
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    bool isValid() const { return m_stmt != nullptr; }
    // The index of a named parameter, 0 when the statement has none of that name.
    int parameterIndex(const char *name) const;

    SqliteStatement &bind(int index, qint64 value);
    // The text is copied into SQLite.
    SqliteStatement &bind(int index, const QString &value);
    SqliteStatement &bind(const char *name, qint64 value);
    SqliteStatement &bind(const char *name, const QString &value);
    // UTF-8 bound in place, without a copy: it must stay alive and unchanged until reset(), which
    // clears it.
    SqliteStatement &bindInPlace(int index, const QByteArray &utf8);

    // SQLITE_ROW (a row can be read), SQLITE_DONE, or the error code (logged).
    int step();
    // For a statement that yields no row: one step, then reset(). True when it ran to the end.
    bool run();
    // Ready to step again from the start; the values bound by copy stay bound.
    void reset();

    qint64 integer(int column) const;
    bool isNull(int column) const;
    QString text(int column) const;

private:
    friend class SqliteDatabase; // steps its control statements without the log of step()
    const SqliteDatabase *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_boundInPlace = false;
};

} // namespace platform
