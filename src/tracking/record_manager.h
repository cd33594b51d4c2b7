#pragma once

#include <optional>

#include "tracking/date_time.h"
#include "tracking/record.h"

namespace tracking {

// The running sleep ("activeRecord" in the preference store) and look-ups in the history. Nothing
// is kept in memory: each operation reads the store and writes back what it changed. An operation
// whose stored text cannot be read throws RecordError and writes nothing; a write that is not
// committed throws SaveError and leaves the store as it was.
class RecordManager {
public:
    static constexpr const char *ActiveRecordKey = "activeRecord";
    static constexpr const char *EmptyActiveRecord = "{}";

    // The stored active record; the empty record when none is stored. A running record whose start
    // is no time counts as unreadable (RecordError).
    static Record getActiveTimeRecord();
    static void resetActiveTimeRecord();
    static std::optional<Record> getById(std::int32_t id);
    // The first record of the history with the strictly longest span; none for an empty history.
    static std::optional<Record> getLongestSleepRecord();
    static TimeSpan getTimeSpan(const Record &record);
    // Puts timeRecord in place of every history record with its id and stores the history.
    static void update(const Record &timeRecord);
    // Sets the active record's start to now (a second start replaces the first).
    static void startRecording();
    // Ends the running sleep now and moves it into the history with the next id; does nothing
    // while no sleep runs.
    static void endRecording();
    static std::string CurrentDateTimeToMilSecs();
};

} // namespace tracking
