#pragma once

#include <vector>

#include "tracking/date_time.h"
#include "tracking/record.h"

namespace tracking {

// Records that follow each other with gaps of less than two hours: one sleep, whose records are its
// phases (latest start first). Several records mean the sleeper woke up in between.
class SleepElement {
public:
    DateTime start; // not set by any operation: the clock's zero
    DateTime end;   // likewise
    std::vector<Record> records;

    SleepElement() = default;

    int GetSleepPhaseCount() const { return int(records.size()); }
    const std::vector<Record> &GetRecords() const { return records; }
    void addRecord(const Record &record) { records.push_back(record); }
    // The sum of the records' durations, in milliseconds.
    double GetTotalSleepTime() const;
};

} // namespace tracking
