#include <numeric>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "todo/todo_data.h"
#include "todo/todo_list_model.h"
#include "todo_fixture.h"

using todo::TodoData;
using todo::TodoList;
using todo::TodoListModel;

namespace {

class TodoListModelTest : public todo_test::TodoFixture {
protected:
    // To-dos 1 ... 6: 2 and 5 memos, the rest dated out of id order; titles "t<id>", 3 "Tea".
    void SetUp() override {
        TodoFixture::SetUp();
        const QDateTime times[] = {at(2024, 3, 20, 9), at(2024, 3, 2, 9), at(2024, 3, 1, 7),
                                   at(2024, 4, 1, 8),  at(2024, 3, 9, 9), at(2024, 3, 20, 8)};
        for (int id = 1; id <= 6; ++id) {
            TodoData t = create(id, times[id - 1], id == 2 || id == 5);
            t.UpdateTitle(id == 3 ? QStringLiteral("Tea") : QStringLiteral("t%1").arg(id));
            t.UpdateLookupTime(at(2024, 3, 1).addSecs(id * 60));
        }
        model.SetTodos(TodoData::LoadAll());
    }
    std::vector<int> listed() const { return model.listedIds(); }

    TodoListModel model;
};

const TodoListModel::IsContain kAll = [](const TodoData &) { return true; };
const TodoListModel::IsContain kDated = [](const TodoData &t) { return !t.IsMemo; };

TEST_F(TodoListModelTest, ListsWhatTheFilterAndTheSearchKeepInTheStoresOrder) {
    model.List(kDated, QString());
    EXPECT_EQ(listed(), (std::vector<int>{3, 6, 1, 4}));    // earliest first
    model.List(kAll, QStringLiteral("t"));                  // case-sensitive: "Tea" is left out
    EXPECT_EQ(listed(), (std::vector<int>{2, 5, 6, 1, 4})); // the first kept is dated: all by time
    model.List([](const TodoData &t) { return t.IsMemo; }, QString());
    EXPECT_EQ(listed(), (std::vector<int>{5, 2})); // memos by last look-up, latest first
    // The same as SortByDate over the kept to-dos, whatever kind comes first.
    for (const auto &word : {QString(), QStringLiteral("t"), QStringLiteral("T")}) {
        TodoList kept;
        for (const TodoData &t : model.todos())
            if (t.Title().contains(word))
                kept.push_back(t);
        TodoData::SortByDate(kept);
        std::vector<int> expected;
        for (const TodoData &t : kept)
            expected.push_back(t.id);
        model.List(kAll, word);
        EXPECT_EQ(listed(), expected) << word.toStdString();
    }
    EXPECT_EQ(model.rowCount(), int(listed().size()));
    EXPECT_EQ(model.data(model.index(0), TodoListModel::TodoIdRole).toInt(), listed().front());
    EXPECT_EQ(model.data(model.index(0), TodoListModel::TitleRole).toString(),
              model.Find(listed().front())->Title());
    EXPECT_FALSE(model.data(model.index(99), TodoListModel::TodoIdRole).isValid());
}

TEST_F(TodoListModelTest, AnUnchangedListingReShowsTheRowsWithoutAReset) {
    model.List(kDated, QString());
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    model.List(kDated, QString());
    EXPECT_EQ(resets.count(), 0);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].value<QModelIndex>().row(), 0);
    EXPECT_EQ(changes[0][1].value<QModelIndex>().row(), 3);
    model.List(kAll, QString());
    EXPECT_EQ(resets.count(), 1);
}

TEST_F(TodoListModelTest, AddRemoveAndForgetKeepTheListingAndTheLookUpRight) {
    model.List(kDated, QString());
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    TodoData &added = model.AddFirst(7, false);
    EXPECT_EQ(added.id, 7);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(listed(), (std::vector<int>{7, 3, 6, 1, 4}));
    EXPECT_EQ(model.Find(7), &model.todos().back());
    EXPECT_EQ(model.rowOf(6), 2);

    model.Forget(7); // never stored
    EXPECT_EQ(model.Find(7), nullptr);
    EXPECT_EQ(listed(), (std::vector<int>{3, 6, 1, 4}));

    ASSERT_TRUE(model.Remove(6));
    EXPECT_EQ(listed(), (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(model.Find(6), nullptr);
    EXPECT_EQ(model.Find(4)->Title(), QStringLiteral("t4")); // positions moved, look-ups follow
    EXPECT_FALSE(prefs().hasKey(TodoData::_get_data_key(TodoData::DataKeys::CreateTime, 6)));
    EXPECT_FALSE(model.Remove(6));
    EXPECT_EQ(model.idAt(-1), 0);
    EXPECT_EQ(model.idAt(3), 0);
}

TEST_F(TodoListModelTest, DayCountsCountDatedToDosOfTheMonthOnly) {
    const QList<int> march = model.DayCounts(QDate(2024, 3, 1));
    ASSERT_EQ(march.size(), 31);
    EXPECT_EQ(march[0], 1);  // 3
    EXPECT_EQ(march[19], 2); // 1 and 6
    EXPECT_EQ(march[1], 0);  // 2 is a memo
    EXPECT_EQ(march[8], 0);  // 5 is a memo
    EXPECT_EQ(std::accumulate(march.begin(), march.end(), 0), 3);
    EXPECT_EQ(model.DayCounts(QDate(2024, 2, 10)).size(), 29);
}

} // namespace
