// The simple weather readout: periodic requests and its eight lines.
#include "weather/weather_data.h"

#include "location/number_text.h"
#include "platform/platform.h"
#include "toolkit/frame_time.h"
#include "toolkit/log.h"
#include "weather/open_meteo.h"
#include "weather/readout_text.h"

using location::NumberText;
using toolkit::Log;

namespace Gravelmoor {

void WeatherData::Begin() {
    // Without a GPS source the IP lookup's own position is the one found; the GPS source's
    // zeros would ask for the weather at 0°N 0°E.
    bool okLat = false, okLon = false;
    if (getgps) {
        latitude = getgps->property("Latidute").toFloat(&okLat);
        longitude = getgps->property("longitude").toFloat(&okLon);
    } else if (getLocation) {
        latitude = getLocation->property("latitude").toFloat(&okLat);
        longitude = getLocation->property("longitude").toFloat(&okLon);
    } else {
        Log::warning(QStringLiteral("WeatherData: Begin() without a position source; keeping %1, %2")
                         .arg(NumberText::shortest(latitude), NumberText::shortest(longitude)));
        okLat = okLon = true;
    }
    if (!okLat || !okLon)
        Log::warning(QStringLiteral("WeatherData: the position source has no usable latitude or longitude"));
    locationInitialized = true;
    emit changed();
}

QString WeatherData::condition() const {
    if (!Info || Info->weather.empty())
        return {};
    return QString::fromStdString(Info->weather.front().main);
}

void WeatherData::Update() {
    if (!locationInitialized)
        return;
    if (timer <= 0) {
        StartCoroutine(GetWeatherInfo());
        timer = minutesBetweenUpdate * 10; // seconds: the period is applied as minutes x 10 s
    } else {
        timer -= toolkit::Time::deltaTime();
    }
}

void WeatherData::setText(QQuickItem *item, const std::optional<QString> &text) {
    if (item && text)
        item->setProperty("text", *text);
}

toolkit::Task WeatherData::GetWeatherInfo() {
    const WeatherSettings settings = WeatherSettings::Load(platform::Platform::instance()->prefs());
    const bool openMeteo = keyless();
    const QUrl url = openMeteo
                         ? settings.url(settings.openMeteoHost, OpenMeteo::PathAndQuery(latitude, longitude))
                         : settings.url(settings.openWeatherMapHost,
                                        QStringLiteral("/data/2.5/weather?lat=%1&lon=%2&appid=%3")
                                            .arg(NumberText::shortest(latitude),
                                                 NumberText::shortest(longitude), API_key));
    if (m_pending++ == 0)
        emit busyChanged();
    const platform::HttpResponse r = co_await platform::Platform::instance()->http().get(url);
    if (--m_pending == 0)
        emit busyChanged();
    if (!r.ok())
        co_return; // silent: the previous texts and Info stay
    WeatherInfo info;
    QString error;
    const bool read =
        openMeteo ? OpenMeteo::Read(r.body, info, &error) : ReadWeatherInfo(r.body, info, &error);
    if (!read) {
        Log::warning(QStringLiteral("WeatherData: %1; keeping the last readout").arg(error));
        co_return;
    }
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
    Log::info(Redacted(r.text(), {API_key}));
    emit infoChanged();
}

} // namespace Gravelmoor
