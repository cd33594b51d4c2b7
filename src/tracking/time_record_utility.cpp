/*
 * Turns records, millisecond totals and clock times into the texts of the sleep log. Texts and
 * totals of a record start from Duration, which measures up to the current time while the end is
 * empty, so repeated calls then give growing values. The formatters share pad for their
 * two-character parts; only the year goes without it.
 */
#include "tracking/time_record_utility.h"

#include <cmath>

#include "toolkit/log.h"

namespace tracking {

QString TimeRecordUtility::pad(long long value) {
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

TimeSpan TimeRecordUtility::Duration(const Record &timeRecord) {
    const DateTime end = timeRecord.endMil.empty() ? Clock::now() : timeRecord.getEndDateTime();
    return end - timeRecord.getStartDateTime();
}

double TimeRecordUtility::DurationInMiliSec(const Record &timeRecord) {
    return Duration(timeRecord).TotalMilliseconds();
}

QString TimeRecordUtility::DurationAsString(const Record &timeRecord) {
    const TimeSpan span = Duration(timeRecord);
    return QStringLiteral("%1h %2min %3sec").arg(pad(span.Hours()), pad(span.Minutes()), pad(span.Seconds()));
}

// Each part is taken from the full total, not from the remainder of the larger one: 5,025,000 ms
// is 1.39 h, 83.75 min and 5,025 s, which gives "01:23:45". Whole days drop out, so 25 hours read
// "01:00:00".
QString TimeRecordUtility::MiliSecToDuration(double totalSleepTime) {
    // fmod keeps the sign of the dividend; the casts truncate towards zero.
    const auto hours = static_cast<long long>(std::fmod(totalSleepTime / 3'600'000.0, 24.0));
    const auto minutes = static_cast<long long>(std::fmod(totalSleepTime / 60'000.0, 60.0));
    const auto seconds = static_cast<long long>(std::fmod(totalSleepTime / 1'000.0, 60.0));
    return QStringLiteral("%1:%2:%3").arg(pad(hours), pad(minutes), pad(seconds));
}

QString TimeRecordUtility::DateTimeToString(DateTime dateTime) {
    return DateTimeToDateString(dateTime) + QLatin1Char(' ') + DateTimeToTimeString(dateTime);
}

QString TimeRecordUtility::DateTimeToDateString(DateTime dateTime) {
    int y = 0, m = 0, d = 0;
    dateTime.date().getDate(&y, &m, &d);
    return QStringLiteral("%1.%2.%3").arg(pad(d), pad(m), QString::number(y));
}

QString TimeRecordUtility::DateTimeToTimeString(DateTime dateTime) {
    return QStringLiteral("%1:%2").arg(pad(dateTime.hour()), pad(dateTime.minute()));
}

void TimeRecordUtility::logTimeRecord(const Record &timeRecord) {
    using toolkit::Log;
    // The JSON comes last, so a time that throws while being read ends the method before the raw
    // record is logged.
    Log::info(DurationAsString(timeRecord));
    Log::info(DateTimeToString(timeRecord.getStartDateTime()));
    Log::info(DateTimeToString(timeRecord.getEndDateTime()));
    Log::info(QString::fromStdString(toJson(timeRecord)));
}

} // namespace tracking
