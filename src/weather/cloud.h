#pragma once

#include "toolkit/behaviour.h"

namespace Gravelmoor {

// Drifts a decorative cloud sideways at a speed drawn once between minSpeed and maxSpeed (world
// units per second, either may be the larger). A cloud at or left of x = -10 comes back at x = -5;
// one with a positive speed drifts right without limit.
//
// The drift is slow (a few pixels a second), so a cloud moves kStepsPerSecond times a second by
// the time gone since its last move rather than on every frame: the same path, and Qt Quick draws
// the sky a few times a second instead of at the display's rate. All clouds step on the same ticks
// of scaled time, so they are drawn together.
class Cloud : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(double maxSpeed MEMBER maxSpeed NOTIFY changed)
    Q_PROPERTY(double minSpeed MEMBER minSpeed NOTIFY changed)
    Q_PROPERTY(double speed MEMBER speed NOTIFY changed)
    QML_ELEMENT

public:
    using Behaviour::Behaviour;
    static constexpr double kWrapAt = -10, kWrapTo = -5; // world x
    static constexpr double kStepsPerSecond = 5;

    double maxSpeed = 0, minSpeed = 0, speed = 0;

    // One move of dt scaled seconds.
    void Step(double dt);

signals:
    void changed();

protected:
    void Start() override;
    void Update() override;

private:
    double m_unmoved = 0;     // scaled seconds since the last move
    long long m_lastTick = 0; // the tick of scaled time of the last move
};

} // namespace Gravelmoor
