/*
 * Ties an owner's `isUpdating` flag to its location routine: Track raises the flag and wraps
 * `done`, Start runs the result as the owner's task, and the destructor ends the owner's use of
 * the service.
 */
#include "location/location_reading.h"

#include "platform/location/location_service.h"
#include "toolkit/behaviour.h"

namespace location {

LocationReading::~LocationReading() {
    platform::Locations::service().StopFor(m_owner);
}

LocationRoutine LocationReading::Track(LocationRoutine routine) {
    *m_updating = true;
    if (m_changed)
        m_changed();
    routine.user = m_owner;
    // The flag is held weakly, so a routine that outlives this object calls neither `changed` nor
    // `done`.
    routine.done = [updating = std::weak_ptr<bool>(m_updating), changed = m_changed,
                    done = std::move(routine.done)] {
        const std::shared_ptr<bool> flag = updating.lock();
        if (!flag)
            return; // its owner has ended
        *flag = false;
        if (changed)
            changed();
        if (done)
            done();
    };
    return routine;
}

void LocationReading::Start(toolkit::Behaviour &owner, LocationRoutine routine) {
    // Set first: a routine may finish before StartCoroutine returns.
    owner.StartCoroutine(LocationRoutine::Run(Track(std::move(routine))));
}

} // namespace location
