#pragma once

#include <QPointer>
#include <QQuickItem>

#include "location/get_gps.h"
#include "location/lat_lng_utm_converter.h"
#include "location/location_reading.h"
#include "toolkit/behaviour.h"

namespace Tuskel {

// The UTM panel: the converter as a screen behaviour. It keeps reading the position with the
// shared location routine into X and Y and, on the frame each new routine starts, shows the
// conversion of the reading just completed: easting in `x`, northing in `y`, zone in `zone`.
// At start it logs the conversion of the `getgps` panel's last position. `datum` picks the
// ellipsoid as the constructor's name does ("WGS 84" when empty).
class LatLngUTMConverterBehaviour : public toolkit::Behaviour, public LatLngUTMConverter {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *x MEMBER x NOTIFY changed)
    Q_PROPERTY(QQuickItem *y MEMBER y NOTIFY changed)
    Q_PROPERTY(QQuickItem *zone MEMBER zone NOTIFY changed)
    Q_PROPERTY(location::GetGps *getgps MEMBER getgps NOTIFY changed)
    Q_PROPERTY(QString datum READ datum WRITE setDatum NOTIFY changed)
    Q_PROPERTY(double X READ latitude NOTIFY readingChanged)
    Q_PROPERTY(double Y READ longitude NOTIFY readingChanged)
    Q_PROPERTY(QString utmText READ utmText NOTIFY readingChanged)
    Q_PROPERTY(bool hasReading READ hasReading NOTIFY readingChanged)
    QML_NAMED_ELEMENT(LatLngUTMConverter)

public:
    explicit LatLngUTMConverterBehaviour(QObject *parent = nullptr);

    QPointer<QQuickItem> x, y, zone;
    QPointer<location::GetGps> getgps;
    QPointer<LatLngUTMConverterBehaviour> nameofdat; // held, never used

    QString datum() const { return datumName; }
    void setDatum(const QString &name);
    double latitude() const { return X; }
    double longitude() const { return Y; }
    // The shown zone, easting and northing on one line ("31T 426443.913 4435927.426"); empty
    // before the first conversion.
    QString utmText() const { return m_utmText; }
    // A reading has completed (until then the texts show the conversion of (0, 0)).
    bool hasReading() const { return m_hasReading; }

    // The shared location routine, reading into X and Y; `isUpdating` (reading) is set while it runs.
    toolkit::Task GetLocation();

signals:
    void changed();
    void readingChanged();

protected:
    void Start() override;
    void Update() override;

private:
    double X = 0, Y = 0;
    location::LocationReading reading{this}; // `isUpdating` and its routine
    bool m_hasReading = false;
    QString m_utmText;
};

} // namespace Tuskel
