#pragma once

#include <QPointer>
#include <QString>

#include "toolkit/behaviour.h"
#include "weather/weather_settings.h"

namespace Gravelmoor {

// The weather settings panel's model: the OpenWeatherMap key and the air-quality token (kept by the
// secret store: the keyring when one answers, else the preference store), the hosts, the scheme,
// the update period, the fallback position and "reduce motion". Fields call setValue when they
// lose focus or the panel closes; each value is stored at once. A new key, token, host or scheme
// clears the classifier's update stamp, so that it asks again at once with them.
class WeatherPreferences : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QString appId READ appId NOTIFY keysChanged)
    Q_PROPERTY(QString apiToken READ apiToken NOTIFY keysChanged)
    Q_PROPERTY(bool keysLoaded READ keysLoaded NOTIFY keysChanged)
    Q_PROPERTY(QString whereKeysAre READ whereKeysAre CONSTANT)
    // The VEXTORN_WEATHER_HOST override in force, "" without one.
    Q_PROPERTY(QString hostOverride READ hostOverride CONSTANT)
    Q_PROPERTY(QString scheme READ scheme NOTIFY valuesChanged)
    Q_PROPERTY(QString openWeatherMapHost READ openWeatherMapHost NOTIFY valuesChanged)
    Q_PROPERTY(QString airQualityHost READ airQualityHost NOTIFY valuesChanged)
    Q_PROPERTY(QString geolocationHost READ geolocationHost NOTIFY valuesChanged)
    Q_PROPERTY(QString openMeteoHost READ openMeteoHost NOTIFY valuesChanged)
    Q_PROPERTY(double updateMinutes READ updateMinutes NOTIFY valuesChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY valuesChanged)
    Q_PROPERTY(double latitude READ latitude NOTIFY valuesChanged)
    Q_PROPERTY(double longitude READ longitude NOTIFY valuesChanged)
    QML_ELEMENT

public:
    using Behaviour::Behaviour;

    QString appId() const { return m_appId; }
    QString apiToken() const { return m_apiToken; }
    bool keysLoaded() const { return m_keysLoaded == 2; }
    QString whereKeysAre() const;
    QString hostOverride() const { return qEnvironmentVariable("VEXTORN_WEATHER_HOST").trimmed(); }
    QString scheme() const { return m_s.scheme; }
    QString openWeatherMapHost() const { return m_s.openWeatherMapHost; }
    QString airQualityHost() const { return m_s.airQualityHost; }
    QString geolocationHost() const { return m_s.geolocationHost; }
    QString openMeteoHost() const { return m_s.openMeteoHost; }
    double updateMinutes() const { return m_s.updateMinutes; }
    bool reduceMotion() const { return m_s.reduceMotion; }
    double latitude() const { return m_s.latitude; }
    double longitude() const { return m_s.longitude; }

    // name is a property name of this object ("appId", "openWeatherMapHost", "updateMinutes", …).
    // A value that does not fit (a period of no minutes, a latitude past 90) is refused with a log
    // line and the stored one kept. Returns whether the value is stored.
    Q_INVOKABLE bool setValue(const QString &name, const QString &value);

signals:
    void keysChanged();
    void valuesChanged();

protected:
    void Awake() override;

private:
    void reload();
    void forgetUpdate();
    QString m_appId, m_apiToken;
    int m_keysLoaded = 0; // how many of the two secrets have been read
    WeatherSettings m_s;
};

// A position source for scenes without a location engineer's one: hands the readout the position
// from the settings ("latitude", "longitude", degrees) and calls its Begin() once it starts.
class FixedPosition : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(float latitude MEMBER latitude NOTIFY changed)
    Q_PROPERTY(float longitude MEMBER longitude NOTIFY changed)
    Q_PROPERTY(QObject *weatherData MEMBER weatherData NOTIFY changed)
    QML_ELEMENT

public:
    using Behaviour::Behaviour;
    float latitude = 0, longitude = 0;
    QPointer<QObject> weatherData;

signals:
    void changed();

protected:
    void Start() override;
};

} // namespace Gravelmoor
