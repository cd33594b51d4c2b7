#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <GeographicLib/UTMUPS.hpp>

#include "location/lat_lng_utm_converter.h"

using Tuskel::LatLngUTMConverter;

namespace {

struct Point {
    double lat, lon;
};
struct Grid {
    double easting, northing;
    int zone;
    QString letter;
    bool north;
};

// 4,096 positions from 79°S to 83°N spread over every zone, and their UTM forms.
const std::vector<Point> &points() {
    static const std::vector<Point> p = [] {
        std::vector<Point> out;
        for (int i = 0; i < 4096; ++i)
            out.push_back({-79 + 162.0 * ((i * 2654435761u) % 4096) / 4096, -179.5 + 359.0 * i / 4096});
        return out;
    }();
    return p;
}

const std::vector<Grid> &grids() {
    static const std::vector<Grid> g = [] {
        std::vector<Grid> out;
        const LatLngUTMConverter c;
        for (const Point &p : points()) {
            const auto r = c.convertLatLngToUtm(p.lat, p.lon);
            out.push_back({r.Easting, r.Northing, r.ZoneNumber, r.ZoneLetter, p.lat >= 0});
        }
        return out;
    }();
    return g;
}

void Forward(benchmark::State &state) {
    const LatLngUTMConverter c;
    for (auto _ : state)
        for (const Point &p : points())
            benchmark::DoNotOptimize(c.convertLatLngToUtm(p.lat, p.lon));
    state.SetItemsProcessed(state.iterations() * int64_t(points().size()));
}
BENCHMARK(Forward);

void ForwardGeographicLib(benchmark::State &state) {
    for (auto _ : state) {
        for (const Point &p : points()) {
            int zone;
            bool north;
            double x, y;
            GeographicLib::UTMUPS::Forward(p.lat, p.lon, zone, north, x, y);
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(y);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(points().size()));
}
BENCHMARK(ForwardGeographicLib);

void Inverse(benchmark::State &state) {
    const LatLngUTMConverter c;
    const auto &g = grids();
    for (auto _ : state)
        for (const Grid &p : g)
            benchmark::DoNotOptimize(c.convertUtmToLatLng(p.easting, p.northing, p.zone, p.letter));
    state.SetItemsProcessed(state.iterations() * int64_t(g.size()));
}
BENCHMARK(Inverse);

void InverseGeographicLib(benchmark::State &state) {
    const auto &g = grids();
    for (auto _ : state) {
        for (const Grid &p : g) {
            double lat, lon;
            GeographicLib::UTMUPS::Reverse(p.zone, p.north, p.easting, p.northing, lat, lon);
            benchmark::DoNotOptimize(lat);
            benchmark::DoNotOptimize(lon);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(g.size()));
}
BENCHMARK(InverseGeographicLib);

// Prints as usual and keeps each run's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration)
                seconds[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *kind : {"Forward", "Inverse"}) {
        const auto ours = reporter.seconds.find(kind);
        const auto reference = reporter.seconds.find(std::string(kind) + "GeographicLib");
        if (ours != reporter.seconds.end() && reference != reporter.seconds.end() && ours->second > 0)
            std::printf("%s: %.2fx GeographicLib's speed\n", kind, reference->second / ours->second);
    }
    benchmark::Shutdown();
    return 0;
}
