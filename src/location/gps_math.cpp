#include "location/gps_math.h"

#include <cmath>
#include <limits>

namespace location {

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kRadius = 6378100.0f;               // metres
constexpr float kRadiusSquared = 40680160231424.0f; // the float nearest 6378100²
constexpr float kQuotientError = 4 * std::numeric_limits<float>::epsilon();
} // namespace

float GpsMath::DistanceAndSpeed(float lat1, float lon1, float lat2, float lon2, double T1, double T2) {
    lat1 = lat1 * kPi / 180.0f;
    lon1 = lon1 * kPi / 180.0f;
    lat2 = lat2 * kPi / 180.0f;
    lon2 = lon2 * kPi / 180.0f;
    const float x1 = kRadius * std::cos(lat1) * std::cos(lon1);
    const float y1 = kRadius * std::cos(lat1) * std::sin(lon1);
    const float z1 = kRadius * std::sin(lat1);
    const float x2 = kRadius * std::cos(lat2) * std::cos(lon2);
    const float y2 = kRadius * std::cos(lat2) * std::sin(lon2);
    const float z2 = kRadius * std::sin(lat2);
    const float quotient = (x1 * x2 + y1 * y2 + z1 * z2) / kRadiusSquared;
    // In single precision the quotient carries a rounding error of a few units in its last place,
    // so two equal points land anywhere within it: just above 1 (where acos is undefined) or just
    // below (where acos jumps to about 1e-3 rad, 6 km). Within that error there is no distance.
    const float angle = quotient >= 1.0f - kQuotientError ? 0.0f
                        : quotient <= -1.0f               ? kPi
                                                          : std::acos(quotient);
    if (T1 < T2 && T1 > 0 && T2 > 0) {
        const double seconds = (T2 - T1) / 1000.0;
        const float metresPerSecond = float(double(angle * kRadius) / seconds);
        const float kmPerHour = metresPerSecond * 3600.0f / 1000.0f;
        return std::isfinite(kmPerHour) ? kmPerHour : 0.0f;
    }
    return 0;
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
