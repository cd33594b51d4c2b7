#pragma once

#include <QString>

#include "tracking/date_time.h"
#include "tracking/record.h"

namespace tracking {

// The texts the sleep log shows. "Padded" parts are decimal integers filled on the left with '0'
// to two characters (7 gives "07", 123 stays "123", -5 stays "-5").
class TimeRecordUtility {
public:
    // End (or now while the record has no end) minus start, in milliseconds.
    static double DurationInMiliSec(const Record &timeRecord);
    // "07h 05min 09sec": hours 0-23 (whole days are not shown), minutes, seconds of that span.
    static QString DurationAsString(const Record &timeRecord);
    // "08:15:30": hours modulo 24, minutes modulo 60, seconds modulo 60 of a millisecond count;
    // a negative count keeps its sign in each part.
    static QString MiliSecToDuration(double totalSleepTime);
    // "05.03.2021 07:04" (year unpadded).
    static QString DateTimeToString(DateTime dateTime);
    // "05.03.2021".
    static QString DateTimeToDateString(DateTime dateTime);
    // "07:04", 24-hour clock.
    static QString DateTimeToTimeString(DateTime dateTime);
    // Four log lines: the duration, the start, the end and the record's JSON.
    static void logTimeRecord(const Record &timeRecord);

    // The span DurationInMiliSec measures.
    static TimeSpan Duration(const Record &timeRecord);
    static QString pad(long long value);
};

} // namespace tracking
