/*
 * Tests the holiday subscription from iCalendar text to the labels the calendar shows. The first
 * test parses a fixed text into a map of days; the second takes the same text through the whole
 * path, where the address is set, Refresh() stores a copy, Load() makes it available and the
 * source setting decides which labels appear.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QFile>
#include <QTemporaryDir>

#include "platform/platform.h"
#include "support/qt_printers.h"
#include "sync/holiday_feed.h"
#include "todo/holiday.h"

using davsync::HolidayFeed;
using todo::Holiday;

namespace {

// Three cases: a yearly day that began in 2020, a span from 28 to 30 September 2026 whose DTEND is
// the day after, and a single day without DTEND that falls on the last day of that span.
const QByteArray kHolidays =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Region//Holidays//EN\r\n"
    "BEGIN:VEVENT\r\nUID:h1\r\nSUMMARY:Founding Day\r\nDTSTART;VALUE=DATE:20200312\r\n"
    "DTEND;VALUE=DATE:20200313\r\nRRULE:FREQ=YEARLY\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:h2\r\nSUMMARY:Harvest days\r\nDTSTART;VALUE=DATE:20260928\r\n"
    "DTEND;VALUE=DATE:20261001\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:h3\r\nSUMMARY:Market\r\nDTSTART;VALUE=DATE:20260930\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

} // namespace

// Repeating and multi-day all-day events become the days they cover; two on one day share it.
TEST(HolidayFeed, EventsBecomeDays) {
    const auto days = HolidayFeed::Parse(kHolidays, QDate(2025, 1, 1), QDate(2027, 12, 31));
    EXPECT_EQ(days.value(QDate(2025, 3, 12)), QStringLiteral("Founding Day"));
    EXPECT_EQ(days.value(QDate(2027, 3, 12)), QStringLiteral("Founding Day"));
    // The yearly rule does produce this day, so its absence shows that the range limits the
    // result.
    EXPECT_FALSE(days.contains(QDate(2024, 3, 12))); // before the range asked for
    EXPECT_FALSE(days.contains(QDate(2025, 3, 13)));
    EXPECT_EQ(days.value(QDate(2026, 9, 28)), QStringLiteral("Harvest days"));
    EXPECT_EQ(days.value(QDate(2026, 9, 30)), QStringLiteral("Harvest days / Market"));
    EXPECT_FALSE(days.contains(QDate(2026, 10, 1))); // DTEND is not part of it
    EXPECT_TRUE(HolidayFeed::Parse("junk", QDate(2025, 1, 1), QDate(2027, 1, 1)).isEmpty());
}

// The calendar's label by the source setting: built-in (the default) ignores the subscription.
TEST(HolidayFeed, SourceSettingChoosesTheLabels) {
    QTemporaryDir dir;
    auto platform = std::make_unique<platform::Platform>(platform::Folders::under(dir.path()), false);
    const QString file = dir.filePath(QStringLiteral("region.ics"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kHolidays);
    }
    platform->prefs().setString(HolidayFeed::kUrl, file);
    // Starts as a non-empty text, so the empty result asserted below proves that the callback ran,
    // and did so before Refresh() returned.
    QString result = QStringLiteral("not called");
    HolidayFeed::Refresh(platform->http(), true, [&](const QString &why) { result = why; });
    ASSERT_EQ(result, QString());
    HolidayFeed::Load();
    // The yearly event falls on 12 March of any year from 2020 on, so the current year keeps the
    // test independent of the date it runs.
    const int year = QDate::currentDate().year();
    const QDate founding(year, 3, 12), newYear(year, 1, 1);
    // The comma operator sets the source first, so the label read after it is the built-in one.
    const QString builtInNewYear = (Holiday::source = Holiday::Source::BuiltIn, Holiday::GetHoliday(newYear));
    ASSERT_FALSE(builtInNewYear.isEmpty());
    EXPECT_EQ(Holiday::GetHoliday(founding), QString());
    // With 1 the subscription replaces the built-in labels, so New Year has none; with 2 both sets
    // show.
    ASSERT_TRUE(HolidayFeed::SetSource(1));
    EXPECT_EQ(Holiday::GetHoliday(founding), QStringLiteral("Founding Day"));
    EXPECT_EQ(Holiday::GetHoliday(newYear), QString());
    ASSERT_TRUE(HolidayFeed::SetSource(2));
    EXPECT_EQ(Holiday::GetHoliday(founding), QStringLiteral("Founding Day"));
    EXPECT_EQ(Holiday::GetHoliday(newYear), builtInNewYear);
    // The stored copy survives a restart; a broken new one is not kept.
    EXPECT_TRUE(QFile::exists(HolidayFeed::StoredPath()));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a calendar");
    }
    // The result is still empty from the first refresh, so a non-empty text now must be the reason
    // for this refusal.
    HolidayFeed::Refresh(platform->http(), true, [&](const QString &why) { result = why; });
    EXPECT_FALSE(result.isEmpty());
    HolidayFeed::Load();
    EXPECT_EQ(Holiday::GetHoliday(founding), QStringLiteral("Founding Day"));
    // Holiday::Subscribed is static and would otherwise outlast this test and its temporary
    // folder.
    HolidayFeed::SetSource(0);
    Holiday::Subscribed = nullptr;
}
