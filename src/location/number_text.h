#pragma once

#include <QString>

namespace location {

// The text forms of a number. `of` is the default form shown to the user: general format in the current
// locale, without group separators or trailing zeros; at most 15 significant digits for a double and 7 for a
// float, switching to an exponent ("1E-05") for very small or large magnitudes.
class NumberText {
public:
    static QString of(double value);
    static QString of(float value);
    static QString of(int value);

    // The shortest text that reads back as the same number ("52.52", "-0.1278", "0"), in the C
    // locale whatever the device's: how a number is written into a request's query.
    static QString shortest(double value);
    static QString shortest(float value);
};

} // namespace location
