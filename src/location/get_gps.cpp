// The compact GPS panel and rose, on the shared location routine.
#include "location/get_gps.h"

#include "location/location_routine.h"
#include "location/number_text.h"
#include "location/screen_items.h"
#include "platform/sensors/sensor_service.h"

namespace location {

void GetGps::Start() {
    platform::Sensors::compass().setEnabled(true);
    isCompassReady = true;
}

void GetGps::Update() {
    // One routine at a time: a new one is started only in a frame where the previous one is no
    // longer updating.
    if (!reading.isUpdating()) {
        // The callbacks run later and may outlive the panel; the QPointer turns null when it is
        // destroyed, and they then do nothing.
        QPointer<GetGps> self(this);
        LocationRoutine routine;
        routine.failed = [self](const QString &text) {
            if (self)
                ScreenItems::setText(self->gpsOut, text);
        };
        routine.read = [self](const platform::LocationFix &fix) {
            if (!self)
                return;
            // The suffixes are fixed: a southern or western position keeps its minus sign.
            ScreenItems::setText(self->Lat, NumberText::of(float(fix.latitude)) + QLatin1Char('N'));
            // X and Y keep the full double, while the labels show the value narrowed to float.
            self->X = fix.latitude;
            self->Y = fix.longitude;
            // 0 is also a real coordinate, so this flag is what tells a reading from the initial
            // zeros.
            self->m_hasReading = true;
            ScreenItems::setText(self->lon, NumberText::of(float(fix.longitude)) + QLatin1Char('E'));
            ScreenItems::setText(self->elev, NumberText::of(float(fix.altitude)) + QLatin1Char('M'));
            emit self->readingChanged();
        };
        reading.Start(*this, std::move(routine));
    }
    platform::CompassSensor &sensor = platform::Sensors::compass();
    // The rose keeps its last turn here; the position reading above has already been served.
    if (!sensor.present()) {
        ScreenItems::setText(compasstext, QStringLiteral("No compass on this device"));
        return;
    }
    heading.setZ(sensor.trueHeading());
    ScreenItems::setAbsoluteRotation(compass, heading.z());
    ScreenItems::setText(compasstext, NumberText::of(sensor.trueHeading()));
}
} // namespace location
