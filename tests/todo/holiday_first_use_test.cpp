#include <gtest/gtest.h>

#include "todo_printers.h"
#include "todo/holiday.h"

// Its own program, so that nothing has built the table before the first question.
TEST(HolidayFirstUseTest, TableExistsBeforeTheFirstQuestion) {
    EXPECT_EQ(todo::Holiday::GetHoliday(QDate(2024, 1, 1), false), "New Year Day");
    EXPECT_EQ(todo::Holiday::holidays().size(), 20u);
    todo::Holiday::init();
    EXPECT_EQ(todo::Holiday::holidays().size(), 20u);
}
