#pragma once

#include <functional>
#include <memory>

#include "location/location_routine.h"

namespace toolkit {
class Behaviour;
}

namespace location {

// An owner's side of the shared location routine, the same for the GPS panel, the weather's GPS
// source and the UTM panel: `isUpdating`, set while a routine runs and cleared when it has read a
// position (the owner's next frame starts the next one), left set after a time-out or failure so
// that the owner makes no further attempt while it lives. When the owner ends, its use of the
// location service ends too, which a routine that failed keeps.
class LocationReading {
public:
    // owner: the behaviour that runs the routines (the service counts it as one user). changed, if
    // given, is called whenever isUpdating changes (the owner's NOTIFY signal).
    explicit LocationReading(const toolkit::Behaviour *owner, std::function<void()> changed = {})
        : m_owner(owner), m_changed(std::move(changed)) {}
    ~LocationReading();
    LocationReading(const LocationReading &) = delete;
    LocationReading &operator=(const LocationReading &) = delete;

    bool isUpdating() const { return *m_updating; }

    // The routine as this owner runs it: sets isUpdating now, clears it when the routine has read
    // a position, before the routine's own done.
    LocationRoutine Track(LocationRoutine routine);
    // Runs Track(routine) as a task of the owner.
    void Start(toolkit::Behaviour &owner, LocationRoutine routine);

private:
    const toolkit::Behaviour *m_owner;
    std::function<void()> m_changed;
    // Shared with the running routine, which may outlive this object by a step of the task.
    std::shared_ptr<bool> m_updating = std::make_shared<bool>(false);
};

} // namespace location
