// The row's title edit ends however the user leaves it, a time pick follows its to-do through a
// re-list, a long title is shown from its start, and a write the store refuses says "Not saved".

#include <functional>

#include <gtest/gtest.h>

#include "board_screen.h"
#include "refused_writes.h"
#include "toolkit/scene_manager.h"

using todo::TodoField;
using Keys = todo::TodoData::DataKeys;
using Opt = todo::Main::SelectOpt;
using todo_test::at;
using todo_test::BoardScreen;

namespace {

// The calendar is back in display mode as a user sees it: add button, heading, no date line.
void expectDisplayMode(BoardScreen &s, const char *name) {
    EXPECT_EQ(s.calendar()->calStateValue(), 0) << name;
    EXPECT_TRUE(shell::IsDrawn(s.h.find(QStringLiteral("TodoAdd")))) << name;
    EXPECT_TRUE(s.h.find(QStringLiteral("DispDateTimeText"))->isVisible()) << name;
    EXPECT_FALSE(s.h.find(QStringLiteral("EditDateTime"))->isVisible()) << name;
    EXPECT_FALSE(s.h.find(QStringLiteral("TimeRow"))->isVisible()) << name;
}

} // namespace

// A new to-do's title typed without Enter is stored when the user goes on elsewhere.
TEST(RowEdit, ATitleTypedWithoutEnterIsStoredWhenTheUserGoesOnElsewhere) {
    const struct {
        const char *name;
        std::function<void(BoardScreen &)> leave;
    } cases[] = {
        {"another row tapped", [](BoardScreen &s) { ASSERT_TRUE(s.h.tap(s.part(s.row(1), "Card"))); }},
        {"another row's time tapped", [](BoardScreen &s) { ASSERT_TRUE(s.h.tap(s.part(s.row(1), "Time"))); }},
        {"settings", [](BoardScreen &s) { ASSERT_TRUE(s.h.tap(QStringLiteral("GoSetting"))); }},
        {"back to the start menu",
         [](BoardScreen &s) {
             ASSERT_TRUE(s.h.tap(QStringLiteral("GoStart")));
             s.h.step(2, BoardScreen::kDt);
         }},
        {"the scene left by another path",
         [](BoardScreen &s) {
             toolkit::SceneManager::LoadScene(QStringLiteral("Start"));
             s.h.step(2, BoardScreen::kDt);
         }},
        {"a re-list", [](BoardScreen &s) { s.pick(Opt::All); }},
        {"another row's note", [](BoardScreen &s) { ASSERT_TRUE(s.h.tap(s.part(s.row(1), "EditButton"))); }},
    };
    for (const auto &c : cases) {
        BoardScreen s; // now 14 March 2024, 09:30
        s.store(1, at(2024, 3, 14, 12, 0), QStringLiteral("Lunch"));
        s.open();
        ASSERT_TRUE(s.h.tap(QStringLiteral("TodoAdd")));
        ASSERT_EQ(s.ids(), (QList<int>{2, 1})) << c.name;
        s.typeInto(s.part(s.row(2), "text"), QStringLiteral("Buy bolts"), true, false);
        ASSERT_EQ(s.stored(Keys::Title, 2), QString()) << c.name << ": still typing";
        c.leave(s);
        EXPECT_EQ(s.stored(Keys::Title, 2), QStringLiteral("Buy bolts")) << c.name;
        EXPECT_EQ(s.stored(Keys::Title, 1), QStringLiteral("Lunch")) << c.name;
    }
}

TEST(RowEdit, AfterTheNoteButtonTypingGoesIntoTheEditorNotIntoTheHiddenRow) {
    BoardScreen s;
    s.store(1, at(2024, 3, 20, 9, 0), QStringLiteral("Survey"));
    s.open();
    s.typeInto(s.part(s.row(1), "text"), QStringLiteral("Survey east"), true, false);
    ASSERT_TRUE(s.h.tap(s.part(s.row(1), "EditButton")));
    s.h.advance(0.5, BoardScreen::kDt);
    s.typeKeys(QStringLiteral("xyz"));
    EXPECT_EQ(s.stored(Keys::Title, 1), QStringLiteral("Survey east"));
    EXPECT_EQ(s.part(s.row(1), "text")->property("text").toString(), QStringLiteral("Survey east"));
    EXPECT_EQ(s.h.property(QStringLiteral("TodoTextField"), "text").toString(), QStringLiteral("xyz"));
}

// Only a field that was edited is stored: a re-list does not move the look-up time of the others.
TEST(RowEdit, AReListStoresNothingForAFieldThatWasNotEdited) {
    BoardScreen s;
    s.store(1, at(2024, 3, 20, 9, 0), QStringLiteral("Survey"));
    s.open();
    const QString lookup = s.stored(Keys::LookupTime, 1), modified = s.stored(Keys::ModifiedTime, 1);
    s.now = s.now.addSecs(60);
    s.part(s.row(1), "text")->forceActiveFocus();
    s.h.step(1, BoardScreen::kDt);
    s.pick(Opt::Future);
    s.pick(Opt::All);
    EXPECT_EQ(s.stored(Keys::LookupTime, 1), lookup);
    EXPECT_EQ(s.stored(Keys::ModifiedTime, 1), modified);
}

// The calendar's answer belongs to the to-do whose time was tapped, whatever the row shows by then;
// the reminder follows that to-do's stored mark, and the calendar always returns to display mode.
TEST(RowEdit, ATimePickedAfterAReListIsStoredForItsToDo) {
    const struct {
        const char *name;
        std::function<void(BoardScreen &)> meanwhile;
        int day;
        QString expected; // the stored time of to-do 1 afterwards
    } cases[] = {
        {"month change", [](BoardScreen &s) { ASSERT_TRUE(s.h.tap(QStringLiteral("NextMonth"))); }, 5,
         QStringLiteral("2024-04-05 10:00:00")},
        {"search typed", [](BoardScreen &s) { s.typeInto(s.h.find(QStringLiteral("SearchText")), "Other"); },
         25, QStringLiteral("2024-03-25 10:00:00")},
        // Gone from the store and the list while the calendar is still open.
        {"deleted meanwhile",
         [](BoardScreen &s) {
             ASSERT_TRUE(s.board()->DeleteDataById(1));
             s.h.step(1, BoardScreen::kDt);
         },
         25, QString()},
    };
    for (const auto &c : cases) {
        BoardScreen s; // now 14 March 2024, 09:30
        s.store(1, at(2024, 3, 20, 10, 0), QStringLiteral("Inspection"));
        s.store(2, at(2024, 3, 21, 10, 0), QStringLiteral("Other"));
        s.store(3, at(2024, 4, 2, 10, 0), QStringLiteral("April"));
        s.open();
        s.pick(Opt::ThisMonth);
        ASSERT_EQ(s.ids(), (QList<int>{1, 2})) << c.name;
        ASSERT_TRUE(s.h.tap(s.part(s.row(1), "Toggle"))) << c.name;
        ASSERT_EQ(s.stored(Keys::IsNotify, 1), QStringLiteral("True")) << c.name;
        ASSERT_TRUE(s.h.tap(s.part(s.row(1), "Time"))) << c.name;
        ASSERT_EQ(s.calendar()->calStateValue(), 1) << c.name;

        c.meanwhile(s);
        ASSERT_FALSE(s.ids().contains(1)) << c.name << ": the row that showed it shows another or none";
        ASSERT_TRUE(s.tapDay(c.day)) << c.name;
        ASSERT_TRUE(s.h.tap(QStringLiteral("CheckButton"))) << c.name;

        EXPECT_EQ(s.stored(Keys::TodoTime, 1), c.expected) << c.name;
        EXPECT_EQ(s.stored(Keys::TodoTime, 2), QStringLiteral("2024-03-21 10:00:00")) << c.name;
        EXPECT_EQ(s.stored(Keys::TodoTime, 3), QStringLiteral("2024-04-02 10:00:00")) << c.name;
        const auto entries = s.scheduled();
        if (c.expected.isEmpty()) {
            // Nothing stored and nothing armed anew: the reminder is what it was before.
            EXPECT_EQ(s.stored(Keys::CreateTime, 1), QString()) << c.name;
            for (const auto &e : entries)
                EXPECT_EQ(e.notification.fireTimeMs, at(2024, 3, 20, 10, 0).toMSecsSinceEpoch()) << c.name;
        } else {
            // Re-armed at the new time by its stored mark, though the row under the tap is off.
            ASSERT_EQ(entries.size(), 2) << c.name;
            for (const auto &e : entries)
                EXPECT_EQ(e.notification.fireTimeMs,
                          QDateTime::fromString(c.expected, QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                              .toMSecsSinceEpoch())
                    << c.name;
        }
        expectDisplayMode(s, c.name);
        EXPECT_EQ(s.h.property(QStringLiteral("DispDateTimeText"), "text").toString(),
                  c.day == 5 ? QStringLiteral("2024  APRIL") : QStringLiteral("2024  MARCH"))
            << c.name;
    }
}

// A title edit of an armed to-do whose time has passed turns the reminder off in the store too.
TEST(RowEdit, ATitleEditAfterTheTimePassedClearsTheStoredReminderMark) {
    BoardScreen s; // now 14 March 2024, 09:30
    s.store(1, at(2024, 3, 14, 10, 0), QStringLiteral("Call"));
    s.open();
    ASSERT_TRUE(s.h.tap(s.part(s.row(1), "Toggle")));
    ASSERT_EQ(s.scheduled().size(), 2);
    s.now = at(2024, 3, 14, 10, 30);
    s.typeInto(s.part(s.row(1), "text"), QStringLiteral("Call back"));
    EXPECT_EQ(s.stored(Keys::Title, 1), QStringLiteral("Call back"));
    EXPECT_FALSE(s.row(1)->IsNotify());
    EXPECT_EQ(s.stored(Keys::IsNotify, 1), QStringLiteral("False"));
    EXPECT_TRUE(s.scheduled().isEmpty());
    s.pick(Opt::Previous);
    s.pick(Opt::All);
    EXPECT_FALSE(s.row(1)->IsNotify()) << "after a re-list too";
}

// A long title is drawn from its first character and cut at the end while it is not edited; the
// title itself stays whole.
TEST(RowEdit, ALongTitleIsShownFromItsStartAndElidedUntilItIsEdited) {
    BoardScreen s;
    const QString title =
        QStringLiteral("Start of a very long title about pouring the east slab of the car park, END");
    s.store(1, at(2024, 3, 20, 9, 0), title);
    s.open();
    QQuickItem *shown = s.part(s.row(1), "text/TitleShown");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(shown->property("truncated").toBool());
    EXPECT_EQ(shown->property("text").toString(), title);
    EXPECT_EQ(s.row(1)->GetText(), title);
    EXPECT_EQ(s.part(s.row(1), "text")->property("color").value<QColor>().alpha(), 0)
        << "the input draws nothing";

    s.part(s.row(1), "text")->setProperty("cursorPosition", title.size());
    s.typeInto(s.part(s.row(1), "text"), QStringLiteral(" more"), false, false);
    EXPECT_FALSE(shown->isVisible()) << "the input shows itself while edited";
    s.pick(Opt::Future);
    EXPECT_EQ(s.stored(Keys::Title, 1), title + QStringLiteral(" more"));
    EXPECT_TRUE(s.part(s.row(1), "text/TitleShown")->isVisible());
}

// Every change of a row that the store refuses says "Not saved" and shows what is stored.
TEST(RowEdit, AChangeTheStoreRefusesSaysNotSavedAndKeepsWhatIsStored) {
    const struct {
        const char *name;
        std::function<void(BoardScreen &)> act;
        std::function<void(BoardScreen &)> check;
    } cases[] = {
        {"title", [](BoardScreen &s) { s.typeInto(s.part(s.row(1), "text"), QStringLiteral("Renamed")); },
         [](BoardScreen &s) {
             EXPECT_EQ(s.stored(Keys::Title, 1), QStringLiteral("Survey"));
             EXPECT_EQ(todo::Main::Resolve(1)->Title(), QStringLiteral("Survey"));
             // What was typed is still there to try again.
             EXPECT_EQ(s.part(s.row(1), "text")->property("text").toString(), QStringLiteral("Renamed"));
         }},
        {"reminder", [](BoardScreen &s) { ASSERT_TRUE(s.h.tap(s.part(s.row(1), "Toggle"))); },
         [](BoardScreen &s) {
             EXPECT_EQ(s.stored(Keys::IsNotify, 1), QString());
             EXPECT_FALSE(s.row(1)->IsNotify());
             EXPECT_TRUE(s.scheduled().isEmpty());
         }},
        {"time",
         [](BoardScreen &s) {
             ASSERT_TRUE(s.h.tap(s.part(s.row(1), "Time")));
             ASSERT_TRUE(s.tapDay(22));
             ASSERT_TRUE(s.h.tap(QStringLiteral("CheckButton")));
         },
         [](BoardScreen &s) {
             EXPECT_EQ(s.stored(Keys::TodoTime, 1), QStringLiteral("2024-03-20 09:00:00"));
             EXPECT_EQ(s.row(1)->TimeText(), QStringLiteral("  03/20\n  09:00"));
             expectDisplayMode(s, "time");
         }},
        {"delete",
         [](BoardScreen &s) {
             s.hold(s.part(s.row(1), "Card"), 0.75);
             ASSERT_TRUE(s.tapDialog("YesButton"));
         },
         [](BoardScreen &s) {
             EXPECT_EQ(s.ids(), QList<int>{1});
             EXPECT_EQ(s.stored(Keys::CreateTime, 1), QStringLiteral("2024-03-14 09:30:00"));
         }},
        {"add", [](BoardScreen &s) { ASSERT_TRUE(s.h.tap(QStringLiteral("TodoAdd"))); },
         [](BoardScreen &s) {
             EXPECT_EQ(s.ids(), QList<int>{1});
             EXPECT_EQ(s.board()->Todos.size(), 1u);
             EXPECT_EQ(s.stored(Keys::MaxId, 0), QStringLiteral("1"));
         }},
    };
    for (const auto &c : cases) {
        BoardScreen s;
        s.store(1, at(2024, 3, 20, 9, 0), QStringLiteral("Survey"));
        s.open();
        {
            todo_test::RefusedWrites refused(s.prefsFile());
            c.act(s);
            EXPECT_EQ(s.popUpText(), QStringLiteral("Not saved")) << c.name;
        }
        c.check(s);
    }
}
