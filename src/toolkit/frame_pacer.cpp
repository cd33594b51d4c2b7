/*
 * Picks the engine's next wait from the time of last activity and the frames drawn within the past
 * second.
 */
#include "toolkit/frame_pacer.h"

#include <algorithm>

namespace toolkit {

void FramePacer::noteActivity(double now) {
    m_lastActivity = std::max(m_lastActivity, now);
}

void FramePacer::noteFrameDrawn(double now) {
    m_drawn.push_back(now);
    while (!m_drawn.empty() && m_drawn.front() <= now - 1.0)
        m_drawn.pop_front();
    if (int(m_drawn.size()) > kAnimatedFrames)
        noteActivity(now);
}

bool FramePacer::atRest(double now) const {
    return now - m_lastActivity >= kIdleAfter;
}

double FramePacer::nextPeriod(double now, bool busy, double untilTimedWait, bool shown) {
    if (busy)
        noteActivity(now);
    if (shown && !atRest(now))
        return kFullPeriod;
    // A wait due in 0.1 s gives 0.1, an overdue one 1/60, and kNever 0.25.
    return std::clamp(untilTimedWait, kFullPeriod, kIdlePeriod);
}

} // namespace toolkit
