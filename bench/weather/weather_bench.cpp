// The readout parses an answer and builds its eight lines on the main loop; the classifier reads
// two answers; each request writes its position into a query. These show what one answer costs.
#include <benchmark/benchmark.h>

#include <QFile>

#include "weather/open_meteo.h"
#include "weather/readout_text.h"
#include "weather/weather_records.h"
#include "weather/weather_rules.h"

using namespace Gravelmoor;

static QByteArray answer(const char *file) {
    QFile f(QStringLiteral(WEATHER_ANSWERS_DIR "/") + QLatin1String(file));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

static void BM_ReadWeatherInfo(benchmark::State &state) {
    const QByteArray body = answer("owm_current.json");
    for (auto _ : state) {
        WeatherInfo info;
        benchmark::DoNotOptimize(ReadWeatherInfo(body, info));
        benchmark::DoNotOptimize(info);
    }
    state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_ReadWeatherInfo);

static void BM_OpenMeteoRead(benchmark::State &state) {
    const QByteArray body = answer("open_meteo.json");
    for (auto _ : state) {
        WeatherInfo info;
        benchmark::DoNotOptimize(OpenMeteo::Read(body, info));
    }
    state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_OpenMeteoRead);

static void BM_ReadoutLines(benchmark::State &state) {
    WeatherInfo info;
    ReadWeatherInfo(answer("owm_current.json"), info);
    for (auto _ : state)
        benchmark::DoNotOptimize(MakeReadoutLines(info));
}
BENCHMARK(BM_ReadoutLines);

static void BM_ClassifierAnswers(benchmark::State &state) {
    const QByteArray weather = answer("owm_current.json"), air = answer("waqi_feed.json");
    for (auto _ : state) {
        const auto w = WeatherRules::ReadWeather(weather);
        const auto a = WeatherRules::ReadAirQuality(air);
        benchmark::DoNotOptimize(
            WeatherRules::Classify(eWeatherState::None, a.aqi, w.code, w.temperature, 35));
    }
}
BENCHMARK(BM_ClassifierAnswers);

// A request's query: two coordinates in their shortest round-trip text.
static void BM_OpenMeteoQuery(benchmark::State &state) {
    float latitude = 52.52f, longitude = 13.419998f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(OpenMeteo::PathAndQuery(latitude, longitude));
        latitude += 1e-4f; // a new position each time, as a walk gives
    }
}
BENCHMARK(BM_OpenMeteoQuery);

BENCHMARK_MAIN();
