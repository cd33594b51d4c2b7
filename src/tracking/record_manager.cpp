#include "tracking/record_manager.h"

#include "tracking/preference_text.h"
#include "tracking/records_manager.h"

namespace tracking {

Record RecordManager::getActiveTimeRecord() {
    try {
        Record active = recordFromJson(readPreference(ActiveRecordKey, EmptyActiveRecord));
        // A running sleep whose start is no time could never be ended into the history.
        if (active.isTracking())
            (void)active.getStartDateTime();
        return active;
    } catch (const RecordError &e) {
        throw RecordError(std::string("stored \"activeRecord\" cannot be read: ") + e.what(),
                          ActiveRecordKey);
    }
}

void RecordManager::resetActiveTimeRecord() {
    writePreference(ActiveRecordKey, EmptyActiveRecord);
}

std::optional<Record> RecordManager::getById(std::int32_t id) {
    for (Record &r : RecordsManager::GetHistory().records)
        if (r.id == id)
            return std::move(r);
    return std::nullopt;
}

std::optional<Record> RecordManager::getLongestSleepRecord() {
    Records history = RecordsManager::GetHistory();
    if (history.records.empty())
        return std::nullopt;
    std::size_t longest = 0;
    TimeSpan longestSpan = getTimeSpan(history.records[0]);
    for (std::size_t i = 1; i < history.records.size(); ++i) {
        const TimeSpan span = getTimeSpan(history.records[i]);
        if (span > longestSpan) { // ties keep the earlier record
            longest = i;
            longestSpan = span;
        }
    }
    return std::move(history.records[longest]);
}

TimeSpan RecordManager::getTimeSpan(const Record &record) {
    return record.getEndDateTime() - record.getStartDateTime();
}

void RecordManager::update(const Record &timeRecord) {
    Records history = RecordsManager::GetHistory();
    for (Record &r : history.records)
        if (r.id == timeRecord.id)
            r = timeRecord;
    RecordsManager::updateHistory(history);
}

void RecordManager::startRecording() {
    Record active = getActiveTimeRecord();
    active.startMil = CurrentDateTimeToMilSecs();
    writePreference(ActiveRecordKey, toJson(active));
}

void RecordManager::endRecording() {
    Record active = getActiveTimeRecord();
    if (!active.isTracking())
        return;
    active.endMil = CurrentDateTimeToMilSecs();
    // The counter, the history and the running sleep change together: a kill or a failed commit
    // leaves the sleep running and the history without it, or the sleep stored and ended, never the
    // sleep stored and still running. A history that cannot be read stops here.
    PreferenceWrites writes;
    RecordsManager::save(active, writes);
    writes.set(ActiveRecordKey, toJson(Record{}));
    writes.commit();
}

std::string RecordManager::CurrentDateTimeToMilSecs() {
    return Record::toDateTimeMil(Clock::now());
}

} // namespace tracking
