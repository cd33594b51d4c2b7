#pragma once

#include <optional>

#include <QPointer>
#include <QQuickItem>

#include "tracking/day_element.h"
#include "tracking/record.h"

namespace tracking {

class DayElementController;
class SleepElementController;
class RecordController;

// Makes the tracking screen's views and rows from their templates. At most one view is shown: each
// view-making operation first destroys the current view, then places the new one under the object
// named "Canvas". Row-making operations leave the current view alone.
class ObjectFactory {
public:
    static QQuickItem *currentView() { return s_currentView; }

    static QQuickItem *createDayList();
    static QQuickItem *createDayView(const DayElement &dayElement);
    static QQuickItem *createSleepView(const DayElement &dayElement, const SleepElement &sleepElement);
    // With no record the detail view opens empty and ignores its actions.
    static QQuickItem *createDetailView(const std::optional<Record> &record);
    static QQuickItem *createStatisticsView();

    // Rows: the template "DayElement", "SleepElement" or "Record" under the given parent, configured
    // as a row of a list: a tap opens the day, the sleep or the record.
    static DayElementController *createDayElement(const DayElement &element, QQuickItem *container);
    static SleepElementController *
    createSleepElement(const DayElement &dayElement, const SleepElement &sleepElement, QQuickItem *container);
    static RecordController *createRecord(const Record &record, QQuickItem *parent);

private:
    static QQuickItem *replaceView(const char *templateName);
    static inline QPointer<QQuickItem> s_currentView;
};

} // namespace tracking
