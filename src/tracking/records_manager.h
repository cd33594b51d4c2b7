#pragma once

#include <cstdint>
#include <vector>

#include "tracking/day_element.h"
#include "tracking/preference_text.h"
#include "tracking/record.h"

namespace tracking {

// The history of finished records ("history", JSON) and the id counter ("UniqueId") in the
// preference store. Nothing is kept in memory. An operation whose stored text cannot be read
// throws RecordError and writes nothing, so a damaged history is never replaced; one whose write
// is not committed throws SaveError and leaves the store as it was.
class RecordsManager {
public:
    static constexpr const char *HistoryKey = "history";
    static constexpr const char *UniqueIdKey = "UniqueId";
    static constexpr const char *EmptyHistory = "{\"records\":[]}";

    static Records GetHistory();
    static Records GetReverseHistory();
    // Latest start first (Record::CompareTo); records with equal starts keep their stored order.
    static Records GetReverseHistorySortedByDay();
    // The history grouped into days, latest day first; no empty days are made.
    static std::vector<DayElement> GetDayElements();
    // Gives the record the next id when it has none (id 0; the caller's record receives it once
    // stored), appends it and stores the history; the counter and the history in one commit.
    static void save(Record &record);
    // The same writes added to a batch the caller commits (the id is given to record at once).
    static void save(Record &record, PreferenceWrites &writes);
    // Appends the record as it is (no id is given) and stores the history.
    static void updateHistory(const Record &record);
    static void updateHistory(const Records &history);
    // Keeps the records whose id differs from record.id. (The operation's name, "delete", is a
    // keyword in C++.)
    static void Delete(const Record &record);
    // Stores an empty history; the id counter continues.
    static void resetHistory();
    // The stored counter (1 when missing); the counter moves on by one.
    static std::int32_t GetNextId();
    // Whether the stored counter can be read (missing counts as readable: it starts at 1).
    static bool isNextIdReadable();
    // A counter that cannot be read is set to continue after the highest id of the history; true
    // when it was. A readable counter is left as it is (false); a history that cannot be read
    // throws RecordError and nothing is written.
    static bool repairNextId();

private:
    // The stored counter, checked, without moving it.
    static std::int32_t storedNextId();
};

} // namespace tracking
