#pragma once

#include <functional>

#include <gtest/gtest.h>
#include <QTest>

#include "support/loopback_http_server.h"
#include "support/scene_harness.h"
#include "toolkit/frame_time.h"
#include "weather/weather_settings.h"

// A whole app on a manual clock with every weather host pointed at a loopback server over plain
// HTTP, and the keys kept in the preference store.
class WeatherFixture : public ::testing::Test {
protected:
    static constexpr const char *kKey = "k3y-0f-the-w3ather";
    static constexpr const char *kToken = "t0ken-0f-the-a1r";

    WeatherFixture() {
        qputenv("VEXTORN_SECRETS", "prefs");
        qunsetenv("VEXTORN_WEATHER_HOST");
        setPref(Gravelmoor::WeatherSettings::kScheme, "http");
        pointAt(server.url().authority());
    }
    void setPref(const char *key, const QString &value) {
        h.platform().prefs().setString(QLatin1String(key), value);
    }
    void pointAt(const QString &host) {
        using S = Gravelmoor::WeatherSettings;
        for (const char *k :
             {S::kOpenWeatherMapHost, S::kAirQualityHost, S::kGeolocationHost, S::kOpenMeteoHost})
            setPref(k, host);
    }
    // Steps frames of 1/60 s, giving the loopback a few milliseconds each, until done() or until
    // seconds of manual time have passed. Returns done().
    bool pump(const std::function<bool()> &done, double seconds,
              double dt = testing_support::SceneHarness::kFrame) {
        const double end = toolkit::Time::unscaledTime() + seconds - 1e-9;
        while (!done() && toolkit::Time::unscaledTime() < end) {
            QTest::qWait(5);
            h.step(1, dt);
        }
        return done();
    }
    // Every log line so far, one text.
    QString allLog() const {
        QString all;
        for (const auto &l : log.lines())
            all += l.message + QLatin1Char('\n') + l.stackTrace + QLatin1Char('\n');
        return all;
    }
    int requestsTo(const char *pathStart) const {
        int n = 0;
        for (const auto &r : server.requests())
            n += r.target.startsWith(pathStart);
        return n;
    }

    testing_support::SceneHarness h;
    testing_support::LoopbackHttpServer server;
    testing_support::LogRecorder log;
};
