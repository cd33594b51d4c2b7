/*
 * Keeps a stack of open modal layers and holds the keyboard inside the topmost one. The parent
 * item's visibility drives it: its signals call update, and setOpen then changes the stack, moves
 * the focus and announces the change. handleKey acts for the top layer only, and only for keys of
 * that layer's window. ModalState objects register themselves so that notifyAll can reach each of
 * them.
 */
#include "toolkit/modal_layer.h"

#include <algorithm>

#include <QQuickWindow>

namespace toolkit {

ModalLayer::ModalLayer(QObject *parent) : QObject(parent) {}

ModalLayer::~ModalLayer() {
    // A layer destroyed while open must leave the stack, or top() would return a dangling pointer.
    std::erase(s_open, this);
}

void ModalLayer::componentComplete() {
    // Done here rather than in the constructor, since QML has set initialFocus by now. With a
    // parent that is not an item the layer stays closed.
    m_layer = qobject_cast<QQuickItem *>(parent());
    if (!m_layer)
        return;
    connect(m_layer, &QQuickItem::visibleChanged, this, &ModalLayer::update);
    // An ancestor that hides takes the layer with it.
    connect(m_layer, &QQuickItem::parentChanged, this, &ModalLayer::update);
    update();
}

void ModalLayer::update() {
    // isVisible() is the effective visibility, so a hidden ancestor closes the layer too.
    setOpen(m_layer && m_layer->isVisible());
}

ModalLayer *ModalLayer::top() {
    return s_open.empty() ? nullptr : s_open.back();
}

// The layer item counts as inside itself; callers looking for a control inside it exclude m_layer
// separately.
bool ModalLayer::contains(QQuickItem *item) const {
    for (QQuickItem *i = item; i; i = i->parentItem())
        if (i == m_layer)
            return true;
    return false;
}

QQuickItem *ModalLayer::firstFocusable() const {
    if (m_initialFocus && m_initialFocus->isVisible() && m_initialFocus->isEnabled())
        return m_initialFocus;
    if (!m_layer)
        return nullptr;
    // The window's tab chain, from the layer itself, to its first control inside.
    QQuickItem *start = m_layer;
    QQuickItem *next = start->nextItemInFocusChain(true);
    // The chain normally comes back to start, which ends the search; the guard bounds it at 1000
    // steps if it does not.
    for (int guard = 0; next && next != start && guard < 1000; ++guard) {
        if (contains(next) && next != m_layer)
            return next;
        next = next->nextItemInFocusChain(true);
    }
    return nullptr;
}

void ModalLayer::setOpen(bool open) {
    // update() may run several times for one state; this keeps a layer from entering the stack
    // twice.
    if (open == m_open)
        return;
    m_open = open;
    QQuickWindow *window = m_layer ? m_layer->window() : nullptr;
    if (open) {
        s_open.push_back(this);
        // Read before the focus moves, or it would name a control of the layer itself.
        m_focusBefore = window ? window->activeFocusItem() : nullptr;
        if (QQuickItem *first = firstFocusable())
            first->forceActiveFocus(Qt::PopupFocusReason);
        else if (m_layer)
            m_layer->forceActiveFocus(Qt::PopupFocusReason);
    } else {
        // The layer need not be the top one: with A and B open, closing A leaves B on top.
        std::erase(s_open, this);
        if (window && window->activeFocusItem() && contains(window->activeFocusItem()))
            window->activeFocusItem()->setFocus(false);
        // Back to the control that had the focus, when it is still there to take it.
        if (m_focusBefore && m_focusBefore->isVisible() && m_focusBefore->isEnabled() &&
            !contains(m_focusBefore))
            m_focusBefore->forceActiveFocus(Qt::PopupFocusReason);
        m_focusBefore = nullptr;
    }
    // Both signals follow the change to the stack, so a handler that reads open or anyOpen gets
    // the new value.
    emit openChanged();
    ModalState::notifyAll();
}

void ModalLayer::moveFocus(bool forward) {
    if (!m_layer || !m_layer->window())
        return;
    QQuickItem *from = m_layer->window()->activeFocusItem();
    // Focus that has strayed outside is brought back to the first control, whichever the
    // direction.
    if (!from || !contains(from)) {
        if (QQuickItem *first = firstFocusable())
            first->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
    QQuickItem *next = from->nextItemInFocusChain(forward);
    // The chain covers the whole window, so items outside the layer are stepped over until it
    // comes round to the layer again. With a single control it ends at from and the focus stays.
    for (int guard = 0; next && next != from && guard < 1000; ++guard) {
        if (contains(next) && next != m_layer) {
            next->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
        next = next->nextItemInFocusChain(forward);
    }
}

bool ModalLayer::handleKey(QQuickWindow *window, int key, Qt::KeyboardModifiers modifiers, bool press) {
    ModalLayer *layer = top();
    if (!layer || !layer->m_layer || layer->m_layer->window() != window)
        return false;
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Back:
        // Only asks for closing; the layer stays open until its item hides. The release is taken
        // too, but asks nothing.
        if (press)
            emit layer->closeRequested();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab alone moves forward; Shift+Tab and Backtab move back.
        if (press)
            layer->moveFocus(key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
        return true;
    default:
        return false;
    }
}

ModalState::ModalState(QObject *parent) : QObject(parent) {
    s_all.push_back(this);
}

ModalState::~ModalState() {
    std::erase(s_all, this);
}

void ModalState::notifyAll() {
    for (ModalState *s : s_all)
        emit s->anyOpenChanged();
}

} // namespace toolkit
