// Coroutine helpers shared by the weather behaviours.
#include "weather/behaviour_base.h"

#include "toolkit/frame_time.h"
#include "weather/toolkit_extensions.h"

namespace Gravelmoor {

// The deadline is measured from one reading of the real clock and polled once a frame, so the wait
// ends on the first frame at or past it; a zero or negative time ends without suspending.
toolkit::Task ToolkitExtensions::WaitForRealSeconds(double time) {
    const double start = toolkit::Time::realtimeSinceStartup();
    while (toolkit::Time::realtimeSinceStartup() < start + time)
        co_await toolkit::NextFrame{};
}

namespace {
// The action is taken by value because the coroutine outlives the call that started it; a
// reference would dangle after the first wait.
toolkit::Task delayScaled(double delay, std::function<void()> action) {
    co_await toolkit::WaitForSeconds{delay};
    if (action)
        action();
}
toolkit::Task delayReal(double delay, std::function<void()> action) {
    co_await ToolkitExtensions::WaitForRealSeconds(delay);
    if (action)
        action();
}
} // namespace

void BehaviourBase::DelayAction(double delay, std::function<void()> action) {
    StartCoroutine(delayScaled(delay, std::move(action)));
}

void BehaviourBase::RealTimeDelayAction(double delay, std::function<void()> action) {
    StartCoroutine(delayReal(delay, std::move(action)));
}

void BehaviourBase::Awake() {
    OnAwake();
    // Set after the hook and before the signal, so OnAwake still sees false while listeners find
    // its work done.
    Awaken = true;
    emit lifeCycleChanged();
}

void BehaviourBase::Start() {
    OnStart();
    Started = true;
    emit lifeCycleChanged();
}

void BehaviourBase::OnDestroy() {
    OnCombinedDestroy();
    Destroyed = true;
    emit lifeCycleChanged();
}

} // namespace Gravelmoor
