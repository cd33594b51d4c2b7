#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tracking/date_time.h"

namespace tracking {

// A stored text that cannot be read (a time text that is no number, JSON of the wrong shape). The
// operation that needed it stops; callers log the message. storedKey names the preference key
// whose text could not be read, when one did.
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    RecordError(const std::string &message, const char *storedKey)
        : std::runtime_error(message), m_storedKey(storedKey) {}

    const char *storedKey() const { return m_storedKey; }

private:
    const char *m_storedKey = nullptr;
};

// One sleep period. Times are kept in their text form: milliseconds since 0001-01-01 00:00:00
// local time, as written by toDateTimeMil; an empty text means "not set".
class Record {
public:
    std::int32_t id = 0; // 0 until the record is stored
    std::string startMil;
    std::string endMil;
    std::string hint; // the user's note, UTF-8

    Record() = default;
    Record(std::int32_t id, std::string startMil, std::string endMil, std::string hint);

    // Id 0, start and end at the current time (two readings of the clock), no note.
    static Record NewTimeRecord();

    DateTime getStartDateTime() const { return toDateTime(startMil); }
    DateTime getEndDateTime() const { return toDateTime(endMil); }

    // Reads the time text form: a number of milliseconds ('.' or ',' as decimal separator), rounded
    // to the nearest millisecond (halves away from zero) and added to 0001-01-01 00:00:00. Throws
    // RecordError for a text that is no number or lies outside the years 1 to 9999.
    static DateTime toDateTime(std::string_view miliSec);
    // Writes the time text form: ticks x 0.0001 in the general format with at most 15 significant
    // digits and the device's decimal separator; whole numbers have no decimal part.
    static std::string toDateTimeMil(DateTime dateTime);
    // The number in a time text, without the range check (RecordError when it is no number).
    static double parseMilliseconds(std::string_view miliSec);

    void SetStartDate(DateTime dateTime) { startMil = toDateTimeMil(dateTime); }
    void SetEndDate(DateTime dateTime) { endMil = toDateTimeMil(dateTime); }

    // -1 when this record starts later than obj, 1 when earlier, 0 when at the same time: sorting
    // with it puts the latest start first. Throws RecordError when a start is no number.
    int CompareTo(const Record &obj) const;

    bool isNewRecord() const { return id == 0; }
    bool isTracking() const { return !startMil.empty(); }

    bool operator==(const Record &) const = default;
};

// The history: every finished record in stored order.
class Records {
public:
    std::vector<Record> records;

    bool operator==(const Records &) const = default;
};

// Compact JSON, members in this order: {"id":0,"startMil":"","endMil":"","hint":""}.
std::string toJson(const Record &record);
// {"records":[...]}.
std::string toJson(const Records &history);
// Missing members take their defaults ("{}" is the empty record); anything else that is not of the
// expected shape throws RecordError naming what is wrong.
Record recordFromJson(std::string_view json);
Records recordsFromJson(std::string_view json);

} // namespace tracking
