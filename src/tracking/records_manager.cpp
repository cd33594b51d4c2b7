/*
 * Keeps the sleep history as one JSON text and the id counter as one decimal text, both read
 * afresh from the preference store. Saving and deleting load the whole history, change that copy
 * and write it back whole, so parsing fails before any write. Grouping into days builds on the
 * sorted history, because it needs the records of a day next to each other. Ids come from a
 * checked read that does not move the counter; whoever takes an id also has to write the following
 * value.
 */
#include "tracking/records_manager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <numeric>

namespace tracking {

Records RecordsManager::GetHistory() {
    try {
        return recordsFromJson(readPreference(HistoryKey, EmptyHistory));
    } catch (const RecordError &e) {
        throw RecordError(std::string("stored \"history\" cannot be read: ") + e.what(), HistoryKey);
    }
}

Records RecordsManager::GetReverseHistory() {
    Records history = GetHistory();
    std::reverse(history.records.begin(), history.records.end());
    return history;
}

Records RecordsManager::GetReverseHistorySortedByDay() {
    Records history = GetHistory();
    // Each start is read once (CompareTo would read both texts at every comparison).
    std::vector<double> starts;
    starts.reserve(history.records.size());
    for (const Record &r : history.records)
        starts.push_back(Record::parseMilliseconds(r.startMil));
    // Positions are sorted instead of records: starts 10, 30, 20 give the order 1, 2, 0, and each
    // record is then moved just once.
    std::vector<std::size_t> order(history.records.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return starts[a] > starts[b]; });
    Records sorted;
    sorted.records.reserve(order.size());
    for (std::size_t i : order)
        sorted.records.push_back(std::move(history.records[i]));
    return sorted;
}

std::vector<DayElement> RecordsManager::GetDayElements() {
    const Records sorted = GetReverseHistorySortedByDay();
    std::vector<DayElement> days;
    DayElement current;
    // The clock is read once, so all records without an end are measured up to the same moment.
    const DateTime now = Clock::now();
    for (const Record &r : sorted.records) {
        const DateTime start = r.getStartDateTime();
        const DateTime end = r.endMil.empty() ? now : r.getEndDateTime();
        // The count keeps the empty element from before the first record out of the result.
        if (!current.isSameDay(start) && current.GetSleepCount() > 0) {
            days.push_back(std::move(current));
            current = DayElement();
        }
        current.addRecord(r, start, end);
    }
    // No later record closes the last day, so it is added here; an empty history gives an empty
    // list.
    if (current.GetSleepCount() > 0)
        days.push_back(std::move(current));
    return days;
}

void RecordsManager::save(Record &record) {
    // Working on a copy keeps the caller's id at 0 when the commit throws, so a retry asks for an
    // id again.
    Record stored = record;
    PreferenceWrites writes;
    save(stored, writes);
    writes.commit();
    record.id = stored.id;
}

void RecordsManager::save(Record &record, PreferenceWrites &writes) {
    // The history is read first: when it cannot be read, not even the id counter moves.
    Records history = GetHistory();
    // With a stored counter of 7 the record gets id 7 and the batch sets the counter to 8. A
    // record that already has an id is appended with it and replaces nothing.
    if (record.id == 0) {
        record.id = storedNextId();
        writes.set(UniqueIdKey, std::to_string(record.id + 1));
    }
    history.records.push_back(record);
    writes.set(HistoryKey, toJson(history));
}

void RecordsManager::updateHistory(const Record &record) {
    Records history = GetHistory();
    history.records.push_back(record);
    updateHistory(history);
}

void RecordsManager::updateHistory(const Records &history) {
    writePreference(HistoryKey, toJson(history));
}

void RecordsManager::Delete(const Record &record) {
    Records history = GetHistory();
    // Every record with this id goes; when none matches, the same history is written back.
    std::erase_if(history.records, [&](const Record &r) { return r.id == record.id; });
    updateHistory(history);
}

void RecordsManager::resetHistory() {
    updateHistory(Records{});
}

std::int32_t RecordsManager::GetNextId() {
    const std::int32_t id = storedNextId();
    writePreference(UniqueIdKey, std::to_string(id + 1));
    return id;
}

// Only RecordError means "unreadable"; other exceptions pass through to the caller.
bool RecordsManager::isNextIdReadable() {
    try {
        storedNextId();
        return true;
    } catch (const RecordError &) {
        return false;
    }
}

bool RecordsManager::repairNextId() {
    if (isNextIdReadable())
        return false;
    const Records history = GetHistory();
    // Starting at 0 makes an empty history continue at 1; a highest id of 7 gives 8.
    std::int32_t highest = 0;
    for (const Record &r : history.records)
        highest = std::max(highest, r.id);
    // The value written below must stay under INT32_MAX, or storedNextId would refuse it again.
    if (highest >= INT32_MAX - 1)
        throw RecordError("the history holds the highest id there is; the counter cannot continue",
                          HistoryKey);
    // Ids handed out before the history was last erased are gone with their records, so counting
    // on from the highest stored id gives no record an id another record has.
    writePreference(UniqueIdKey, std::to_string(highest + 1));
    return true;
}

std::int32_t RecordsManager::storedNextId() {
    const std::string text = readPreference(UniqueIdKey, "1");
    long long value = 0;
    // The wide type lets values beyond 32 bits reach the range check. Comparing end with the
    // text's end refuses "12x", and the upper limit means id + 1 cannot overflow in the callers.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value >= INT32_MAX)
        throw RecordError("stored \"UniqueId\" cannot be read: \"" + text + "\" is not a usable id",
                          UniqueIdKey);
    return std::int32_t(value);
}

} // namespace tracking
