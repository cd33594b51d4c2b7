#pragma once

#include <QPointer>

#include "location/get_gps.h"
#include "location/lat_lng_utm_converter_behaviour.h"
#include "toolkit/behaviour.h"

namespace location {

// The field readout's copy button: puts the panel's last position on the clipboard as
// "lat, lon" in decimal degrees (six decimals, a point as decimal mark) and, on a second line,
// the UTM text of the converter. Nothing is copied before the first good reading.
//
// CopyAs and Share give one form: "degrees" ("-33.900000, 18.400000"), "utm"
// ("34H 259583.222 6245888.045") or "geo" (an RFC 5870 URI, "geo:-33.900000,18.400000", which map
// apps open). Share hands the text to the share sheet, with the text in a small file beside it.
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
    Q_INVOKABLE QString CopyAs(const QString &form);
    // The shared text, or "" when there was nothing to share or no file could be written.
    Q_INVOKABLE QString Share(const QString &form);
    static QString PositionText(double lat, double lon, const QString &utm);
    // The text of one form; "" for an unknown form or a UTM form without a UTM text.
    static QString FormText(const QString &form, double lat, double lon, const QString &utm);

signals:
    void changed();

private:
    QString utmText() const;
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
