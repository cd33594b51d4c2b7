#pragma once

namespace Tuskel {

// Transverse Mercator by Krüger's series to the sixth order in the third flattening n (Karney,
// "Transverse Mercator with an accuracy of a few nanometers", J. Geodesy 85, 2011, eqs. 35–36),
// through the conformal latitude. Accurate to nanometres within 3,900 km of the central
// meridian. Angles are radians, distances metres, with no false easting or northing and unit
// scale on the central meridian (the caller multiplies by its k0).
class KrugerSeries {
public:
    // a: equatorial radius, metres; eccSquared: eccentricity squared of the ellipsoid.
    KrugerSeries(double a, double eccSquared);

    struct Plane {
        double x = 0; // metres east of the central meridian
        double y = 0; // metres north of the equator
    };
    struct Geographic {
        double phi = 0;    // latitude, radians
        double lambda = 0; // longitude from the central meridian, radians
    };

    Plane forward(double phi, double lambda) const;
    Geographic inverse(double x, double y) const;

private:
    double m_e2, m_e;  // eccentricity squared and eccentricity
    double m_A;        // the rectifying radius, metres
    double m_alpha[6]; // forward coefficients α1…α6
    double m_beta[6];  // inverse coefficients β1…β6

    double conformalTan(double tau) const; // tan of the conformal latitude for tan φ
};

} // namespace Tuskel
