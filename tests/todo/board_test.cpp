// The main board on the start scene's to-do canvas: adding, the filters and the search, the badges
// and a tapped day, as a user drives them.

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "board_screen.h"
#include "shell/body.h"
#include "shell/scroll_controller.h"
#include "shell/start_menu.h"

using todo::Main;
using todo::TodoData;
using Keys = todo::TodoData::DataKeys;
using Opt = todo::Main::SelectOpt;
using todo_test::at;
using todo_test::BoardScreen;

namespace {

// Takes the list by value, so the caller's order is left alone. It serves the checks where what
// matters is which to-dos are listed, not in what order.
QList<int> sorted(QList<int> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

TEST(Board, EveryNamedObjectOfTheBoardAndTheCalendarIsThereWithItsComponent) {
    BoardScreen s;
    s.open();
    auto has = [&](const char *name) { return s.h.find(QString::fromLatin1(name)) != nullptr; };
    // A name that is not found gives false before the item is dereferenced, so a missing object
    // shows as a failed expectation and not as a crash. indexOfProperty returns -1 for a property
    // the item's type does not declare.
    auto property = [&](const char *name, const char *p) {
        QQuickItem *item = s.h.find(QString::fromLatin1(name));
        return item && item->metaObject()->indexOfProperty(p) >= 0;
    };
    EXPECT_NE(s.board(), nullptr);
    EXPECT_NE(s.calendar(), nullptr);
    // The same object is the list view whose count, contentY and contentItem the other checks
    // read, so the name has to lead to both the item and its component.
    EXPECT_NE(s.h.component<shell::ScrollController>(QStringLiteral("TodoContent")), nullptr);
    EXPECT_NE(s.h.component<shell::TextObj>(QStringLiteral("DispDateTimeText")), nullptr);
    EXPECT_NE(s.h.component<shell::ImageObj>(QStringLiteral("MemoButton")), nullptr);
    EXPECT_NE(s.h.component<shell::Token>(QStringLiteral("EditDateTime")), nullptr);
    EXPECT_NE(s.h.component<shell::ImageObj>(QStringLiteral("ScrollView")), nullptr);
    EXPECT_TRUE(property("Dropdown", "currentIndex"));
    EXPECT_TRUE(property("SearchField", "text") && property("SearchField", "color"));
    EXPECT_TRUE(property("SearchText", "text") && property("SearchText", "color"));
    for (const char *painted : {"BoardMain", "TodoAdd", "TextInput", "EventText", "EditDateTime"})
        EXPECT_TRUE(property(painted, "color")) << painted;
    for (const char *image : {"BattenButton", "CheckButton"})
        EXPECT_TRUE(has(image)) << image;
    // The background picture is the board's first child, behind everything.
    QQuickItem *background = s.h.find(QStringLiteral("BackGround"));
    // Fatal, because the lines below dereference the item.
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->parentItem(), s.board()->item());
    // Qt Quick paints siblings of equal z in child order, so standing first in childItems() is
    // what puts the picture behind the rest.
    EXPECT_EQ(background->parentItem()->childItems().front(), background);
    EXPECT_TRUE(property("BackGround", "source"));
}

TEST(Board, AddUnderThePointedDayPutsAnUntitledToDoAtEightFirstAndKeepsTheFilter) {
    BoardScreen s; // now: Thursday 14 March 2024, 09:30
    // Stored before open(), so the board finds it when it starts and the to-do added below gets id
    // 2.
    s.store(1, at(2024, 3, 20, 7, 0), QStringLiteral("Early call"));
    s.open();

    ASSERT_TRUE(s.tapDay(20));
    ASSERT_EQ(s.filter(), int(Opt::PointedDay));
    ASSERT_EQ(s.titles(), QStringList{QStringLiteral("Early call")});

    ASSERT_TRUE(s.h.tap(QStringLiteral("TodoAdd")));
    EXPECT_EQ(s.filter(), int(Opt::PointedDay));
    // First, although 07:00 sorts before 08:00: the new row is put at the top without a re-list.
    ASSERT_EQ(s.ids(), (QList<int>{2, 1}));
    // The row is untitled and at the default time of 08:00 on the tapped day. The stored values
    // below have to agree with what it shows.
    todo::TodoField *added = s.rows().front();
    EXPECT_EQ(added->GetText(), QString());
    EXPECT_EQ(added->TimeText(), QStringLiteral("  03/20\n  08:00"));
    EXPECT_EQ(s.stored(Keys::TodoTime, 2), QStringLiteral("2024-03-20 08:00:00"));
    // The creation time comes from the manual clock, which has stood still since the start at
    // 09:30. The due time comes from the tapped day.
    EXPECT_EQ(s.stored(Keys::CreateTime, 2), QStringLiteral("2024-03-14 09:30:00"));
    EXPECT_EQ(s.stored(Keys::IsMemo, 2), QStringLiteral("False"));
    // MaxId belongs to the store as a whole and is read with id 0. After to-do 1 and the added one
    // it holds 2.
    EXPECT_EQ(s.stored(Keys::MaxId, 0), QStringLiteral("2"));
    // An empty and a null QString compare equal, so this holds for a key that was never written.
    EXPECT_EQ(s.stored(Keys::Title, 2), QString()); // written at the first title edit
    ASSERT_EQ(s.board()->Todos.size(), 2u);
    EXPECT_EQ(s.board()->Todos.back().id, 2);
    // Adding leaves the calendar's mode at 0 and the pointed day on the 20th, so a second add
    // would go to the same day.
    EXPECT_EQ(s.calendar()->calStateValue(), 0);
    EXPECT_EQ(s.calendar()->MyDateTime().date(), QDate(2024, 3, 20));
    // The badge of the 20th counts it once the calendar is refreshed (returned to display mode).
    EXPECT_EQ(s.cell(20)->numText->property("text").toString(), QStringLiteral("2"));
}

// No day is tapped here, so the pointed day is the clock's own, 14 March. The lunch stored on that
// day is what the badge check relies on: a memo counted by mistake would turn its 1 into a 2.
TEST(Board, AddUnderMemoMakesAMemoDatedThePointedDayAtEight) {
    BoardScreen s;
    s.store(1, at(2024, 3, 14, 12, 0), QStringLiteral("Lunch"));
    s.open();
    s.pick(Opt::Memo);
    ASSERT_TRUE(s.rows().empty());

    ASSERT_TRUE(s.h.tap(QStringLiteral("TodoAdd")));
    EXPECT_EQ(s.filter(), int(Opt::Memo));
    ASSERT_EQ(s.ids(), QList<int>{2});
    EXPECT_EQ(s.rows().front()->TimeText(), QStringLiteral(" Memo"));
    EXPECT_EQ(s.stored(Keys::IsMemo, 2), QStringLiteral("True"));
    EXPECT_EQ(s.stored(Keys::TodoTime, 2), QStringLiteral("2024-03-14 08:00:00"));
    // A memo has no badge: the 14th still counts only the lunch.
    EXPECT_EQ(s.cell(14)->numText->property("text").toString(), QStringLiteral("1"));

    // Back on All the memo and the to-do are listed together.
    s.pick(Opt::All);
    EXPECT_EQ(sorted(s.ids()), (QList<int>{1, 2}));
}

TEST(Board, AddUnderAllSwitchesToThePointedDayAndListsIt) {
    BoardScreen s;
    // Dated the 2nd, away from the pointed 14th, so the listing has to change from {1} to {2} when
    // the filter switches. Under All both would be listed.
    s.store(1, at(2024, 3, 2, 9, 0), QStringLiteral("Elsewhere"));
    s.open();
    ASSERT_EQ(s.filter(), int(Opt::All));
    ASSERT_EQ(s.ids(), QList<int>{1});

    ASSERT_TRUE(s.h.tap(QStringLiteral("TodoAdd")));
    EXPECT_EQ(s.filter(), int(Opt::PointedDay));
    EXPECT_EQ(s.ids(), QList<int>{2});
    EXPECT_EQ(s.stored(Keys::TodoTime, 2), QStringLiteral("2024-03-14 08:00:00"));
}

// Each filter is tried three ways: alone, while "Buy" is being typed, and applied again with "Buy"
// still in the search field. To-dos 1 to 3 are titled with a small "buy" and must not match, which
// leaves 4 and 5 as the search's own result.
TEST(Board, TheSearchIsCaseSensitiveUnderEveryFilter) {
    BoardScreen s; // now 14 March 2024, 09:30
    s.store(1, at(2024, 3, 14, 7, 0), QStringLiteral("buy milk"));
    s.store(2, at(2024, 3, 14, 12, 0), QStringLiteral("buy milk"));
    s.store(3, at(2024, 3, 1), QStringLiteral("buy milk"), true);
    s.store(4, at(2024, 3, 20, 10, 0), QStringLiteral("Buy stamps"));
    s.store(5, at(2024, 2, 1), QStringLiteral("Buy a gift"), true);
    s.open();

    // withBuy is what withoutSearch and the search result {4, 5} have in common. ThisMonth gives
    // {1, 2, 4} alone, since 3 is a memo and 5 is a memo of February, and so {4} with the search.
    struct Case {
        Opt filter;
        QList<int> withoutSearch;
        QList<int> withBuy;
    };
    // With now at 09:30 on the 14th, to-do 1 (07:00) is Previous, while 2 (12:00) and 4 (the 20th)
    // are Future. Memos 3 and 5 are past by date but appear under neither. Word without a search
    // lists the same as All.
    const Case cases[] = {
        {Opt::All, {1, 2, 3, 4, 5}, {4, 5}},  {Opt::PointedDay, {1, 2}, {}},
        {Opt::ThisMonth, {1, 2, 4}, {4}},     {Opt::Previous, {1}, {}},
        {Opt::Future, {2, 4}, {4}},           {Opt::Memo, {3, 5}, {5}},
        {Opt::Word, {1, 2, 3, 4, 5}, {4, 5}},
    };
    QQuickItem *search = s.h.find(QStringLiteral("SearchText"));
    for (const Case &c : cases) {
        s.pick(c.filter);
        EXPECT_EQ(sorted(s.ids()), c.withoutSearch) << "filter " << int(c.filter);
        // The field is emptied, then the text goes in one key at a time and Return is pressed, so
        // the listing is driven through the input as a user drives it.
        s.typeInto(search, QStringLiteral("Buy"));
        // Typing lists by the search alone and leaves the drop-down as it is.
        EXPECT_EQ(s.filter(), int(c.filter));
        EXPECT_EQ(sorted(s.ids()), (QList<int>{4, 5})) << "filter " << int(c.filter) << " while typing";
        // The filter applied again keeps the search.
        s.board()->ApplySelectOpt();
        EXPECT_EQ(sorted(s.ids()), c.withBuy) << "filter " << int(c.filter) << " with \"Buy\"";
        // Empties the search, so the next case's first check sees its filter alone.
        s.typeInto(search, QString());
    }
}

// The three to-dos lie one second apart around the clock: 09:29:59, 09:30:00 and 09:30:01. Both
// filters compare strictly, so the middle one is in neither.
TEST(Board, PreviousAndFutureLeaveOutAToDoDueExactlyNow) {
    BoardScreen s(at(2024, 3, 14, 9, 30, 0));
    s.store(1, at(2024, 3, 14, 9, 29, 59), QStringLiteral("a second ago"));
    s.store(2, at(2024, 3, 14, 9, 30, 0), QStringLiteral("now"));
    s.store(3, at(2024, 3, 14, 9, 30, 1), QStringLiteral("in a second"));
    s.open();

    s.pick(Opt::Previous);
    EXPECT_EQ(s.ids(), QList<int>{1});
    s.pick(Opt::Future);
    EXPECT_EQ(s.ids(), QList<int>{3});
    // Two seconds on, re-applying moves "now" and "in a second" into the past.
    s.now = s.now.addSecs(2);
    // The clock reads the now member on each call, so assigning it is enough to move time, but the
    // listing changes only when a filter is applied. At 09:30:02 even to-do 3, due at 09:30:01,
    // has passed.
    s.pick(Opt::Previous);
    EXPECT_EQ(s.ids(), (QList<int>{1, 2, 3}));
}

TEST(Board, ThisMonthFollowsTheMonthTheCalendarShows) {
    BoardScreen s; // March 2024
    s.store(1, at(2024, 3, 10, 9, 0), QStringLiteral("March"));
    s.store(2, at(2024, 4, 2, 9, 0), QStringLiteral("April"));
    // Same day and month as to-do 2 but a year later: it would slip into April's listing if the
    // month were compared without the year.
    s.store(3, at(2025, 4, 2, 9, 0), QStringLiteral("April next year"));
    s.open();
    s.pick(Opt::ThisMonth);
    EXPECT_EQ(s.ids(), QList<int>{1});

    // The filter is not picked again. Turning the calendar's page has to re-list by itself, from
    // {1} for March to {2} for April.
    ASSERT_TRUE(s.h.tap(QStringLiteral("NextMonth")));
    EXPECT_EQ(s.calendar()->ShowDateTime().date().month(), 4);
    EXPECT_EQ(s.filter(), int(Opt::ThisMonth));
    EXPECT_EQ(s.ids(), QList<int>{2});
    // The badge is 1 and not 2, so the count too leaves out 2 April of the next year.
    EXPECT_EQ(s.cell(2)->numText->property("text").toString(), QStringLiteral("1"));
}

// Each to-do stands for one case: two on the same day, one on the leap day, a memo, one just past
// the month's end, and one in February of another year. The counts are checked twice, as the board
// computes them and as the calendar's cells show them.
TEST(Board, BadgesOfFebruaryInALeapYearCountTimedToDosOfThatMonthOnly) {
    BoardScreen s;
    s.store(1, at(2024, 2, 1, 8, 0), QStringLiteral("first"));
    s.store(2, at(2024, 2, 1, 17, 0), QStringLiteral("second"));
    s.store(3, at(2024, 2, 29, 12, 0), QStringLiteral("leap day"));
    s.store(4, at(2024, 2, 10, 8, 0), QStringLiteral("a memo"), true);
    s.store(5, at(2024, 3, 1, 8, 0), QStringLiteral("next month"));
    s.store(6, at(2023, 2, 5, 8, 0), QStringLiteral("last year"));
    s.open();
    // A search that hides everything changes no count.
    s.typeInto(s.h.find(QStringLiteral("SearchText")), QStringLiteral("nothing like this"));
    ASSERT_TRUE(s.rows().empty());

    // Any badge depends on this list: one count for each day of the given month, with day d at
    // index d - 1.
    const QList<int> numbers = s.board()->CalcTodoNumbers(at(2024, 2, 1));
    // 29 entries, because 2024 is a leap year. The check is fatal, as a list of another length
    // makes the comparison below pointless.
    ASSERT_EQ(numbers.size(), 29);
    QList<int> expected(29, 0);
    // Index 0 is 1 February with its two to-dos and index 28 is the 29th with one. Index 9, the
    // memo's day, and index 4, the day of the to-do from 2023, stay 0.
    expected[0] = 2;
    expected[28] = 1;
    EXPECT_EQ(numbers, expected);

    ASSERT_TRUE(s.h.tap(QStringLiteral("PreMonth")));
    ASSERT_EQ(s.calendar()->ShowDateTime().date(), QDate(2024, 2, 1));
    // Asks first whether the badge is drawn, since the text item has a value to read even when its
    // badge is hidden. A day without a badge gives an empty string, as for the 10th and the 5th.
    auto badge = [&](int day) {
        todo::CalendarCel *c = s.cell(day);
        return shell::IsDrawn(c->numImage) ? c->numText->property("text").toString() : QString();
    };
    EXPECT_EQ(badge(1), QStringLiteral("2"));
    EXPECT_EQ(badge(29), QStringLiteral("1"));
    EXPECT_EQ(badge(10), QString());
    EXPECT_EQ(badge(5), QString());
}

TEST(Board, ATappedDayListsThatDaysToDosWithoutMemos) {
    BoardScreen s;
    // The evening to-do has the lower id and is stored first, so the order checked below can only
    // come from sorting by time.
    s.store(1, at(2024, 3, 20, 18, 0), QStringLiteral("evening"));
    s.store(2, at(2024, 3, 20, 9, 0), QStringLiteral("morning"));
    s.store(3, at(2024, 3, 20, 12, 0), QStringLiteral("memo of the day"), true);
    s.store(4, at(2024, 3, 21, 9, 0), QStringLiteral("next day"));
    s.open();
    ASSERT_EQ(s.rows().size(), 4u);

    ASSERT_TRUE(s.tapDay(20));
    EXPECT_EQ(s.filter(), int(Opt::PointedDay));
    EXPECT_EQ(s.titles(), (QStringList{QStringLiteral("morning"), QStringLiteral("evening")}));
    // 20 March 2024 is the vernal equinox.
    EXPECT_EQ(s.h.property(QStringLiteral("EventText"), "text").toString(),
              QStringLiteral("Vernal Equinox Day"));

    // A day with neither to-dos nor a holiday: the rows and the event text of the 20th must be
    // cleared, not left standing.
    ASSERT_TRUE(s.tapDay(22));
    EXPECT_TRUE(s.rows().empty());
    EXPECT_EQ(s.h.property(QStringLiteral("EventText"), "text").toString(), QString());
    EXPECT_TRUE(s.h.find(QStringLiteral("EmptyList"))->isVisible());
}

TEST(Board, AListingOrAnAddScrollsTheListBackToTheTop) {
    BoardScreen s;
    // Hours run from 08:00 for to-do 1 to 19:00 for to-do 12, all on one day, so tapping the 20th
    // later still lists all twelve.
    for (int id = 1; id <= 12; ++id)
        s.store(id, at(2024, 3, 20, 7 + id, 0), QStringLiteral("to-do %1").arg(id));
    s.open();
    QQuickItem *list = s.list();
    // The content must be taller than the view, or there would be nothing to scroll and the checks
    // below would pass without proving anything.
    ASSERT_GT(list->property("contentHeight").toDouble(), list->height());
    // The resting position is read and not taken to be 0, since a list view's contentY at the top
    // depends on its margins and origin.
    const double top = list->property("contentY").toDouble();

    list->setProperty("contentY", top + 300); // the user scrolled down
    s.h.step(1, BoardScreen::kDt);
    s.pick(Opt::Future);
    EXPECT_EQ(list->property("contentY").toDouble(), top);
    // Scrolling moves the content inside the list view. The view itself must stay where it is.
    EXPECT_EQ(s.h.find(QStringLiteral("TodoContent"))->y(), 0);

    list->setProperty("contentY", top + 200);
    s.h.step(1, BoardScreen::kDt);
    ASSERT_TRUE(s.tapDay(20));
    ASSERT_TRUE(s.h.tap(QStringLiteral("TodoAdd")));
    EXPECT_EQ(list->property("contentY").toDouble(), top);
    EXPECT_EQ(s.rows().front()->todoId(), 13) << "the new to-do is in view at the top";
}

TEST(Board, TheBoardsButtonsLeadToTheSettingsTheNoteOfARowAndTheStartMenu) {
    BoardScreen s;
    s.store(1, at(2024, 3, 20, 9, 0), QStringLiteral("With a note"));
    s.open();
    ASSERT_TRUE(s.h.tap(QStringLiteral("GoSetting")));
    EXPECT_EQ(shell::Body::screen, shell::MyScreen::Setting);
    shell::Body::GoBoardMain();
    // Four frames of 0.125 s, to let the slide back to the board pass before the next tap needs
    // its buttons in place.
    s.h.advance(0.5, BoardScreen::kDt);

    // The note button hands its row to the note editor, then slides to it.
    todo::TodoField *opened = nullptr;
    // OnEditNote is static and shared by the rows. The handler in place is kept and called from
    // the wrapper, so the editor still opens the note while the test sees which row was handed
    // over.
    const auto editor = todo::TodoField::OnEditNote;
    todo::TodoField::OnEditNote = [&](todo::TodoField *row) {
        opened = row;
        if (editor)
            editor(row);
    };
    ASSERT_TRUE(s.h.tap(s.part(s.row(1), "EditButton")));
    // Put back at once: the static member outlives this test, while the wrapper refers to local
    // variables that do not.
    todo::TodoField::OnEditNote = editor;
    EXPECT_EQ(opened, s.row(1));
    EXPECT_EQ(shell::Body::screen, shell::MyScreen::Text);
    shell::Body::GoBoardMain();
    s.h.advance(0.5, BoardScreen::kDt);

    // Back to a freshly loaded start scene, its menu showing.
    ASSERT_TRUE(s.h.tap(QStringLiteral("GoStart")));
    s.h.step(2, BoardScreen::kDt);
    // Looked up anew, because the items of the scene that was left do not survive the load.
    ASSERT_NE(s.h.find(QStringLiteral("CanvasToDoList")), nullptr);
    EXPECT_FALSE(s.h.find(QStringLiteral("CanvasToDoList"))->isVisible());
}

// The start menu readies the to-do screen while it rests (the board starts, lists and makes its
// rows with the screen hidden); what changes before the screen is opened still shows on it.
TEST(Board, AScreenReadiedWhileHiddenShowsWhatChangedBeforeItOpened) {
    // One way for the world to change between the readying and the opening, with the ids, the
    // pointed day and the re-listing expected after it. The first case changes nothing and must
    // not list again, as the rows made while hidden are still right.
    struct Case {
        const char *what;
        std::function<void(BoardScreen &)> meanwhile;
        QList<int> ids;
        QDate calendarDay;
        bool listedAgain;
        int openId = 0; // opened from a reminder's "Open" on this to-do, else from the menu's tile
    };
    const Case cases[] = {
        {"nothing", [](BoardScreen &) {}, {1}, QDate(2024, 3, 14), false},
        {"a to-do stored behind the board's back",
         [](BoardScreen &s) { s.store(2, at(2024, 3, 20, 9, 0), QStringLiteral("Pour")); },
         {1, 2},
         QDate(2024, 3, 14),
         true},
        {"past midnight",
         [](BoardScreen &s) { s.now = at(2024, 3, 15, 0, 5); },
         {1},
         QDate(2024, 3, 15),
         true},
        {"past midnight, then a reminder's Open",
         [](BoardScreen &s) {
             // Both kinds of change at once. Opening to-do 2 points the calendar at its day, the
             // 20th, and not at the new today, the 15th, so to-do 1 of the 14th is not listed.
             s.store(2, at(2024, 3, 20, 9, 0), QStringLiteral("Pour"));
             s.now = at(2024, 3, 15, 0, 5);
         },
         {2},
         QDate(2024, 3, 20),
         true,
         2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        BoardScreen s; // 14 March 2024, 09:30
        s.store(1, at(2024, 3, 14, 11, 0), QStringLiteral("Order rebar"));
        // The steps of open() are done by hand up to the menu, stopping before the tile is tapped,
        // so the readying can take place while the to-do canvas is hidden.
        ASSERT_TRUE(s.h.load(QStringLiteral("Start")));
        s.h.step(1, BoardScreen::kDt);
        ASSERT_TRUE(s.h.tap(QStringLiteral("IntroPanel")));
        s.h.step(1, BoardScreen::kDt);
        // Remembered before the readying, to compare with afterwards: a board that starts while
        // hidden must not pull the keyboard focus away from the menu.
        QQuickItem *tile = s.h.focusItem();
        ASSERT_NE(tile, nullptr);

        s.h.component<shell::SceneOpen>(QStringLiteral("MainMenuPanel"))->prepareToDoList();
        EXPECT_FALSE(s.h.find(QStringLiteral("CanvasToDoList"))->isVisible());
        ASSERT_NE(s.board(), nullptr);
        EXPECT_TRUE(s.board()->started());
        // Asks the board for its count, since rows() would be empty here: it takes visible items
        // only, and isVisible() is false for an item below a hidden parent.
        EXPECT_EQ(s.board()->listedCount(), 1);
        EXPECT_EQ(s.h.focusItem(), tile) << "the menu keeps the keyboard focus";
        s.h.step(2, BoardScreen::kDt);

        c.meanwhile(s);
        // Created after the readying, so the count below covers what the opening logs and not the
        // board's first listing.
        testing_support::LogRecorder log;
        if (c.openId > 0)
            Main::OpenTodo(c.openId);
        else
            ASSERT_TRUE(s.h.tap(QStringLiteral("MenuTodo")));
        s.h.step(2, BoardScreen::kDt);
        EXPECT_EQ(sorted(s.ids()), c.ids);
        EXPECT_EQ(s.calendar()->MyDateTime().date(), c.calendarDay);
        EXPECT_EQ(log.count(QStringLiteral("listed again")), c.listedAgain ? 1 : 0);
    }
}

TEST(Board, ReloadReadsTheStoreAgainAndListsAll) {
    BoardScreen s;
    s.store(1, at(2024, 3, 20, 9, 0), QStringLiteral("kept"));
    s.open();
    // Leaves All first, so that the return to All after the reload is a real change.
    s.pick(Opt::Future);
    // Written behind the board's back, as the settings board's erase-all and reload do.
    s.store(2, at(2024, 3, 1, 9, 0), QStringLiteral("from the store"));
    s.board()->Reload();
    s.h.step(1, BoardScreen::kDt);
    EXPECT_EQ(s.filter(), int(Opt::All));
    EXPECT_EQ(sorted(s.ids()), (QList<int>{1, 2}));
    EXPECT_EQ(s.board()->Todos.size(), 2u);
}

TEST(Board, AReListTakesThePooledRowsAgainAndTheShotShowsTheRowColours) {
    BoardScreen s; // now 14 March 2024, 09:30
    s.store(1, at(2024, 3, 14, 7, 45), QStringLiteral("Site walk with the crew"));
    s.store(2, at(2024, 3, 14, 11, 0), QStringLiteral("Order rebar for bay 3"));
    s.store(3, at(2024, 3, 14, 16, 30), QStringLiteral("Call the surveyor"));
    s.store(4, at(2024, 3, 20, 9, 0), QStringLiteral("Concrete pour, east slab"));
    s.store(5, at(2024, 3, 1), QStringLiteral("Gate code 4471"), true);
    s.open();
    ASSERT_EQ(s.rows().size(), 5u);
    // The pool holds the rows the list view made: one per to-do in view.
    const int pool = todo::TodoField::parent->poolSize();
    EXPECT_EQ(pool, 5);
    // Five listings of five to-dos each: if a listing made new rows, the pool would grow with
    // every pass instead of staying at 5.
    for (int i = 0; i < 5; ++i)
        s.board()->ApplySelectOpt();
    EXPECT_EQ(todo::TodoField::parent->poolSize(), pool) << "a re-list takes the same rows again";
    EXPECT_EQ(todo::TodoField::parent->Count(), 5);

    // Turns the reminders of 2 and 4 on, both due after 09:30. Tapping the 20th and going back to
    // All then makes the rows show other to-dos and return, so the later check on to-do 2 proves
    // that the state follows the to-do.
    ASSERT_TRUE(s.h.tap(s.part(s.row(2), "Toggle")));
    ASSERT_TRUE(s.h.tap(s.part(s.row(4), "Toggle")));
    ASSERT_TRUE(s.tapDay(20));
    s.pick(Opt::All);
    s.h.step(4, BoardScreen::kDt);
    // Under All the memo's date (the 1st) comes first, then the to-dos by time.
    ASSERT_EQ(s.ids(), (QList<int>{5, 1, 2, 3, 4}));
    EXPECT_TRUE(s.row(2)->IsNotify());
    const QImage shot = s.h.grab();
    ASSERT_FALSE(shot.isNull());
    // What the window shows at the left edge of each time box is the row's state colour.
    auto shown = [&](int id) {
        QQuickItem *box = s.part(s.row(id), "Time");
        // The scene is measured in logical pixels and the grabbed image in device pixels, hence
        // the factor. At a ratio of 2, a point at (12, 120) in the scene is read at (24, 240) in
        // the image.
        const QPoint p = box->mapToScene(QPointF(2, box->height() / 2)).toPoint() * shot.devicePixelRatio();
        return QColor(shot.pixel(p)).name();
    };
    // The memo's date, 1 March, has passed as well, yet it shows the memo colour: being a memo
    // goes before being overdue.
    EXPECT_EQ(shown(5), s.row(5)->MemoColor.name());
    EXPECT_EQ(shown(1), s.row(1)->EnphasizedColor.name()) << "07:45 has passed";
    EXPECT_EQ(shown(2), s.row(2)->NormalTimeTextColor.name());
    const QString dir = qEnvironmentVariable("VEXTORN_SCREENSHOT_DIR");
    // Runs only when a folder is given. It opens the date picker and switches the theme, so it
    // comes after the colour checks, which need the board as it was.
    if (!dir.isEmpty()) {
        EXPECT_TRUE(shot.save(QDir(dir).filePath(QStringLiteral("todo-board.png"))));
        // The date picker of the add button's hold, for a look.
        s.hold(s.h.find(QStringLiteral("TodoAdd")), 1.0);
        s.h.step(4, BoardScreen::kDt);
        EXPECT_TRUE(s.h.grab().save(QDir(dir).filePath(QStringLiteral("todo-board-date-setting.png"))));
        ASSERT_TRUE(s.h.tap(QStringLiteral("BattenButton")));
        // And in the settings board's monochrome theme.
        EXPECT_TRUE(shell::Body::InvokeOnBoard(QStringLiteral("BoardSetting"), "OnClickThemeChange()"));
        s.h.step(4, BoardScreen::kDt);
        EXPECT_TRUE(s.h.grab().save(QDir(dir).filePath(QStringLiteral("todo-board-mono.png"))));
    }
}

// What the board's QML decides from the board's filter and the calendar's mode: the empty-list
// text and the add button's icon under the Memo filter, the time row in date-setting mode.
TEST(Board, TheMemoFilterAndTheDateSettingModeShowInTheirWidgets) {
    // Nothing is stored, so the list is empty under every filter tried here and its text can be
    // read each time.
    BoardScreen s;
    s.open();
    QQuickItem *add = s.h.find(QStringLiteral("TodoAdd"));
    // The icon has no name of its own and is found as the first child that has a "kind" property.
    // For an item without one, property() returns an invalid value. With no such child the result
    // is empty and the comparison fails.
    auto addIcon = [&] {
        for (QQuickItem *child : add->childItems())
            if (child->property("kind").isValid())
                return child->property("kind").toString();
        return QString();
    };
    // Relies on the text being the first child of EmptyList, so an item placed before it there
    // would break this.
    auto emptyText = [&] {
        return s.h.find(QStringLiteral("EmptyList"))->childItems().at(0)->property("text").toString();
    };
    EXPECT_EQ(addIcon(), QStringLiteral("add"));
    EXPECT_EQ(emptyText(), QStringLiteral("Nothing to do here"));

    s.pick(Opt::Memo);
    EXPECT_EQ(s.board()->GetSelectOpt(), int(Opt::Memo));
    EXPECT_EQ(addIcon(), QStringLiteral("memo"));
    EXPECT_EQ(emptyText(), QStringLiteral("No memos yet"));

    // The board changes the filter too: the drop-down follows.
    s.board()->setSelectOptValue(int(Opt::Future));
    s.h.step(1, BoardScreen::kDt);
    EXPECT_EQ(s.filter(), int(Opt::Future));
    EXPECT_EQ(addIcon(), QStringLiteral("add"));

    EXPECT_FALSE(s.h.find(QStringLiteral("TimeRow"))->isVisible());
    // Pressed for a full second, eight frames of 0.125 s, before the release. A short tap on the
    // same button adds a to-do, while the hold puts the calendar into date-setting mode.
    s.hold(add, 1.0);
    ASSERT_EQ(s.calendar()->calStateValue(), int(todo::MyCalendar::CalState::SetDate));
    EXPECT_TRUE(s.h.find(QStringLiteral("TimeRow"))->isVisible());
}
