/*
 * Checks how sleep records are divided into days and, within a day, into elements. A day runs from
 * 18:00 to 18:00 and bears the date on which it ends. The StoreTest cases hand a history to
 * RecordsManager::updateHistory and read the result back through RecordsManager, newest first; the
 * others call DayElement directly. Totals are in milliseconds, so 3'600'000 stands for one hour.
 */
#include <gtest/gtest.h>

#include "support/qt_printers.h"
#include "tracking/day_element.h"
#include "tracking/records_manager.h"
#include "tracking/time_record_utility.h"
#include "tracking_fixture.h"

using namespace tracking;
using tracking_test::at;
using tracking_test::mil;
using tracking_test::rec;
using tracking_test::StoreTest;

namespace {

// The days as "date: element|element" with each element as the ids of its records, for example
// "15.03.2021: 3,2|1".
std::string shape(const std::vector<DayElement> &days) {
    std::string s;
    for (const DayElement &d : days) {
        // Days are joined by " / ", so two of them read "15.03.2021: 2 / 10.03.2021: 1"; no days
        // give an empty string.
        if (!s.empty())
            s += " / ";
        s += d.GetDate().toStdString() + ":";
        for (std::size_t i = 0; i < d.sleepElements.size(); ++i) {
            s += i ? "|" : " ";
            const auto &records = d.sleepElements[i].records;
            for (std::size_t j = 0; j < records.size(); ++j)
                s += (j ? "," : "") + std::to_string(records[j].id);
        }
    }
    return s;
}

} // namespace

// A start at 17:59 stays on its own date and one at 18:00 moves to the next, as if six hours were
// added. 31.12.2021 22:00 gives 01.01.2022, so month and year must carry over.
TEST(DayOfARecord, EveningStartsCountForTheNextMorning) {
    struct Case {
        DateTime start;
        const char *day;
    } cases[] = {
        {at(2021, 3, 14, 23, 0), "15.03.2021"},  {at(2021, 3, 15, 19, 30), "16.03.2021"},
        {at(2021, 3, 15, 18, 20), "16.03.2021"}, {at(2021, 3, 15, 18, 0), "16.03.2021"},
        {at(2021, 3, 15, 17, 59), "15.03.2021"}, {at(2021, 3, 15, 0, 30), "15.03.2021"},
        {at(2021, 12, 31, 22, 0), "01.01.2022"},
    };
    const DayElement day;
    for (const auto &c : cases)
        EXPECT_EQ(TimeRecordUtility::DateTimeToDateString(day.setCurrentDate(rec(1, c.start, c.start))),
                  c.day)
            << c.day;
}

// For a day opened by 16.03. 07:00 the window includes 15.03. 18:00 and ends just before 16.03.
// 18:00.
TEST(DayOfARecord, WindowRunsFromSixBeforeMidnightToEighteenAfter) {
    DayElement day(at(2021, 3, 16, 7, 0));
    struct Case {
        DateTime start;
        bool same;
    } cases[] = {
        {at(2021, 3, 15, 17, 59, 59, 999), false},
        {at(2021, 3, 15, 18, 0), true},
        {at(2021, 3, 16, 17, 59, 59, 999), true},
        {at(2021, 3, 16, 18, 0), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(day.isSameDay(rec(1, c.start, c.start)), c.same)
            << TimeRecordUtility::DateTimeToString(c.start).toStdString();
    // A day made without a date accepts even a record from 1990.
    EXPECT_TRUE(DayElement().isSameDay(rec(1, at(1990, 1, 1), at(1990, 1, 1))));
}

// Records of one day share an element when the pause between them is under two hours: 02:00 to
// 03:59:59.999 joins, 02:00 to 04:00 splits. The day border outweighs a short pause: 17:59 to
// 18:30 and 19:00 to 23:00 lie half an hour apart, yet fall on 15.03. and 16.03.
TEST_F(StoreTest, GroupsTheHistoryIntoDaysAndSleepElements) {
    struct Case {
        const char *name;
        std::vector<Record> history; // stored order
        const char *days;
    } cases[] = {
        {"empty history", {}, ""},
        {"one night", {rec(1, at(2021, 3, 14, 23), at(2021, 3, 15, 7))}, "15.03.2021: 1"},
        {"woke up for half an hour",
         {rec(1, at(2021, 3, 14, 23), at(2021, 3, 15, 2)),
          rec(2, at(2021, 3, 15, 2, 30), at(2021, 3, 15, 7))},
         "15.03.2021: 2,1"},
        {"a gap of just under two hours",
         {rec(1, at(2021, 3, 14, 23), at(2021, 3, 15, 2)),
          rec(2, at(2021, 3, 15, 3, 59, 59, 999), at(2021, 3, 15, 7))},
         "15.03.2021: 2,1"},
        {"a gap of exactly two hours",
         {rec(1, at(2021, 3, 14, 23), at(2021, 3, 15, 2)), rec(2, at(2021, 3, 15, 4), at(2021, 3, 15, 7))},
         "15.03.2021: 2|1"},
        {"nap and night in one day",
         {rec(1, at(2021, 3, 14, 23), at(2021, 3, 15, 7)), rec(2, at(2021, 3, 15, 14), at(2021, 3, 15, 15))},
         "15.03.2021: 2|1"},
        {"no empty days in between",
         {rec(1, at(2021, 3, 9, 23), at(2021, 3, 10, 7)), rec(2, at(2021, 3, 14, 23), at(2021, 3, 15, 7))},
         "15.03.2021: 2 / 10.03.2021: 1"},
        {"17:59 after a day opened at 19:00",
         {rec(1, at(2021, 3, 15, 17, 59), at(2021, 3, 15, 18, 30)),
          rec(2, at(2021, 3, 15, 19), at(2021, 3, 15, 23))},
         "16.03.2021: 2 / 15.03.2021: 1"},
        {"18:00 after a day opened at 19:00",
         {rec(1, at(2021, 3, 15, 18, 0), at(2021, 3, 15, 18, 30)),
          rec(2, at(2021, 3, 15, 19), at(2021, 3, 15, 23))},
         "16.03.2021: 2,1"},
        {"stored out of order",
         {rec(3, at(2021, 3, 15, 23), at(2021, 3, 16, 7)), rec(1, at(2021, 3, 13, 23), at(2021, 3, 14, 7)),
          rec(2, at(2021, 3, 14, 23), at(2021, 3, 15, 7))},
         "16.03.2021: 3 / 15.03.2021: 2 / 14.03.2021: 1"},
    };
    for (const auto &c : cases) {
        // Replaces the history of the previous case; the expected days name only ids of the
        // current one.
        RecordsManager::updateHistory(Records{c.history});
        EXPECT_EQ(shape(RecordsManager::GetDayElements()), c.days) << c.name;
    }
}

// Three hours, 4.5 hours and a nap of one hour give 8.5; the half hour awake between the first two
// is not counted. The nap starts seven hours after waking and is therefore an element of its own.
TEST_F(StoreTest, CountsAndTotalsOfADay) {
    RecordsManager::updateHistory(Records{{rec(1, at(2021, 3, 14, 23), at(2021, 3, 15, 2)),
                                           rec(2, at(2021, 3, 15, 2, 30), at(2021, 3, 15, 7)),
                                           rec(3, at(2021, 3, 15, 14), at(2021, 3, 15, 15))}});
    const auto days = RecordsManager::GetDayElements();
    ASSERT_EQ(days.size(), 1u);
    const DayElement &day = days[0];
    EXPECT_EQ(day.GetSleepCount(), 2);
    EXPECT_DOUBLE_EQ(day.GetTotalSleepTime(), 8.5 * 3'600'000);
    EXPECT_EQ(TimeRecordUtility::MiliSecToDuration(day.GetTotalSleepTime()), "08:30:00");
    // Newest first, so the nap is element 0 and the night element 1.
    const SleepElement &night = day.GetSleepElements()[1];
    EXPECT_EQ(night.GetSleepPhaseCount(), 2);
    EXPECT_DOUBLE_EQ(night.GetTotalSleepTime(), 7.5 * 3'600'000);
    // The element runs from its last record's start to its first record's end.
    EXPECT_EQ(night.GetRecords().back().getStartDateTime(), at(2021, 3, 14, 23));
    EXPECT_EQ(night.GetRecords().front().getEndDateTime(), at(2021, 3, 15, 7));
    // The start field keeps its default here, so the beginning of an element has to be taken from
    // its records.
    EXPECT_EQ(night.start, DateTime{});
}

// Records 1 and 3 start at the same moment and must stay in that order behind the later record 2.
// A stable upward sort that is then reversed would give 2, 3, 1.
TEST_F(StoreTest, SortedHistoryKeepsStoredOrderForEqualStarts) {
    RecordsManager::updateHistory(
        Records{{rec(1, at(2021, 3, 1), at(2021, 3, 1, 1)), rec(2, at(2021, 3, 2), at(2021, 3, 2, 1)),
                 rec(3, at(2021, 3, 1), at(2021, 3, 1, 2))}});
    std::vector<int> ids;
    for (const Record &r : RecordsManager::GetReverseHistorySortedByDay().records)
        ids.push_back(r.id);
    EXPECT_EQ(ids, (std::vector<int>{2, 1, 3}));
}

TEST_F(StoreTest, ARecordWithoutEndCountsUpToNow) {
    // With the clock at 09:00, a record from 01:00 with an empty end counts eight hours.
    now = at(2021, 3, 15, 9, 0);
    RecordsManager::updateHistory(Records{{Record(1, mil(at(2021, 3, 15, 1)), "", "")}});
    const auto days = RecordsManager::GetDayElements();
    ASSERT_EQ(days.size(), 1u);
    EXPECT_DOUBLE_EQ(days[0].GetTotalSleepTime(), 8 * 3'600'000.0);
}
