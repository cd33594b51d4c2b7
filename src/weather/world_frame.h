#pragma once

#include <QPointF>

class QQuickItem;

namespace Gravelmoor {

// The weather scene's world: x to the right and y up, in units of a twentieth of the parent
// item's width, origin at the parent's centre (so the view spans x from -10 to 10). An item's
// world position is its centre.
struct WorldFrame {
    static constexpr double kUnitsAcross = 20;
    static double unitPixels(const QQuickItem *item); // pixels per world unit
    static double worldX(const QQuickItem *item);
    static void setWorldX(QQuickItem *item, double x);
    // A window (scene) pixel position as world coordinates of item's parent.
    static QPointF fromWindow(const QQuickItem *item, QPointF windowPos);
};

} // namespace Gravelmoor
