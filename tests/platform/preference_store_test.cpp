/*
 * Runs PreferenceStore on files in a temporary directory made for each test, and checks that its
 * return values, its view in memory and what a newly opened store reads from the file agree.
 * Several tests follow one path: storeBaseline() writes five keys and closes, a store then works
 * or is made to fail, and snapshot() compares the state with the expected one. Kills, size limits
 * and dropped rights are put on a forked child, so the test process stays unharmed and judges the
 * file afterwards. The child reports through its exit code or the signal that ended it.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <map>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include "platform/preference_store.h"
#include "support/qt_printers.h"
#include "toolkit/log.h"

using platform::PreferenceStore;

TEST(PreferenceStore, KeepsValuesAcrossReopenAndDeletes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.sqlite"));
    {
        PreferenceStore s(path);
        ASSERT_TRUE(s.isPersistent());
        EXPECT_EQ(s.getString(QStringLiteral("missing")), QString());
        s.setString(QStringLiteral("Todo_MaxId"), QStringLiteral("3"));
        // Quotes, a semicolon and SQL words in a value are plain data and must come back unchanged
        // after the reopen.
        s.setString(QStringLiteral("Todo_Title_id1"),
                    QStringLiteral("Trench at \"km 4\"; DROP TABLE prefs; --"));
        s.setString(QStringLiteral("Todo_Title_id2"), QStringLiteral("測量 مساحة"));
        // Writing a key again replaces its value, so the reopened store must read "4" and not "3".
        s.setString(QStringLiteral("Todo_MaxId"), QStringLiteral("4"));
        s.deleteKey(QStringLiteral("Todo_Title_id2"));
    }
    PreferenceStore s(path);
    EXPECT_EQ(s.getString(QStringLiteral("Todo_MaxId")), QStringLiteral("4"));
    EXPECT_EQ(s.getString(QStringLiteral("Todo_Title_id1")),
              QStringLiteral("Trench at \"km 4\"; DROP TABLE prefs; --"));
    EXPECT_FALSE(s.hasKey(QStringLiteral("Todo_Title_id2")));
    s.deleteAll();
    EXPECT_EQ(s.count(), 0);
    // Opened while s is still alive, so the erase has to be in the file already and can't wait for
    // the destructor of s.
    PreferenceStore again(path);
    EXPECT_EQ(again.count(), 0);
}

TEST(PreferenceStore, EveryCommittedWriteSurvivesSigkill) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.sqlite"));
    // Forked before a store exists, because an SQLite connection must not be carried across
    // fork().
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        toolkit::Log::setEchoToStderr(false);
        PreferenceStore s(path);
        for (int i = 0; i < 500; ++i)
            s.setString(QStringLiteral("key%1").arg(i), QStringLiteral("value %1").arg(i));
        raise(SIGKILL); // no save(), no destructor, no exit handlers
        // Reached only if the signal failed to end the child; the exit then makes the WIFSIGNALED
        // check fail instead of letting the child run on into the parent's part.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    PreferenceStore s(path);
    // An exact count shows a lost write anywhere in the run, while the two reads below check the
    // values at both ends, 0 and 499.
    ASSERT_EQ(s.count(), 500);
    EXPECT_EQ(s.getString(QStringLiteral("key0")), QStringLiteral("value 0"));
    EXPECT_EQ(s.getString(QStringLiteral("key499")), QStringLiteral("value 499"));
}

TEST(PreferenceStore, UnreadableFileIsLeftAloneAndTheStoreRunsInMemory) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.sqlite"));
    // 4096 bytes of 'x' lack the header that SQLite expects at the start of a database, so the
    // file can't be opened as one.
    const QByteArray garbage(4096, 'x');
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(garbage);
    }
    toolkit::Log::setEchoToStderr(false);
    {
        PreferenceStore s(path);
        // Falling back to memory is visible to the caller here, yet writes and reads still work
        // for as long as the store lives.
        EXPECT_FALSE(s.isPersistent());
        s.setString(QStringLiteral("a"), QStringLiteral("b"));
        EXPECT_EQ(s.getString(QStringLiteral("a")), QStringLiteral("b"));
    }
    toolkit::Log::setEchoToStderr(true);
    // Read only after the store is destroyed, so a write made while closing would show up as well.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), garbage);
}

namespace {

using Snapshot = std::map<QString, QString>;

// A key that isn't stored is left out of the map rather than entered as empty. QString() compares
// equal to an empty string, so without hasKey() a removed key and an empty value would look the
// same.
Snapshot snapshot(const PreferenceStore &s, const QStringList &keys) {
    Snapshot out;
    for (const QString &k : keys)
        if (s.hasKey(k))
            out[k] = s.getString(k);
    return out;
}

// Silences the log's stderr echo while a test fails writes on purpose.
struct QuietLog {
    QuietLog() { toolkit::Log::setEchoToStderr(false); }
    ~QuietLog() { toolkit::Log::setEchoToStderr(true); }
};

// Runs body in a child process and returns its exit code (-1 when it died of a signal).
template <class F> int inChild(F &&body) {
    const pid_t child = fork();
    if (child == 0) {
        toolkit::Log::setEchoToStderr(false);
        // _exit() skips destructors and exit handlers: the child holds a copy of the caller's
        // QTemporaryDir, whose destructor would delete the folder the parent still needs. Locals
        // of body are destroyed before this, so a store opened there closes normally.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The five baseline keys plus "new", which the baseline doesn't store, so that a refused write
// that slipped through appears in a snapshot.
const QStringList kKeys{QStringLiteral("Todo_MaxId"),   QStringLiteral("Todo_Title_id1"),
                        QStringLiteral("Todo_IsMemo1"), QStringLiteral("activeRecord"),
                        QStringLiteral("history"),      QStringLiteral("new")};

// The store closes on return, so callers start from a file with no open connection. ASSERT_TRUE
// needs a function returning void, and a failure leaves only this helper, not the calling test.
void storeBaseline(const QString &path) {
    PreferenceStore s(path);
    PreferenceStore::Batch b;
    b.set(QStringLiteral("Todo_MaxId"), QStringLiteral("1"))
        .set(QStringLiteral("Todo_Title_id1"), QStringLiteral("Survey the north trench"))
        .set(QStringLiteral("Todo_IsMemo1"), QStringLiteral("False"))
        .set(QStringLiteral("activeRecord"), QStringLiteral(R"({"start":638000000000000000})"))
        .set(QStringLiteral("history"), QStringLiteral("[]"));
    ASSERT_TRUE(s.commit(b));
}

} // namespace

TEST(PreferenceStore, BatchAppliesInOrderAndKeepsAcrossReopen) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.sqlite"));
    storeBaseline(path);
    {
        PreferenceStore s(path);
        PreferenceStore::Batch b;
        b.set(QStringLiteral("history"), QStringLiteral(R"([{"start":1}])"))
            .remove(QStringLiteral("activeRecord"))
            .set(QStringLiteral("new"), QStringLiteral("first"))
            .set(QStringLiteral("new"), QStringLiteral("second")) // a later operation on a key wins
            .remove(QStringLiteral("never stored"));
        ASSERT_TRUE(s.commit(b));
        // A batch with no operations counts as success.
        EXPECT_TRUE(s.commit(PreferenceStore::Batch{}));
        EXPECT_EQ(s.getString(QStringLiteral("new")), QStringLiteral("second"));
    }
    PreferenceStore s(path);
    const Snapshot expected{{QStringLiteral("Todo_MaxId"), QStringLiteral("1")},
                            {QStringLiteral("Todo_Title_id1"), QStringLiteral("Survey the north trench")},
                            {QStringLiteral("Todo_IsMemo1"), QStringLiteral("False")},
                            {QStringLiteral("history"), QStringLiteral(R"([{"start":1}])")},
                            {QStringLiteral("new"), QStringLiteral("second")}};
    EXPECT_EQ(snapshot(s, kKeys), expected);
    // Five baseline keys, less activeRecord, plus "new", make five again. The count also covers
    // keys that kKeys doesn't list, such as a trace of "never stored".
    EXPECT_EQ(s.count(), 5);
}

// Every kind of write, refused by SQLite: each says so, and neither memory nor the file changes.
TEST(PreferenceStore, FailedWriteLeavesMemoryAndFileAsTheyWere) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.sqlite"));
    storeBaseline(path);
    struct Case {
        const char *name;
        // Returns what the store's own call returned, which has to be false while writes are made
        // to fail.
        std::function<bool(PreferenceStore &)> write;
    };
    const Case cases[] = {
        {"new key",
         [](PreferenceStore &s) { return s.setString(QStringLiteral("new"), QStringLiteral("x")); }},
        {"changed key",
         [](PreferenceStore &s) { return s.setString(QStringLiteral("Todo_MaxId"), QStringLiteral("2")); }},
        {"deleted key", [](PreferenceStore &s) { return s.deleteKey(QStringLiteral("Todo_Title_id1")); }},
        {"erase all", [](PreferenceStore &s) { return s.deleteAll(); }},
        {"batch",
         [](PreferenceStore &s) {
             PreferenceStore::Batch b;
             b.set(QStringLiteral("history"), QStringLiteral(R"([{"start":1}])"))
                 .remove(QStringLiteral("activeRecord"));
             return s.commit(b);
         }},
    };
    QuietLog quiet;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens its own store on the same file, so it also starts from whatever the case
        // before left there.
        PreferenceStore s(path);
        const Snapshot before = snapshot(s, kKeys);
        s.failWritesForTesting(true);
        EXPECT_FALSE(c.write(s));
        EXPECT_EQ(snapshot(s, kKeys), before);
        s.failWritesForTesting(false);
        // Writes the value the baseline already holds: it proves that writes work again without
        // changing the state that the comparison below and the next case rely on.
        EXPECT_TRUE(s.setString(QStringLiteral("Todo_IsMemo1"), QStringLiteral("False")))
            << "the store recovers";
        // A second store reads the file itself, where the check on s above could only show what s
        // holds in memory.
        PreferenceStore reopened(path);
        EXPECT_EQ(snapshot(reopened, kKeys), before);
    }
}

// A real full disk: the child's files may not grow past 64 KiB, so a commit that needs more fails
// in the middle of writing the log. The batch must leave no trace of its first, small keys.
TEST(PreferenceStore, BatchThatRunsOutOfSpaceIsAllOrNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.sqlite"));
    storeBaseline(path);
    Snapshot before;
    {
        // This store is closed before the fork, so the child inherits no open connection.
        PreferenceStore s(path);
        before = snapshot(s, kKeys);
    }
    const int rc = inChild([&] {
        PreferenceStore s(path);
        // By default SIGXFSZ ends the process. Once it is ignored, the write that crosses the
        // limit fails with an error that SQLite can report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small{};
        // Reading the current limits first keeps the hard limit as it is; only the soft one is
        // lowered, and only in the child.
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &small);
        PreferenceStore::Batch b;
        // The last value has 1 << 20 = 1048576 characters, 16 times the 64 KiB limit, so the two
        // small operations before it are accepted and the commit can't fit.
        b.set(QStringLiteral("Todo_MaxId"), QStringLiteral("2"))
            .remove(QStringLiteral("activeRecord"))
            .set(QStringLiteral("history"), QString(1 << 20, QLatin1Char('h')));
        if (s.commit(b))
            return 1;
        if (snapshot(s, kKeys) != before)
            return 2;
        // A single write that is too large must fail in the same way, with the key absent from
        // memory too.
        if (s.setString(QStringLiteral("new"), QString(1 << 20, QLatin1Char('n'))) ||
            s.hasKey(QStringLiteral("new")))
            return 3;
        return 0;
    });
    EXPECT_EQ(rc, 0) << "1: commit reported success, 2: memory changed, 3: single write reported success";
    // The parent has no size limit, so this reads the file as the child's failed writes left it.
    PreferenceStore s(path);
    EXPECT_EQ(snapshot(s, kKeys), before);
}

TEST(PreferenceStore, ReadOnlyAccessLoadsEverythingAndRefusesWrites) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.sqlite"));
    storeBaseline(path);
    QuietLog quiet;
    PreferenceStore s(path, PreferenceStore::Access::ReadOnly);
    EXPECT_TRUE(s.isReadOnly());
    // Refusing writes is not the same as running in memory: the values still come from the file.
    EXPECT_TRUE(s.isPersistent());
    const Snapshot before = snapshot(s, kKeys);
    EXPECT_EQ(before.size(), 5u);
    EXPECT_FALSE(s.setString(QStringLiteral("new"), QStringLiteral("x")));
    EXPECT_FALSE(s.deleteKey(QStringLiteral("history")));
    EXPECT_FALSE(s.deleteAll());
    PreferenceStore::Batch b;
    b.set(QStringLiteral("Todo_MaxId"), QStringLiteral("9"));
    EXPECT_FALSE(s.commit(b));
    EXPECT_EQ(snapshot(s, kKeys), before);

    // With read-only access a missing file gives an empty store, and opening it must not create
    // the file.
    PreferenceStore missing(dir.filePath(QStringLiteral("none.sqlite")), PreferenceStore::Access::ReadOnly);
    EXPECT_TRUE(missing.isReadOnly());
    EXPECT_EQ(missing.count(), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.sqlite"))));
}

// A folder and file this user may not write (root writes anywhere, so the child becomes nobody):
// the store falls back to reading, even without the WAL's shared-memory file beside it.
TEST(PreferenceStore, UnwritableFolderOpensReadOnlyWithEverythingLoaded) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/prefs.sqlite");
    storeBaseline(path);
    // With this file left over, the test would not cover opening the database without it.
    ASSERT_FALSE(QFile::exists(path + QStringLiteral("-shm")))
        << "a clean close leaves no shared-memory file";
    // QTemporaryDir makes its folder for the owner alone. The child may run as another user and
    // needs read and search rights here to reach the file below.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                          QFile::ExeOther | QFile::WriteOwner);
    // Without write permission on the folder, SQLite can't create its WAL or shared-memory file
    // next to the database.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther);
    const int rc = inChild([&] {
        // The group goes first, because after setuid() the process no longer has the right to
        // change it. A run without root skips both calls, as the removed write bits already bind
        // the owner.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            return 9;
        PreferenceStore s(path);
        if (!s.isReadOnly())
            return 1;
        if (s.count() != 5 ||
            s.getString(QStringLiteral("Todo_Title_id1")) != QStringLiteral("Survey the north trench"))
            return 2;
        if (s.setString(QStringLiteral("new"), QStringLiteral("x")) || s.hasKey(QStringLiteral("new")))
            return 3;
        return 0;
    });
    // Gives the owner write permission back before the checks, as QTemporaryDir must be able to
    // delete the file inside.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(rc, 0)
        << "1: not read-only, 2: values not loaded, 3: a write was accepted, 9: cannot drop root";
}

// Two keys that one user action changes (the running sleep and the history) are killed at random
// moments while a batch keeps rewriting both: after each kill both hold the same round, old or new.
TEST(PreferenceStore, BatchKilledAtAnyMomentIsOldOrNewNeverBoth) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.sqlite"));
    // Starts below zero because a child killed before its first commit leaves no history, which
    // toInt() reads as 0.
    int lastRound = -1;
    for (int kill = 0; kill < 20; ++kill) {
        SCOPED_TRACE(kill);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            toolkit::Log::setEchoToStderr(false);
            PreferenceStore s(path);
            // Goes on from the stored round, so numbers only grow across children: with "41" in
            // the file the next child starts at 42. The loop has no end of its own; the parent's
            // SIGKILL stops it.
            for (int round = s.getString(QStringLiteral("history")).toInt() + 1;; ++round) {
                PreferenceStore::Batch b;
                b.set(QStringLiteral("history"), QString::number(round))
                    .set(QStringLiteral("activeRecord"), QString::number(round));
                s.commit(b);
            }
        }
        // Waits from 2000 to 11000 microseconds in steps of 1500, starting over after seven kills,
        // so the signal lands at different points of a commit.
        usleep(2000 + 1500 * (kill % 7)); // let it commit for a varying while
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        PreferenceStore s(path);
        const QString history = s.getString(QStringLiteral("history"));
        // A torn batch would show two different numbers, such as history 12 beside activeRecord
        // 11.
        EXPECT_EQ(s.getString(QStringLiteral("activeRecord")), history);
        EXPECT_GE(history.toInt(), lastRound) << "a committed round was lost";
        lastRound = history.toInt();
    }
    EXPECT_GT(lastRound, 0) << "the child committed nothing";
}

// A store file as earlier versions made it (its table and WAL mode, written by SQLite alone) loads
// whole and takes new writes.
TEST(PreferenceStore, AFileMadeByEarlierVersionsLoadsAndTakesWrites) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.sqlite"));
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        // WAL mode is recorded in the database file, so the store finds it already set when it
        // opens the file.
        for (const char *sql :
             {"PRAGMA journal_mode=WAL",
              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
              "INSERT INTO prefs(key, value) VALUES('Todo_MaxId', '2'), ('Todo_Title_id1', '測量 مساحة'), "
              "('Todo_IsNotify1', 'True')"})
            ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    }
    {
        PreferenceStore s(path);
        ASSERT_TRUE(s.isPersistent());
        EXPECT_FALSE(s.isReadOnly());
        EXPECT_EQ(s.count(), 3);
        EXPECT_EQ(s.getString(QStringLiteral("Todo_Title_id1")), QStringLiteral("測量 مساحة"));
        EXPECT_TRUE(s.setString(QStringLiteral("Todo_MaxId"), QStringLiteral("3")));
        EXPECT_TRUE(s.deleteKey(QStringLiteral("Todo_IsNotify1")));
    }
    PreferenceStore s(path);
    // Three rows were loaded, one was changed and one deleted, which leaves two.
    EXPECT_EQ(s.count(), 2);
    EXPECT_EQ(s.getString(QStringLiteral("Todo_MaxId")), QStringLiteral("3"));
}
