#include "weather/open_meteo.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "location/number_text.h"
#include "weather/answer_json.h"

namespace Gravelmoor::OpenMeteo {
namespace {

using location::NumberText;
using nlohmann::json;

// A whole-number member (fraction dropped); one past int's range keeps the default, as the
// OpenWeatherMap reader does, since converting it would be undefined.
void TakeWhole(const json &o, const char *key, int &out) {
    double v = 0;
    if (!TakeNumber(o, key, v))
        return;
    // Truncated before the range test, so 63.9 gives 63 and 2147483647.5 still fits. Both limits
    // of int are exact as doubles, which makes the comparison exact too.
    v = std::trunc(v);
    if (v >= double(std::numeric_limits<int>::min()) && v <= double(std::numeric_limits<int>::max()))
        out = static_cast<int>(v);
}

// The group's spelling is passed on unchanged, lower-case "snow" and "fog" included, so code that
// matches groups depends on it.
struct CodeRow {
    int code;
    const char *group;
    const char *description;
};
// WMO code table 4677 as Open-Meteo uses it. Drizzle and thunderstorms count as rain, as the
// scene has one effect for falling water.
constexpr CodeRow kCodes[] = {
    {0, "Clear", "clear sky"},
    {1, "Clear", "mainly clear"},
    {2, "Clouds", "partly cloudy"},
    {3, "Clouds", "overcast"},
    {45, "fog", "fog"},
    {48, "fog", "depositing rime fog"},
    {51, "Rain", "light drizzle"},
    {53, "Rain", "drizzle"},
    {55, "Rain", "dense drizzle"},
    {56, "Rain", "light freezing drizzle"},
    {57, "Rain", "dense freezing drizzle"},
    {61, "Rain", "slight rain"},
    {63, "Rain", "rain"},
    {65, "Rain", "heavy rain"},
    {66, "Rain", "light freezing rain"},
    {67, "Rain", "heavy freezing rain"},
    {71, "snow", "slight snow fall"},
    {73, "snow", "snow fall"},
    {75, "snow", "heavy snow fall"},
    {77, "snow", "snow grains"},
    {80, "Rain", "slight rain showers"},
    {81, "Rain", "rain showers"},
    {82, "Rain", "violent rain showers"},
    {85, "snow", "slight snow showers"},
    {86, "snow", "heavy snow showers"},
    {95, "Rain", "thunderstorm"},
    {96, "Rain", "thunderstorm with slight hail"},
    {99, "Rain", "thunderstorm with heavy hail"},
};

// Null for a code in one of the table's gaps, such as 4 or 50. The result points into the constant
// table and stays valid.
const CodeRow *row(int code) {
    for (const CodeRow &r : kCodes)
        if (r.code == code)
            return &r;
    return nullptr;
}

// The first element of a daily array.
bool first(const json &o, const char *key, double &out) {
    auto it = o.find(key);
    // A null first element is not a number either, so the caller's value stays as it was.
    if (it == o.end() || !it->is_array() || it->empty() || !(*it)[0].is_number())
        return false;
    out = (*it)[0].get<double>();
    return true;
}

constexpr double kZeroCelsius = 273.15; // Kelvin

} // namespace

QString Group(int wmoCode) {
    const CodeRow *r = row(wmoCode);
    return r ? QString::fromLatin1(r->group) : QString();
}

QString Description(int wmoCode) {
    const CodeRow *r = row(wmoCode);
    return r ? QString::fromLatin1(r->description) : QString();
}

// Returns no host, only what follows it. Both numbers go into one arg call, which fills %1 and %2
// in a single pass. The hourly block is requested here but not used by Read.
QString PathAndQuery(float latitude, float longitude) {
    return QStringLiteral(
               "/v1/forecast?latitude=%1&longitude=%2"
               "&current=temperature_2m,apparent_temperature,relative_humidity_2m,surface_pressure,"
               "weather_code,wind_speed_10m,wind_direction_10m"
               "&hourly=temperature_2m,precipitation"
               "&daily=weather_code,temperature_2m_max,temperature_2m_min&forecast_days=7&wind_speed_unit=ms"
               "&timezone=auto")
        .arg(NumberText::shortest(latitude), NumberText::shortest(longitude));
}

bool Read(const QByteArray &body, WeatherInfo &info, QString *error) {
    const json doc = ParseAnswerObject(body, error);
    if (!doc.is_object())
        return false;
    // Filled aside and moved out at the end, so info is untouched when Read returns false.
    WeatherInfo r;
    TakeNumber(doc, "latitude", r.coord.lat);
    TakeNumber(doc, "longitude", r.coord.lon);
    if (auto it = doc.find("timezone"); it != doc.end() && it->is_string())
        r.timezone = it->get<std::string>();
    if (auto it = doc.find("utc_offset_seconds"); it != doc.end() && it->is_number_integer())
        r.offset = it->get<int>();
    auto cur = doc.find("current");
    if (cur != doc.end() && cur->is_object()) {
        double t = 0, v = 0;
        // The temperature decides whether there is a main part at all: without it, humidity and
        // pressure are ignored even if they were sent.
        if (TakeNumber(*cur, "temperature_2m", t)) {
            r.hasMain = true;
            r.main.temp = t + kZeroCelsius;
            r.main.feels_like = r.main.temp_min = r.main.temp_max = r.main.temp;
            if (TakeNumber(*cur, "apparent_temperature", v))
                r.main.feels_like = v + kZeroCelsius;
            TakeWhole(*cur, "relative_humidity_2m", r.main.humidity);
            TakeWhole(*cur, "surface_pressure", r.main.pressure);
        }
        if (TakeNumber(*cur, "wind_speed_10m", v)) {
            r.hasWind = true;
            r.wind.speed = v;
            if (TakeNumber(*cur, "wind_direction_10m", v))
                r.wind.deg = v;
        }
        // A code outside the table adds no entry, so the weather list stays empty rather than
        // holding a blank condition.
        if (auto code = cur->find("weather_code"); code != cur->end() && code->is_number_integer()) {
            const int c = code->get<int>();
            if (const CodeRow *cr = row(c))
                r.weather.push_back({cr->group, cr->description});
        }
    }
    // Skipped without a current temperature, since the extremes would then sit in a main part
    // marked as absent. A first-day maximum of 25 becomes 298.15 K.
    if (auto daily = doc.find("daily"); daily != doc.end() && daily->is_object() && r.hasMain) {
        double v = 0;
        if (first(*daily, "temperature_2m_max", v))
            r.main.temp_max = v + kZeroCelsius;
        if (first(*daily, "temperature_2m_min", v))
            r.main.temp_min = v + kZeroCelsius;
    }
    // Replaces the whole record. Read sets no name or country, so a caller that wants them has to
    // fill them in afterwards.
    info = std::move(r);
    return true;
}

} // namespace Gravelmoor::OpenMeteo
