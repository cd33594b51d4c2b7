#include "location/lat_lng_utm_converter.h"

#include <cmath>
#include <limits>
#include <optional>

#include "location/kruger_series.h"
#include "location/number_text.h"

namespace Tuskel {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kK0 = 0.9996;              // scale on the central meridian
constexpr double kFalseEasting = 500000;    // metres
constexpr double kFalseNorthing = 10000000; // metres, south of the equator

// The forward conversion's fixed WGS 84 figures.
constexpr double kWgsA = 6378137;                            // metres
constexpr double kWgsEccSquared = 0.00669438;                // e²
constexpr double kWgsEccPrimeSquared = 0.006739496752268451; // e² / (1 − e²)

struct Ellipsoid {
    const char *name;
    double a; // metres
    double eccSquared;
};

constexpr Ellipsoid kEllipsoids[] = {
    {"Airy", 6377563, 0.00667054},
    {"Australian National", 6378160, 0.006694542},
    {"Bessel 1841", 6377397, 0.006674372},
    {"Bessel 1841 Nambia", 6377484, 0.006674372},
    {"Clarke 1866", 6378206, 0.006768658},
    {"Clarke 1880", 6378249, 0.006803511},
    {"ED50", 6378388, 0.00672267},
    {"ETRS89", 6378137, 0.00669438},
    {"EUREF89", 6378137, 0.00669438},
    {"Everest", 6377276, 0.006637847},
    {"Fischer 1960 Mercury", 6378166, 0.006693422},
    {"Fischer 1968", 6378150, 0.006693422},
    {"GRS 1967", 6378160, 0.006694605},
    {"GRS 1980", 6378137, 0.00669438},
    {"Helmert 1906", 6378200, 0.006693422},
    {"Hough", 6378270, 0.00672267},
    {"International", 6378388, 0.00672267},
    {"Krassovsky", 6378245, 0.006693422},
    {"Modified Airy", 6377340, 0.00667054},
    {"Modified Everest", 6377304, 0.006637847},
    {"Modified Fischer 1960", 6378155, 0.006693422},
    {"South American 1969", 6378160, 0.006694542},
    {"WGS 60", 6378165, 0.006693422},
    {"WGS 66", 6378145, 0.006694542},
    {"WGS 72", 6378135, 0.006694318},
    {"WGS 84", 6378137, 0.00669438},
};

// A southern "Z" (south of 80°S) has a northing below this; a northern one (north of 84°) above.
constexpr double kPolarNorthingDivide = 5000000; // metres

// A coordinate in an error text: the same in every language, NaN and infinities by name.
QString coordinateText(double v) {
    if (std::isnan(v) || std::isinf(v))
        return location::NumberText::of(v);
    return location::NumberText::shortest(v);
}

const KrugerSeries &wgsKruger() {
    static const KrugerSeries series(kWgsA, kWgsEccSquared);
    return series;
}

} // namespace

QString LatLngUTMConverter::UTMResult::Zona() const {
    return location::NumberText::of(ZoneNumber) + ZoneLetter;
}

QString LatLngUTMConverter::UTMResult::ToString() const {
    return location::NumberText::of(ZoneNumber) + ZoneLetter + QStringLiteral("    x =  ") +
           location::NumberText::of(Easting) + QStringLiteral("   y=   ") +
           location::NumberText::of(Northing);
}

LatLngUTMConverter::LatLngUTMConverter(const QString &datumNameIn) {
    if (datumNameIn.isEmpty()) {
        setEllipsoid(QStringLiteral("WGS 84"));
        return;
    }
    datumName = datumNameIn;
    setEllipsoid(datumNameIn);
}

void LatLngUTMConverter::setEllipsoid(const QString &name) {
    for (const Ellipsoid &e : kEllipsoids) {
        if (name == QLatin1String(e.name)) {
            a = e.a;
            eccSquared = e.eccSquared;
            return;
        }
    }
    status = true;
}

double LatLngUTMConverter::toRadians(double grad) {
    return grad * kPi / 180;
}
double LatLngUTMConverter::toDegrees(double rad) {
    return rad / kPi * 180;
}

int LatLngUTMConverter::zoneNumber(double lat, double lon) {
    if (lat > 54.5 && lat < 58 && lon >= 8 && lon <= 13)
        return 32;
    if (lat >= 56 && lat < 64 && lon >= 3 && lon < 12)
        return 32;
    // Truncation toward zero, longitude not wrapped: 180° gives zone 61.
    const int base = int((lon + 180) / 6) + 1;
    if (lat >= 72 && lat < 84) {
        if (lon >= 0 && lon < 9)
            return 31;
        if (lon >= 9 && lon < 21)
            return 33;
        if (lon >= 21 && lon < 33)
            return 35;
        if (lon >= 33 && lon < 42)
            return 37;
    }
    return base;
}

QString LatLngUTMConverter::getUtmLetterDesignator(double lat) {
    // Bands of 8° from −80°, "X" spanning 72° to 84° with its upper bound included.
    static const char kBands[] = "CDEFGHJKLMNPQRSTUVWX";
    if (lat >= 72 && lat <= 84)
        return QStringLiteral("X");
    if (lat >= -80 && lat < 72) {
        // (lat + 80) / 8 rounds up onto the next band just below a boundary (−1e-15 would read
        // "N", a northern band for a southern point): the integer boundaries settle it exactly.
        int band = std::clamp(int(std::floor((lat + 80) / 8)), 0, 18);
        if (lat < -80 + 8 * band)
            --band;
        else if (lat >= -80 + 8 * (band + 1))
            ++band;
        return QString(QLatin1Char(kBands[band]));
    }
    return QStringLiteral("Z");
}

LatLngUTMConverter::UTMResult LatLngUTMConverter::convertLatLngToUtm(double latitude,
                                                                     double longitude) const {
    if (status)
        throw UnknownDatum(("No ecclipsoid data associated with unknown datum: " + datumName).toStdString());
    // Checked before any of it reaches an integer: a NaN or huge longitude has no zone.
    if (!(latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180))
        throw InvalidCoordinates(
            ("Invalid coordinates: " + coordinateText(latitude) + ", " + coordinateText(longitude))
                .toStdString());

    const int zone = zoneNumber(latitude, longitude);
    const double phi = latitude * kPi / 180;
    const double lambda = longitude * kPi / 180;
    const double lambda0 = (6 * zone - 183) * kPi / 180;

    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    const double tanPhi = std::tan(phi);
    const double N = kWgsA / std::sqrt(1 - kWgsEccSquared * sinPhi * sinPhi);
    const double T = tanPhi * tanPhi;
    const double C = kWgsEccPrimeSquared * cosPhi * cosPhi;
    const double A = cosPhi * (lambda - lambda0);
    const double M = kWgsA * (0.9983242984503243 * phi - 0.002514607064228144 * std::sin(2 * phi) +
                              0.000002639046602129982 * std::sin(4 * phi) -
                              0.000000003418046101696858 * std::sin(6 * phi));

    UTMResult r;
    r.ZoneLetter = getUtmLetterDesignator(latitude);
    r.ZoneNumber = zone;
    if (std::abs(longitude - (6 * zone - 183)) > kSeriesLimit) {
        const KrugerSeries::Plane p = wgsKruger().forward(phi, lambda - lambda0);
        r.Easting = kK0 * p.x + kFalseEasting;
        r.Northing = kK0 * p.y + (latitude < 0 ? kFalseNorthing : 0);
        return r;
    }

    const double A2 = A * A, A3 = A2 * A, A4 = A3 * A, A5 = A4 * A, A6 = A5 * A;
    r.Easting =
        kK0 * N *
            (A + (1 - T + C) * A3 / 6 + (5 - 18 * T + T * T + 72 * C - 58 * kWgsEccPrimeSquared) * A5 / 120) +
        kFalseEasting;
    r.Northing = kK0 * (M + N * tanPhi *
                                (A2 / 2 + (5 - T + 9 * C + 4 * C * C) * A4 / 24 +
                                 (61 - 58 * T + T * T + 600 * C - 330 * kWgsEccPrimeSquared) * A6 / 720));
    if (latitude < 0)
        r.Northing += kFalseNorthing;
    return r;
}

LatLngUTMConverter::LatLng LatLngUTMConverter::convertUtmToLatLng(double UTMEasting, double UTMNorthing,
                                                                  int UTMZoneNumber,
                                                                  const QString &UTMZoneLetter) const {
    if (a == 0) {
        constexpr double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan};
    }
    const double e2 = eccSquared;
    const double root = std::sqrt(1 - e2);
    const double e1 = (1 - root) / (1 + root);
    const double x = UTMEasting - kFalseEasting;
    double y = UTMNorthing;
    // Band letters from "N" up lie north of the equator; "C" to "M" carry the false northing.
    const QString letter = UTMZoneLetter.trimmed().toUpper();
    const bool south = letter == QLatin1String("Z") ? UTMNorthing < kPolarNorthingDivide
                                                    : letter.isEmpty() || letter.at(0) < QLatin1Char('N');
    if (south)
        y -= kFalseNorthing;
    const double eccPrimeSquared = e2 / (1 - e2);

    const double M = y / kK0;
    const double mu = M / (a * (1 - e2 / 4 - 3 * e2 * e2 / 64 - 5 * e2 * e2 * e2 / 256));
    const double phi1 = mu + (3 * e1 / 2 - 27 * e1 * e1 * e1 / 32) * std::sin(2 * mu) +
                        (21 * e1 * e1 / 16 - 55 * e1 * e1 * e1 * e1 / 32) * std::sin(4 * mu) +
                        (151 * e1 * e1 * e1 / 96) * std::sin(6 * mu);

    const double sinPhi1 = std::sin(phi1);
    const double cosPhi1 = std::cos(phi1);
    const double tanPhi1 = std::tan(phi1);
    const double N1 = a / std::sqrt(1 - e2 * sinPhi1 * sinPhi1);
    const double D = x / (N1 * kK0);

    const double lng0 = 6 * UTMZoneNumber - 183;
    auto kruger = [&]() -> LatLng {
        // The series of the last ellipsoid asked for is kept: a converter keeps its datum.
        thread_local double seriesA = 0, seriesE2 = 0;
        thread_local std::optional<KrugerSeries> series;
        if (!series || seriesA != a || seriesE2 != e2) {
            series.emplace(a, e2);
            seriesA = a;
            seriesE2 = e2;
        }
        const KrugerSeries::Geographic g = series->inverse(x / kK0, y / kK0);
        return {toDegrees(g.phi), toDegrees(g.lambda) + lng0};
    };
    // D / cos φ1 is the longitude difference to first order, a little above it; well beyond the
    // limit the fixed series' result would be dropped, so it is not worked out.
    if (std::abs(D / cosPhi1) > toRadians(kInverseSeriesLimit) * 1.05)
        return kruger();

    const double T1 = tanPhi1 * tanPhi1;
    const double C1 = eccPrimeSquared * cosPhi1 * cosPhi1;
    const double R1 = a * (1 - e2) / std::pow(1 - e2 * sinPhi1 * sinPhi1, 1.5);
    const double D2 = D * D, D3 = D2 * D, D4 = D3 * D, D5 = D4 * D, D6 = D5 * D;

    const double lat =
        phi1 -
        (N1 * tanPhi1 / R1) *
            (D2 / 2 - (5 + 3 * T1 + 10 * C1 - 4 * C1 * C1 - 9 * eccPrimeSquared) * D4 / 24 +
             (61 + 90 * T1 + 298 * C1 + 45 * T1 * T1 - 252 * eccPrimeSquared - 3 * C1 * C1) * D6 / 720);
    const double lng =
        (D - (1 + 2 * T1 + C1) * D3 / 6 +
         (5 - 2 * C1 + 28 * T1 - 3 * C1 * C1 + 8 * eccPrimeSquared + 24 * T1 * T1) * D5 / 120) /
        cosPhi1;
    if (std::abs(toDegrees(lng)) > kInverseSeriesLimit)
        return kruger(); // beyond the fixed series' reach: only the widened zones get here
    return {toDegrees(lat), toDegrees(lng) + lng0};
}

} // namespace Tuskel
