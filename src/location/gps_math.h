#pragma once

namespace location {

// The GPS readout's arithmetic, in single precision as the readout shows it.
class GpsMath {
public:
    // Speed in km/h between two fixes (degrees; stamps in milliseconds), on a sphere of radius
    // 6 378 100 m. 0 unless both stamps are positive and T1 < T2; 0 also for two points closer than
    // single precision resolves on that sphere (a central angle of about 1e-3 rad, some 6 km).
    static float DistanceAndSpeed(float lat1, float lon1, float lat2, float lon2, double T1, double T2);
    // The initial great-circle bearing from point 1 to point 2 in degrees, −180 to 180, 0 due
    // north, 90 due east.
    static float GradosPoint2(float lat1, float lon1, float lat2, float lon2);
    // radians × 57.29578 (the float nearest 180/π).
    static float RadiansToDegrees(float radians);
};

} // namespace location
