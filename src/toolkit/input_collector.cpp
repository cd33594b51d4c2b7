/*
 * Translates a window's Qt events into Input's feed calls as they arrive, ahead of the window's
 * own handling. Keys are offered to the topmost modal layer first, and its answer decides whether
 * the event stops here. Mouse and touch events are fed and then passed on. Input does not apply
 * any of it until the next frame begins.
 */
#include "toolkit/input_collector.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTouchEvent>

#include "toolkit/engine.h"
#include "toolkit/input.h"
#include "toolkit/modal_layer.h"

namespace toolkit {

// Input uses the result as a bit position, so all remaining buttons share index 3.
static int buttonIndex(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton:
        return 0;
    case Qt::RightButton:
        return 1;
    case Qt::MiddleButton:
        return 2;
    default:
        return 3;
    }
}

// The focus is inside an open pop-up of Qt Quick Controls (a menu, a drop-down's list), which
// closes on Escape itself.
static bool focusInPopup(QObject *watched) {
    auto *window = qobject_cast<QQuickWindow *>(watched);
    // Walks from the focused item up through its parents, since the focus may sit deep inside the
    // pop-up.
    for (QQuickItem *i = window ? window->activeFocusItem() : nullptr; i; i = i->parentItem()) {
        // Compared by name, because this class is not part of Qt's public headers.
        if (i->inherits("QQuickPopupItem"))
            return true;
        // A control with a popup property, such as ComboBox, counts only while that pop-up is
        // opened. An item without the property gives null here.
        if (auto *popup = i->property("popup").value<QObject *>();
            popup && popup->property("opened").toBool())
            return true;
    }
    return false;
}

// Wheel and InputMethod are in the list only to wake the engine; the filter feeds neither to
// Input.
static bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

bool InputCollector::eventFilter(QObject *watched, QEvent *event) {
    // Waking needs the Engine as this object's parent; with another parent the events are still
    // fed.
    if (isUserInput(event->type()))
        if (auto *engine = qobject_cast<Engine *>(parent()))
            engine->wake();
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *e = static_cast<QKeyEvent *>(event);
        const bool press = event->type() == QEvent::KeyPress;
        const bool back = e->key() == Qt::Key_Escape || e->key() == Qt::Key_Back;
        // A dialog, picker or pop-up that is open takes Escape first: it is not the back key then.
        const bool taken =
            ModalLayer::handleKey(qobject_cast<QQuickWindow *>(watched), e->key(), e->modifiers(), press);
        // Repeats reach the modal layer above, so a held Tab keeps moving the focus, but Input
        // gets one press. Only the back keys are ever fed as taken: a Tab used by a layer is fed
        // as an ordinary key.
        if (!e->isAutoRepeat())
            Input::feedKey(e->key(), press, back && (taken || focusInPopup(watched)));
        // Stops the event only after it was fed, so Input learns of the release as well and does
        // not keep the key pressed.
        if (taken)
            return true;
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(event);
        Input::feedPointer(e->position(), buttonIndex(e->button()),
                           event->type() == QEvent::MouseButtonPress);
        break;
    }
    case QEvent::MouseMove:
        Input::feedPointerMove(static_cast<QMouseEvent *>(event)->position());
        break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto *e = static_cast<QTouchEvent *>(event);
        // One event yields one complete list, which takes the place of Input's touches when it is
        // applied.
        std::vector<Touch> touches;
        for (const auto &p : e->points()) {
            Touch t;
            t.fingerId = p.id();
            t.position = p.position();
            switch (p.state()) {
            case QEventPoint::Pressed:
                t.phase = Touch::Began;
                break;
            case QEventPoint::Released:
                t.phase = Touch::Ended;
                break;
            case QEventPoint::Updated:
                t.phase = Touch::Moved;
                break;
            default:
                t.phase = Touch::Stationary;
                break;
            }
            // A cancel overrides the state of each point. Input then shows the touches as Canceled
            // for one frame and drops them at the next.
            if (event->type() == QEvent::TouchCancel)
                t.phase = Touch::Canceled;
            touches.push_back(t);
        }
        Input::feedTouches(std::move(touches));
        break;
    }
    default:
        break;
    }
    // The base filter returns false, which lets the event go on to the window.
    return QObject::eventFilter(watched, event);
}

} // namespace toolkit
