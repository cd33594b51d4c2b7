#include "weather/player.h"

#include <algorithm>

#include "platform/platform.h"
#include "toolkit/animator.h"
#include "toolkit/frame_time.h"
#include "toolkit/input.h"
#include "toolkit/objects.h"
#include "weather/world_frame.h"

namespace Gravelmoor {

void Player::Start() {
    anim = toolkit::getComponent<toolkit::Animator>(item());
}

void Player::Update() {
    if (!item())
        return;
    QPointF pointer = toolkit::Input::mousePosition();
    const auto *p = platform::Platform::instance();
    if (p && p->isPhone() && toolkit::Input::touchCount() > 0)
        pointer = toolkit::Input::GetTouch(toolkit::Input::touchCount() - 1).position;
    Step(WorldFrame::fromWindow(item(), pointer).x(), toolkit::Time::deltaTime());
}

void Player::set(QVector3D angles, QVector3D label, bool walking) {
    const bool change = angles != m_angles || label != m_labelAngles || walking != m_walking;
    m_angles = angles;
    m_labelAngles = label;
    m_walking = walking;
    if (change)
        emit turned();
}

void Player::Step(double pointerX, double dt) {
    QQuickItem *body = item();
    if (!body)
        return;
    const double x = WorldFrame::worldX(body);
    // A pointer beyond the view (left of the window, or past its right edge) leads the character
    // to the edge, where it stops whole on screen.
    const double half = body->width() / 2 / WorldFrame::unitPixels(body);
    const double lo = std::min(WorldFrame::leftEdge(body), WorldFrame::rightEdge(body)) + half;
    const double hi = std::max(WorldFrame::leftEdge(body), WorldFrame::rightEdge(body)) - half;
    if (lo < hi)
        pointerX = std::clamp(pointerX, lo, hi);
    if (pointerX > x + kDeadZone || pointerX < x - kDeadZone) {
        const bool right = pointerX > x;
        // Own x axis: to the right unturned, to the left when turned about y.
        WorldFrame::setWorldX(body, x + (right ? dt : -dt) * kSpeed);
        if (anim) {
            anim->SetTrigger(QStringLiteral("walk"));
            anim->ResetTrigger(QStringLiteral("idle"));
        }
        set(right ? QVector3D(0, 0, 0) : QVector3D(0, 180, 0),
            right ? QVector3D(0, 0, 0) : QVector3D(-180, -180, -180), true);
    } else {
        if (anim) {
            anim->SetTrigger(QStringLiteral("idle"));
            anim->ResetTrigger(QStringLiteral("walk"));
        }
        set(m_angles, QVector3D(0, 0, 0), false);
    }
    if (textme) // the label travels with the character
        WorldFrame::setWorldX(textme, WorldFrame::worldX(body));
}

} // namespace Gravelmoor
