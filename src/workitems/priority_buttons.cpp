/*
 * Keeps a highlight on the chosen one of three buttons and hands out the buttons' colours.
 * InitButtons has to run first: it finds the children, reads their colours and connects the
 * signals that later bring back UpdateBGPos and takeColors. ButtonPressed changes the selection
 * and reuses UpdateBGPos, while takeColors refreshes the values that colorFor returns.
 */
#include "workitems/priority_buttons.h"

#include <QMetaMethod>

#include "workitems/screen_helpers.h"

namespace workitems {

QColor PriorityButtons::imageColor(const QQuickItem *button) {
    if (!button)
        return {};
    // property() gives an invalid QVariant for a name the object lacks, which sends such a button
    // on to its background.
    const QVariant own = button->property("color");
    if (own.isValid() && own.canConvert<QColor>())
        return own.value<QColor>();
    if (auto *background = button->property("background").value<QQuickItem *>())
        return background->property("color").value<QColor>();
    return {};
}

void PriorityButtons::InitButtons() {
    const QList<QQuickItem *> children = item() ? item()->childItems() : QList<QQuickItem *>();
    // A missing child becomes null instead of an out-of-range read; the code below skips null
    // buttons and a null highlight.
    auto at = [&](int i) { return i < children.size() ? children[i] : nullptr; };
    selBG = at(0);
    low = at(1);
    med = at(2);
    high = at(3);
    takeColors();

    // The buttons get their final places from the screen's layout, which may come after start-up or
    // change with the window: the highlight follows them. Their colours bind the palette, so a theme
    // or scheme change repaints them; the colours handed to the rows follow too.
    for (auto &c : m_follow)
        disconnect(c);
    m_follow.clear();
    // The notify signal is known only at run time, as a QMetaMethod, and connect then wants the
    // receiver's method as one too. takeColors must therefore stay a slot with this exact
    // signature.
    const QMetaMethod retake = metaObject()->method(metaObject()->indexOfSlot("takeColors()"));
    for (QQuickItem *button : {low.data(), med.data(), high.data()}) {
        if (!button)
            continue;
        for (auto signal : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged,
                            &QQuickItem::heightChanged})
            m_follow.push_back(connect(button, signal, this, &PriorityButtons::UpdateBGPos));
        auto *background = button->property("background").value<QQuickItem *>();
        for (const QObject *painted :
             {static_cast<const QObject *>(button), static_cast<const QObject *>(background)}) {
            if (!painted)
                continue;
            const int color = painted->metaObject()->indexOfProperty("color");
            if (color >= 0 && painted->metaObject()->property(color).hasNotifySignal())
                m_follow.push_back(
                    connect(painted, painted->metaObject()->property(color).notifySignal(), this, retake));
        }
    }
    UpdateBGPos();
}

void PriorityButtons::takeColors() {
    const QColor l = imageColor(low), m = imageColor(med), h = imageColor(high);
    if (l == lowCol && m == medCol && h == highCol)
        return;
    lowCol = l;
    medCol = m;
    highCol = h;
    emit colorsChanged();
}

void PriorityButtons::ButtonPressed(int index) {
    currPriority = static_cast<Priority>(index);
    emit currPriorityChanged();
    UpdateBGPos();
}

void PriorityButtons::UpdateBGPos() {
    // Stays null when no case matches or the button is gone, and the highlight then keeps its
    // place.
    QQuickItem *target = nullptr;
    switch (currPriority) {
    case Priority::Low:
        target = low;
        break;
    case Priority::Med:
        target = med;
        break;
    case Priority::High:
        target = high;
        break;
    }
    if (!target || !selBG)
        return;
    // Centre on centre, as for objects whose pivot is their middle.
    const QPointF centre = worldPosition(target) + QPointF(target->width() / 2, target->height() / 2);
    // A 40 x 30 button at (100, 20) has its centre at (120, 35), so a 50 x 40 highlight goes to
    // (95, 15).
    setWorldPosition(selBG, centre - QPointF(selBG->width() / 2, selBG->height() / 2));
}

QColor PriorityButtons::colorFor(Priority priority) const {
    switch (priority) {
    case Priority::Low:
        return lowCol;
    case Priority::Med:
        return medCol;
    case Priority::High:
        return highCol;
    }
    return {};
}

} // namespace workitems
