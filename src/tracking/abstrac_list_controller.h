#pragma once

#include <QAbstractItemModel>
#include <QPointer>
#include <QQuickItem>

#include "toolkit/behaviour.h"

namespace tracking {

// The base of the list views: keeps the rows of `container` in step with the view's elements.
// Every frame, when currentSize differs from the number of elements, the rows are made anew.
//
// The container is a ListView over `model`, a snapshot of the elements (list_models.h) whose roles
// the rows bind; the view makes and reuses rows only for what is on screen, so a history of years
// costs the rows in view. A row made or reused for element i calls bindRow(i, row), which hands that
// element to the row's behaviour, so a tap on the row acts on its own element.
class AbstracListController : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QAbstractItemModel *model READ model CONSTANT)
    QML_ELEMENT
    QML_UNCREATABLE("AbstracListController is a base class")

public:
    using toolkit::Behaviour::Behaviour;

    QQuickItem *container() const { return m_container; }
    int currentSize() const { return m_currentSize; }
    // The number of rows made (the elements at the last refresh).
    int count() const { return m_currentSize < 0 ? 0 : m_currentSize; }

    virtual QAbstractItemModel *model() = 0;
    // Called by a row when the list makes or reuses it for element `index`.
    Q_INVOKABLE void bindRow(int index, QQuickItem *row);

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
    // The model takes a copy of the elements as they are now.
    virtual void resetModel() = 0;
    // The row shows element `index`: its behaviour takes the element.
    virtual void addElement(int index, QQuickItem *row) = 0;

private:
    QPointer<QQuickItem> m_container;
    int m_currentSize = -1; // -1 until the first refresh, so an empty list is refreshed too
};

// A child object by path below root: the first segment anywhere below root (depth first), the
// others as direct children.
QQuickItem *findPath(QQuickItem *root, const QString &path);

} // namespace tracking
