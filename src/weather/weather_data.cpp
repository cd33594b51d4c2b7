// The simple weather readout: periodic requests and its eight lines.
#include "weather/weather_data.h"

#include <QLocale>

#include <nlohmann/json.hpp>

#include "location/number_text.h"
#include "platform/platform.h"
#include "toolkit/frame_time.h"
#include "toolkit/log.h"
#include "weather/forecast.h"
#include "weather/open_meteo.h"
#include "weather/readout_text.h"
#include "weather/weather_request.h"
#include "weather/weather_rules.h"

using location::NumberText;
using toolkit::Log;

namespace Gravelmoor {

void WeatherData::Begin() {
    // Without a GPS source the IP lookup's own position is the one found; the GPS source's
    // zeros would ask for the weather at 0°N 0°E.
    bool okLat = false, okLon = false;
    if (getgps) {
        // Properties are looked up by name at run time, so this spelling has to match the source
        // object's own. An unknown name gives an invalid variant, which converts to 0 and sets the
        // ok flag to false.
        latitude = getgps->property("Latidute").toFloat(&okLat);
        longitude = getgps->property("longitude").toFloat(&okLon);
    } else if (getLocation) {
        latitude = getLocation->property("latitude").toFloat(&okLat);
        longitude = getLocation->property("longitude").toFloat(&okLon);
    } else {
        Log::warning(QStringLiteral("WeatherData: Begin() without a position source; keeping %1, %2")
                         .arg(NumberText::shortest(latitude), NumberText::shortest(longitude)));
        // The coordinates already held are used, so the warning about an unusable source must not
        // follow this one.
        okLat = okLon = true;
    }
    if (!okLat || !okLon)
        Log::warning(QStringLiteral("WeatherData: the position source has no usable latitude or longitude"));
    // Opens the gate in Update(): from the next frame on, requests may start.
    locationInitialized = true;
    emit changed();
}

// Gives the first condition's group text, or an empty string before any readout or when the list
// of conditions is empty.
QString WeatherData::condition() const {
    if (!Info || Info->weather.empty())
        return {};
    return QString::fromStdString(Info->weather.front().main);
}

void WeatherData::Update() {
    // Comes before the position check, so a kept readout goes on ageing on screen while no
    // position is known.
    refreshAge();
    if (!locationInitialized)
        return;
    // Moving from one placeholder key to another while keyless is not a change worth asking for.
    // While a request is out the timer is left alone; m_askedWith still differs afterwards, so the
    // new key is picked up once the count is back to zero.
    if (m_askedWith != API_key && !(keyless() && WeatherSettings::IsPlaceholder(m_askedWith)) &&
        m_pending == 0)
        timer = 0; // a new key is used at once
    if (timer <= 0) {
        StartCoroutine(GetWeatherInfo());
        // Restarted when the request starts, not when it ends, so a slow answer does not stretch
        // the period. A value of 3 gives 30 seconds.
        timer = minutesBetweenUpdate * 10; // seconds: the period is applied as minutes x 10 s
    } else {
        timer -= toolkit::Time::deltaTime();
    }
}

// A line without a value leaves the item's old text in place, whereas an empty string overwrites
// it. Items that are not set are skipped.
void WeatherData::setText(QQuickItem *item, const std::optional<QString> &text) {
    if (item && text)
        item->setProperty("text", *text);
}

toolkit::Task WeatherData::GetWeatherInfo() {
    const WeatherSettings settings = WeatherSettings::Load(platform::Platform::instance()->prefs());
    // Fixed before the wait, since API_key may change while the request is out and the body must
    // be read in the format of the service that was asked.
    const bool openMeteo = keyless();
    m_askedWith = API_key;
    const QUrl url =
        openMeteo ? settings.url(settings.openMeteoHost, OpenMeteo::PathAndQuery(latitude, longitude))
                  : settings.url(settings.openWeatherMapHost,
                                 QStringLiteral("/data/2.5/weather?lat=%1&lon=%2&appid=%3")
                                     .arg(NumberText::shortest(latitude), NumberText::shortest(longitude),
                                          WeatherRequest::Encoded(API_key)));
    if (m_pending++ == 0)
        emit busyChanged();
    const platform::HttpResponse r =
        co_await platform::Platform::instance()->http().send(WeatherRequest::Get(url));
    if (--m_pending == 0)
        emit busyChanged();
    if (!r.ok()) {
        // The lines and Info stay; the card says what failed.
        setFailure(WeatherRequest::FailureText(r, url, QStringLiteral("weather"),
                                               openMeteo ? QString() : QStringLiteral("key")),
                   WeatherRequest::Offline(r));
        co_return;
    }
    QString error;
    if (!show(r.body, openMeteo, &error)) {
        Log::warning(QStringLiteral("WeatherData: %1; keeping the last readout").arg(error));
        setFailure(WeatherRequest::UnreadableText(QStringLiteral("weather")), false);
        co_return;
    }
    setFailure(QString(), false);
    // Set before keep() and refreshAge(), which both use it. A failed request or an unreadable
    // body returns earlier, so the age and the kept copy still belong to the last good answer.
    m_updatedAt = QDateTime::currentDateTime();
    keep(r.body, openMeteo);
    refreshAge();
    Log::info(Redacted(r.text(), {API_key}));
}

// Shows a body from either service, whether just received or kept from an earlier run. It is
// parsed into a local first, so a failed read returns false with Info, the lines and the forecast
// lists untouched.
bool WeatherData::show(const QByteArray &body, bool openMeteo, QString *error) {
    WeatherInfo info;
    const bool read = openMeteo ? OpenMeteo::Read(body, info, error) : ReadWeatherInfo(body, info, error);
    if (!read)
        return false;
    Info = std::move(info);
    const ReadoutLines lines = MakeReadoutLines(*Info);
    setText(currentWeatherText, lines.currentWeather);
    setText(currentTempratureText, lines.temperature);
    setText(feel_Like, lines.feelsLike);
    setText(max, lines.max);
    setText(min, lines.min);
    setText(cityname, lines.city);
    setText(country, lines.country);
    setText(windspeed, lines.wind);
    // Cleared for both services but filled only for Open-Meteo, so no old forecast remains beside
    // an OpenWeatherMap readout.
    m_hourly.clear();
    m_daily.clear();
    if (openMeteo) {
        const Forecast f = Forecast::Read(body);
        // The time text has the form YYYY-MM-DDTHH:MM, so the two characters from index 11 are the
        // hour: a text ending in T14:00 gives "14".
        for (const Forecast::Hour &h : f.hours)
            m_hourly.append(QVariantMap{{QStringLiteral("label"), h.time.mid(11, 2)},
                                        {QStringLiteral("temperature"), h.temperature},
                                        {QStringLiteral("precipitation"), h.precipitation}});
        const QLocale english(QLocale::English);
        // The first day is labelled "Today" whatever its date; later ones get a short English
        // weekday such as "Mon", or the raw text if the date cannot be parsed.
        for (const Forecast::Day &d : f.days) {
            const QDate date = QDate::fromString(d.date, Qt::ISODate);
            const QString label = m_daily.isEmpty() ? QStringLiteral("Today")
                                  : date.isValid()  ? english.dayName(date.dayOfWeek(), QLocale::ShortFormat)
                                                    : d.date;
            m_daily.append(QVariantMap{{QStringLiteral("label"), label},
                                       {QStringLiteral("high"), d.max},
                                       {QStringLiteral("low"), d.min},
                                       {QStringLiteral("condition"), Capitalised(OpenMeteo::Group(d.code))}});
        }
    }
    // Sent last, so that bindings read the new Info and both lists together.
    emit infoChanged();
    return true;
}

// Signals only on a real change; an empty text with offline false clears the failure.
void WeatherData::setFailure(const QString &text, bool offline) {
    if (m_failureText == text && m_offline == offline)
        return;
    m_failureText = text;
    m_offline = offline;
    emit failureChanged();
}

// Wraps the body as a string inside a small JSON object, so that the next run can pass the same
// text to show(). Awake() reads these three names back, so both methods must change together. An
// oversized body is not stored, and the previous copy stays.
void WeatherData::keep(const QByteArray &body, bool openMeteo) {
    if (body.size() > WeatherRequest::kMaxBytes)
        return;
    const nlohmann::json kept = {
        {"source", openMeteo ? "open-meteo" : "openweathermap"},
        {"time", WeatherRules::FormatStamp(m_updatedAt).toStdString()},
        {"body", body.toStdString()},
    };
    std::string text;
    try {
        // dump() throws on text that is not valid UTF-8.
        text = kept.dump();
    } catch (const nlohmann::json::exception &) {
        return; // not UTF-8: kept nowhere, shown all the same
    }
    if (!platform::Platform::instance()->prefs().setString(QLatin1String(kReadoutKey),
                                                           QString::fromStdString(text)))
        Log::warning(QStringLiteral("WeatherData: the last readout could not be kept"));
}

void WeatherData::Awake() {
    // The last good answer, shown at once with its age until a new one comes.
    const QString stored = platform::Platform::instance()->prefs().getString(QLatin1String(kReadoutKey));
    if (stored.isEmpty())
        return;
    // With exceptions turned off, broken JSON yields a discarded value, which fails the
    // is_object() test below.
    const nlohmann::json kept = nlohmann::json::parse(stored.toStdString(), nullptr, false);
    if (!kept.is_object() || !kept.contains("body") || !kept["body"].is_string() || !kept.contains("time") ||
        !kept["time"].is_string()) {
        Log::warning(QStringLiteral("WeatherData: the kept readout is not of the expected form; ignored"));
        return;
    }
    m_keptBody = QByteArray::fromStdString(kept["body"].get<std::string>());
    // Any other source text, or none, means the body is read as OpenWeatherMap's.
    m_keptOpenMeteo = kept.value("source", std::string()) == "open-meteo";
    m_updatedAt = QDateTime::fromString(QString::fromStdString(kept["time"].get<std::string>()),
                                        QLatin1String(WeatherRules::kStampFormat));
}

// Shows what Awake() loaded, without waiting for a position or the network, then drops the body
// because it is needed only once.
void WeatherData::Start() {
    if (m_keptBody.isEmpty())
        return;
    QString error;
    if (!show(m_keptBody, m_keptOpenMeteo, &error))
        Log::warning(
            QStringLiteral("WeatherData: the kept readout could not be read (%1); ignored").arg(error));
    m_keptBody.clear();
    refreshAge();
}

// Runs every frame, so it compares the finished text and signals only when the wording changes.
void WeatherData::refreshAge() {
    const QString age = WeatherRequest::AgeText(m_updatedAt, QDateTime::currentDateTime());
    if (age == m_ageText)
        return;
    m_ageText = age;
    emit ageChanged();
}

} // namespace Gravelmoor
