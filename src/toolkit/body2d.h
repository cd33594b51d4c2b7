#pragma once

#include <QPointF>

#include "toolkit/behaviour.h"

namespace toolkit {

// A 2D physics body: integrates its object's position on fixed steps. Units are the scene's
// pixels and seconds; y grows downwards, so gravity pulls towards +y.
class Body2D : public Behaviour {
    Q_OBJECT
    Q_PROPERTY(QPointF velocity READ velocity WRITE setVelocity NOTIFY velocityChanged)
    Q_PROPERTY(double gravityScale READ gravityScale WRITE setGravityScale NOTIFY gravityScaleChanged)
    QML_ELEMENT

public:
    static constexpr double kGravity = 981.0; // pixels per second squared at gravityScale 1

    using Behaviour::Behaviour;
    QPointF velocity() const { return m_velocity; }
    void setVelocity(QPointF v);
    double gravityScale() const { return m_gravityScale; }
    void setGravityScale(double g);

signals:
    void velocityChanged();
    void gravityScaleChanged();

protected:
    void FixedUpdate() override;

private:
    QPointF m_velocity;
    double m_gravityScale = 1.0;
};

} // namespace toolkit
