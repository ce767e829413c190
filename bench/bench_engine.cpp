// The engine's two heavy paths: a full natal calc_chart from nothing (moment,
// Koch cusps, nine planets, the Moon, placement, dignities, receptions) and
// the 17 x 17 aspect matrix of that chart with itself.
#include <benchmark/benchmark.h>

#include "bench/bench_natal.h"
#include "core/core_record.h"
#include "core/frame_progress.h"
#include "ephem/aspects_midpoints.h"
#include "ephem/driver.h"
#include "screen/headless.h"

namespace {

void load_natal_chart() {
    load_bench_natal("New York", 2445, 4439);
}

void natal_chart_from_nothing(benchmark::State& state) {
    headless_begin();
    install_screen_progress();
    load_natal_chart();
    for (auto _ : state) {
        core.moment_done[0] = 0;
        benchmark::DoNotOptimize(calc_chart(0));
    }
}
BENCHMARK(natal_chart_from_nothing)->Unit(benchmark::kNanosecond);

void aspect_matrix_of_a_natal_chart(benchmark::State& state) {
    headless_begin();
    install_screen_progress();
    load_natal_chart();
    calc_chart(0);
    static AspectMatrix matrix;
    for (auto _ : state) {
        build_aspect_matrix(core.bodies[0], core.bodies[0], matrix);
        benchmark::DoNotOptimize(matrix.cells[0].kind);
    }
}
BENCHMARK(aspect_matrix_of_a_natal_chart)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
