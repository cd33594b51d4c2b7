// Runs with TZ=Asia/Tokyo with the reminder tests: see CMakeLists.txt.

#include <gtest/gtest.h>

#include <QQuickItem>

#include "notification_fixture.h"
#include "reminders/date_time_picker.h"
#include "support/scene_harness.h"

using reminders::DateTimePicker;
using testing_support::LogRecorder;

namespace {

// Puts a picker on an item in a real window, with its time an hour after the fixture's clock. The
// base SetUp must run first, because the picker's start registers a channel with the service. The
// properties are set before attachTo, so they are in place when the harness steps.
class DateTimePickerTest : public reminders_testing::NotificationFixture {
protected:
    void SetUp() override {
        NotificationFixture::SetUp();
        item = new QQuickItem(harness.window().contentItem());
        item->setObjectName(QStringLiteral("DateTimePickerDemo"));
        // A plain QObject with a dynamic "text" property is enough, since the picker reads the
        // description by property name. The item is its parent and deletes it.
        input = new QObject(item);
        input->setProperty("text", QStringLiteral("Concrete pour at gate 3"));
        picker = new DateTimePicker;
        picker->setProperty("descriptionInput", QVariant::fromValue(input));
        picker->setProperty("pickedDateTime", picked);
        picker->attachTo(item);
        harness.step(); // Start registers the channel
    }
    testing_support::SceneHarness harness;
    const QDateTime picked = QDateTime::fromMSecsSinceEpoch(kStartMs).addSecs(3600); // an hour ahead
    QQuickItem *item = nullptr;
    QObject *input = nullptr;
    DateTimePicker *picker = nullptr;
};

} // namespace

TEST_F(DateTimePickerTest, SetSchedulesTheDescriptionAtThePickedTimeAndHidesThePicker) {
    EXPECT_TRUE(service->channel(QStringLiteral("Chanel_id")).has_value());
    // Endenter copies the input's text into the picker's description. set() schedules that copy,
    // so this call has to come first.
    picker->Endenter();
    EXPECT_EQ(picker->description(), QStringLiteral("Concrete pour at gate 3"));
    picker->set();
    EXPECT_FALSE(item->isVisible());

    pollAt(picked.toMSecsSinceEpoch() - 1000);
    EXPECT_TRUE(server->shown().empty());
    pollAt(picked.toMSecsSinceEpoch() + 500);
    // The picker makes one notification, not the pair that AndroidSamp makes, and gives it the
    // number 0.
    ASSERT_EQ(server->shown().size(), 1u);
    EXPECT_EQ(server->shown()[0].summary, QStringLiteral("TO DO ACTIVITIES"));
    EXPECT_EQ(server->shown()[0].body, QStringLiteral("Concrete pour at gate 3"));
    EXPECT_EQ(server->shown()[0].hints.value(QStringLiteral("x-vextorn-number")).toInt(), 0);
}

TEST_F(DateTimePickerTest, SetNotificationUsesItsIdAndLogsTheSeconds) {
    LogRecorder log;
    // The title and label are fixed and the description is not used, so Endenter isn't needed. The
    // clock stands at kStartMs exactly, so the hour gives 3600 in the log.
    picker->SetNotification(12);
    EXPECT_TRUE(log.contains(QStringLiteral("SetUpLocalSet id:12 labelNotification 3600")));
    EXPECT_TRUE(item->isVisible()); // only set() hides the picker
    pollAt(picked.toMSecsSinceEpoch() + 500);
    ASSERT_EQ(server->shown().size(), 1u);
    EXPECT_EQ(server->shown()[0].summary, QStringLiteral("Vextorn"));
    EXPECT_EQ(server->shown()[0].body, QStringLiteral("Notification"));
    EXPECT_EQ(server->shown()[0].hints.value(QStringLiteral("x-vextorn-number")).toInt(), 12);
}
