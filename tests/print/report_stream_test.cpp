/*
 * Prints the same report twice for each of three chart fixtures, first through the printer sink
 * and then through a stream sink, and compares the bytes and the log lines. Both runs read
 * core::record, so it is filled once per round, before the first. The printer's results are copied
 * out before the sinks are exchanged, and the printer sink is put back for the next round.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "core/core_record.h"
#include "print/page_sink.h"
#include "print/print_sections.h"
#include "print/printer_sink.h"
#include "screen/headless.h"
#include "tests/print/print_test_support.h"
#include "tests/support/chart_fixtures.h"
#include "tests/support/stream_sink.h"

namespace {

// Unlike printed_lines, a final line end adds no empty entry: "a\nb\n" gives two lines.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A report written to a stream is what the printer gets between its codes,
// and its log is the print window's.
TEST_F(PrintTest, AStreamGetsThePrintersBytesWithoutTheCodes) {
    // These are ESC E and ESC F, the bytes expected before and after the stream's text below.
    const uint8_t on[] = {27, 69}, off[] = {27, 70};
    for (void (*load)() : {load_natal_fixture, load_transit_fixture, load_comparative_fixture}) {
        load();
        core::record.years = 2;
        for (int16_t& option : core::record.print_options) option = 1;
        std::memcpy(core::record.printer_on_codes, on, sizeof on);
        std::memcpy(core::record.printer_off_codes, off, sizeof off);
        screen::headless_printer_bytes().clear();
        run_print();
        const std::string printer = printed();
        const std::vector<std::string> window = log_lines();

        std::FILE* pages = std::tmpfile();
        std::FILE* log = std::tmpfile();
        ASSERT_NE(pages, nullptr);
        ASSERT_NE(log, nullptr);
        install_stream_sink(pages, log);
        print::print_report();
        const std::string stream = stream_text(pages);
        const std::vector<std::string> logged = lines_of(stream_text(log));
        std::fclose(pages);
        std::fclose(log);
        print::install_printer_sink();

        // Without a minimum size, two runs that both printed next to nothing could still compare
        // equal.
        EXPECT_GT(stream.size(), 1000u) << "chart type " << core::record.chart_type;
        // The literals are split because E and F are hex digits, which "\x1b" would otherwise take
        // into its escape.
        EXPECT_EQ(
            "\x1b"
            "E" +
                stream +
                "\x1b"
                "F",
            printer)
            << "chart type " << core::record.chart_type;
        EXPECT_GE(window.size(), 5u) << "chart type " << core::record.chart_type;
        EXPECT_EQ(logged, window) << "chart type " << core::record.chart_type;
    }
}

}  // namespace
