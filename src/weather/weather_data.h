#pragma once

#include <optional>

#include <QPointer>
#include <QQuickItem>
#include <QDateTime>
#include <QStringList>
#include <QVariantList>

#include "toolkit/behaviour.h"
#include "toolkit/task.h"
#include "weather/weather_records.h"
#include "weather/weather_settings.h"

namespace Gravelmoor {

// The simple weather readout: once a position source has called Begin(), it asks for the current
// weather every minutesBetweenUpdate x 10 seconds and shows the latest answer in eight texts. With
// an OpenWeatherMap key (API_key) it asks that service; without one (empty or the placeholder) it
// asks Open-Meteo, which needs no key, and fills the same record.
//
// Begin() takes its position from getgps ("Latidute", "longitude") when that is set, else from
// getLocation, the IP lookup ("latitude", "longitude"), read as properties of those objects.
//
// Beyond the eight lines: the last good answer is kept in the preference store
// ("update.weather.readout") and shown again, with its age, when the readout starts; a failed
// request leaves the lines alone and says what failed (failureText, offline); with Open-Meteo the
// next 24 hours and 7 days come from the same request (hourly, daily). A new key asks at once.
class WeatherData : public toolkit::Behaviour {
    Q_OBJECT
    Q_PROPERTY(double minutesBetweenUpdate MEMBER minutesBetweenUpdate NOTIFY changed)
    Q_PROPERTY(QString API_key MEMBER API_key NOTIFY changed)
    Q_PROPERTY(float latitude MEMBER latitude NOTIFY changed)
    Q_PROPERTY(float longitude MEMBER longitude NOTIFY changed)
    Q_PROPERTY(bool locationInitialized MEMBER locationInitialized NOTIFY changed)
    Q_PROPERTY(QObject *getLocation MEMBER getLocation NOTIFY changed)
    Q_PROPERTY(QObject *getgps MEMBER getgps NOTIFY changed)
    Q_PROPERTY(QQuickItem *currentWeatherText MEMBER currentWeatherText NOTIFY changed)
    Q_PROPERTY(QQuickItem *currentTempratureText MEMBER currentTempratureText NOTIFY changed)
    Q_PROPERTY(QQuickItem *feel_Like MEMBER feel_Like NOTIFY changed)
    Q_PROPERTY(QQuickItem *max MEMBER max NOTIFY changed)
    Q_PROPERTY(QQuickItem *min MEMBER min NOTIFY changed)
    Q_PROPERTY(QQuickItem *cityname MEMBER cityname NOTIFY changed)
    Q_PROPERTY(QQuickItem *country MEMBER country NOTIFY changed)
    Q_PROPERTY(QQuickItem *windspeed MEMBER windspeed NOTIFY changed)
    Q_PROPERTY(QString condition READ condition NOTIFY infoChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool keyless READ keyless NOTIFY changed)
    Q_PROPERTY(QString failureText READ failureText NOTIFY failureChanged)
    Q_PROPERTY(bool offline READ offline NOTIFY failureChanged)
    Q_PROPERTY(QString ageText READ ageText NOTIFY ageChanged)
    // Each {label: "14", temperature: °C, precipitation: mm}; each {label: "Mon", high, low: °C,
    // condition: "Rain"}. Empty without an Open-Meteo answer.
    Q_PROPERTY(QVariantList hourly READ hourly NOTIFY infoChanged)
    Q_PROPERTY(QVariantList daily READ daily NOTIFY infoChanged)
    QML_ELEMENT

public:
    using Behaviour::Behaviour;

    double timer = 0; // seconds left until the next request
    double minutesBetweenUpdate = 6;
    std::optional<WeatherInfo> Info; // the latest answer; none until the first
    Weathers weather;                // held, never used
    QString API_key;
    float latitude = 0, longitude = 0; // degrees
    bool locationInitialized = false;
    QPointer<QObject> getLocation, getgps;
    QPointer<QQuickItem> currentWeatherText, currentTempratureText, feel_Like, max, min, cityname, country,
        windspeed;

    Q_INVOKABLE void Begin();

    // The condition group of the latest answer's first entry, "" without one.
    QString condition() const;
    bool hasCondition() const { return Info && !Info->weather.empty(); }
    bool busy() const { return m_pending > 0; }
    bool keyless() const { return WeatherSettings::IsPlaceholder(API_key); }
    QString failureText() const { return m_failureText; }
    bool offline() const { return m_offline; }
    QString ageText() const { return m_ageText; }
    QVariantList hourly() const { return m_hourly; }
    QVariantList daily() const { return m_daily; }

    static constexpr const char *kReadoutKey = "update.weather.readout";

signals:
    void changed();
    void infoChanged();
    void busyChanged();
    void failureChanged();
    void ageChanged();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    toolkit::Task GetWeatherInfo();
    void setText(QQuickItem *item, const std::optional<QString> &text);
    // Fills Info, the lines and the forecast from a good body; false when it cannot be read.
    bool show(const QByteArray &body, bool openMeteo, QString *error);
    void setFailure(const QString &text, bool offline);
    void keep(const QByteArray &body, bool openMeteo);
    void refreshAge();
    int m_pending = 0;
    QString m_failureText, m_ageText;
    bool m_offline = false;
    QDateTime m_updatedAt;
    QString m_askedWith; // the key of the last request, so that a new one asks at once
    QVariantList m_hourly, m_daily;
    QByteArray m_keptBody; // read at Awake, shown at Start
    bool m_keptOpenMeteo = false;
};

} // namespace Gravelmoor
