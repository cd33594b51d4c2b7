// The one position reading shared by the GPS panel, the weather's GPS source and the UTM panel.
#include "location/location_routine.h"

#include "location/number_text.h"
#include "toolkit/log.h"

using platform::Locations;
using platform::LocationService;

namespace location {

QString LocationRoutine::LogLine(const platform::LocationFix &fix) {
    // The fix's values in the single precision the service reports them in; the stamp in double.
    return QStringLiteral("Location: ") + NumberText::of(float(fix.latitude)) + QLatin1Char(' ') +
           NumberText::of(float(fix.longitude)) + QLatin1Char(' ') + NumberText::of(float(fix.altitude)) +
           QLatin1Char(' ') + NumberText::of(float(fix.horizontalAccuracy)) + QLatin1Char(' ') +
           NumberText::of(fix.timestamp);
}

toolkit::Task LocationRoutine::Run(LocationRoutine routine) {
    LocationService &service = Locations::service();
    const QString fine = QString::fromLatin1(LocationService::kFineLocation);
    if (!service.HasUserAuthorizedPermission(fine)) {
        // Both asked at once; the answers are not awaited.
        service.RequestUserPermission(fine);
        service.RequestUserPermission(QString::fromLatin1(LocationService::kCoarseLocation));
    }
    if (!service.isEnabledByUser())
        co_await toolkit::WaitForSeconds{kDisabledWait};

    const void *user = routine.user ? routine.user : &routine;
    service.StartFor(user, kAccuracy, kUpdateDistance);
    int countdown = kCountdown;
    while (service.status() == LocationService::Status::Initializing && countdown > 0) {
        co_await toolkit::WaitForSeconds{1};
        --countdown;
    }
    if (countdown < 1) {
        const QString text = QStringLiteral("Timed out");
        if (routine.failed)
            routine.failed(text);
        toolkit::Log::info(text);
        co_return;
    }
    if (service.status() == LocationService::Status::Failed) {
        const QString text = QStringLiteral("Unable to determine device location");
        if (routine.failed)
            routine.failed(text);
        toolkit::Log::info(text);
        co_return;
    }
    const platform::LocationFix fix = service.lastData();
    if (routine.read)
        routine.read(fix);
    toolkit::Log::info(LogLine(fix));
    if (routine.done)
        routine.done();
    service.StopFor(user);
}

} // namespace location
