#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QVector3D>

#include "location/location_reading.h"
#include "toolkit/behaviour.h"

namespace location {

class Compass;

// The compact position panel: keeps reading the position with the shared location routine and
// shows latitude ("N"), longitude ("E") and altitude ("M") in `Lat`, `lon` and `elev`, a failure
// in `gpsOut`, and turns the rose `compass` by the true heading every frame (the heading also in
// `compasstext`, or "No compass on this device"). X and Y keep the last good reading for the
// UTM panel; a failed reading leaves the panel stuck until it is made again.
class GetGps : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *Lat MEMBER Lat NOTIFY changed)
    Q_PROPERTY(QQuickItem *lon MEMBER lon NOTIFY changed)
    Q_PROPERTY(QQuickItem *elev MEMBER elev NOTIFY changed)
    Q_PROPERTY(QQuickItem *gpsOut MEMBER gpsOut NOTIFY changed)
    Q_PROPERTY(QQuickItem *compass MEMBER compass NOTIFY changed)
    Q_PROPERTY(QQuickItem *compasstext MEMBER compasstext NOTIFY changed)
    Q_PROPERTY(bool useCompass MEMBER useCompass NOTIFY changed) // held, never used
    Q_PROPERTY(double X READ x NOTIFY readingChanged)
    Q_PROPERTY(double Y READ y NOTIFY readingChanged)
    Q_PROPERTY(bool hasReading READ hasReading NOTIFY readingChanged)
    Q_PROPERTY(bool isUpdating READ updating NOTIFY changed)
    QML_ELEMENT

public:
    using Behaviour::Behaviour;

    QPointer<QQuickItem> Lat, lon, elev, gpsOut, compass, compasstext;
    bool useCompass = false;
    QPointer<Compass> mycompass; // held, never used
    QVector3D heading;           // the rose's turn in degrees; only z changes
    bool isCompassReady = false;

    // Degrees of the last good reading; 0 until the first.
    double x() const { return X; }
    double y() const { return Y; }
    bool hasReading() const { return m_hasReading; }
    bool updating() const { return reading.isUpdating(); }

signals:
    void changed();
    void readingChanged();

protected:
    void Start() override;
    void Update() override;

private:
    double X = 0, Y = 0;
    bool m_hasReading = false;
    LocationReading reading{this, [this] { emit changed(); }}; // `isUpdating` and its routine
};

} // namespace location
