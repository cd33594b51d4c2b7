#include <cmath>

#include <gtest/gtest.h>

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
        {84, "X"}, {84.5, "Z"},    {72, "X"},  {71.999, "W"}, {0, "N"},       {-0.0001, "M"},
        {-8, "M"}, {-8.0001, "L"}, {-80, "C"}, {-80.5, "Z"},  {40.0704, "T"}, {NAN, "Z"},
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
            (void)c.convertLatLngToUtm(1, 1);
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
