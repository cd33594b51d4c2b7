/*
 * Formats numbers for two readers: `of` follows the default locale for people, while `shortest`
 * uses std::to_chars, which ignores the locale.
 */
#include "location/number_text.h"

#include <charconv>
#include <cmath>

#include <QLocale>

namespace location {

namespace {

QString general(double value, int digits) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(value, 'g', digits);
    // -0 reads as 0, as the general form of the number zero has no sign.
    if (value == 0)
        text = locale.toString(0.0, 'g', digits);
    // The match ignores case, so 1e-05 becomes 1E-05.
    return text.replace(locale.exponential(), QStringLiteral("E"), Qt::CaseInsensitive);
}

// The longest shortest form of a double has 24 characters, so the buffer cannot run out.
template <class T> QString roundTrip(T value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, int(res.ptr - buf));
}

} // namespace

QString NumberText::of(double value) {
    return general(value, 15);
}
// Widening to double is exact, and 7 digits hide the tail it exposes: 0.1f gives 0.1, where 15
// digits would give 0.100000001490116.
QString NumberText::of(float value) {
    return general(double(value), 7);
}
QString NumberText::of(int value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value);
}

QString NumberText::shortest(double value) {
    return roundTrip(value);
}
QString NumberText::shortest(float value) {
    return roundTrip(value);
}

} // namespace location
