/*
 * Turns a text setting into Qt position and satellite sources and keeps the latest fix and sky
 * view for callers that poll. parseSource translates the setting, State::make builds the sources
 * from it, and their signals write into the one State that the accessors read. Position and
 * satellite updates start and stop separately but share the sources and, for an NMEA receiver, one
 * link, which closes when both are off. Sources survive a stop and are rebuilt when the setting
 * differs at a later start. Callers reach the service through Locations::service(), where an
 * installed replacement takes precedence.
 */
#include "platform/location/location_service.h"

#include <cmath>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGeoPositionInfoSource>
#include <QGeoSatelliteInfoSource>
#include <QNmeaPositionInfoSource>
#include <QNmeaSatelliteInfoSource>
#include <QPointer>
#include <QSaveFile>
#include <QSet>

#include "platform/location/nmea_link.h"
#include "platform/location/nmea_pipe.h"
#include "platform/platform.h"
#include "toolkit/log.h"

namespace platform {

namespace {

// Not owned; null means that service() falls back to its built-in instance.
LocationService *s_installed = nullptr;

// Qt reports a missing number as NaN, which would spread through later arithmetic and fail every
// comparison.
double orZero(double v) {
    return std::isnan(v) ? 0 : v;
}

// Metres of range error of a consumer GPS receiver (the standard positioning service's budget).
constexpr double kTypicalRangeError = 5.1;

} // namespace

// Each call passes its own accuracy and distance on to Start, so the most recent user's values are
// the ones handed over, even when others are already registered.
void LocationService::StartFor(const void *user, double desiredAccuracyInMeters,
                               double updateDistanceInMeters) {
    m_users.insert(user);
    Start(desiredAccuracyInMeters, updateDistanceInMeters);
}

// A user that was never registered, or has already stopped, erases nothing and so cannot stop the
// updates of the others. The last one to leave ends them.
void LocationService::StopFor(const void *user) {
    if (m_users.erase(user) && m_users.empty())
        Stop();
}

struct QtLocationService::State {
    // The sources have no QObject parent, so drop() must delete them; the QPointer then reads null
    // by itself, which is what the tests for a missing source rely on.
    QPointer<QGeoPositionInfoSource> source;
    QPointer<QGeoSatelliteInfoSource> satelliteSource;
    std::unique_ptr<NmeaLink> link; // for the NMEA receivers; the readers read its pipes
    QString sourceSetting;          // the setting the sources were made for
    // Start sets Initializing, the first accepted fix sets Running, a source error or a failed
    // make sets Failed, and Stop sets Stopped from any of them.
    Status status = Status::Stopped;
    LocationFix fix;
    bool hasFix = false;
    // Counts valid positions, including those too near the kept fix to replace it. It is not reset
    // when the source changes, so a poller can compare it with the value it saw last.
    quint64 updates = 0;
    QElapsedTimer lastUpdate;  // since the last position update
    double updateDistance = 0; // metres a new fix must lie from the kept one
    double antennaHeight = 0;  // metres, taken off each altitude
    bool satellitesOn = false;
    QList<QGeoSatelliteInfo> inView;
    QSet<int> inUse;
    quint64 satelliteUpdates = 0;

    void take(const QGeoPositionInfo &info) {
        if (!info.isValid())
            return;
        ++updates;
        lastUpdate.start();
        const QGeoCoordinate c = info.coordinate();
        // The distance is measured from the kept fix, not from the previous position. With a
        // distance of 10 and steps of 4 metres in a line, the positions at 4 and 8 are passed over
        // and the one at 12 is taken. After a new start the status is Initializing, so the first
        // fix is accepted however near it lies.
        if (hasFix && updateDistance > 0 && status == Status::Running) {
            const QGeoCoordinate kept(fix.latitude, fix.longitude);
            if (kept.distanceTo(c) < updateDistance)
                return;
        }
        fix.latitude = c.latitude();
        fix.longitude = c.longitude();
        // A reported 52 metres with an antenna height of 2 gives 50. A position without altitude
        // gives plain 0, with no antenna height taken off.
        fix.altitude = c.type() == QGeoCoordinate::Coordinate3D ? orZero(c.altitude()) - antennaHeight : 0;
        // An accuracy of 0 therefore means that the source gave none, not that the fix is exact.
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

    // The readers go before the link because they read from its pipes. Status, the last fix and
    // the counters are left alone, so callers still see the old fix while a new source warms up.
    void drop() {
        delete source;
        delete satelliteSource;
        link.reset();
        sourceSetting.clear();
        inView.clear();
        inUse.clear();
    }

    // The sources for a setting; false (logged) when it names none or none can be made.
    bool make(const QString &setting) {
        drop();
        QString plugin, nmeaSource;
        if (!QtLocationService::parseSource(setting, &plugin, &nmeaSource)) {
            toolkit::Log::warning(
                QStringLiteral("Location_Source \"%1\" names no location source").arg(setting));
            return false;
        }
        QGeoPositionInfoSource *position = nullptr;
        if (plugin.isEmpty()) {
            // The named plugin is tried first and Qt's own choice second. The satellite source may
            // stay null here without failing the setting; startSatellites then returns false.
            position = QGeoPositionInfoSource::createSource(QStringLiteral("geoclue2"), nullptr);
            if (!position)
                position = QGeoPositionInfoSource::createDefaultSource(nullptr);
            satelliteSource = QGeoSatelliteInfoSource::createDefaultSource(nullptr);
        } else if (nmeaSource.startsWith(QLatin1String("link:"))) {
            // Reading consumes the bytes of a device, so the position and satellite readers each
            // get a pipe of their own from the one link.
            link = makeLink(nmeaSource.mid(5));
            auto *nmea = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::RealTimeMode);
            nmea->setDevice(link->addPipe());
            position = nmea;
            auto *sky = new QNmeaSatelliteInfoSource(QNmeaSatelliteInfoSource::UpdateMode::RealTimeMode);
            sky->setDevice(link->addPipe());
            satelliteSource = sky;
        } else {
            // A replayed file gets no satellite source, so satellites cannot be started for it.
            position = QGeoPositionInfoSource::createSource(
                plugin, {{QStringLiteral("nmea.source"), nmeaSource}}, nullptr);
        }
        if (!position) {
            toolkit::Log::warning(QStringLiteral("No location source is available for \"%1\"").arg(setting));
            drop();
            return false;
        }
        // An NMEA stream gives dilutions of precision, not metres: with a receiver's typical
        // user-equivalent range error the fixes carry their horizontal and vertical accuracy.
        if (auto *nmea = qobject_cast<QNmeaPositionInfoSource *>(position))
            nmea->setUserEquivalentRangeError(kTypicalRangeError);
        // Recorded only once a source exists: after a failure both stay empty, and the next start
        // tries the setting again.
        source = position;
        sourceSetting = setting;
        // The source itself is the context object, so deleting it in drop() also ends the
        // connection and the captured State is not called through it afterwards.
        QObject::connect(position, &QGeoPositionInfoSource::positionUpdated, position,
                         [this](const QGeoPositionInfo &info) {
                             // take() sets the status to Running, so a position delivered after
                             // Stop or a failure must not reach it, or the service would appear to
                             // have restarted.
                             if (status == Status::Initializing || status == Status::Running)
                                 take(info);
                         });
        QObject::connect(position, &QGeoPositionInfoSource::errorOccurred, position,
                         [this](QGeoPositionInfoSource::Error error) {
                             // A quiet receiver is no failure: the screens see the fixes stop. A
                             // link's own losses never reach here; it reconnects by itself.
                             if (error == QGeoPositionInfoSource::UpdateTimeoutError || link)
                                 return;
                             // Once Failed, later positions are ignored until Start is called,
                             // which does not return early for this status and starts the kept
                             // source again.
                             if (status == Status::Initializing || status == Status::Running)
                                 status = Status::Failed;
                         });
        if (satelliteSource) {
            QObject::connect(satelliteSource, &QGeoSatelliteInfoSource::satellitesInViewUpdated,
                             satelliteSource, [this](const QList<QGeoSatelliteInfo> &list) {
                                 inView = list;
                                 ++satelliteUpdates;
                             });
            QObject::connect(satelliteSource, &QGeoSatelliteInfoSource::satellitesInUseUpdated,
                             satelliteSource, [this](const QList<QGeoSatelliteInfo> &list) {
                                 // Each signal carries the full list, so the old set is replaced
                                 // rather than added to.
                                 inUse.clear();
                                 for (const QGeoSatelliteInfo &s : list)
                                     inUse.insert(s.satelliteIdentifier());
                                 ++satelliteUpdates;
                             });
        }
        return true;
    }

    static std::unique_ptr<NmeaLink> makeLink(const QString &where) {
        // "tcp:HOST:PORT", "udp:PORT" or "serial:PATH", as parseSource writes them.
        if (where.startsWith(QLatin1String("tcp:"))) {
            const QString hostPort = where.mid(4);
            // The last colon separates the port, since an IPv6 host has colons of its own:
            // "[HOST]:2000" gives the host "[HOST]", then HOST without brackets, and port 2000.
            const int colon = hostPort.lastIndexOf(QLatin1Char(':'));
            QString host = hostPort.left(colon);
            if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
                host = host.mid(1, host.size() - 2); // an IPv6 address in brackets
            return std::make_unique<NmeaLink>(NmeaLink::Kind::Tcp, host,
                                              quint16(hostPort.mid(colon + 1).toUInt()), QString());
        }
        if (where.startsWith(QLatin1String("udp:")))
            return std::make_unique<NmeaLink>(NmeaLink::Kind::Udp, QString(), quint16(where.mid(4).toUInt()),
                                              QString());
        return std::make_unique<NmeaLink>(NmeaLink::Kind::Serial, QString(), 0, where.mid(7));
    }

    // Both Stop and stopSatellites end here, since either may be the last user of the link.
    void closeLinkWhenIdle() {
        if (link && status == Status::Stopped && !satellitesOn)
            link->close();
    }
};

QtLocationService::QtLocationService() : d(std::make_unique<State>()) {}

// QPointer does not own what it points to, so without this call the sources would outlive the
// State that their slots write to.
QtLocationService::~QtLocationService() {
    d->drop();
}

// Returns false for an unknown or malformed setting. An empty plugin with a true result selects
// the platform source; a "link:" prefix tells make() to build an NmeaLink, so "nmea-tcp:boat:2000"
// becomes "link:tcp:boat:2000". The text after the prefix must keep the form makeLink takes apart.
bool QtLocationService::parseSource(const QString &setting, QString *plugin, QString *nmeaSource) {
    const QString s = setting.trimmed();
    plugin->clear();
    nmeaSource->clear();
    // Zero doubles as the failure value, as it is not accepted as a port. The upper bound lets
    // makeLink narrow the number to quint16 without loss.
    auto portOf = [](const QString &text) {
        bool ok = false;
        const int port = text.toInt(&ok);
        return ok && port > 0 && port <= 65535 ? port : 0;
    };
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
        *nmeaSource = QStringLiteral("link:serial:") + port;
        return true;
    }
    if (s.startsWith(QLatin1String("nmea-tcp:"))) {
        const QString hostPort = s.mid(9);
        const int colon = hostPort.lastIndexOf(QLatin1Char(':'));
        // Refuses both a missing colon (-1) and an empty host (0).
        if (colon <= 0 || !portOf(hostPort.mid(colon + 1)))
            return false;
        *plugin = QStringLiteral("nmea");
        *nmeaSource = QStringLiteral("link:tcp:") + hostPort;
        return true;
    }
    if (s.startsWith(QLatin1String("nmea-udp:"))) {
        if (!portOf(s.mid(9)))
            return false;
        *plugin = QStringLiteral("nmea");
        *nmeaSource = QStringLiteral("link:udp:") + s.mid(9);
        return true;
    }
    return false;
}

void QtLocationService::Start(double desiredAccuracyInMeters, double updateDistanceInMeters) {
    // Set before the early return, so a second caller changes the distance and picks up a new
    // antenna height even while updates are running. Its accuracy has no effect then.
    d->updateDistance = updateDistanceInMeters;
    d->antennaHeight = Locations::antennaHeight();
    const QString setting = Locations::sourceSetting();
    // Another screen started it already: it carries on as it is.
    if (d->source && setting == d->sourceSetting &&
        (d->status == Status::Initializing || d->status == Status::Running))
        return;
    // The same source is kept across stops and starts, so a replay carries on; a receiver's link
    // is opened afresh.
    if (!d->source || setting != d->sourceSetting) {
        if (!d->make(setting)) {
            d->status = Status::Failed;
            return;
        }
    }
    d->source->setPreferredPositioningMethods(desiredAccuracyInMeters <= 100
                                                  ? QGeoPositionInfoSource::SatellitePositioningMethods
                                                  : QGeoPositionInfoSource::AllPositioningMethods);
    d->source->setUpdateInterval(1000);
    // Set before startUpdates because the slots discard whatever arrives while the status is
    // Stopped or Failed.
    d->status = Status::Initializing;
    d->source->startUpdates();
    if (d->link)
        d->link->open();
}

// The source and the last fix are kept, so lastData() still returns the old position after a stop.
void QtLocationService::Stop() {
    if (d->source)
        d->source->stopUpdates();
    d->status = Status::Stopped;
    d->closeLinkWhenIdle();
}

LocationService::Status QtLocationService::status() const {
    return d->status;
}

LocationFix QtLocationService::lastData() const {
    return d->fix;
}

quint64 QtLocationService::updates() const {
    return d->updates;
}

// Gives -1 until the first valid position. Positions too near to replace the fix restart the clock
// too, so a standing receiver does not look silent.
qint64 QtLocationService::msSinceUpdate() const {
    return d->lastUpdate.isValid() ? d->lastUpdate.elapsed() : -1;
}

bool QtLocationService::startSatellites() {
    const QString setting = Locations::sourceSetting();
    // A running position source is kept, even for a setting changed since: its users read it.
    const bool running = d->status == Status::Initializing || d->status == Status::Running;
    // With position updates running, a changed setting waits for a later start; when they are not,
    // the sources are rebuilt for it here.
    if (!d->source || (setting != d->sourceSetting && !running)) {
        if (!d->make(setting))
            return false;
    }
    if (!d->satelliteSource)
        return false;
    d->satellitesOn = true;
    d->satelliteSource->setUpdateInterval(1000);
    d->satelliteSource->startUpdates();
    // Satellites can be wanted without positions, so the link is opened here as well as in Start.
    if (d->link)
        d->link->open();
    return true;
}

void QtLocationService::stopSatellites() {
    if (d->satelliteSource)
        d->satelliteSource->stopUpdates();
    d->satellitesOn = false;
    d->closeLinkWhenIdle();
}

// Builds a fresh list from the last reported view. A system not listed in the switch, or a missing
// azimuth or elevation, leaves the field at SatelliteView's own default.
std::vector<SatelliteView> QtLocationService::satellites() const {
    std::vector<SatelliteView> out;
    for (const QGeoSatelliteInfo &s : d->inView) {
        SatelliteView v;
        v.id = s.satelliteIdentifier();
        switch (s.satelliteSystem()) {
        case QGeoSatelliteInfo::GPS:
            v.system = QStringLiteral("GPS");
            break;
        case QGeoSatelliteInfo::GLONASS:
            v.system = QStringLiteral("GLONASS");
            break;
        case QGeoSatelliteInfo::GALILEO:
            v.system = QStringLiteral("Galileo");
            break;
        case QGeoSatelliteInfo::BEIDOU:
            v.system = QStringLiteral("BeiDou");
            break;
        case QGeoSatelliteInfo::QZSS:
            v.system = QStringLiteral("QZSS");
            break;
        default:
            break;
        }
        if (s.hasAttribute(QGeoSatelliteInfo::Azimuth))
            v.azimuth = s.attribute(QGeoSatelliteInfo::Azimuth);
        if (s.hasAttribute(QGeoSatelliteInfo::Elevation))
            v.elevation = s.attribute(QGeoSatelliteInfo::Elevation);
        v.signal = s.signalStrength();
        v.inUse = d->inUse.contains(v.id);
        out.push_back(v);
    }
    return out;
}

quint64 QtLocationService::satelliteUpdates() const {
    return d->satelliteUpdates;
}

LocationService &Locations::service() {
    if (s_installed)
        return *s_installed;
    // Made once and kept to the end: its source must not outlive the application object.
    static auto *service = new QtLocationService;
    return *service;
}

// The caller keeps ownership and must keep the object alive while it is installed. Null brings the
// built-in service back.
void Locations::install(LocationService *service) {
    s_installed = service;
}

// Without a Platform the result is empty, which parseSource takes as the platform's default
// source.
QString Locations::sourceSetting() {
    auto *p = Platform::instance();
    return p ? p->prefs().getString(QString::fromLatin1(kSourceKey)) : QString();
}

double Locations::antennaHeight() {
    auto *p = Platform::instance();
    const QString text =
        p ? p->prefs().getString(QString::fromLatin1(kAntennaHeightKey)).trimmed() : QString();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double metres = text.toDouble(&ok);
    // Written as a negated range so that NaN, which fails every comparison, is refused along with
    // values beyond 1000 metres either way.
    if (!ok || !(metres >= -1000 && metres <= 1000)) {
        toolkit::Log::warning(QStringLiteral("%1 \"%2\" is not a height in metres; 0 is used")
                                  .arg(QLatin1String(kAntennaHeightKey), text));
        return 0;
    }
    return metres;
}

// Copies the track out of the resources to a real file whose path can be given to the NMEA plugin.
// An empty result means failure, and parseSource then rejects the setting.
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
    // An identical copy is left untouched; the size is compared first, so a file of another length
    // is not read.
    if (existing.open(QIODevice::ReadOnly) && existing.size() == track.size() && existing.readAll() == track)
        return path;
    QDir().mkpath(folder);
    // QSaveFile puts the new content in place only on commit, so a failed write does not leave
    // half a track under this path.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(track) != track.size() || !out.commit()) {
        toolkit::Log::warning(QStringLiteral("Cannot write the demo walk to %1").arg(path));
        return {};
    }
    return path;
}

} // namespace platform
