/*
 * Formats each number in its own type: the float 52.52 widened to double would print a tail such
 * as 52.5200004.
 */
#include "weather/number_text.h"

#include <charconv>

namespace Gravelmoor {

template <class T> static QString shortest(T value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, int(res.ptr - buf));
}

QString ShortestText(double value) {
    return shortest(value);
}
QString ShortestText(float value) {
    return shortest(value);
}

} // namespace Gravelmoor
