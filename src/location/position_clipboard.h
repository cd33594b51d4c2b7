#pragma once

#include <QPointer>

#include "location/get_gps.h"
#include "location/lat_lng_utm_converter_behaviour.h"
#include "toolkit/behaviour.h"

namespace location {

// The field readout's copy button: puts the panel's last position on the clipboard as
// "lat, lon" in decimal degrees (six decimals, a point as decimal mark) and, on a second line,
// the UTM text of the converter. Nothing is copied before the first good reading.
class PositionClipboard : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(location::GetGps *getgps MEMBER getgps NOTIFY changed)
    Q_PROPERTY(Tuskel::LatLngUTMConverterBehaviour *converter MEMBER converter NOTIFY changed)
    QML_ELEMENT

public:
    using Behaviour::Behaviour;
    QPointer<GetGps> getgps;
    QPointer<Tuskel::LatLngUTMConverterBehaviour> converter;

    // The copied text, or "" when there was nothing to copy.
    Q_INVOKABLE QString Copy();
    static QString PositionText(double lat, double lon, const QString &utm);

signals:
    void changed();
};

// A button's way to another scene of the build list.
class SceneLink : public toolkit::Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    using Behaviour::Behaviour;
    Q_INVOKABLE void Open(const QString &sceneName);
};

} // namespace location
