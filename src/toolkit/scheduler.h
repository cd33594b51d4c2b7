#pragma once

#include <memory>
#include <vector>

#include "toolkit/task.h"

class QObject;

namespace toolkit {

// Runs the engine's tasks. Each task has an owner; stopping the owner's tasks destroys their
// coroutine frames at the end of the current pass, never while one of them runs.
class Scheduler {
public:
    ~Scheduler();

    // Runs the task up to its first wait.
    void start(const QObject *owner, Task task);
    void stopAll(const QObject *owner);
    void clear();

    // Resume what waits for the next frame, for (scaled or real) time, or for an outside answer.
    void resumeFrameWaits(long long frame, double time, double realtime);
    // Resume what waits for the end of the frame.
    void resumeEndOfFrame();

    long long endOfFramePass() const { return m_endOfFramePass; }
    // A task waits for the next frame or the end of one, or is ready to go on.
    bool wantsNextFrame() const;
    // Real seconds until the earliest wait for scaled or real time is due (infinity when none);
    // scaled waits do not come due while timeScale is 0.
    double untilTimedWait(double time, double realtime, double timeScale) const;
    std::size_t count() const;
    bool running(const QObject *owner) const;

private:
    struct Entry {
        const QObject *owner;
        Task task;
        std::shared_ptr<detail::TaskState> state;
    };
    void resume(Entry &entry);
    void sweep();

    std::vector<std::unique_ptr<Entry>> m_entries;
    long long m_endOfFramePass = 0;
    int m_depth = 0; // > 0 while a pass runs
};

} // namespace toolkit
