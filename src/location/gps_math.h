#pragma once

namespace location {

// The GPS readout's arithmetic. The bearing is in single precision as the readout shows it; the
// distance is in double precision, since single precision cannot resolve less than some 5 km on
// the Earth's sphere and every walking or driving speed would read 0.
class GpsMath {
public:
    static constexpr double kRadius = 6378100; // metres, the sphere of the speed

    // Great-circle distance in metres between two points (degrees) on the sphere of kRadius, by the
    // haversine formula (exact to well under a millimetre at a few metres apart).
    static double Distance(double lat1, double lon1, double lat2, double lon2);
    // Speed in km/h between two fixes (degrees; stamps in milliseconds) on that sphere, narrowed to
    // single precision. 0 unless both stamps are positive and T1 < T2.
    static float DistanceAndSpeed(double lat1, double lon1, double lat2, double lon2, double T1, double T2);
    // The initial great-circle bearing from point 1 to point 2 in degrees, −180 to 180, 0 due
    // north, 90 due east.
    static float GradosPoint2(float lat1, float lon1, float lat2, float lon2);
    // radians × 57.29578 (the float nearest 180/π).
    static float RadiansToDegrees(float radians);
};

} // namespace location
