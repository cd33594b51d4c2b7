#pragma once

#include <QPointF>

class QQuickItem;

namespace Gravelmoor {

// The weather scene's world: y up, x along the parent item's width, an item's world position being
// its centre. By default the parent spans x from -10 at its left edge to 10 at its right, origin at
// its centre. A parent may declare its own span with the properties "worldLeft" and "worldRight"
// (the world x at its left and right edges); a right below the left runs x leftwards on screen.
struct WorldFrame {
    static constexpr double kLeft = -10, kRight = 10;
    static double unitPixels(const QQuickItem *item); // pixels per world unit
    static double worldX(const QQuickItem *item);
    static void setWorldX(QQuickItem *item, double x);
    // The world x at the left and right edges of item's parent.
    static double leftEdge(const QQuickItem *item);
    static double rightEdge(const QQuickItem *item);
    // A window (scene) pixel position as world coordinates of item's parent.
    static QPointF fromWindow(const QQuickItem *item, QPointF windowPos);
};

} // namespace Gravelmoor
