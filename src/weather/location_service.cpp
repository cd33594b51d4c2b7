/*
 * Adapts Qt's position source and compass to the LocationService interface. Start chooses the
 * positioning method and interval and starts both devices; from then on the source's signals store
 * the last fix and move the status, and the getters only read what is stored. The status goes from
 * Initializing to Running with a fix, or to Failed with an error. Callers reach the service
 * through current(), which prefers the one given to setCurrent.
 */
#include "weather/location_service.h"

#include <cmath>

#include <QCompass>
#include <QGeoPositionInfoSource>

#include "toolkit/log.h"

namespace Gravelmoor {
namespace {

// QtPositioning's default source (GeoClue 2 on a desktop) and the compass, when there is one.
class DeviceLocationService : public LocationService {
public:
    DeviceLocationService() {
        m_source = QGeoPositionInfoSource::createDefaultSource(nullptr);
        if (m_source) {
            // These lambdas capture this without a context object, so the connections last as long
            // as m_source, which the destructor deletes.
            QObject::connect(m_source, &QGeoPositionInfoSource::positionUpdated,
                             [this](const QGeoPositionInfo &info) {
                                 m_last = info;
                                 // A fix that arrives after an error brings the status back from
                                 // Failed.
                                 m_status = Status::Running;
                             });
            QObject::connect(
                m_source, &QGeoPositionInfoSource::errorOccurred, [this](QGeoPositionInfoSource::Error e) {
                    toolkit::Log::warning(QStringLiteral("Location service error %1").arg(int(e)));
                    m_status = Status::Failed;
                });
        }
        m_compass.setActive(false);
    }
    ~DeviceLocationService() override { delete m_source; }

    bool isEnabledByUser() const override { return m_source != nullptr; }
    void Start(double desiredAccuracy, double updateDistance) override {
        if (!m_source) {
            m_status = Status::Failed;
            return;
        }
        // Fine accuracy asks for satellites; coarse may come from the network.
        m_source->setPreferredPositioningMethods(desiredAccuracy < 10
                                                     ? QGeoPositionInfoSource::SatellitePositioningMethods
                                                     : QGeoPositionInfoSource::AllPositioningMethods);
        m_source->setUpdateInterval(updateDistance < 10 ? 1000 : 10000); // ms; Qt has no distance filter
        // Set before startUpdates, so that an error signalled during that call is not overwritten.
        m_status = Status::Initializing;
        m_source->startUpdates();
        m_compass.start();
    }
    void Stop() override {
        if (m_source)
            m_source->stopUpdates();
        m_compass.stop();
        m_status = Status::Stopped;
    }
    Status status() const override { return m_status; }
    // 0 is also a real latitude, so the value alone does not tell whether a fix has come. Stop
    // keeps m_last, so the old position stays readable.
    double latitude() const override { return m_last.isValid() ? m_last.coordinate().latitude() : 0; }
    double longitude() const override { return m_last.isValid() ? m_last.coordinate().longitude() : 0; }
    double altitude() const override {
        const double a = m_last.isValid() ? m_last.coordinate().altitude() : 0;
        // A fix without height has a NaN altitude in Qt.
        return std::isnan(a) ? 0 : a;
    }
    double trueHeading() const override {
        const QCompassReading *r = m_compass.reading();
        return r ? r->azimuth() : 0;
    }

private:
    QGeoPositionInfoSource *m_source = nullptr;
    mutable QCompass m_compass;
    QGeoPositionInfo m_last;
    Status m_status = Status::Stopped;
};

LocationService *s_override = nullptr;

} // namespace

LocationService &LocationService::current() {
    if (s_override)
        return *s_override;
    // Built only when a call finds no override, so a test that sets its own service first never
    // opens the device's.
    static DeviceLocationService device;
    return device;
}

void LocationService::setCurrent(LocationService *service) {
    s_override = service;
}

} // namespace Gravelmoor
