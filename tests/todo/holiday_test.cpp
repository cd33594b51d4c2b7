/*
 * Checks which holiday label, if any, Holiday gives a date. The rule table is static and shared by
 * all tests, so each test that looks up labels calls init() first, which rebuilds the table and
 * drops rules added by an earlier test. Most checks are lists of dates passed to expectAll, many
 * chosen on both sides of the year in which a rule starts or ends. Together they fix the order of
 * the answers: table rows first, then substitute days, and days between two holidays in a full
 * search only.
 */
#include <gtest/gtest.h>

#include "todo_printers.h"
#include "todo/holiday.h"

using todo::Holiday;

namespace {

const QString kSub = QStringLiteral("振替休日");
const QString kCitizens = QStringLiteral("国民の休日");

// An empty expected text means that the date is no holiday. Cases ask for a full search unless
// simple is set.
struct Case {
    int y, m, d;
    const char *expected; // UTF-8
    bool simple = false;
};

// All cases fail at the same source line, so the message adds the date and the kind of search to
// tell them apart.
void expectAll(std::initializer_list<Case> cases) {
    for (const Case &c : cases) {
        const QDate date(c.y, c.m, c.d);
        EXPECT_EQ(Holiday::GetHoliday(date, c.simple), QString::fromUtf8(c.expected))
            << date.toString(Qt::ISODate).toStdString() << (c.simple ? " simple" : " full");
    }
}

TEST(HolidayTest, TableRowsInOrderAndARebuildNeverDoublesThem) {
    Holiday::init();
    Holiday::init();
    const char *labels[] = {"New Year Day",
                            "Parent Day",
                            "Vestrol",
                            "Osken",
                            "here",
                            "Dropp",
                            "me",
                            "Drum",
                            "Tembrol",
                            "vestrol",
                            "mama",
                            "mee",
                            "here i am",
                            "more day",
                            "miamo",
                            "beee",
                            "coming of Age day",
                            "Marine Day",
                            "Respect for the aged day",
                            "Health and sports day"};
    const auto &rules = Holiday::holidays();
    // Must be an ASSERT: the loop and the checks below index the table up to row 19.
    ASSERT_EQ(rules.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_EQ(rules[i].hd_name, QString::fromLatin1(labels[i])) << i;
    // Indexes start at 0, so this is the fifth row, "here".
    EXPECT_EQ(rules[4].type, Holiday::Fixed);
    EXPECT_EQ(rules[4].start_year, 1989);
    EXPECT_EQ(rules[4].end_year, 2022);
    // A weekday rule: month 9, week_row 3 and week 1 mean the third Monday of September, and day
    // stays 0.
    EXPECT_EQ(rules[18].type, Holiday::NthWeekday);
    EXPECT_EQ(rules[18].month, 9);
    EXPECT_EQ(rules[18].week_row, 3);
    EXPECT_EQ(rules[18].week, 1);
    EXPECT_EQ(rules[18].day, 0);
}

TEST(HolidayTest, AddedRulesComeAfterTheTableAndInitRemovesThem) {
    Holiday::init();
    // The end year is included: 2001 still has the label and 2002 does not.
    Holiday::Add(6, 1, "Founders", 2000, 2001);
    // An end year of 0 means that the rule has no end, so 2031 matches.
    Holiday::Add2(6, 1, 5, "First Friday", 2030, 0); // first Friday of June
    EXPECT_EQ(Holiday::holidays().size(), 22u);
    // 1 June 2029 is itself a first Friday, so only the start year 2030 keeps it empty.
    expectAll({{2001, 6, 1, "Founders"}, {2002, 6, 1, ""}, {2031, 6, 6, "First Friday"}, {2029, 6, 1, ""}});
    // An added rule never overrides an earlier row for the same day.
    Holiday::Add(1, 1, "Second New Year", 1948, 0);
    expectAll({{2024, 1, 1, "New Year Day"}});
    Holiday::init();
    EXPECT_EQ(Holiday::holidays().size(), 20u);
    expectAll({{2001, 6, 1, ""}, {2031, 6, 6, ""}});
}

TEST(HolidayTest, TableIsAskedBeforeTheSundayRule) {
    Holiday::init();
    // The January cases show one rule replacing another. 11 January 1999 is already a second
    // Monday but still gets the fixed row's label; in 2000 the second Monday, the 10th, gets the
    // new one.
    expectAll({
        {2024, 2, 11, "Vestrol"}, // a Sunday
        {2024, 1, 8, "coming of Age day"},
        {2024, 1, 15, ""}, // third Monday
        {2022, 1, 11, "Parent Day"},
        {2023, 1, 11, ""}, // the row ends in 2022
        {1999, 1, 11, "Parent Day"},
        {2000, 1, 10, "coming of Age day"}, // the first year of the Monday rule
        {2003, 7, 21, "Marine Day"},
        {2002, 7, 15, ""}, // a third Monday before the Monday rule
        {2002, 7, 20, "vestrol"},
        {2016, 8, 11, "mama"},
        {2015, 8, 11, ""},
        {2024, 10, 14, "Health and sports day"},
        {2024, 10, 10, ""},
        {2022, 10, 10, "here i am"},
    });
}

// Where the years of several rows overlap, the earliest row in the table answers. The label "here"
// therefore appears for none of these years, although its row runs from 1989 to 2022.
TEST(HolidayTest, TwentyNinthOfAprilAcrossTheYears) {
    Holiday::init();
    expectAll({
        {1947, 4, 29, ""},
        {1948, 4, 29, "Osken"},
        {1989, 4, 29, "Osken"}, // row 5 starts, but row 4 comes first
        {2007, 4, 29, "Osken"},
        {2019, 4, 29, "Osken"},
        {2022, 4, 29, "Osken"},
        {2023, 4, 29, "Dropp"},
        {2050, 4, 29, "Dropp"},
        {2019, 4, 30, ""}, // 1 May is no holiday here
    });
}

TEST(HolidayTest, Equinoxes) {
    struct Year {
        int year, spring, autumn;
    };
    // Several neighbouring years are picked because the day moves between them: spring falls on 21
    // March in 2023 and on 20 March in 2024.
    const Year years[] = {
        {1899, 20, 23}, {1900, 20, 23}, {1902, 21, 23}, {1903, 21, 23}, {1979, 21, 24}, {2011, 21, 23},
        {2012, 20, 22}, {2015, 21, 23}, {2023, 21, 23}, {2024, 20, 22}, {2025, 20, 23}, {2026, 20, 23},
        {2027, 21, 23}, {2030, 20, 23}, {2043, 21, 23}, {2044, 20, 23},
    };
    // The two functions are checked on their own first; the list after init() then checks the same
    // days through GetHoliday.
    for (const Year &y : years) {
        EXPECT_EQ(Holiday::GetSpringHoliday(y.year), QDate(y.year, 3, y.spring)) << y.year;
        EXPECT_EQ(Holiday::GetAutumnHoliday(y.year), QDate(y.year, 9, y.autumn)) << y.year;
    }
    Holiday::init();
    expectAll({
        {2024, 3, 20, "Vernal Equinox Day"},
        {2023, 3, 21, "Vernal Equinox Day"},
        {2027, 3, 21, "Vernal Equinox Day"}, // a Sunday, still labelled
        {2030, 3, 20, "Vernal Equinox Day"},
        {2024, 3, 21, ""},
        {2024, 9, 22, "Autumnal Equinox Day"},
        {2025, 9, 23, "Autumnal Equinox Day"},
        {1979, 9, 24, "Autumnal Equinox Day"},
        {1979, 9, 23, ""},
        {1947, 9, 23, "Autumnal Equinox Day"}, // equinoxes have no first year
        {1900, 3, 20, "Vernal Equinox Day"},
    });
}

TEST(HolidayTest, SubstituteHolidaysInBothEras) {
    Holiday::init();
    // Up to 2006 the cases are Mondays right after a Sunday holiday. From 2007 the substitute
    // moves past further holidays: in 2020, 3 May is a Sunday and the 4th and 5th are holidays
    // too, so it lands on Wednesday the 6th.
    expectAll({
        {1971, 10, 11, ""},                // before 1973: none
        {1973, 4, 30, "Transfer holiday"}, // the first year
        {1990, 4, 30, "Transfer holiday"},
        {2003, 11, 24, "Transfer holiday"},
        {2001, 9, 24, "Transfer holiday"}, // after a Sunday equinox
        {1987, 5, 4, "Transfer holiday"},
        {2006, 1, 2, "Transfer holiday"}, // the last year
        {2007, 4, 30, "振替休日"},        // the first year of the new rule
        {2024, 2, 12, "振替休日"},
        {2023, 1, 2, "振替休日"},
        {2018, 12, 24, "振替休日"},
        {2020, 5, 6, "振替休日"}, // Sunday, Monday and Tuesday holidays before it
        {2008, 5, 6, "振替休日"},
        {2009, 5, 6, "振替休日"},
        {2009, 5, 6, "振替休日", true}, // a simple search answers it too
        {2024, 2, 13, ""},              // the Monday before is itself the substitute
        {2024, 2, 14, ""},
    });
}

TEST(HolidayTest, CitizensHolidayNeedsAFullSearchAndStartsIn1988) {
    Holiday::init();
    // The day needs a holiday on each side. In 2026 the third Monday of September is the 21st and
    // the equinox the 23rd, so the 22nd qualifies. In 2044 that Monday is the 19th, so the 22nd
    // has only the equinox beside it.
    expectAll({
        {1988, 5, 4, "国民の休日"},
        {1988, 5, 4, "", true},
        {1989, 5, 4, "国民の休日"},
        {1985, 5, 4, ""}, // a Saturday between two holidays, before 1988
        {2015, 9, 22, "国民の休日"},
        {2009, 9, 22, "国民の休日"},
        {2026, 9, 22, "国民の休日"},
        {2043, 9, 22, "国民の休日"},
        {2044, 9, 22, ""},
        {2026, 9, 22, "", true},
    });
}

TEST(HolidayTest, NothingBefore1948ButTheEquinoxes) {
    Holiday::init();
    // These are holiday dates in the year before the earliest rows start; the last case shows the
    // first row taking effect in 1948.
    expectAll({{1947, 1, 1, ""},
               {1947, 2, 11, ""},
               {1947, 5, 3, ""},
               {1947, 5, 5, ""},
               {1947, 11, 3, ""},
               {1900, 1, 1, ""},
               {1948, 1, 1, "New Year Day"}});
}

// The last case has equal days but different months, so comparing the day alone would not pass.
TEST(HolidayTest, IsEqualDateIgnoresTheYear) {
    EXPECT_TRUE(Holiday::IsEqualDate(QDate(1990, 3, 21), QDate(2024, 3, 21)));
    EXPECT_FALSE(Holiday::IsEqualDate(QDate(2024, 3, 21), QDate(2024, 3, 20)));
    EXPECT_FALSE(Holiday::IsEqualDate(QDate(2024, 4, 21), QDate(2024, 3, 21)));
}

} // namespace
