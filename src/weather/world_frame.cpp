// The weather scene's world coordinates: x from -10 to 10 across the width unless the frame says
// otherwise, y up.
#include "weather/world_frame.h"

#include <cmath>

#include <QQuickItem>

namespace Gravelmoor {
namespace {

// An item without a parent serves as its own frame, so the callers always have one to measure.
const QQuickItem *frameOf(const QQuickItem *item) {
    return item->parentItem() ? item->parentItem() : item;
}

// A property the frame doesn't declare converts with ok false and yields the fallback, as does an
// infinite or NaN value.
double edge(const QQuickItem *frame, const char *name, double fallback) {
    bool ok = false;
    const double v = frame->property(name).toDouble(&ok);
    return ok && std::isfinite(v) ? v : fallback;
}

struct Span {
    double left, right, width; // world x at both edges; pixels
    // World units per pixel: -10 to 10 over 400 pixels gives 0.05. Negative when right is below
    // left. A zero width or empty span gives 1, which keeps the divisions by it finite.
    double perPixel() const { return width > 0 && right != left ? (right - left) / width : 1; }
};

Span spanOf(const QQuickItem *item) {
    const QQuickItem *f = frameOf(item);
    return {edge(f, "worldLeft", WorldFrame::kLeft), edge(f, "worldRight", WorldFrame::kRight), f->width()};
}

} // namespace

double WorldFrame::leftEdge(const QQuickItem *item) {
    return spanOf(item).left;
}

double WorldFrame::rightEdge(const QQuickItem *item) {
    return spanOf(item).right;
}

double WorldFrame::unitPixels(const QQuickItem *item) {
    return 1 / std::abs(spanOf(item).perPixel());
}

double WorldFrame::worldX(const QQuickItem *item) {
    const Span s = spanOf(item);
    return s.left + (item->x() + item->width() / 2) * s.perPixel();
}

// The inverse of worldX: in that 400-pixel frame, x 5 puts the item's centre at pixel 300.
void WorldFrame::setWorldX(QQuickItem *item, double x) {
    const Span s = spanOf(item);
    item->setX((x - s.left) / s.perPixel() - item->width() / 2);
}

QPointF WorldFrame::fromWindow(const QQuickItem *item, QPointF windowPos) {
    const QQuickItem *frame = frameOf(item);
    const Span s = spanOf(item);
    const QPointF local = frame->mapFromScene(windowPos);
    const double u = unitPixels(item);
    // Pixel y grows downwards, so it is subtracted from the middle of the frame, where world y is
    // 0.
    return {s.left + local.x() * s.perPixel(), (frame->height() / 2 - local.y()) / u};
}

} // namespace Gravelmoor
