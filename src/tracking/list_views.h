#pragma once

#include <vector>

#include <QPointer>

#include "toolkit/behaviour.h"
#include "tracking/abstrac_list_controller.h"
#include "tracking/day_element.h"
#include "tracking/list_models.h"
#include "tracking/record.h"

namespace tracking {

class DayElementController;
class SleepElementController;

// The day list: every day of the history, latest first, read from the store each time the view
// becomes active. A tap on a day opens its day view.
class DayOverviewController : public AbstracListController {
    Q_OBJECT
    // The stored history could not be read: the list is empty, and the history is kept as it is.
    Q_PROPERTY(bool historyUnreadable READ historyUnreadable NOTIFY historyUnreadableChanged)
    Q_PROPERTY(QString historyUnreadableText READ historyUnreadableText CONSTANT)
    QML_ELEMENT

public:
    using AbstracListController::AbstracListController;

    std::vector<DayElement> elements;
    bool historyUnreadable() const { return m_historyUnreadable; }
    static QString historyUnreadableText();

signals:
    void historyUnreadableChanged();

protected:
    void Awake() override;
    void Start() override;
    int elementCount() const override { return int(elements.size()); }
    QAbstractItemModel *model() override { return &m_model; }
    void resetModel() override { m_model.setElements(elements); }
    void addElement(int index, QQuickItem *row) override;

private:
    void reload();
    bool m_historyUnreadable = false;
    DayListModel m_model;
};

// One day: its row as a header (a tap goes back to the day list) and its sleep elements.
class DayDetailViewController : public AbstracListController {
    Q_OBJECT
    QML_ELEMENT

public:
    using AbstracListController::AbstracListController;

    DayElement dayElement;
    std::vector<SleepElement> elements;

    void configure(const DayElement &day);

protected:
    void Awake() override;
    int elementCount() const override { return int(elements.size()); }
    QAbstractItemModel *model() override { return &m_model; }
    void resetModel() override { m_model.setElements(elements); }
    void addElement(int index, QQuickItem *row) override;

private:
    QPointer<DayElementController> dayElemetUi; // header row "DayElement"
    SleepListModel m_model;
};

// One sleep element: the day row (a tap opens that day), the sleep row and the sleep's records.
class SleepDetailViewController : public AbstracListController {
    Q_OBJECT
    QML_ELEMENT

public:
    using AbstracListController::AbstracListController;

    DayElement dayElement;
    SleepElement sleepElement;
    std::vector<Record> elements;
    QPointer<QQuickItem> prevView; // not used

    void configure(const DayElement &day, const SleepElement &sleep);

protected:
    void Awake() override;
    int elementCount() const override { return int(elements.size()); }
    QAbstractItemModel *model() override { return &m_model; }
    void resetModel() override { m_model.setElements(elements); }
    void addElement(int index, QQuickItem *row) override;

private:
    QPointer<DayElementController> dayElemetUi;      // header row "DayElement"
    QPointer<SleepElementController> sleepElementUi; // header row "SleepElement"
    RecordListModel m_model;
};

// A marker behaviour on list objects; it does nothing.
class ListController : public toolkit::Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    using toolkit::Behaviour::Behaviour;
};

} // namespace tracking
