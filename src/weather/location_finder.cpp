/*
 * Keeps a position status and shows the position in linked items. Start launches StartUp, which
 * asks the service for updates and waits for it to initialise; in one-shot mode it also settles
 * the status. With UseEveryTime, Update runs PeriodicCheck on a timer and refreshes the items each
 * frame. Both paths report through setStatus.
 */
#include "weather/location_finder.h"

#include "platform/location/location_service.h"
#include "platform/sensors/sensor_service.h"
#include "toolkit/frame_time.h"

namespace Gravelmoor {

using platform::Locations;
using Status = platform::LocationService::Status;

void LocationFinder::setStatus(eLocationStatus s) {
    if (m_Status == s)
        return;
    m_Status = s;
    emit statusChanged();
}

double LocationFinder::Latitude() const {
    return Ready() ? Locations::service().lastData().latitude : 0;
}
double LocationFinder::Longitude() const {
    return Ready() ? Locations::service().lastData().longitude : 0;
}

LocationFinder::~LocationFinder() {
    Locations::service().StopFor(this);
}

void LocationFinder::Start() {
    StartCoroutine(StartUp());
}

toolkit::Task LocationFinder::StartUp() {
    platform::LocationService &service = Locations::service();
    if (!service.isEnabledByUser()) {
        setStatus(eLocationStatus::NotAllow);
        co_return;
    }
    if (UseEveryTime) {
        service.StartFor(this, 0.1, 0.1); // metres
        // Only this mode turns the needle. The compass is shared with the other screens, so it is
        // switched on here and never off.
        platform::Sensors::compass().setEnabled(true);
    } else {
        service.StartFor(this, 10, 10);
    }
    int countdown = kStartCountdown;
    // Each pass costs one second, so the loop gives up after 20 passes with countdown at 0, which
    // the test below reads as a timeout.
    while (service.status() == Status::Initializing && countdown > 0) {
        co_await toolkit::WaitForSeconds{1};
        --countdown;
    }
    if (countdown <= 0) {
        setStatus(eLocationStatus::Timeout);
    } else if (!UseEveryTime) {
        if (service.status() == Status::Failed) {
            setStatus(eLocationStatus::ConnectFail);
        } else {
            setStatus(eLocationStatus::Success);
            // One-shot mode needs no further updates, so its share of the service ends here rather
            // than in the destructor.
            service.StopFor(this);
        }
    }
}

void LocationFinder::PeriodicCheck() {
    platform::LocationService &service = Locations::service();
    if (service.status() == Status::Failed) {
        setStatus(eLocationStatus::ConnectFail);
        // This finder's request is ended before StartUp makes a new one.
        service.StopFor(this);
        StartCoroutine(StartUp());
        return;
    }
    ++m_UpdateCount;
    setStatus(eLocationStatus::Success);
    // setStatus is silent when the status was already Success; Ready also depends on
    // m_UpdateCount, so its readers are told here.
    emit statusChanged();
}

void LocationFinder::Update() {
    if (!UseEveryTime)
        return;
    m_UpdateTime += toolkit::Time::deltaTime();
    if (m_UpdateCycle < m_UpdateTime) {
        PeriodicCheck();
        // The surplus is dropped: with a cycle of 1, a check at 1.02 restarts from 0, not 0.02.
        m_UpdateTime = 0;
    }
    if (lat)
        lat->setProperty("text", QString::number(Latitude(), 'g', 15));
    if (lon)
        lon->setProperty("text", QString::number(Longitude(), 'g', 15));
    if (altitude)
        altitude->setProperty("text", QString::number(Locations::service().lastData().altitude, 'g', 15));
    if (imagecompass) // Qt turns clockwise; the needle turns against the heading
        imagecompass->setRotation(-platform::Sensors::compass().trueHeading());
}

} // namespace Gravelmoor
