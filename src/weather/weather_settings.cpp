#include "weather/weather_settings.h"

#include <algorithm>

#include <QRegularExpression>

#include "platform/preference_store.h"

namespace Gravelmoor {

bool WeatherSettings::IsPlaceholder(const QString &value) {
    const QString v = value.trimmed();
    return v.isEmpty() || v == QLatin1String(kAppIdPlaceholder) || v == QLatin1String(kTokenPlaceholder);
}

WeatherSettings WeatherSettings::Load(const platform::PreferenceStore &prefs, bool withEnvironment) {
    WeatherSettings s;
    auto text = [&](const char *key, QString &out) {
        const QString v = prefs.getString(QLatin1String(key)).trimmed();
        if (!v.isEmpty())
            out = v;
    };
    auto number = [&](const char *key, double &out, double min, double max) {
        bool ok = false;
        const double v = prefs.getString(QLatin1String(key)).toDouble(&ok);
        if (ok && v >= min && v <= max)
            out = v;
    };
    text(kScheme, s.scheme);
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
    const QString host = u.port() > 0 ? QStringLiteral("%1:%2").arg(u.host()).arg(u.port()) : u.host();
    openWeatherMapHost = airQualityHost = geolocationHost = openMeteoHost = host;
}

QUrl WeatherSettings::url(const QString &host, const QString &pathAndQuery) const {
    return QUrl(scheme + QStringLiteral("://") + host + pathAndQuery);
}

QString Redacted(const QString &text, const QStringList &secrets) {
    static const QRegularExpression query(QStringLiteral("((?:token|appid)=)[^&\\s\"'<>]*"),
                                          QRegularExpression::CaseInsensitiveOption);
    // A secret's runs of URL-safe characters: a server that decodes the query and echoes part of it
    // ("cd ef" of "ab&cd ef") shows the key in pieces.
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._~-]+"));
    constexpr int kShortestPiece = 4; // shorter runs are too common in any text to take out
    QString out = text;
    QStringList forms;
    for (const QString &s : secrets) {
        if (s.isEmpty())
            continue;
        forms << s << QString::fromLatin1(QUrl::toPercentEncoding(s))
              << QString::fromLatin1(QUrl::toPercentEncoding(s, " "))
                     .replace(QLatin1Char(' '), QLatin1Char('+'))
              << QUrl(QStringLiteral("http://h/?k=") + s).query(QUrl::FullyEncoded).mid(2);
        for (const QString &piece : s.split(unsafe, Qt::SkipEmptyParts))
            if (piece.size() >= kShortestPiece)
                forms << piece;
    }
    // Longest first, so that a whole form goes before a piece of it.
    std::sort(forms.begin(), forms.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &f : forms)
        if (!f.isEmpty())
            out.replace(f, QStringLiteral("***"));
    // Then whatever any query still carries (a key since changed, another service's).
    out.replace(query, QStringLiteral("\\1***"));
    return out;
}

} // namespace Gravelmoor
