// The weather scene's world coordinates: x from -10 to 10 across the width, y up.
#include "weather/world_frame.h"

#include <QQuickItem>

namespace Gravelmoor {

static const QQuickItem *frameOf(const QQuickItem *item) {
    return item->parentItem() ? item->parentItem() : item;
}

double WorldFrame::unitPixels(const QQuickItem *item) {
    const double w = frameOf(item)->width();
    return w > 0 ? w / kUnitsAcross : 1;
}

double WorldFrame::worldX(const QQuickItem *item) {
    const double centre = frameOf(item)->width() / 2;
    return (item->x() + item->width() / 2 - centre) / unitPixels(item);
}

void WorldFrame::setWorldX(QQuickItem *item, double x) {
    const double centre = frameOf(item)->width() / 2;
    item->setX(x * unitPixels(item) + centre - item->width() / 2);
}

QPointF WorldFrame::fromWindow(const QQuickItem *item, QPointF windowPos) {
    const QQuickItem *frame = frameOf(item);
    const QPointF local = frame->mapFromScene(windowPos);
    const double u = unitPixels(item);
    return {(local.x() - frame->width() / 2) / u, (frame->height() / 2 - local.y()) / u};
}

} // namespace Gravelmoor
