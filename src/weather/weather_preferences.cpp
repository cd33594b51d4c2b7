/*
 * Backs the settings panel with two stores: secrets are read and written through callbacks, while
 * the other values go through the preference store and are read back into m_s. An edit enters at
 * setValue, which picks its branch by property name, checks the text, drops the update stamp if a
 * service would now be asked differently, then writes and signals. The stamp decision comes before
 * the write because it compares the new value with the old one. FixedPosition is separate and just
 * starts a readout.
 */
#include "weather/weather_preferences.h"

#include <QLocale>

#include "platform/platform.h"
#include "platform/secrets/secret_store.h"
#include "toolkit/log.h"
#include "weather/weather_api.h"

using toolkit::Log;

namespace Gravelmoor {

void WeatherPreferences::Awake() {
    reload();
    // The secret store may answer after this object is gone, so both callbacks hold a guarded
    // pointer and test it first.
    QPointer<WeatherPreferences> self(this);
    auto &secrets = platform::SecretStore::shared();
    secrets.read(QLatin1String(WeatherSettings::kAppIdSecret), [self](std::optional<QString> v) {
        if (!self)
            return;
        self->m_appId = v.value_or(QLatin1String(WeatherSettings::kAppIdPlaceholder));
        // Counted before the signal, because keysLoaded() is notified by keysChanged and turns
        // true at a count of 2. A missing secret counts as well.
        ++self->m_keysLoaded;
        emit self->keysChanged();
    });
    secrets.read(QLatin1String(WeatherSettings::kTokenSecret), [self](std::optional<QString> v) {
        if (!self)
            return;
        self->m_apiToken = v.value_or(QLatin1String(WeatherSettings::kTokenPlaceholder));
        ++self->m_keysLoaded;
        emit self->keysChanged();
    });
}

QString WeatherPreferences::whereKeysAre() const {
    return platform::SecretStore::shared().whereText();
}

void WeatherPreferences::reload() {
    m_s = WeatherSettings::Load(platform::Platform::instance()->prefs(), false);
    emit valuesChanged();
}

bool WeatherPreferences::setValue(const QString &name, const QString &raw) {
    const QString value = raw.trimmed();
    auto secret = [&](const char *secretName, QString &field, const char *placeholder) {
        // A placeholder is stored as an empty string, while the field goes back to showing the
        // placeholder text. Both sides of the comparison below are reduced the same way, so
        // swapping one placeholder form for another is no change and keeps the stamp.
        const QString stored = WeatherSettings::IsPlaceholder(value) ? QString() : value;
        if (stored != (WeatherSettings::IsPlaceholder(field) ? QString() : field))
            forgetUpdate();
        field = stored.isEmpty() ? QLatin1String(placeholder) : stored;
        emit keysChanged();
        // The callback captures just the name constant and not this object, so it may run after
        // the panel has closed.
        platform::SecretStore::shared().write(QLatin1String(secretName), stored, [secretName](bool ok) {
            if (!ok)
                Log::warning(QStringLiteral("Weather settings: %1 could not be stored")
                                 .arg(QLatin1String(secretName)));
        });
        return true;
    };
    if (name == QLatin1String("appId"))
        return secret(WeatherSettings::kAppIdSecret, m_appId, WeatherSettings::kAppIdPlaceholder);
    if (name == QLatin1String("apiToken"))
        return secret(WeatherSettings::kTokenSecret, m_apiToken, WeatherSettings::kTokenPlaceholder);

    struct Field {
        const char *property, *key;
        double min, max; // for numbers; min > max for texts
    };
    // The bounds also choose the check: 1, 0 has min above max and marks a text, while 0.1 to 1440
    // marks a number of minutes.
    static const Field fields[] = {
        {"scheme", WeatherSettings::kScheme, 1, 0},
        {"openWeatherMapHost", WeatherSettings::kOpenWeatherMapHost, 1, 0},
        {"airQualityHost", WeatherSettings::kAirQualityHost, 1, 0},
        {"geolocationHost", WeatherSettings::kGeolocationHost, 1, 0},
        {"openMeteoHost", WeatherSettings::kOpenMeteoHost, 1, 0},
        {"updateMinutes", WeatherSettings::kUpdateMinutes, 0.1, 24 * 60},
        {"latitude", WeatherSettings::kLatitude, -90, 90},
        {"longitude", WeatherSettings::kLongitude, -180, 180},
        {"reduceMotion", WeatherSettings::kReduceMotion, 1, 0},
    };
    for (const Field &f : fields) {
        if (name != QLatin1String(f.property))
            continue;
        QString stored = value;
        if (f.min <= f.max) {
            bool ok = false;
            // The C locale keeps the decimal point a dot whatever the device language. Empty text
            // does not convert, so a number cannot be cleared this way.
            const double v = QLocale::c().toDouble(value, &ok);
            if (!ok || v < f.min || v > f.max) {
                Log::warning(QStringLiteral("Weather settings: %1 takes a number from %2 to %3, not \"%4\"")
                                 .arg(QLatin1String(f.property))
                                 .arg(f.min)
                                 .arg(f.max)
                                 .arg(value));
                emit valuesChanged(); // the field shows the stored value again
                return false;
            }
        } else if (name == QLatin1String("scheme")) {
            stored = value.toLower();
            if (stored != QLatin1String("https") && stored != QLatin1String("http")) {
                Log::warning(
                    QStringLiteral("Weather settings: the scheme is https or http, not \"%1\"").arg(value));
                emit valuesChanged();
                return false;
            }
        } else if (name == QLatin1String("reduceMotion")) {
            // Anything but these two spellings is stored as False, "TRUE" included.
            stored = (value == QLatin1String("True") || value == QLatin1String("true"))
                         ? QStringLiteral("True")
                         : QStringLiteral("False");
        } else if (stored.contains(QLatin1Char('/')) || stored.contains(QLatin1Char(' '))) {
            Log::warning(
                QStringLiteral("Weather settings: a host is a name with an optional :port, not \"%1\"")
                    .arg(value));
            emit valuesChanged();
            return false;
        }
        auto &prefs = platform::Platform::instance()->prefs();
        // Leaves the scheme and the hosts. A new period, position or motion setting keeps the
        // stamp.
        const bool reachesServices = f.min > f.max && name != QLatin1String("reduceMotion");
        if (reachesServices && stored != prefs.getString(QLatin1String(f.key)))
            forgetUpdate();
        // Clearing a host removes its key instead of storing a blank.
        const bool ok = stored.isEmpty() ? prefs.deleteKey(QLatin1String(f.key))
                                         : prefs.setString(QLatin1String(f.key), stored);
        // Read back even after a failed write, so the getters show what the store holds.
        reload();
        return ok;
    }
    Log::warning(QStringLiteral("Weather settings: no setting named %1").arg(name));
    return false;
}

void WeatherPreferences::forgetUpdate() {
    // What was asked with the old keys or hosts is no longer fresh: the next request goes out at once.
    auto &prefs = platform::Platform::instance()->prefs();
    // Without a stamp there is nothing to delete and no reason for a warning.
    if (prefs.getString(QLatin1String(WeatherApi::UpdateDateKey)).isEmpty())
        return;
    if (!prefs.deleteKey(QLatin1String(WeatherApi::UpdateDateKey)))
        Log::warning(QStringLiteral("Weather settings: the update stamp could not be cleared"));
}

void FixedPosition::Start() {
    // Begin is called by name, so this class needs no knowledge of the readout's type.
    if (weatherData)
        QMetaObject::invokeMethod(weatherData, "Begin");
}

} // namespace Gravelmoor
