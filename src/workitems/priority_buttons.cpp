#include "workitems/priority_buttons.h"

#include "workitems/screen_helpers.h"

namespace workitems {

QColor PriorityButtons::imageColor(const QQuickItem *button) {
    if (!button)
        return {};
    const QVariant own = button->property("color");
    if (own.isValid() && own.canConvert<QColor>())
        return own.value<QColor>();
    if (auto *background = button->property("background").value<QQuickItem *>())
        return background->property("color").value<QColor>();
    return {};
}

void PriorityButtons::InitButtons() {
    const QList<QQuickItem *> children = item() ? item()->childItems() : QList<QQuickItem *>();
    auto at = [&](int i) { return i < children.size() ? children[i] : nullptr; };
    selBG = at(0);
    low = at(1);
    med = at(2);
    high = at(3);
    lowCol = imageColor(low);
    medCol = imageColor(med);
    highCol = imageColor(high);
    emit colorsChanged();

    // The buttons get their final places from the screen's layout, which may come after start-up or
    // change with the window: the highlight follows them.
    for (auto &c : m_follow)
        disconnect(c);
    m_follow.clear();
    for (QQuickItem *button : {low.data(), med.data(), high.data()}) {
        if (!button)
            continue;
        for (auto signal : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged,
                            &QQuickItem::heightChanged})
            m_follow.push_back(connect(button, signal, this, &PriorityButtons::UpdateBGPos));
    }
    UpdateBGPos();
}

void PriorityButtons::ButtonPressed(int index) {
    currPriority = static_cast<Priority>(index);
    emit currPriorityChanged();
    UpdateBGPos();
}

void PriorityButtons::UpdateBGPos() {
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
