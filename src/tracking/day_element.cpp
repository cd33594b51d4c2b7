#include "tracking/day_element.h"

#include "tracking/time_record_utility.h"

namespace tracking {
namespace {

constexpr TimeSpan kSleepGap{2 * TimeSpan::TicksPerHour}; // a shorter gap keeps one sleep element
constexpr int kDayStartsAtHour = 18; // evening hour from which a start counts for the next day

} // namespace

QString DayElement::GetDate() const {
    return TimeRecordUtility::DateTimeToDateString(date);
}

double DayElement::GetTotalSleepTime() const {
    double total = 0;
    for (const SleepElement &s : sleepElements)
        total += s.GetTotalSleepTime();
    return total;
}

DateTime DayElement::setCurrentDate(const Record &record) const {
    const DateTime start = record.getStartDateTime();
    return start.hour() >= kDayStartsAtHour ? start.plus({TimeSpan::TicksPerDay}) : start;
}

bool DayElement::isSameDay(const Record &record) const {
    return !hasDate() || isSameDay(record.getStartDateTime());
}

bool DayElement::isSameDay(DateTime start) const {
    if (!hasDate())
        return true;
    const DateTime midnight = date.datePart();
    // The lower bound is inclusive: a start at exactly 18:00 belongs to the next day (setCurrentDate),
    // so it must be accepted by that day's window as well.
    return midnight.plus({-(24 - kDayStartsAtHour) * TimeSpan::TicksPerHour}) <= start &&
           start < midnight.plus({kDayStartsAtHour * TimeSpan::TicksPerHour});
}

void DayElement::addRecord(const Record &record) {
    const DateTime start = record.getStartDateTime();
    // A record without end runs until now, as its duration does.
    const DateTime end = record.endMil.empty() ? Clock::now() : record.getEndDateTime();
    addRecord(record, start, end);
}

void DayElement::addRecord(const Record &record, DateTime start, DateTime end) {
    if (sleepElements.empty()) {
        sleepElements.emplace_back().addRecord(record);
        date = start.hour() >= kDayStartsAtHour ? start.plus({TimeSpan::TicksPerDay}) : start;
        return;
    }
    const std::vector<Record> &last = sleepElements.back().records;
    if (last.empty() || last.back().getStartDateTime().plus({-kSleepGap.ticks}) < end)
        sleepElements.back().addRecord(record);
    else
        sleepElements.emplace_back().addRecord(record);
}

} // namespace tracking
