#include "weather/cloud.h"

#include <QQuickItem>
#include <QRandomGenerator>

#include "toolkit/frame_time.h"
#include "weather/world_frame.h"

namespace Gravelmoor {

void Cloud::Start() {
    const double lo = std::min(minSpeed, maxSpeed), hi = std::max(minSpeed, maxSpeed);
    speed = lo + (hi - lo) * QRandomGenerator::global()->generateDouble();
    emit changed();
}

void Cloud::Update() {
    Step(toolkit::Time::deltaTime());
}

void Cloud::Step(double dt) {
    QQuickItem *cloud = item();
    if (!cloud)
        return;
    WorldFrame::setWorldX(cloud, WorldFrame::worldX(cloud) + speed * dt);
    if (WorldFrame::worldX(cloud) <= kWrapAt)
        WorldFrame::setWorldX(cloud, kWrapTo);
}

} // namespace Gravelmoor
