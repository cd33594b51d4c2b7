#pragma once

#include <QPointF>
#include <QPointer>
#include <QQuickItem>

#include "toolkit/behaviour.h"

namespace shell {

// Sits on the content object of a scroll view and places rows in it. World positions are in the
// loaded scene's root coordinates (pixels, y down).
class ScrollController : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(bool isHorizontalMove MEMBER IsHorizontalMove NOTIFY changed) // IsHorizontalMove
    QML_ELEMENT

public:
    using Behaviour::Behaviour;

    QPointer<ScrollController> scroll; // itself, taken at creation
    bool IsHorizontalMove = false;
    // World y of the content at its top position, taken on the first ScrollTop.
    double scrollContent_init_y = 0;
    // Whether it has been taken: a top at world y 0 is a real top, not "not yet taken".
    bool topTaken = false;

    // Makes tf a child of the content, keeping its local position values.
    Q_INVOKABLE void SetContent(QQuickItem *tf);
    // SetContent, then first among the content's children (shown at the top of the list).
    Q_INVOKABLE void SetContentFirst(QQuickItem *tf);
    Q_INVOKABLE void ScrollTop();
    Q_INVOKABLE void Scroll(QPointF scl_vec);
    Q_INVOKABLE void ScrollElelmentTop(QQuickItem *element);

    double worldY(const QQuickItem *of) const;
    void setWorldY(double y);

signals:
    void changed();

protected:
    void Awake() override { scroll = this; }
};

} // namespace shell
