#pragma once

#include <functional>

#include <QString>

#include "platform/location/location_service.h"
#include "toolkit/task.h"

namespace location {

// The position reading shared by the GPS panel, the weather's GPS source and the UTM panel: asks
// for the permissions, waits 10 s once when the user has switched location off, starts the
// service (10 m accuracy, 10 m update distance) and waits up to 10 one-second steps while it
// initialises. A time-out or a failure goes to failed ("Timed out", "Unable to determine device
// location") and the routine ends with the service left as it is. A good fix goes to read, then one
// log line "Location: lat lon alt accuracy stamp", then done, and the service is stopped.
struct LocationRoutine {
    static constexpr int kCountdown = 10;         // one-second waits while initialising
    static constexpr double kDisabledWait = 10;   // seconds, once, when location is switched off
    static constexpr double kAccuracy = 10;       // metres
    static constexpr double kUpdateDistance = 10; // metres

    // The routine's owner: the service counts it as one user until the reading ends.
    const void *user = nullptr;
    std::function<void(const QString &text)> failed;
    std::function<void(const platform::LocationFix &fix)> read;
    std::function<void()> done;

    static toolkit::Task Run(LocationRoutine routine);
    // "Location: " then latitude, longitude, altitude, horizontal accuracy and the stamp, by spaces.
    static QString LogLine(const platform::LocationFix &fix);
};

} // namespace location
