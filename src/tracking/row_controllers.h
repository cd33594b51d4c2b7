#pragma once

#include <functional>
#include <optional>

#include <QPointer>
#include <QQuickItem>

#include "toolkit/behaviour.h"
#include "tracking/day_element.h"
#include "tracking/record.h"

namespace tracking {

// The row of one day: its sleep count, date and total. A tap calls onClick.
class DayElementController : public toolkit::Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    using toolkit::Behaviour::Behaviour;

    DayElement dayElement;
    std::function<void()> onClick;

    // The row shows `day` (its labels too, for a row outside a list); bind only takes the element,
    // for a row of a list, whose labels its model's roles fill.
    void configure(const DayElement &day, std::function<void()> onClickAction);
    void bind(const DayElement &day, std::function<void()> onClickAction);
    // The toolkit's pointer click on the row.
    Q_INVOKABLE void onPointerClick();

protected:
    void Awake() override;

private:
    QPointer<QQuickItem> sleepUnits; // "Sleep Units"
    QPointer<QQuickItem> date;       // "DayLabel"
    QPointer<QQuickItem> duration;   // "SleepDuration"
};

// The row of one sleep element: from-to times, wake-ups and total. An interactable row opens the
// sleep view on a tap; a header row does nothing.
class SleepElementController : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(bool interactable READ isInteractable NOTIFY configured)
    QML_ELEMENT

public:
    using toolkit::Behaviour::Behaviour;

    SleepElement sleepElement;
    DayElement dayElement;
    bool interactable = false;

    bool isInteractable() const { return interactable; }
    void configure(const DayElement &day, const SleepElement &sleep, bool isInteractable);
    void bind(const DayElement &day, const SleepElement &sleep, bool isInteractable);
    Q_INVOKABLE void onPointerClick();

signals:
    void configured();

protected:
    void Awake() override;

private:
    QPointer<QQuickItem> fromTo;     // "FromTo"
    QPointer<QQuickItem> sleepUnits; // "Sleep Units"
    QPointer<QQuickItem> duration;   // "Duration"
};

// The row of one record: start, end and duration. An interactable row opens the detail view.
class RecordController : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(bool interactable READ isInteractable NOTIFY configured)
    QML_ELEMENT

public:
    using toolkit::Behaviour::Behaviour;

    std::optional<Record> record;
    bool interactable = false;

    bool isInteractable() const { return interactable; }
    // The labels "Start", "End", "Duration" (and "Date", the start's day) are looked up here.
    void configure(const Record &timeRecord, bool isInteractable);
    void bind(const Record &timeRecord, bool isInteractable);
    Q_INVOKABLE void onPointerClick();

signals:
    void configured();
};

} // namespace tracking
