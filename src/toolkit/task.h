#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

// Cooperative tasks on C++20 coroutines, run on the main thread by the engine's Scheduler.
//
// How a chain is handed on: a task started by Behaviour::StartCoroutine gets one TaskState, shared
// by every coroutine the chain awaits. `co_await child` gives the child that state, remembers the
// parent as the child's continuation and makes the child the state's `leaf`; every wait
// (WaitForSeconds, NextFrame, Pending, ...) records in the state what the leaf waits for. The
// scheduler only ever resumes the leaf when its wait is over. When a child returns, its final
// suspend makes the parent the leaf again and resumes it at once, so the parent goes on in the same
// frame. Stopping the owner marks the state stopped: no coroutine of the chain is resumed again, and
// the frames are destroyed from the outermost task, which owns its awaited children.

namespace toolkit {

// What a task can wait for. Seconds are toolkit seconds: WaitForSeconds follows Time::time()
// (stops while the time scale is 0), WaitForSecondsRealtime follows Time::realtimeSinceStartup().
struct WaitForSeconds {
    double seconds;
};
struct WaitForSecondsRealtime {
    double seconds;
};
struct NextFrame {};  // resume in the next frame, after Update
struct EndOfFrame {}; // resume at the end of this frame, after drawing

namespace detail {

enum class WaitKind { Running, NextFrame, EndOfFrame, ScaledUntil, RealUntil, External, Ready };

// Shared by every coroutine of one task chain (the task and the tasks it awaits).
struct TaskState {
    std::coroutine_handle<> leaf; // innermost suspended coroutine, resumed by the scheduler
    WaitKind wait = WaitKind::Running;
    double until = 0;      // ScaledUntil / RealUntil: the time to resume at
    long long mark = 0;    // NextFrame: frame of the request; EndOfFrame: end-of-frame pass of the request
    bool finished = false; // the outermost coroutine returned, or an exception ended the chain
    bool stopped = false;  // stopped by its owner: never resumed again
};

} // namespace detail

// Something set from outside (a network answer, a callback) that a task can await:
//   Pending<Reply> p; ... p.set(reply);   and in a task:   Reply r = co_await p;
template <class T> class Pending {
public:
    Pending() : m_shared(std::make_shared<Shared>()) {}

    void set(T value) const {
        m_shared->value = std::move(value);
        m_shared->ready = true;
        if (auto waiter = m_shared->waiter.lock())
            waiter->wait = detail::WaitKind::Ready;
    }
    bool ready() const { return m_shared->ready; }
    const T &value() const { return m_shared->value; }

    void attach(const std::shared_ptr<detail::TaskState> &state) const { m_shared->waiter = state; }

private:
    struct Shared {
        T value{};
        bool ready = false;
        std::weak_ptr<detail::TaskState> waiter;
    };
    std::shared_ptr<Shared> m_shared;
};

// A cooperative coroutine run by the engine's scheduler on the main thread. It starts when handed to
// Behaviour::StartCoroutine (or when awaited by another task) and stops with its owner.
class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        std::shared_ptr<detail::TaskState> state;
        std::coroutine_handle<> continuation; // the task awaiting this one, if any

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }

        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                auto &p = h.promise();
                if (p.continuation && !p.state->finished) {
                    p.state->leaf = p.continuation;
                    p.state->wait = detail::WaitKind::Running;
                    return p.continuation;
                }
                p.state->finished = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Suspend {
            promise_type *promise;
            detail::WaitKind kind;
            double until;
            long long mark;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> h) const noexcept {
                auto &s = *promise->state;
                s.leaf = h;
                s.wait = kind;
                s.until = until;
                s.mark = mark;
            }
            void await_resume() const noexcept {}
        };
        Suspend await_transform(WaitForSeconds w);
        Suspend await_transform(WaitForSecondsRealtime w);
        Suspend await_transform(NextFrame);
        Suspend await_transform(EndOfFrame);

        template <class T> auto await_transform(const Pending<T> &pending) {
            struct Awaiter {
                promise_type *promise;
                Pending<T> pending;
                bool await_ready() const noexcept { return pending.ready(); }
                void await_suspend(std::coroutine_handle<> h) const {
                    promise->state->leaf = h;
                    promise->state->wait = detail::WaitKind::External;
                    pending.attach(promise->state);
                }
                T await_resume() const { return pending.value(); }
            };
            return Awaiter{this, pending};
        }

        // Awaiting a task runs it as part of this one.
        auto await_transform(Task &&child) {
            struct Awaiter {
                promise_type *promise;
                Task child;
                bool await_ready() const noexcept { return !child.m_handle || child.m_handle.done(); }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<> h) {
                    auto &cp = child.m_handle.promise();
                    cp.state = promise->state;
                    cp.continuation = h;
                    promise->state->leaf = child.m_handle;
                    promise->state->wait = detail::WaitKind::Running;
                    return child.m_handle;
                }
                void await_resume() const noexcept {}
            };
            return Awaiter{this, std::move(child)};
        }
    };

    Task() = default;
    Task(Task &&other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Task &operator=(Task &&other) noexcept {
        if (this != &other) {
            reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Task(const Task &) = delete;
    Task &operator=(const Task &) = delete;
    ~Task() { reset(); }

    bool valid() const { return bool(m_handle); }

private:
    friend class Scheduler;
    explicit Task(Handle h) : m_handle(h) {}
    void reset() {
        if (m_handle)
            m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

} // namespace toolkit
