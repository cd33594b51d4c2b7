#pragma once

#include <memory>

namespace Gravelmoor {

// The device location service as LocationFinder uses it: the user's switch, a start with a
// desired accuracy and update distance (metres), a status, the last fix (degrees, metres) and the
// true heading (degrees clockwise from north). The app's is on QtPositioning and QtSensors; tests
// set a scripted one with setCurrent.
class LocationService {
public:
    enum class Status { Stopped, Initializing, Running, Failed };

    virtual ~LocationService() = default;
    virtual bool isEnabledByUser() const = 0;
    virtual void Start(double desiredAccuracy, double updateDistance) = 0;
    virtual void Stop() = 0;
    virtual Status status() const = 0;
    virtual double latitude() const = 0;
    virtual double longitude() const = 0;
    virtual double altitude() const = 0;
    virtual double trueHeading() const = 0;

    // The service in use; the device's own, made on first use, unless one was set.
    static LocationService &current();
    // Replaces the service (nullptr: back to the device's). The caller keeps ownership.
    static void setCurrent(LocationService *service);
};

} // namespace Gravelmoor
