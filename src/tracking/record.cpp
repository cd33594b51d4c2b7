#include "tracking/record.h"

#include <charconv>
#include <cmath>

#include <QLocale>

#include <nlohmann/json.hpp>

namespace tracking {
namespace {

// 9999-12-31 23:59:59.999, the last whole millisecond of the clock.
constexpr double kMaxMilliseconds = double(DateTime::MaxTicks / TimeSpan::TicksPerMillisecond);

std::string quoted(std::string_view text) {
    std::string s;
    s.reserve(text.size() + 2);
    s += '"';
    s.append(text.substr(0, 40));
    if (text.size() > 40)
        s += "...";
    s += '"';
    return s;
}

} // namespace

Record::Record(std::int32_t id, std::string startMil, std::string endMil, std::string hint)
    : id(id), startMil(std::move(startMil)), endMil(std::move(endMil)), hint(std::move(hint)) {}

Record Record::NewTimeRecord() {
    Record r;
    r.SetStartDate(Clock::now());
    r.SetEndDate(Clock::now());
    return r;
}

double Record::parseMilliseconds(std::string_view text) {
    std::string_view s = text;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    // Either decimal separator: the text may have been written under another number format.
    char buffer[64];
    if (s.empty() || s.size() >= sizeof buffer)
        throw RecordError("time text " + quoted(text) + " is not a number");
    for (std::size_t i = 0; i < s.size(); ++i)
        buffer[i] = s[i] == ',' ? '.' : s[i];
    double value = 0;
    const auto [end, ec] = std::from_chars(buffer, buffer + s.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != buffer + s.size() || !std::isfinite(value))
        throw RecordError("time text " + quoted(text) + " is not a number");
    return value;
}

DateTime Record::toDateTime(std::string_view miliSec) {
    const double ms = std::round(parseMilliseconds(miliSec)); // halves away from zero
    if (!(ms >= 0 && ms <= kMaxMilliseconds))
        throw RecordError("time text " + quoted(miliSec) + " lies outside the years 1 to 9999");
    return {std::int64_t(ms) * TimeSpan::TicksPerMillisecond};
}

std::string Record::toDateTimeMil(DateTime dateTime) {
    const double ms = TimeSpan{dateTime.ticks}.TotalMilliseconds();
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, ms, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    if (const auto dot = text.find('.'); dot != std::string::npos) {
        const QString point = QLocale().decimalPoint();
        if (point != QLatin1String("."))
            text.replace(dot, 1, point.toStdString());
    }
    return text;
}

int Record::CompareTo(const Record &obj) const {
    const double a = parseMilliseconds(startMil);
    const double b = parseMilliseconds(obj.startMil);
    return a > b ? -1 : (a < b ? 1 : 0);
}

// ---- JSON ----

namespace {

using ordered_json = nlohmann::ordered_json;

ordered_json toTree(const Record &r) {
    ordered_json j = ordered_json::object();
    j["id"] = r.id;
    j["startMil"] = r.startMil;
    j["endMil"] = r.endMil;
    j["hint"] = r.hint;
    return j;
}

std::string stringMember(const nlohmann::json &object, const char *name, const char *what) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null())
        return {};
    if (!it->is_string())
        throw RecordError(std::string(what) + ": member \"" + name + "\" is not a string");
    return it->get<std::string>();
}

Record fromTree(const nlohmann::json &j, const char *what) {
    if (!j.is_object())
        throw RecordError(std::string(what) + ": a record is not a JSON object");
    Record r;
    if (const auto it = j.find("id"); it != j.end() && !it->is_null()) {
        if (!it->is_number_integer())
            throw RecordError(std::string(what) + ": member \"id\" is not an integer");
        const auto v = it->get<std::int64_t>();
        if (v < INT32_MIN || v > INT32_MAX ||
            (it->is_number_unsigned() && it->get<std::uint64_t>() > INT32_MAX))
            throw RecordError(std::string(what) + ": member \"id\" is out of range");
        r.id = std::int32_t(v);
    }
    r.startMil = stringMember(j, "startMil", what);
    r.endMil = stringMember(j, "endMil", what);
    r.hint = stringMember(j, "hint", what);
    return r;
}

nlohmann::json parseTree(std::string_view json, const char *what) {
    nlohmann::json j = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (j.is_discarded())
        throw RecordError(std::string(what) + ": not valid JSON");
    return j;
}

} // namespace

std::string toJson(const Record &record) {
    return toTree(record).dump();
}

std::string toJson(const Records &history) {
    ordered_json list = ordered_json::array();
    for (const Record &r : history.records)
        list.push_back(toTree(r));
    ordered_json j = ordered_json::object();
    j["records"] = std::move(list);
    return j.dump();
}

Record recordFromJson(std::string_view json) {
    return fromTree(parseTree(json, "record"), "record");
}

Records recordsFromJson(std::string_view json) {
    const nlohmann::json j = parseTree(json, "history");
    if (!j.is_object())
        throw RecordError("history: not a JSON object");
    Records history;
    const auto it = j.find("records");
    if (it == j.end() || it->is_null())
        return history;
    if (!it->is_array())
        throw RecordError("history: member \"records\" is not an array");
    history.records.reserve(it->size());
    for (const auto &element : *it)
        history.records.push_back(fromTree(element, "history"));
    return history;
}

} // namespace tracking
