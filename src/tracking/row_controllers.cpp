// The rows of the sleep log's lists: a day, a run of sleeps, one record.
#include "tracking/row_controllers.h"

#include "shell/item_text.h"
#include "toolkit/objects.h"
#include "tracking/failure_log.h"
#include "tracking/object_factory.h"
#include "tracking/time_record_utility.h"

namespace tracking {
namespace {

QQuickItem *label(QQuickItem *root, const char *name) {
    return toolkit::Objects::findBelow(root, QLatin1String(name));
}

} // namespace

// ---- DayElementController ----

void DayElementController::Awake() {
    sleepUnits = label(item(), "Sleep Units");
    date = label(item(), "DayLabel");
    duration = label(item(), "SleepDuration");
}

void DayElementController::configure(const DayElement &day, std::function<void()> onClickAction) {
    dayElement = day;
    onClick = std::move(onClickAction);
    guarded("showing a day", [&] {
        shell::ItemText::set(sleepUnits, QString::number(day.GetSleepCount()));
        shell::ItemText::set(date, TimeRecordUtility::DateTimeToDateString(day.date));
        shell::ItemText::set(duration, TimeRecordUtility::MiliSecToDuration(day.GetTotalSleepTime()));
    });
}

void DayElementController::onPointerClick() {
    if (onClick)
        onClick();
}

// ---- SleepElementController ----

void SleepElementController::Awake() {
    fromTo = label(item(), "FromTo");
    sleepUnits = label(item(), "Sleep Units");
    duration = label(item(), "Duration");
}

void SleepElementController::configure(const DayElement &day, const SleepElement &sleep,
                                       bool isInteractable) {
    dayElement = day;
    sleepElement = sleep;
    interactable = isInteractable;
    emit configured();
    guarded("showing a sleep", [&] {
        const int records = sleep.GetSleepPhaseCount();
        // The wake-ups inside the sleep.
        shell::ItemText::set(sleepUnits, records >= 2 ? QString::number(records - 1) : QString());
        shell::ItemText::set(duration, TimeRecordUtility::MiliSecToDuration(sleep.GetTotalSleepTime()));
        if (records > 0)
            shell::ItemText::set(
                fromTo, TimeRecordUtility::DateTimeToTimeString(sleep.records.back().getStartDateTime()) +
                            QStringLiteral(" - ") +
                            TimeRecordUtility::DateTimeToTimeString(sleep.records.front().getEndDateTime()));
    });
}

void SleepElementController::onPointerClick() {
    if (interactable)
        ObjectFactory::createSleepView(dayElement, sleepElement);
}

// ---- RecordController ----

void RecordController::configure(const Record &timeRecord, bool isInteractable) {
    record = timeRecord;
    interactable = isInteractable;
    emit configured();
    guarded("showing a record", [&] {
        shell::ItemText::set(label(item(), "Start"),
                             TimeRecordUtility::DateTimeToTimeString(timeRecord.getStartDateTime()));
        shell::ItemText::set(label(item(), "End"),
                             TimeRecordUtility::DateTimeToTimeString(timeRecord.getEndDateTime()));
        shell::ItemText::set(label(item(), "Duration"), TimeRecordUtility::DurationAsString(timeRecord));
        shell::ItemText::set(label(item(), "Date"),
                             TimeRecordUtility::DateTimeToDateString(timeRecord.getStartDateTime()));
    });
}

void RecordController::onPointerClick() {
    if (interactable && record)
        ObjectFactory::createDetailView(record);
}

} // namespace tracking
