/*
 * Turns the body of a weather answer into two short lists, hours and days. Read parses it once,
 * takes the current hour as the starting point, then walks parallel arrays by index, with the time
 * array setting the length. The helpers report a missing or odd member as null or false, so one
 * bad entry is dropped and the rest still count.
 */
#include "weather/forecast.h"

#include <nlohmann/json.hpp>

#include "weather/answer_json.h"

namespace Gravelmoor {
namespace {

using nlohmann::json;

// The pointer leads into o and is valid only as long as that document lives.
const json *array(const json &o, const char *key) {
    auto it = o.find(key);
    return it != o.end() && it->is_array() ? &*it : nullptr;
}

bool number(const json *a, std::size_t i, double &out) {
    if (!a || i >= a->size() || !(*a)[i].is_number())
        return false;
    out = (*a)[i].get<double>();
    return true;
}

} // namespace

Forecast Forecast::Read(const QByteArray &body) {
    Forecast f;
    const json doc = ParseAnswerObject(body, nullptr);
    if (!doc.is_object())
        return f;
    // The current hour, "yyyy-MM-ddTHH": ISO times of one zone sort as text.
    std::string from;
    if (auto cur = doc.find("current"); cur != doc.end() && cur->is_object())
        if (auto t = cur->find("time"); t != cur->end() && t->is_string())
            from = t->get<std::string>().substr(0, 13);
    if (auto hourly = doc.find("hourly"); hourly != doc.end() && hourly->is_object()) {
        const json *times = array(*hourly, "time");
        const json *temps = array(*hourly, "temperature_2m");
        const json *rain = array(*hourly, "precipitation");
        // The limit counts kept hours, not the index, so skipped past hours use up none of the 24.
        for (std::size_t i = 0; times && i < times->size() && int(f.hours.size()) < kHours; ++i) {
            if (!(*times)[i].is_string())
                continue;
            const std::string t = (*times)[i].get<std::string>();
            Hour h{QString::fromStdString(t), 0, 0};
            // With a current time of 14:30 the cut text ends in "T14", so the 14:00 entry stays
            // and 13:00 goes. Without a current time, from is empty and no hour is too early.
            if (t.substr(0, 13) < from || !number(temps, i, h.temperature))
                continue;
            // The result is ignored on purpose: an hour without precipitation keeps its 0.
            number(rain, i, h.precipitation);
            f.hours.push_back(h);
        }
    }
    if (auto daily = doc.find("daily"); daily != doc.end() && daily->is_object()) {
        const json *dates = array(*daily, "time");
        const json *codes = array(*daily, "weather_code");
        const json *highs = array(*daily, "temperature_2m_max");
        const json *lows = array(*daily, "temperature_2m_min");
        for (std::size_t i = 0; dates && i < dates->size() && int(f.days.size()) < kDays; ++i) {
            Day d{{}, -1, 0, 0};
            if (!(*dates)[i].is_string() || !number(highs, i, d.max) || !number(lows, i, d.min))
                continue;
            d.date = QString::fromStdString((*dates)[i].get<std::string>());
            double code = 0;
            if (number(codes, i, code))
                d.code = int(code);
            f.days.push_back(d);
        }
    }
    return f;
}

} // namespace Gravelmoor
