#pragma once

#include <memory>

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

// The device location service as the screens see it: a user switch, start with a desired
// accuracy and an update distance, a status, the last fix, and the run-time permissions.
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

    // Run-time permissions of a phone runtime. On Linux, desktop or phone, there are none to ask
    // for: GeoClue's agent asks the user itself, so they read as granted.
    virtual bool HasUserAuthorizedPermission(const QString &) const { return true; }
    virtual void RequestUserPermission(const QString &) {}
};

// The location service on QtPositioning. The source follows the preference "Location_Source",
// read at each start:
//   "system" or empty  the platform's positioning (GeoClue 2 on a Linux desktop)
//   "demo"             the NMEA plug-in replaying the bundled recorded walk
//   "nmea-serial:PATH" an NMEA receiver on a serial port (USB or Bluetooth GPS)
//   "nmea-tcp:HOST:PORT" an NMEA stream over TCP (gpsd's NMEA port, a receiver bridge)
// A source that cannot be made, or that reports an access, closed or unknown error, makes the
// status Failed; one that never answers stays Initializing (the screens then time out).
class QtLocationService : public LocationService {
public:
    QtLocationService();
    ~QtLocationService() override;

    bool isEnabledByUser() const override { return true; }
    void Start(double desiredAccuracyInMeters, double updateDistanceInMeters) override;
    void Stop() override;
    Status status() const override;
    LocationFix lastData() const override;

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

    // The installed service, else the QtPositioning one (made on first use).
    static LocationService &service();
    // Installs a service (a test double); null goes back to the QtPositioning one. The caller
    // keeps ownership.
    static void install(LocationService *service);

    static QString sourceSetting();
    // The bundled walk as a file path the NMEA plug-in can open (copied out of the resources
    // into the cache folder on first use); empty when it cannot be written.
    static QString demoTrackPath();
};

} // namespace platform
