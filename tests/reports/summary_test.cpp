/*
 * Checks the two calculations behind the report screens on plain data, with no window: DayReport
 * picks one day's to-dos and splits the work items into done and open, and ProgressSummary counts
 * items, sorts to-dos into overdue and due this week, and adds up sleep per night. Day, time and
 * mostly the locale are passed in, so the results don't depend on when the tests run. The helpers
 * build the input in March 2024, and the cases sit close to the limits of days and weeks.
 */
#include <gtest/gtest.h>

#include "reports/day_report.h"
#include "reports/progress_summary.h"
#include "support/qt_printers.h"
#include "tracking/record.h"

using reports::DayReport;
using reports::ProgressSummary;

namespace {

todo::TodoData todoAt(int id, const QDateTime &time, const QString &title, bool memo = false) {
    todo::TodoData t(id);
    t.SetTodoTime(time);
    t.SetTitle(title);
    t.IsMemo = memo;
    return t;
}

// Here too supermarket carries the work type and bought the done flag, which decide the groups and
// the split.
workitems::ItemList item(const char *name, const char *type, const char *tag, bool done) {
    workitems::ItemList i;
    i.productName = QString::fromUtf8(name);
    i.supermarket = QString::fromUtf8(type);
    i.tag = QString::fromUtf8(tag);
    i.bought = done;
    return i;
}

QDateTime at(int d, int h, int m = 0) {
    return QDateTime(QDate(2024, 3, d), QTime(h, m));
}

// Keeps the order of the lines, so comparing titles also checks the sorting.
std::vector<QString> titles(const std::vector<reports::TodoLine> &lines) {
    std::vector<QString> out;
    for (const auto &l : lines)
        out.push_back(l.title);
    return out;
}

} // namespace

TEST(DayReport, ListsTheDaysToDosByTimeWithoutMemosAndSplitsItemsByDone) {
    // Given out of order on purpose: 08:00 must come before 14:30. The memo falls on the right day
    // but is dropped, and 23:59 the evening before tests the edge of the day.
    const todo::TodoList todos{todoAt(1, at(9, 14, 30), QStringLiteral("Site visit")),
                               todoAt(2, at(9, 8), QStringLiteral("Briefing")),
                               todoAt(3, at(9, 10), QStringLiteral("A memo"), true),
                               todoAt(4, at(10, 8), QStringLiteral("Tomorrow")),
                               todoAt(5, at(8, 23, 59), QStringLiteral("Yesterday"))};
    // The three items cover the captions: type and tag are joined by a dot, a type alone stands
    // without it, and with neither the caption is empty.
    const std::vector<workitems::ItemList> items{item("Dig", "OpenTrench", "Engineer", true),
                                                 item("Survey", "Tunnel", "", false),
                                                 item("Shore", "", "", false)};
    const DayReport r = DayReport::build(QDate(2024, 3, 9), todos, items);
    EXPECT_EQ(titles(r.todos),
              (std::vector<QString>{QStringLiteral("Briefing"), QStringLiteral("Site visit")}));
    ASSERT_EQ(r.done.size(), 1u);
    EXPECT_EQ(r.done[0].name, QStringLiteral("Dig"));
    EXPECT_EQ(r.done[0].caption, QStringLiteral("OpenTrench · Engineer"));
    ASSERT_EQ(r.open.size(), 2u);
    EXPECT_EQ(r.open[0].caption, QStringLiteral("Tunnel"));
    EXPECT_EQ(r.open[1].caption, QString());
}

TEST(ProgressSummary, CountsItemsPerWorkTypeAndTagInFileOrder) {
    // Tunnel has a and d done and c open, OpenTrench only b open. Groups come in the order of
    // their first item, so Tunnel leads although OpenTrench sorts before it by name.
    const std::vector<workitems::ItemList> items{
        item("a", "Tunnel", "Engineer", true), item("b", "OpenTrench", "Engineer", false),
        item("c", "Tunnel", "Surveyor", false), item("d", "Tunnel", "", true)};
    const auto s =
        ProgressSummary::build(at(9, 12), {}, items, {}, QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(s.itemsDone, 2);
    EXPECT_EQ(s.itemsOpen, 2);
    ASSERT_EQ(s.byWorkType.size(), 2u);
    EXPECT_EQ(s.byWorkType[0].name, QStringLiteral("Tunnel"));
    EXPECT_EQ(s.byWorkType[0].done, 2);
    EXPECT_EQ(s.byWorkType[0].open, 1);
    EXPECT_EQ(s.byWorkType[1].name, QStringLiteral("OpenTrench"));
    ASSERT_EQ(s.byTag.size(), 3u);
    EXPECT_EQ(s.byTag[0].name, QStringLiteral("Engineer"));
    EXPECT_EQ(s.byTag[0].done + s.byTag[0].open, 2);
    EXPECT_EQ(s.byTag[2].name, QString()); // items without a tag are counted too
}

// The week ends where the locale's next week starts: Monday in Britain, Sunday in the US.
TEST(ProgressSummary, OverdueAndDueThisWeekFollowTheLocalesWeek) {
    // Saturday 9 March 2024, noon.
    const QDateTime now = at(9, 12);
    // 11:59 is overdue, while a to-do due exactly now still counts as due. Sunday 23:59 is the
    // last minute of the British week and Monday 00:00 is already outside. The memo is past its
    // time but appears in neither list.
    const todo::TodoList todos{
        todoAt(1, at(9, 11, 59), QStringLiteral("late")),      todoAt(2, at(9, 12), QStringLiteral("now")),
        todoAt(3, at(10, 23, 59), QStringLiteral("sunday")),   todoAt(4, at(11, 0), QStringLiteral("monday")),
        todoAt(5, at(1, 9), QStringLiteral("old memo"), true), todoAt(6, at(2, 9), QStringLiteral("older"))};
    const auto gb =
        ProgressSummary::build(now, todos, {}, {}, QLocale(QLocale::English, QLocale::UnitedKingdom));
    // Overdue: the most recently due first.
    EXPECT_EQ(titles(gb.overdue), (std::vector<QString>{QStringLiteral("late"), QStringLiteral("older")}));
    EXPECT_EQ(titles(gb.dueThisWeek),
              (std::vector<QString>{QStringLiteral("now"), QStringLiteral("sunday")}));

    // The American week ends at Sunday 00:00, so Sunday 23:59 belongs to the next one and only
    // "now" remains.
    const auto us =
        ProgressSummary::build(now, todos, {}, {}, QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(titles(us.dueThisWeek), (std::vector<QString>{QStringLiteral("now")}));
    // On the week's first day the week runs a whole seven days.
    EXPECT_EQ(ProgressSummary::endOfWeek(at(11, 0), QLocale(QLocale::English, QLocale::UnitedKingdom)),
              at(18, 0));
}

TEST(ProgressSummary, TheLastFourteenNightsSumEachMorningsSleepAndLeaveEmptyNightsAtZero) {
    // Builds the element for day d from pairs of start and end. The records are added to that day
    // whatever date they start on.
    auto day = [](int d, std::vector<std::pair<QDateTime, QDateTime>> sleeps) {
        tracking::DayElement e(tracking::DateTime::fromQDateTime(at(d, 0)));
        for (auto &[start, end] : sleeps) {
            tracking::Record r(1, tracking::Record::toDateTimeMil(tracking::DateTime::fromQDateTime(start)),
                               tracking::Record::toDateTimeMil(tracking::DateTime::fromQDateTime(end)), {});
            e.addRecord(r);
        }
        return e;
    };
    // The days aren't in date order, so each must be placed by its date. The 5th holds 2 hours
    // from the night and 1 hour from the evening of the 4th, together 3.
    const std::vector<tracking::DayElement> days{
        day(9, {{at(8, 23), at(9, 6, 30)}}),
        day(5, {{at(5, 1), at(5, 3)}, {at(4, 22), at(4, 23)}}),
        day(1, {{at(1, 0), at(1, 8)}}), // 9 mornings before the 10th: in
        day(2, {{at(2, 0), at(2, 8)}}),
    };
    const auto s = ProgressSummary::build(at(10, 9), {}, {}, days);
    // Has to stop the test on failure, because fixed positions are read below. Position 0 is 26
    // February and 13 is 10 March, so 1 March is at 4, the 5th at 8 and the 9th at 12.
    ASSERT_EQ(s.nights.size(), std::size_t(ProgressSummary::kNights));
    EXPECT_EQ(s.nights.front().date, QDate(2024, 2, 26));
    EXPECT_EQ(s.nights.back().date, QDate(2024, 3, 10));
    // The 10th has no element in the input but still gets its entry, with 0 hours.
    EXPECT_DOUBLE_EQ(s.nights.back().hours, 0);
    EXPECT_DOUBLE_EQ(s.nights[12].hours, 7.5); // the 9th
    EXPECT_DOUBLE_EQ(s.nights[8].hours, 3.0);  // the 5th: two sleeps
    EXPECT_EQ(s.nights[8].sleeps, 2);
    EXPECT_DOUBLE_EQ(s.nights[4].hours, 8.0); // the 1st
    // The longest night is 8 hours, reached on both the 1st and the 2nd.
    EXPECT_DOUBLE_EQ(s.maxNightHours(), 8.0);
}
