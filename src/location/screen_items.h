#pragma once

#include <QString>

class QQuickItem;

namespace location {

// What the location screens do to their widgets.
class ScreenItems {
public:
    // The widget's text; nothing when the widget is not set.
    static void setText(QQuickItem *widget, const QString &text);
    // Turns the item to degrees counter-clockwise on screen (the toolkit's positive sense) in
    // absolute terms: whatever its parents' turns, it ends at that angle.
    static void setAbsoluteRotation(QQuickItem *item, float degrees);
    // The item's local turn, counter-clockwise degrees.
    static void setLocalRotation(QQuickItem *item, float degrees);
    static float localRotation(const QQuickItem *item);
};

} // namespace location
