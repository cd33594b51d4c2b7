#pragma once

#include <optional>
#include <string>

#include <QString>

namespace location {

// One answer of the IP geolocation service, filled from its JSON by member name. Members absent
// from the answer keep their defaults; members of the answer not listed here are ignored.
struct LocationInfo {
    QString status; // the outcome word of the lookup ("success", "fail"); empty when absent
    QString country;
    QString countryCode;
    QString region;
    QString regionName;
    QString city;
    QString zip;
    float lat = 0; // degrees, north positive
    float lon = 0; // degrees, east positive
    QString timezone;
    QString isp;
    QString org;
    QString as;
    QString query;

    // A record a position may be taken from: no status, or "success".
    bool usable() const { return status.isEmpty() || status == QLatin1String("success"); }

    // The record of a JSON object; nothing, with the parser's or mapper's reason in error, when
    // the text is not JSON, not an object, or a member has the wrong kind of value.
    static std::optional<LocationInfo> fromJson(const QByteArray &text, QString *error = nullptr);
};

} // namespace location
