#include "tracking/record_manager.h"

#include "tracking/preference_text.h"
#include "tracking/records_manager.h"

namespace tracking {

Record RecordManager::getActiveTimeRecord() {
    try {
        return recordFromJson(readPreference(ActiveRecordKey, EmptyActiveRecord));
    } catch (const RecordError &e) {
        throw RecordError(std::string("stored \"activeRecord\" cannot be read: ") + e.what());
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
    // A history that cannot be read stops here, and the sleep keeps running.
    RecordsManager::save(active);
    writePreference(ActiveRecordKey, toJson(Record{}));
}

std::string RecordManager::CurrentDateTimeToMilSecs() {
    return Record::toDateTimeMil(Clock::now());
}

} // namespace tracking
