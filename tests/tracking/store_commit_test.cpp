#include <gtest/gtest.h>

#include <csignal>
#include <algorithm>
#include <functional>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include "platform/preference_store.h"
#include "support/qt_printers.h"
#include "toolkit/log.h"
#include "tracking/preference_text.h"
#include "tracking/record_manager.h"
#include "tracking/records_manager.h"
#include "failing_store.h"
#include "tracking_fixture.h"

using namespace tracking;
using tracking_test::at;
using tracking_test::FailingStore;
using tracking_test::mil;
using tracking_test::rec;
using tracking_test::StoreTest;

namespace {

const char *const kKeys[] = {"activeRecord", "history", "UniqueId"};

// The three keys of the sleep log, as the database file holds them (read through a store of its own).
std::map<std::string, QString> onDisk(const QString &dataRoot) {
    platform::PreferenceStore store(dataRoot + QStringLiteral("/data/prefs.sqlite"));
    std::map<std::string, QString> keys;
    for (const char *key : kKeys)
        keys[key] =
            store.hasKey(QLatin1String(key)) ? store.getString(QLatin1String(key)) : QStringLiteral("<none>");
    return keys;
}

std::string describe(const std::map<std::string, QString> &keys) {
    std::string out;
    for (const auto &[key, value] : keys)
        out += key + "=" + value.toStdString() + "\n";
    return out;
}

// Made while the program's statics are set up, before any test runs.
const DateTime kMadeAtStartUp = DateTime::fromParts(2021, 3, 13, 23);

// A record already in the history.
Record storedRecord() {
    return rec(1, at(2021, 3, 13, 23), at(2021, 3, 14, 7));
}

} // namespace

// Times made before main() are those made later (the clock's zero is no value set up at start).
TEST(DateTimeAtStartUp, IsTheSameAsLater) {
    EXPECT_EQ(kMadeAtStartUp, at(2021, 3, 13, 23));
    EXPECT_EQ(at(1, 1, 1).date(), QDate(1, 1, 1));
    EXPECT_EQ(at(1, 1, 1).ticks, 0);
}

class FailedCommits : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        toolkit::Log::setEchoToStderr(false);
        RecordsManager::updateHistory(Records{{storedRecord()}});
        store("UniqueId", QStringLiteral("2"));
        store("activeRecord",
              QString::fromStdString(toJson(Record(0, mil(at(2021, 3, 14, 22, 30)), "", "n"))));
    }
    void TearDown() override {
        toolkit::Log::setEchoToStderr(true);
        StoreTest::TearDown();
    }
    std::map<std::string, QString> inMemory() {
        std::map<std::string, QString> keys;
        for (const char *key : kKeys)
            keys[key] = prefs().hasKey(QLatin1String(key)) ? stored(key) : QStringLiteral("<none>");
        return keys;
    }
};

// A write the store does not commit is reported, and neither the file nor what the store shows
// changes: for the operations that change several keys, none of them changes.
TEST_F(FailedCommits, AFailedWriteThrowsAndChangesNoKey) {
    const std::map<std::string, std::function<void()>> ops = {
        {"endRecording", [] { RecordManager::endRecording(); }},
        {"startRecording", [] { RecordManager::startRecording(); }},
        {"save",
         [] {
             Record r = rec(0, at(2021, 3, 15, 14), at(2021, 3, 15, 15));
             RecordsManager::save(r);
             ADD_FAILURE() << "saved as " << r.id;
         }},
        {"update", [] { RecordManager::update(rec(1, at(2021, 3, 13, 22), at(2021, 3, 14, 6))); }},
        {"delete", [] { RecordsManager::Delete(storedRecord()); }},
        {"resetHistory", [] { RecordsManager::resetHistory(); }},
        {"resetActiveTimeRecord", [] { RecordManager::resetActiveTimeRecord(); }},
        {"GetNextId", [] { RecordsManager::GetNextId(); }},
    };
    struct Case {
        const char *failingKey;
        std::vector<const char *> ops; // the operations that write that key
    } cases[] = {
        {"history", {"endRecording", "save", "update", "delete", "resetHistory"}},
        {"activeRecord", {"endRecording", "startRecording", "resetActiveTimeRecord"}},
        {"UniqueId", {"endRecording", "save", "GetNextId"}},
        {"*", {"endRecording", "startRecording", "save", "update", "delete", "resetHistory"}},
    };
    FailingStore failing(dir.path());
    ASSERT_TRUE(failing.isOpen());
    const auto before = inMemory();
    ASSERT_EQ(onDisk(dir.path()), before);
    for (const Case &c : cases) {
        ASSERT_TRUE(failing.fail(c.failingKey));
        for (const char *op : c.ops) {
            EXPECT_THROW(ops.at(op)(), SaveError) << op << " with " << c.failingKey << " failing";
            EXPECT_EQ(inMemory(), before) << op << " with " << c.failingKey << " failing";
            EXPECT_EQ(onDisk(dir.path()), before) << op << " with " << c.failingKey << " failing";
        }
        failing.clear();
    }
    // Once the store commits again, ending the sleep stores it once and ends it.
    now = at(2021, 3, 15, 6, 45);
    RecordManager::endRecording();
    EXPECT_EQ(RecordsManager::GetHistory(),
              (Records{{storedRecord(), rec(2, at(2021, 3, 14, 22, 30), at(2021, 3, 15, 6, 45), "n")}}));
    EXPECT_EQ(stored("UniqueId"), "3");
    EXPECT_FALSE(RecordManager::getActiveTimeRecord().isTracking());
    EXPECT_EQ(onDisk(dir.path()), inMemory());
}

TEST_F(FailedCommits, ASavedRecordReceivesItsIdOnlyOnceStored) {
    FailingStore failing(dir.path());
    ASSERT_TRUE(failing.fail("history"));
    Record r = rec(0, at(2021, 3, 15, 14), at(2021, 3, 15, 15));
    EXPECT_THROW(RecordsManager::save(r), SaveError);
    EXPECT_EQ(r.id, 0); // a retry asks for an id again
    failing.clear();
    RecordsManager::save(r);
    EXPECT_EQ(r.id, 2);
    EXPECT_EQ(RecordsManager::GetHistory().records.back(), r);
}

namespace {

// Kills the calling process from inside an SQL statement of any connection opened after it is
// registered: a trigger that selects kill_now() ends the process in the middle of a write.
int registerKillFunction(sqlite3 *db, char **, const sqlite3_api_routines *) {
    sqlite3_create_function(
        db, "kill_now", 0, SQLITE_UTF8, nullptr,
        [](sqlite3_context *, int, sqlite3_value **) { raise(SIGKILL); }, nullptr, nullptr);
    return SQLITE_OK;
}

} // namespace

// A sleep ended by a process that is killed (SIGKILL: no destructor, no handler) while it writes
// any of the keys is still running afterwards and not in the history; killed after the end has
// returned, it is in the history once and no longer running. Never both.
TEST(EndingASleep, AKillWhileTheKeysAreWrittenLeavesTheOldStateOrTheNew) {
    const DateTime start = at(2021, 3, 14, 22, 30), end = at(2021, 3, 15, 6, 45);
    const Record running(0, mil(start), "", "n");
    const char *const killAt[] = {"history", "activeRecord", "UniqueId", nullptr}; // nullptr: after the end
    for (const char *key : killAt) {
        SCOPED_TRACE(key ? std::string("killed while writing ") + key : std::string("killed after the end"));
        QTemporaryDir dir;
        std::map<std::string, QString> before;
        {
            platform::Platform p(platform::Folders::under(dir.path()), false);
            RecordsManager::updateHistory(Records{{storedRecord()}});
            p.prefs().setString(QStringLiteral("UniqueId"), QStringLiteral("2"));
            p.prefs().setString(QStringLiteral("activeRecord"), QString::fromStdString(toJson(running)));
        }
        before = onDisk(dir.path());
        FailingStore trap(dir.path());
        ASSERT_TRUE(trap.isOpen());
        if (key)
            ASSERT_TRUE(trap.fail(key, "SELECT kill_now()"));

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(20); // a child that hangs ends as SIGALRM, not as a stuck test
            toolkit::Log::setEchoToStderr(false);
            sqlite3_auto_extension(reinterpret_cast<void (*)()>(registerKillFunction));
            Clock::setNow([end] { return end; });
            platform::Platform p(platform::Folders::under(dir.path()), false);
            try {
                RecordManager::endRecording();
            } catch (...) {
                _exit(2);
            }
            raise(SIGKILL);
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
        ASSERT_EQ(WTERMSIG(status), SIGKILL);
        trap.clear();

        const auto after = onDisk(dir.path());
        platform::Platform p(platform::Folders::under(dir.path()), false);
        const bool stillRunning = RecordManager::getActiveTimeRecord().isTracking();
        const Records history = RecordsManager::GetHistory();
        const bool inHistory = std::any_of(history.records.begin(), history.records.end(),
                                           [&](const Record &r) { return r.startMil == running.startMil; });
        EXPECT_FALSE(stillRunning && inHistory) << describe(after);
        if (key) {
            EXPECT_EQ(after, before) << describe(after);
        } else {
            EXPECT_EQ(history, (Records{{storedRecord(), Record(2, mil(start), mil(end), "n")}}));
            EXPECT_FALSE(stillRunning);
            EXPECT_EQ(after.at("UniqueId"), "3");
        }
    }
}
