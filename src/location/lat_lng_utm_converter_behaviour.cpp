/*
 * Shows the device's position as UTM easting, northing and zone in three text items. An Update
 * that finds no reading in progress starts one, then converts the latest stored position; the
 * reading's callback stores latitude and longitude for the updates that follow. Start separately
 * logs one conversion of the position held by getgps.
 */
#include "location/lat_lng_utm_converter_behaviour.h"

#include "location/get_gps.h"
#include "location/location_routine.h"
#include "location/number_text.h"
#include "location/screen_items.h"
#include "toolkit/log.h"

using location::NumberText;
using location::ScreenItems;

namespace Tuskel {

LatLngUTMConverterBehaviour::LatLngUTMConverterBehaviour(QObject *parent) : Behaviour(parent) {}

// Assigning the whole base part replaces ellipsoid, datumName and status together; setEllipsoid
// alone would leave status set after an earlier unknown name.
void LatLngUTMConverterBehaviour::setDatum(const QString &name) {
    // As a converter made afresh with that name.
    static_cast<LatLngUTMConverter &>(*this) = LatLngUTMConverter(name);
    emit changed();
}

void LatLngUTMConverterBehaviour::Start() {
    if (!getgps)
        return;
    try {
        toolkit::Log::info(convertLatLngToUtm(getgps->x(), getgps->y()).ToString());
    } catch (const std::runtime_error &e) {
        toolkit::Log::error(QString::fromStdString(e.what()));
    }
}

toolkit::Task LatLngUTMConverterBehaviour::GetLocation() {
    QPointer<LatLngUTMConverterBehaviour> self(this);
    location::LocationRoutine routine;
    // The QPointer turns null once this object is destroyed, so a fix arriving later is dropped.
    routine.read = [self](const platform::LocationFix &fix) {
        if (self) {
            self->X = fix.latitude;
            self->Y = fix.longitude;
            self->m_hasReading = true;
            emit self->readingChanged();
        }
    };
    return location::LocationRoutine::Run(reading.Track(std::move(routine)));
}

void LatLngUTMConverterBehaviour::Update() {
    // Returning here skips the texts too, so they refresh only on calls that start a reading.
    if (reading.isUpdating())
        return;
    StartCoroutine(GetLocation());
    if (!m_hasReading) {
        // (0, 0) is no position of the device: nothing to show until a reading completes.
        for (QQuickItem *t : {x.data(), y.data(), zone.data()})
            ScreenItems::setText(t, QStringLiteral("—"));
        return;
    }
    UTMResult r;
    try {
        r = convertLatLngToUtm(X, Y);
    } catch (const std::runtime_error &e) {
        // The texts keep what they showed.
        toolkit::Log::error(QString::fromStdString(e.what()));
        return;
    }
    ScreenItems::setText(x, NumberText::of(r.Easting));
    ScreenItems::setText(y, NumberText::of(r.Northing));
    ScreenItems::setText(zone, r.Zona());
    m_utmText = r.Zona() + QLatin1Char(' ') + QString::number(r.Easting, 'f', 3) + QLatin1Char(' ') +
                QString::number(r.Northing, 'f', 3);
    emit readingChanged();
}

} // namespace Tuskel
