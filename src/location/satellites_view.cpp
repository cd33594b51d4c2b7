// The Satellites page's data: counts, positions for the sky plot, signals for the bars.
#include "location/satellites_view.h"

#include <QVariantMap>

#include "platform/location/location_service.h"
#include "toolkit/frame_time.h"

namespace location {

// A page destroyed before its Start ran has nothing to stop.
SatellitesView::~SatellitesView() {
    if (m_started)
        platform::Locations::service().stopSatellites();
}

void SatellitesView::Start() {
    m_available = platform::Locations::service().startSatellites();
    // Set even when the source offers no satellites, so that the startSatellites call is still
    // matched by a stop in the destructor.
    m_started = true;
    m_statusText = m_available ? QStringLiteral("Waiting for satellites…")
                               : QStringLiteral("This location source gives no satellite data; an NMEA "
                                                "receiver (Location_Source nmea-…) does.");
    emit changed();
}

// Adds up frame times and refreshes once they reach a second, at 60 frames a second about every
// 60th call.
void SatellitesView::Update() {
    m_sinceRefresh += toolkit::Time::unscaledDeltaTime();
    if (m_sinceRefresh < kRefreshEvery)
        return;
    // Starting again from 0 drops the overshoot, so one long frame causes one refresh and not
    // several in a row.
    m_sinceRefresh = 0;
    Refresh();
}

void SatellitesView::Refresh() {
    if (!m_available)
        return;
    platform::LocationService &service = platform::Locations::service();
    const quint64 seen = service.satelliteUpdates();
    // An unchanged count skips the rebuild only while entries are shown. An empty list is always
    // read again, so the initial `m_seen` of 0 cannot hide satellites that are already there.
    if (seen == m_seen && !m_satellites.isEmpty())
        return;
    m_seen = seen;
    m_satellites.clear();
    m_inUse = 0;
    for (const platform::SatelliteView &s : service.satellites()) {
        m_satellites.append(QVariantMap{{QStringLiteral("id"), s.id},
                                        {QStringLiteral("system"), s.system},
                                        {QStringLiteral("azimuth"), s.azimuth},
                                        {QStringLiteral("elevation"), s.elevation},
                                        {QStringLiteral("signal"), s.signal},
                                        {QStringLiteral("inUse"), s.inUse}});
        m_inUse += s.inUse;
    }
    m_statusText = m_satellites.isEmpty() ? QStringLiteral("Waiting for satellites…") : QString();
    emit changed();
}

} // namespace location
