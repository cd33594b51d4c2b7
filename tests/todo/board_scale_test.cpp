// The to-do board with a thousand to-dos: rows exist only for what is in view, and every to-do the
// user reaches by scrolling acts as a row does.

#include <gtest/gtest.h>

#include <QDir>

#include "board_screen.h"

using todo::TodoField;
using Keys = todo::TodoData::DataKeys;
using Opt = todo::Main::SelectOpt;
using todo_test::BoardScreen;

namespace {

constexpr int kTodos = 1000;

// To-do n is due n hours after the start of 15 March 2024 (all after "now"), titled "n".
struct Thousand : BoardScreen {
    Thousand() {
        for (int id = 1; id <= kTodos; ++id) {
            todo::TodoData t(id);
            t.UpdateTodoTime(QDateTime(QDate(2024, 3, 15), QTime(0, 0)).addSecs(qint64(id) * 3600));
            t.UpdateCreate();
            t.UpdateTitle(QString::number(id));
        }
        open();
    }
    // Every row in view shows its own to-do, and they stand in the listing's order.
    void expectRowsRight(const char *when) {
        const std::vector<TodoField *> shown = rows();
        ASSERT_FALSE(shown.empty()) << when;
        auto *model = static_cast<todo::TodoListModel *>(board()->listModel());
        const int first = model->rowOf(shown.front()->todoId());
        ASSERT_GE(first, 0) << when;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i]->todoId(), model->idAt(first + int(i))) << when << " row " << i;
            EXPECT_EQ(shown[i]->GetText(), QString::number(shown[i]->todoId())) << when;
        }
    }
};

} // namespace

TEST(BoardScale, OnlyTheRowsInViewAreMadeAndThePoolTellsThem) {
    Thousand s;
    ASSERT_EQ(s.listed(), kTodos);
    const int inView = int(s.rows().size());
    EXPECT_GT(inView, 0);
    EXPECT_LT(inView, 20);
    EXPECT_LT(TodoField::parent->poolSize(), 40) << "rows are made for the view, not per to-do";
    EXPECT_EQ(TodoField::parent->Count(), inView);
    int visited = 0;
    TodoField::parent->ForEachExists([&](TodoField *row) { visited += row->todoData() != nullptr; });
    EXPECT_EQ(visited, inView);
    s.expectRowsRight("at the top");

    // Scrolling rebinds the rows made: the pool does not grow with the to-dos passed.
    for (int index = 50; index < kTodos; index += 50)
        s.scrollTo(index);
    EXPECT_LT(TodoField::parent->poolSize(), 40);
    EXPECT_LT(TodoField::parent->Count(), 20);
    s.expectRowsRight("after scrolling");
    const QString dir = qEnvironmentVariable("VEXTORN_SCREENSHOT_DIR");
    if (!dir.isEmpty()) // for a look
        EXPECT_TRUE(s.h.grab().save(QDir(dir).filePath(QStringLiteral("todo-board-scrolled.png"))));
}

TEST(BoardScale, TheLastToDoReachedByScrollingSwitchesEditsAndDeletes) {
    Thousand s;
    s.scrollTo(kTodos - 1);
    TodoField *last = s.row(kTodos);
    ASSERT_NE(last, nullptr) << "the last to-do is in view";
    EXPECT_EQ(last->TimeText(), QStringLiteral("  04/25\n  16:00"));

    ASSERT_TRUE(s.h.tap(s.part(last, "Toggle")));
    EXPECT_EQ(s.stored(Keys::IsNotify, kTodos), QStringLiteral("True"));
    EXPECT_EQ(s.scheduled().size(), 2);

    s.typeInto(s.part(last, "text"), QStringLiteral("the last one"));
    EXPECT_EQ(s.stored(Keys::Title, kTodos), QStringLiteral("the last one"));

    s.hold(s.part(s.row(kTodos), "Card"), 0.75);
    ASSERT_TRUE(s.tapDialog("YesButton"));
    EXPECT_EQ(s.stored(Keys::CreateTime, kTodos), QString());
    EXPECT_TRUE(s.scheduled().isEmpty());
    EXPECT_EQ(s.listed(), kTodos - 1);
    EXPECT_EQ(s.board()->Todos.size(), std::size_t(kTodos - 1));
}

TEST(BoardScale, AReListWhileScrolledKeepsTheRowsRight) {
    Thousand s;
    s.scrollTo(600);
    s.expectRowsRight("scrolled");
    s.typeInto(s.h.find(QStringLiteral("SearchText")), QStringLiteral("7"));
    // "7", "17", ... "997": every title holding a 7.
    EXPECT_EQ(s.listed(), 271);
    s.expectRowsRight("after a search");
    s.scrollTo(200);
    s.expectRowsRight("scrolled after a search");
    for (TodoField *row : s.rows())
        EXPECT_TRUE(row->GetText().contains(QLatin1Char('7'))) << row->GetText().toStdString();
    s.pick(Opt::ThisMonth);
    s.expectRowsRight("after a filter");
}
