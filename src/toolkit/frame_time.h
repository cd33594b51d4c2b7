#pragma once

namespace toolkit {

// The engine's clock, read by behaviours. All values are seconds (double) except frameCount.
// time runs at timeScale; unscaledTime does not; realtimeSinceStartup is wall-clock time since the
// engine started (on the manual clock of tests it equals the stepped unscaled time).
class Time {
public:
    static double time() { return s_time; }
    static double deltaTime() { return s_deltaTime; }
    static double unscaledTime() { return s_unscaledTime; }
    static double unscaledDeltaTime() { return s_unscaledDeltaTime; }
    static double realtimeSinceStartup() { return s_realtime; }
    static double fixedTime() { return s_fixedTime; }
    static double fixedDeltaTime() { return s_fixedDeltaTime; }
    static double timeScale() { return s_timeScale; }
    static void setTimeScale(double scale) { s_timeScale = scale < 0 ? 0 : scale; }
    static long long frameCount() { return s_frameCount; }

private:
    friend class Engine;
    static void reset() {
        s_time = s_deltaTime = s_unscaledTime = s_unscaledDeltaTime = s_realtime = s_fixedTime = 0;
        s_timeScale = 1;
        s_frameCount = 0;
    }

    inline static double s_time = 0;
    inline static double s_deltaTime = 0;
    inline static double s_unscaledTime = 0;
    inline static double s_unscaledDeltaTime = 0;
    inline static double s_realtime = 0;
    inline static double s_fixedTime = 0;
    inline static double s_fixedDeltaTime = 0.02; // one physics step
    inline static double s_timeScale = 1;
    inline static long long s_frameCount = 0;
};

} // namespace toolkit
