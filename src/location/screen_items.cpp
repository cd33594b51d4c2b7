// Texts, colours and visibility that the location behaviours set on their widgets.
#include "location/screen_items.h"

#include <QQuickItem>

namespace location {

void ScreenItems::setText(QQuickItem *widget, const QString &text) {
    if (widget)
        widget->setProperty("text", text);
}

// Qt Quick turns items clockwise for a positive rotation (y points down), hence the signs.
void ScreenItems::setAbsoluteRotation(QQuickItem *item, float degrees) {
    if (!item)
        return;
    qreal parents = 0;
    for (QQuickItem *p = item->parentItem(); p; p = p->parentItem())
        parents += p->rotation();
    item->setRotation(-qreal(degrees) - parents);
}

void ScreenItems::setLocalRotation(QQuickItem *item, float degrees) {
    if (item)
        item->setRotation(-qreal(degrees));
}

float ScreenItems::localRotation(const QQuickItem *item) {
    return item ? float(-item->rotation()) : 0.0f;
}

} // namespace location
