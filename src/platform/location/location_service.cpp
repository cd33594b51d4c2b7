#include "platform/location/location_service.h"

#include <cmath>

#include <QDir>
#include <QFile>
#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>
#include <QPointer>
#include <QSaveFile>

#include "platform/platform.h"
#include "toolkit/log.h"

namespace platform {

namespace {

LocationService *s_installed = nullptr;

double orZero(double v) {
    return std::isnan(v) ? 0 : v;
}

// Metres of range error of a consumer GPS receiver (the standard positioning service's budget).
constexpr double kTypicalRangeError = 5.1;

} // namespace

struct QtLocationService::State {
    QPointer<QGeoPositionInfoSource> source;
    QString sourceSetting; // the setting the source was made for
    Status status = Status::Stopped;
    LocationFix fix;
    bool hasFix = false;
    double updateDistance = 0; // metres a new fix must lie from the kept one

    void take(const QGeoPositionInfo &info) {
        if (!info.isValid())
            return;
        const QGeoCoordinate c = info.coordinate();
        if (hasFix && updateDistance > 0 && status == Status::Running) {
            const QGeoCoordinate kept(fix.latitude, fix.longitude);
            if (kept.distanceTo(c) < updateDistance)
                return;
        }
        fix.latitude = c.latitude();
        fix.longitude = c.longitude();
        fix.altitude = c.type() == QGeoCoordinate::Coordinate3D ? orZero(c.altitude()) : 0;
        fix.horizontalAccuracy = info.hasAttribute(QGeoPositionInfo::HorizontalAccuracy)
                                     ? orZero(info.attribute(QGeoPositionInfo::HorizontalAccuracy))
                                     : 0;
        fix.verticalAccuracy = info.hasAttribute(QGeoPositionInfo::VerticalAccuracy)
                                   ? orZero(info.attribute(QGeoPositionInfo::VerticalAccuracy))
                                   : 0;
        fix.timestamp = double(info.timestamp().toMSecsSinceEpoch());
        hasFix = true;
        status = Status::Running;
    }
};

QtLocationService::QtLocationService() : d(std::make_unique<State>()) {}

QtLocationService::~QtLocationService() {
    delete d->source;
}

bool QtLocationService::parseSource(const QString &setting, QString *plugin, QString *nmeaSource) {
    const QString s = setting.trimmed();
    plugin->clear();
    nmeaSource->clear();
    if (s.isEmpty() || s == QLatin1String("system"))
        return true; // the platform's default source
    if (s == QLatin1String("demo")) {
        *plugin = QStringLiteral("nmea");
        *nmeaSource = Locations::demoTrackPath();
        return !nmeaSource->isEmpty();
    }
    if (s.startsWith(QLatin1String("nmea-serial:"))) {
        const QString port = s.mid(12);
        if (port.isEmpty())
            return false;
        *plugin = QStringLiteral("nmea");
        *nmeaSource = QStringLiteral("serial:") + port;
        return true;
    }
    if (s.startsWith(QLatin1String("nmea-tcp:"))) {
        const QString hostPort = s.mid(9);
        const int colon = hostPort.lastIndexOf(QLatin1Char(':'));
        bool ok = false;
        const int port = colon > 0 ? hostPort.mid(colon + 1).toInt(&ok) : 0;
        if (!ok || port <= 0 || port > 65535)
            return false;
        *plugin = QStringLiteral("nmea");
        *nmeaSource = QStringLiteral("socket://") + hostPort;
        return true;
    }
    return false;
}

void QtLocationService::Start(double desiredAccuracyInMeters, double updateDistanceInMeters) {
    d->updateDistance = updateDistanceInMeters;
    const QString setting = Locations::sourceSetting();
    // Another screen started it already: it carries on as it is.
    if (d->source && setting == d->sourceSetting &&
        (d->status == Status::Initializing || d->status == Status::Running))
        return;
    // The same source is kept across stops and starts, so a replay or a receiver carries on.
    if (d->source && setting != d->sourceSetting) {
        d->source->stopUpdates();
        delete d->source;
    }
    if (!d->source) {
        QString plugin, nmeaSource;
        if (!parseSource(setting, &plugin, &nmeaSource)) {
            toolkit::Log::warning(
                QStringLiteral("Location_Source \"%1\" names no location source").arg(setting));
            d->status = Status::Failed;
            return;
        }
        QGeoPositionInfoSource *source = nullptr;
        if (plugin.isEmpty()) {
            source = QGeoPositionInfoSource::createSource(QStringLiteral("geoclue2"), nullptr);
            if (!source)
                source = QGeoPositionInfoSource::createDefaultSource(nullptr);
        } else {
            source = QGeoPositionInfoSource::createSource(
                plugin, {{QStringLiteral("nmea.source"), nmeaSource}}, nullptr);
        }
        // An NMEA stream gives dilutions of precision, not metres: with a receiver's typical
        // user-equivalent range error the fixes carry their horizontal and vertical accuracy.
        if (auto *nmea = qobject_cast<QNmeaPositionInfoSource *>(source))
            nmea->setUserEquivalentRangeError(kTypicalRangeError);
        if (!source) {
            toolkit::Log::warning(QStringLiteral("No location source is available for \"%1\"").arg(setting));
            d->status = Status::Failed;
            return;
        }
        d->source = source;
        d->sourceSetting = setting;
        State *state = d.get();
        QObject::connect(source, &QGeoPositionInfoSource::positionUpdated, source,
                         [state](const QGeoPositionInfo &info) {
                             if (state->status == Status::Initializing || state->status == Status::Running)
                                 state->take(info);
                         });
        QObject::connect(source, &QGeoPositionInfoSource::errorOccurred, source,
                         [state](QGeoPositionInfoSource::Error error) {
                             // A quiet receiver is no failure: the screens time out on their own.
                             if (error == QGeoPositionInfoSource::UpdateTimeoutError)
                                 return;
                             if (state->status == Status::Initializing || state->status == Status::Running)
                                 state->status = Status::Failed;
                         });
    }
    d->source->setPreferredPositioningMethods(desiredAccuracyInMeters <= 100
                                                  ? QGeoPositionInfoSource::SatellitePositioningMethods
                                                  : QGeoPositionInfoSource::AllPositioningMethods);
    d->source->setUpdateInterval(1000);
    d->status = Status::Initializing;
    d->source->startUpdates();
}

void QtLocationService::Stop() {
    if (d->source)
        d->source->stopUpdates();
    d->status = Status::Stopped;
}

LocationService::Status QtLocationService::status() const {
    return d->status;
}

LocationFix QtLocationService::lastData() const {
    return d->fix;
}

LocationService &Locations::service() {
    if (s_installed)
        return *s_installed;
    // Made once and kept to the end: its source must not outlive the application object.
    static auto *service = new QtLocationService;
    return *service;
}

void Locations::install(LocationService *service) {
    s_installed = service;
}

QString Locations::sourceSetting() {
    auto *p = Platform::instance();
    return p ? p->prefs().getString(QString::fromLatin1(kSourceKey)) : QString();
}

QString Locations::demoTrackPath() {
    QString folder =
        Platform::instance() ? Platform::instance()->folders().temporaryCachePath : QDir::tempPath();
    const QString path = folder + QStringLiteral("/demo-track.nmea");
    QFile resource(QStringLiteral(":/vextorn/location/demo-track.nmea"));
    if (!resource.open(QIODevice::ReadOnly)) {
        toolkit::Log::warning(QStringLiteral("The demo walk is missing from the app's resources"));
        return {};
    }
    const QByteArray track = resource.readAll();
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.size() == track.size() && existing.readAll() == track)
        return path;
    QDir().mkpath(folder);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(track) != track.size() || !out.commit()) {
        toolkit::Log::warning(QStringLiteral("Cannot write the demo walk to %1").arg(path));
        return {};
    }
    return path;
}

} // namespace platform
