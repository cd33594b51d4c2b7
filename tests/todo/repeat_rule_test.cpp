#include <vector>

#include <QDateTime>

#include <gtest/gtest.h>

#include "local_zone.h"
#include "todo/repeat_rule.h"

using todo::RepeatRule;
using Kind = todo::RepeatRule::Kind;

namespace {

QDateTime at(int y, int mo, int d, int h = 9, int mi = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

// The occurrences after a start, as a user would count them on a calendar.
struct Case {
    const char *name;
    QString rule;
    QDateTime start;
    std::vector<QDateTime> expected; // the first occurrences after start, in order
    bool ends = false;               // no occurrence after the last expected one
};

class RepeatRuleCases : public ::testing::TestWithParam<Case> {};

TEST_P(RepeatRuleCases, NextOccurrences) {
    const Case &c = GetParam();
    ASSERT_TRUE(RepeatRule::IsValid(c.rule)) << c.rule.toStdString();
    QDateTime after = c.start;
    for (const QDateTime &want : c.expected) {
        const auto next = RepeatRule::Next(c.rule, c.start, after);
        ASSERT_TRUE(next) << "after " << after.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(*next, want) << next->toString(Qt::ISODate).toStdString();
        after = *next;
    }
    if (c.ends) {
        EXPECT_FALSE(RepeatRule::Next(c.rule, c.start, after));
    }
}

// Each weekday rule, one per weekday, and the offered rules built by Make.
std::vector<Case> cases() {
    std::vector<Case> out = {
        // 2024-03-14 is a Thursday.
        {"daily", "FREQ=DAILY", at(2024, 3, 14), {at(2024, 3, 15), at(2024, 3, 16), at(2024, 3, 17)}},
        {"weekly_mo_th",
         "FREQ=WEEKLY;BYDAY=MO,TH",
         at(2024, 3, 14),
         {at(2024, 3, 18), at(2024, 3, 21), at(2024, 3, 25)}},
        {"monthly_31st_skips_short_months",
         "FREQ=MONTHLY",
         at(2024, 1, 31),
         {at(2024, 3, 31), at(2024, 5, 31), at(2024, 7, 31), at(2024, 8, 31)}},
        {"last_friday",
         "FREQ=MONTHLY;BYDAY=-1FR",
         at(2024, 1, 26),
         {at(2024, 2, 23), at(2024, 3, 29), at(2024, 4, 26)}},
        {"leap_day_yearly", "FREQ=YEARLY", at(2024, 2, 29), {at(2028, 2, 29), at(2032, 2, 29)}},
        {"count_ends", "FREQ=DAILY;COUNT=3", at(2024, 3, 14), {at(2024, 3, 15), at(2024, 3, 16)}, true},
        {"until_ends",
         "FREQ=WEEKLY;UNTIL=20240328T235959",
         at(2024, 3, 14),
         {at(2024, 3, 21), at(2024, 3, 28)},
         true},
        // Europe and America leave winter time on 31 and 10 March 2024: the clock time stays 09:00.
        {"across_daylight_saving",
         "FREQ=WEEKLY",
         at(2024, 3, 7),
         {at(2024, 3, 14), at(2024, 3, 21), at(2024, 3, 28), at(2024, 4, 4)}},
        {"second_tuesday",
         RepeatRule::Make(Kind::MonthlyByWeekday, at(2024, 3, 12)),
         at(2024, 3, 12),
         {at(2024, 4, 9), at(2024, 5, 14)}},
        {"made_weekly_with_count",
         RepeatRule::Make(Kind::Weekly, at(2024, 3, 14), {1, 4}, {}, 3),
         at(2024, 3, 14),
         {at(2024, 3, 18), at(2024, 3, 21)},
         true},
        {"made_yearly_until",
         RepeatRule::Make(Kind::Yearly, at(2024, 3, 14), {}, QDate(2026, 3, 14)),
         at(2024, 3, 14),
         {at(2025, 3, 14), at(2026, 3, 14)},
         true},
    };
    const char *days[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
    for (int w = 1; w <= 7; ++w) {
        // From Thursday 14 March 2024, the next Monday is the 18th, the next Friday the 15th.
        const QDate next(2024, 3, w > 4 ? 14 + w - 4 : 17 + w);
        out.push_back({days[w - 1],
                       QStringLiteral("FREQ=WEEKLY;BYDAY=") + days[w - 1],
                       at(2024, 3, 14),
                       {QDateTime(next, QTime(9, 0)), QDateTime(next.addDays(7), QTime(9, 0))}});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Rules, RepeatRuleCases, ::testing::ValuesIn(cases()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RepeatRule, RefusesWhatIsNotARule) {
    for (const char *bad : {"", "FREQ=SOMETIMES", "BYDAY=MO", "hello"})
        EXPECT_FALSE(RepeatRule::IsValid(bad)) << bad;
    EXPECT_FALSE(RepeatRule::Next("FREQ=SOMETIMES", at(2024, 3, 14), at(2024, 3, 14)));
}

TEST(RepeatRule, MakesTheOfferedRules) {
    EXPECT_EQ(RepeatRule::Make(Kind::None, at(2024, 3, 14)), "");
    EXPECT_EQ(RepeatRule::Make(Kind::Weekly, at(2024, 3, 14)), "FREQ=WEEKLY;BYDAY=TH");
    EXPECT_EQ(RepeatRule::Make(Kind::MonthlyByWeekday, at(2024, 3, 28)), "FREQ=MONTHLY;BYDAY=-1TH");
    EXPECT_EQ(RepeatRule::Make(Kind::MonthlyByWeekday, at(2024, 3, 14)), "FREQ=MONTHLY;BYDAY=2TH");
    EXPECT_EQ(RepeatRule::Make(Kind::Daily, at(2024, 3, 14), {}, QDate(2024, 4, 1)),
              "FREQ=DAILY;UNTIL=20240401T235959");
    for (Kind k : {Kind::Daily, Kind::Weekly, Kind::MonthlyByDay, Kind::MonthlyByWeekday, Kind::Yearly})
        EXPECT_EQ(RepeatRule::KindOf(RepeatRule::Make(k, at(2024, 3, 14))), k);
}

// The calendar's marks: the days of the shown month, a series that started before it included.
TEST(RepeatRule, DaysOfAMonth) {
    const auto days =
        RepeatRule::Days("FREQ=WEEKLY;BYDAY=MO", at(2024, 1, 1), QDate(2024, 4, 1), QDate(2024, 4, 30));
    const std::vector<QDate> want = {QDate(2024, 4, 1), QDate(2024, 4, 8), QDate(2024, 4, 15),
                                     QDate(2024, 4, 22), QDate(2024, 4, 29)};
    EXPECT_EQ(days, want);
    EXPECT_TRUE(RepeatRule::Days("FREQ=DAILY;COUNT=5", at(2024, 3, 1), QDate(2024, 4, 1), QDate(2024, 4, 30))
                    .empty());
    const auto counted =
        RepeatRule::Days("FREQ=DAILY;COUNT=5", at(2024, 3, 29), QDate(2024, 4, 1), QDate(2024, 4, 30));
    EXPECT_EQ(counted, (std::vector<QDate>{QDate(2024, 4, 1), QDate(2024, 4, 2)}));
}

// A clock time the day skips: on 10 March 2024 New York's clocks jump from 02:00 to 03:00, so
// the 02:30 of that day is 03:30 (a valid time to store), and the series goes on at 02:30.
TEST(RepeatRule, AClockTimeTheDaySkips) {
    const LocalZone zone("America/New_York");
    const QDateTime start = at(2024, 3, 8, 2, 30);
    const auto skipped = RepeatRule::Next("FREQ=DAILY", start, at(2024, 3, 9, 2, 30));
    ASSERT_TRUE(skipped);
    ASSERT_TRUE(skipped->isValid());
    EXPECT_EQ(*skipped, at(2024, 3, 10, 3, 30));
    EXPECT_EQ(RepeatRule::Next("FREQ=DAILY", start, *skipped), at(2024, 3, 11, 2, 30));
}

} // namespace
