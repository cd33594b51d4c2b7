#pragma once

#include <QPointer>
#include <QVector3D>

#include "location/location_reading.h"
#include "toolkit/behaviour.h"

namespace location {

// The weather's headless GPS source: keeps reading the position with the shared location routine
// and, after each good reading, stores Latidute and longitude (degrees) and then calls Begin() on
// `weatherData` (the simple weather readout), which copies them. Failures go to the log only.
class GetGpsweather : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(float Latidute READ latidute NOTIFY readingChanged)
    Q_PROPERTY(float longitude READ lon NOTIFY readingChanged)
    Q_PROPERTY(QObject *weatherData MEMBER weatherData NOTIFY changed)
    Q_PROPERTY(bool useCompass MEMBER useCompass NOTIFY changed) // held, never used
    Q_PROPERTY(bool isUpdating READ updating NOTIFY changed)
    Q_PROPERTY(int readings READ readings NOTIFY readingChanged)
    QML_ELEMENT

public:
    using Behaviour::Behaviour;

    QPointer<QObject> weatherData;
    QVector3D heading; // never used after start
    bool useCompass = false;
    bool isCompassReady = false;

    float latidute() const { return Latidute; }
    float lon() const { return longitude; }
    bool updating() const { return reading.isUpdating(); }
    // Good readings handed over since start.
    int readings() const { return m_readings; }

signals:
    void changed();
    void readingChanged();

protected:
    void Start() override;
    void Update() override;

private:
    float Latidute = 0, longitude = 0;
    int m_readings = 0;
    LocationReading reading{this, [this] { emit changed(); }}; // `isUpdating` and its routine
};

} // namespace location
