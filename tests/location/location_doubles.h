#pragma once

#include <vector>

#include <QList>
#include <QObject>
#include <QVariant>
#include <QPointer>
#include <QStringList>

#include "platform/cameras/camera_service.h"
#include "platform/location/location_service.h"
#include "platform/sensors/sensor_service.h"

namespace location_test {

// A location service the test scripts: Start turns the status into statusOnStart; the test moves
// it and the fix on as it likes.
class ScriptedLocation : public platform::LocationService {
public:
    bool enabled = true;
    bool permissionGranted = true;
    Status statusOnStart = Status::Running;
    Status current = Status::Stopped;
    platform::LocationFix fix;
    // While live, every look at the update count finds a new update (a receiver sending); a test
    // silences the receiver by clearing it.
    bool live = true;
    mutable quint64 updateCount = 0;
    qint64 sinceUpdate = -1; // ms since the last update; −1: none yet
    std::vector<platform::SatelliteView> sky;
    bool hasSky = false;
    int skyStarts = 0, skyStops = 0;
    quint64 skyUpdates = 0;
    int starts = 0, stops = 0;
    double lastAccuracy = -1, lastDistance = -1;
    QStringList permissionRequests;

    bool isEnabledByUser() const override { return enabled; }
    void Start(double accuracy, double distance) override {
        ++starts;
        lastAccuracy = accuracy;
        lastDistance = distance;
        current = statusOnStart;
    }
    void Stop() override {
        ++stops;
        current = Status::Stopped;
    }
    Status status() const override { return current; }
    platform::LocationFix lastData() const override { return fix; }
    quint64 updates() const override {
        return live && current == Status::Running ? ++updateCount : updateCount;
    }
    qint64 msSinceUpdate() const override { return sinceUpdate; }
    bool startSatellites() override {
        ++skyStarts;
        return hasSky;
    }
    void stopSatellites() override { ++skyStops; }
    std::vector<platform::SatelliteView> satellites() const override { return sky; }
    quint64 satelliteUpdates() const override { return skyUpdates; }
    bool HasUserAuthorizedPermission(const QString &) const override { return permissionGranted; }
    void RequestUserPermission(const QString &p) override { permissionRequests << p; }
};

class ScriptedCompass : public platform::CompassSensor {
public:
    bool isPresent = true;
    bool on = false;
    float magnetic = 0, trueNorth = 0, accuracy = 0;
    bool present() const override { return isPresent; }
    void setEnabled(bool e) override { on = isPresent && e; }
    bool enabled() const override { return on; }
    float magneticHeading() const override { return on ? magnetic : 0; }
    float trueHeading() const override { return on ? trueNorth : 0; }
    float headingAccuracy() const override { return on ? accuracy : 0; }
};

class ScriptedGyro : public platform::GyroSensor {
public:
    bool isSupported = true;
    bool on = false;
    QQuaternion q;
    bool supported() const override { return isSupported; }
    void setEnabled(bool e) override { on = isSupported && e; }
    bool enabled() const override { return on; }
    QQuaternion attitude() const override { return q; }
};

// A feed of generated frames of a fixed size, turn and mirroring. It names itself in `plays` when
// played and leaves `alive` when destroyed.
class ScriptedFeed : public platform::CameraFeed {
public:
    int w = 1280, h = 720, angle = 0;
    bool mirrored = false, playing = false;
    QPointer<QObject> output;
    QString name;
    QStringList *plays = nullptr;
    QList<ScriptedFeed *> *alive = nullptr;
    ~ScriptedFeed() override {
        if (alive)
            alive->removeAll(this);
    }
    void Play() override {
        playing = true;
        if (plays)
            *plays << name;
    }
    void Stop() override { playing = false; }
    bool isPlaying() const override { return playing; }
    int width() const override { return w; }
    int height() const override { return h; }
    bool videoVerticallyMirrored() const override { return mirrored; }
    int videoRotationAngle() const override { return angle; }
    void setOutput(QObject *o) override { output = o; }
};

class ScriptedCameras : public platform::CameraService {
public:
    QList<platform::CameraDevice> list;
    // What the next feeds report; the names opened and played, and the feeds still alive.
    ScriptedFeed prototype;
    QStringList opened, plays;
    QList<ScriptedFeed *> feeds;
    QList<platform::CameraDevice> devices() const override { return list; }
    std::unique_ptr<platform::CameraFeed> open(const QString &name, int, int) override {
        opened << name;
        auto feed = std::make_unique<ScriptedFeed>();
        feed->w = prototype.w;
        feed->h = prototype.h;
        feed->angle = prototype.angle;
        feed->mirrored = prototype.mirrored;
        feed->name = name;
        feed->plays = &plays;
        feed->alive = &feeds;
        feeds << feed.get();
        return feed;
    }
};

// The weather readout's side of the hand-over: each Begin() copies the source's position as the
// readout does, read through the source's properties at the moment of the call.
class WeatherRecorder : public QObject {
    Q_OBJECT
public:
    QPointer<QObject> source;
    QList<QPair<float, float>> copies;
    Q_INVOKABLE void Begin() {
        const char *lat = source && source->property("Latidute").isValid() ? "Latidute" : "latitude";
        copies.push_back({source ? source->property(lat).toFloat() : 0.0f,
                          source ? source->property("longitude").toFloat() : 0.0f});
    }
};

// Installs the doubles for a test's lifetime.
struct Doubles {
    ScriptedLocation location;
    ScriptedCompass compass;
    ScriptedGyro gyro;
    ScriptedCameras cameras;
    Doubles() {
        platform::Locations::install(&location);
        platform::Sensors::install(static_cast<platform::CompassSensor *>(&compass));
        platform::Sensors::install(static_cast<platform::GyroSensor *>(&gyro));
        platform::Cameras::install(&cameras);
    }
    ~Doubles() {
        platform::Locations::install(nullptr);
        platform::Sensors::install(static_cast<platform::CompassSensor *>(nullptr));
        platform::Sensors::install(static_cast<platform::GyroSensor *>(nullptr));
        platform::Cameras::install(nullptr);
    }
};

} // namespace location_test
