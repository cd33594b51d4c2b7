#include <cmath>
#include <utility>

#include <QLocale>

#include <gtest/gtest.h>

#include "location/gps_math.h"
#include "location/number_text.h"

using location::GpsMath;
using location::NumberText;

TEST(GradosPoint2, BearingsFromTheFirstPointToTheSecond) {
    struct Case {
        float lat1, lon1, lat2, lon2, bearing, tolerance;
    };
    const Case cases[] = {
        {40.0704f, 0, 40.0704f, 2.1374f, 89.3f, 0.05f}, // east along a parallel: a little north of east
        {0, 0, 10, 0, 0, 1e-5f},
        {0, 0, 0, 10, 90, 1e-4f},
        {0, 0, 0, -10, -90, 1e-4f},
        {0, 0, -10, 0, 180, 1e-4f},
        {10, 10, 10, 10, 0, 1e-6f}, // the same point: atan2(0, 0)
    };
    for (const Case &c : cases)
        EXPECT_NEAR(std::abs(GpsMath::GradosPoint2(c.lat1, c.lon1, c.lat2, c.lon2)), std::abs(c.bearing),
                    c.tolerance)
            << c.lat1 << "," << c.lon1 << " -> " << c.lat2 << "," << c.lon2;
    EXPECT_LT(GpsMath::GradosPoint2(0, 0, 0, -10), 0); // west is negative
    EXPECT_FLOAT_EQ(GpsMath::RadiansToDegrees(1), 57.29578f);
}

TEST(DistanceAndSpeed, ZeroUnlessTwoOrderedPositiveStamps) {
    // 1° of latitude in one hour on the sphere of 6 378 100 m: 111.32 km/h.
    const float moved = GpsMath::DistanceAndSpeed(40, 2, 41, 2, 1000, 1000 + 3600e3);
    EXPECT_NEAR(moved, 111.32f, 0.1f);
    struct Case {
        const char *what;
        double T1, T2;
    };
    const Case zero[] = {
        {"the first fix (previous stamp 0)", 0, 5000},
        {"equal stamps", 5000, 5000},
        {"a stamp earlier than the one before", 6000, 5000},
        {"a negative stamp", -1000, 5000},
    };
    for (const Case &c : zero)
        EXPECT_EQ(GpsMath::DistanceAndSpeed(40, 2, 41, 2, c.T1, c.T2), 0.0f) << c.what;
}

namespace {
// The point `metres` from (lat, lon) along `bearing` (degrees from north) on the speed's sphere.
std::pair<double, double> travel(double lat, double lon, double bearing, double metres) {
    const double k = M_PI / 180, d = metres / GpsMath::kRadius;
    const double phi = lat * k, theta = bearing * k;
    const double phi2 =
        std::asin(std::sin(phi) * std::cos(d) + std::cos(phi) * std::sin(d) * std::cos(theta));
    const double dLambda = std::atan2(std::sin(theta) * std::sin(d) * std::cos(phi),
                                      std::cos(d) - std::sin(phi) * std::sin(phi2));
    return {phi2 / k, lon + dLambda / k};
}
} // namespace

TEST(DistanceAndSpeed, RealSpeedsAtOneSecondSpacing) {
    // Walking, driving and a fast train, fixes one second apart as a receiver gives them, in
    // several directions and places (the old single-precision sphere read 0 for all of them).
    struct Case {
        double kmh, tolerance;
    };
    const Case speeds[] = {{5, 0.5}, {50, 0.5}, {100, 1}, {400, 2}};
    const double places[][2] = {{40.4153, -3.6881}, {0, 0}, {-33.9, 18.4}, {69.6, 18.9}, {-54.8, -68.3}};
    const double stamp = 1778920201000; // ms since 1970
    for (const Case &c : speeds)
        for (const auto &p : places)
            for (double bearing : {0.0, 45.0, 90.0, 200.0}) {
                const auto [lat2, lon2] = travel(p[0], p[1], bearing, c.kmh / 3.6);
                EXPECT_NEAR(GpsMath::DistanceAndSpeed(p[0], p[1], lat2, lon2, stamp, stamp + 1000), c.kmh,
                            c.tolerance)
                    << c.kmh << " km/h at " << p[0] << "," << p[1] << " bearing " << bearing;
            }
}

TEST(DistanceAndSpeed, EqualOrVeryClosePointsGiveZeroNotNaN) {
    // Single-precision rounding puts the quotient under the arc cosine at or just above 1 here.
    const float points[][2] = {{0, 0}, {40.0704f, 2.1374f}, {-33.9f, 18.4f}, {89.9f, 179.9f}, {45, 45}};
    for (const auto &p : points) {
        const float v = GpsMath::DistanceAndSpeed(p[0], p[1], p[0], p[1], 1000, 2000);
        EXPECT_TRUE(std::isfinite(v)) << p[0] << "," << p[1];
        EXPECT_EQ(v, 0.0f) << p[0] << "," << p[1];
        EXPECT_NE(NumberText::of(v), QStringLiteral("NaN"));
    }
    // Stamps a hair apart do not overflow into infinity.
    EXPECT_TRUE(std::isfinite(GpsMath::DistanceAndSpeed(0, 0, 80, 80, 1, std::nextafter(1.0, 2.0))));
}

TEST(NumberText, GeneralFormOfEachType) {
    QLocale::setDefault(QLocale::c());
    const std::pair<double, const char *> doubles[] = {
        {0, "0"},
        {-0.0, "0"},
        {1.5, "1.5"},
        {166021.44317933, "166021.44317933"},
        {4435927.42616612, "4435927.42616612"},
        {1778920201000, "1778920201000"},
        {1e-5, "1E-05"},
        {0.1 + 0.2, "0.3"}, // 15 significant digits hide the binary tail
    };
    for (const auto &[v, text] : doubles)
        EXPECT_EQ(NumberText::of(v), QString::fromLatin1(text)) << v;
    const std::pair<float, const char *> floats[] = {
        {40.41537f, "40.41537"}, {-3.688138f, "-3.688138"},     {0.1f, "0.1"},
        {655.3f, "655.3"},       {12345678.0f, "1.234568E+07"},
    };
    for (const auto &[v, text] : floats)
        EXPECT_EQ(NumberText::of(v), QString::fromLatin1(text)) << v;
    EXPECT_EQ(NumberText::of(12345), QStringLiteral("12345"));

    // The current locale's decimal mark, never a group separator.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(NumberText::of(1234567.25), QStringLiteral("1234567,25"));
    EXPECT_EQ(NumberText::of(-3.5f), QStringLiteral("-3,5"));
    QLocale::setDefault(QLocale::c());
}

TEST(NumberText, ShortestFormReadsBackInTheCLocale) {
    const std::pair<double, const char *> doubles[] = {
        {52.52, "52.52"}, {-0.1278, "-0.1278"}, {0, "0"}, {-0.0, "-0"}, {0.1 + 0.2, "0.30000000000000004"},
        {1e-7, "1e-07"},  {139.77, "139.77"},
    };
    const std::pair<float, const char *> floats[] = {
        {40.41537f, "40.41537"}, {-3.688138f, "-3.688138"}, {0.1f, "0.1"}, {12345678.0f, "12345678"}};
    // The device language never reaches a query: a German device writes the same text.
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        for (const auto &[v, text] : doubles) {
            EXPECT_EQ(NumberText::shortest(v), QString::fromLatin1(text)) << v;
            EXPECT_EQ(NumberText::shortest(v).toDouble(), v) << v;
        }
        for (const auto &[v, text] : floats) {
            EXPECT_EQ(NumberText::shortest(v), QString::fromLatin1(text)) << v;
            EXPECT_EQ(NumberText::shortest(v).toFloat(), v) << v;
        }
    }
    QLocale::setDefault(QLocale::c());
}
