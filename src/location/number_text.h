#pragma once

#include <QString>

namespace location {

// The default text form of a number: general format in the current locale, without group
// separators or trailing zeros; at most 15 significant digits for a double and 7 for a float,
// switching to an exponent ("1E-05") for very small or large magnitudes.
class NumberText {
public:
    static QString of(double value);
    static QString of(float value);
    static QString of(int value);
};

} // namespace location
