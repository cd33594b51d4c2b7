/*
 * Turns a weather record into the labelled lines of the readout. Temperatures pass through
 * CelsiusText and the condition through Capitalised, while the wind speed is printed in the unit
 * it is stored in.
 */
#include "weather/readout_text.h"

#include <cmath>

namespace Gravelmoor {

QString CelsiusText(double kelvin) {
    // Rounded to 1e-9 K first: a reading such as 272.55 K minus 273.15 leaves a binary remainder
    // (-0.6000000000000227) that 15 significant digits would still show.
    const double celsius = std::round((kelvin - 273.15) * 1e9) / 1e9;
    // A tiny negative difference rounds to -0.0, which would print as "-0"; comparing with 0
    // catches it and puts plain 0 in its place.
    return QString::number(celsius == 0 ? 0.0 : celsius, 'g', 15);
}

QString Capitalised(const QString &text) {
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

ReadoutLines MakeReadoutLines(const WeatherInfo &info) {
    ReadoutLines l;
    // Only the first condition entry is shown.
    if (!info.weather.empty())
        l.currentWeather =
            QStringLiteral("Now: ") + Capitalised(QString::fromStdString(info.weather.front().main));
    if (info.hasMain) {
        l.temperature = QStringLiteral(" Temp : ") + CelsiusText(info.main.temp) + QStringLiteral("C");
        l.feelsLike = QStringLiteral(" Feels : ") + CelsiusText(info.main.feels_like) + QStringLiteral("C");
        l.max = QStringLiteral(" Max : ") + CelsiusText(info.main.temp_max) + QStringLiteral("C");
        l.min = QStringLiteral("Min : ") + CelsiusText(info.main.temp_min) + QStringLiteral("C");
    }
    // The name has no presence flag, so this line is set even when the name is empty.
    l.city = QStringLiteral(" City : ") + QString::fromStdString(info.name);
    if (info.hasSys)
        l.country = QStringLiteral(" Country : ") + QString::fromStdString(info.sys.country);
    if (info.hasWind)
        l.wind =
            QStringLiteral(" Wind : ") + QString::number(info.wind.speed, 'g', 15) + QStringLiteral("m/s");
    return l;
}

} // namespace Gravelmoor
