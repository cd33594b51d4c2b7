/*
 * Tests the thin layer over SQLite: SqliteDatabase, SqliteStatement and SqliteTransaction, on a
 * database file made anew for each test. The fixture opens the main connection and creates table
 * t. Tests then provoke failures and check the return value, the log lines caught by RecordedLog
 * and the rows left behind. Where it matters what was really committed or locked, a second
 * connection to the same file takes part, since a connection also sees its own uncommitted
 * changes.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QStringList>
#include <QTemporaryDir>

#include "platform/sqlite_database.h"
#include "platform/sqlite_statement.h"
#include "platform/sqlite_transaction.h"
#include "toolkit/log.h"

using platform::SqliteDatabase;
using platform::SqliteStatement;
using platform::SqliteTransaction;

namespace {

// The log lines written while it lives, kept off stderr.
class RecordedLog {
public:
    RecordedLog() {
        toolkit::Log::setEchoToStderr(false);
        // The callback holds this, so the destructor must unsubscribe before lines is destroyed.
        m_id = toolkit::Log::subscribe([this](const QString &message, const toolkit::StackTrace &,
                                              toolkit::LogType) { lines << message; });
    }
    ~RecordedLog() {
        toolkit::Log::unsubscribe(m_id);
        toolkit::Log::setEchoToStderr(true);
    }
    QStringList lines;

private:
    int m_id;
};

// CREATE lets SQLite make a missing file but not a missing folder, which the failed open further
// down relies on.
constexpr int kFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

class SqliteDatabaseTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so tests can take an open database
    // with an empty table for granted.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(db.open(path(), kFlags), SQLITE_OK);
        ASSERT_TRUE(db.exec("PRAGMA journal_mode=WAL"));
        ASSERT_TRUE(db.exec("CREATE TABLE t (k TEXT PRIMARY KEY NOT NULL, v INTEGER NOT NULL)"));
    }
    QByteArray path() const { return dir.filePath(QStringLiteral("t.sqlite")).toUtf8(); }
    // Returns -1 when the key has no row, which stays distinct because the tests store only
    // positive values. The connection is a parameter so that a test can ask another one what was
    // committed.
    qint64 valueOf(SqliteDatabase &on, const QString &key) {
        SqliteStatement s(on, "SELECT v FROM t WHERE k = :k");
        return s.bind(":k", key).step() == SQLITE_ROW ? s.integer(0) : -1;
    }
    int rows(SqliteDatabase &on) {
        SqliteStatement s(on, "SELECT count(*) FROM t");
        return s.step() == SQLITE_ROW ? int(s.integer(0)) : -1;
    }

    // Declared before db because members are destroyed in reverse order: the connection closes
    // first, then the folder is deleted.
    QTemporaryDir dir;
    SqliteDatabase db{QStringLiteral("Test store")};
};

} // namespace

TEST_F(SqliteDatabaseTest, FailuresAreLoggedWithTheOwnerAndSqlitesMessage) {
    RecordedLog log;
    SqliteStatement bad(db, "SELECT v FROM nowhere");
    EXPECT_FALSE(bad.isValid());
    // Binding to and stepping the invalid statement adds no log line, so the count below is still
    // one, from the failed preparation.
    EXPECT_EQ(bad.bind(1, 5).step(), SQLITE_MISUSE) << "an unprepared statement never runs";
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].startsWith(QStringLiteral("Test store: preparing \"SELECT v FROM nowhere\" "
                                                       "failed: no such table: nowhere")))
        << qPrintable(log.lines[0]);

    SqliteStatement insert(db, "INSERT INTO t(k, v) VALUES(?1, ?2)");
    EXPECT_TRUE(insert.bind(1, QStringLiteral("a")).bind(2, 1).run());
    EXPECT_FALSE(insert.bind(1, QStringLiteral("a")).bind(2, 2).run()) << "the key is taken";
    ASSERT_EQ(log.lines.size(), 2);
    EXPECT_EQ(log.lines[1], QStringLiteral("Test store: \"INSERT INTO t(k, v) VALUES(?1, ?2)\" failed: "
                                           "UNIQUE constraint failed: t.k"));
    // The same statement runs a third time, so a failed run must leave it reset and ready for new
    // values.
    EXPECT_TRUE(insert.bind(1, QStringLiteral("b")).bind(2, 2).run()) << "usable again after a failure";

    EXPECT_FALSE(db.exec("DROP TABLE missing"));
    EXPECT_EQ(log.lines.last(),
              QStringLiteral("Test store: \"DROP TABLE missing\" failed: no such table: missing"));

    SqliteDatabase closed(QStringLiteral("Other store"));
    EXPECT_NE(closed.open(dir.filePath(QStringLiteral("no/such/folder.sqlite")).toUtf8(), kFlags), SQLITE_OK);
    EXPECT_FALSE(closed.isOpen());
    EXPECT_EQ(closed.errorText(), QStringLiteral("unable to open database file"));
}

TEST_F(SqliteDatabaseTest, ATransactionKeepsNothingUnlessCommitted) {
    RecordedLog log;
    {
        SqliteTransaction t(db);
        ASSERT_TRUE(t.isActive());
        // The temporary statement is gone at the end of this line, so it isn't still open when the
        // transaction ends.
        SqliteStatement(db, "INSERT INTO t(k, v) VALUES('first', 1)").run();
        // A failed step and an early return: what went before it is rolled back.
        SqliteStatement duplicate(db, "INSERT INTO t(k, v) VALUES('first', 2)");
        ASSERT_FALSE(duplicate.run());
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(rows(db), 0);

    {
        SqliteTransaction t(db);
        SqliteStatement(db, "INSERT INTO t(k, v) VALUES('kept', 7)").run();
        EXPECT_TRUE(t.commit());
        EXPECT_FALSE(t.isActive());
    }
    // Sees only committed data, so finding 7 here proves more than reading it back through db
    // would.
    SqliteDatabase other(QStringLiteral("Other store"));
    ASSERT_EQ(other.open(path(), kFlags), SQLITE_OK);
    EXPECT_EQ(valueOf(other, QStringLiteral("kept")), 7) << "committed for every connection";

    // A commit refused by SQLite (a deferred foreign key still broken) keeps nothing either.
    ASSERT_TRUE(db.exec("CREATE TABLE child (parent TEXT REFERENCES t(k) DEFERRABLE INITIALLY DEFERRED)"));
    ASSERT_TRUE(db.exec("PRAGMA foreign_keys = ON"));
    {
        SqliteTransaction t(db);
        SqliteStatement(db, "INSERT INTO t(k, v) VALUES('with orphan', 8)").run();
        // The check is deferred, so this insert succeeds although t has no 'nobody', and the error
        // comes only at COMMIT.
        SqliteStatement(db, "INSERT INTO child(parent) VALUES('nobody')").run();
        EXPECT_FALSE(t.commit());
        EXPECT_TRUE(log.lines.last().startsWith(QStringLiteral("Test store: COMMIT failed: FOREIGN KEY")))
            << qPrintable(log.lines.last());
    }
    // SQLite leaves the transaction open when a deferred key makes COMMIT fail, so it takes a
    // rollback to get here with none active.
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(valueOf(other, QStringLiteral("with orphan")), -1);
}

TEST_F(SqliteDatabaseTest, AWriteLockHeldElsewhereIsBusyAtOnceOrWaitedFor) {
    SqliteDatabase other(QStringLiteral("Other store"));
    ASSERT_EQ(other.open(path(), kFlags), SQLITE_OK);
    // Keeps the wait that is meant to run out short.
    db.setBusyTimeout(50);
    RecordedLog log;
    {
        SqliteTransaction held(other);
        ASSERT_TRUE(held.isActive());

        // Fails at the start, without a write being tried, so beginning a transaction already asks
        // for the write lock.
        SqliteTransaction now(db, SqliteTransaction::Wait::No);
        EXPECT_FALSE(now.isActive());
        EXPECT_TRUE(now.wasBusy());
        EXPECT_TRUE(log.lines.isEmpty()) << "busy when not waiting is no failure";
        // An attempt that doesn't wait must leave the connection's own timeout as it was.
        EXPECT_EQ(db.busyTimeout(), 50);

        SqliteTransaction waited(db);
        EXPECT_FALSE(waited.isActive());
        EXPECT_TRUE(waited.wasBusy());
        EXPECT_EQ(log.lines.size(), 1) << "a wait that ran out is";
    }
    // Leaving the block ended the held transaction and freed its lock, so the same attempt now
    // succeeds at once.
    SqliteTransaction released(db, SqliteTransaction::Wait::No);
    EXPECT_TRUE(released.isActive());
    EXPECT_FALSE(released.wasBusy());
}

TEST_F(SqliteDatabaseTest, TextBoundInPlaceIsClearedAfterTheStep) {
    // Outlives the key bound below, which is freed at the end of the inner block.
    SqliteStatement insert(db, "INSERT INTO t(k, v) VALUES(?1, 1)");
    {
        const QByteArray key = QStringLiteral("測量 مساحة").toUtf8();
        EXPECT_TRUE(insert.bindInPlace(1, key).run());
    }
    EXPECT_EQ(valueOf(db, QStringLiteral("測量 مساحة")), 1);
    RecordedLog log;
    // Bindings normally survive a reset, so without the clearing this run would read freed memory.
    // With a null key the NOT NULL constraint refuses the row, and the count stays at one.
    EXPECT_FALSE(insert.run()) << "the freed text is not bound any more: the key is null";
    EXPECT_EQ(rows(db), 1);
}
