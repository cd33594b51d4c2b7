#pragma once

#include <QDateTime>
#include <QPointer>
#include <QQuickItem>

#include "toolkit/behaviour.h"

namespace reports {

// A live clock readout: every frame clockText shows the time ("HH:mm:ss") and dateText the date
// ("dd MMMM yyyy", the month's full name in the device's language), from the app's wall clock.
class Clock : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *clockText MEMBER clockText NOTIFY changed)
    Q_PROPERTY(QQuickItem *dateText MEMBER dateText NOTIFY changed)
    QML_ELEMENT

public:
    using Behaviour::Behaviour;
    QPointer<QQuickItem> clockText;
    QPointer<QQuickItem> dateText;

signals:
    void changed();

protected:
    void Update() override;
};

} // namespace reports
