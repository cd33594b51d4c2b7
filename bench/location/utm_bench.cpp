/*
 * Times conversions between latitude/longitude and UTM in both directions against GeographicLib,
 * then prints the speed ratios and the largest disagreements. The point sets and their grids are
 * built once, on first use, and shared by the benchmarks. The grids come from the converter being
 * measured; they give GeographicLib its zones and both inverse benchmarks their input. In main the
 * benchmarks run first, because the ratios are looked up by name in what the reporter kept;
 * accuracy is worked out afterwards, outside the timed loops.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <benchmark/benchmark.h>

#include <GeographicLib/TransverseMercator.hpp>
#include <GeographicLib/UTMUPS.hpp>

#include "location/lat_lng_utm_converter.h"

using Tuskel::LatLngUTMConverter;

namespace {

struct Point {
    double lat, lon;
};
// Carries the hemisphere in two forms because the libraries differ: the converter's inverse takes
// the zone letter, GeographicLib's takes the boolean.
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
        // The multiplier is odd, so modulo 4096 it visits each latitude step once in scattered
        // order while the longitude rises evenly. For i = 1 the remainder is 2481, which gives
        // about 19.1° north at -179.4°.
        for (int i = 0; i < 4096; ++i)
            out.push_back({-79 + 162.0 * ((i * 2654435761u) % 4096) / 4096, -179.5 + 359.0 * i / 4096});
        return out;
    }();
    return p;
}

// 4,096 positions of the widened Norway and Svalbard zones more than 3.5° from their meridian,
// where Krüger's series is used.
const std::vector<Point> &widePoints() {
    static const std::vector<Point> p = [] {
        std::vector<Point> out;
        // Counts accepted points, not candidates, so i runs well past 4096 when many are turned
        // down.
        for (unsigned i = 0; out.size() < 4096; ++i) {
            const double lat = 56 + 28.0 * ((i * 2654435761u) % 65536) / 65536;
            const double lon = 42.0 * ((i * 40503u) % 65536) / 65536;
            const int zone = LatLngUTMConverter::zoneNumber(lat, lon);
            // 6 * zone - 183 is the zone's central meridian: 9° for zone 32, so a point given that
            // zone at longitude 4.5° lies 4.5° away and is kept. A zone of the usual 6° width
            // reaches only 3° to each side and drops out.
            if (std::abs(lon - (6 * zone - 183)) > LatLngUTMConverter::kSeriesLimit)
                out.push_back({lat, lon});
        }
        return out;
    }();
    return p;
}

// The result has the same order and length as the points; the loops that index both with one i
// rely on that.
std::vector<Grid> gridsOf(const std::vector<Point> &points) {
    std::vector<Grid> out;
    const LatLngUTMConverter c;
    for (const Point &p : points) {
        const auto r = c.convertLatLngToUtm(p.lat, p.lon);
        out.push_back({r.Easting, r.Northing, r.ZoneNumber, r.ZoneLetter, p.lat >= 0});
    }
    return out;
}

const std::vector<Grid> &grids() {
    static const std::vector<Grid> g = gridsOf(points());
    return g;
}
const std::vector<Grid> &wideGrids() {
    static const std::vector<Grid> g = gridsOf(widePoints());
    return g;
}

// Each conversion over a set of points: every zone (`wide` 0) or the widened zones beyond 3.5°
// (`wide` 1). GeographicLib is given the same zone as ours.
const std::vector<Point> &pointSet(const benchmark::State &state) {
    return state.range(0) ? widePoints() : points();
}
const std::vector<Grid> &gridSet(const benchmark::State &state) {
    return state.range(0) ? wideGrids() : grids();
}

void Forward(benchmark::State &state) {
    const LatLngUTMConverter c;
    const auto &set = pointSet(state);
    for (auto _ : state)
        for (const Point &p : set)
            benchmark::DoNotOptimize(c.convertLatLngToUtm(p.lat, p.lon));
    // One iteration is a pass over the whole set, so the items are counted per point to give a
    // rate of single conversions.
    state.SetItemsProcessed(state.iterations() * int64_t(set.size()));
}
BENCHMARK(Forward)->ArgName("wide")->Arg(0)->Arg(1);

void ForwardGeographicLib(benchmark::State &state) {
    const auto &set = pointSet(state);
    const auto &g = gridSet(state);
    for (auto _ : state) {
        for (std::size_t i = 0; i < set.size(); ++i) {
            int zone;
            bool north;
            double x, y;
            // The last argument fixes the zone, so both libraries project from the same meridian;
            // zone and north are only outputs here.
            GeographicLib::UTMUPS::Forward(set[i].lat, set[i].lon, zone, north, x, y, g[i].zone);
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(y);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(set.size()));
}
BENCHMARK(ForwardGeographicLib)->ArgName("wide")->Arg(0)->Arg(1);

void Inverse(benchmark::State &state) {
    const LatLngUTMConverter c;
    const auto &g = gridSet(state);
    for (auto _ : state)
        for (const Grid &p : g)
            benchmark::DoNotOptimize(c.convertUtmToLatLng(p.easting, p.northing, p.zone, p.letter));
    state.SetItemsProcessed(state.iterations() * int64_t(g.size()));
}
BENCHMARK(Inverse)->ArgName("wide")->Arg(0)->Arg(1);

void InverseGeographicLib(benchmark::State &state) {
    const auto &g = gridSet(state);
    for (auto _ : state) {
        for (const Grid &p : g) {
            double lat, lon;
            // Takes the same grid values as the converter's own inverse benchmark, so both are
            // timed on identical input.
            GeographicLib::UTMUPS::Reverse(p.zone, p.north, p.easting, p.northing, lat, lon);
            benchmark::DoNotOptimize(lat);
            benchmark::DoNotOptimize(lon);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(g.size()));
}
BENCHMARK(InverseGeographicLib)->ArgName("wide")->Arg(0)->Arg(1);

// The largest differences from GeographicLib over a set, metres: the forward's easting and
// northing, and the ground distance of the inverse of GeographicLib's own grid position.
std::pair<double, double> worstDifferences(const std::vector<Point> &set, const std::vector<Grid> &grid) {
    const LatLngUTMConverter c;
    const auto &tm = GeographicLib::TransverseMercator::UTM();
    double forward = 0, inverse = 0;
    for (std::size_t i = 0; i < set.size(); ++i) {
        int zone;
        bool north;
        double x, y;
        GeographicLib::UTMUPS::Forward(set[i].lat, set[i].lon, zone, north, x, y, grid[i].zone);
        // Keeps the larger of the easting and northing differences, not the distance the two make
        // together.
        forward = std::max({forward, std::abs(grid[i].easting - x), std::abs(grid[i].northing - y)});
        // Starting from GeographicLib's x and y keeps the converter's forward error out of the
        // inverse figure.
        const auto back = c.convertUtmToLatLng(x, y, grid[i].zone, grid[i].letter);
        double x1, y1, x2, y2;
        // Projects the original and the returned position about the original's own longitude,
        // where the projection hardly distorts, so the plane distance can stand for the ground
        // distance. Dividing by the central scale of 0.9996 undoes UTM's reduction: 0.9996 mm on
        // the grid is 1 mm on the ground.
        tm.Forward(set[i].lon, set[i].lat, set[i].lon, x1, y1);
        tm.Forward(set[i].lon, back.Lat, back.Lng, x2, y2);
        inverse = std::max(inverse, std::hypot(x1 - x2, y1 - y2) / tm.CentralScale());
    }
    return {forward, inverse};
}

// Prints as usual and keeps each run's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Despite the name, the values are in each run's own time unit; they serve only as ratios
    // between runs of the same unit, where it cancels out.
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run> &runs) override {
        // Aggregate rows such as means are left out, so a name maps to a measured run.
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
    for (const char *kind : {"Forward", "Inverse"})
        for (const char *set : {"/wide:0", "/wide:1"}) {
            // The keys must match the registered names, such as "Forward/wide:0" and
            // "ForwardGeographicLib/wide:0". A run left out by a command-line filter is not found,
            // and its ratio is not printed.
            const auto ours = reporter.seconds.find(std::string(kind) + set);
            const auto reference = reporter.seconds.find(std::string(kind) + "GeographicLib" + set);
            if (ours != reporter.seconds.end() && reference != reporter.seconds.end() && ours->second > 0)
                std::printf("%s%s: %.2fx GeographicLib's speed\n", kind, set,
                            reference->second / ours->second);
        }
    for (const auto &[name, set, grid] :
         {std::tuple{"every zone", &points(), &grids()},
          std::tuple{"widened zones beyond 3.5 deg", &widePoints(), &wideGrids()}}) {
        // Differences come back in metres and are printed times 1000, as millimetres.
        const auto [forward, inverse] = worstDifferences(*set, *grid);
        std::printf("%s: at most %.3f mm forward, %.3f mm inverse from GeographicLib\n", name, forward * 1000,
                    inverse * 1000);
    }
    benchmark::Shutdown();
    return 0;
}
