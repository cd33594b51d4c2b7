// The full GPS readout screen: light, needle, speed, bearing and the three tasks.
#include "location/test_location_service.h"

#include "location/gps_math.h"
#include "location/number_text.h"
#include "location/screen_items.h"
#include "platform/location/location_service.h"
#include "platform/platform.h"
#include "platform/sensors/sensor_service.h"
#include "toolkit/log.h"

using platform::Locations;
using platform::LocationService;

namespace location {

namespace {
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QString kNoCompass = QStringLiteral("No compass on this device");
} // namespace

float TestLocationService::DistanceAndSpeed(float lat1, float lon1, float lat2, float lon2, double T1,
                                            double T2) {
    return GpsMath::DistanceAndSpeed(lat1, lon1, lat2, lon2, T1, T2);
}
float TestLocationService::GradosPoint2(float lat1, float lon1, float lat2, float lon2) {
    return GpsMath::GradosPoint2(lat1, lon1, lat2, lon2);
}
float TestLocationService::RadiansToDegrees(float radians) {
    return GpsMath::RadiansToDegrees(radians);
}

void TestLocationService::setServiceRunning(bool v) {
    if (ServiceRunning != v) {
        ServiceRunning = v;
        emit changed();
    }
}

void TestLocationService::setDataCompass(bool v) {
    if (DataCompass != v) {
        DataCompass = v;
        emit changed();
    }
}

bool TestLocationService::hasCompass() const {
    return platform::Sensors::compass().present();
}

void TestLocationService::Start() {
    // Its own compass view, set up when the service first runs.
    if (item()) {
        auto *holder = new QQuickItem(item());
        holder->setObjectName(QStringLiteral("brujula"));
        brujula = new Compass(holder);
        brujula->setEnabled(false);
        brujula->attachTo(holder);
    }
    setServiceRunning(false);
    setDataCompass(false);
    ScreenItems::setColor(item(), kRed);
    P1lat = P1lon = P2lat = P2lon = 0;
    P1t = P2t = 0;
}

void TestLocationService::StartService() {
    setServiceRunning(false);
    StartCoroutine(StartLocation());
}

toolkit::Task TestLocationService::StartLocation() {
    LocationService &service = Locations::service();
    if (!service.isEnabledByUser())
        co_return; // the user's choice: no message
    service.Start(10, 10);
    int countdown = kCountdown;
    while (service.status() == LocationService::Status::Initializing && countdown > 0) {
        co_await toolkit::WaitForSeconds{1};
        --countdown;
    }
    if (countdown < 1) {
        toolkit::Log::info(QStringLiteral("Timed out"));
        co_return;
    }
    if (service.status() == LocationService::Status::Failed) {
        toolkit::Log::info(QStringLiteral("Unable to determine device location"));
        co_return;
    }
    setServiceRunning(true);
    if (brujula)
        brujula->setEnabled(true);
    platform::Sensors::compass().setEnabled(true);
    setDataCompass(true);
    ScreenItems::setColor(item(), kGreen);
    StartCoroutine(GetDatas());
    StartCoroutine(GetDataCompass());
}

toolkit::Task TestLocationService::GetDatas() {
    LocationService &service = Locations::service();
    platform::CompassSensor &compass = platform::Sensors::compass();
    while (ServiceRunning) {
        const platform::LocationFix fix = service.lastData();
        P1lat = float(fix.latitude);
        ScreenItems::setText(lat, NumberText::of(P1lat));
        ScreenItems::setText(LatNS, P1lat > 0 ? QStringLiteral("N") : QStringLiteral("S"));
        P1lon = float(fix.longitude);
        ScreenItems::setText(lon, NumberText::of(P1lon));
        ScreenItems::setText(LongWE, P1lon > 0 ? QStringLiteral("E") : QStringLiteral("W"));
        ScreenItems::setText(alt, NumberText::of(float(fix.altitude)));
        ScreenItems::setText(Haccu, NumberText::of(float(fix.horizontalAccuracy)));
        ScreenItems::setText(Vaccu, NumberText::of(float(fix.verticalAccuracy)));
        P1t = fix.timestamp;
        ScreenItems::setText(Tim, NumberText::of(P1t));
        if (compass.present()) {
            ScreenItems::setText(Mag, NumberText::of(compass.magneticHeading()));
            ScreenItems::setText(head, NumberText::of(compass.headingAccuracy()));
            ScreenItems::setText(trueHead, NumberText::of(compass.trueHeading()));
        } else {
            ScreenItems::setText(Mag, kNoCompass);
            ScreenItems::setText(head, QString());
            ScreenItems::setText(trueHead, QString());
        }
        ScreenItems::setText(Speed, NumberText::of(DistanceAndSpeed(P2lat, P2lon, P1lat, P1lon, P2t, P1t)));
        ScreenItems::setText(Cuenca,
                             NumberText::of(GradosPoint2(P1lat, P1lon, kReferenceLat, kReferenceLon)));
        P2lat = P1lat;
        P2lon = P1lon;
        P2t = P1t;
        co_await toolkit::WaitForSeconds{kReadEvery};
    }
}

toolkit::Task TestLocationService::GetDataCompass() {
    platform::CompassSensor &compass = platform::Sensors::compass();
    while (DataCompass) {
        ScreenItems::setAbsoluteRotation(rotateobject, compass.magneticHeading());
        co_await toolkit::WaitForSeconds{kNeedleEvery};
    }
}

void TestLocationService::StopService() {
    setServiceRunning(false);
    setDataCompass(false);
    Locations::service().Stop();
    ScreenItems::setColor(item(), kRed);
}

void TestLocationService::Exit() {
    if (ServiceRunning)
        StopService();
    if (auto *p = platform::Platform::instance())
        p->quit();
}

} // namespace location
