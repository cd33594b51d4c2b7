/*
 * Moves a cloud in coarse steps: Start draws the speed and notes the current tick, Update gathers
 * frame time until the tick changes, and Step applies the gathered time to the item's world x.
 */
#include "weather/cloud.h"

#include <cmath>

#include <QQuickItem>
#include <QRandomGenerator>

#include "toolkit/frame_time.h"
#include "weather/world_frame.h"

namespace Gravelmoor {

void Cloud::Start() {
    const double lo = std::min(minSpeed, maxSpeed), hi = std::max(minSpeed, maxSpeed);
    speed = lo + (hi - lo) * QRandomGenerator::global()->generateDouble();
    m_lastTick = std::llround(std::floor(toolkit::Time::time() * kStepsPerSecond));
    emit changed();
}

void Cloud::Update() {
    m_unmoved += toolkit::Time::deltaTime();
    // At 5 steps a second, time 1.39 gives tick 6 and 1.41 gives 7.
    const long long tick = std::llround(std::floor(toolkit::Time::time() * kStepsPerSecond));
    if (tick == m_lastTick)
        return;
    m_lastTick = tick;
    Step(m_unmoved);
    m_unmoved = 0;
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
