// The full GPS readout screen: light, needle, speed, bearing and the three tasks.
#include "location/test_location_service.h"

#include <cmath>

#include "location/fix_quality.h"
#include "location/fix_quality_watch.h"
#include "location/gps_math.h"
#include "location/number_text.h"
#include "location/screen_items.h"
#include "platform/location/location_service.h"
#include "platform/platform.h"
#include "platform/sensors/sensor_service.h"
#include "shell/palette.h"
#include "toolkit/frame_time.h"
#include "toolkit/log.h"

using platform::Locations;
using platform::LocationService;

namespace location {

namespace {
const QString kNoCompass = QStringLiteral("No compass on this device");
const QString kNone = QStringLiteral("—"); // no figure yet

} // namespace

float TestLocationService::DistanceAndSpeed(double lat1, double lon1, double lat2, double lon2, double T1,
                                            double T2) {
    return GpsMath::DistanceAndSpeed(lat1, lon1, lat2, lon2, T1, T2);
}
float TestLocationService::GradosPoint2(float lat1, float lon1, float lat2, float lon2) {
    return GpsMath::GradosPoint2(lat1, lon1, lat2, lon2);
}
float TestLocationService::RadiansToDegrees(float radians) {
    return GpsMath::RadiansToDegrees(radians);
}

// GetDatas tests this flag on each pass, so setting it to false also ends that task when it next
// wakes.
void TestLocationService::setServiceRunning(bool v) {
    if (ServiceRunning != v) {
        ServiceRunning = v;
        emit changed();
    }
}

// Does the same for GetDataCompass.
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
        // Stays disabled until StartLocation finds the service running.
        brujula->setEnabled(false);
        brujula->attachTo(holder);
    }
    setServiceRunning(false);
    setDataCompass(false);
    setLight(Light::Off);
    P1lat = P1lon = P2lat = P2lon = 0;
    P1t = P2t = 0;
    showNoFix();
}

void TestLocationService::setLight(Light light) {
    // Start sets Off again: the light's binding hears of it even when nothing changed.
    m_light = light;
    emit lightChanged();
}

QColor TestLocationService::lightColor() const {
    const shell::Palette *p = shell::Palette::instance();
    // There is no default case, so a compiler can warn about a Light that is not handled.
    switch (m_light) {
    case Light::On:
        return p->statusOn();
    case Light::Waiting:
        return p->statusWaiting();
    case Light::Off:
        break;
    }
    return p->statusOff();
}

void TestLocationService::setState(const QString &text, const QString &hint, bool stale) {
    // GetDatas calls this on every pass; the comparison limits the signal to real changes.
    if (text == m_statusText && hint == m_hint && stale == m_stale)
        return;
    m_statusText = text;
    m_hint = hint;
    m_stale = stale;
    emit stateChanged();
}

void TestLocationService::showNoFix() {
    // The figures get a dash and the two hemisphere letters go blank; setText skips a widget that
    // is not set.
    for (QQuickItem *t : {lat.data(), LatNS.data(), lon.data(), LongWE.data(), alt.data(), Haccu.data(),
                          Vaccu.data(), Tim.data(), Speed.data(), Cuenca.data()})
        ScreenItems::setText(t, t == LatNS || t == LongWE ? QString() : kNone);
}

void TestLocationService::StartService() {
    setServiceRunning(false);
    StartCoroutine(StartLocation());
}

// Waits for the service, then hands over to the two reading tasks. After a time-out or failure
// ServiceRunning is still false and neither task runs, but this object remains a user of the
// service until StopService or the destructor.
toolkit::Task TestLocationService::StartLocation() {
    LocationService &service = Locations::service();
    if (!service.isEnabledByUser())
        co_return; // the user's choice: no message
    // The service knows its user by this pointer, so StopFor must be given the same one.
    service.StartFor(this, 10, 10);
    int countdown = kCountdown;
    while (service.status() == LocationService::Status::Initializing && countdown > 0) {
        setState(QStringLiteral("Waiting for a fix… %1 s").arg(countdown), QString(), false);
        co_await toolkit::WaitForSeconds{1};
        --countdown;
    }
    // Tested before the status: once the last wait is used up the start counts as timed out,
    // whatever the service reports by then.
    if (countdown < 1) {
        toolkit::Log::info(QStringLiteral("Timed out"));
        setState(QStringLiteral("Timed out"), QString::fromUtf8(kHint), false);
        co_return;
    }
    if (service.status() == LocationService::Status::Failed) {
        toolkit::Log::info(QStringLiteral("Unable to determine device location"));
        setState(QStringLiteral("Unable to determine device location"), QString::fromUtf8(kHint), false);
        co_return;
    }
    // ServiceRunning and DataCompass must both be true before their tasks start, because each loop
    // tests its flag first and would end at once.
    setServiceRunning(true);
    if (brujula)
        brujula->setEnabled(true);
    platform::Sensors::compass().setEnabled(true);
    setDataCompass(true);
    setLight(Light::On);
    setState(QStringLiteral("Receiving"), QString(), false);
    // Takes the present count and time as the starting point, so that the age in GetDatas begins
    // near 0 and not at the last update of an earlier run.
    m_updates = service.updates();
    m_lastUpdateAt = toolkit::Time::realtimeSinceStartup();
    StartCoroutine(GetDatas());
    StartCoroutine(GetDataCompass());
}

// Makes `fix` the current point P1 and fills the widgets from it. The caller must have moved the
// previous point to P2 beforehand, as the speed is worked out between the two.
void TestLocationService::showFix(const platform::LocationFix &fix) {
    P1lat = fix.latitude;
    ScreenItems::setText(lat, NumberText::of(float(P1lat)));
    // The figure keeps its sign beside the letter, so -33.9 is shown with S; exactly 0 takes S
    // here and W for the longitude.
    ScreenItems::setText(LatNS, P1lat > 0 ? QStringLiteral("N") : QStringLiteral("S"));
    P1lon = fix.longitude;
    ScreenItems::setText(lon, NumberText::of(float(P1lon)));
    ScreenItems::setText(LongWE, P1lon > 0 ? QStringLiteral("E") : QStringLiteral("W"));
    ScreenItems::setText(alt, NumberText::of(float(fix.altitude)));
    ScreenItems::setText(Haccu, NumberText::of(float(fix.horizontalAccuracy)));
    ScreenItems::setText(Vaccu, NumberText::of(float(fix.verticalAccuracy)));
    P1t = fix.timestamp;
    ScreenItems::setText(Tim, NumberText::of(P1t));
    ScreenItems::setText(Speed, NumberText::of(DistanceAndSpeed(P2lat, P2lon, P1lat, P1lon, P2t, P1t)));
    ScreenItems::setText(
        Cuenca, NumberText::of(GradosPoint2(float(P1lat), float(P1lon), kReferenceLat, kReferenceLon)));
    const double good = FixQualityWatch::goodThreshold();
    const double fair = FixQualityWatch::fairThreshold();
    const FixQuality::Class q = FixQuality::classify(fix.horizontalAccuracy, good, fair);
    m_quality = q;
    m_qualityText = FixQuality::describe(q, fix.horizontalAccuracy);
    m_hasFix = true;
    // Emitted directly, because setState compares only the text, hint and stale flag and would
    // miss a new quality.
    emit stateChanged();
}

// Each pass does three separate things: it shows the fix if it changed, refreshes the compass
// figures, and judges from the update count whether the receiver is still live.
toolkit::Task TestLocationService::GetDatas() {
    LocationService &service = Locations::service();
    platform::CompassSensor &compass = platform::Sensors::compass();
    bool first = true;
    while (ServiceRunning) {
        const platform::LocationFix fix = service.lastData();
        // A new fix moves the figures on; the speed is from the fix before it, and stays shown
        // until the next one (passes come ten times a second, fixes about once).
        if (first || fix.timestamp != P1t || fix.latitude != P1lat || fix.longitude != P1lon ||
            fix.altitude != m_shown.altitude || fix.horizontalAccuracy != m_shown.horizontalAccuracy ||
            fix.verticalAccuracy != m_shown.verticalAccuracy) {
            // Kept whole for the next comparison, since P1 holds no altitude or accuracies.
            m_shown = fix;
            // The first speed after a start is 0: no fix before it counts.
            P2lat = first ? 0 : P1lat;
            P2lon = first ? 0 : P1lon;
            P2t = first ? 0 : P1t;
            // P2 has to be set before this call overwrites P1: for fixes stamped 100 and then 101,
            // P2t is 100 and P1t becomes 101.
            showFix(fix);
            first = false;
        }
        // Outside the test for a new fix, so the heading figures follow the device while the
        // position stands still.
        if (compass.present()) {
            ScreenItems::setText(Mag, NumberText::of(compass.magneticHeading()));
            ScreenItems::setText(head, NumberText::of(compass.headingAccuracy()));
            ScreenItems::setText(trueHead, NumberText::of(compass.trueHeading()));
        } else {
            ScreenItems::setText(Mag, kNoCompass);
            ScreenItems::setText(head, QString());
            ScreenItems::setText(trueHead, QString());
        }
        // The receiver is live while its updates keep coming, whether or not the position moved.
        const double now = toolkit::Time::realtimeSinceStartup();
        // Any difference counts as an update, so a count that started over would be noticed too.
        if (const quint64 u = service.updates(); u != m_updates) {
            m_updates = u;
            m_lastUpdateAt = now;
        }
        const double age = now - m_lastUpdateAt;
        // An update that arrives after a gap brings the light and text back on the same pass,
        // without a new start.
        if (age < kStaleAfter) {
            setLight(Light::On);
            setState(QStringLiteral("Receiving"), QString(), false);
        } else {
            // The countdown of the start serves here as a limit in seconds: from that age on the
            // light goes off and the hint appears, while a shorter gap shows as waiting.
            const bool lost = age >= kCountdown;
            setLight(lost ? Light::Off : Light::Waiting);
            // Whole seconds keep the text the same for about ten passes, so setState signals
            // roughly once a second.
            setState(QStringLiteral("No fix for %1 s").arg(int(std::floor(age))),
                     lost ? QString::fromUtf8(kHint) : QString(), true);
        }
        co_await toolkit::WaitForSeconds{kReadEvery};
    }
}

toolkit::Task TestLocationService::GetDataCompass() {
    platform::CompassSensor &compass = platform::Sensors::compass();
    while (DataCompass) {
        // A heading of 90 turns the item 90 degrees counter-clockwise, so a mark that pointed up
        // now points left, where north lies for someone facing east.
        ScreenItems::setAbsoluteRotation(rotateobject, compass.magneticHeading());
        co_await toolkit::WaitForSeconds{kNeedleEvery};
    }
}

// Clearing the flags makes both tasks leave their loops on waking, before they could touch the
// light or text set below. The last figures stay on the screen.
void TestLocationService::StopService() {
    setServiceRunning(false);
    setDataCompass(false);
    Locations::service().StopFor(this);
    setLight(Light::Off);
    setState(QStringLiteral("Off"), QString(), false);
}

// Also covers a start that timed out or failed, which kept its use of the service; no signal is
// sent this late.
TestLocationService::~TestLocationService() {
    Locations::service().StopFor(this);
}

void TestLocationService::Exit() {
    // A start that is still waiting has not set the flag, so its use of the service is left to the
    // destructor.
    if (ServiceRunning)
        StopService();
    if (auto *p = platform::Platform::instance())
        p->quit();
}

} // namespace location
