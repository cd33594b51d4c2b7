/*
 * A statement is prepared once, then bound, stepped and read by column, and reset for its next
 * run. A null m_stmt marks one that failed to prepare, was made empty or was moved from, and the
 * methods allow for it. Failures are logged through m_db, so the database object must stay in
 * place as long as the statement is stepped. Columns belong to the current row: read them after
 * SQLITE_ROW and before the next step or reset.
 */
#include "platform/sqlite_statement.h"

#include <sqlite3.h>

#include "platform/sqlite_database.h"
#include "toolkit/log.h"

namespace platform {

SqliteStatement::SqliteStatement(const SqliteDatabase &db, const char *sql) : m_db(&db) {
    if (!db.isOpen())
        return;
    if (sqlite3_prepare_v2(db.handle(), sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
        db.logFailure(QStringLiteral("preparing \"%1\"").arg(QString::fromUtf8(sql)));
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    // Finalizing null does nothing, so empty and moved-from objects need no test.
    sqlite3_finalize(m_stmt);
}

SqliteStatement::SqliteStatement(SqliteStatement &&other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt), m_boundInPlace(other.m_boundInPlace) {
    // Only one object may finalize the handle.
    other.m_stmt = nullptr;
}

SqliteStatement &SqliteStatement::operator=(SqliteStatement &&other) noexcept {
    // On self-assignment, finalizing first would destroy the very handle about to be taken over.
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_db = other.m_db;
        m_stmt = other.m_stmt;
        m_boundInPlace = other.m_boundInPlace;
        other.m_stmt = nullptr;
    }
    return *this;
}

int SqliteStatement::parameterIndex(const char *name) const {
    return m_stmt ? sqlite3_bind_parameter_index(m_stmt, name) : 0;
}

SqliteStatement &SqliteStatement::bind(int index, qint64 value) {
    if (m_stmt)
        sqlite3_bind_int64(m_stmt, index, value);
    return *this;
}

SqliteStatement &SqliteStatement::bind(int index, const QString &value) {
    if (m_stmt) {
        const QByteArray utf8 = value.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text during the call, because utf8 ends with this
        // block. The size counts bytes, not characters: "é" is one QChar but two bytes.
        sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    return *this;
}

SqliteStatement &SqliteStatement::bind(const char *name, qint64 value) {
    return bind(parameterIndex(name), value);
}

SqliteStatement &SqliteStatement::bind(const char *name, const QString &value) {
    return bind(parameterIndex(name), value);
}

SqliteStatement &SqliteStatement::bindInPlace(int index, const QByteArray &utf8) {
    if (m_stmt) {
        // SQLITE_STATIC makes SQLite keep just the pointer; the flag tells reset() to drop it.
        sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
        m_boundInPlace = true;
    }
    return *this;
}

int SqliteStatement::step() {
    if (!m_stmt)
        return SQLITE_MISUSE;
    const int rc = sqlite3_step(m_stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        m_db->logFailure(QStringLiteral("\"%1\"").arg(QString::fromUtf8(sqlite3_sql(m_stmt))));
    return rc;
}

bool SqliteStatement::run() {
    // A statement that yields a row gives false here. The reset follows in either case, so that an
    // unfinished statement does not hold its locks.
    const bool done = step() == SQLITE_DONE;
    reset();
    return done;
}

void SqliteStatement::reset() {
    if (!m_stmt)
        return;
    sqlite3_reset(m_stmt);
    // A text bound in place may be gone by the next step: it must not run again by mistake.
    if (m_boundInPlace) {
        // This clears every binding, also those bound by copy, so a statement that mixes both
        // kinds needs all its values bound again.
        sqlite3_clear_bindings(m_stmt);
        m_boundInPlace = false;
    }
}

qint64 SqliteStatement::integer(int column) const {
    return m_stmt ? sqlite3_column_int64(m_stmt, column) : 0;
}

bool SqliteStatement::isNull(int column) const {
    return !m_stmt || sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

QString SqliteStatement::text(int column) const {
    if (!m_stmt)
        return {};
    // Text first, then its size, as SQLite asks.
    const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    // A NULL column gives a null pointer and a size of 0, which become a null QString.
    return QString::fromUtf8(utf8, sqlite3_column_bytes(m_stmt, column));
}

} // namespace platform
