/*
 * Drives the sleep tracking screens the way a user does: taps on named items, then checks of the
 * visible texts and of what the store holds. The fixture loads the Tracking scene on a clock read
 * from its now member, so a test moves time by assigning to now and stepping the scene. Lists read
 * the store when they are opened, so tests that write records directly tap ShowDays before looking
 * at rows. A restart builds the scene again from the stored data, and damaged or uncommitted data
 * has to show a message and leave the store as it was.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QQuickItem>

#include "support/qt_printers.h"
#include "support/scene_harness.h"
#include "toolkit/objects.h"
#include "toolkit/scene_manager.h"
#include "tracking/date_time_selector_controller.h"
#include "tracking/object_factory.h"
#include "tracking/record_manager.h"
#include "tracking/records_manager.h"
#include "tracking/view_controllers.h"
#include "failing_store.h"
#include "tracking_fixture.h"

using namespace tracking;
using testing_support::SceneHarness;
using tracking_test::at;
using tracking_test::mil;
using tracking_test::rec;

namespace {

// Depth-first search through the visual children, in the order childItems() gives, which need not
// be the order on screen. A match is not searched further, so a row nested in another row of the
// same name would not be counted twice.
void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &out) {
    for (QQuickItem *c : item->childItems()) {
        // In Qt Quick an item under a hidden parent reports itself as not visible, so a whole
        // hidden branch can be skipped here.
        if (!c->isVisible())
            continue;
        if (c->objectName() == name)
            out.push_back(c);
        else
            collect(c, name, out);
    }
}

// The tracking scene on a clock the test sets.
class TrackingScreens : public ::testing::Test {
protected:
    // The clock is replaced before the scene loads, so that what it reads while loading is already
    // test time. The lambda refers to the fixture, and a later assignment to now takes effect on
    // the next read.
    void SetUp() override {
        Clock::setNow([this] { return now; });
        ASSERT_TRUE(h.load(QStringLiteral("Tracking")));
        h.step(2);
    }
    // Drops the lambda that points to this fixture before the fixture is destroyed.
    void TearDown() override { Clock::reset(); }

    // Loads the scene again from the store without restarting the harness. A failed ASSERT leaves
    // this helper alone, and the calling test goes on.
    void reload() {
        ASSERT_TRUE(h.load(QStringLiteral("Tracking")));
        h.step(2);
    }
    void restart() {
        h.restart();
        reload();
    }

    // The visible rows of the current view's list (its container) with the given template name.
    QList<QQuickItem *> rows(const char *container, const char *rowName) {
        // A container that is not found gives an empty list, the same as one without visible rows.
        QList<QQuickItem *> out;
        if (QQuickItem *list = toolkit::Objects::find(QLatin1String(container)))
            collect(list, QLatin1String(rowName), out);
        return out;
    }
    QList<QQuickItem *> dayRows() { return rows("DayContainer", "DayElement"); }
    static QString text(QQuickItem *row, const char *label) {
        QQuickItem *item = toolkit::Objects::findBelow(row, QLatin1String(label));
        // A missing label gives a marker such as "<no Duration>", so it cannot pass for a label
        // that is there but empty. Several tests expect an empty "Sleep Units".
        return item ? item->property("text").toString() : QStringLiteral("<no %1>").arg(QLatin1String(label));
    }
    QString text(const char *name, const char *label) {
        return text(toolkit::Objects::find(QLatin1String(name)), label);
    }
    // False means hidden or not there at all. Tests use it for both.
    bool shown(const char *name) {
        QQuickItem *item = h.find(QLatin1String(name));
        return item && item->isVisible();
    }
    // Empty when no view is open, so a comparison with a view name fails without touching a null
    // pointer.
    QString viewName() {
        return ObjectFactory::currentView() ? ObjectFactory::currentView()->objectName() : QString();
    }
    // Searches below the given parent because the start and end selectors contain buttons of the
    // same names. A plain search for DayDown could find either one.
    void tapBelow(const char *parent, const char *name) {
        QQuickItem *root = toolkit::Objects::find(QLatin1String(parent));
        ASSERT_TRUE(root) << parent;
        ASSERT_TRUE(h.tap(toolkit::Objects::findBelow(root, QLatin1String(name)))) << parent << "/" << name;
    }
    // Joins day, month, year, hour and minute as shown, without padding: 14 March 2021, 23:00
    // reads "14 3 2021 23 0". The selector has to be on screen.
    QString selectorText(const char *selector) {
        QQuickItem *root = toolkit::Objects::find(QLatin1String(selector));
        QStringList parts;
        for (const char *input : {"DayInput", "MonthInput", "YearInput", "HourInput", "MinutesInput"})
            parts << toolkit::Objects::findBelow(root, QLatin1String(input))->property("text").toString();
        return parts.join(QLatin1Char(' '));
    }
    // Replaces the whole stored history. The records keep the ids given to them, and UniqueId is
    // not touched.
    void store(const Records &history) { RecordsManager::updateHistory(history); }
    // Layouts take their new places when the window draws, which the manual clock does not do.
    void settle() {
        h.step();
        h.grab();
    }
    // With VEXTORN_SCREENSHOT_DIR set, the window is saved there under name, to look at by hand.
    void shot(const char *name) {
        const QString dir = qEnvironmentVariable("VEXTORN_SCREENSHOT_DIR");
        if (!dir.isEmpty() && QDir().mkpath(dir))
            EXPECT_TRUE(h.grab().save(dir + QLatin1Char('/') + QLatin1String(name)));
    }

    // Noon of 15 March 2021 unless a test changes it. Being declared before h, it outlives h
    // during destruction.
    DateTime now = at(2021, 3, 15, 12, 0);
    SceneHarness h;
};

} // namespace

// Follows one sleep from the buttons to the list and shows that the open list is not refreshed by
// a change in the store.
TEST_F(TrackingScreens, ASleepShowsInTheDayListWhenTheListIsOpenedAgain) {
    EXPECT_EQ(viewName(), "DayList");
    EXPECT_TRUE(dayRows().isEmpty());
    EXPECT_TRUE(shown("EmptyHint"));
    EXPECT_TRUE(shown("AwakeGroup"));
    EXPECT_FALSE(shown("SleepGroup"));

    // The evening before the default time, so the sleep crosses midnight.
    now = at(2021, 3, 14, 23, 0);
    ASSERT_TRUE(h.tap(QStringLiteral("SleepButton")));
    EXPECT_FALSE(shown("AwakeGroup"));
    EXPECT_TRUE(shown("SleepGroup"));
    now = at(2021, 3, 15, 0, 20, 5);
    // The running duration is refreshed by a step of the scene. Changing now has no effect on the
    // label by itself.
    h.step();
    EXPECT_EQ(h.property("RunningDuration", "text").toString(), "01h 20min 05sec");

    now = at(2021, 3, 15, 7, 0);
    ASSERT_TRUE(h.tap(QStringLiteral("WakeButton")));
    EXPECT_TRUE(shown("AwakeGroup"));
    EXPECT_FALSE(shown("SleepGroup"));
    EXPECT_EQ(h.property("RunningDuration", "text").toString(), "08h 00min 00sec"); // left as it was
    EXPECT_TRUE(dayRows().isEmpty()); // the open list shows the store as it was

    ASSERT_TRUE(h.tap(QStringLiteral("ShowDays")));
    const auto days = dayRows();
    ASSERT_EQ(days.size(), 1);
    // On a day row this is the number of sleeps. On a sleep row the same label counts wake-ups.
    EXPECT_EQ(text(days[0], "Sleep Units"), "1");
    // The sleep began on the 14th but is listed under the day it ended.
    EXPECT_EQ(text(days[0], "DayLabel"), "15.03.2021");
    EXPECT_EQ(text(days[0], "SleepDuration"), "08:00:00");
    EXPECT_FALSE(shown("EmptyHint"));
}

// The acceptance path: a sleep made in the app is there after a restart in every view.
TEST_F(TrackingScreens, ASleepSurvivesARestartInEveryView) {
    now = at(2021, 3, 14, 22, 30);
    ASSERT_TRUE(h.tap(QStringLiteral("SleepButton")));
    // The running sleep has to come from the store here, since the restart gives up the scene that
    // started it.
    restart();
    EXPECT_TRUE(shown("SleepGroup")); // still running after the restart
    now = at(2021, 3, 15, 6, 45, 30);
    ASSERT_TRUE(h.tap(QStringLiteral("WakeButton")));
    // The chart ends with the current day, so the clock stays on the 15th for the checks below.
    now = at(2021, 3, 15, 12, 0);
    restart();
    EXPECT_TRUE(shown("AwakeGroup"));

    auto days = dayRows();
    ASSERT_EQ(days.size(), 1);
    EXPECT_EQ(text(days[0], "DayLabel"), "15.03.2021");
    EXPECT_EQ(text(days[0], "SleepDuration"), "08:15:30");

    // From here the test goes down one level at a time: day, sleep, single record. Each tap uses a
    // row found in the view just opened.
    ASSERT_TRUE(h.tap(days[0]));
    EXPECT_EQ(viewName(), "DayView");
    EXPECT_EQ(text("DayElement", "DayLabel"), "15.03.2021");
    auto sleeps = rows("SleepElementContainer", "SleepElement");
    ASSERT_EQ(sleeps.size(), 1);
    EXPECT_EQ(text(sleeps[0], "FromTo"), "22:30 - 06:45");
    EXPECT_EQ(text(sleeps[0], "Duration"), "08:15:30");
    // An uninterrupted sleep leaves the label empty instead of showing 0.
    EXPECT_EQ(text(sleeps[0], "Sleep Units"), "");

    ASSERT_TRUE(h.tap(sleeps[0]));
    EXPECT_EQ(viewName(), "SleepView");
    auto records = rows("RecordContainer", "Record");
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(text(records[0], "Start"), "22:30");
    EXPECT_EQ(text(records[0], "End"), "06:45");
    EXPECT_EQ(text(records[0], "Duration"), "08h 15min 30sec");

    shot("sleep-log-sleep-view.png");
    ASSERT_TRUE(h.tap(QStringLiteral("ShowStatistics")));
    EXPECT_EQ(viewName(), "StatisticsView");
    shot("sleep-log-statistics.png");
    EXPECT_EQ(text("longestSleep", "Start"), "22:30");
    EXPECT_EQ(text("longestSleep", "Duration"), "08h 15min 30sec");
    const QVariantList hours = h.property("SleepChart", "hours").toList();
    // The chart covers 14 days with the newest last, so the sleep is in the last value and the
    // first day is empty.
    ASSERT_EQ(hours.size(), 14);
    EXPECT_DOUBLE_EQ(hours.last().toDouble(), 8.25 + 30.0 / 3600); // today, 15.03
    EXPECT_DOUBLE_EQ(hours.first().toDouble(), 0);
    EXPECT_EQ(h.property("SleepChart", "labels").toStringList().last(), "15");
    // The average equals the one sleep, so days without sleep are not counted in. Divided by 14
    // days it would be about 35 minutes.
    EXPECT_EQ(h.property("ChartAverage", "text").toString(), "Ø 08:15:30");
}

// Breaks of 30 and 10 minutes join the first three records into one sleep, while the seven hours
// before the nap separate it.
TEST_F(TrackingScreens, HeaderRowsLeadBackAndSleepRowsCountWakeUps) {
    // A night of three records (two wake-ups) and a nap.
    store(Records{{rec(1, at(2021, 3, 14, 23), at(2021, 3, 15, 2)),
                   rec(2, at(2021, 3, 15, 2, 30), at(2021, 3, 15, 4)),
                   rec(3, at(2021, 3, 15, 4, 10), at(2021, 3, 15, 7)),
                   rec(4, at(2021, 3, 15, 14), at(2021, 3, 15, 15))}});
    ASSERT_TRUE(h.tap(QStringLiteral("ShowDays")));
    ASSERT_EQ(dayRows().size(), 1);
    EXPECT_EQ(text(dayRows()[0], "Sleep Units"), "2");
    ASSERT_TRUE(h.tap(dayRows()[0]));

    auto sleeps = rows("SleepElementContainer", "SleepElement");
    shot("sleep-log-day-view.png");
    ASSERT_EQ(sleeps.size(), 2);
    // The newest sleep is listed first, so the nap comes before the night.
    EXPECT_EQ(text(sleeps[0], "FromTo"), "14:00 - 15:00");
    EXPECT_EQ(text(sleeps[0], "Sleep Units"), "");
    EXPECT_EQ(text(sleeps[1], "FromTo"), "23:00 - 07:00");
    EXPECT_EQ(text(sleeps[1], "Sleep Units"), "2");
    // The sum of the records, 3:00 + 1:30 + 2:50, and not the eight hours between 23:00 and 07:00:
    // time awake is left out.
    EXPECT_EQ(text(sleeps[1], "Duration"), "07:20:00");

    ASSERT_TRUE(h.tap(sleeps[1]));
    EXPECT_EQ(rows("RecordContainer", "Record").size(), 3);
    ASSERT_TRUE(h.tap(QStringLiteral("SleepElement"))); // the header sleep row does nothing
    EXPECT_EQ(viewName(), "SleepView");
    ASSERT_TRUE(h.tap(QStringLiteral("DayElement"))); // the header day row opens the day
    EXPECT_EQ(viewName(), "DayView");
    ASSERT_TRUE(h.tap(QStringLiteral("DayElement"))); // and from there the day list
    EXPECT_EQ(viewName(), "DayList");
    EXPECT_EQ(dayRows().size(), 1);
}

// The day a record belongs to follows from its times, so an edit can move it to another day while
// its id and hint stay.
TEST_F(TrackingScreens, MovingAStartADayBackMovesTheRecordToTheEarlierDay) {
    store(Records{{rec(7, at(2021, 3, 14, 23), at(2021, 3, 15, 7), "zz")}});
    ASSERT_TRUE(h.tap(QStringLiteral("ShowDays")));
    ASSERT_TRUE(h.tap(dayRows()[0]));
    ASSERT_TRUE(h.tap(rows("SleepElementContainer", "SleepElement")[0]));
    ASSERT_TRUE(h.tap(rows("RecordContainer", "Record")[0]));
    EXPECT_EQ(viewName(), "DetailView");
    EXPECT_EQ(h.property("Title", "text").toString(), "Bearbeiten");
    EXPECT_TRUE(shown("DeleteButton"));
    EXPECT_EQ(h.property("HintInput", "text").toString(), "zz");
    EXPECT_EQ(selectorText("StartDateTimeSelector"), "14 3 2021 23 0");
    EXPECT_EQ(selectorText("EndDateTimeSelector"), "15 3 2021 7 0");

    // Both ends move by one day, which keeps the eight hours and takes the end to the 14th.
    tapBelow("StartDateTimeSelector", "DayDown");
    tapBelow("EndDateTimeSelector", "DayDown");
    EXPECT_EQ(selectorText("StartDateTimeSelector"), "13 3 2021 23 0");
    ASSERT_TRUE(h.tap(QStringLiteral("SaveButton")));

    // Saving goes to the day list, which is read anew and already shows the record under its new
    // day.
    EXPECT_EQ(viewName(), "DayList");
    ASSERT_EQ(dayRows().size(), 1);
    EXPECT_EQ(text(dayRows()[0], "DayLabel"), "14.03.2021");
    EXPECT_EQ(text(dayRows()[0], "SleepDuration"), "08:00:00");
    EXPECT_EQ(RecordsManager::GetHistory(),
              (Records{{rec(7, at(2021, 3, 13, 23), at(2021, 3, 14, 7), "zz")}}));
}

// The counter is set to 5 beforehand, so the test can tell whether opening the entry used up a
// number.
TEST_F(TrackingScreens, NewEntryStoresNothingUntilSaved) {
    h.platform().prefs().setString(QStringLiteral("UniqueId"), QStringLiteral("5"));
    now = at(2021, 3, 15, 14, 0);
    ASSERT_TRUE(h.tap(QStringLiteral("NewEntry")));
    EXPECT_EQ(viewName(), "DetailView");
    EXPECT_EQ(h.property("Title", "text").toString(), "Neuer Eintrag");
    EXPECT_FALSE(shown("DeleteButton"));
    EXPECT_EQ(h.property("HintInput", "text").toString(), "");
    EXPECT_EQ(selectorText("StartDateTimeSelector"), "15 3 2021 14 0");
    EXPECT_EQ(selectorText("EndDateTimeSelector"), "15 3 2021 14 0");
    ASSERT_TRUE(h.tap(QStringLiteral("DetailBackButton")));
    EXPECT_EQ(viewName(), "DayList");
    // Leaving with the back button neither created a history nor took a number. The id is assigned
    // on saving.
    EXPECT_FALSE(h.platform().prefs().hasKey(QStringLiteral("history")));
    EXPECT_EQ(h.platform().prefs().getString(QStringLiteral("UniqueId")), "5");

    ASSERT_TRUE(h.tap(QStringLiteral("NewEntry")));
    // Fifty one-minute taps take the end from 14:00 to 14:50. The start selector must not follow.
    for (int i = 0; i < 50; ++i)
        tapBelow("EndDateTimeSelector", "MinutesUp");
    ASSERT_TRUE(h.type(QStringLiteral("HintInput"), QStringLiteral("Nap")));
    ASSERT_TRUE(h.tap(QStringLiteral("SaveButton")));
    EXPECT_EQ(RecordsManager::GetHistory(),
              (Records{{rec(5, at(2021, 3, 15, 14, 0), at(2021, 3, 15, 14, 50), "Nap")}}));
    EXPECT_EQ(h.platform().prefs().getString(QStringLiteral("UniqueId")), "6");
    ASSERT_EQ(dayRows().size(), 1);
    EXPECT_EQ(text(dayRows()[0], "SleepDuration"), "00:50:00");
}

// The view can be opened without a record. Its fields stay empty, and a tap on save or delete must
// neither write to the store nor leave the view.
TEST_F(TrackingScreens, ADetailViewWithoutRecordIgnoresItsActions) {
    ObjectFactory::createDetailView(std::nullopt);
    h.step(2);
    EXPECT_EQ(viewName(), "DetailView");
    EXPECT_EQ(h.property("Title", "text").toString(), "");
    ASSERT_TRUE(h.tap(QStringLiteral("SaveButton")));
    ASSERT_TRUE(h.tap(QStringLiteral("DeleteButton")));
    EXPECT_EQ(viewName(), "DetailView");
    // Not one key was written, the counter included.
    EXPECT_EQ(h.platform().prefs().count(), 0);
}

// The second row is the older day, as the newest comes first. After the deletion the 15th has to
// remain.
TEST_F(TrackingScreens, DeleteRemovesTheStoredRecord) {
    store(Records{
        {rec(1, at(2021, 3, 13, 23), at(2021, 3, 14, 7)), rec(2, at(2021, 3, 14, 23), at(2021, 3, 15, 7))}});
    ASSERT_TRUE(h.tap(QStringLiteral("ShowDays")));
    ASSERT_EQ(dayRows().size(), 2);
    ASSERT_TRUE(h.tap(dayRows()[1]));
    ASSERT_TRUE(h.tap(rows("SleepElementContainer", "SleepElement")[0]));
    ASSERT_TRUE(h.tap(rows("RecordContainer", "Record")[0]));
    ASSERT_TRUE(h.tap(QStringLiteral("DeleteButton")));
    EXPECT_EQ(viewName(), "DayList");
    ASSERT_EQ(dayRows().size(), 1);
    EXPECT_EQ(text(dayRows()[0], "DayLabel"), "15.03.2021");
    EXPECT_EQ(RecordsManager::GetHistory().records.size(), 1u);
}

// Months and years move by the calendar, not by a fixed number of days, and a day that does not
// exist in the target month becomes its last day.
TEST_F(TrackingScreens, SelectorButtonsStepByTheCalendar) {
    now = at(2021, 1, 31, 10, 15);
    ASSERT_TRUE(h.tap(QStringLiteral("NewEntry")));
    tapBelow("StartDateTimeSelector", "MonthUp");
    EXPECT_EQ(selectorText("StartDateTimeSelector"), "28 2 2021 10 15");
    tapBelow("StartDateTimeSelector", "MonthDown");
    // The day that was shortened to 28 is not restored on the way back: 31 January, up and down,
    // ends on the 28th.
    EXPECT_EQ(selectorText("StartDateTimeSelector"), "28 1 2021 10 15");

    auto *selector = h.component<DateTimeSelectorController>(QStringLiteral("EndDateTimeSelector"));
    ASSERT_TRUE(selector);
    // Seconds and milliseconds have no field in the selector, so they are set here to show that a
    // step keeps them.
    selector->setDateTime(at(2021, 12, 31, 23, 30, 17, 250));
    tapBelow("EndDateTimeSelector", "HoursUp");
    EXPECT_EQ(selectorText("EndDateTimeSelector"), "1 1 2022 0 30");
    EXPECT_EQ(selector->dateTime(), at(2022, 1, 1, 0, 30, 17, 250)); // seconds stay

    // Each row names a start value, the method to call as a member pointer, and the expected
    // result. A step that would leave the supported years is refused as a whole, not shortened to
    // the nearest limit: a month down from 31 January of year 1 changes nothing.
    struct Step {
        DateTime from;
        void (DateTimeSelectorController::*press)();
        DateTime to; // the same as from when the step is refused
    } steps[] = {
        {at(2021, 1, 31), &DateTimeSelectorController::dayUp, at(2021, 2, 1)},
        {at(2021, 1, 1), &DateTimeSelectorController::dayDown, at(2020, 12, 31)},
        {at(2024, 1, 31), &DateTimeSelectorController::monthUp, at(2024, 2, 29)},
        {at(2021, 3, 31), &DateTimeSelectorController::monthDown, at(2021, 2, 28)},
        {at(2021, 12, 15), &DateTimeSelectorController::monthUp, at(2022, 1, 15)},
        {at(2024, 2, 29), &DateTimeSelectorController::yearUp, at(2025, 2, 28)},
        {at(2024, 2, 29), &DateTimeSelectorController::yearDown, at(2023, 2, 28)},
        {at(2021, 3, 1, 0, 10), &DateTimeSelectorController::hourDown, at(2021, 2, 28, 23, 10)},
        {at(2021, 12, 31, 23, 59), &DateTimeSelectorController::minutesUp, at(2022, 1, 1, 0, 0)},
        {at(2021, 1, 1, 0, 0), &DateTimeSelectorController::minutesDown, at(2020, 12, 31, 23, 59)},
        // The years 1 to 9999 are kept.
        {at(9999, 12, 31, 23, 30), &DateTimeSelectorController::hourUp, at(9999, 12, 31, 23, 30)},
        {at(9999, 12, 31, 23, 59), &DateTimeSelectorController::minutesUp, at(9999, 12, 31, 23, 59)},
        {at(9999, 12, 1), &DateTimeSelectorController::monthUp, at(9999, 12, 1)},
        {at(9999, 1, 1), &DateTimeSelectorController::yearUp, at(9999, 1, 1)},
        {at(9998, 12, 31), &DateTimeSelectorController::yearUp, at(9999, 12, 31)},
        {at(1, 1, 1), &DateTimeSelectorController::dayDown, at(1, 1, 1)},
        {at(1, 1, 1, 0, 0), &DateTimeSelectorController::minutesDown, at(1, 1, 1, 0, 0)},
        {at(1, 1, 31), &DateTimeSelectorController::monthDown, at(1, 1, 31)},
        {at(1, 12, 31), &DateTimeSelectorController::yearDown, at(1, 12, 31)},
        {at(2, 1, 1), &DateTimeSelectorController::yearDown, at(1, 1, 1)},
    };
    // The methods are called directly, without taps. Setting the value first makes each step
    // independent of the one before.
    for (const Step &s : steps) {
        selector->setDateTime(s.from);
        (selector->*s.press)();
        EXPECT_EQ(selector->dateTime(), s.to) << selector->text().toStdString();
    }
}

// Without records the longest sleep is hidden, its label stays empty, and the chart shows zeros
// without an average.
TEST_F(TrackingScreens, StatisticsOfAnEmptyHistoryAndClosing) {
    ASSERT_TRUE(h.tap(QStringLiteral("ShowStatistics")));
    EXPECT_EQ(viewName(), "StatisticsView");
    EXPECT_EQ(text(h.find(QStringLiteral("longestSleep")), "Start"), ""); // left unfilled
    EXPECT_FALSE(shown("longestSleep"));
    for (const QVariant &v : h.property("SleepChart", "hours").toList())
        EXPECT_EQ(v.toDouble(), 0);
    EXPECT_FALSE(shown("ChartAverage"));
    ASSERT_TRUE(h.tap(QStringLiteral("StatisticsClose")));
    h.step();
    // Closing the statistics leaves no view open. It does not go back to the day list.
    EXPECT_EQ(ObjectFactory::currentView(), nullptr);
    EXPECT_EQ(h.find(QStringLiteral("StatisticsView")), nullptr);
}

// Erasing takes two taps: the button opens the question, and the history is emptied after Yes.
// Cancel has to leave the record in place.
TEST_F(TrackingScreens, ErasingAsksFirstAndLeavesTheOpenListUntilReopened) {
    store(Records{{rec(1, at(2021, 3, 14, 23), at(2021, 3, 15, 7))}});
    ASSERT_TRUE(h.tap(QStringLiteral("ShowDays")));
    ASSERT_EQ(dayRows().size(), 1);
    ASSERT_TRUE(h.tap(QStringLiteral("ResetHistory")));
    EXPECT_TRUE(shown("ConfirmReset"));
    ASSERT_TRUE(h.tap(QStringLiteral("CancelButton")));
    EXPECT_EQ(RecordsManager::GetHistory().records.size(), 1u);

    ASSERT_TRUE(h.tap(QStringLiteral("ResetHistory")));
    ASSERT_TRUE(h.tap(QStringLiteral("YesButton")));
    EXPECT_FALSE(shown("ConfirmReset"));
    EXPECT_TRUE(RecordsManager::GetHistory().records.empty());
    // The open list still has its row although the store is empty, until ShowDays reads it again.
    EXPECT_EQ(dayRows().size(), 1);
    ASSERT_TRUE(h.tap(QStringLiteral("ShowDays")));
    EXPECT_TRUE(dayRows().isEmpty());
}

TEST_F(TrackingScreens, ADamagedHistoryIsLoggedAndKept) {
    // Cut off in the middle of a time, as valid JSON up to that point.
    const QString damaged = QStringLiteral(R"({"records":[{"id":1,"startMil":"6375)");
    h.platform().prefs().setString(QStringLiteral("history"), damaged);
    // Created before the reload, because the message is logged while the day list is being read.
    testing_support::LogRecorder log;
    reload();
    EXPECT_TRUE(log.contains(
        QStringLiteral("Sleep log: reading the day list failed: stored \"history\" cannot be read")));
    EXPECT_TRUE(dayRows().isEmpty());

    // Said as such, not as an empty log.
    EXPECT_FALSE(shown("EmptyHint"));
    EXPECT_TRUE(shown("HistoryUnreadable"));
    EXPECT_EQ(h.property("HistoryUnreadable", "text").toString(),
              "The sleep history could not be read. It is kept unchanged.");

    // Going to sleep works since it does not read the history. Waking up has to append to it and
    // therefore fails.
    ASSERT_TRUE(h.tap(QStringLiteral("SleepButton")));
    ASSERT_TRUE(h.tap(QStringLiteral("WakeButton")));
    EXPECT_TRUE(log.contains(QStringLiteral("Sleep log: ending a sleep failed")));
    EXPECT_TRUE(shown("SleepGroup")); // the sleep keeps running
    EXPECT_TRUE(shown("Notice"));
    EXPECT_EQ(h.property("NoticeTitle", "text").toString(), "Not saved");
    EXPECT_EQ(h.property("NoticeDetail", "text").toString(),
              "The sleep history could not be read. It is kept unchanged.");
    EXPECT_EQ(h.platform().prefs().getString(QStringLiteral("history")), damaged);

    ASSERT_TRUE(h.tap(QStringLiteral("NewEntry")));
    ASSERT_TRUE(h.tap(QStringLiteral("SaveButton")));
    // A failed save keeps the detail view open, so what was entered is not lost.
    EXPECT_EQ(viewName(), "DetailView");
    EXPECT_EQ(h.platform().prefs().getString(QStringLiteral("history")), damaged);

    // The statistics read the same history and have to show their own message instead of empty
    // figures, again without writing anything.
    ASSERT_TRUE(h.tap(QStringLiteral("ShowStatistics")));
    EXPECT_TRUE(shown("StatisticsUnreadable"));
    EXPECT_FALSE(shown("longestSleep"));
    EXPECT_EQ(h.platform().prefs().getString(QStringLiteral("history")), damaged);
}

// The scene looks at the running sleep again as it steps, so the message must be tied to the
// change and not to each look.
TEST_F(TrackingScreens, ADamagedRunningSleepIsLoggedOnce) {
    h.platform().prefs().setString(QStringLiteral("activeRecord"), QStringLiteral("{\"startMil\":"));
    testing_support::LogRecorder log;
    // Thirty steps give a repeated message every chance to appear, and exactly one is expected.
    h.step(30);
    EXPECT_EQ(log.count(QStringLiteral("Sleep log: reading the running sleep failed")), 1);
    EXPECT_EQ(log.count(QStringLiteral("Sleep log: showing the running sleep failed")),
              0); // its label is hidden
    // Neither sleep button: the screen says the running sleep could not be read instead.
    EXPECT_FALSE(shown("SleepButton"));
    EXPECT_FALSE(shown("WakeButton"));
    EXPECT_TRUE(shown("ActiveUnreadableText"));
    EXPECT_EQ(h.platform().prefs().getString(QStringLiteral("activeRecord")), "{\"startMil\":");
}

// A running sleep that cannot be read is offered for discarding, behind a confirmation; once
// discarded the screen is awake and a new sleep can start.
TEST_F(TrackingScreens, ADamagedRunningSleepCanBeDiscardedAfterAsking) {
    // Four kinds of damage: text that is cut off, a time stored as a number, a text that is no
    // time although the JSON is valid, and an array in place of a record. All have to lead to the
    // same screen.
    for (const char *damaged : {R"({"startMil":)", R"({"startMil":63751444200000})",
                                R"({"startMil":"gestern"})", R"(["not a record"])"}) {
        SCOPED_TRACE(damaged);
        // The text is changed behind the running scene, and the next step has to notice it.
        h.platform().prefs().setString(QStringLiteral("activeRecord"), QString::fromLatin1(damaged));
        h.step();
        EXPECT_FALSE(shown("AwakeGroup"));
        EXPECT_FALSE(shown("SleepGroup"));
        ASSERT_TRUE(shown("ActiveUnreadableGroup"));
        EXPECT_EQ(h.property("ActiveUnreadableText", "text").toString(),
                  "The running sleep could not be read.");

        ASSERT_TRUE(h.tap(QStringLiteral("DiscardRunningSleep")));
        EXPECT_TRUE(shown("ConfirmReset"));
        ASSERT_TRUE(h.tap(QStringLiteral("CancelButton")));
        h.step();
        // Cancel leaves the damaged text exactly as it was and the offer on screen.
        EXPECT_EQ(h.platform().prefs().getString(QStringLiteral("activeRecord")), damaged);
        EXPECT_TRUE(shown("ActiveUnreadableGroup"));

        ASSERT_TRUE(h.tap(QStringLiteral("DiscardRunningSleep")));
        shot("sleep-log-discard.png");
        ASSERT_TRUE(h.tap(QStringLiteral("YesButton")));
        // Discarding stores an empty object, which reads as a record with default values and so as
        // not sleeping.
        EXPECT_EQ(h.platform().prefs().getString(QStringLiteral("activeRecord")), "{}");
        EXPECT_FALSE(shown("ActiveUnreadableGroup"));
        EXPECT_TRUE(shown("AwakeGroup"));
    }
    now = at(2021, 3, 15, 13, 0);
    ASSERT_TRUE(h.tap(QStringLiteral("SleepButton")));
    EXPECT_TRUE(shown("SleepGroup"));
    EXPECT_EQ(RecordManager::getActiveTimeRecord().startMil, mil(now));
    // A running sleep that reads is never discarded, even when asked.
    const auto screens = h.window().contentItem()->findChildren<TrackingViewController *>();
    ASSERT_EQ(screens.size(), 1);
    // The method is called directly because the discard button is not shown while the sleep reads
    // well. The check therefore has to be in the method itself.
    screens[0]->onDiscardActiveRecord();
    EXPECT_EQ(RecordManager::getActiveTimeRecord().startMil, mil(now));
    EXPECT_TRUE(shown("SleepGroup"));
}

// A record counter that cannot be read stops every new record ("Not saved" and why) until it is
// repaired, after asking; then the sleep is stored with the id after the highest stored one.
TEST_F(TrackingScreens, ACounterThatCannotBeReadIsSaidAndCanBeRepaired) {
    // The highest id is stored first, so a repair that went by the last record would continue with
    // 2 instead of 5.
    store(Records{
        {rec(4, at(2021, 3, 12, 23), at(2021, 3, 13, 7)), rec(1, at(2021, 3, 13, 23), at(2021, 3, 14, 7))}});
    h.platform().prefs().setString(QStringLiteral("UniqueId"), QStringLiteral("sieben"));
    h.step();
    EXPECT_TRUE(shown("CounterUnreadable"));
    now = at(2021, 3, 14, 23, 0);
    // Starting a sleep needs no number, so the damaged counter is first felt on waking up.
    ASSERT_TRUE(h.tap(QStringLiteral("SleepButton")));
    now = at(2021, 3, 15, 7, 0);
    ASSERT_TRUE(h.tap(QStringLiteral("WakeButton")));
    EXPECT_TRUE(shown("SleepGroup"));
    EXPECT_EQ(h.property("NoticeTitle", "text").toString(), "Not saved");
    EXPECT_EQ(h.property("NoticeDetail", "text").toString(),
              "The record counter could not be read. It is kept unchanged.");

    // Without this the tap below would aim at the place the button had before the banner moved it.
    settle(); // the banner took its place in the layout
    ASSERT_TRUE(h.tap(QStringLiteral("RepairCounter")));
    ASSERT_TRUE(h.tap(QStringLiteral("CancelButton")));
    EXPECT_EQ(h.platform().prefs().getString(QStringLiteral("UniqueId")), "sieben");
    ASSERT_TRUE(h.tap(QStringLiteral("RepairCounter")));
    shot("sleep-log-repair-counter.png");
    ASSERT_TRUE(h.tap(QStringLiteral("YesButton")));
    EXPECT_EQ(h.platform().prefs().getString(QStringLiteral("UniqueId")), "5");
    EXPECT_FALSE(shown("CounterUnreadable"));
    // The repair also takes away the "Not saved" message, which no longer applies.
    EXPECT_FALSE(shown("Notice"));

    // The sleep that could not be ended is still running, so a second tap stores it with its
    // original start and the id 5.
    ASSERT_TRUE(h.tap(QStringLiteral("WakeButton")));
    EXPECT_TRUE(shown("AwakeGroup"));
    EXPECT_EQ(RecordsManager::GetHistory().records.back(), rec(5, at(2021, 3, 14, 23), at(2021, 3, 15, 7)));
}

// A change the store does not commit shows "Not saved", and the screen goes on showing what is
// stored, also after a restart.
TEST_F(TrackingScreens, AChangeThatIsNotCommittedShowsNotSavedAndTheStoredState) {
    store(Records{{rec(1, at(2021, 3, 13, 23), at(2021, 3, 14, 7))}});
    const QString history = h.platform().prefs().getString(QStringLiteral("history"));
    // Works on the harness's data directory, so it affects the same store the scene writes to.
    // Writes fail between fail() and clear().
    tracking_test::FailingStore failing(h.dataDir());
    ASSERT_TRUE(failing.isOpen());
    // Checks the message and the unchanged history, then waits until the message is gone. Without
    // the wait, a message left from one action could pass for the message of the next.
    auto expectNotSaved = [&](const char *action) {
        EXPECT_TRUE(shown("Notice")) << action;
        EXPECT_EQ(h.property("NoticeTitle", "text").toString(), "Not saved") << action;
        EXPECT_EQ(h.property("NoticeDetail", "text").toString(),
                  "The change could not be written; what is shown is what is stored.")
            << action;
        EXPECT_EQ(h.platform().prefs().getString(QStringLiteral("history")), history) << action;
        shot("sleep-log-not-saved.png");
        // The extra tenth of a second goes just past the time the message stays.
        h.advance(TrackingViewController::NoticeSeconds + 0.1);
        EXPECT_FALSE(shown("Notice")) << action;
    };

    ASSERT_TRUE(failing.fail("*"));
    ASSERT_TRUE(h.tap(QStringLiteral("SleepButton")));
    expectNotSaved("going to sleep");
    EXPECT_TRUE(shown("AwakeGroup"));
    // The failed start must not remain readable as a pending value either: the key is still
    // absent.
    EXPECT_FALSE(h.platform().prefs().hasKey(QStringLiteral("activeRecord")));

    // Writes work for this one action, so that a running sleep exists for the failed wake-up that
    // follows.
    failing.clear();
    now = at(2021, 3, 14, 23, 0);
    ASSERT_TRUE(h.tap(QStringLiteral("SleepButton")));
    EXPECT_FALSE(shown("Notice"));
    ASSERT_TRUE(failing.fail("*"));
    now = at(2021, 3, 15, 7, 0);
    ASSERT_TRUE(h.tap(QStringLiteral("WakeButton")));
    expectNotSaved("waking up");
    EXPECT_TRUE(shown("SleepGroup")); // the sleep keeps running

    ASSERT_TRUE(h.tap(QStringLiteral("ResetHistory")));
    ASSERT_TRUE(h.tap(QStringLiteral("YesButton")));
    expectNotSaved("erasing the history");

    ASSERT_TRUE(h.tap(QStringLiteral("NewEntry")));
    ASSERT_TRUE(h.tap(QStringLiteral("SaveButton")));
    expectNotSaved("saving a new entry");
    EXPECT_EQ(viewName(), "DetailView"); // the entry stays open to try again

    // Reopened from the list so that the view holds a stored record. Delete and edit below are
    // both tried on it.
    ASSERT_TRUE(h.tap(QStringLiteral("ShowDays")));
    ASSERT_EQ(dayRows().size(), 1);
    ASSERT_TRUE(h.tap(dayRows()[0]));
    ASSERT_TRUE(h.tap(rows("SleepElementContainer", "SleepElement")[0]));
    ASSERT_TRUE(h.tap(rows("RecordContainer", "Record")[0]));
    ASSERT_TRUE(h.tap(QStringLiteral("DeleteButton")));
    expectNotSaved("deleting a record");
    // As with a failed save, the view stays open, which lets the edit be tried next on the same
    // record.
    EXPECT_EQ(viewName(), "DetailView");
    tapBelow("StartDateTimeSelector", "DayDown");
    ASSERT_TRUE(h.tap(QStringLiteral("SaveButton")));
    expectNotSaved("editing a record");

    failing.clear();
    restart();
    // The start was written while the store worked and the failed wake-up did not clear it, so the
    // sleep is running after the restart too.
    EXPECT_TRUE(shown("SleepGroup"));
    EXPECT_EQ(h.platform().prefs().getString(QStringLiteral("history")), history);
    EXPECT_EQ(dayRows().size(), 1);
}

// Ten years of history: the day list makes the rows on screen, not one per day.
TEST_F(TrackingScreens, ALongHistoryMakesOnlyTheVisibleRows) {
    Records history;
    // One night of eight hours per day. The first begins on 1 January 2011 and is listed under the
    // 2nd, and the last, with d = 3649, begins on 28 December 2020.
    for (int d = 0; d < 3650; ++d) {
        const DateTime night = at(2011, 1, 1, 23).plus({d * TimeSpan::TicksPerDay});
        history.records.push_back(rec(d + 1, night, night.plus({8 * TimeSpan::TicksPerHour})));
    }
    store(history);
    ASSERT_TRUE(h.tap(QStringLiteral("ShowDays")));
    auto *list = h.find(QStringLiteral("DayContainer"));
    // The count is that of the list's entries, not of the row items made for them, which are
    // checked next.
    EXPECT_EQ(list->property("count").toInt(), 3650);
    const auto visible = dayRows();
    // The bounds are loose because the number of rows depends on the window height and on rows
    // made just outside the view.
    EXPECT_GE(visible.size(), 4);
    EXPECT_LE(visible.size(), 20);
    EXPECT_EQ(text(visible[0], "DayLabel"), "29.12.2020");

    // Scrolled to the end, the rows there are made and show the first days.
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    h.step(2);
    const auto last = dayRows();
    EXPECT_LE(last.size(), 20);
    // The rows come in child order, which says nothing about their place on screen, so the first
    // day is searched among all of them.
    bool firstDayShown = false;
    for (QQuickItem *row : last)
        firstDayShown |= text(row, "DayLabel") == "02.01.2011";
    EXPECT_TRUE(firstDayShown);

    // One page up, the rows that come into view are ones that just left it below, reused.
    list->setProperty("contentY", list->property("contentY").toReal() - list->height());
    h.step(2);
    QQuickItem *reused = nullptr;
    for (QQuickItem *row : dayRows()) {
        // The position is taken relative to the list. A row counts if it lies fully inside,
        // because a tap on one that is partly cut off could miss.
        const QPointF top = row->mapToItem(list, QPointF(0, 0));
        // The same item pointer in both sets means the row was reused and not made anew.
        if (last.contains(row) && top.y() >= 0 && top.y() + row->height() <= list->height())
            reused = row;
    }
    // The rest of the test needs a reused row. Without one it would prove nothing, so it stops.
    ASSERT_NE(reused, nullptr);
    // A tap on it opens the day it shows now, not the one it was made for.
    const QString day = text(reused, "DayLabel");
    ASSERT_TRUE(h.tap(reused));
    EXPECT_EQ(viewName(), "DayView");
    EXPECT_EQ(text(h.find(QStringLiteral("DayElement")), "DayLabel"), day);
}

// The step after the tap lets the scene change take place before the active scene is read.
TEST_F(TrackingScreens, BackLeavesForTheStartMenu) {
    ASSERT_TRUE(h.tap(QStringLiteral("BackButton")));
    h.step();
    EXPECT_EQ(toolkit::SceneManager::activeSceneIndex(), 1);
}
