// The preference store's keys left in the file at open (loadLater) and read on first need.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>

#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/preference_key_prefixes.h"
#include "platform/preference_store.h"
#include "support/qt_printers.h"
#include "toolkit/log.h"

using platform::PreferenceKeyPrefixes;
using platform::PreferenceStore;

namespace {

using Contents = std::map<QString, QString>;

Contents contents(const PreferenceStore &s) {
    Contents out;
    s.forEach([&](const QString &key, const QString &value) { out[key] = value; });
    return out;
}

const QStringList kLater{QStringLiteral("Todo_Title_id"), QStringLiteral("Todo_IsMemo"),
                         QStringLiteral("Todo_Done_id"), QStringLiteral("Todo_DoneTime_id")};

// Keys on both sides of each prefix's range, and inside it.
const Contents kStored{
    {QStringLiteral("App_Scheme"), QStringLiteral("Dark")},
    {QStringLiteral("Todo_MaxId"), QStringLiteral("2")},
    {QStringLiteral("Todo_IsMemo1"), QStringLiteral("True")},
    {QStringLiteral("Todo_IsMemn"), QStringLiteral("before IsMemo")},
    {QStringLiteral("Todo_IsMemp"), QStringLiteral("after IsMemo")},
    {QStringLiteral("Todo_IsNormalLog"), QStringLiteral("True")},
    {QStringLiteral("Todo_Title_i"), QStringLiteral("shorter than the prefix")},
    {QStringLiteral("Todo_Title_id"), QStringLiteral("the prefix itself")},
    {QStringLiteral("Todo_Title_id1"), QStringLiteral("Survey the north trench")},
    {QStringLiteral("Todo_Title_id2"), QStringLiteral("測量 مساحة")},
    {QStringLiteral("Todo_Title_ie"), QStringLiteral("just past the prefix")},
    {QStringLiteral("Todo_Done_id2"), QStringLiteral("True")},
    {QStringLiteral("Todo_DoneTime_id2"), QStringLiteral("2026-03-05 09:07:00")},
    {QStringLiteral("Zeta"), QStringLiteral("last")},
    {QStringLiteral("測量"), QStringLiteral("a key past every ASCII one")},
};

void store(const QString &path, const Contents &values) {
    PreferenceStore s(path);
    PreferenceStore::Batch b;
    for (const auto &[k, v] : values)
        b.set(k, v);
    ASSERT_TRUE(s.commit(b));
}

// Rows SQLite accepts that the store never writes: a key of another type than text.
void storeRaw(const QString &path, const char *sql) {
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

} // namespace

TEST(PreferenceKeyPrefixes, UncoveredRangesHoldExactlyTheKeysNoPrefixStartsWith) {
    const PreferenceKeyPrefixes prefixes({QStringLiteral("b"), QStringLiteral("ab"), QStringLiteral("abc"),
                                          QStringLiteral("ac"), QStringLiteral(""), QStringLiteral("zz"),
                                          QStringLiteral("測")});
    const std::vector<PreferenceKeyPrefixes::Range> ranges = prefixes.uncovered();
    // "abc" adds nothing to "ab", "ab" and "ac" touch, "" is ignored.
    ASSERT_EQ(ranges.size(), 5u);
    EXPECT_FALSE(ranges.front().from);
    EXPECT_EQ(ranges.front().to, QByteArray("ab"));
    EXPECT_FALSE(ranges.back().to);

    const auto inUncovered = [&](const QByteArray &key) {
        for (const auto &r : ranges)
            if ((!r.from || key >= *r.from) && (!r.to || key < *r.to))
                return true;
        return false;
    };
    // Every short text over a small alphabet: covered by a prefix exactly when in no range.
    const QByteArray letters("abcz\xe6\xb8\xac", 7);
    std::vector<QByteArray> keys{QByteArray()};
    for (int length = 0; length < 3; ++length)
        for (std::size_t i = 0, n = keys.size(); i < n; ++i)
            for (char c : letters)
                keys.push_back(keys[i] + c);
    for (const QByteArray &key : keys) {
        const bool covered = prefixes.covers(key.constData(), key.size());
        EXPECT_NE(covered, inUncovered(key)) << key.toHex().constData();
        EXPECT_EQ(covered, prefixes.covers(QString::fromUtf8(key))) << key.toHex().constData();
    }
    EXPECT_TRUE(prefixes.covers(QStringLiteral("測量")));
    EXPECT_FALSE(prefixes.covers(QStringLiteral("a")));

    const std::vector<PreferenceKeyPrefixes::Range> all = PreferenceKeyPrefixes().uncovered();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_FALSE(all[0].from || all[0].to);
}

TEST(PreferenceStore, KeysLeftForLaterAreReadOnFirstLookUp) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.sqlite"));
    store(path, kStored);

    PreferenceStore s(path, PreferenceStore::Access::ReadWrite, kLater);
    ASSERT_TRUE(s.isPersistent());
    EXPECT_TRUE(s.hasPendingKeys());
    // Keys outside the prefixes are there at once, and reading them leaves the rest in the file.
    for (const char *key : {"App_Scheme", "Todo_MaxId", "Todo_IsMemn", "Todo_IsMemp", "Todo_IsNormalLog",
                            "Todo_Title_i", "Todo_Title_ie", "Zeta"})
        EXPECT_EQ(s.getString(QString::fromUtf8(key)), kStored.at(QString::fromUtf8(key))) << key;
    EXPECT_EQ(s.getString(QStringLiteral("測量")), kStored.at(QStringLiteral("測量")));
    EXPECT_FALSE(s.hasKey(QStringLiteral("absent")));
    EXPECT_TRUE(s.hasPendingKeys());

    // A key under a prefix, present or not, has the store read the rest first.
    EXPECT_FALSE(s.hasKey(QStringLiteral("Todo_Title_id9")));
    EXPECT_FALSE(s.hasPendingKeys());
    EXPECT_EQ(contents(s), kStored);

    PreferenceStore second(path, PreferenceStore::Access::ReadWrite, kLater);
    EXPECT_EQ(second.getString(QStringLiteral("Todo_Title_id2")), QStringLiteral("測量 مساحة"));
    EXPECT_FALSE(second.hasPendingKeys());

    // A read-only store reads everything at open.
    PreferenceStore readOnly(path, PreferenceStore::Access::ReadOnly, kLater);
    EXPECT_FALSE(readOnly.hasPendingKeys());
    EXPECT_EQ(contents(readOnly), kStored);

    // A new file has nothing left for later.
    PreferenceStore fresh(dir.filePath(QStringLiteral("new.sqlite")), PreferenceStore::Access::ReadWrite,
                          kLater);
    EXPECT_FALSE(fresh.hasPendingKeys());
}

// Whatever comes first after the open, what the store holds in memory and in the file is what was
// stored plus that operation: the keys left for later are never lost or shadowed.
TEST(PreferenceStore, EveryOperationThatNeedsTheRestReadsItFirst) {
    const QString outside = QStringLiteral("App_Scheme");
    const QString later = QStringLiteral("Todo_Title_id1");
    struct Case {
        const char *name;
        std::function<void(PreferenceStore &)> run;
        std::function<void(Contents &)> expect;
    };
    const Case cases[] = {
        {"count", [](PreferenceStore &s) { EXPECT_EQ(s.count(), int(kStored.size())); }, [](Contents &) {}},
        {"set outside",
         [&](PreferenceStore &s) { EXPECT_TRUE(s.setString(outside, QStringLiteral("Light"))); },
         [&](Contents &c) { c[outside] = QStringLiteral("Light"); }},
        {"set later", [&](PreferenceStore &s) { EXPECT_TRUE(s.setString(later, QStringLiteral("New"))); },
         [&](Contents &c) { c[later] = QStringLiteral("New"); }},
        {"delete later", [&](PreferenceStore &s) { EXPECT_TRUE(s.deleteKey(later)); },
         [&](Contents &c) { c.erase(later); }},
        {"delete outside", [&](PreferenceStore &s) { EXPECT_TRUE(s.deleteKey(outside)); },
         [&](Contents &c) { c.erase(outside); }},
        {"batch",
         [&](PreferenceStore &s) {
             PreferenceStore::Batch b;
             b.set(QStringLiteral("Todo_IsMemo3"), QStringLiteral("False")).remove(later).set(outside, {});
             EXPECT_TRUE(s.commit(b));
         },
         [&](Contents &c) {
             c[QStringLiteral("Todo_IsMemo3")] = QStringLiteral("False");
             c.erase(later);
             c[outside] = QString();
         }},
        {"delete all", [](PreferenceStore &s) { EXPECT_TRUE(s.deleteAll()); },
         [](Contents &c) { c.clear(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.sqlite"));
        store(path, kStored);
        Contents expected = kStored;
        c.expect(expected);
        {
            PreferenceStore s(path, PreferenceStore::Access::ReadWrite, kLater);
            ASSERT_TRUE(s.hasPendingKeys());
            c.run(s);
            EXPECT_FALSE(s.hasPendingKeys());
            EXPECT_EQ(contents(s), expected);
        }
        EXPECT_EQ(contents(PreferenceStore(path)), expected);
    }
}

// Random keys, some of them of SQLite types the store never writes: the store with keys left for
// later ends up holding what a store that reads everything at open holds.
TEST(PreferenceStore, LoadInTwoStepsHoldsWhatOneLoadHolds) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.sqlite"));
    std::mt19937 random(30);
    const QStringList stems{QStringLiteral("Todo_Title_id"),
                            QStringLiteral("Todo_Title_i"),
                            QStringLiteral("Todo_IsMemo"),
                            QStringLiteral("Todo_Is"),
                            QStringLiteral("Todo_"),
                            QStringLiteral("Sync_"),
                            QStringLiteral("ü"),
                            QString()};
    Contents values;
    for (int i = 0; i < 3000; ++i)
        values[stems[int(random() % stems.size())] + QString::number(random() % 5000)] = QString::number(i);
    store(path, values);
    storeRaw(path, "INSERT INTO prefs VALUES (7, 'an integer key'), (x'546f646f5f5469746c655f696435', "
                   "'a blob key under a prefix'), (x'ff', 'a blob key past every text')");

    const Contents whole = contents(PreferenceStore(path));
    ASSERT_GT(whole.size(), values.size());
    PreferenceStore later(path, PreferenceStore::Access::ReadWrite, kLater);
    ASSERT_TRUE(later.hasPendingKeys());
    later.loadPending();
    EXPECT_EQ(contents(later), whole);
}

// Should the rest of the file fail to read after the open, nothing is written over it.
TEST(PreferenceStore, RestThatCannotBeReadTurnsTheStoreReadOnly) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.sqlite"));
    Contents values{{QStringLiteral("App_Scheme"), QStringLiteral("Dark")}};
    for (int i = 1; i <= 20000; ++i)
        values[QStringLiteral("Todo_Title_id%1").arg(i)] = QStringLiteral("Inspect section %1").arg(i);
    store(path, values);
    {
        PreferenceStore s(path); // the WAL into the file
        s.save();
    }
    toolkit::Log::setEchoToStderr(false);
    std::vector<QString> errors;
    const int subscription = toolkit::Log::subscribe([&](const QString &m, const auto &, toolkit::LogType t) {
        if (t == toolkit::LogType::Error)
            errors.push_back(m);
    });
    {
        PreferenceStore s(path, PreferenceStore::Access::ReadWrite, kLater);
        ASSERT_TRUE(s.hasPendingKeys());
        EXPECT_EQ(s.getString(QStringLiteral("App_Scheme")), QStringLiteral("Dark"));
        // Every page past the first few becomes garbage under the open connection.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_GT(file.size(), 16 * 4096);
        file.seek(4 * 4096);
        file.write(QByteArray(int(file.size() - 4 * 4096), '\xa5'));
        file.close();
        s.loadPending();
        EXPECT_TRUE(s.isReadOnly());
        EXPECT_FALSE(s.setString(QStringLiteral("App_Scheme"), QStringLiteral("Light")));
        EXPECT_EQ(s.getString(QStringLiteral("App_Scheme")), QStringLiteral("Dark"));
    }
    toolkit::Log::unsubscribe(subscription);
    toolkit::Log::setEchoToStderr(true);
    ASSERT_FALSE(errors.empty());
    EXPECT_TRUE(errors.front().contains(QStringLiteral("cannot be read to its end")))
        << errors.front().toStdString();
}
