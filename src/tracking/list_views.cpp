// The sleep log's list views: the day list, one day, and one run of sleeps with its records.
#include "tracking/list_views.h"

#include <QQuickItem>

#include "toolkit/objects.h"
#include "tracking/failure_log.h"
#include "tracking/object_factory.h"
#include "tracking/records_manager.h"
#include "tracking/row_controllers.h"

namespace tracking {

// ---- DayOverviewController ----

void DayOverviewController::Awake() {
    findContainer(QStringLiteral("DayContainer"));
    // The list is read again each time the view becomes active.
    connect(item(), &QQuickItem::visibleChanged, this, [this] {
        // Until started() holds, the first read is left to Start.
        if (item()->isVisible() && started())
            reload();
    });
}

QString DayOverviewController::historyUnreadableText() {
    return HistoryUnreadableText;
}

void DayOverviewController::Start() {
    reload();
}

void DayOverviewController::reload() {
    // The list is emptied before the read, and the lambda assigns only once GetDayElements has
    // returned. A read that throws therefore leaves an empty list, not the days of the previous
    // read.
    elements.clear();
    const bool unreadable =
        !guarded("reading the day list", [this] { elements = RecordsManager::GetDayElements(); });
    // The signal goes out only when the state flips: two failed reads in a row notify once.
    if (unreadable != m_historyUnreadable) {
        m_historyUnreadable = unreadable;
        emit historyUnreadableChanged();
    }
    // m_model holds its own copy of elements, so a changed vector reaches the rows only through
    // resetModel.
    invalidate();
    refresh();
}

void DayOverviewController::addElement(int index, QQuickItem *row) {
    if (auto *c = toolkit::getComponent<DayElementController>(row)) {
        const DayElement &day = elements[std::size_t(index)];
        // The handler captures a copy of the day, because the next reload empties the vector that
        // the reference points into.
        c->bind(day, [day] { ObjectFactory::createDayView(day); });
    }
}

// ---- DayDetailViewController ----

void DayDetailViewController::Awake() {
    findContainer(QStringLiteral("SleepElementList/SleepElementContainer"));
    dayElemetUi = toolkit::getComponent<DayElementController>(findPath(item(), QStringLiteral("DayElement")));
}

// Needs Awake to have run, since that is where dayElemetUi is found; before that, or without a
// "DayElement" item, the header is skipped and only the list is filled.
void DayDetailViewController::configure(const DayElement &day) {
    dayElement = day;
    if (dayElemetUi)
        dayElemetUi->configure(day, [] { ObjectFactory::createDayList(); });
    elements = day.sleepElements;
    invalidate();
}

void DayDetailViewController::addElement(int index, QQuickItem *row) {
    // The day goes along with the sleep because the sleep view needs it for its own header row.
    if (auto *c = toolkit::getComponent<SleepElementController>(row))
        c->bind(dayElement, elements[std::size_t(index)], true);
}

// ---- SleepDetailViewController ----

void SleepDetailViewController::Awake() {
    findContainer(QStringLiteral("RecordList/RecordContainer"));
    dayElemetUi = toolkit::getComponent<DayElementController>(findPath(item(), QStringLiteral("DayElement")));
    sleepElementUi =
        toolkit::getComponent<SleepElementController>(findPath(item(), QStringLiteral("SleepElement")));
}

void SleepDetailViewController::configure(const DayElement &day, const SleepElement &sleep) {
    dayElement = day;
    sleepElement = sleep;
    // The tap handler keeps its own copy of the day, as createDayView replaces the very view this
    // controller belongs to.
    if (dayElemetUi)
        dayElemetUi->configure(day, [day] { ObjectFactory::createDayView(day); });
    // The flag is false for this header row, while the rows of a day's list pass true.
    if (sleepElementUi)
        sleepElementUi->configure(day, sleep, false);
    elements = sleep.records;
    invalidate();
}

void SleepDetailViewController::addElement(int index, QQuickItem *row) {
    if (auto *c = toolkit::getComponent<RecordController>(row))
        c->bind(elements[std::size_t(index)], true);
}

} // namespace tracking
