// Done, undo and repeat on the to-do screen, as a user drives them: the row's check box, the
// filter and the calendar's badges, the undo bar after a delete or a tick, and a weekly to-do
// moving on; reminders are read from the notification schedule.

#include <map>

#include <gtest/gtest.h>

#include <QFile>

#include "board_screen.h"
#include "platform/preference_store.h"
#include "shell/undo_bar.h"
#include "todo/file_io.h"
#include "todo/todo_notes.h"

using Keys = todo::TodoData::DataKeys;
using Opt = todo::Main::SelectOpt;
using todo_test::at;
using todo_test::BoardScreen;

namespace {

// Every key and value in the store, read from its file by a connection of its own: what a start
// after a kill would find.
std::map<QString, QString> onDisk(BoardScreen &s) {
    platform::PreferenceStore disk(s.prefsFile(), platform::PreferenceStore::Access::ReadOnly);
    std::map<QString, QString> out;
    disk.forEach([&](const QString &k, const QString &v) { out[k] = v; });
    return out;
}

QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void undoByButton(BoardScreen &s) {
    ASSERT_TRUE(s.h.tap(QStringLiteral("UndoButton")));
    s.h.step(1, BoardScreen::kDt);
}

TEST(DoneUndo, TickingStrikesTheRowWithdrawsItsReminderAndLeavesTheBadgeUntilUndone) {
    BoardScreen s;
    s.store(1, at(2024, 3, 20, 10, 0), QStringLiteral("Buy milk"));
    s.store(2, at(2024, 3, 20, 11, 0), QStringLiteral("Call Ana"));
    s.open();
    ASSERT_TRUE(s.tapDay(20));
    s.h.step(1, BoardScreen::kDt);
    ASSERT_TRUE(s.h.tap(s.part(s.row(1), "Toggle")));
    ASSERT_EQ(s.scheduled().size(), 2);
    ASSERT_EQ(s.cell(20)->numText->property("text").toString(), QStringLiteral("2"));

    ASSERT_TRUE(s.h.tap(s.part(s.row(1), "Done")));
    EXPECT_TRUE(s.row(1)->isDone());
    EXPECT_TRUE(s.part(s.row(1), "text/TitleShown")->property("font").value<QFont>().strikeOut());
    EXPECT_EQ(s.stored(Keys::Done, 1), QStringLiteral("True"));
    EXPECT_EQ(s.stored(Keys::DoneTime, 1), QStringLiteral("2024-03-14 09:30:00"));
    EXPECT_TRUE(s.scheduled().isEmpty());
    EXPECT_EQ(s.cell(20)->numText->property("text").toString(), QStringLiteral("1"));
    // It keeps its place in the day's list.
    EXPECT_EQ(s.ids(), (QList<int>{1, 2}));
    shell::UndoBar *bar = shell::UndoBar::current();
    ASSERT_TRUE(bar && bar->showing());
    EXPECT_EQ(bar->text(), QStringLiteral("Done \"Buy milk\""));

    // The filter's two new options come after the seven of before.
    const QStringList options = s.dropdown()->property("model").toStringList();
    ASSERT_EQ(options.size(), 9);
    EXPECT_EQ(options.mid(7), (QStringList{QStringLiteral("Open"), QStringLiteral("Done")}));
    s.pick(Opt::Done);
    EXPECT_EQ(s.ids(), QList<int>{1});
    s.pick(Opt::Open);
    EXPECT_EQ(s.ids(), QList<int>{2});

    undoByButton(s);
    EXPECT_FALSE(bar->showing());
    EXPECT_EQ(s.stored(Keys::Done, 1), QString());
    EXPECT_FALSE(s.h.platform().prefs().hasKey(todo::TodoData::_get_data_key(Keys::DoneTime, 1)));
    EXPECT_EQ(s.ids(), (QList<int>{1, 2}));
    EXPECT_EQ(s.scheduled().size(), 2);
    EXPECT_EQ(s.cell(20)->numText->property("text").toString(), QStringLiteral("2"));
}

// Delete, then undo (the bar's button, or Ctrl+Z): every key, the note file byte for byte and the
// reminder come back; and at every moment the file holds a whole state.
TEST(DoneUndo, UndoOfADeletePutsBackEveryKeyTheNoteAndTheReminderAndAKillLosesNothing) {
    BoardScreen s;
    s.store(1, at(2024, 3, 20, 10, 0), QStringLiteral("Buy milk"));
    s.store(2, at(2024, 3, 21, 10, 0), QStringLiteral("Other"));
    s.open();
    const QString note = todo::FileIo::desktopPath(todo::TodoNotes::_get_filename(2));
    ASSERT_TRUE(todo::FileIo::Write(todo::TodoNotes::_get_filename(2), QStringLiteral("two\nlines")));
    ASSERT_TRUE(s.h.tap(s.part(s.row(2), "Toggle")));
    const std::map<QString, QString> before = onDisk(s);
    const QByteArray noteBefore = fileBytes(note);
    const auto remindersBefore = s.scheduled();
    ASSERT_EQ(remindersBefore.size(), 2);

    for (const bool byKey : {false, true}) {
        s.hold(s.part(s.row(2), "Card"), 0.75);
        ASSERT_TRUE(s.tapDialog("YesButton"));
        EXPECT_EQ(shell::UndoBar::current()->text(), QStringLiteral("Deleted \"Other\""));
        // Committed at once: a kill now finds the to-do gone and the rest whole.
        std::map<QString, QString> gone;
        for (const auto &[key, value] : before)
            if (!key.endsWith(QLatin1Char('2')))
                gone[key] = value;
        gone[QStringLiteral("Todo_MaxId")] = QStringLiteral("1");
        EXPECT_EQ(onDisk(s), gone);
        EXPECT_FALSE(QFile::exists(note));
        EXPECT_TRUE(s.scheduled().isEmpty());

        if (byKey) {
            QTest::keyClick(&s.h.window(), Qt::Key_Z, Qt::ControlModifier);
            s.h.step(1, BoardScreen::kDt);
        } else {
            undoByButton(s);
        }
        EXPECT_EQ(onDisk(s), before) << "undo by " << (byKey ? "Ctrl+Z" : "button");
        EXPECT_EQ(fileBytes(note), noteBefore);
        ASSERT_EQ(s.scheduled().size(), 2);
        EXPECT_EQ(s.scheduled()[0].notification.title, QStringLiteral("Vextorn 2"));
        EXPECT_EQ(s.scheduled()[0].notification.fireTimeMs, remindersBefore[0].notification.fireTimeMs);
        EXPECT_EQ(s.ids(), (QList<int>{1, 2}));
        EXPECT_TRUE(s.row(2)->IsNotify());
    }
}

TEST(DoneUndo, AnIdReusedMeanwhileGivesTheRestoredToDoANewOneAndTheBarRunsOut) {
    BoardScreen s;
    s.store(1, at(2024, 3, 20, 10, 0), QStringLiteral("First"));
    s.store(2, at(2024, 3, 20, 11, 0), QStringLiteral("Buy milk"));
    s.open();
    ASSERT_TRUE(s.tapDay(20));
    s.h.step(1, BoardScreen::kDt);
    s.hold(s.part(s.row(2), "Card"), 0.75);
    ASSERT_TRUE(s.tapDialog("YesButton"));
    // A new to-do takes id 2 while the bar is up.
    ASSERT_TRUE(s.h.tap(QStringLiteral("TodoAdd")));
    ASSERT_EQ(s.stored(Keys::MaxId, 0), QStringLiteral("2"));
    ASSERT_TRUE(shell::UndoBar::current()->showing());
    undoByButton(s);
    EXPECT_EQ(s.stored(Keys::Title, 3), QStringLiteral("Buy milk"));
    EXPECT_EQ(s.stored(Keys::MaxId, 0), QStringLiteral("3"));
    EXPECT_EQ(s.stored(Keys::Title, 2), QString());
    EXPECT_EQ(s.listed(), 3);

    // Offered again, then left alone: after six seconds the bar is gone and the delete stays.
    s.hold(s.part(s.row(1), "Card"), 0.75);
    ASSERT_TRUE(s.tapDialog("YesButton"));
    s.h.advance(shell::UndoBar::kSeconds + 0.25, BoardScreen::kDt);
    EXPECT_FALSE(shell::UndoBar::current()->showing());
    QTest::keyClick(&s.h.window(), Qt::Key_Z, Qt::ControlModifier);
    s.h.step(1, BoardScreen::kDt);
    EXPECT_EQ(s.stored(Keys::Title, 1), QString());
}

// A weekly to-do with a reminder 15 minutes before: ticked, it moves to next week, stays open, is
// reminded at its new time, and the calendar marks its later occurrences.
TEST(DoneUndo, TickingAWeeklyToDoMovesItToNextWeekAndReArmsItsReminder) {
    BoardScreen s;
    todo::TodoData t = s.store(1, at(2024, 3, 14, 10, 0), QStringLiteral("Standup"));
    ASSERT_TRUE(t.UpdateRepeat(QStringLiteral("FREQ=WEEKLY;BYDAY=TH"), at(2024, 3, 14, 10, 0)));
    ASSERT_TRUE(t.UpdateRemindOffset(todo::TodoData::RemindOffset::Minutes15));
    s.open();
    ASSERT_TRUE(s.h.tap(s.part(s.row(1), "Toggle")));
    ASSERT_EQ(s.scheduled().size(), 2);
    EXPECT_EQ(s.scheduled()[0].notification.fireTimeMs, at(2024, 3, 14, 9, 45).toMSecsSinceEpoch());
    EXPECT_TRUE(s.row(1)->isRepeating());
    for (int day : {21, 28})
        EXPECT_TRUE(s.cell(day)->repeats()) << day;
    EXPECT_FALSE(s.cell(14)->repeats());
    EXPECT_FALSE(s.cell(15)->repeats());

    ASSERT_TRUE(s.h.tap(s.part(s.row(1), "Done")));
    EXPECT_EQ(s.stored(Keys::TodoTime, 1), QStringLiteral("2024-03-21 10:00:00"));
    EXPECT_EQ(s.stored(Keys::Done, 1), QString());
    ASSERT_EQ(s.scheduled().size(), 2);
    EXPECT_EQ(s.scheduled()[0].notification.fireTimeMs, at(2024, 3, 21, 9, 45).toMSecsSinceEpoch());
    EXPECT_EQ(s.cell(21)->numText->property("text").toString(), QStringLiteral("1"));
    EXPECT_FALSE(s.cell(21)->repeats());
    EXPECT_TRUE(s.cell(28)->repeats());

    undoByButton(s);
    EXPECT_EQ(s.stored(Keys::TodoTime, 1), QStringLiteral("2024-03-14 10:00:00"));
    ASSERT_EQ(s.scheduled().size(), 2);
    EXPECT_EQ(s.scheduled()[0].notification.fireTimeMs, at(2024, 3, 14, 9, 45).toMSecsSinceEpoch());
}

// The buttons of a reminder while the app runs: Done ticks the row the board shows; Open lists
// the to-do's day with its row in view; a press on another channel's notification does nothing.
TEST(DoneUndo, ReminderButtonsPressedWhileTheBoardIsUp) {
    using Outcome = todo::TodoReminders::Outcome;
    BoardScreen s;
    s.store(1, at(2024, 3, 20, 10, 0), QStringLiteral("Buy milk"));
    s.store(2, at(2024, 3, 22, 10, 0), QStringLiteral("Call Ana"));
    s.open();
    ASSERT_TRUE(s.h.tap(s.part(s.row(1), "Toggle")));
    const QString channel = QStringLiteral("Chanel_id");

    EXPECT_EQ(
        todo::Main::OnReminderAction(*s.notifications, 1, QStringLiteral("done"), QStringLiteral("other")),
        Outcome::Ignored);
    EXPECT_EQ(s.stored(Keys::Done, 1), QString());
    EXPECT_EQ(todo::Main::OnReminderAction(*s.notifications, 1, QStringLiteral("done"), channel),
              Outcome::Done);
    s.h.step(1, BoardScreen::kDt);
    EXPECT_EQ(s.stored(Keys::Done, 1), QStringLiteral("True"));
    EXPECT_TRUE(s.row(1)->isDone());
    EXPECT_TRUE(s.scheduled().isEmpty());

    EXPECT_EQ(todo::Main::OnReminderAction(*s.notifications, 2, QStringLiteral("open"), channel),
              Outcome::Open);
    todo::Main::OpenTodo(2);
    s.h.step(1, BoardScreen::kDt);
    EXPECT_EQ(s.filter(), int(Opt::PointedDay));
    EXPECT_EQ(s.calendar()->MyDateTime().date(), QDate(2024, 3, 22));
    EXPECT_EQ(s.ids(), QList<int>{2});
}

} // namespace
