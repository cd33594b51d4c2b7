// TodoData::PreloadAll: the list read ahead is what LoadAll would read, and never one the store has
// moved past.
#include <functional>

#include "todo_fixture.h"

using todo::TodoData;
using todo::TodoList;

namespace {

class TodoPreload : public todo_test::TodoFixture {
protected:
    void SetUp() override {
        TodoFixture::SetUp();
        seed();
    }
    void seed() {
        create(1, at(2024, 3, 20, 8)).UpdateTitle(QStringLiteral("Survey the north trench"));
        create(2, at(2024, 3, 21, 9), true);
        create(3, at(2024, 4, 1, 10)).UpdateTitle(QStringLiteral("測量"));
    }

    static QStringList titles(const TodoList &list) {
        QStringList out;
        for (const TodoData &t : list)
            out << QStringLiteral("%1:%2:%3")
                       .arg(t.id)
                       .arg(t.Title())
                       .arg(t.TodoTime().toString(Qt::ISODate));
        return out;
    }
};

TEST_F(TodoPreload, NextLoadTakesThePreloadedListWhileTheStoreIsUnchanged) {
    const QStringList fresh = titles(TodoData::LoadAll());
    ASSERT_EQ(fresh.size(), 3);
    TodoData::PreloadAll();
    EXPECT_EQ(titles(TodoData::LoadAll()), fresh);
    // Taken once: the next load reads the store again, to the same list.
    EXPECT_EQ(titles(TodoData::LoadAll()), fresh);
}

TEST_F(TodoPreload, AnyChangeToTheStoreAfterThePreloadIsRead) {
    struct Case {
        const char *name;
        std::function<void()> change;
        int id; // the to-do the change is seen on, 0: the list is one shorter
        QString title;
    };
    const Case cases[] = {
        {"a title", [] { TodoData(1).UpdateTitle(QStringLiteral("Moved")); }, 1, QStringLiteral("Moved")},
        {"a new to-do", [this] { create(4, at(2024, 5, 1, 8)); }, 4, QString()},
        {"a key of another kind",
         [this] { prefs().setString(QStringLiteral("Todo_Title_id2"), QStringLiteral("Set")); }, 2,
         QStringLiteral("Set")},
        {"a delete",
         [] {
             TodoList list = TodoData::LoadAll();
             TodoData::DeleteDataById(list, 3);
         },
         0, QString()},
        {"erase all", [this] { prefs().deleteAll(); }, -1, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(prefs().deleteAll());
        seed();
        TodoData::PreloadAll();
        c.change();
        const TodoList list = TodoData::LoadAll();
        const TodoList again = TodoData::LoadAll();
        EXPECT_EQ(titles(list), titles(again)) << "the preload was taken though the store changed";
        if (c.id < 0) {
            EXPECT_TRUE(list.empty());
        } else if (c.id == 0) {
            EXPECT_EQ(list.size(), 2u);
        } else {
            const auto it =
                std::find_if(list.begin(), list.end(), [&](const TodoData &t) { return t.id == c.id; });
            ASSERT_NE(it, list.end());
            EXPECT_EQ(it->Title(), c.title);
        }
    }
}

TEST_F(TodoPreload, ListPreloadedFromAnotherStoreIsNotTaken) {
    TodoData::PreloadAll();
    // The folder changed by another store, then opened again (a restart): the list comes from the file.
    const QString file = platform->folders().persistentDataPath + QStringLiteral("/prefs.sqlite");
    platform.reset();
    EXPECT_TRUE(platform::PreferenceStore(file).setString(
        TodoData::_get_data_key(TodoData::DataKeys::Title, 1), QStringLiteral("Reopened")));
    makePlatform(false);
    const TodoList list = TodoData::LoadAll();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.front().Title(), QStringLiteral("Reopened"));
}

} // namespace
