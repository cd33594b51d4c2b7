/*
 * Builds the weather services' addresses and options from stored preferences. Load starts from the
 * struct's defaults, takes over the stored values that pass their checks and applies the
 * environment override last, so that it wins over stored hosts. url() then joins the resulting
 * scheme with the host it is given.
 */
#include "weather/weather_settings.h"

#include "platform/preference_store.h"
#include "platform/redaction.h"

namespace Gravelmoor {

bool WeatherSettings::IsPlaceholder(const QString &value) {
    const QString v = value.trimmed();
    return v.isEmpty() || v == QLatin1String(kAppIdPlaceholder) || v == QLatin1String(kTokenPlaceholder);
}

WeatherSettings WeatherSettings::Load(const platform::PreferenceStore &prefs, bool withEnvironment) {
    WeatherSettings s;
    // A missing or blank preference leaves the default in place.
    auto text = [&](const char *key, QString &out) {
        const QString v = prefs.getString(QLatin1String(key)).trimmed();
        if (!v.isEmpty())
            out = v;
    };
    // Text that is no number, or one outside min to max, leaves the default; NaN fails both
    // comparisons and is dropped too.
    auto number = [&](const char *key, double &out, double min, double max) {
        bool ok = false;
        const double v = prefs.getString(QLatin1String(key)).toDouble(&ok);
        if (ok && v >= min && v <= max)
            out = v;
    };
    text(kScheme, s.scheme);
    // Lower case first, so a stored "HTTP" passes the case-sensitive check below; other schemes
    // fall back to https.
    s.scheme = s.scheme.toLower();
    if (s.scheme != QLatin1String("http") && s.scheme != QLatin1String("https"))
        s.scheme = QStringLiteral("https");
    text(kOpenWeatherMapHost, s.openWeatherMapHost);
    text(kAirQualityHost, s.airQualityHost);
    text(kGeolocationHost, s.geolocationHost);
    text(kOpenMeteoHost, s.openMeteoHost);
    number(kUpdateMinutes, s.updateMinutes, 0.1, 24 * 60);
    number(kLatitude, s.latitude, -90, 90);
    number(kLongitude, s.longitude, -180, 180);
    s.reduceMotion = prefs.getString(QLatin1String(kReduceMotion)) == QLatin1String("True");
    if (withEnvironment)
        s.applyEnvironment();
    return s;
}

void WeatherSettings::applyEnvironment() {
    const QString over = qEnvironmentVariable("VEXTORN_WEATHER_HOST").trimmed();
    if (over.isEmpty())
        return;
    const QUrl u(over.contains(QLatin1String("://")) ? over : QStringLiteral("https://") + over);
    if (!u.isValid() || u.host().isEmpty())
        return;
    scheme = u.scheme();
    // port() is -1 when the address names none, and the host then stands alone.
    const QString host = u.port() > 0 ? QStringLiteral("%1:%2").arg(u.host()).arg(u.port()) : u.host();
    openWeatherMapHost = airQualityHost = geolocationHost = openMeteoHost = host;
}

QUrl WeatherSettings::url(const QString &host, const QString &pathAndQuery) const {
    return QUrl(scheme + QStringLiteral("://") + host + pathAndQuery);
}

QString Redacted(const QString &text, const QStringList &secrets) {
    return platform::Redacted(text, secrets);
}

} // namespace Gravelmoor
