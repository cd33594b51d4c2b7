// The weather classifier's rules: the state table, the answer checks and the stamp's age.
#include "weather/weather_rules.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace Gravelmoor {

QString stateName(eWeatherState state) {
    switch (state) {
    case eWeatherState::None:
        return QStringLiteral("None");
    case eWeatherState::Sunny:
        return QStringLiteral("Sunny");
    case eWeatherState::Rainy:
        return QStringLiteral("Rainy");
    case eWeatherState::Snowy:
        return QStringLiteral("Snowy");
    case eWeatherState::Dusty:
        return QStringLiteral("Dusty");
    case eWeatherState::TooHot:
        return QStringLiteral("TooHot");
    case eWeatherState::TooCold:
        return QStringLiteral("TooCold");
    }
    // Reached by a value outside the enumerators, which is then shown as its number.
    return QString::number(int(state));
}

namespace WeatherRules {
namespace {

using nlohmann::json;

json parse(const QByteArray &text) {
    // With exceptions off, bad JSON gives a discarded value, which the readers test for before
    // setting parsed.
    return json::parse(text.constBegin(), text.constEnd(), nullptr, false);
}

// A JSON number truncated toward zero, clamped to int; 0 for anything else.
int truncated(const json *v) {
    if (!v || !v->is_number())
        return 0;
    const double d = std::trunc(v->get<double>());
    if (!(d == d))
        return 0;
    // Clamped before the cast, because converting a double beyond int's range is undefined.
    if (d >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (d <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(d);
}

const json *member(const json &o, const char *key) {
    // Calling find on a non-object is harmless, but this check also makes clear that arrays and
    // plain values have no members, so callers can go straight from one level to the next.
    if (!o.is_object())
        return nullptr;
    auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

} // namespace

// Air quality of exactly 100 does not count as dusty. With air quality 40, code 801, temperature
// 30 and hotLimit 29, the state becomes Sunny and then TooHot; with code 500 it returns Rainy
// before heat is looked at.
eWeatherState Classify(eWeatherState current, int airQuality, int code, int temperature, int hotLimit) {
    if (airQuality > 100)
        return eWeatherState::Dusty;
    if ((code >= 200 && code < 400) || (code >= 500 && code < 600) || (code >= 700 && code < 800))
        return eWeatherState::Rainy;
    if (code >= 600 && code < 700)
        return eWeatherState::Snowy;
    // Codes in no range, such as 0 or 404, keep the current state unless the heat test replaces
    // it.
    eWeatherState state = current;
    if (code >= 800 && code <= 809)
        state = eWeatherState::Sunny;
    if (temperature > hotLimit)
        state = eWeatherState::TooHot;
    return state;
}

AirQualityReading ReadAirQuality(const QByteArray &jsonText) {
    AirQualityReading r;
    const json doc = parse(jsonText);
    if (doc.is_discarded())
        return r;
    r.parsed = true;
    const json *status = member(doc, "status");
    // A string's JSON text form is its value in quotes; quotes inside the value ("\"ok\"") go too.
    QString text;
    // A status that is no string is compared by its JSON text, so true becomes "true" and does not
    // match.
    if (status)
        text = QString::fromStdString(status->is_string() ? status->get<std::string>() : status->dump());
    while (text.startsWith(QLatin1Char('"')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char('"')))
        text.chop(1);
    r.ok = text.toLower() == QLatin1String("ok");
    // The index is read just for an accepted status, so otherwise aqi stays 0.
    if (r.ok)
        if (const json *data = member(doc, "data"))
            r.aqi = truncated(member(*data, "aqi"));
    return r;
}

WeatherReading ReadWeather(const QByteArray &jsonText) {
    WeatherReading r;
    const json doc = parse(jsonText);
    if (doc.is_discarded())
        return r;
    r.parsed = true;
    // The emptiness test must come before [0], since indexing past the end of a const array is
    // undefined.
    if (const json *list = member(doc, "weather"); list && list->is_array() && !list->empty())
        r.code = truncated(member((*list)[0], "id"));
    if (const json *main = member(doc, "main"))
        r.temperature = truncated(member(*main, "temp")) / 10;
    return r;
}

Position ReadPosition(const QByteArray &jsonText) {
    Position p;
    const json doc = parse(jsonText);
    if (doc.is_discarded())
        return p;
    // Means valid JSON, not that a position was found: an answer without coordinates still sets it
    // and leaves both at 0.
    p.parsed = true;
    if (const json *v = member(doc, "latitude"); v && v->is_number())
        p.latitude = v->get<double>();
    if (const json *v = member(doc, "longitude"); v && v->is_number())
        p.longitude = v->get<double>();
    return p;
}

QString FormatStamp(const QDateTime &localTime) {
    // The format carries no time zone, so the time is made local first; IsFresh reads the stamp
    // back as local time.
    return localTime.toLocalTime().toString(QLatin1String(kStampFormat));
}

bool IsFresh(const QString &stamp, const QDateTime &now, int hourLimit) {
    if (stamp.isEmpty())
        return false;
    const QDateTime at = QDateTime::fromString(stamp, QLatin1String(kStampFormat));
    if (!at.isValid())
        return false;
    const qint64 age = at.secsTo(now); // seconds
    // With an hourLimit of 3, an age of 10799 seconds is fresh and 10800 is not. Widening before
    // the multiplication keeps a large limit from overflowing int.
    return age >= 0 && age < qint64(hourLimit) * 3600;
}

} // namespace WeatherRules
} // namespace Gravelmoor
