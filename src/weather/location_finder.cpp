#include "weather/location_finder.h"

#include "toolkit/frame_time.h"
#include "weather/location_service.h"

namespace Gravelmoor {

using Status = LocationService::Status;

void LocationFinder::setStatus(eLocationStatus s) {
    if (m_Status == s)
        return;
    m_Status = s;
    emit statusChanged();
}

double LocationFinder::Latitude() const {
    return Ready() ? LocationService::current().latitude() : 0;
}
double LocationFinder::Longitude() const {
    return Ready() ? LocationService::current().longitude() : 0;
}

void LocationFinder::Start() {
    StartCoroutine(StartUp());
}

toolkit::Task LocationFinder::StartUp() {
    LocationService &service = LocationService::current();
    if (!service.isEnabledByUser()) {
        setStatus(eLocationStatus::NotAllow);
        co_return;
    }
    if (UseEveryTime)
        service.Start(0.1, 0.1); // metres
    else
        service.Start(10, 10);
    int countdown = kStartCountdown;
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
            service.Stop();
        }
    }
}

void LocationFinder::PeriodicCheck() {
    LocationService &service = LocationService::current();
    if (service.status() == Status::Failed) {
        setStatus(eLocationStatus::ConnectFail);
        service.Stop();
        StartCoroutine(StartUp());
        return;
    }
    ++m_UpdateCount;
    setStatus(eLocationStatus::Success);
    emit statusChanged();
}

void LocationFinder::Update() {
    if (!UseEveryTime)
        return;
    m_UpdateTime += toolkit::Time::deltaTime();
    if (m_UpdateCycle < m_UpdateTime) {
        PeriodicCheck();
        m_UpdateTime = 0;
    }
    const LocationService &service = LocationService::current();
    if (lat)
        lat->setProperty("text", QString::number(Latitude(), 'g', 15));
    if (lon)
        lon->setProperty("text", QString::number(Longitude(), 'g', 15));
    if (altitude)
        altitude->setProperty("text", QString::number(service.altitude(), 'g', 15));
    if (imagecompass)
        imagecompass->setRotation(
            -service.trueHeading()); // Qt turns clockwise; the needle turns against the heading
}

} // namespace Gravelmoor
