#pragma once

#include <QString>

#include "platform/media/photo_metadata.h"

namespace reports {

// The line a stamped report carries: its time and, with a position fix, the position in degrees
// and in UTM with its accuracy, e.g.
// "2024-03-09 10:15 +01:00 · 52.520000° N 13.405000° E · UTM 33U 391779 5820076 · ±5 m".
class ReportStamp {
public:
    // The preference that turns the stamp off ("False"); on unless set.
    static constexpr const char *kSettingKey = "Report_Stamp";

    static QString text(const platform::PhotoStamp &stamp);
    // Degrees with the hemisphere letter, six decimals (about 0.1 m).
    static QString degrees(double value, bool latitude);
    // "UTM 33U 391779 5820076" (WGS 84, whole metres); empty where UTM is not defined (beyond 84° N
    // and 80° S).
    static QString utm(double latitude, double longitude);
};

} // namespace reports
