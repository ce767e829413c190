// The engine's two heavy paths: a full natal calc_chart from nothing (moment,
// Koch cusps, nine planets, the Moon, placement, dignities, receptions) and
// the 17 x 17 aspect matrix of that chart with itself. The same natal chart
// with the precise ephemeris is measured against the Swiss Ephemeris calls
// alone that give the same bodies and houses, as a ratio.
#include <benchmark/benchmark.h>
#include <swephexp.h>

#include <chrono>

#include "bench/bench_natal.h"
#include "core/core_record.h"
#include "ephem/aspects_midpoints.h"
#include "ephem/calc_progress.h"
#include "ephem/driver.h"
#include "ephem/precise_ephemeris.h"
#include "frame/frame_progress.h"
#include "screen/headless.h"

namespace {

void load_natal_chart() {
    load_bench_natal("New York", 2445, 4439);
}

void natal_chart_from_nothing(benchmark::State& state) {
    screen::headless_begin();
    frame::install_screen_progress();
    load_natal_chart();
    for (auto _ : state) {
        core::record.moment_done[0] = 0;
        benchmark::DoNotOptimize(ephem::calc_chart(0));
    }
}
BENCHMARK(natal_chart_from_nothing)->Unit(benchmark::kNanosecond);

void aspect_matrix_of_a_natal_chart(benchmark::State& state) {
    screen::headless_begin();
    frame::install_screen_progress();
    load_natal_chart();
    ephem::calc_chart(0);
    static ephem::AspectMatrix matrix;
    for (auto _ : state) {
        ephem::build_aspect_matrix(ephem::chart_spec_of_record(0).settings, core::record.bodies[0],
                                   core::record.bodies[0], matrix);
        benchmark::DoNotOptimize(matrix.cells[0].kind);
    }
}
BENCHMARK(aspect_matrix_of_a_natal_chart)->Unit(benchmark::kNanosecond);

// What the library itself needs for the natal chart: the Sun to Pluto with
// their daily motion, the Moon, the mean node and the Koch houses, each body
// asked for the data source the library found for the Sun (the Moon has a
// file of its own).
double library_natal_chart(double day, double latitude, double east_longitude) {
    static const int32 kPlanets[] = {SE_MERCURY, SE_VENUS,  SE_MARS,    SE_JUPITER,
                                     SE_SATURN,  SE_URANUS, SE_NEPTUNE, SE_PLUTO};
    char error[AS_MAXCH];
    double x[6];
    double sum = 0.0;
    const int32 used = swe_calc_ut(day, SE_SUN, SEFLG_SWIEPH | SEFLG_SPEED, x, error);
    sum += x[0];
    const int32 source = used & (SEFLG_JPLEPH | SEFLG_SWIEPH | SEFLG_MOSEPH);
    for (const int32 planet : kPlanets) {
        swe_calc_ut(day, planet, source | SEFLG_SPEED, x, error);
        sum += x[0];
    }
    swe_calc_ut(day, SE_MOON, SEFLG_SWIEPH, x, error);
    sum += x[0];
    swe_calc_ut(day, SE_MEAN_NODE, 0, x, error);
    sum += x[0];
    double cusps[13], angles[10];
    swe_houses_ex(day, 0, latitude, east_longitude, 'K', cusps, angles);
    return sum + cusps[1];
}

void no_progress_line(int, const char*) {}
void no_progress() {}
bool no_interrupt() {
    return false;
}
void no_alarm(int) {}
constexpr ephem::CalcProgress kSilentProgress = {no_progress_line, no_progress, no_progress,
                                                 no_interrupt, no_alarm};

// Each pass times the program's calculation and the library's on moments
// that differ from the pass before, so that no result of the library's
// last call is reused. Argument 0: the engine alone (no progress line);
// 1: with the progress line, interrupt polling and all on the screen, as a
// working program calculates.
void precise_natal_chart_against_the_library(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    screen::headless_begin();
    if (state.range(0) == 0)
        ephem::install_calc_progress(kSilentProgress);
    else
        frame::install_screen_progress();
    load_natal_chart();
    core::record.ephemeris = core::kPreciseEphemeris;
    const core::ChartInput& input = core::record.chart_input[0];
    const double latitude = input.latitude / 60.0;
    const double east_longitude = -input.longitude / 60.0;
    Clock::duration precise{}, library{};
    int16_t minute = 0;
    for (auto _ : state) {
        core::record.chart_input[0].minute = minute;
        minute = static_cast<int16_t>((minute + 1) % 60);
        core::record.moment_done[0] = 0;
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(ephem::calc_chart(0));
        const Clock::time_point middle = Clock::now();
        const double day = ephem::moment_julian_day(core::record.chart_moment[0]) + 0.5;
        benchmark::DoNotOptimize(library_natal_chart(day, latitude, east_longitude));
        library += Clock::now() - middle;
        precise += middle - start;
    }
    const double passes = static_cast<double>(state.iterations());
    const double precise_ns = std::chrono::duration<double, std::nano>(precise).count();
    const double library_ns = std::chrono::duration<double, std::nano>(library).count();
    state.counters["precise_ns"] = precise_ns / passes;
    state.counters["library_ns"] = library_ns / passes;
    state.counters["precise_to_library"] = precise_ns / library_ns;
}
BENCHMARK(precise_natal_chart_against_the_library)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
