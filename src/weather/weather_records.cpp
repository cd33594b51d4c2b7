/*
 * Turns the JSON text of a weather answer into a WeatherInfo. ReadWeatherInfo parses the body
 * once, then the take overloads copy single values and object() finds the nested groups, each
 * leaving the default in place when the type does not fit.
 */
#include "weather/weather_records.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "weather/answer_json.h"

namespace Gravelmoor {
namespace {

using nlohmann::json;

// Each member is taken only when the answer holds it in the declared form, so one odd member
// (the service's numeric "timezone") never costs the whole answer.
void take(const json &o, const char *key, double &out) {
    TakeNumber(o, key, out);
}
void take(const json &o, const char *key, int &out) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number())
        return;
    // Fractions are cut toward zero, so 1012.6 gives 1012. The range is tested while still a
    // double, since converting an out-of-range double to int is undefined.
    const double v = std::trunc(it->get<double>());
    if (v >= double(std::numeric_limits<int>::min()) && v <= double(std::numeric_limits<int>::max()))
        out = static_cast<int>(v); // a number past int's range keeps the default too
}
void take(const json &o, const char *key, std::string &out) {
    if (auto it = o.find(key); it != o.end() && it->is_string())
        out = it->get<std::string>();
}
// The pointer refers into o, so it is valid no longer than the parsed document.
const json *object(const json &o, const char *key) {
    auto it = o.find(key);
    return it != o.end() && it->is_object() ? &*it : nullptr;
}

} // namespace

bool ReadWeatherInfo(const QByteArray &body, WeatherInfo &info, QString *error) {
    const json doc = ParseAnswerObject(body, error);
    if (!doc.is_object())
        return false;
    // Filled apart from info and moved over at the end, so a failed parse leaves the caller's
    // record as it was.
    WeatherInfo r;
    take(doc, "timezone", r.timezone);
    take(doc, "name", r.name);
    take(doc, "country", r.country);
    take(doc, "offset", r.offset);
    if (const json *w = object(doc, "wind")) {
        // Set by the object's presence alone: an empty "wind" object still counts, with speed 0.
        r.hasWind = true;
        take(*w, "speed", r.wind.speed);
        take(*w, "deg", r.wind.deg);
    }
    if (const json *s = object(doc, "sys")) {
        r.hasSys = true;
        take(*s, "country", r.sys.country);
    }
    if (const json *m = object(doc, "main")) {
        r.hasMain = true;
        take(*m, "temp", r.main.temp);
        take(*m, "feels_like", r.main.feels_like);
        take(*m, "temp_min", r.main.temp_min);
        take(*m, "temp_max", r.main.temp_max);
        take(*m, "pressure", r.main.pressure);
        take(*m, "humidity", r.main.humidity);
    }
    if (const json *c = object(doc, "coord")) {
        take(*c, "lon", r.coord.lon);
        take(*c, "lat", r.coord.lat);
    }
    if (auto it = doc.find("weather"); it != doc.end() && it->is_array()) {
        for (const json &e : *it) {
            Weathers w;
            if (e.is_object()) {
                take(e, "main", w.main);
                take(e, "description", w.description);
            }
            // An entry that is no object is added with empty texts, so positions match the
            // answer's array.
            r.weather.push_back(std::move(w));
        }
    }
    info = std::move(r);
    return true;
}

} // namespace Gravelmoor
