#include <ctime>

#include <QDateTime>

#include <gtest/gtest.h>

#include "local_zone.h"
#include "todo/date_time_reader.h"
#include "todo/date_time_text.h"

using todo::DateTimeReader;
using todo::DateTimeText;

namespace {

QString describe(const std::optional<QDateTime> &dt) {
    if (!dt)
        return QStringLiteral("nothing");
    return QStringLiteral("%1 offset %2 dst %3 instant %4 time zone kind %5")
        .arg(dt->toString(Qt::ISODate))
        .arg(dt->offsetFromUtc())
        .arg(dt->isDaylightTime())
        .arg(dt->toMSecsSinceEpoch())
        .arg(int(dt->timeSpec()));
}

} // namespace

// Every day from 1940 to 2060, at the times of day where offsets change (and a few more), in
// zones with daylight saving (changed at different hours, with war-time double summer time in
// London) and one with a half-hour offset and none: the reader gives exactly the QDateTime that the
// wall-clock fields make, on the days the offset holds and across every change.
TEST(DateTimeReader, GivesWhatQDateTimeGivesOnEveryDayFrom1940To2060) {
    const QTime times[] = {QTime(0, 0, 0),  QTime(0, 59, 59), QTime(1, 30, 0), QTime(2, 0, 0),
                           QTime(2, 30, 0), QTime(3, 0, 0),   QTime(3, 30, 0), QTime(4, 0, 0),
                           QTime(12, 0, 0), QTime(23, 59, 59)};
    const struct {
        const char *zone;
        int julyOffset; // seconds east of UTC at 2000-07-01 12:00, to show the zone is in force
    } zones[] = {{"America/New_York", -4 * 3600}, {"Europe/London", 3600}, {"Asia/Kolkata", 19800}};
    for (const auto &z : zones) {
        LocalZone local(z.zone);
        ASSERT_EQ(QDateTime(QDate(2000, 7, 1), QTime(12, 0)).offsetFromUtc(), z.julyOffset) << z.zone;
        DateTimeReader reader;
        int compared = 0, differing = 0;
        QString first;
        for (QDate d(1940, 1, 1); d <= QDate(2060, 12, 31); d = d.addDays(1)) {
            for (const QTime &t : times) {
                const QString text = QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(),
                                                       d.day(), t.hour(), t.minute(), t.second());
                const std::optional<QDateTime> fast = reader.Parse(text);
                const QDateTime made(d, t);
                const std::optional<QDateTime> expected =
                    made.isValid() ? std::optional<QDateTime>(made) : std::nullopt;
                ++compared;
                const bool same =
                    fast.has_value() == expected.has_value() &&
                    (!fast || (fast->date() == expected->date() && fast->time() == expected->time() &&
                               fast->timeSpec() == expected->timeSpec() &&
                               fast->toMSecsSinceEpoch() == expected->toMSecsSinceEpoch() &&
                               fast->isDaylightTime() == expected->isDaylightTime()));
                if (!same) {
                    if (differing++ == 0)
                        first = QStringLiteral("%1: %2, expected %3")
                                    .arg(text, describe(fast), describe(expected));
                }
            }
        }
        EXPECT_EQ(differing, 0) << z.zone << " of " << compared << "; first " << qPrintable(first);
        EXPECT_EQ(compared, 44196 * 10) << z.zone;
    }
}

// A text of another form, or naming no real date, gives nothing, as Parse does.
TEST(DateTimeReader, RefusesWhatParseRefuses) {
    DateTimeReader reader;
    for (const char *text :
         {"", "2023-02-29 07:08:09", "2024-2-29 07:08:09", "2024-02-29T07:08:09", "2024-02-29 24:00:00",
          "2024-02-29 07:60:00", "0000-01-01 00:00:00", "2100-02-29 12:00:00", "1900-02-29 12:00:00",
          "2024-04-31 12:00:00", "2024-00-10 12:00:00", "2024-13-01 12:00:00", "2024-01-00 12:00:00",
          "2024-01-01 12:00:60", "+024-01-01 12:00:00", "2024-01-01 12:00:0x", "2024-01-01 12:00:00 ",
          "2024-01-01  2:00:00", "２０２４-01-01 12:00:00"}) {
        EXPECT_FALSE(reader.Parse(QString::fromUtf8(text)).has_value()) << text;
        EXPECT_FALSE(DateTimeText::Parse(QString::fromUtf8(text)).has_value()) << text;
    }
    // Leap days where the calendar has them, in and out of the years read through the zone data.
    for (const char *text :
         {"2000-02-29 12:00:00", "2024-02-29 12:00:00", "1600-02-29 12:00:00", "2400-02-29 12:00:00"}) {
        const std::optional<QDateTime> read = reader.Parse(QString::fromUtf8(text));
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_EQ(read, DateTimeText::Parse(QString::fromUtf8(text))) << text;
    }
    EXPECT_EQ(reader.Parse(u"2000-02-29 12:00:00"), QDateTime(QDate(2000, 2, 29), QTime(12, 0)));
    EXPECT_EQ(reader.Parse(u"0001-01-01 00:00:00"), DateTimeText::MinValue());
    EXPECT_EQ(reader.Parse(u"9999-12-31 23:59:59"), QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)));
}
