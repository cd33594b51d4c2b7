// The weather and air-quality classifier client with its few-hours cache.
#include "weather/weather_api.h"

#include "location/number_text.h"
#include "platform/platform.h"
#include "toolkit/log.h"
#include "weather/weather_request.h"
#include "weather/weather_rules.h"

using location::NumberText;
using toolkit::Log;

namespace Gravelmoor {

// Runs before QML can assign any property, so the freshness check in restoreKeptState works with
// the default m_UpdateHourLimit of 3 hours.
WeatherApi::WeatherApi(QObject *parent) : BehaviourBase(parent) {
    reloadSettings();
    restoreKeptState();
}

// Takes the stored state back only while its stamp is fresh, by comparing the stored name with
// that of each state from None to TooCold; a state added outside that range would not be restored.
// A name that matches none leaves the state at None and m_updatedAt invalid. No signal is sent,
// since nothing can be connected during construction.
void WeatherApi::restoreKeptState() {
    auto *p = platform::Platform::instance();
    if (!p || !Done())
        return;
    const QString kept = p->prefs().getString(QLatin1String(kStateKey));
    for (int i = int(eWeatherState::None); i <= int(eWeatherState::TooCold); ++i)
        if (stateName(eWeatherState(i)) == kept) {
            m_WeatherState = eWeatherState(i);
            m_updatedAt = QDateTime::fromString(p->prefs().getString(QLatin1String(UpdateDateKey)),
                                                QLatin1String(WeatherRules::kStampFormat));
            return;
        }
}

void WeatherApi::noteFailure(const QString &text, bool offline, bool endsCycle) {
    // Must come before the early return: the same failure twice in a row changes no text, yet the
    // second cycle still has to end.
    if (endsCycle)
        m_failed = true;
    if (m_failureText == text && m_offline == offline)
        return;
    m_failureText = text;
    m_offline = offline;
    emit failureChanged();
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

// Reads the stamp from the store on each call, so the answer follows what was last committed
// there, not m_updatedAt.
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
    // With a fresh stamp the callback runs inside this call, with the state already held, and no
    // request goes out.
    if (Done()) {
        if (onComplete)
            onComplete(true, m_WeatherState);
        return;
    }
    reloadSettings();
    // UpdateApiState hands the current state to Classify, so the old verdict is cleared before the
    // new cycle starts.
    setState(eWeatherState::None);
    // A cycle still under way (keys changed meanwhile) is replaced: its answers count for nothing.
    ++m_cycle;
    m_failed = false;
    m_CheckAirQuality = m_CheckWeatherInfo = false;
    startRequests();
    // The time-out reports a failure and clears both flags; the requests themselves go on.
    DelayAction(m_CheckTimeout, [this, onComplete] {
        if (onComplete)
            onComplete(false, eWeatherState::None);
        m_CheckWeatherInfo = false;
        m_CheckAirQuality = false;
    });
    // Moved only after the time-out's lambda has taken its own copy. FixedUpdate calls this one,
    // and the time-out leaves it in place for a late pair.
    m_OnComplete = std::move(onComplete);
}

// Unlike startUpdate, this asks even when the stamp is fresh, sets no time-out and keeps the
// current state until both answers are in. An error status still reaches the callback through
// FixedUpdate.
void WeatherApi::UpdateForceWeather(double latitude, double longitude, OnComplete onComplete) {
    reloadSettings();
    StartCoroutine(UpdateAirQuality(latitude, longitude));
    StartCoroutine(UpdateWeatherInfo(latitude, longitude));
    m_OnComplete = std::move(onComplete);
}

// The request URLs carry the key and the token, so text that may repeat them passes through here
// before it is logged.
QString WeatherApi::redact(const QString &text) const {
    return Redacted(text, {APP_ID, API_TOKEN});
}

// Signals only when the count leaves zero, as requestEnded does when it returns there: two
// parallel requests take it 0, 1, 2, 1, 0 and emit busyChanged twice, not four times.
void WeatherApi::requestStarted() {
    if (m_pending++ == 0)
        emit busyChanged();
}

void WeatherApi::requestEnded() {
    // The test for a positive count keeps it from going negative after FixedUpdate has set it to
    // zero.
    if (m_pending > 0 && --m_pending == 0)
        emit busyChanged();
}

toolkit::Task WeatherApi::UpdateAirQuality() {
    co_await askAirQuality(
        m_settings.url(m_settings.airQualityHost,
                       QStringLiteral("/feed/here/?token=%1").arg(WeatherRequest::Encoded(API_TOKEN))));
}

toolkit::Task WeatherApi::UpdateAirQuality(double latitude, double longitude) {
    // One arg() call fills all three markers in a single pass. Chained calls would search the
    // values already inserted, where a percent sequence in the encoded token could pass for a
    // marker.
    co_await askAirQuality(m_settings.url(
        m_settings.airQualityHost, QStringLiteral("/feed/geo:%1;%2/?token=%3")
                                       .arg(NumberText::shortest(latitude), NumberText::shortest(longitude),
                                            WeatherRequest::Encoded(API_TOKEN))));
}

// The strings and the URL are taken by value because the task outlives the call expression. good
// and body refer to locals of the awaiting task, which stay alive until this one ends. good stays
// false for a failed answer and for one from a replaced cycle, so callers need only test it.
toolkit::Task WeatherApi::ask(QUrl url, QString service, QString credential, bool &good, QByteArray &body,
                              bool logAsError) {
    good = false;
    const int cycle = m_cycle;
    requestStarted();
    const platform::HttpResponse r =
        co_await platform::Platform::instance()->http().send(WeatherRequest::Get(url));
    // Comes before the cycle check, so that an answer to a replaced cycle is taken off the count
    // too.
    requestEnded();
    if (cycle != m_cycle)
        co_return; // an answer to a cycle that a newer one replaced
    if (r.ok()) {
        body = r.body;
        good = true;
        co_return;
    }
    const QString error = redact(r.error.isEmpty() ? QStringLiteral("HTTP %1").arg(r.status) : r.error);
    if (logAsError)
        Log::error(error);
    else
        Log::info(error);
    // Without an answer the flag stays clear and the time-out reports; an error status ends the
    // cycle at once.
    noteFailure(WeatherRequest::FailureText(r, url, service, credential), WeatherRequest::Offline(r),
                !r.networkError);
}

toolkit::Task WeatherApi::askAirQuality(QUrl url) {
    bool good = false;
    QByteArray body;
    co_await ask(url, QStringLiteral("air-quality"), QStringLiteral("token"), good, body, false);
    if (good)
        VerifyAirQuality(body);
}

// Needs two requests in sequence, the position lookup and then the weather there, and both have to
// fit within the one time-out.
toolkit::Task WeatherApi::UpdateWeatherInfo() {
    bool good = false;
    QByteArray body;
    co_await ask(m_settings.url(m_settings.geolocationHost, QStringLiteral("/json/")),
                 QStringLiteral("position"), QString(), good, body, true);
    if (!good)
        co_return;
    const WeatherRules::Position p = WeatherRules::ReadPosition(body);
    Log::info(redact(QString::fromUtf8(body)));
    if (!p.parsed) {
        noteFailure(WeatherRequest::UnreadableText(QStringLiteral("position")), false, true);
        co_return;
    }
    co_await askWeather(p.latitude, p.longitude);
}

toolkit::Task WeatherApi::UpdateWeatherInfo(double latitude, double longitude) {
    co_await askWeather(latitude, longitude);
}

toolkit::Task WeatherApi::askWeather(double latitude, double longitude) {
    const QUrl url = m_settings.url(m_settings.openWeatherMapHost,
                                    QStringLiteral("/data/2.5/weather?lat=%1&lon=%2&APPID=%3")
                                        .arg(NumberText::shortest(latitude), NumberText::shortest(longitude),
                                             WeatherRequest::Encoded(APP_ID)));
    bool good = false;
    QByteArray body;
    co_await ask(url, QStringLiteral("weather"), QStringLiteral("key"), good, body, true);
    if (good)
        VerifyWeatherInfo(body);
}

void WeatherApi::VerifyAirQuality(const QByteArray &jsonText) {
    const WeatherRules::AirQualityReading r = WeatherRules::ReadAirQuality(jsonText);
    if (!r.parsed) {
        Log::warning(QStringLiteral("WeatherApi: the air-quality answer could not be read"));
        noteFailure(WeatherRequest::UnreadableText(QStringLiteral("air-quality")), false, true);
        return;
    }
    m_CheckAirQuality = true;
    // A readable answer without an index still counts as an answer: the flag is already set, and
    // m_AirQuality keeps its earlier value, 0 if there was none.
    if (!r.ok)
        Log::warning(QStringLiteral("air quality not found."));
    else
        m_AirQuality = r.aqi;
    Log::info(redact(QString::fromUtf8(jsonText)));
}

void WeatherApi::VerifyWeatherInfo(const QByteArray &jsonText) {
    const WeatherRules::WeatherReading r = WeatherRules::ReadWeather(jsonText);
    if (!r.parsed) {
        Log::warning(QStringLiteral("WeatherApi: the weather answer could not be read"));
        noteFailure(WeatherRequest::UnreadableText(QStringLiteral("weather")), false, true);
        return;
    }
    // Only stores the reading and raises the flag; classifying waits for FixedUpdate, because the
    // air-quality answer may come before or after this one.
    m_CheckWeatherInfo = true;
    m_WeatherCode = r.code;
    m_Temperature = r.temperature;
    Log::info(redact(QString::fromUtf8(jsonText)));
}

void WeatherApi::UpdateApiState(int airQualityPM25, int weatherCode, int temperature) {
    setState(
        WeatherRules::Classify(m_WeatherState, airQualityPM25, weatherCode, temperature, m_TempHotLimit));
}

void WeatherApi::UpdateApiDate() {
    m_updatedAt = QDateTime::currentDateTime();
    if (auto *p = platform::Platform::instance()) {
        // Stamp and state name go into one batch because restoreKeptState relies on the pair: the
        // name is believed only while the stamp is fresh. If the commit fails, Done() goes on
        // judging the old stamp.
        platform::PreferenceStore::Batch batch;
        batch.set(QLatin1String(UpdateDateKey), WeatherRules::FormatStamp(m_updatedAt))
            .set(QLatin1String(kStateKey), stateName(m_WeatherState));
        if (!p->prefs().commit(batch))
            Log::warning(QStringLiteral("WeatherApi: the update stamp could not be stored"));
    }
    // updatedAt shares this signal, so it is sent even when the new verdict equals the old one and
    // setState stayed silent.
    emit stateChanged();
}

void WeatherApi::FixedUpdate() {
    if (m_failed) {
        // An error answer: a failure, reported once, with nothing stored.
        m_failed = false;
        if (m_OnComplete) {
            // Taken out of the member before the call, so a later fixed step cannot run the same
            // callback again.
            OnComplete done = std::move(m_OnComplete);
            m_OnComplete = nullptr;
            done(false, eWeatherState::None);
        }
        StopAllCoroutines();
        // A request stopped while waiting never reaches requestEnded, so the count is cleared by
        // hand; otherwise busy would stay true.
        if (m_pending != 0) {
            m_pending = 0;
            emit busyChanged();
        }
        m_CheckAirQuality = false;
        m_CheckWeatherInfo = false;
        return;
    }
    if (!m_CheckAirQuality || !m_CheckWeatherInfo)
        return;
    // A complete pair clears the text and the offline mark of an earlier failure.
    noteFailure(QString(), false, false);
    // The order matters: the state is set first because UpdateApiDate stores its name, and the
    // stamp is written before the callback, which then finds both the new state and the new
    // updatedAt.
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
