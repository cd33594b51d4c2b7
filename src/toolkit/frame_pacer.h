#pragma once

#include <deque>
#include <limits>

namespace toolkit {

// Chooses the wait before the engine's next step when the window paces it. While the app is in use
// the engine steps at the full rate; after kIdleAfter seconds without input, without anything that
// needs every frame (a running animation or particle effect, a task waiting for the next frame) and
// without the window drawing on its own at an animation's pace, it steps at the low rate, still
// calling every Update so that polled colours and clocks are right within kIdlePeriod. A timed wait
// due sooner is met on time. A hidden or minimised window always steps at the low rate.
// Times are seconds on one monotonic clock; the pacer holds no clock of its own.
class FramePacer {
public:
    static constexpr double kFullPeriod = 1.0 / 60.0; // seconds between steps in use
    static constexpr double kIdlePeriod = 0.25;       // seconds between steps at rest (4 a second)
    static constexpr double kIdleAfter = 3.0;         // seconds of rest before the rate drops
    // More frames than this drawn within one second means something animates by itself: the low
    // rate draws at most 1 / kIdlePeriod frames a second, a blinking text cursor 2.
    static constexpr int kAnimatedFrames = 8;
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    void noteInput(double now) { noteActivity(now); }
    // Anything else that starts use: a scene load, the window shown again.
    void noteActivity(double now);
    void noteFrameDrawn(double now);

    // busy: something needs every frame now; untilTimedWait: seconds until the earliest timed
    // wait is due (kNever when none); shown: the window is on screen and not minimised.
    double nextPeriod(double now, bool busy, double untilTimedWait, bool shown);
    bool atRest(double now) const;

private:
    double m_lastActivity = -kNever;
    std::deque<double> m_drawn; // times of the frames drawn within the last second
};

} // namespace toolkit
