#pragma once

#include <memory>

#include <QQuaternion>

namespace platform {

// The device compass. Headings are degrees clockwise from north, 0 to 360; the accuracy is the
// possible deviation in degrees. A device without a compass reads as absent and all zeros.
class CompassSensor {
public:
    virtual ~CompassSensor() = default;
    virtual bool present() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;
    virtual float magneticHeading() const = 0;
    virtual float trueHeading() const = 0;
    virtual float headingAccuracy() const = 0;
};

// The device gyroscope's attitude: the device's rotation as a unit quaternion (scalar w; the
// z axis is perpendicular to the screen). A device without one reads as unsupported.
class GyroSensor {
public:
    virtual ~GyroSensor() = default;
    virtual bool supported() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;
    virtual QQuaternion attitude() const = 0;
};

// The compass on QtSensors' QCompass. The sensor gives a magnetic azimuth only and no magnetic
// declination is known, so the true heading is the magnetic one; the accuracy comes from the
// calibration level (fully calibrated 0°, uncalibrated 180°).
class QtCompassSensor : public CompassSensor {
public:
    QtCompassSensor();
    ~QtCompassSensor() override;
    bool present() const override;
    void setEnabled(bool enabled) override;
    bool enabled() const override;
    float magneticHeading() const override;
    float trueHeading() const override { return magneticHeading(); }
    float headingAccuracy() const override;

private:
    struct State;
    std::unique_ptr<State> d;
};

// The attitude on QtSensors' QRotationSensor (Euler angles in degrees about x, y and z).
class QtGyroSensor : public GyroSensor {
public:
    QtGyroSensor();
    ~QtGyroSensor() override;
    bool supported() const override;
    void setEnabled(bool enabled) override;
    bool enabled() const override;
    QQuaternion attitude() const override;

private:
    struct State;
    std::unique_ptr<State> d;
};

// The sensors the screens use.
class Sensors {
public:
    // The installed sensor, else the QtSensors one (made on first use).
    static CompassSensor &compass();
    static GyroSensor &gyro();
    // Installs a sensor (a test double); null goes back to the QtSensors one. The caller keeps
    // ownership.
    static void install(CompassSensor *compass);
    static void install(GyroSensor *gyro);
};

} // namespace platform
