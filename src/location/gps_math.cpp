/*
 * Distance, speed and bearing between two points given in degrees; the functions keep no state.
 * Speed is built on the double-precision haversine distance, while the bearing runs in float
 * throughout.
 */
#include "location/gps_math.h"

#include <cmath>
#include <algorithm>

namespace location {

namespace {
constexpr float kPi = 3.1415927f;
constexpr double kRadiansPerDegree = 3.141592653589793 / 180;
} // namespace

double GpsMath::Distance(double lat1, double lon1, double lat2, double lon2) {
    const double phi1 = lat1 * kRadiansPerDegree, phi2 = lat2 * kRadiansPerDegree;
    const double sinHalfDPhi = std::sin((phi2 - phi1) / 2);
    const double sinHalfDLambda = std::sin((lon2 - lon1) * kRadiansPerDegree / 2);
    const double h =
        sinHalfDPhi * sinHalfDPhi + std::cos(phi1) * std::cos(phi2) * sinHalfDLambda * sinHalfDLambda;
    // Rounding can lift h just above 1 for points on opposite sides of the sphere, where asin
    // would return NaN.
    return 2 * kRadius * std::asin(std::sqrt(std::min(1.0, h)));
}

float GpsMath::DistanceAndSpeed(double lat1, double lon1, double lat2, double lon2, double T1, double T2) {
    // The negated form also sends a NaN stamp to 0, and equal stamps never reach the division.
    if (!(T1 < T2 && T1 > 0 && T2 > 0))
        return 0;
    const double seconds = (T2 - T1) / 1000.0;
    // Metres per second times 3.6: 10 m in 2000 ms is 5 m/s, so 18 km/h.
    const double kmPerHour = Distance(lat1, lon1, lat2, lon2) / seconds * 3.6;
    return std::isfinite(kmPerHour) ? float(kmPerHour) : 0.0f;
}

float GpsMath::GradosPoint2(float lat1, float lon1, float lat2, float lon2) {
    lat1 = lat1 * kPi / 180.0f;
    lon1 = lon1 * kPi / 180.0f;
    lat2 = lat2 * kPi / 180.0f;
    lon2 = lon2 * kPi / 180.0f;
    const float dLon = lon2 - lon1;
    const float y = std::sin(dLon) * std::cos(lat2);
    const float x = std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dLon);
    return RadiansToDegrees(std::atan2(y, x));
}

float GpsMath::RadiansToDegrees(float radians) {
    return radians * 57.29578f;
}

} // namespace location
