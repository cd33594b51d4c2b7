#pragma once

#include <optional>

#include <QString>

#include "weather/weather_records.h"

namespace Gravelmoor {

// The eight lines of the simple readout for one answer. A line whose source is missing from the
// answer (no condition entry, no "main", "sys" or "wind" object) is empty: its text stays as it was.
struct ReadoutLines {
    std::optional<QString> currentWeather, temperature, feelsLike, max, min, city, country, wind;
};
ReadoutLines MakeReadoutLines(const WeatherInfo &info);

// A Kelvin reading as degrees Celsius in the general format of a double (up to 15 significant
// digits) after rounding to a billionth of a degree: 300 → "26.85", 273.15 → "0", 272.55 → "-0.6".
QString CelsiusText(double kelvin);

// The text with its first letter in upper case, for showing a condition group ("snow" → "Snow");
// the scene still matches the group as the service wrote it.
QString Capitalised(const QString &text);

} // namespace Gravelmoor
