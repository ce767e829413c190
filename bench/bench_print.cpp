// A full print run with every section chosen, for a transit chart of five
// years, calculated from nothing each time, into the headless printer.
#include <benchmark/benchmark.h>

#include "bench/bench_natal.h"
#include "core/core_record.h"
#include "frame/frame_progress.h"
#include "print/print_program.h"
#include "screen/headless.h"

namespace {

void load_transit_of_five_years() {
    load_bench_transit();
    core::record.years = 5;
    for (int16_t& option : core::record.print_options) option = 1;
}

void BM_FullTransitPrintRun(benchmark::State& state) {
    screen::headless_begin();
    frame::install_screen_progress();
    load_transit_of_five_years();
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (int slot = 0; slot < core::kSlotCount; ++slot) core::record.moment_done[slot] = 0;
        screen::headless_printer_bytes().clear();
        print::run(0, nullptr);
        bytes = screen::headless_printer_bytes().size();
    }
    state.counters["printed_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FullTransitPrintRun)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
