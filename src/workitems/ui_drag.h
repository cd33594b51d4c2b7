#pragma once

#include <vector>

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "toolkit/behaviour.h"

namespace workitems {

// A draggable object: pressed, it is lifted under the object named "Canvas" (the scene's root when
// there is none) and follows the pointer at the offset where it was grabbed. The object's QML hands
// it the press and the drag steps in window coordinates, and on release asks for the drop.
class UIDrag : public toolkit::Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    using Behaviour::Behaviour;

    QPointF startPosition; // world position of the object at the press (z is always 0 here)
    QPointF diffPosition;  // pointer minus startPosition at the press
    QPointer<QQuickItem> canvas_;

    Q_INVOKABLE void OnPointerDown(QPointF windowPos);
    Q_INVOKABLE void OnDrag(QPointF windowPos);
    Q_INVOKABLE void OnEndDrag(QPointF windowPos);
    // The release of a drag: the topmost active UIDrop list under the pointer takes the object.
    Q_INVOKABLE void DispatchDrop(QPointF windowPos);

    // The toolkit's selected object: the one pressed last.
    static QQuickItem *selected() { return s_selected.data(); }

protected:
    void Start() override;

private:
    QQuickItem *canvas();
    static inline QPointer<QQuickItem> s_selected;
};

// A vertical list (a Column) that takes dropped objects: the object goes in at the height where it
// was dropped, counting whole 35-pixel entries from the list's top edge, never before child 1.
class UIDrop : public toolkit::Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit UIDrop(QObject *parent = nullptr);
    ~UIDrop() override;

    static constexpr double kEntryHeight = 35; // pixels per entry of the drop formula

    Q_INVOKABLE void OnDrop(QPointF windowPos);
    // The child index a drop at this world y gets (before the max with 1).
    int dropIndex(double worldY) const;

    static UIDrop *at(QPointF windowPos);

private:
    static inline std::vector<UIDrop *> s_lists;
};

} // namespace workitems
