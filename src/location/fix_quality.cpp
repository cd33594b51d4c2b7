/*
 * Turns an accuracy in metres into a quality class and its display text, and reads the class
 * limits from stored settings text, falling back to a given default.
 */
#include "location/fix_quality.h"

#include <cmath>

namespace location {

FixQuality::Class FixQuality::classify(double accuracy, double good, double fair) {
    // Negated so that NaN, which fails every comparison, also ends as Unknown.
    if (!(accuracy > 0) || !std::isfinite(accuracy))
        return Unknown;
    if (accuracy <= good)
        return Good;
    // Limits are inclusive: with 5 and 15, an accuracy of 15 is Fair and 15.1 is Poor.
    return accuracy <= fair ? Fair : Poor;
}

double FixQuality::threshold(const QString &stored, double fallback, QString *error) {
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !(v > 0) || !std::isfinite(v)) {
        if (error)
            *error = QStringLiteral("\"%1\" is not a distance in metres").arg(text);
        return fallback;
    }
    return v;
}

QString FixQuality::name(Class c) {
    switch (c) {
    case Good:
        return QStringLiteral("Good");
    case Fair:
        return QStringLiteral("Fair");
    case Poor:
        return QStringLiteral("Poor");
    case Unknown:
        break;
    }
    return QStringLiteral("Unknown");
}

QString FixQuality::describe(Class c, double accuracy) {
    if (c == Unknown)
        return name(c);
    return name(c) + QStringLiteral(" (±") + QString::number(accuracy, 'f', 1) + QStringLiteral(" m)");
}

} // namespace location
