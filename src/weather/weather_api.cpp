// The weather and air-quality classifier client with its few-hours cache.
#include "weather/weather_api.h"

#include "location/number_text.h"
#include "platform/platform.h"
#include "toolkit/log.h"
#include "weather/weather_rules.h"

using location::NumberText;
using toolkit::Log;

namespace Gravelmoor {

WeatherApi::WeatherApi(QObject *parent) : BehaviourBase(parent) {
    reloadSettings();
}

void WeatherApi::reloadSettings() {
    if (auto *p = platform::Platform::instance())
        m_settings = WeatherSettings::Load(p->prefs());
}

bool WeatherApi::hasKeys() const {
    return !WeatherSettings::IsPlaceholder(APP_ID) && !WeatherSettings::IsPlaceholder(API_TOKEN);
}

void WeatherApi::setState(eWeatherState s) {
    if (m_WeatherState == s)
        return;
    m_WeatherState = s;
    emit stateChanged();
}

bool WeatherApi::Done() const {
    auto *p = platform::Platform::instance();
    const QString stamp = p ? p->prefs().getString(QLatin1String(UpdateDateKey)) : QString();
    return WeatherRules::IsFresh(stamp, QDateTime::currentDateTime(), m_UpdateHourLimit);
}

void WeatherApi::UpdateWeather(OnComplete onComplete) {
    startUpdate(std::move(onComplete), [this] {
        StartCoroutine(UpdateAirQuality());
        StartCoroutine(UpdateWeatherInfo());
    });
}

void WeatherApi::UpdateWeather(double latitude, double longitude, OnComplete onComplete) {
    startUpdate(std::move(onComplete), [this, latitude, longitude] {
        StartCoroutine(UpdateAirQuality(latitude, longitude));
        StartCoroutine(UpdateWeatherInfo(latitude, longitude));
    });
}

void WeatherApi::startUpdate(OnComplete onComplete, const std::function<void()> &startRequests) {
    if (Done()) {
        if (onComplete)
            onComplete(true, m_WeatherState);
        return;
    }
    reloadSettings();
    setState(eWeatherState::None);
    startRequests();
    // The time-out reports a failure and clears both flags; the requests themselves go on.
    DelayAction(m_CheckTimeout, [this, onComplete] {
        if (onComplete)
            onComplete(false, eWeatherState::None);
        m_CheckWeatherInfo = false;
        m_CheckAirQuality = false;
    });
    m_OnComplete = std::move(onComplete);
}

void WeatherApi::UpdateForceWeather(double latitude, double longitude, OnComplete onComplete) {
    reloadSettings();
    StartCoroutine(UpdateAirQuality(latitude, longitude));
    StartCoroutine(UpdateWeatherInfo(latitude, longitude));
    m_OnComplete = std::move(onComplete);
}

QString WeatherApi::redact(const QString &text) const {
    return Redacted(text, {APP_ID, API_TOKEN});
}

void WeatherApi::requestStarted() {
    if (m_pending++ == 0)
        emit busyChanged();
}

void WeatherApi::requestEnded() {
    if (m_pending > 0 && --m_pending == 0)
        emit busyChanged();
}

toolkit::Task WeatherApi::UpdateAirQuality() {
    co_await askAirQuality(
        m_settings.url(m_settings.airQualityHost, QStringLiteral("/feed/here/?token=%1").arg(API_TOKEN)));
}

toolkit::Task WeatherApi::UpdateAirQuality(double latitude, double longitude) {
    co_await askAirQuality(
        m_settings.url(m_settings.airQualityHost,
                       QStringLiteral("/feed/geo:%1;%2/?token=%3")
                           .arg(NumberText::shortest(latitude), NumberText::shortest(longitude), API_TOKEN)));
}

toolkit::Task WeatherApi::askAirQuality(QUrl url) {
    requestStarted();
    const platform::HttpResponse r = co_await platform::Platform::instance()->http().get(url);
    requestEnded();
    if (r.networkError) {
        Log::info(redact(r.error));
        co_return;
    }
    VerifyAirQuality(r.body); // whatever the HTTP status: an error body reads as "not found"
}

toolkit::Task WeatherApi::UpdateWeatherInfo() {
    requestStarted();
    const platform::HttpResponse r = co_await platform::Platform::instance()->http().get(
        m_settings.url(m_settings.geolocationHost, QStringLiteral("/json/")));
    requestEnded();
    if (r.networkError) {
        Log::error(redact(r.error));
        co_return;
    }
    const WeatherRules::Position p = WeatherRules::ReadPosition(r.body);
    Log::info(redact(r.text()));
    co_await askWeather(p.latitude, p.longitude);
}

toolkit::Task WeatherApi::UpdateWeatherInfo(double latitude, double longitude) {
    co_await askWeather(latitude, longitude);
}

toolkit::Task WeatherApi::askWeather(double latitude, double longitude) {
    const QUrl url =
        m_settings.url(m_settings.openWeatherMapHost,
                       QStringLiteral("/data/2.5/weather?lat=%1&lon=%2&APPID=%3")
                           .arg(NumberText::shortest(latitude), NumberText::shortest(longitude), APP_ID));
    requestStarted();
    const platform::HttpResponse r = co_await platform::Platform::instance()->http().get(url);
    requestEnded();
    if (r.networkError) {
        Log::error(redact(r.error));
        co_return;
    }
    VerifyWeatherInfo(r.body);
}

void WeatherApi::VerifyAirQuality(const QByteArray &jsonText) {
    m_CheckAirQuality = true;
    const WeatherRules::AirQualityReading r = WeatherRules::ReadAirQuality(jsonText);
    if (!r.ok)
        Log::warning(QStringLiteral("air quality not found."));
    else
        m_AirQuality = r.aqi;
    Log::info(redact(QString::fromUtf8(jsonText)));
}

void WeatherApi::VerifyWeatherInfo(const QByteArray &jsonText) {
    m_CheckWeatherInfo = true;
    const WeatherRules::WeatherReading r = WeatherRules::ReadWeather(jsonText);
    m_WeatherCode = r.code;
    m_Temperature = r.temperature;
    Log::info(redact(QString::fromUtf8(jsonText)));
}

void WeatherApi::UpdateApiState(int airQualityPM25, int weatherCode, int temperature) {
    setState(
        WeatherRules::Classify(m_WeatherState, airQualityPM25, weatherCode, temperature, m_TempHotLimit));
}

void WeatherApi::UpdateApiDate() {
    if (auto *p = platform::Platform::instance())
        p->prefs().setString(QLatin1String(UpdateDateKey),
                             WeatherRules::FormatStamp(QDateTime::currentDateTime()));
}

void WeatherApi::FixedUpdate() {
    if (!m_CheckAirQuality || !m_CheckWeatherInfo)
        return;
    UpdateApiState(m_AirQuality, m_WeatherCode, m_Temperature);
    UpdateApiDate();
    if (m_OnComplete) {
        OnComplete done = std::move(m_OnComplete);
        m_OnComplete = nullptr;
        done(true, m_WeatherState);
    }
    StopAllCoroutines();
    if (m_pending != 0) {
        m_pending = 0;
        emit busyChanged();
    }
    m_CheckAirQuality = false;
    m_CheckWeatherInfo = false;
}

} // namespace Gravelmoor
