#pragma once

#include <QPointer>
#include <QQuickItem>

#include "toolkit/behaviour.h"

namespace tracking {

// The base of the list views: keeps the rows under `container` in step with the view's elements.
// Every frame, when currentSize differs from the number of elements, the rows are made anew.
//
// The container is a ListView and gets its rows lazily: its model becomes the number of elements
// (which drops the old rows), and each delegate asks fillSlot(index, slot) for its row when the list
// shows it, so a history of years makes only the rows on screen.
class AbstracListController : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    QML_ELEMENT
    QML_UNCREATABLE("AbstracListController is a base class")

public:
    using toolkit::Behaviour::Behaviour;

    QQuickItem *container() const { return m_container; }
    int currentSize() const { return m_currentSize; }
    // The number of rows made (the elements at the last refresh).
    int count() const { return m_currentSize < 0 ? 0 : m_currentSize; }

    // Called by a ListView delegate: makes the row of element `index` inside slot.
    Q_INVOKABLE void fillSlot(int index, QQuickItem *slot);

signals:
    void countChanged();

protected:
    // Finds the container at the child path below this behaviour's object.
    void findContainer(const QString &childPath);
    // Makes the rows again on the next refresh, also when the number of elements stays the same.
    void invalidate() { m_currentSize = -1; }
    void Update() override { refresh(); }
    void refresh();

    virtual int elementCount() const = 0;
    // Makes the row for element `index` under parent.
    virtual void addElement(int index, QQuickItem *parent) = 0;

private:
    QPointer<QQuickItem> m_container;
    int m_currentSize = -1; // -1 until the first refresh, so an empty list is refreshed too
};

// A child object by path below root: the first segment anywhere below root (depth first), the
// others as direct children.
QQuickItem *findPath(QQuickItem *root, const QString &path);

} // namespace tracking
