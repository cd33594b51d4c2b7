/*
 * Compass and attitude readings come from Qt sensor objects that connect to their backend at the
 * first query and are read only while active; otherwise the result is zero or the identity
 * rotation. Sensors prefers an installed sensor and else makes one Qt sensor of each kind on
 * demand. The installed pointers are plain globals without a lock, so installing and looking up
 * belong on one thread.
 */
#include "platform/sensors/sensor_service.h"

#include <QCompass>
#include <QRotationSensor>

namespace platform {

namespace {
CompassSensor *s_compass = nullptr;
GyroSensor *s_gyro = nullptr;
} // namespace

struct QtCompassSensor::State {
    QCompass sensor;
    bool checked = false;
    bool present = false;
};

QtCompassSensor::QtCompassSensor() : d(std::make_unique<State>()) {}
QtCompassSensor::~QtCompassSensor() = default;

bool QtCompassSensor::present() const {
    // The first answer, success or failure, is kept: later calls do not search for a backend
    // again, and one that appears afterwards goes unnoticed.
    if (!d->checked) {
        d->checked = true;
        d->present = d->sensor.connectToBackend();
    }
    return d->present;
}

void QtCompassSensor::setEnabled(bool enabled) {
    if (!present())
        return;
    d->sensor.setActive(enabled);
}

bool QtCompassSensor::enabled() const {
    return present() && d->sensor.isActive();
}

float QtCompassSensor::magneticHeading() const {
    const QCompassReading *r = enabled() ? d->sensor.reading() : nullptr;
    return r ? float(r->azimuth()) : 0.0f;
}

float QtCompassSensor::headingAccuracy() const {
    const QCompassReading *r = enabled() ? d->sensor.reading() : nullptr;
    // The level runs from 0 to 1: at 0.75 this gives (1 - 0.75) * 180 = 45 degrees. The 0 returned
    // without a reading equals full calibration, so check enabled() to tell them apart.
    return r ? float((1.0 - r->calibrationLevel()) * 180.0) : 0.0f;
}

struct QtGyroSensor::State {
    QRotationSensor sensor;
    bool checked = false;
    bool supported = false;
};

QtGyroSensor::QtGyroSensor() : d(std::make_unique<State>()) {}
QtGyroSensor::~QtGyroSensor() = default;

bool QtGyroSensor::supported() const {
    if (!d->checked) {
        d->checked = true;
        d->supported = d->sensor.connectToBackend();
    }
    return d->supported;
}

void QtGyroSensor::setEnabled(bool enabled) {
    if (supported())
        d->sensor.setActive(enabled);
}

bool QtGyroSensor::enabled() const {
    return supported() && d->sensor.isActive();
}

QQuaternion QtGyroSensor::attitude() const {
    const QRotationReading *r = enabled() ? d->sensor.reading() : nullptr;
    if (!r)
        return {};
    return QQuaternion::fromEulerAngles(float(r->x()), float(r->y()), float(r->z()));
}

CompassSensor &Sensors::compass() {
    if (s_compass)
        return *s_compass;
    // Made once and kept to the end: QtSensors objects must not outlive the application object.
    static auto *sensor = new QtCompassSensor;
    return *sensor;
}

GyroSensor &Sensors::gyro() {
    if (s_gyro)
        return *s_gyro;
    // Never deleted, like the compass, so no sensor destructor runs during static teardown.
    static auto *sensor = new QtGyroSensor;
    return *sensor;
}

void Sensors::install(CompassSensor *compass) {
    s_compass = compass;
}
void Sensors::install(GyroSensor *gyro) {
    s_gyro = gyro;
}

} // namespace platform
