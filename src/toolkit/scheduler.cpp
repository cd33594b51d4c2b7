/*
 * Runs coroutine chains by recording what each one waits for and resuming its leaf when that is
 * due. start runs a task to its first wait; the await_transform overloads describe each wait, and
 * resumeFrameWaits and resumeEndOfFrame later compare it with the current frame, time or pass.
 * Stopping and finishing only set flags, and sweep destroys the entries once m_depth is back to 0.
 */
#include "toolkit/scheduler.h"

#include <algorithm>
#include <limits>

#include "toolkit/log.h"
#include "toolkit/frame_time.h"

namespace toolkit {

// Rethrows the current exception to read its message. With finished set, the final suspend does
// not hand control to an awaiting parent.
void Task::promise_type::unhandled_exception() {
    QString what = QStringLiteral("unknown exception");
    try {
        throw;
    } catch (const std::exception &e) {
        what = QString::fromUtf8(e.what());
    } catch (...) {
    }
    state->finished = true; // an exception ends the whole chain
    Log::exception(QStringLiteral("Exception in task: ") + what, StackTrace::here());
}

Task::promise_type::Suspend Task::promise_type::await_transform(WaitForSeconds w) {
    // The deadline is absolute: 1.5 seconds asked for at time 10 is due at 11.5.
    return {this, detail::WaitKind::ScaledUntil, Time::time() + w.seconds, 0};
}
Task::promise_type::Suspend Task::promise_type::await_transform(WaitForSecondsRealtime w) {
    return {this, detail::WaitKind::RealUntil, Time::realtimeSinceStartup() + w.seconds, 0};
}
Task::promise_type::Suspend Task::promise_type::await_transform(NextFrame) {
    return {this, detail::WaitKind::NextFrame, 0, Time::frameCount()};
}

// Lets await_transform, which has no scheduler at hand, stamp a wait with the latest pass number.
static long long s_currentEndOfFramePass = 0;

Task::promise_type::Suspend Task::promise_type::await_transform(EndOfFrame) {
    return {this, detail::WaitKind::EndOfFrame, 0, s_currentEndOfFramePass};
}

Scheduler::~Scheduler() {
    clear();
}

void Scheduler::start(const QObject *owner, Task task) {
    if (!task.m_handle)
        return;
    auto entry = std::make_unique<Entry>();
    entry->owner = owner;
    entry->state = std::make_shared<detail::TaskState>();
    // The state and its leaf must be set before the first resume, since each wait is written
    // through the promise's state.
    task.m_handle.promise().state = entry->state;
    entry->state->leaf = task.m_handle;
    entry->task = std::move(task);
    // Entries are held by pointer, so this reference stays valid if the task starts others and
    // m_entries reallocates.
    Entry &ref = *entry;
    m_entries.push_back(std::move(entry));
    // Holds back sweep(), so a task that stops its own owner does not destroy the frame it is
    // running in.
    ++m_depth;
    resume(ref);
    --m_depth;
    sweep();
}

void Scheduler::resume(Entry &entry) {
    auto &s = *entry.state;
    if (s.stopped || s.finished)
        return;
    // Set before resuming, because the leaf records its next wait during resume() and a later
    // write would erase it.
    s.wait = detail::WaitKind::Running;
    s.leaf.resume();
}

void Scheduler::stopAll(const QObject *owner) {
    for (auto &e : m_entries)
        if (e->owner == owner)
            e->state->stopped = true;
    sweep();
}

void Scheduler::clear() {
    for (auto &e : m_entries)
        e->state->stopped = true;
    sweep();
}

void Scheduler::sweep() {
    if (m_depth > 0)
        return;
    // Destroying a frame may destroy awaited child frames; no task code runs here.
    std::erase_if(m_entries, [](const auto &e) { return e->state->stopped || e->state->finished; });
}

void Scheduler::resumeFrameWaits(long long frame, double time, double realtime) {
    ++m_depth;
    // Tasks started during the pass are resumed from the next pass on.
    const std::size_t n = m_entries.size();
    // Goes by index because resumed tasks may append entries; none are removed until the depth
    // drops, so indexes below n stay valid.
    for (std::size_t i = 0; i < n; ++i) {
        Entry &e = *m_entries[i];
        const auto &s = *e.state;
        bool due = false;
        switch (s.wait) {
        case detail::WaitKind::NextFrame:
            // A wait made in frame 7 is due from frame 8 on.
            due = frame > s.mark;
            break;
        case detail::WaitKind::ScaledUntil:
            due = time >= s.until;
            break;
        case detail::WaitKind::RealUntil:
            due = realtime >= s.until;
            break;
        case detail::WaitKind::Ready:
            due = true;
            break;
        // External waits stay here until Pending::set turns them into Ready.
        default:
            break;
        }
        if (due)
            resume(e);
    }
    --m_depth;
    sweep();
}

void Scheduler::resumeEndOfFrame() {
    // Raised before the loop: a task that waits again during pass 5 is marked 5 and resumes in
    // pass 6, while one marked 4 is due now.
    s_currentEndOfFramePass = ++m_endOfFramePass;
    ++m_depth;
    const std::size_t n = m_entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry &e = *m_entries[i];
        if (e.state->wait == detail::WaitKind::EndOfFrame && e.state->mark < m_endOfFramePass)
            resume(e);
    }
    --m_depth;
    sweep();
}

bool Scheduler::wantsNextFrame() const {
    return std::any_of(m_entries.begin(), m_entries.end(), [](const auto &e) {
        const auto &s = *e->state;
        if (s.stopped || s.finished)
            return false;
        // Timed waits are left to untilTimedWait(), and an External wait has no known moment.
        return s.wait == detail::WaitKind::NextFrame || s.wait == detail::WaitKind::EndOfFrame ||
               s.wait == detail::WaitKind::Ready;
    });
}

double Scheduler::untilTimedWait(double time, double realtime, double timeScale) const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto &e : m_entries) {
        const auto &s = *e->state;
        if (s.stopped || s.finished)
            continue;
        if (s.wait == detail::WaitKind::RealUntil)
            soonest = std::min(soonest, s.until - realtime);
        else if (s.wait == detail::WaitKind::ScaledUntil && timeScale > 0)
            soonest = std::min(soonest, (s.until - time) / timeScale);
    }
    // Overdue waits would be negative and count as due now; infinity passes through.
    return std::max(soonest, 0.0);
}

std::size_t Scheduler::count() const {
    // During a pass, stopped and finished entries are still in the list, so they are filtered out.
    return std::count_if(m_entries.begin(), m_entries.end(),
                         [](const auto &e) { return !e->state->stopped && !e->state->finished; });
}

bool Scheduler::running(const QObject *owner) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [owner](const auto &e) {
        return e->owner == owner && !e->state->stopped && !e->state->finished;
    });
}

} // namespace toolkit
