/*
 * Parses the geolocation answer and copies its members by key into a record; one handler turns a
 * parse or type exception into an empty result with the reason.
 */
#include "location/location_info.h"

#include <QByteArray>

#include <nlohmann/json.hpp>

namespace location {

namespace {

// A missing or null member leaves `out` at its default; any other non-string value makes `get`
// throw, which fromJson catches.
void read(const nlohmann::json &j, const char *key, QString &out) {
    if (auto it = j.find(key); it != j.end() && !it->is_null())
        out = QString::fromStdString(it->get<std::string>());
}

// Whole numbers are taken too, so 52 reads as well as 52.52, but a quoted "52.52" throws.
void read(const nlohmann::json &j, const char *key, float &out) {
    if (auto it = j.find(key); it != j.end() && !it->is_null())
        out = it->get<float>();
}

} // namespace

std::optional<LocationInfo> LocationInfo::fromJson(const QByteArray &text, QString *error) {
    try {
        const nlohmann::json j = nlohmann::json::parse(text.constData(), text.constData() + text.size());
        // Text such as [] is valid JSON, so this throws by hand to share the handler below.
        if (!j.is_object())
            throw nlohmann::json::type_error::create(302, "the answer is not a JSON object", &j);
        LocationInfo info;
        read(j, "status", info.status);
        read(j, "country", info.country);
        read(j, "countryCode", info.countryCode);
        read(j, "region", info.region);
        read(j, "regionName", info.regionName);
        read(j, "city", info.city);
        read(j, "zip", info.zip);
        read(j, "lat", info.lat);
        read(j, "lon", info.lon);
        read(j, "timezone", info.timezone);
        read(j, "isp", info.isp);
        read(j, "org", info.org);
        read(j, "as", info.as);
        read(j, "query", info.query);
        return info;
    } catch (const nlohmann::json::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

} // namespace location
