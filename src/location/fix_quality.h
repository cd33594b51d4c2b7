#pragma once

#include <QString>

namespace location {

// How good a fix is by its horizontal accuracy (metres, the radius of 68 % confidence): good up to
// the first threshold, fair up to the second, poor beyond; unknown when the source gives none.
// The thresholds are settings ("Location_GoodAccuracy", default 5 m; "Location_FairAccuracy",
// default 15 m).
class FixQuality {
public:
    enum Class { Unknown = 0, Good, Fair, Poor };

    static constexpr const char *kGoodKey = "Location_GoodAccuracy";
    static constexpr const char *kFairKey = "Location_FairAccuracy";
    static constexpr double kDefaultGood = 5;  // metres
    static constexpr double kDefaultFair = 15; // metres

    static Class classify(double accuracy, double good = kDefaultGood, double fair = kDefaultFair);
    // A threshold from its stored text: the default for an empty text, and for one that is not a
    // positive number (then `error` says why).
    static double threshold(const QString &stored, double fallback, QString *error = nullptr);
    // "Good", "Fair", "Poor" or "Unknown", and with the accuracy: "Good (±3.2 m)".
    static QString name(Class c);
    static QString describe(Class c, double accuracy);
};

} // namespace location
