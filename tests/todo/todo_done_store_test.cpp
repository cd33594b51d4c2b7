#include <map>

#include <gtest/gtest.h>

#include "support/scene_harness.h"
#include "todo/date_time_text.h"
#include "todo/todo_data.h"
#include "todo_fixture.h"

using todo::DateTimeText;
using todo::TodoData;
using todo::TodoList;
using Keys = todo::TodoData::DataKeys;
using Offset = todo::TodoData::RemindOffset;

namespace {

class TodoDoneStoreTest : public todo_test::TodoFixture {
protected:
    const TodoData *find(const TodoList &list, int id) {
        for (const TodoData &t : list)
            if (t.id == id)
                return &t;
        return nullptr;
    }
};

TEST_F(TodoDoneStoreTest, KeysBesideThePartsAreNamedById) {
    EXPECT_EQ(TodoData::_get_data_key(Keys::Done, 7), "Todo_Done_id7");
    EXPECT_EQ(TodoData::_get_data_key(Keys::DoneTime, 7), "Todo_DoneTime_id7");
    EXPECT_EQ(TodoData::_get_data_key(Keys::Repeat, 12), "Todo_Repeat_id12");
    EXPECT_EQ(TodoData::_get_data_key(Keys::RepeatStart, 12), "Todo_RepeatStart_id12");
    EXPECT_EQ(TodoData::_get_data_key(Keys::RemindOffset, 3), "Todo_RemindOffset_id3");
    EXPECT_EQ(TodoData::_get_data_key(Keys(99), 3), "");
}

// A to-do stored by the previous version (the Part's keys only) loads open, not repeating, reminded
// at its time; what the new keys hold loads back field by field.
TEST_F(TodoDoneStoreTest, OldTodosLoadUnchangedAndNewKeysRoundTrip) {
    create(1, at(2024, 3, 20, 8));
    TodoData t = create(2, at(2024, 3, 18, 9));
    ASSERT_TRUE(t.UpdateIsDone(true));
    ASSERT_TRUE(t.UpdateRemindOffset(Offset::DayBefore1800));
    TodoData r = create(3, at(2024, 3, 18, 9));
    ASSERT_TRUE(r.UpdateRepeat("FREQ=WEEKLY;BYDAY=MO", at(2024, 3, 18, 9)));
    ASSERT_TRUE(r.UpdateRemindOffset(Offset::Minutes15));

    const TodoList list = TodoData::LoadAll();
    ASSERT_EQ(list.size(), 3u);
    const TodoData &old = *find(list, 1);
    EXPECT_FALSE(old.IsDone);
    EXPECT_FALSE(old.IsRepeating());
    EXPECT_EQ(old.remind_offset, Offset::AtTime);
    EXPECT_EQ(old.done_time, DateTimeText::MinValue());

    const TodoData &done = *find(list, 2);
    EXPECT_TRUE(done.IsDone);
    EXPECT_EQ(done.done_time, kNow);
    EXPECT_EQ(done.remind_offset, Offset::DayBefore1800);
    EXPECT_EQ(stored(Keys::RemindOffset, 2), "day-before-18:00");

    const TodoData &weekly = *find(list, 3);
    EXPECT_EQ(weekly.repeat_rule, "FREQ=WEEKLY;BYDAY=MO");
    EXPECT_EQ(weekly.repeat_start, at(2024, 3, 18, 9));
    EXPECT_EQ(weekly.remind_offset, Offset::Minutes15);
    EXPECT_FALSE(weekly.IsDone);
}

TEST_F(TodoDoneStoreTest, UntickingRemovesBothKeys) {
    TodoData t = create(1, at(2024, 3, 20, 8));
    ASSERT_TRUE(t.UpdateIsDone(true));
    EXPECT_EQ(stored(Keys::Done, 1), "True");
    EXPECT_EQ(stored(Keys::DoneTime, 1), DateTimeText::Format(kNow));
    ASSERT_TRUE(t.UpdateIsDone(false));
    EXPECT_FALSE(prefs().hasKey(TodoData::_get_data_key(Keys::Done, 1)));
    EXPECT_FALSE(prefs().hasKey(TodoData::_get_data_key(Keys::DoneTime, 1)));
    EXPECT_FALSE(t.IsDone);
}

// Ticking a weekly to-do moves it to next week and keeps it open; the last occurrence of a counted
// rule is marked done like any other to-do.
TEST_F(TodoDoneStoreTest, TickingARepeatingTodoMovesItOn) {
    TodoData t = create(1, at(2024, 3, 14, 10));
    ASSERT_TRUE(t.UpdateRepeat("FREQ=WEEKLY;COUNT=2", at(2024, 3, 14, 10)));
    ASSERT_TRUE(t.UpdateIsDone(true));
    EXPECT_FALSE(t.IsDone);
    EXPECT_EQ(t.todo_time, at(2024, 3, 21, 10));
    EXPECT_EQ(stored(Keys::TodoTime, 1), DateTimeText::Format(at(2024, 3, 21, 10)));
    EXPECT_EQ(stored(Keys::DoneTime, 1), DateTimeText::Format(kNow));
    ASSERT_TRUE(t.UpdateIsDone(true));
    EXPECT_TRUE(t.IsDone);
    EXPECT_EQ(t.todo_time, at(2024, 3, 21, 10));
    EXPECT_EQ(stored(Keys::Done, 1), "True");
}

TEST_F(TodoDoneStoreTest, RuleLibicalRefusesIsNotStored) {
    TodoData t = create(1, at(2024, 3, 14, 10));
    EXPECT_FALSE(t.UpdateRepeat("FREQ=SOMETIMES", at(2024, 3, 14, 10)));
    EXPECT_FALSE(prefs().hasKey(TodoData::_get_data_key(Keys::Repeat, 1)));
    // A bad text already in the store loads as not repeating and stays stored.
    prefs().setString(TodoData::_get_data_key(Keys::Repeat, 1), "nonsense");
    EXPECT_FALSE(TodoData::LoadAll().front().IsRepeating());
    EXPECT_EQ(stored(Keys::Repeat, 1), "nonsense");
}

// What the two repeat keys say together: a rule without a stored first occurrence starts at the
// to-do time; a first occurrence without a rule, or beside one libical refuses, is not kept; one
// that is no date-time is reported and read as the minimum. Each fault gives one warning.
TEST_F(TodoDoneStoreTest, RepeatKeysAreReadTogether) {
    const QDateTime due = at(2024, 3, 14, 10);
    const QDateTime min = DateTimeText::MinValue();
    struct Case {
        const char *rule; // nullptr: no key
        const char *start;
        const char *expectedRule;
        QDateTime expectedStart;
        int warnings;
    };
    const Case cases[] = {
        {"FREQ=DAILY", nullptr, "FREQ=DAILY", due, 0},
        {"FREQ=DAILY", "", "FREQ=DAILY", due, 0},
        {"FREQ=DAILY", "2024-03-01 09:00:00", "FREQ=DAILY", at(2024, 3, 1, 9), 0},
        {"FREQ=DAILY", "01/03/2024 09:00", "FREQ=DAILY", min, 1},
        {nullptr, "2024-03-01 09:00:00", "", min, 0},
        {"", "2024-03-01 09:00:00", "", min, 0},
        {"nonsense", nullptr, "", min, 1},
        {"nonsense", "2024-03-01 09:00:00", "", min, 1},
        {"nonsense", "01/03/2024 09:00", "", min, 1},
    };
    for (const Case &c : cases) {
        prefs().deleteAll();
        create(1, due);
        if (c.rule)
            prefs().setString(TodoData::_get_data_key(Keys::Repeat, 1), QString::fromLatin1(c.rule));
        if (c.start)
            prefs().setString(TodoData::_get_data_key(Keys::RepeatStart, 1), QString::fromLatin1(c.start));
        const std::string what =
            std::string(c.rule ? c.rule : "(none)") + " / " + (c.start ? c.start : "(none)");
        // Read with the others and on its own (as undo reads it back), the same.
        const auto warningsWhile = [](const auto &read) {
            testing_support::LogRecorder log;
            read();
            int warnings = 0;
            for (const auto &line : log.lines())
                warnings += line.type == int(toolkit::LogType::Warning) ? 1 : 0;
            return warnings;
        };
        TodoList list;
        EXPECT_EQ(warningsWhile([&] { list = TodoData::LoadAll(); }), c.warnings) << what;
        std::optional<TodoData> one;
        EXPECT_EQ(warningsWhile([&] { one = TodoData::Load(1); }), c.warnings) << what;
        ASSERT_EQ(list.size(), 1u) << what;
        ASSERT_TRUE(one) << what;
        for (const TodoData &t : {list[0], *one}) {
            EXPECT_EQ(t.repeat_rule, QString::fromLatin1(c.expectedRule)) << what;
            EXPECT_EQ(t.repeat_start, c.expectedStart) << what;
            EXPECT_EQ(t.todo_time, due) << what;
        }
    }
}

// A deleted id leaves no key behind, so an id NewId hands out again starts clean.
TEST_F(TodoDoneStoreTest, DeleteRemovesTheNewKeysToo) {
    TodoData t = create(1, at(2024, 3, 20, 8));
    t.UpdateIsDone(true);
    t.UpdateRepeat("FREQ=DAILY", at(2024, 3, 20, 8));
    t.UpdateRemindOffset(Offset::Minutes5);
    TodoList list = TodoData::LoadAll();
    ASSERT_TRUE(TodoData::DeleteDataById(list, 1));
    EXPECT_EQ(prefs().count(), 1); // "Todo_MaxId" alone
    EXPECT_EQ(stored(Keys::MaxId, 0), "0");
}

TEST_F(TodoDoneStoreTest, RestorePutsBackEveryKeyUnderItsIdOrANewOne) {
    create(1, at(2024, 3, 20, 8));
    TodoData t = create(2, at(2024, 3, 21, 8));
    t.UpdateTitle("Buy milk");
    t.UpdateRemindOffset(Offset::Minutes30);
    t.UpdateIsNotify(true);
    TodoList list = TodoData::LoadAll();
    const TodoData::Snapshot snap = TodoData::TakeSnapshot(2);
    std::map<QString, QString> before;
    prefs().forEach([&](const QString &k, const QString &v) { before[k] = v; });

    ASSERT_TRUE(TodoData::DeleteDataById(list, 2));
    EXPECT_EQ(stored(Keys::MaxId, 0), "1");
    const auto back = TodoData::Restore(snap, list);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, 2);
    std::map<QString, QString> after;
    prefs().forEach([&](const QString &k, const QString &v) { after[k] = v; });
    EXPECT_EQ(after, before);

    // Deleted again, and id 2 taken by a new to-do meanwhile: it comes back as 3.
    ASSERT_TRUE(TodoData::DeleteDataById(list, 2));
    list.push_back(create(2, at(2024, 4, 1, 8)));
    const auto moved = TodoData::Restore(snap, list);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->id, 3);
    EXPECT_EQ(moved->Title(), "Buy milk");
    EXPECT_TRUE(moved->IsNotify);
    EXPECT_EQ(moved->remind_offset, Offset::Minutes30);
    EXPECT_EQ(stored(Keys::MaxId, 0), "3");
    EXPECT_EQ(stored(Keys::Title, 2), "");
}

} // namespace
