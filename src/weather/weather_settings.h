#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace platform {
class PreferenceStore;
}

namespace Gravelmoor {

// Where the weather services are and how they are reached; every host is a setting. The keyed
// requests go over HTTPS by default: the scheme is a setting only so that a loopback stand-in can
// serve plain HTTP. VEXTORN_WEATHER_HOST ("http://127.0.0.1:8080") points every service at one
// server, for trying the screens against a stand-in.
struct WeatherSettings {
    // Preference keys.
    static constexpr const char *kScheme = "Weather_Scheme";
    static constexpr const char *kOpenWeatherMapHost = "Weather_Host_OpenWeatherMap";
    static constexpr const char *kAirQualityHost = "Weather_Host_AirQuality";
    static constexpr const char *kGeolocationHost = "Weather_Host_Geolocation";
    static constexpr const char *kOpenMeteoHost = "Weather_Host_OpenMeteo";
    static constexpr const char *kUpdateMinutes = "Weather_UpdateMinutes";
    static constexpr const char *kReduceMotion = "Weather_ReduceMotion";
    static constexpr const char *kLatitude = "Weather_Latitude";
    static constexpr const char *kLongitude = "Weather_Longitude";
    // Names of the two secrets (keyring entries, or preference keys under the fallback).
    static constexpr const char *kAppIdSecret = "Weather_APP_ID";
    static constexpr const char *kTokenSecret = "Weather_API_TOKEN";

    // The placeholders a key or token holds until the user sets one.
    static constexpr const char *kAppIdPlaceholder = "Enter you APP_ID";
    static constexpr const char *kTokenPlaceholder = "Enter your API_TOKEN";
    // True for an empty value or either placeholder.
    static bool IsPlaceholder(const QString &value);

    QString scheme = QStringLiteral("https");
    QString openWeatherMapHost = QStringLiteral("api.openweathermap.org");
    QString airQualityHost = QStringLiteral("api.waqi.info");
    QString geolocationHost = QStringLiteral("ipapi.co");
    QString openMeteoHost = QStringLiteral("api.open-meteo.com");
    double updateMinutes = 6; // the readout asks every updateMinutes x 10 seconds
    bool reduceMotion = false;
    double latitude = 51.4779, longitude = -0.0015; // degrees; used until a position source reports

    // The stored values over the defaults, then (unless told not to, as the settings panel does,
    // which shows what is stored) the environment override.
    static WeatherSettings Load(const platform::PreferenceStore &prefs, bool withEnvironment = true);
    // Applies VEXTORN_WEATHER_HOST when it is set.
    void applyEnvironment();

    // scheme://host + pathAndQuery.
    QUrl url(const QString &host, const QString &pathAndQuery) const;
};

// Log and error texts with every secret taken out: the given values anywhere in the text, and the
// value of any "token", "appid" or "APPID" query member.
QString Redacted(const QString &text, const QStringList &secrets);

} // namespace Gravelmoor
