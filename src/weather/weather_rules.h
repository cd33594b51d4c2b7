#pragma once

#include <QDateTime>
#include <QString>

#include "weather/weather_state.h"

namespace Gravelmoor {

// The classifier's pure rules, apart from the behaviour that asks the services.
namespace WeatherRules {

// First matching row wins: air quality over 100 → Dusty; codes 200-399, 500-599, 700-799 → Rainy;
// 600-699 → Snowy; otherwise 800-809 → Sunny (else current is kept), then TooHot when temperature
// (tenths of the Kelvin reading) is over hotLimit. TooCold is never produced.
eWeatherState Classify(eWeatherState current, int airQuality, int weatherCode, int temperature, int hotLimit);

// An air-quality feed answer. ok: "status" in its JSON text form, quotes stripped from both ends,
// lower-cased, is "ok". aqi: "data" → "aqi" truncated toward zero, 0 when absent.
struct AirQualityReading {
    bool parsed = false;
    bool ok = false;
    int aqi = 0;
};
AirQualityReading ReadAirQuality(const QByteArray &jsonText);

// An OpenWeatherMap answer as the classifier reads it: "weather"[0]."id" and int("main"."temp") / 10
// (integer division of the truncated Kelvin reading). Missing members read as 0.
struct WeatherReading {
    bool parsed = false;
    int code = 0;
    int temperature = 0;
};
WeatherReading ReadWeather(const QByteArray &jsonText);

// The IP geolocation answer: "latitude", "longitude" as doubles (0 when absent).
struct Position {
    bool parsed = false;
    double latitude = 0, longitude = 0;
};
Position ReadPosition(const QByteArray &jsonText);

// The update stamp is local wall-clock time in one fixed form, whatever the device language, so a
// change of locale never turns it unreadable.
inline constexpr const char *kStampFormat = "yyyy-MM-dd HH:mm:ss";
QString FormatStamp(const QDateTime &localTime);
// Fresh when the stamp parses, is not in the future and is less than hourLimit hours old (the whole
// age, not its hours component). An empty, unreadable or future stamp is stale.
bool IsFresh(const QString &stamp, const QDateTime &now, int hourLimit);

} // namespace WeatherRules
} // namespace Gravelmoor
