// The weather readout's headless GPS source.
#include "location/get_gps_weather.h"

#include "location/location_routine.h"
#include "platform/sensors/sensor_service.h"

namespace location {

void GetGpsweather::Start() {
    platform::Sensors::compass().setEnabled(true);
    isCompassReady = true;
}

void GetGpsweather::Update() {
    if (reading.isUpdating())
        return;
    QPointer<GetGpsweather> self(this);
    LocationRoutine routine;
    routine.read = [self](const platform::LocationFix &fix) {
        if (!self)
            return;
        // Both values first, so the readout always copies the newest fix.
        self->Latidute = float(fix.latitude);
        self->longitude = float(fix.longitude);
        ++self->m_readings;
        emit self->readingChanged();
        if (self->weatherData)
            QMetaObject::invokeMethod(self->weatherData, "Begin");
    };
    reading.Start(*this, std::move(routine));
}
} // namespace location
