// Makes the sleep log's views and rows from their templates, one view at a time.
#include "tracking/object_factory.h"

#include <QCoreApplication>

#include "toolkit/log.h"
#include "toolkit/objects.h"
#include "toolkit/templates.h"
#include "tracking/list_views.h"
#include "tracking/row_controllers.h"
#include "tracking/view_controllers.h"

namespace tracking {
namespace {

// Hidden at once, destroyed once the current handler has returned (a view is often replaced from a
// tap on one of its own rows).
void destroySoon(QQuickItem *item) {
    // Hiding happens now, so the old view is not seen beside its replacement while it waits to be
    // destroyed.
    toolkit::Objects::setActive(item, false);
    // The queued call runs from the event loop, after the tap handler has left the stack. The
    // application is the context object, so the call does not depend on the item, and the QPointer
    // turns null if the item is gone by then.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [p = QPointer<QQuickItem>(item)] { toolkit::Objects::destroy(p); },
        Qt::QueuedConnection);
}

// A null item gives null without a message here. A template that lacks the behaviour is logged,
// and callers then skip configuring it.
template <class T> T *behaviourOf(QQuickItem *item, const char *templateName) {
    if (!item)
        return nullptr;
    T *b = toolkit::getComponent<T>(item);
    if (!b)
        toolkit::Log::error(
            QStringLiteral("Template '%1' carries no %2")
                .arg(QLatin1String(templateName), QLatin1String(T::staticMetaObject.className())));
    return b;
}

} // namespace

QQuickItem *ObjectFactory::replaceView(const char *templateName) {
    // s_currentView is a QPointer, so a view that was destroyed elsewhere reads as null and is not
    // destroyed again.
    if (s_currentView)
        destroySoon(s_currentView);
    // Cleared before the canvas is looked up: if "Canvas" is missing, currentView() gives null and
    // not the view that is about to be destroyed.
    s_currentView = nullptr;
    QQuickItem *canvas = toolkit::Objects::find(QStringLiteral("Canvas"));
    if (!canvas) {
        toolkit::Log::error(QStringLiteral("Sleep log: no object \"Canvas\" for the view %1")
                                .arg(QLatin1String(templateName)));
        return nullptr;
    }
    s_currentView = toolkit::Templates::instantiate(QLatin1String(templateName), canvas);
    return s_currentView;
}

QQuickItem *ObjectFactory::createDayList() {
    return replaceView("DayList");
}

// dayElement may be the copy held by a tap handler of the view being replaced. The delayed
// destruction in destroySoon keeps it alive until configure has copied it; destroying the old view
// at once would leave the reference dangling.
QQuickItem *ObjectFactory::createDayView(const DayElement &dayElement) {
    QQuickItem *view = replaceView("DayView");
    // The view is returned even when it carries no controller, so a non-null result does not prove
    // that it was configured.
    if (auto *c = behaviourOf<DayDetailViewController>(view, "DayView"))
        c->configure(dayElement);
    return view;
}

QQuickItem *ObjectFactory::createSleepView(const DayElement &dayElement, const SleepElement &sleepElement) {
    QQuickItem *view = replaceView("SleepView");
    if (auto *c = behaviourOf<SleepDetailViewController>(view, "SleepView"))
        c->configure(dayElement, sleepElement);
    return view;
}

QQuickItem *ObjectFactory::createDetailView(const std::optional<Record> &record) {
    QQuickItem *view = replaceView("DetailView");
    if (auto *c = behaviourOf<DetailViewController>(view, "DetailView"))
        c->configure(record);
    return view;
}

// Like the day list, this view is given no data here.
QQuickItem *ObjectFactory::createStatisticsView() {
    return replaceView("StatisticsView");
}

// Unlike the views, a row does not touch s_currentView, so several can exist at once. The handler
// copies the element because the tap comes after the caller's reference may have ended.
DayElementController *ObjectFactory::createDayElement(const DayElement &element, QQuickItem *container) {
    auto *c = behaviourOf<DayElementController>(
        toolkit::Templates::instantiate(QStringLiteral("DayElement"), container), "DayElement");
    if (c)
        c->configure(element, [element] { ObjectFactory::createDayView(element); });
    return c;
}

SleepElementController *ObjectFactory::createSleepElement(const DayElement &dayElement,
                                                          const SleepElement &sleepElement,
                                                          QQuickItem *container) {
    auto *c = behaviourOf<SleepElementController>(
        toolkit::Templates::instantiate(QStringLiteral("SleepElement"), container), "SleepElement");
    // Passes true as for a row in a day's list, where a tap opens the sleep.
    if (c)
        c->configure(dayElement, sleepElement, true);
    return c;
}

RecordController *ObjectFactory::createRecord(const Record &record, QQuickItem *parent) {
    auto *c = behaviourOf<RecordController>(toolkit::Templates::instantiate(QStringLiteral("Record"), parent),
                                            "Record");
    if (c)
        c->configure(record, true);
    return c;
}

} // namespace tracking
