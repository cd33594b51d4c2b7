#include <cmath>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include <GeographicLib/TransverseMercator.hpp>
#include <GeographicLib/UTMUPS.hpp>

#include "location/lat_lng_utm_converter.h"

using Tuskel::LatLngUTMConverter;

namespace {

struct Forward {
    double lat, lon;
    int zone;
    const char *letter;
    double easting, northing; // metres, to the millimetre
};

} // namespace

TEST(UtmForward, KnownPointsToTheMillimetre) {
    const Forward cases[] = {
        {0, 0, 31, "N", 166021.443, 0},
        {40.0704, 2.1374, 31, "T", 426443.913, 4435927.426},
        {-33.9, 18.4, 34, "H", 259583.222, 6245888.045},
        {-0.0001, 0, 31, "M", 166021.443, 9999988.93}, // just south: the false northing
    };
    const LatLngUTMConverter c;
    for (const Forward &f : cases) {
        SCOPED_TRACE(testing::Message() << f.lat << ", " << f.lon);
        const auto r = c.convertLatLngToUtm(f.lat, f.lon);
        EXPECT_EQ(r.ZoneNumber, f.zone);
        EXPECT_EQ(r.ZoneLetter, QString::fromLatin1(f.letter));
        EXPECT_NEAR(r.Easting, f.easting, 0.0005);
        EXPECT_NEAR(r.Northing, f.northing, f.lat == -0.0001 ? 0.005 : 0.0005);
        EXPECT_EQ(r.UTMEasting, 0);
        EXPECT_EQ(r.UTMNorthing, 0);
    }
}

TEST(UtmForward, ZoneTextAndLogText) {
    const LatLngUTMConverter c;
    const auto r = c.convertLatLngToUtm(0, 0);
    EXPECT_EQ(r.Zona(), QStringLiteral("31N"));
    // Numbers in their shortest general form: 15 significant digits, no trailing zeros.
    EXPECT_EQ(r.ToString(), QStringLiteral("31N    x =  166021.44317933   y=   0"));
}

TEST(UtmForward, ZoneRules) {
    struct Zone {
        double lat, lon;
        int zone;
    };
    const Zone cases[] = {
        {55, 12.5, 32},  // south-west Norway's widened zone (the plain formula gives 33)
        {55, 13.01, 33}, // just outside it
        {54.5, 10, 32},  // on the lower bound of that rule: plain formula, also 32
        {58, 12.5, 33},  // on its upper bound: the rule no longer holds
        {60, 5, 32},     // Norway's second rule
        {60, 12, 33},    // its eastern bound is open
        {78, 15, 33},    // Svalbard
        {78, 8.99, 31},  {78, 21, 35},     {78, 41.99, 37},
        {84, 15, 33}, // 84 is outside the Svalbard latitudes: plain formula
        {-60, -180, 1},  {10, 179.99, 60}, {10, 180, 61}, // longitude not wrapped
    };
    const LatLngUTMConverter c;
    for (const Zone &z : cases)
        EXPECT_EQ(c.convertLatLngToUtm(z.lat, z.lon).ZoneNumber, z.zone) << z.lat << ", " << z.lon;
    // On the zone's central meridian the easting is the false easting exactly.
    EXPECT_EQ(c.convertLatLngToUtm(78, 15).Easting, 500000);
}

TEST(UtmForward, BandLetters) {
    const std::pair<double, const char *> cases[] = {
        {84, "X"},
        {84.5, "Z"},
        {72, "X"},
        {71.999, "W"},
        {0, "N"},
        {-0.0001, "M"},
        {-8, "M"},
        {-8.0001, "L"},
        {-80, "C"},
        {-80.5, "Z"},
        {40.0704, "T"},
        {NAN, "Z"},
        // Just below a boundary (lat + 80) / 8 rounds onto the next band up.
        {-1e-15, "M"},
        {-7e-15, "M"},
        {-5e-324, "M"},
        {-8 - 1e-14, "L"},
        {64 - 1e-14, "V"},
        {-0.0, "N"},
    };
    for (const auto &[lat, letter] : cases)
        EXPECT_EQ(LatLngUTMConverter::getUtmLetterDesignator(lat), QString::fromLatin1(letter)) << lat;
}

TEST(UtmDatum, TableNamesAndTheUnknownDatum) {
    const LatLngUTMConverter wgs;
    EXPECT_EQ(wgs.datumName, QStringLiteral("WGS 84"));
    EXPECT_FALSE(wgs.status);
    for (const char *same : {"ETRS89", "EUREF89", "GRS 1980", "WGS 84", ""}) {
        const LatLngUTMConverter c{QString::fromLatin1(same)};
        EXPECT_EQ(c.a, wgs.a) << same;
        EXPECT_EQ(c.eccSquared, wgs.eccSquared) << same;
        EXPECT_FALSE(c.status) << same;
    }
    const LatLngUTMConverter clarke(QStringLiteral("Clarke 1866"));
    EXPECT_EQ(clarke.a, 6378206);
    EXPECT_EQ(clarke.eccSquared, 0.006768658);
    EXPECT_EQ(clarke.datumName, QStringLiteral("Clarke 1866"));
    // The forward conversion stays on WGS 84 whatever datum was chosen.
    EXPECT_EQ(clarke.convertLatLngToUtm(40.0704, 2.1374).Easting,
              wgs.convertLatLngToUtm(40.0704, 2.1374).Easting);

    for (const char *unknown : {"wgs 84", "WGS84", " WGS 84", "Mars"}) {
        const LatLngUTMConverter c{QString::fromLatin1(unknown)};
        EXPECT_TRUE(c.status) << unknown;
        EXPECT_EQ(c.a, 0) << unknown;
        try {
            (void)c.convertLatLngToUtm(NAN, 1); // the datum's error comes first
            ADD_FAILURE() << "no error for " << unknown;
        } catch (const LatLngUTMConverter::UnknownDatum &e) {
            EXPECT_EQ(std::string(e.what()),
                      "No ecclipsoid data associated with unknown datum: " + std::string(unknown));
        }
        // The inverse has no ellipsoid to work on.
        EXPECT_TRUE(std::isnan(c.convertUtmToLatLng(500000, 0, 31, QStringLiteral("N")).Lat));
    }

    // A later unknown name keeps the values selected before and marks the converter for good.
    LatLngUTMConverter c(QStringLiteral("Airy"));
    c.setEllipsoid(QStringLiteral("Nowhere"));
    EXPECT_EQ(c.a, 6377563);
    EXPECT_TRUE(c.status);
    c.setEllipsoid(QStringLiteral("WGS 84"));
    EXPECT_TRUE(c.status);
}

TEST(UtmInverse, RoundTripsWithinOneHundredMillionthOfADegree) {
    const LatLngUTMConverter c;
    const std::pair<double, double> points[] = {{40.0704, 2.1374}, {-33.9, 18.4}, {0.5, 0.5},
                                                {-0.5, -2},        {60, 5},       {78, 15},
                                                {-79.9, 100.2},    {83.9, -170}};
    for (const auto &[lat, lon] : points) {
        const auto r = c.convertLatLngToUtm(lat, lon);
        // The band letter tells the hemisphere.
        const auto back = c.convertUtmToLatLng(r.Easting, r.Northing, r.ZoneNumber, r.ZoneLetter);
        // The series are truncated: exact near the central meridian, close further out.
        const double tolerance = std::abs(lon - (6 * r.ZoneNumber - 183)) <= 3 ? 1e-8 : 1e-6;
        EXPECT_NEAR(back.Lat, lat, tolerance) << lat << ", " << lon << " " << r.ZoneLetter.toStdString();
        EXPECT_NEAR(back.Lng, lon, tolerance) << lat << ", " << lon;
    }
    // A band letter of the north keeps the northing; one of the south removes the false northing.
    const auto t = c.convertUtmToLatLng(426443.913, 4435927.426, 31, QStringLiteral("T"));
    EXPECT_NEAR(t.Lat, 40.0704, 1e-8);
    const auto m = c.convertUtmToLatLng(166021.443, 9999988.93, 31, QStringLiteral("M"));
    EXPECT_NEAR(m.Lat, -0.0001, 1e-7);
}

// GeographicLib's exact Transverse Mercator as the reference: within 3.5° of the central meridian
// from 80°S to 84°N the series stay within a millimetre of it.
TEST(UtmReference, ForwardStaysWithinAMillimetreOfGeographicLib) {
    const LatLngUTMConverter c;
    double worst = 0;
    for (double lat = -80; lat <= 84; lat += 0.5) {
        for (double offset = -3.5; offset <= 3.5; offset += 0.25) {
            const double lon = 3 + offset; // zone 31, central meridian 3°E
            const auto r = c.convertLatLngToUtm(lat, lon);
            if (r.ZoneNumber != 31)
                continue; // the Norway and Svalbard exceptions use another meridian
            int zone = 0;
            bool northp = false;
            double x = 0, y = 0;
            GeographicLib::UTMUPS::Forward(lat, lon, zone, northp, x, y, 31);
            worst = std::max({worst, std::abs(r.Easting - x), std::abs(r.Northing - y)});
            ASSERT_NEAR(r.Easting, x, 0.001) << lat << ", " << lon;
            ASSERT_NEAR(r.Northing, y, 0.001) << lat << ", " << lon;
        }
    }
    RecordProperty("worst_mm", std::to_string(worst * 1000));
}

namespace {

// Metres between two positions on the ground (for comparing inverse results), by GeographicLib's
// transverse Mercator about their own meridian.
double groundMetres(double lat1, double lon1, double lat2, double lon2) {
    const auto &tm = GeographicLib::TransverseMercator::UTM();
    double x1, y1, x2, y2;
    tm.Forward(lon1, lat1, lon1, x1, y1);
    tm.Forward(lon1, lat2, lon2, x2, y2);
    return std::hypot(x1 - x2, y1 - y2) / tm.CentralScale();
}

} // namespace

TEST(UtmEdges, PolarBandsNearZeroAndPositionsThatAreNone) {
    const LatLngUTMConverter c;
    // South of 80°S the forward gives "Z" with the false northing; the inverse tells it from the
    // northern "Z" by its northing. Just below the equator the band is southern, as the northing.
    const std::pair<double, double> roundTrips[] = {{-80.5, 10}, {-84, -70},  {84.5, 10},
                                                    {-1e-15, 3}, {-7e-15, 1}, {-0.0, 0}};
    for (const auto &[lat, lon] : roundTrips) {
        SCOPED_TRACE(testing::Message() << lat << ", " << lon);
        const auto r = c.convertLatLngToUtm(lat, lon);
        const auto back = c.convertUtmToLatLng(r.Easting, r.Northing, r.ZoneNumber, r.ZoneLetter);
        EXPECT_NEAR(back.Lat, lat, 1e-6);
        EXPECT_NEAR(back.Lng, lon, 1e-6);
    }

    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Bad {
        double lat, lon;
        const char *text;
    };
    const Bad bad[] = {
        {nan, 10, "Invalid coordinates: NaN, 10"},    {10, nan, "Invalid coordinates: 10, NaN"},
        {inf, 0, "Invalid coordinates: Infinity, 0"}, {0, -inf, "Invalid coordinates: 0, -Infinity"},
        {1e300, 0, "Invalid coordinates: 1e+300, 0"}, {0, 1e300, "Invalid coordinates: 0, 1e+300"},
        {90.5, 0, "Invalid coordinates: 90.5, 0"},    {0, -180.5, "Invalid coordinates: 0, -180.5"},
    };
    for (const Bad &b : bad) {
        try {
            (void)c.convertLatLngToUtm(b.lat, b.lon);
            ADD_FAILURE() << "no error for " << b.text;
        } catch (const LatLngUTMConverter::InvalidCoordinates &e) {
            EXPECT_EQ(std::string(e.what()), b.text);
        }
    }
    // The ends of the ranges are positions.
    EXPECT_EQ(c.convertLatLngToUtm(90, 180).ZoneNumber, 61);
    EXPECT_EQ(c.convertLatLngToUtm(-90, -180).ZoneNumber, 1);
}

// Near the central meridian the results are the fixed series' to the bit (the forward within
// 3.5°, the inverse within 3.3°): recorded from the converter before the wider series came in
// (inputs and outputs as hex floats).
TEST(UtmReference, PlainZonesUnchangedToTheBit) {
    std::ifstream in(LOCATION_DATA_DIR "/utm_plain_zones.txt");
    ASSERT_TRUE(in) << "missing the recorded conversions";
    const LatLngUTMConverter wgs, intl(QStringLiteral("International"));
    std::string line;
    int n = 0, inverses = 0;
    auto hex = [](std::istringstream &s) {
        std::string t;
        s >> t;
        return std::strtod(t.c_str(), nullptr);
    };
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream s(line);
        const double lat = hex(s), lon = hex(s);
        int zone;
        std::string letter;
        s >> zone >> letter;
        const double e = hex(s), north = hex(s), wLat = hex(s), wLng = hex(s), iLat = hex(s), iLng = hex(s);
        const auto r = wgs.convertLatLngToUtm(lat, lon);
        ASSERT_EQ(r.ZoneNumber, zone) << line;
        ASSERT_EQ(r.ZoneLetter.toStdString(), letter) << line;
        ASSERT_EQ(r.Easting, e) << line;
        ASSERT_EQ(r.Northing, north) << line;
        ++n;
        if (std::abs(wLng - (6 * zone - 183)) > LatLngUTMConverter::kInverseSeriesLimit)
            continue;
        const auto w = wgs.convertUtmToLatLng(e, north, zone, QString::fromStdString(letter));
        ASSERT_EQ(w.Lat, wLat) << line;
        ASSERT_EQ(w.Lng, wLng) << line;
        const auto i = intl.convertUtmToLatLng(e, north, zone, QString::fromStdString(letter));
        ASSERT_EQ(i.Lat, iLat) << line;
        ASSERT_EQ(i.Lng, iLng) << line;
        ++inverses;
    }
    EXPECT_EQ(n, 600);
    EXPECT_GT(inverses, 500);
}

// Every zone the rules produce, the widened ones of Norway and Svalbard included (up to 6° from
// their meridian): forward and inverse within a millimetre of GeographicLib's exact projection.
TEST(UtmReference, EveryZoneWithinAMillimetreOfGeographicLib) {
    const LatLngUTMConverter c;
    const auto &tm = GeographicLib::TransverseMercator::UTM();
    std::mt19937_64 rng(84);
    std::uniform_real_distribution<double> anyLat(-80, 84), anyLon(-180, 180), north(54.5, 84), east(0, 42);
    double worstForward = 0, worstInverse = 0, worstWide = 0;
    for (int i = 0; i < 200000; ++i) {
        // Half of them where the widened zones are.
        const bool wide = i % 2 == 0;
        const double lat = wide ? north(rng) : anyLat(rng), lon = wide ? east(rng) : anyLon(rng);
        const auto r = c.convertLatLngToUtm(lat, lon);
        double x, y;
        tm.Forward(6 * r.ZoneNumber - 183, lat, lon, x, y);
        x += 500000;
        if (lat < 0)
            y += 10000000;
        const double forward = std::max(std::abs(r.Easting - x), std::abs(r.Northing - y));
        const auto back = c.convertUtmToLatLng(x, y, r.ZoneNumber, r.ZoneLetter);
        const double inverse = groundMetres(lat, lon, back.Lat, back.Lng);
        worstForward = std::max(worstForward, forward);
        worstInverse = std::max(worstInverse, inverse);
        if (std::abs(lon - (6 * r.ZoneNumber - 183)) > LatLngUTMConverter::kSeriesLimit)
            worstWide = std::max({worstWide, forward, inverse});
        ASSERT_LE(forward, 0.001) << lat << ", " << lon << " zone " << r.ZoneNumber;
        ASSERT_LE(inverse, 0.001) << lat << ", " << lon << " zone " << r.ZoneNumber;
    }
    RecordProperty("worst_forward_mm", std::to_string(worstForward * 1000));
    RecordProperty("worst_inverse_mm", std::to_string(worstInverse * 1000));
    RecordProperty("worst_widened_mm", std::to_string(worstWide * 1000));
    std::printf("worst forward %.4f mm, inverse %.4f mm, beyond 3.5 deg %.6f mm\n", worstForward * 1000,
                worstInverse * 1000, worstWide * 1000);
}
