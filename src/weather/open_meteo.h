#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include "weather/weather_records.h"

namespace Gravelmoor {

// Open-Meteo's keyless current-weather answer, turned into the same record as an OpenWeatherMap
// answer so that the readout and the scene need not know which service spoke.
namespace OpenMeteo {

// The condition group of a WMO weather code, as OpenWeatherMap names its groups ("Clear",
// "Clouds", "Rain", "snow", "fog"); empty for a code outside the WMO table.
QString Group(int wmoCode);
// A short English description of the code ("overcast", "light drizzle", …); empty when unknown.
QString Description(int wmoCode);

// The path and query of the request (degrees, written as floats, the service's own defaults for everything
// else except wind in metres per second), with the hourly temperature and precipitation and seven
// days of daily extremes and codes for the forecast (Forecast).
QString PathAndQuery(float latitude, float longitude);

// Fills info: temperatures in Kelvin (the service sends Celsius), wind in m/s, the condition entry
// from "current"."weather_code" (none for an unknown code). False when the body is not a JSON object.
bool Read(const QByteArray &body, WeatherInfo &info, QString *error = nullptr);

} // namespace OpenMeteo
} // namespace Gravelmoor
