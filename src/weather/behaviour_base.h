#pragma once

#include <functional>

#include "toolkit/behaviour.h"

namespace Gravelmoor {

// The base of the weather package's behaviours: its three life-cycle hooks, flags telling which
// of them have run, and actions delayed by scaled or real seconds (tasks owned by the behaviour).
class BehaviourBase : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(bool Awaken READ awaken NOTIFY lifeCycleChanged)
    Q_PROPERTY(bool Started READ hasStarted NOTIFY lifeCycleChanged)
    Q_PROPERTY(bool Destroyed READ destroyed NOTIFY lifeCycleChanged)
    QML_ELEMENT
    QML_UNCREATABLE("BehaviourBase is a base class")

public:
    using Behaviour::Behaviour;

    bool awaken() const { return Awaken; }
    bool hasStarted() const { return Started; }
    bool destroyed() const { return Destroyed; }

    bool Awaken = false, Started = false, Destroyed = false;

    // Runs action after delay seconds of scaled time (seconds, like every delay here).
    virtual void DelayAction(double delay, std::function<void()> action);
    // Runs action after delay seconds of real time.
    virtual void RealTimeDelayAction(double delay, std::function<void()> action);

signals:
    void lifeCycleChanged();

protected:
    virtual void OnAwake() = 0;
    virtual void OnStart() = 0;
    virtual void OnCombinedDestroy() = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace Gravelmoor
