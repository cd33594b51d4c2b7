#pragma once

#include "toolkit/behaviour.h"

namespace Gravelmoor {

// Drifts a decorative cloud sideways at a speed drawn once between minSpeed and maxSpeed (world
// units per second, either may be the larger). A cloud at or left of x = -10 comes back at x = -5;
// one with a positive speed drifts right without limit.
class Cloud : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(double maxSpeed MEMBER maxSpeed NOTIFY changed)
    Q_PROPERTY(double minSpeed MEMBER minSpeed NOTIFY changed)
    Q_PROPERTY(double speed MEMBER speed NOTIFY changed)
    QML_ELEMENT

public:
    using Behaviour::Behaviour;
    static constexpr double kWrapAt = -10, kWrapTo = -5; // world x

    double maxSpeed = 0, minSpeed = 0, speed = 0;

    // One frame's move of dt scaled seconds.
    void Step(double dt);

signals:
    void changed();

protected:
    void Start() override;
    void Update() override;
};

} // namespace Gravelmoor
