/*
 * Adds up the record durations of a sleep; an open record counts up to now.
 */
#include "tracking/sleep_element.h"

#include "tracking/time_record_utility.h"

namespace tracking {

double SleepElement::GetTotalSleepTime() const {
    double total = 0;
    for (const Record &r : records)
        total += TimeRecordUtility::DurationInMiliSec(r);
    return total;
}

} // namespace tracking
