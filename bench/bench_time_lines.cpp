// One year of aspect time lines of a transit chart: the daily positions of
// the moving bodies, every natal pair stepped through the year and each
// exact hit refined, all from the precise library whether the chart has the
// built-in theory (/0) or the precise library (/1). The whole year is meant
// to cost at most 50 ms.
#include <benchmark/benchmark.h>

#include "bench/bench_natal.h"
#include "core/core_record.h"
#include "ephem/driver.h"
#include "ephem/time_lines.h"
#include "screen/headless.h"

namespace {

void BM_TransitYearOfTimeLines(benchmark::State& state) {
    screen::headless_begin();
    load_bench_transit();
    core::record.ephemeris = static_cast<int16_t>(state.range(0));
    ephem::calc_chart(0);
    ephem::calc_chart(1);
    ephem::TimeLineYear year{};
    std::size_t lines = 0;
    for (auto _ : state) {
        ephem::calc_time_lines(0, year);
        lines = year.lines.size();
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_TransitYearOfTimeLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
