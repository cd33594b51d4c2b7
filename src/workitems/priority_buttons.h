#pragma once

#include <QColor>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "toolkit/behaviour.h"
#include "workitems/item_list.h"

namespace workitems {

// The priority selector: its children are, by index, 0 the highlight, 1 the Low button, 2 the Med
// button and 3 the High button. The selected button carries the highlight, centred on it.
class PriorityButtons : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(int currPriority READ currPriorityValue NOTIFY currPriorityChanged)
    Q_PROPERTY(QColor lowCol READ lowColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor medCol READ medColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor highCol READ highColor NOTIFY colorsChanged)
    QML_ELEMENT

public:
    using Behaviour::Behaviour;

    Priority currPriority = Priority::Low;
    QPointer<QQuickItem> selBG;
    QPointer<QQuickItem> low;
    QColor lowCol;
    QPointer<QQuickItem> med;
    QColor medCol;
    QPointer<QQuickItem> high;
    QColor highCol;

    // Takes the highlight and the three buttons from the children and the buttons' colours, which
    // it takes again whenever a button's colour changes; then places the highlight.
    Q_INVOKABLE void InitButtons();
    // Bound to the three buttons with 0, 1 and 2.
    Q_INVOKABLE void ButtonPressed(int index);
    Q_INVOKABLE void UpdateBGPos();

    // The colour captured for a priority; invalid for a value outside 0..2.
    QColor colorFor(Priority priority) const;
    // A button's image colour: its own "color", else its background's.
    static QColor imageColor(const QQuickItem *button);

    int currPriorityValue() const { return static_cast<int>(currPriority); }
    QColor lowColor() const { return lowCol; }
    QColor medColor() const { return medCol; }
    QColor highColor() const { return highCol; }

signals:
    void currPriorityChanged();
    void colorsChanged();

private slots:
    // The buttons' colours as they are now; colorsChanged when one differs.
    void takeColors();

private:
    std::vector<QMetaObject::Connection> m_follow;
};

} // namespace workitems
