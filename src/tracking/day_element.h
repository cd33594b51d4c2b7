#pragma once

#include <vector>

#include <QString>

#include "tracking/date_time.h"
#include "tracking/record.h"
#include "tracking/sleep_element.h"

namespace tracking {

// One day of the sleep log: the records that start from 18:00 of the day before until 18:00 of the
// day, so that a night counts for the morning on which it ends. Sleep elements are latest first.
class DayElement {
public:
    DateTime date; // only the date part counts; year 1 (the clock's zero) until a record is added
    std::vector<SleepElement> sleepElements;

    DayElement() = default;
    explicit DayElement(DateTime date) : date(date) {}

    // "15.03.2021".
    QString GetDate() const;
    int GetSleepCount() const { return int(sleepElements.size()); }
    // The sum over all records, in milliseconds.
    double GetTotalSleepTime() const;
    const std::vector<SleepElement> &GetSleepElements() const { return sleepElements; }

    // Records arrive latest start first. A record joins the last sleep element when it ends less
    // than two hours before that element's earliest start; otherwise it opens a new sleep element.
    void addRecord(const Record &record);
    // The day a record belongs to: the day after its start when it starts at 18:00 or later.
    DateTime setCurrentDate(const Record &record) const;
    // A day without date accepts every record; otherwise the record's start must lie in
    // [midnight - 6 h, midnight + 18 h) of the day.
    bool isSameDay(const Record &record) const;

    bool hasDate() const { return date.year() != 1; }

    // addRecord with the record's times already read (the grouping reads each text once).
    void addRecord(const Record &record, DateTime start, DateTime end);
    bool isSameDay(DateTime start) const;
};

} // namespace tracking
