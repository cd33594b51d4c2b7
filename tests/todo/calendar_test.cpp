// The month calendar: the grid, the day colours and headings, and the date-setting mode with its
// hour and minute entry, on the to-do board as a user drives them.

#include <gtest/gtest.h>

#include "board_screen.h"

using todo::CalendarCel;
using todo::MyCalendar;
using Keys = todo::TodoData::DataKeys;
using Status = todo::CalendarCel::Status;
using todo_test::at;
using todo_test::BoardScreen;

namespace {

QString heading(BoardScreen &s) {
    return s.h.property(QStringLiteral("DispDateTimeText"), "text").toString();
}
QString dateLine(BoardScreen &s) {
    return s.h.property(QStringLiteral("EditDateTime"), "text").toString();
}
QColor numberColour(CalendarCel *c) {
    return c->_text->property("color").value<QColor>();
}

} // namespace

TEST(Calendar, TheGridStartsOnSundayAndLeavesTheCellsOutsideTheMonthBlank) {
    struct Case {
        const char *what;
        QDate day;
        int firstCol, lastCol, lastRow;
        int lastDayRow, lastDayCol;
    };
    const Case cases[] = {
        // 1 February 2015 is a Sunday: four full rows, rows 4 and 5 blank.
        {"February 2015", QDate(2015, 2, 10), 0, 0, 4, 3, 6},
        // 1 March 2025 is a Saturday: all six rows are used.
        {"March 2025", QDate(2025, 3, 5), 6, 2, 5, 5, 1},
    };
    for (const Case &c : cases) {
        BoardScreen s(QDateTime(c.day, QTime(9, 0)));
        s.store(1, QDateTime(c.day, QTime(10, 0)), QStringLiteral("one"));
        s.open();
        MyCalendar *cal = s.calendar();
        ASSERT_EQ(cal->cells().size(), 42) << c.what;
        EXPECT_EQ(cal->FirstCol(), c.firstCol) << c.what;
        EXPECT_EQ(cal->LastCol(), c.lastCol) << c.what;
        EXPECT_EQ(cal->LastRow(), c.lastRow) << c.what;
        EXPECT_EQ(cal->LastDay(), c.day.daysInMonth()) << c.what;
        for (int d = 1; d <= c.day.daysInMonth(); ++d) {
            const int position = c.firstCol + d - 1;
            CalendarCel *cel = s.cellAt(position / 7, position % 7);
            ASSERT_NE(cel, nullptr);
            EXPECT_EQ(cel->Label(), QString::number(d)) << c.what << " day " << d;
            EXPECT_EQ(cel->Day(), d);
        }
        EXPECT_EQ(s.cellAt(c.lastDayRow, c.lastDayCol)->Day(), c.day.daysInMonth()) << c.what;
        int blank = 0;
        for (const auto &cel : cal->cells()) {
            if (cel->_status != Status::OutOfRange)
                continue;
            ++blank;
            EXPECT_EQ(cel->Label(), QString()) << c.what;
            EXPECT_EQ(cel->Day(), 0);
            EXPECT_FALSE(shell::IsDrawn(cel->numImage));
            EXPECT_EQ(s.background(cel), cal->OutofRangeColor);
            // A tap on a blank cell points nothing and lists nothing new.
            const QDateTime pointed = cal->MyDateTime();
            ASSERT_TRUE(s.h.tap(cel->_button));
            EXPECT_EQ(cal->MyDateTime(), pointed);
        }
        EXPECT_EQ(blank, 42 - c.day.daysInMonth()) << c.what;
        EXPECT_EQ(s.filter(), 0) << c.what << ": blank taps change no filter";
    }
}

TEST(Calendar, TodayAndThePointedDayTakeTheirColours) {
    BoardScreen s; // today: 14 March 2024
    s.open();
    MyCalendar *cal = s.calendar();
    EXPECT_EQ(s.background(s.cell(14)), cal->TodayMyColor);
    EXPECT_EQ(s.background(s.cell(15)), cal->NormalDayColor);

    ASSERT_TRUE(s.tapDay(20));
    EXPECT_EQ(s.background(s.cell(14)), cal->TodayColor);
    EXPECT_EQ(s.background(s.cell(20)), cal->MyDayColor);
    ASSERT_TRUE(s.tapDay(3));
    EXPECT_EQ(s.background(s.cell(20)), cal->NormalDayColor);
    EXPECT_EQ(s.background(s.cell(3)), cal->MyDayColor);
    ASSERT_TRUE(s.tapDay(14));
    EXPECT_EQ(s.background(s.cell(14)), cal->TodayMyColor);
    EXPECT_EQ(s.background(s.cell(3)), cal->NormalDayColor);
}

TEST(Calendar, TheHeadingReadsYearTwoSpacesUpperCaseMonthAndAfterATapThreeSpaces) {
    BoardScreen s;
    s.open();
    EXPECT_EQ(heading(s), QStringLiteral("2024  MARCH"));
    ASSERT_TRUE(s.tapDay(5));
    EXPECT_EQ(heading(s), QStringLiteral("2024   March"));
    ASSERT_TRUE(s.h.tap(QStringLiteral("NextMonth")));
    EXPECT_EQ(heading(s), QStringLiteral("2024  APRIL"));
    ASSERT_TRUE(s.h.tap(QStringLiteral("PreMonth")));
    ASSERT_TRUE(s.h.tap(QStringLiteral("PreMonth")));
    EXPECT_EQ(heading(s), QStringLiteral("2024  FEBRUARY"));
    EXPECT_EQ(s.calendar()->MyDateTime().date(), QDate(2024, 3, 5)) << "a month change points no day";
    EXPECT_EQ(MyCalendar::getMonthStringFromNumber(12), QStringLiteral("December"));
    EXPECT_EQ(MyCalendar::getMonthStringFromNumber(13), QString());
}

TEST(Calendar, FridaysAndHolidaysAreRedSaturdaysBlueAndSundaysInTheFontColour) {
    BoardScreen s; // March 2024: Friday the 1st, Saturday the 2nd, Sunday the 3rd, equinox on the 20th
    s.open();
    MyCalendar *cal = s.calendar();
    const QColor red = QColor::fromRgbF(1, 0, 0, 1), blue = QColor::fromRgbF(0, 0, 1, 1);
    EXPECT_EQ(numberColour(s.cell(1)), red);
    EXPECT_EQ(numberColour(s.cell(2)), blue);
    EXPECT_EQ(numberColour(s.cell(3)), cal->FontColor);
    EXPECT_EQ(numberColour(s.cell(4)), cal->FontColor);
    EXPECT_EQ(numberColour(s.cell(20)), red);

    // February 2024: Sunday the 11th is a holiday, Monday the 12th its substitute.
    ASSERT_TRUE(s.h.tap(QStringLiteral("PreMonth")));
    EXPECT_EQ(numberColour(s.cell(11)), red);
    EXPECT_EQ(numberColour(s.cell(12)), red);
    EXPECT_EQ(numberColour(s.cell(18)), cal->FontColor);
    ASSERT_TRUE(s.tapDay(12));
    EXPECT_EQ(s.h.property(QStringLiteral("EventText"), "text").toString(), QStringLiteral("振替休日"));

    // 23 November 2024 is a holiday on a Saturday: red, not blue.
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(s.h.tap(QStringLiteral("NextMonth")));
    ASSERT_EQ(cal->ShowDateTime().date().month(), 11);
    EXPECT_EQ(numberColour(s.cell(23)), red);
    EXPECT_EQ(numberColour(s.cell(16)), blue);
}

TEST(Calendar, InDateSettingModeAMonthChangeMovesTheDateLineAndCheckUsesThePointedDay) {
    BoardScreen s; // now 14 March 2024, 09:30
    s.open();
    // Holding the add button opens the calendar to choose the day and time first.
    s.hold(s.h.find(QStringLiteral("TodoAdd")), 1.0);
    MyCalendar *cal = s.calendar();
    ASSERT_EQ(cal->calStateValue(), 1);
    EXPECT_TRUE(shell::IsDrawn(s.h.find(QStringLiteral("CheckButton"))));
    EXPECT_TRUE(shell::IsDrawn(s.h.find(QStringLiteral("BattenButton"))));
    EXPECT_FALSE(shell::IsDrawn(s.h.find(QStringLiteral("DispDateTimeText"))));
    EXPECT_FALSE(shell::IsDrawn(s.h.find(QStringLiteral("EventText"))));
    EXPECT_TRUE(s.h.find(QStringLiteral("MemoButton"))->isVisible());
    EXPECT_EQ(dateLine(s), QStringLiteral("2024/3/14"));
    EXPECT_EQ(s.h.property(QStringLiteral("HourField"), "text").toString(), QStringLiteral("09"));
    EXPECT_EQ(s.h.property(QStringLiteral("MinField"), "text").toString(), QStringLiteral("30"));

    ASSERT_TRUE(s.h.tap(QStringLiteral("NextMonth")));
    EXPECT_EQ(dateLine(s), QStringLiteral("2024/4/1"));
    EXPECT_EQ(cal->MyDateTime(), at(2024, 3, 14, 9, 30));
    s.typeInto(s.h.find(QStringLiteral("HourField")), QStringLiteral("15"));
    s.typeInto(s.h.find(QStringLiteral("MinField")), QStringLiteral("5"));
    ASSERT_TRUE(s.h.tap(QStringLiteral("CheckButton")));

    EXPECT_EQ(cal->calStateValue(), 0);
    EXPECT_FALSE(s.h.find(QStringLiteral("MemoButton"))->isVisible());
    EXPECT_FALSE(s.h.find(QStringLiteral("EditDateTime"))->isVisible());
    EXPECT_TRUE(shell::IsDrawn(s.h.find(QStringLiteral("DispDateTimeText"))));
    EXPECT_EQ(s.stored(Keys::TodoTime, 1), QStringLiteral("2024-03-14 15:05:00"));
    EXPECT_EQ(s.stored(Keys::IsMemo, 1), QStringLiteral("False"));
    EXPECT_EQ(s.filter(), int(todo::Main::SelectOpt::PointedDay));
}

TEST(Calendar, TheMemoButtonKeepsTheTimeOfDayOfThePointedDay) {
    BoardScreen s; // now 14 March 2024, 09:30
    s.open();
    s.hold(s.h.find(QStringLiteral("TodoAdd")), 1.0);
    ASSERT_TRUE(s.h.tap(QStringLiteral("MemoButton")));
    EXPECT_EQ(s.stored(Keys::IsMemo, 1), QStringLiteral("True"));
    EXPECT_EQ(s.stored(Keys::TodoTime, 1), QStringLiteral("2024-03-14 09:30:00")) << "the preset time";

    // After a tap the pointed day is at midnight; the hour and minute fields are not applied.
    s.hold(s.h.find(QStringLiteral("TodoAdd")), 1.0);
    ASSERT_TRUE(s.tapDay(16));
    s.typeInto(s.h.find(QStringLiteral("HourField")), QStringLiteral("18"));
    ASSERT_TRUE(s.h.tap(QStringLiteral("MemoButton")));
    EXPECT_EQ(s.stored(Keys::IsMemo, 2), QStringLiteral("True"));
    EXPECT_EQ(s.stored(Keys::TodoTime, 2), QStringLiteral("2024-03-16 00:00:00"));
    EXPECT_EQ(s.filter(), int(todo::Main::SelectOpt::Memo));
}

TEST(Calendar, TheHourFieldPadsOneDigitAndPutsTheLastValidHourBackForAnInvalidOne) {
    BoardScreen s;
    s.open();
    s.hold(s.h.find(QStringLiteral("TodoAdd")), 1.0);
    auto *input = toolkit::getComponent<todo::TimeInput>(s.h.find(QStringLiteral("TimeRow")));
    ASSERT_NE(input, nullptr);
    QQuickItem *hour = s.h.find(QStringLiteral("HourField"));
    QQuickItem *minute = s.h.find(QStringLiteral("MinField"));
    struct Step {
        QQuickItem *field;
        const char *typed;
        const char *shown;
        int hour, min;
    };
    const Step steps[] = {
        {hour, "7", "07", 7, 30},     {hour, "24", "07", 7, 30},    {hour, "15", "15", 15, 30},
        {hour, "", "15", 15, 30},     {minute, "60", "30", 15, 30}, {minute, "0", "00", 15, 0},
        {minute, "59", "59", 15, 59},
    };
    for (const Step &st : steps) {
        s.typeInto(st.field, QString::fromLatin1(st.typed));
        EXPECT_EQ(st.field->property("text").toString(), QString::fromLatin1(st.shown)) << st.typed;
        EXPECT_EQ(input->GetHour(), st.hour) << st.typed;
        EXPECT_EQ(input->GetMin(), st.min) << st.typed;
    }
    EXPECT_EQ(todo::TimeInput::formTimeFormat(0), QStringLiteral("00"));
    EXPECT_EQ(todo::TimeInput::formTimeFormat(10), QStringLiteral("10"));
}

namespace {

// Thousands of repeating to-dos, all on Mondays (so no few of them mark the whole month), each
// its own series. A month new to the calendar may take some frames to mark: what shows meanwhile
// is part of the whole answer, the marks end as the whole answer, and the months on either side
// are worked out after it, ready for paging.
TEST(Calendar, TheRepeatMarksOfThousandsOfToDosFillInOverFramesAndTheMonthsBesideGetReady) {
    BoardScreen s;
    s.open();
    todo::TodoList many;
    for (int id = 1; id <= 3000; ++id) {
        todo::TodoData t(id);
        t.repeat_start = at(2024, 1, 1).addDays(7 * (id % 8)).addSecs(60 * (id / 8));
        t.repeat_rule =
            id % 2 ? QStringLiteral("FREQ=WEEKLY;BYDAY=MO") : QStringLiteral("FREQ=MONTHLY;BYDAY=1MO");
        t.todo_time = t.repeat_start;
        many.push_back(t);
    }
    todo::TodoListModel &model = s.board()->model;
    model.SetTodos(many);
    const QDate march(2024, 3, 1);
    s.calendar()->SetCalendar();
    todo::TodoListModel fresh; // the whole answer, worked out apart
    fresh.SetTodos(many);
    const QList<bool> want = fresh.RepeatDays(march);
    ASSERT_TRUE(want[3] && want[10] && !want[4]); // Mondays 4 and 11 March
    for (int frame = 0; frame < 2000 && s.calendar()->IsAnimating(); ++frame) {
        for (int day = 1; day <= 31; ++day)
            ASSERT_TRUE(!s.cell(day)->repeats() || want[day - 1]) << "day " << day << ", frame " << frame;
        s.h.step(1, BoardScreen::kDt);
    }
    EXPECT_FALSE(s.calendar()->IsAnimating());
    for (int day = 1; day <= 31; ++day)
        EXPECT_EQ(s.cell(day)->repeats(), want[day - 1]) << day;
    QList<bool> marks;
    EXPECT_TRUE(model.RepeatDaysWithin(QDate(2024, 4, 1), 0, marks));
    EXPECT_TRUE(model.RepeatDaysWithin(QDate(2024, 2, 1), 0, marks));
}

} // namespace
