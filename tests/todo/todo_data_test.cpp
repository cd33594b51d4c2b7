/*
 * Pins how to-dos are kept in a key/value store. Each to-do is spread over keys that end in its
 * id, and one shared key holds the highest id. A number counts as a to-do only if it has a
 * creation key and does not exceed that maximum; LoadAll() rebuilds the list from this, and
 * NewId() hands out the lowest free number. The tests read the raw stored text beside the loaded
 * objects, freeze the clock to see which times an update moves, and restart on the same folder
 * with makePlatform(false). The last ones check that a refused write leaves both the store and
 * memory as they were.
 */
#include <functional>
#include <map>
#include <tuple>

#include <QLocale>

#include <gtest/gtest.h>

#include "support/scene_harness.h"
#include "todo/date_time_text.h"
#include "todo/todo_data.h"
#include "refused_writes.h"
#include "todo_fixture.h"

using todo::DateTimeText;
using todo::TodoData;
using todo::TodoList;
using Keys = todo::TodoData::DataKeys;

namespace {

// Keeps the list's order, so comparing the result checks the order as well as the members.
std::vector<int> ids(const TodoList &list) {
    std::vector<int> out;
    for (const auto &t : list)
        out.push_back(t.id);
    return out;
}

// Builds to-dos in memory only. Nothing is written, so the store does not know these ids.
TodoList listOf(std::initializer_list<int> idList) {
    TodoList list;
    for (int id : idList)
        list.emplace_back(id);
    return list;
}

class TodoDataTest : public todo_test::TodoFixture {};

// Numbering starts at 1, which leaves 0 free to mean that there is no to-do.
TEST_F(TodoDataTest, EmptyStoreHasNoTodosAndHandsOutOne) {
    EXPECT_EQ(TodoData::MaxId(), 0);
    EXPECT_TRUE(TodoData::LoadAll().empty());
    EXPECT_EQ(TodoData::NewId({}), 1);
}

TEST_F(TodoDataTest, NewTodoHasEmptyTitleMinimumTimesAndNoFlags) {
    const TodoData t(4);
    EXPECT_EQ(t.Id(), 4);
    EXPECT_EQ(t.Title(), QString());
    // A time that was never set holds the minimum date, which can be formatted and parsed like any
    // other, and not an invalid QDateTime.
    for (const QDateTime &dt :
         {t.create_time, t.modified_time, t.notification_time, t.todo_time, t.lookup_time})
        EXPECT_EQ(dt, DateTimeText::MinValue());
    EXPECT_FALSE(t.IsNotify);
    EXPECT_FALSE(t.IsMemo);
}

TEST_F(TodoDataTest, KeyTexts) {
    struct Case {
        Keys key;
        int id;
        const char *expected;
    };
    // The two flags have no _id before the number, unlike the other keys of a to-do, and MaxId
    // ignores the id altogether. A value outside the enum gives an empty key text. These texts
    // name data already stored, so changing one would hide existing to-dos.
    const Case cases[] = {
        {Keys::Title, 7, "Todo_Title_id7"},
        {Keys::CreateTime, 7, "Todo_CreateTime_id7"},
        {Keys::ModifiedTime, 12, "Todo_ModifiedTime_id12"},
        {Keys::NotificationTime, 7, "Todo_NotificationTime_id7"},
        {Keys::TodoTime, 100, "Todo_TodoTime_id100"},
        {Keys::LookupTime, 7, "Todo_LookupTime_id7"},
        {Keys::MaxId, 7, "Todo_MaxId"},
        {Keys::IsNotify, 7, "Todo_IsNotify7"},
        {Keys::IsMemo, 7, "Todo_IsMemo7"},
        {static_cast<Keys>(99), 7, ""},
        {static_cast<Keys>(-1), 7, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TodoData::_get_data_key(c.key, c.id), QString::fromLatin1(c.expected)) << int(c.key);
}

TEST_F(TodoDataTest, CreationWritesItsKeysAndLoadsBackUntitled) {
    TodoData t = create(1, at(2024, 3, 20, 8, 0));
    EXPECT_EQ(stored(Keys::TodoTime, 1), "2024-03-20 08:00:00");
    EXPECT_EQ(stored(Keys::CreateTime, 1), "2024-03-14 09:30:00");
    EXPECT_EQ(stored(Keys::ModifiedTime, 1), "2024-03-14 09:30:00");
    EXPECT_EQ(stored(Keys::LookupTime, 1), "2024-03-14 09:30:00");
    EXPECT_EQ(stored(Keys::IsMemo, 1), "False");
    EXPECT_EQ(prefs().getString("Todo_MaxId"), "1");
    // Creation writes no title and no reminder flag. Their absence has to load as an empty title
    // and as false, which the checks on the loaded to-do confirm.
    EXPECT_FALSE(prefs().hasKey(TodoData::_get_data_key(Keys::Title, 1)));
    EXPECT_FALSE(prefs().hasKey(TodoData::_get_data_key(Keys::IsNotify, 1)));
    EXPECT_EQ(t.lookup_time, kNow);

    const TodoList all = TodoData::LoadAll();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].id, 1);
    EXPECT_EQ(all[0]._title, QString());
    EXPECT_EQ(all[0].todo_time, at(2024, 3, 20, 8, 0));
    EXPECT_EQ(all[0].lookup_time, kNow);
    EXPECT_FALSE(all[0].IsNotify);
    EXPECT_FALSE(all[0].IsMemo);
}

TEST_F(TodoDataTest, UpdatesWriteTheirKeysAndSurviveARestart) {
    TodoData t = create(2, at(2024, 4, 1, 8, 0), true);
    // The clock moves on before the update, so that times set now differ from those of creation. A
    // title update moves the modified and look-up times and leaves the creation time alone.
    toolkit::WallClock::freeze(at(2024, 3, 15, 10, 0));
    t.UpdateTitle(QStringLiteral("Call the surveyor — 測量"));
    EXPECT_EQ(stored(Keys::Title, 2), QStringLiteral("Call the surveyor — 測量"));
    EXPECT_EQ(stored(Keys::ModifiedTime, 2), "2024-03-15 10:00:00");
    EXPECT_EQ(stored(Keys::LookupTime, 2), "2024-03-15 10:00:00");
    EXPECT_EQ(stored(Keys::CreateTime, 2), "2024-03-14 09:30:00");

    // Looking at a to-do is not a change: only its own key moves, and the modified time stays at
    // 10:00 on the 15th.
    t.UpdateLookupTime(at(2024, 3, 16, 7, 5, 9));
    EXPECT_EQ(stored(Keys::LookupTime, 2), "2024-03-16 07:05:09");
    EXPECT_EQ(stored(Keys::ModifiedTime, 2), "2024-03-15 10:00:00");

    // A third moment, to show that changing the memo flag moves both the modified and the look-up
    // time again.
    toolkit::WallClock::freeze(at(2024, 3, 17, 6, 0));
    testing_support::LogRecorder log;
    EXPECT_TRUE(t.UpdateIsMemo(false));
    EXPECT_TRUE(log.contains("UpdateismemoFalse"));
    EXPECT_EQ(stored(Keys::IsMemo, 2), "False");
    EXPECT_EQ(stored(Keys::ModifiedTime, 2), "2024-03-17 06:00:00");
    EXPECT_EQ(stored(Keys::LookupTime, 2), "2024-03-17 06:00:00");

    makePlatform(false); // a restart on the same data folder
    const TodoList all = TodoData::LoadAll();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].id, 2);
    EXPECT_EQ(all[0]._title, QStringLiteral("Call the surveyor — 測量"));
    EXPECT_EQ(all[0].todo_time, at(2024, 4, 1, 8, 0));
    EXPECT_EQ(all[0].lookup_time, at(2024, 3, 17, 6, 0));
    EXPECT_FALSE(all[0].IsMemo);
}

TEST_F(TodoDataTest, GapsAreSkippedAndTheScanRunsToMaxId) {
    for (int id : {1, 2, 3, 5})
        create(id, at(2024, 3, 20 + id, 8, 0));
    TodoList list = TodoData::LoadAll();
    // Deletes from the store and from the passed list together, so number 2 becomes a gap below
    // the maximum of 5.
    ASSERT_TRUE(TodoData::DeleteDataById(list, 2));
    // A number with other keys but no creation key is invisible.
    prefs().setString(TodoData::_get_data_key(Keys::Title, 4), "orphan");

    // Numbers 2 and 4 are both passed over, and neither gap stops the scan before it reaches 5.
    EXPECT_EQ(ids(TodoData::LoadAll()), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(TodoData::MaxId(), 5);
    for (Keys key : {Keys::TodoTime, Keys::CreateTime, Keys::ModifiedTime, Keys::Title, Keys::LookupTime,
                     Keys::IsNotify, Keys::IsMemo})
        EXPECT_FALSE(prefs().hasKey(TodoData::_get_data_key(key, 2))) << int(key);
}

TEST_F(TodoDataTest, MaxIdFollowsTheDeletionOfItsHolder) {
    struct Case {
        std::vector<int> stored;
        std::vector<int> deletes;
        int expectedMax;
    };
    const Case cases[] = {
        {{1, 2, 3}, {2}, 3},    // not the holder: unchanged
        {{1, 2, 3}, {3}, 2},    // the holder: highest left
        {{1, 2, 5}, {5}, 2},    // past a gap
        {{1, 3}, {3, 1}, 0},    // the last one left
        {{4}, {4}, 0},          // the only one
        {{1, 2, 3}, {3, 2}, 1}, // holder twice in a row
    };
    for (const Case &c : cases) {
        // The maximum would otherwise carry over from the case before, since creation can only
        // raise it.
        prefs().deleteAll();
        for (int id : c.stored)
            create(id, at(2024, 3, 20, 8, 0));
        TodoList list = TodoData::LoadAll();
        // The deletes share one list, so a second one works on what the first left. With 1 and 3
        // stored, deleting 3 makes the maximum 1, and deleting 1 makes it 0.
        for (int id : c.deletes)
            EXPECT_TRUE(TodoData::DeleteDataById(list, id));
        EXPECT_EQ(TodoData::MaxId(), c.expectedMax) << "first delete " << c.deletes.front();
    }
}

TEST_F(TodoDataTest, DeletingAnUnknownIdChangesNothing) {
    create(1, at(2024, 3, 20, 8, 0));
    create(2, at(2024, 3, 21, 8, 0));
    TodoList list = TodoData::LoadAll();
    const int keys = prefs().count();
    // 7 lies above the maximum and 0 is no id. Both are answered with false, and neither the list,
    // the keys nor the maximum changes.
    EXPECT_FALSE(TodoData::DeleteDataById(list, 7));
    EXPECT_FALSE(TodoData::DeleteDataById(list, 0));
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(prefs().count(), keys);
    EXPECT_EQ(TodoData::MaxId(), 2);
}

TEST_F(TodoDataTest, MaxIdOnlyGrowsOnCreation) {
    create(5, at(2024, 3, 20, 8, 0));
    // Creating 3 after 5 must not lower the maximum, or number 5 would fall outside the scan and
    // vanish from the list.
    create(3, at(2024, 3, 20, 8, 0));
    EXPECT_EQ(TodoData::MaxId(), 5);
    EXPECT_EQ(ids(TodoData::LoadAll()), (std::vector<int>{3, 5}));
}

TEST_F(TodoDataTest, NewIdTakesTheLowestFreeNumberFirst) {
    struct Case {
        std::initializer_list<int> list;
        int storedMax;
        int expected;
    };
    // With 1 and 3 taken and a maximum of 3, the gap at 2 is used before 4. With 1, 2 and 3 taken
    // and a maximum of 5 the answer is 4, although 5 was once in use. Only when every number up to
    // the maximum is taken does the result exceed it.
    const Case cases[] = {
        {{}, 0, 1},
        {{1, 2, 3}, 3, 4},
        {{1, 3}, 3, 2},
        {{2, 3}, 3, 1},
        {{3, 1, 2}, 3, 4}, // list order does not matter
        {{1, 2, 3}, 5, 4}, // below the maximum first
        {{1, 2, 3, 4, 5}, 5, 6},
        {{}, 4, 1},
        {{1, 9}, 2, 2}, // ids above the stored maximum are not counted
    };
    for (const Case &c : cases) {
        // Only the maximum is in the store here, so the numbers that count as taken come from the
        // list passed in.
        prefs().setString("Todo_MaxId", QString::number(c.storedMax));
        EXPECT_EQ(TodoData::NewId(listOf(c.list)), c.expected) << "max " << c.storedMax;
    }
}

TEST_F(TodoDataTest, TheRemainingListReusesTheDeletedNumber) {
    for (int id : {1, 2, 3})
        create(id, at(2024, 3, 20, 8, 0));
    TodoList list = TodoData::LoadAll();
    ASSERT_TRUE(TodoData::DeleteDataById(list, 2));
    // The list in hand and a newly loaded one give the same answer, because the delete updated
    // both.
    EXPECT_EQ(TodoData::NewId(list), 2);
    EXPECT_EQ(TodoData::NewId(TodoData::LoadAll()), 2);
}

TEST_F(TodoDataTest, AMaxIdOfTheWrongFormIsReportedAndNeverLeadsToOverwriting) {
    create(1, at(2024, 3, 20, 8, 0));
    create(2, at(2024, 3, 21, 8, 0));
    // Each text fails as a count in its own way: no number at all, a negative one, and a number
    // with something after it.
    for (const char *bad : {"abc", "-3", "2x"}) {
        prefs().setString("Todo_MaxId", QString::fromLatin1(bad));
        testing_support::LogRecorder log;
        // An unreadable maximum counts as 0, so loading finds nothing. NewId still looks at what
        // is stored: numbers 1 and 2 have creation keys, and with an empty list it gives 3, not 1,
        // which would overwrite the first to-do.
        EXPECT_EQ(TodoData::MaxId(), 0) << bad;
        EXPECT_TRUE(log.contains("Todo_MaxId")) << bad;
        EXPECT_TRUE(TodoData::LoadAll().empty());
        // Both stored to-dos keep their numbers; the next creation brings them back into view.
        EXPECT_EQ(TodoData::NewId({}), 3) << bad;
    }
    // Creating 3 writes a readable maximum of 3, which brings 1 and 2 back within the scan.
    create(3, at(2024, 3, 22, 8, 0));
    EXPECT_EQ(ids(TodoData::LoadAll()), (std::vector<int>{1, 2, 3}));
}

TEST_F(TodoDataTest, SortByDateIsChosenByTheFirstEntry) {
    // Fields are set directly and nothing is stored, since sorting works on the list alone.
    auto make = [](int id, bool memo, QDateTime todoTime, QDateTime lookup) {
        TodoData t(id);
        t.IsMemo = memo;
        t.todo_time = todoTime;
        t.lookup_time = lookup;
        return t;
    };
    // todo_time order: 3, 1, 4, 2; lookup_time order (latest first): 2, 4, 3, 1.
    auto build = [&](int firstId) {
        // The two time orders differ for each entry, so the result shows which one was used.
        // Entries 2 and 4 were looked up on the same day, at 12 o'clock and at 11:59:59, so a
        // comparison by date alone would not tell them apart.
        TodoList list{make(1, false, at(2024, 3, 2), at(2024, 1, 1)),
                      make(2, true, at(2024, 3, 9), at(2024, 2, 9, 12)),
                      make(3, false, at(2024, 3, 1, 23, 59, 59), at(2024, 1, 2)),
                      make(4, true, at(2024, 3, 5), at(2024, 2, 9, 11, 59, 59))};
        // Brings the wanted entry to the front and keeps the cyclic order of the rest: for id 3
        // the list becomes 3, 4, 1, 2.
        std::rotate(list.begin(),
                    std::find_if(list.begin(), list.end(), [&](auto &t) { return t.id == firstId; }),
                    list.end());
        return list;
    };
    struct Case {
        int first;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {1, {3, 1, 4, 2}}, // dated first: every entry by to-do time, earliest first
        {3, {3, 1, 4, 2}},
        {2, {2, 4, 3, 1}}, // memo first: every entry, dated ones too, by look-up, latest first
        {4, {2, 4, 3, 1}},
    };
    for (const Case &c : cases) {
        TodoList list = build(c.first);
        TodoData::SortByDate(list);
        EXPECT_EQ(ids(list), c.expected) << "first " << c.first;
    }
    // The choice is made from the first entry, so an empty list needs to be handled before that
    // entry is read.
    TodoList empty;
    TodoData::SortByDate(empty);
    EXPECT_TRUE(empty.empty());
}

TEST_F(TodoDataTest, ReminderSwitchRefusalsWriteNothing) {
    struct Case {
        const char *what;
        int secondsFromNow;
        bool memo;
        bool isOn;
        bool request;
        bool expectedResult;
        const char *expectedStored; // "" = key not written
    };
    // A reminder can be switched on from the current second onwards, but not one second earlier
    // and not for a memo. Switching it off works whatever the due time is. A request for off while
    // it is already off returns false and writes no key, so false also means that nothing was
    // done.
    const Case cases[] = {
        {"one minute ago", -60, false, false, true, false, ""},
        {"one second ago", -1, false, false, true, false, ""},
        {"exactly now", 0, false, false, true, true, "True"},
        {"in a minute", 60, false, false, true, true, "True"},
        {"a memo", 3600, true, false, true, false, ""},
        {"off while off", 60, false, false, false, false, ""},
        {"off while on", 60, false, true, false, true, "False"},
        {"off while on, in the past", -60, false, true, false, true, "False"},
    };
    for (const Case &c : cases) {
        prefs().deleteAll();
        // Built in memory with its fields set directly, so the store stays empty and the reminder
        // key is the only one that can appear.
        TodoData t(1);
        t.todo_time = kNow.addSecs(c.secondsFromNow);
        t.IsMemo = c.memo;
        t.IsNotify = c.isOn;
        EXPECT_EQ(t.UpdateIsNotify(c.request), c.expectedResult) << c.what;
        // The flag in memory follows the request only when it was accepted; after a refusal it
        // keeps its former value.
        EXPECT_EQ(t.IsNotify, c.expectedResult ? c.request : c.isOn) << c.what;
        EXPECT_EQ(stored(Keys::IsNotify, 1), QString::fromLatin1(c.expectedStored)) << c.what;
        // Reads the first character of the expected text: for an empty string that is the
        // terminator, so no key may exist.
        EXPECT_EQ(prefs().count(), *c.expectedStored ? 1 : 0) << c.what;
    }
}

TEST_F(TodoDataTest, FlagsReadTrueOnlyForExactlyTrue) {
    struct Case {
        const char *text;
        bool expected;
    };
    // The match is exact, including case and trailing space. Any other text reads as false, and
    // the to-do itself still loads.
    const Case cases[] = {{"True", true}, {"true", false}, {"TRUE", false},
                          {"1", false},   {"", false},     {"True ", false}};
    for (const Case &c : cases) {
        prefs().deleteAll();
        // Without a creation key the number would not load at all, whatever its flags say.
        create(1, at(2024, 3, 20, 8, 0));
        prefs().setString(TodoData::_get_data_key(Keys::IsNotify, 1), QString::fromLatin1(c.text));
        prefs().setString(TodoData::_get_data_key(Keys::IsMemo, 1), QString::fromLatin1(c.text));
        const TodoList all = TodoData::LoadAll();
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].IsNotify, c.expected) << c.text;
        EXPECT_EQ(all[0].IsMemo, c.expected) << c.text;
    }
}

TEST_F(TodoDataTest, StoredDateTimeOfTheWrongFormKeepsTheMinimumAndNothingElseIsLost) {
    TodoData t = create(1, at(2024, 3, 20, 8, 0));
    t.UpdateTitle("Site visit");
    t.UpdateIsNotify(true);
    // Written straight into the store, past the formatting that UpdateTodoTime would apply.
    prefs().setString(TodoData::_get_data_key(Keys::TodoTime, 1), "3/20/2024 8:00:00 AM");

    testing_support::LogRecorder log;
    const TodoList all = TodoData::LoadAll();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].todo_time, DateTimeText::MinValue());
    EXPECT_EQ(all[0].lookup_time, kNow);
    EXPECT_EQ(all[0]._title, "Site visit");
    EXPECT_TRUE(all[0].IsNotify);
    // One warning naming the key, so the log tells which value could not be read. The other fields
    // load as usual, and the reminder flag stays on even though the due time is now the minimum
    // date.
    ASSERT_EQ(log.count("Todo_TodoTime_id1"), 1);
    EXPECT_EQ(log.lines().front().type, int(toolkit::LogType::Warning));
    // The stored text itself is left as it was.
    EXPECT_EQ(stored(Keys::TodoTime, 1), "3/20/2024 8:00:00 AM");
}

TEST_F(TodoDataTest, StoredDateTimesDoNotDependOnTheDeviceLanguage) {
    // A default-constructed QLocale takes the default in force at this moment, which is what has
    // to be put back later.
    const QLocale before;
    // Written under a locale that may use other digits and read under a different one. The stored
    // text must still be plain digits in the fixed form.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    create(1, at(2024, 12, 31, 23, 45, 6));
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    const TodoList all = TodoData::LoadAll();
    // Restored before the first assertion, because a failing ASSERT leaves the test at once and
    // later tests would run with the Japanese locale.
    QLocale::setDefault(before);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(stored(Keys::TodoTime, 1), "2024-12-31 23:45:06");
    EXPECT_EQ(all[0].todo_time, at(2024, 12, 31, 23, 45, 6));
}

TEST_F(TodoDataTest, LogAllWritesOneBlock) {
    TodoList list = listOf({3, 12});
    list[0]._title = "Buy rope";
    list[1].IsMemo = true;
    testing_support::LogRecorder log;
    TodoData::LogAll(list);
    // The whole list is one log entry with line breaks inside, not an entry for each to-do.
    ASSERT_EQ(log.lines().size(), 1u);
    // A row is the id, three spaces, the title, two spaces and the flag. An empty title therefore
    // leaves five spaces between 12 and True.
    EXPECT_EQ(log.lines()[0].message, "id   title   IsMemo\n3   Buy rope  False\n12     True\n");
}

TEST(DateTimeTextTest, FormatAndParse) {
    EXPECT_EQ(DateTimeText::Format(DateTimeText::MinValue()), "0001-01-01 00:00:00");
    EXPECT_EQ(DateTimeText::Parse("0001-01-01 00:00:00"), DateTimeText::MinValue());
    // The 999 milliseconds are cut off and not rounded: the text says 09 seconds, and parsing it
    // gives 09 with no milliseconds.
    const QDateTime dt(QDate(2024, 2, 29), QTime(7, 8, 9, 999));
    EXPECT_EQ(DateTimeText::Format(dt), "2024-02-29 07:08:09");
    EXPECT_EQ(DateTimeText::Parse("2024-02-29 07:08:09"), QDateTime(QDate(2024, 2, 29), QTime(7, 8, 9)));

    // Parsing accepts only the form that Format writes. Refused are days that do not exist, such
    // as 29 February 2023, missing zeros, a T or a trailing space, hour 24, full-width digits, and
    // year 0, which lies below the minimum date.
    for (const char *bad : {"", "2023-02-29 07:08:09", "2024-2-29 07:08:09", "2024-02-29T07:08:09",
                            "2024-02-29 24:00:00", "2024-02-29 07:08", "2024-02-29 07:08:09 ",
                            "２０２４-02-29 07:08:09", "2/29/2024 7:08:09 AM", "0000-01-01 00:00:00"})
        EXPECT_FALSE(DateTimeText::Parse(QString::fromUtf8(bad)).has_value()) << bad;
}

} // namespace

// A huge stored maximum sizes nothing: the scan gives the stored ids from 1 to the maximum,
// ascending, and the lowest free number is found by what is stored, not by counting up to it.
TEST_F(TodoDataTest, AHugeMaxIdLoadsWhatIsStoredAndHandsOutTheLowestFreeNumber) {
    struct Case {
        const char *maxId;
        std::vector<int> stored;
        std::vector<int> loaded;
        int newId;
    };
    // 2147483647 is the largest int, so a loop counter that steps past the maximum would overflow.
    // In the last case 7 is stored above the maximum of 3: it is not loaded, and the lowest free
    // number is 2.
    const Case cases[] = {
        {"2000000000", {1, 2, 3}, {1, 2, 3}, 4},
        {"2147483647", {2147483647, 5}, {5, 2147483647}, 1},
        {"2000000000", {1999999999, 2000000001}, {1999999999}, 1}, // beyond the maximum: not loaded
        {"3", {3, 1, 7}, {1, 3}, 2},
    };
    for (const Case &c : cases) {
        prefs().deleteAll();
        for (int id : c.stored)
            create(id, at(2024, 3, 20, 8, 0));
        // Set after the creations, because each of them may raise the maximum and would undo a
        // lower value such as 3.
        prefs().setString("Todo_MaxId", QString::fromLatin1(c.maxId));
        const TodoList all = TodoData::LoadAll();
        EXPECT_EQ(ids(all), c.loaded) << c.maxId;
        EXPECT_EQ(TodoData::NewId(all), c.newId) << c.maxId;
    }
}

// Each key reaches its own to-do whatever order the store holds the keys in (ids reused out of
// order, a key added long after the others), with the ids found by a table or, under a huge
// maximum, by a hash; a number with keys but no creation key among them is left out.
TEST_F(TodoDataTest, EveryKeyReachesItsOwnToDoWhateverTheStoreOrder) {
    struct Case {
        std::vector<int> order;
        const char *maxId;
    };
    // Both maxima are run with the ids stored out of order, so each way of finding an id meets
    // keys that are not in ascending order.
    const Case cases[] = {
        {{1, 2, 3, 5}, "5"},
        {{5, 3, 1, 2}, "5"},
        {{2, 5, 1, 3}, "2000000000"},
        {{5, 3, 1, 2}, "2000000000"},
    };
    const auto key = [](Keys k, int id) { return TodoData::_get_data_key(k, id); };
    // The id goes into the day, the minute and the second, so a time that lands on the wrong to-do
    // cannot match by chance.
    const auto due = [this](int id) { return at(2024, 4, id, 8, id, id); };
    const auto looked = [this](int id) { return at(2024, 3, id, 7, 0); };
    for (const Case &c : cases) {
        prefs().deleteAll();
        for (int id : c.order) {
            // The keys of one to-do go into the store in a single commit. Written this way,
            // without UpdateCreate, they leave the maximum unset until it is stored below.
            platform::PreferenceStore::Batch batch;
            batch.set(key(Keys::TodoTime, id), DateTimeText::Format(due(id)))
                .set(key(Keys::CreateTime, id), "2024-03-01 08:00:00")
                .set(key(Keys::Title, id), QStringLiteral("Title %1").arg(id))
                .set(key(Keys::IsMemo, id), TodoData::BoolText(id % 2 == 1))
                .set(key(Keys::LookupTime, id), DateTimeText::Format(looked(id)));
            // Number 4 goes in along with the third to-do, so its keys lie between those of others
            // and have to be passed over without disturbing them.
            if (id == c.order[2]) // number 4 among the others: keys, but no creation key
                batch.set(key(Keys::Title, 4), "orphan").set(key(Keys::TodoTime, 4), "2024-05-04 04:04:04");
            ASSERT_TRUE(prefs().commit(batch));
        }
        const int later = c.order.front();
        // The first to-do gets one more key after all the others are stored, so its keys are no
        // longer next to each other. The others have no such key and must load as not done.
        ASSERT_TRUE(prefs().setString(key(Keys::Done, later), "True"));
        ASSERT_TRUE(prefs().setString("Todo_MaxId", QString::fromLatin1(c.maxId)));

        const TodoList all = TodoData::LoadAll();
        const std::string what = "stored first " + std::to_string(later) + ", max " + c.maxId;
        EXPECT_EQ(ids(all), (std::vector<int>{1, 2, 3, 5})) << what;
        for (const TodoData &t : all) {
            EXPECT_EQ(t._title, QStringLiteral("Title %1").arg(t.id)) << what;
            EXPECT_EQ(t.todo_time, due(t.id)) << what << " id " << t.id;
            EXPECT_EQ(t.lookup_time, looked(t.id)) << what << " id " << t.id;
            EXPECT_EQ(t.IsMemo, t.id % 2 == 1) << what << " id " << t.id;
            EXPECT_EQ(t.IsDone, t.id == later) << what << " id " << t.id;
        }
    }
}

// Undo reads one to-do back by its id: what the whole list would hold for it, or nothing where
// the list holds nothing.
TEST_F(TodoDataTest, OneToDoReadByIdIsWhatTheListHoldsForIt) {
    TodoData plain = create(1, at(2024, 3, 20, 8, 0));
    plain.UpdateTitle("Level the staff & read it");
    plain.UpdateIsNotify(true);
    plain.UpdateRemindOffset(TodoData::RemindOffset::DayBefore1800);
    TodoData done = create(2, at(2024, 3, 21, 7, 15));
    done.UpdateIsDone(true);
    // 21 March 2024 is a Thursday, so the start agrees with the weekly day named in the rule.
    ASSERT_TRUE(done.UpdateRepeat("FREQ=WEEKLY;BYDAY=TH", at(2024, 3, 21, 7, 15)));
    create(3, at(2024, 3, 22, 8, 0), true);
    // A look-up time in the wrong form, so that reading one to-do has to fall back to the minimum
    // date just as the list does.
    prefs().setString(TodoData::_get_data_key(Keys::LookupTime, 3), "22/03/2024");
    create(5, at(2024, 3, 23, 8, 0));
    // 4: keys but no creation key; 5 deleted; 7: a whole to-do above the stored maximum.
    prefs().setString(TodoData::_get_data_key(Keys::Title, 4), "orphan");
    TodoList list = TodoData::LoadAll();
    // Deleting the holder of the maximum takes it from 5 down to 3, which puts both 4 and 7
    // outside the scan.
    ASSERT_TRUE(TodoData::DeleteDataById(list, 5));
    // Number 7 has a valid creation key, so only the maximum keeps it out. Load must respect that
    // limit and not merely look for the key.
    for (Keys k : {Keys::CreateTime, Keys::TodoTime, Keys::Title})
        prefs().setString(TodoData::_get_data_key(k, 7), "2024-03-24 08:00:00");

    const TodoList all = TodoData::LoadAll();
    EXPECT_EQ(ids(all), (std::vector<int>{1, 2, 3}));
    // Besides the numbers prepared above, these are a negative number, zero, and 6, which was
    // never stored.
    for (int id : {-1, 0, 4, 5, 6, 7})
        EXPECT_FALSE(TodoData::Load(id)) << "id " << id;
    // Both ways of reading are compared field by field. A field added to the stored form needs a
    // line here too, or an undo could lose it unnoticed.
    for (const TodoData &t : all) {
        const std::optional<TodoData> one = TodoData::Load(t.id);
        ASSERT_TRUE(one) << "id " << t.id;
        EXPECT_EQ(one->id, t.id);
        EXPECT_EQ(one->_title, t._title) << "id " << t.id;
        EXPECT_EQ(one->todo_time, t.todo_time) << "id " << t.id;
        EXPECT_EQ(one->lookup_time, t.lookup_time) << "id " << t.id;
        EXPECT_EQ(one->done_time, t.done_time) << "id " << t.id;
        EXPECT_EQ(one->repeat_rule, t.repeat_rule) << "id " << t.id;
        EXPECT_EQ(one->repeat_start, t.repeat_start) << "id " << t.id;
        EXPECT_EQ(one->remind_offset, t.remind_offset) << "id " << t.id;
        EXPECT_EQ(std::tuple(one->IsNotify, one->IsMemo, one->IsDone),
                  std::tuple(t.IsNotify, t.IsMemo, t.IsDone))
            << "id " << t.id;
    }
    // What was set above reached the list at all.
    EXPECT_EQ(all[0]._title, "Level the staff & read it");
    EXPECT_EQ(all[0].remind_offset, TodoData::RemindOffset::DayBefore1800);
    EXPECT_TRUE(all[0].IsNotify && !all[0].IsMemo && !all[0].IsDone);
    EXPECT_TRUE(all[1].IsDone);
    EXPECT_TRUE(all[2].IsMemo);
    EXPECT_EQ(all[1].repeat_rule, "FREQ=WEEKLY;BYDAY=TH");
    EXPECT_EQ(all[2].lookup_time, DateTimeText::MinValue());
}

TEST_F(TodoDataTest, OnlyTheDecimalFormTheStoreWritesNamesAnId) {
    // The maximum is 2, so number 1 is within the scan. If +1 or a spaced 1 were read as a number,
    // 1 would appear in the list, and 02 could make 2 appear twice.
    create(2, at(2024, 3, 20, 8, 0), false);
    // Keys no creation writes: a padded, signed or spaced number, and an empty creation text.
    for (const char *key : {"Todo_CreateTime_id02", "Todo_CreateTime_id+1", "Todo_CreateTime_id 1",
                            "Todo_CreateTime_id", "Todo_CreateTime_idx"})
        prefs().setString(QString::fromLatin1(key), QStringLiteral("2024-03-14 09:30:00"));
    // This key has the right form for number 1, but its text is empty, so it does not count as a
    // creation.
    prefs().setString(TodoData::_get_data_key(Keys::CreateTime, 1), QString());
    EXPECT_EQ(ids(TodoData::LoadAll()), (std::vector<int>{2}));
}

// The store refuses to commit (a full disk): no update changes the store or the to-do in memory,
// each says so, and a restart loads what was there before.
TEST_F(TodoDataTest, AnUpdateTheStoreRefusesChangesNeitherTheStoreNorTheToDo) {
    const QString file = platform->folders().persistentDataPath + QStringLiteral("/prefs.sqlite");
    struct Case {
        const char *name;
        std::function<bool(TodoData &)> update;
    };
    // Each update would succeed if the store took it. The reminder, for one, is due on 20 March,
    // after the frozen time, so a false result comes from the refused write and not from a rule of
    // its own.
    const Case cases[] = {
        {"title", [](TodoData &t) { return t.UpdateTitle(QStringLiteral("new")); }},
        {"time", [](TodoData &t) { return t.UpdateTodoTime(QDateTime(QDate(2025, 1, 1), QTime(7, 0))); }},
        {"memo", [](TodoData &t) { return t.UpdateIsMemo(true); }},
        {"reminder", [](TodoData &t) { return t.UpdateIsNotify(true); }},
        {"lookup", [](TodoData &t) { return t.UpdateLookupTime(QDateTime(QDate(2025, 1, 1), QTime(7, 0))); }},
        {"creation", [](TodoData &t) { return t.UpdateCreate(); }},
    };
    for (const Case &c : cases) {
        prefs().deleteAll();
        TodoData t = create(1, at(2024, 3, 20, 8, 0));
        ASSERT_TRUE(t.UpdateTitle(QStringLiteral("old")));
        const TodoData before = t;
        // A copy of every key and value, so a write to any key, expected or not, shows up in the
        // comparison.
        std::map<QString, QString> storedBefore;
        prefs().forEach([&](const QString &key, const QString &value) { storedBefore[key] = value; });
        {
            // The refusal lasts only for this block. It begins after the title "old" is stored and
            // ends before the store is read again.
            todo_test::RefusedWrites refused(file);
            EXPECT_FALSE(c.update(t)) << c.name;
        }
        std::map<QString, QString> storedAfter;
        prefs().forEach([&](const QString &key, const QString &value) { storedAfter[key] = value; });
        EXPECT_EQ(storedAfter, storedBefore) << c.name;
        EXPECT_EQ(t._title, before._title) << c.name;
        EXPECT_EQ(t.todo_time, before.todo_time) << c.name;
        EXPECT_EQ(t.lookup_time, before.lookup_time) << c.name;
        EXPECT_EQ(t.IsMemo, before.IsMemo) << c.name;
        EXPECT_EQ(t.IsNotify, before.IsNotify) << c.name;
    }
    makePlatform(false); // a restart
    const TodoList all = TodoData::LoadAll();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]._title, QStringLiteral("old"));
    EXPECT_FALSE(all[0].IsMemo);
}

// A delete is one commit: should any of its keys, or the new maximum, be refused, the to-do stays
// whole in the store and in the list.
TEST_F(TodoDataTest, ADeleteTheStoreRefusesInPartLeavesTheToDoWhole) {
    const QString file = platform->folders().persistentDataPath + QStringLiteral("/prefs.sqlite");
    // One refused key belongs to the to-do itself, the other is shared. Number 3 holds the
    // maximum, so deleting it also has to store 2 as the new one, and refusing that write must
    // keep the to-do's own keys too.
    for (const QString &refusedKey :
         {TodoData::_get_data_key(Keys::IsMemo, 3), QStringLiteral("Todo_MaxId")}) {
        prefs().deleteAll();
        for (int id : {1, 2, 3})
            create(id, at(2024, 3, 20, 8, 0));
        TodoList list = TodoData::LoadAll();
        const int keys = prefs().count();
        {
            // Given a key, the guard refuses writes to that key alone. The other removals could go
            // through, so a delete done in separate steps would leave a partly erased to-do.
            todo_test::RefusedWrites refused(file, refusedKey);
            EXPECT_FALSE(TodoData::DeleteDataById(list, 3)) << refusedKey.toStdString();
        }
        EXPECT_EQ(ids(list), (std::vector<int>{1, 2, 3})) << refusedKey.toStdString();
        EXPECT_EQ(prefs().count(), keys) << refusedKey.toStdString();
        EXPECT_EQ(TodoData::MaxId(), 3);
        // Loading again after a restart shows that the data in the file is whole, and not just
        // what was held in memory.
        makePlatform(false);
        EXPECT_EQ(ids(TodoData::LoadAll()), (std::vector<int>{1, 2, 3})) << refusedKey.toStdString();
    }
}
