/*
 * Moves the parent item on each fixed step, changing the velocity before the position.
 */
#include "toolkit/body2d.h"

#include <QQuickItem>

#include "toolkit/frame_time.h"

namespace toolkit {

void Body2D::setVelocity(QPointF v) {
    if (v == m_velocity)
        return;
    m_velocity = v;
    emit velocityChanged();
}

void Body2D::setGravityScale(double g) {
    if (g == m_gravityScale)
        return;
    m_gravityScale = g;
    emit gravityScaleChanged();
}

void Body2D::FixedUpdate() {
    const double dt = Time::fixedDeltaTime();
    // From rest at gravityScale 1, a 0.02 s step gives 981 * 0.02 = 19.62 pixels per second, then
    // 0.3924 pixels of movement.
    if (m_gravityScale != 0)
        setVelocity(m_velocity + QPointF(0, kGravity * m_gravityScale * dt));
    if (item() && !m_velocity.isNull())
        item()->setPosition(item()->position() + m_velocity * dt);
}

} // namespace toolkit
