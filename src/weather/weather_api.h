#pragma once

#include <functional>

#include <QDateTime>

#include "toolkit/task.h"
#include "weather/behaviour_base.h"
#include "weather/weather_settings.h"
#include "weather/weather_state.h"

namespace Gravelmoor {

// Sorts the weather at the phone's position into an eWeatherState from two services asked in
// parallel: the air-quality index of the World Air Quality Index feed and the condition code and
// temperature of OpenWeatherMap. A stamp in the preference store ("update.weather.date") keeps it
// from asking again within m_UpdateHourLimit hours; the verdict goes to a completion callback.
//
// Both answers are consumed on the fixed step: only when both flags are set does the state change,
// the stamp get written and the callback run. The time-out reports (false, None) and clears the
// flags, but the request tasks go on, so a late pair still reports (true, state).
//
// An answer with an error status (a refused key: 401) or a body that cannot be read is a failure,
// not an answer: the callback gets (false, None) at the next fixed step, no stamp is written, and
// failureText says what failed; without a network the time-out reports as before and failureText
// says which host did not answer. The state of the last good update is kept beside the stamp
// ("update.weather.state"), so a classifier made while the stamp is fresh answers with it.
class WeatherApi : public BehaviourBase {
    Q_OBJECT
    Q_PROPERTY(QString APP_ID MEMBER APP_ID NOTIFY settingsChanged)
    Q_PROPERTY(QString API_TOKEN MEMBER API_TOKEN NOTIFY settingsChanged)
    Q_PROPERTY(int m_UpdateHourLimit MEMBER m_UpdateHourLimit NOTIFY settingsChanged)
    Q_PROPERTY(int m_TempHotLimit MEMBER m_TempHotLimit NOTIFY settingsChanged)
    Q_PROPERTY(int m_TempColdLimit MEMBER m_TempColdLimit NOTIFY settingsChanged)
    Q_PROPERTY(double m_CheckTimeout MEMBER m_CheckTimeout NOTIFY settingsChanged)
    Q_PROPERTY(Gravelmoor::eWeatherState Current READ Current NOTIFY stateChanged)
    Q_PROPERTY(QString currentName READ currentName NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool hasKeys READ hasKeys NOTIFY settingsChanged)
    // What failed in the last request cycle, "" after a good one.
    Q_PROPERTY(QString failureText READ failureText NOTIFY failureChanged)
    // The last request cycle failed for want of a network.
    Q_PROPERTY(bool offline READ offline NOTIFY failureChanged)
    // Local time of the update the state comes from; invalid before the first.
    Q_PROPERTY(QDateTime updatedAt READ updatedAt NOTIFY stateChanged)
    QML_ELEMENT

public:
    using OnComplete = std::function<void(bool success, eWeatherState state)>;
    static constexpr const char *UpdateDateKey = "update.weather.date";
    // The state name of the last good update, written with the stamp.
    static constexpr const char *kStateKey = "update.weather.state";

    explicit WeatherApi(QObject *parent = nullptr);

    QString APP_ID = QLatin1String(WeatherSettings::kAppIdPlaceholder);
    QString API_TOKEN = QLatin1String(WeatherSettings::kTokenPlaceholder);
    int m_UpdateHourLimit = 3;
    int m_TempHotLimit = 35;   // tenths of a Kelvin reading: 35 means 350 K
    int m_TempColdLimit = 0;   // held; no rule reads it
    double m_CheckTimeout = 3; // seconds for both answers

    eWeatherState Current() const { return m_WeatherState; }
    // Whether the stored update is still fresh.
    bool Done() const;

    void UpdateWeather(OnComplete onComplete);
    void UpdateWeather(double latitude, double longitude, OnComplete onComplete);
    void UpdateForceWeather(double latitude, double longitude, OnComplete onComplete);

    // Hosts and scheme, read from the preference store when a request cycle starts.
    const WeatherSettings &settings() const { return m_settings; }
    // Both the key and the token are set (not placeholders).
    bool hasKeys() const;
    bool busy() const { return m_pending > 0; }
    QString failureText() const { return m_failureText; }
    bool offline() const { return m_offline; }
    QDateTime updatedAt() const { return m_updatedAt; }

signals:
    void settingsChanged();
    void stateChanged();
    void busyChanged();
    void failureChanged();

protected:
    void OnAwake() override {}
    void OnStart() override {}
    void OnCombinedDestroy() override {}
    void FixedUpdate() override;

private:
    // Both UpdateWeather forms: the cache check, the reset, the requests and the time-out.
    void startUpdate(OnComplete onComplete, const std::function<void()> &startRequests);
    QString currentName() const { return stateName(m_WeatherState); }
    void setState(eWeatherState s);
    void reloadSettings();

    toolkit::Task UpdateAirQuality();
    toolkit::Task UpdateAirQuality(double latitude, double longitude);
    toolkit::Task UpdateWeatherInfo();
    toolkit::Task UpdateWeatherInfo(double latitude, double longitude);
    toolkit::Task askAirQuality(QUrl url);
    toolkit::Task askWeather(double latitude, double longitude);
    void VerifyAirQuality(const QByteArray &jsonText);
    void VerifyWeatherInfo(const QByteArray &jsonText);
    void UpdateApiState(int airQualityPM25, int weatherCode, int temperature);
    void UpdateApiDate();
    QString redact(const QString &text) const;
    void requestStarted();
    void requestEnded();
    // Sends a request within the weather bounds; on anything but a success notes what failed and
    // returns false. A refused or unanswered request ends the cycle only through the time-out.
    toolkit::Task ask(QUrl url, QString service, QString credential, bool &good, QByteArray &body,
                      bool logAsError);
    void noteFailure(const QString &text, bool offline, bool endsCycle);
    void restoreKeptState();

    WeatherSettings m_settings;
    eWeatherState m_WeatherState = eWeatherState::None;
    bool m_CheckAirQuality = false, m_CheckWeatherInfo = false;
    OnComplete m_OnComplete;
    int m_AirQuality = 0, m_WeatherCode = 0, m_Temperature = 0;
    int m_pending = 0; // requests out
    QString m_failureText;
    bool m_offline = false;
    int m_cycle = 0;       // which UpdateWeather cycle the answers belong to
    bool m_failed = false; // an answer of this cycle was an error: report at the next fixed step
    QDateTime m_updatedAt;
};

} // namespace Gravelmoor
