// The rows of the sleep log's lists: a day, a run of sleeps, one record.
#include "tracking/row_controllers.h"

#include "shell/item_text.h"
#include "toolkit/objects.h"
#include "tracking/failure_log.h"
#include "tracking/list_models.h"
#include "tracking/object_factory.h"

namespace tracking {
namespace {

QQuickItem *label(QQuickItem *root, const char *name) {
    return toolkit::Objects::findBelow(root, QLatin1String(name));
}

} // namespace

// ---- DayElementController ----

void DayElementController::Awake() {
    // The labels are looked up once, so Awake has to run before configure can fill them. QPointer
    // turns null when an item is destroyed, which leaves no dangling pointer here.
    sleepUnits = label(item(), "Sleep Units");
    date = label(item(), "DayLabel");
    duration = label(item(), "SleepDuration");
}

void DayElementController::bind(const DayElement &day, std::function<void()> onClickAction) {
    dayElement = day;
    onClick = std::move(onClickAction);
}

void DayElementController::configure(const DayElement &day, std::function<void()> onClickAction) {
    // The day and the action are taken before any text is made, so a tap still works when making
    // the texts fails.
    bind(day, std::move(onClickAction));
    guarded("showing a day", [&] {
        const DayRowTexts t = DayRowTexts::of(day);
        shell::ItemText::set(sleepUnits, t.sleepUnits);
        shell::ItemText::set(date, t.date);
        shell::ItemText::set(duration, t.duration);
    });
}

void DayElementController::onPointerClick() {
    // Calling an empty std::function would throw, so a row without an action ignores the tap.
    if (onClick)
        onClick();
}

// ---- SleepElementController ----

void SleepElementController::Awake() {
    fromTo = label(item(), "FromTo");
    sleepUnits = label(item(), "Sleep Units");
    duration = label(item(), "Duration");
}

void SleepElementController::bind(const DayElement &day, const SleepElement &sleep, bool isInteractable) {
    dayElement = day;
    sleepElement = sleep;
    interactable = isInteractable;
    // Lets QML bindings on interactable read the value again, since bind may be called repeatedly
    // for one row.
    emit configured();
}

void SleepElementController::configure(const DayElement &day, const SleepElement &sleep,
                                       bool isInteractable) {
    bind(day, sleep, isInteractable);
    guarded("showing a sleep", [&] {
        const SleepRowTexts t = SleepRowTexts::of(sleep);
        shell::ItemText::set(sleepUnits, t.sleepUnits);
        shell::ItemText::set(duration, t.duration);
        // A sleep without records has no first or last time to show; the label then keeps its
        // previous text.
        if (sleep.GetSleepPhaseCount() > 0)
            shell::ItemText::set(fromTo, t.fromTo);
    });
}

void SleepElementController::onPointerClick() {
    // Passes on the copies taken by bind, so the list's own elements need not outlive the call
    // that bound them.
    if (interactable)
        ObjectFactory::createSleepView(dayElement, sleepElement);
}

// ---- RecordController ----

void RecordController::bind(const Record &timeRecord, bool isInteractable) {
    record = timeRecord;
    interactable = isInteractable;
    emit configured();
}

void RecordController::configure(const Record &timeRecord, bool isInteractable) {
    bind(timeRecord, isInteractable);
    // This controller stores no labels in Awake, so they are looked up on each call and configure
    // does not depend on Awake having run.
    guarded("showing a record", [&] {
        const RecordRowTexts t = RecordRowTexts::of(timeRecord);
        shell::ItemText::set(label(item(), "Start"), t.start);
        shell::ItemText::set(label(item(), "End"), t.end);
        shell::ItemText::set(label(item(), "Duration"), t.duration);
        shell::ItemText::set(label(item(), "Date"), t.date);
    });
}

void RecordController::onPointerClick() {
    // Until the first bind there is no record, and a tap does nothing.
    if (interactable && record)
        ObjectFactory::createDetailView(record);
}

} // namespace tracking
