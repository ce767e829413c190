// The terminal's share of every screen: a whole repaint (program start, a
// resize), a highlight moved in a menu, and decoding a burst of typed keys.
// Counters report the bytes each sends to the terminal.
#include <benchmark/benchmark.h>

#include <string>

#include "core/colour_sets.h"
#include "core/core_record.h"
#include "screen/headless.h"
#include "screen/key_decoder.h"
#include "screen/terminal.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace {

// Both drawing benches start from this picture: the colours go into the record before anything is
// drawn, and rows 8 to 18 hold the same text.
void draw_menu_screen() {
    for (int i = 0; i < core::kColourCategories; ++i) core::record.colours[i] = core::kColourSet[i];
    screen::headless_begin();
    screen::draw_title_screen();
    screen::draw_work_window();
    for (int row = 8; row <= 18; ++row)
        screen::print_at(row, 14, "7   - Change Colors of this menu");
    // The setup's own output is taken here, before the timed loops, so that it does not count
    // towards their bytes.
    screen::headless_take_terminal_output();
}

void BM_WholeRepaint(benchmark::State& state) {
    draw_menu_screen();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The resize alone brings about the repaint; nothing in the loop draws.
        screen::headless_resize(25, 80);
        bytes = screen::headless_take_terminal_output().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes_sent"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WholeRepaint);

void BM_MoveHighlight(benchmark::State& state) {
    draw_menu_screen();
    int row = 8;
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The plain print takes the highlight off the old row before the next row gets it; after
        // row 18 it goes back to 8.
        screen::print_at(row, 14, "7   - Change Colors of this menu");
        row = row == 18 ? 8 : row + 1;
        screen::print_highlighted_at(row, 14, "7   - Change Colors of this menu");
        bytes = screen::headless_take_terminal_output().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes_sent"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MoveHighlight);

void BM_DecodeTypedKeys(benchmark::State& state) {
    // Plain text, escape sequences of several lengths and a two-byte UTF-8 letter, so that the
    // decoder consumes differing numbers of bytes.
    const std::string burst =
        "Jane Doe\r\x1b[A\x1b[B\x1bOP\x1b[15~\x7f\xc3\xa9\x1b[1;5C12/31/1999\r";
    const auto* bytes = reinterpret_cast<const uint8_t*>(burst.data());
    for (auto _ : state) {
        std::size_t at = 0;
        // The loop ends only if every call consumes at least one byte.
        while (at < burst.size())
            at += screen::decode_key(bytes + at, burst.size() - at, false).consumed;
        benchmark::DoNotOptimize(at);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * burst.size()));
}
BENCHMARK(BM_DecodeTypedKeys);

}  // namespace

BENCHMARK_MAIN();
