// The to-do row: its colours and time text, the title edit, the reminder switch, the time change
// through the calendar and the long-press dialog, as a user drives them; reminders are read from
// the notification schedule.

#include <gtest/gtest.h>

#include <QFile>

#include "board_screen.h"
#include "todo/file_io.h"
#include "todo/todo_notes.h"

using todo::TodoField;
using Keys = todo::TodoData::DataKeys;
using Opt = todo::Main::SelectOpt;
using testing_support::LogRecorder;
using todo_test::at;
using todo_test::BoardScreen;

namespace {

// The item must exist, as it is dereferenced here. An item without a colour property yields an
// invalid QColor, which equals no valid colour, so a comparison with a real one fails instead of
// passing by accident.
QColor colorOf(QQuickItem *item) {
    return item->property("color").value<QColor>();
}

} // namespace

TEST(Row, TheTimeTextStandsOnTheColourOfPastNowOrLaterAndMemoEveryFrame) {
    BoardScreen s; // now 14 March 2024, 09:30
    // The four records cover the cases around 09:30: a full day past, one minute ahead, exactly
    // now, and a memo whose date is long gone. The last argument marks the memo.
    s.store(1, at(2024, 3, 13, 9, 30), QStringLiteral("yesterday"));
    s.store(2, at(2024, 3, 14, 9, 31), QStringLiteral("in a minute"));
    s.store(3, at(2024, 3, 14, 9, 30), QStringLiteral("exactly now"));
    s.store(4, at(2024, 3, 1), QStringLiteral("an old memo"), true);
    s.open();
    s.h.step(1, BoardScreen::kDt);

    // The row is looked up by id at each call, so the helper reads whichever row shows that to-do
    // at that moment. The expected colours all come from row 1, which means the rows must share
    // one palette.
    auto timeColour = [&](int id) { return colorOf(s.part(s.row(id), "Time")); };
    TodoField *r = s.row(1);
    EXPECT_EQ(timeColour(1), r->EnphasizedColor);
    EXPECT_EQ(timeColour(2), r->NormalTimeTextColor);
    // A to-do due at this very moment still has the normal colour: 09:30 against a clock of 09:30
    // is not yet past.
    EXPECT_EQ(timeColour(3), r->NormalTimeTextColor);
    EXPECT_EQ(timeColour(4), r->MemoColor);

    // Ninety seconds later the next frame marks both as passed, without a re-list.
    s.now = s.now.addSecs(90);
    // The clock now stands at 09:31:30, so to-do 2 is thirty seconds late and to-do 3 ninety. The
    // memo keeps its colour, because being a memo outranks any comparison with the clock.
    s.h.step(1, BoardScreen::kDt);
    EXPECT_EQ(timeColour(2), r->EnphasizedColor);
    EXPECT_EQ(timeColour(3), r->EnphasizedColor);
    EXPECT_EQ(timeColour(4), r->MemoColor);
}

TEST(Row, TheTimeTextShowsTheYearOnlyOutsideTheCurrentYearAndMemoForAMemo) {
    BoardScreen s;
    s.store(1, at(2024, 3, 5, 9, 7), QStringLiteral("this year"));
    s.store(2, at(2023, 12, 31, 23, 59), QStringLiteral("last year"));
    s.store(3, at(2024, 3, 5, 9, 7), QStringLiteral("a memo"), true);
    s.open();
    // Date and time stand on two lines with zero-padded numbers, so 9:07 reads 09:07. A date in
    // the clock's year, 2024, is month and day behind two spaces; one in 2023 puts the two-digit
    // year there. To-do 3 has the same time as to-do 1, so the memo flag alone makes its text
    // differ.
    EXPECT_EQ(s.row(1)->TimeText(), QStringLiteral("  03/05\n  09:07"));
    EXPECT_EQ(s.row(2)->TimeText(), QStringLiteral("23/12/31\n  23:59"));
    EXPECT_EQ(s.row(3)->TimeText(), QStringLiteral(" Memo"));

    // A memo's time opens no calendar.
    ASSERT_TRUE(s.h.tap(s.part(s.row(3), "Time")));
    EXPECT_EQ(s.calendar()->calStateValue(), 0);
    EXPECT_FALSE(shell::IsDrawn(s.h.find(QStringLiteral("CheckButton"))));
}

TEST(Row, TheTypicalEventAddTitleAndReminderSchedulesTwoNotificationsAtTheToDoTime) {
    BoardScreen s; // now 14 March 2024, 09:30
    s.open();
    // The tapped day becomes the date of the to-do added next. No hour is entered anywhere in this
    // test, and the add button gives this one 08:00, which is the fire time expected further down.
    ASSERT_TRUE(s.tapDay(20));
    ASSERT_TRUE(s.h.tap(QStringLiteral("TodoAdd")));
    ASSERT_EQ(s.ids(), QList<int>{1});
    TodoField *row = s.rows().front();

    // Moving the clock between the add and the title edit separates the two moments: 09:31 in the
    // modified and look-up times can only come from the edit, since the to-do was created at
    // 09:30.
    s.now = s.now.addSecs(60);
    s.typeInto(s.part(row, "text"), QStringLiteral("Call the surveyor"));
    EXPECT_EQ(s.stored(Keys::Title, 1), QStringLiteral("Call the surveyor"));
    EXPECT_EQ(s.stored(Keys::ModifiedTime, 1), QStringLiteral("2024-03-14 09:31:00"));
    EXPECT_EQ(s.stored(Keys::LookupTime, 1), QStringLiteral("2024-03-14 09:31:00"));
    EXPECT_TRUE(s.scheduled().isEmpty()) << "no reminder until the switch is on";

    ASSERT_TRUE(s.h.tap(s.part(row, "Toggle")));
    EXPECT_TRUE(row->IsNotify());
    EXPECT_EQ(s.stored(Keys::IsNotify, 1), QStringLiteral("True"));
    const auto entries = s.scheduled();
    // One reminder is a pair of schedule entries. Both carry the to-do's id as their number, its
    // title as their text and the same fire time; only their own titles differ.
    ASSERT_EQ(entries.size(), 2);
    QStringList titles;
    for (const auto &e : entries) {
        titles << e.notification.title;
        EXPECT_EQ(e.notification.number, 1);
        EXPECT_EQ(e.notification.text, QStringLiteral("Call the surveyor"));
        EXPECT_EQ(e.notification.fireTimeMs, at(2024, 3, 20, 8, 0).toMSecsSinceEpoch());
        EXPECT_EQ(e.notification.channel, QStringLiteral("Chanel_id"));
        EXPECT_EQ(e.state, platform::NotificationState::Pending);
    }
    // Sorting keeps the check independent of the order in which the schedule returns the pair.
    titles.sort();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Vextorn"), QStringLiteral("Vextorn 1")}));
    EXPECT_TRUE(s.notifications->channel(QStringLiteral("Chanel_id")).has_value());

    // Off again withdraws both.
    LogRecorder log;
    ASSERT_TRUE(s.h.tap(s.part(row, "Toggle")));
    EXPECT_TRUE(s.scheduled().isEmpty());
    // Switching off writes "False" rather than removing the key, so a stored mark has three
    // readings: "True", "False", and empty for a to-do whose switch was never stored.
    EXPECT_EQ(s.stored(Keys::IsNotify, 1), QStringLiteral("False"));
    EXPECT_TRUE(log.contains(QStringLiteral("Successfully delete call")));
}

TEST(Row, AReminderForAPastToDoOrAMemoSpringsBackOff) {
    BoardScreen s;
    s.store(1, at(2024, 3, 14, 9, 29), QStringLiteral("a minute ago"));
    s.store(2, at(2024, 3, 20, 9, 0), QStringLiteral("a memo"), true);
    s.open();
    for (int id : {1, 2}) {
        TodoField *row = s.row(id);
        ASSERT_NE(row, nullptr);
        QQuickItem *toggle = s.part(row, "Toggle");
        // Setting the property alone would not run the row's handler, so it is called by hand. The
        // comma joins both into one statement, which lets the else below still belong to this if
        // without braces.
        if (id == 2) // a memo's switch is not drawn; turn it on as its own action would
            toggle->setProperty("checked", true), row->OnClickIsNotify();
        else
            ASSERT_TRUE(s.h.tap(toggle));
        EXPECT_FALSE(row->IsNotify()) << id;
        // An empty value shows that the refused reminder was never written; a mark turned on and
        // then cleared would read "False" instead.
        EXPECT_EQ(s.stored(Keys::IsNotify, id), QString()) << id;
    }
    EXPECT_TRUE(s.scheduled().isEmpty());
}

// One armed to-do goes through three calendar visits in a row, each starting from what the
// previous one left: cancelled on the 20th at 10:00, moved to the 22nd at 15:05, then moved to the
// 10th. The order matters, since the last expected time takes its 15:05 from the second visit.
TEST(Row, MovingAnArmedToDoThroughTheCalendarReArmsOrCancelsAndTheCrossChangesNothing) {
    BoardScreen s; // now 14 March 2024, 09:30
    s.store(1, at(2024, 3, 20, 10, 0), QStringLiteral("Inspection"));
    s.open();
    TodoField *row = s.row(1);
    ASSERT_TRUE(s.h.tap(s.part(row, "Toggle")));
    ASSERT_EQ(s.scheduled().size(), 2);

    // The cross: nothing changes, the calendar is back in display mode, the add button is back.
    ASSERT_TRUE(s.h.tap(s.part(row, "Time")));
    ASSERT_EQ(s.calendar()->calStateValue(), 1);
    EXPECT_FALSE(shell::IsDrawn(s.h.find(QStringLiteral("TodoAdd"))));
    EXPECT_EQ(s.h.property(QStringLiteral("EditDateTime"), "text").toString(), QStringLiteral("2024/3/20"));
    // Another day is picked before the cross is tapped, so that there is a change to throw away;
    // otherwise an unchanged stored time would prove nothing.
    ASSERT_TRUE(s.tapDay(25));
    ASSERT_TRUE(s.h.tap(QStringLiteral("BattenButton")));
    EXPECT_EQ(s.calendar()->calStateValue(), 0);
    EXPECT_TRUE(shell::IsDrawn(s.h.find(QStringLiteral("TodoAdd"))));
    EXPECT_EQ(s.stored(Keys::TodoTime, 1), QStringLiteral("2024-03-20 10:00:00"));
    ASSERT_EQ(s.scheduled().size(), 2);

    // Later the same day: re-armed at the new time.
    ASSERT_TRUE(s.h.tap(s.part(s.row(1), "Time")));
    ASSERT_TRUE(s.tapDay(22));
    s.typeInto(s.h.find(QStringLiteral("HourField")), QStringLiteral("15"));
    s.typeInto(s.h.find(QStringLiteral("MinField")), QStringLiteral("5"));
    ASSERT_TRUE(s.h.tap(QStringLiteral("CheckButton")));
    EXPECT_EQ(s.stored(Keys::TodoTime, 1), QStringLiteral("2024-03-22 15:05:00"));
    auto entries = s.scheduled();
    // Still two entries, not four: the pair for the old time has to go when the new pair is armed.
    ASSERT_EQ(entries.size(), 2);
    for (const auto &e : entries)
        EXPECT_EQ(e.notification.fireTimeMs, at(2024, 3, 22, 15, 5).toMSecsSinceEpoch());
    EXPECT_EQ(s.row(1)->TimeText(), QStringLiteral("  03/22\n  15:05"));

    // Into the past: cancelled, the flag cleared, and after the re-list the switch shows off.
    ASSERT_TRUE(s.h.tap(s.part(s.row(1), "Time")));
    // Only the day is picked this time, so the hour and minute stay those of the to-do. The
    // result, 10 March at 15:05, lies before the clock's 14 March at 09:30 and cannot keep a
    // reminder.
    ASSERT_TRUE(s.tapDay(10));
    ASSERT_TRUE(s.h.tap(QStringLiteral("CheckButton")));
    EXPECT_EQ(s.stored(Keys::TodoTime, 1), QStringLiteral("2024-03-10 15:05:00"));
    EXPECT_TRUE(s.scheduled().isEmpty());
    EXPECT_EQ(s.stored(Keys::IsNotify, 1), QStringLiteral("False"));
    ASSERT_NE(s.row(1), nullptr);
    EXPECT_FALSE(s.row(1)->IsNotify());
    EXPECT_EQ(s.calendar()->calStateValue(), 0);
}

TEST(Row, DeletingAnArmedToDoWithdrawsItsReminderAndRemovesItsKeysAndNote) {
    BoardScreen s;
    s.store(1, at(2024, 3, 20, 10, 0), QStringLiteral("Survey"));
    s.store(2, at(2024, 3, 21, 10, 0), QStringLiteral("Other"));
    s.open();
    ASSERT_TRUE(todo::FileIo::Write(todo::TodoNotes::_get_filename(1), QStringLiteral("bring the level")));
    const QString notePath = todo::FileIo::desktopPath(todo::TodoNotes::_get_filename(1));
    // The note is checked before the deletion too, so that its absence afterwards can only mean
    // that it was removed.
    ASSERT_TRUE(QFile::exists(notePath));
    ASSERT_TRUE(s.h.tap(s.part(s.row(1), "Toggle")));
    ASSERT_EQ(s.scheduled().size(), 2);

    LogRecorder log;
    // Holding the card for 0.75 seconds counts as a long press and opens the dialog, which asks
    // about deletion unless another choice is made in it.
    s.hold(s.part(s.row(1), "Card"), 0.75);
    shell::ToggleDialog *dialog = s.dialog();
    ASSERT_TRUE(dialog->item()->isVisible());
    EXPECT_EQ(dialog->Text(), QStringLiteral("DO YOU WANT DELETE THIS"));
    ASSERT_TRUE(s.tapDialog("YesButton"));

    EXPECT_FALSE(dialog->item()->isVisible());
    EXPECT_TRUE(s.scheduled().isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Successfully delete Local Call")));
    for (Keys key : {Keys::Title, Keys::CreateTime, Keys::ModifiedTime, Keys::TodoTime, Keys::LookupTime,
                     Keys::IsNotify, Keys::IsMemo})
        EXPECT_EQ(s.stored(key, 1), QString()) << int(key);
    // The highest id is read under id 0 because it belongs to no single to-do, and it must outlive
    // the removal of the keys of to-do 1.
    EXPECT_EQ(s.stored(Keys::MaxId, 0), QStringLiteral("2"));
    EXPECT_FALSE(QFile::exists(notePath));
    EXPECT_EQ(s.ids(), QList<int>{2});
    ASSERT_EQ(s.board()->Todos.size(), 1u);
    // The other row still finds its own record after the list moved in memory.
    EXPECT_EQ(s.row(2)->todoData()->Title(), QStringLiteral("Other"));
}

TEST(Row, TheDialogsMemoChoiceTurnsTheToDoIntoAMemoAndCancelRunsNothing) {
    BoardScreen s;
    s.store(1, at(2024, 3, 20, 10, 0), QStringLiteral("Keep this"));
    s.open();

    s.hold(s.part(s.row(1), "Card"), 0.75);
    ASSERT_TRUE(s.dialog()->item()->isVisible());
    ASSERT_TRUE(s.tapDialog("CancelButton"));
    EXPECT_FALSE(s.dialog()->item()->isVisible());
    EXPECT_EQ(s.ids(), QList<int>{1});

    s.hold(s.part(s.row(1), "Card"), 0.75);
    // This choice changes both the question and what the yes button does: the same tap that would
    // have deleted the to-do now stores it as a memo, and it stays listed.
    ASSERT_TRUE(s.tapDialog("Toggle1"));
    EXPECT_EQ(s.dialog()->Text(), QStringLiteral("DO YOU WANT ADD TO MEMORIES"));
    ASSERT_TRUE(s.tapDialog("YesButton"));
    EXPECT_EQ(s.stored(Keys::IsMemo, 1), QStringLiteral("True"));
    ASSERT_NE(s.row(1), nullptr);
    EXPECT_EQ(s.row(1)->TimeText(), QStringLiteral(" Memo"));
}

TEST(Row, EditingTheTitleOfAnArmedToDoReArmsItWithTheNewTitle) {
    BoardScreen s;
    s.store(1, at(2024, 3, 20, 10, 0), QStringLiteral("Old title"));
    s.open();
    ASSERT_TRUE(s.h.tap(s.part(s.row(1), "Toggle")));
    ASSERT_EQ(s.scheduled().size(), 2);

    // Typing ends with Enter here, which stores the title at once; the next test leaves Enter out
    // to keep the edit open.
    s.typeInto(s.part(s.row(1), "text"), QStringLiteral("New title"));
    EXPECT_EQ(s.stored(Keys::Title, 1), QStringLiteral("New title"));
    const auto entries = s.scheduled();
    ASSERT_EQ(entries.size(), 2) << "the old reminder is withdrawn first";
    for (const auto &e : entries)
        EXPECT_EQ(e.notification.text, QStringLiteral("New title"));
}

TEST(Row, ATitleBeingTypedIsStoredForItsOwnToDoWhenTheListChangesUnderIt) {
    BoardScreen s;
    s.store(1, at(2024, 3, 20, 10, 0), QStringLiteral("First"));
    s.store(2, at(2024, 3, 21, 10, 0), QStringLiteral("Second"));
    s.open();
    ASSERT_EQ(s.ids(), (QList<int>{1, 2}));
    s.typeInto(s.part(s.row(1), "text"), QStringLiteral("First, edited"), true, false);
    EXPECT_EQ(s.stored(Keys::Title, 1), QStringLiteral("First")) << "still typing";

    // The 21st listed: the row that showed the first to-do now shows the second.
    ASSERT_TRUE(s.tapDay(21));
    EXPECT_EQ(s.stored(Keys::Title, 1), QStringLiteral("First, edited"));
    EXPECT_EQ(s.stored(Keys::Title, 2), QStringLiteral("Second"));
    EXPECT_EQ(s.titles(), QStringList{QStringLiteral("Second")});
}

TEST(Row, OnThePhoneTheTitleIsEditedThroughTheKeyboardAndStoredWhenItIsDone) {
    // The start time equals the usual one and is spelled out only to reach the second argument,
    // which selects the phone.
    BoardScreen s(QDateTime(QDate(2024, 3, 14), QTime(9, 30)), true);
    s.store(1, at(2024, 3, 20, 10, 0), QStringLiteral("Pay"));
    s.open();
    TodoField *row = s.row(1);
    ASSERT_TRUE(s.h.tap(s.part(row, "text")));
    ASSERT_TRUE(row->isTitleEdit);
    // Frames that pass while the keyboard is open must neither end the edit nor store anything.
    s.h.step(2, BoardScreen::kDt);
    EXPECT_TRUE(row->isTitleEdit) << "still typing";
    EXPECT_EQ(s.stored(Keys::Title, 1), QStringLiteral("Pay"));

    LogRecorder log;
    s.typeInto(s.part(row, "text"), QStringLiteral("Pay the invoice"));
    // The outcome is read one frame later, which leaves the row a frame in which to close the
    // edit.
    s.h.step(1, BoardScreen::kDt);
    EXPECT_FALSE(row->isTitleEdit);
    EXPECT_TRUE(log.contains(QStringLiteral("updated")));
    EXPECT_EQ(s.stored(Keys::Title, 1), QStringLiteral("Pay the invoice"));
    EXPECT_EQ(row->GetText(), QStringLiteral("Pay the invoice"));
}
