#pragma once

#include <memory>
#include <set>
#include <vector>

#include <QString>

namespace platform {

// One fix of the device position.
struct LocationFix {
    double latitude = 0;           // degrees, north positive
    double longitude = 0;          // degrees, east positive
    double altitude = 0;           // metres above mean sea level; 0 when the fix has none
    double horizontalAccuracy = 0; // metres; 0 when the source gives none
    double verticalAccuracy = 0;   // metres; 0 when the source gives none
    double timestamp = 0;          // milliseconds since 1970-01-01 00:00 UTC
};

// One satellite in view.
struct SatelliteView {
    int id = 0;            // the constellation's own number (PRN)
    QString system;        // "GPS", "GLONASS", "Galileo", "BeiDou", "QZSS" or "" when unknown
    double azimuth = -1;   // degrees from true north, clockwise; −1 when not given
    double elevation = -1; // degrees above the horizon; −1 when not given
    int signal = -1;       // signal to noise, dB-Hz; −1 when not tracked
    bool inUse = false;    // used in the current fix
};

// The device location service as the screens see it: a user switch, start with a desired
// accuracy and an update distance, a status, the last fix, and the run-time permissions.
//
// Several screens share it. A screen starts and stops its own use with StartFor and StopFor, and
// the device service stops only when its last user stops; Start and Stop are the device's own.
class LocationService {
public:
    enum class Status { Stopped, Initializing, Running, Failed };

    static constexpr const char *kFineLocation = "android.permission.ACCESS_FINE_LOCATION";
    static constexpr const char *kCoarseLocation = "android.permission.ACCESS_COARSE_LOCATION";

    virtual ~LocationService() = default;

    virtual bool isEnabledByUser() const = 0;
    virtual void Start(double desiredAccuracyInMeters, double updateDistanceInMeters) = 0;
    virtual void Stop() = 0;
    virtual Status status() const = 0;
    // The newest fix since the service was made; all zeros before the first one.
    virtual LocationFix lastData() const = 0;
    // Position updates delivered since the service was made, those the update distance kept out of
    // lastData included: a screen tells a live receiver from a silent one by whether this moves.
    // A service that does not count them has each fix with a new stamp count as one.
    virtual quint64 updates() const { return quint64(lastData().timestamp); }
    // Milliseconds since the last position update arrived; −1 before the first.
    virtual qint64 msSinceUpdate() const { return -1; }

    // Satellites in view, for the sources that report them (NMEA receivers). startSatellites is
    // false when the source has none; each satellite update adds one to satelliteUpdates.
    virtual bool startSatellites() { return false; }
    virtual void stopSatellites() {}
    virtual std::vector<SatelliteView> satellites() const { return {}; }
    virtual quint64 satelliteUpdates() const { return 0; }

    // One user's start and stop (a screen, a routine; any address that names it). A second start
    // of the same user counts once; a stop of a user that holds no start does nothing.
    void StartFor(const void *user, double desiredAccuracyInMeters, double updateDistanceInMeters);
    void StopFor(const void *user);
    int users() const { return int(m_users.size()); }

    // Run-time permissions of a phone runtime. On Linux, desktop or phone, there are none to ask
    // for: GeoClue's agent asks the user itself, so they read as granted.
    virtual bool HasUserAuthorizedPermission(const QString &) const { return true; }
    virtual void RequestUserPermission(const QString &) {}

private:
    std::set<const void *> m_users;
};

// The location service on QtPositioning. The source follows the preference "Location_Source",
// read at each start:
//   "system" or empty  the platform's positioning (GeoClue 2 on a Linux desktop)
//   "demo"             the NMEA plug-in replaying the bundled recorded walk
//   "nmea-serial:PATH" an NMEA receiver on a serial port (USB or Bluetooth GPS, 4800 baud)
//   "nmea-tcp:HOST:PORT" an NMEA stream over TCP (gpsd's NMEA port, a receiver bridge)
//   "nmea-udp:PORT"    NMEA datagrams sent to this port (a receiver or multiplexer on the network)
// The NMEA receivers go through NmeaLink: over-long lines dropped, a lost receiver reconnected by
// itself. A source that cannot be made, or a platform source that reports an access or unknown
// error, makes the status Failed; one that never answers stays Initializing (the screens then
// time out). The setting "Location_AntennaHeight" (metres above the ground, default 0) is taken
// off every altitude, so that the altitude is the ground's.
class QtLocationService : public LocationService {
public:
    QtLocationService();
    ~QtLocationService() override;

    bool isEnabledByUser() const override { return true; }
    void Start(double desiredAccuracyInMeters, double updateDistanceInMeters) override;
    void Stop() override;
    Status status() const override;
    LocationFix lastData() const override;
    quint64 updates() const override;
    qint64 msSinceUpdate() const override;
    bool startSatellites() override;
    void stopSatellites() override;
    std::vector<SatelliteView> satellites() const override;
    quint64 satelliteUpdates() const override;

    // The plug-in name and its "nmea.source" parameter for a setting value; false for a value
    // that names no source.
    static bool parseSource(const QString &setting, QString *plugin, QString *nmeaSource);

private:
    struct State;
    std::unique_ptr<State> d;
};

// The location service the screens use and the setting that picks its source.
class Locations {
public:
    static constexpr const char *kSourceKey = "Location_Source";
    static constexpr const char *kAntennaHeightKey = "Location_AntennaHeight";

    // The installed service, else the QtPositioning one (made on first use).
    static LocationService &service();
    // Installs a service (a test double); null goes back to the QtPositioning one. The caller
    // keeps ownership.
    static void install(LocationService *service);

    static QString sourceSetting();
    // The antenna's height above the ground in metres; 0 when unset, and 0 with a log line when
    // the stored value is not a number between −1000 and 1000.
    static double antennaHeight();
    // The bundled walk as a file path the NMEA plug-in can open (copied out of the resources
    // into the cache folder on first use); empty when it cannot be written.
    static QString demoTrackPath();
};

} // namespace platform
