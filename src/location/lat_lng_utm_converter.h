#pragma once

#include <stdexcept>

#include <QString>

namespace Tuskel {

// Geographic degrees to Universal Transverse Mercator and back (scale 0.9996 on the central
// meridian, false easting 500 000 m, false northing 10 000 000 m south of the equator). Distances
// are metres, angles degrees unless a name says radians.
//
// Near the central meridian (every plain 6° zone) the Transverse Mercator series to the sixth
// power of the longitude difference is used, with its fixed coefficients. The widened zones of
// Norway and Svalbard reach up to 6° from their meridian, where that series is off by
// centimetres; beyond kSeriesLimit Krüger's series to the sixth order in the third flattening n is used
// instead (Karney, "Transverse Mercator with an accuracy of a few nanometers", J. Geodesy 85,
// 2011, eqs. 35–36), exact to well under a millimetre there.
//
// The forward conversion always uses the WGS 84 figures; the datum chosen at construction only
// selects the ellipsoid of the inverse, and an unknown datum makes every forward conversion fail.
class LatLngUTMConverter {
public:
    struct LatLng {
        double Lat = 0; // degrees, north positive
        double Lng = 0; // degrees, east positive
    };

    struct UTMResult {
        double Easting = 0;     // metres, false easting included
        double UTMEasting = 0;  // carried, never set by the conversions
        double Northing = 0;    // metres, false northing included south of the equator
        double UTMNorthing = 0; // carried, never set by the conversions
        int ZoneNumber = 0;
        QString ZoneLetter;

        // The zone number then its band letter, e.g. "31N".
        QString Zona() const;
        // e.g. "31T    x =  426443.913...   y=   4435927.42..."
        QString ToString() const;
    };

    // The error of a forward conversion under a datum the ellipsoid table does not hold.
    class UnknownDatum : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    // The error of a forward conversion of a position that is not one: NaN, infinite, a latitude
    // beyond ±90° or a longitude beyond ±180°.
    class InvalidCoordinates : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Beyond this many degrees from the central meridian Krüger's series takes over: in the
    // forward beyond 3.5°; in the inverse beyond 3.3°, since the fixed inverse series passes 1 mm
    // of error near 3.45° (every plain zone stays within 3°, so both are the fixed series there).
    static constexpr double kSeriesLimit = 3.5;
    static constexpr double kInverseSeriesLimit = 3.3;

    // An empty name selects "WGS 84"; any other name is looked up exactly (case and spaces count).
    explicit LatLngUTMConverter(const QString &datumNameIn = {});

    // Stores the ellipsoid's equatorial radius and eccentricity squared; an unknown name keeps
    // both and sets status for good.
    void setEllipsoid(const QString &name);

    UTMResult convertLatLngToUtm(double latitude, double longitude) const;
    // The band letter tells the hemisphere: "N" to "X" are north of the equator, "C" to "M" south
    // (their northing carries the false northing). "Z", which the forward gives both north of 84°
    // and south of 80°S, is told by the northing: a southern one lies below 5 000 000 m. With no
    // ellipsoid selected (unknown datum from the start) both values are NaN.
    LatLng convertUtmToLatLng(double UTMEasting, double UTMNorthing, int UTMZoneNumber,
                              const QString &UTMZoneLetter) const;

    // The band of a latitude; a negative latitude, however small, never gets a northern band.
    static QString getUtmLetterDesignator(double latitude);
    static int zoneNumber(double latitude, double longitude);
    static double toRadians(double grad);
    static double toDegrees(double rad);

    double a = 0;          // equatorial radius of the selected ellipsoid, metres
    double eccSquared = 0; // eccentricity squared of the selected ellipsoid
    bool status = false;   // the datum name is not in the table; never cleared
    QString datumName = QStringLiteral("WGS 84");
};

using UTMResult = LatLngUTMConverter::UTMResult;
using LatLng = LatLngUTMConverter::LatLng;

} // namespace Tuskel
