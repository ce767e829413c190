// The report pages linked without the screen library, written to a stream
// as a command-line program writes them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/core_record.h"
#include "print/page_sink.h"
#include "print/print_sections.h"
#include "tests/support/chart_fixtures.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/stream_sink.h"

namespace {

// Gives each test two temporary files, one installed as the sink for pages and one for the log,
// which the test reads back through stream_text.
class ReportStream : public ScratchDirectory {
  protected:
    void SetUp() override {
        ScratchDirectory::SetUp();
        pages = std::tmpfile();
        log = std::tmpfile();
        ASSERT_NE(pages, nullptr);
        ASSERT_NE(log, nullptr);
        install_stream_sink(pages, log);
    }
    void TearDown() override {
        std::fclose(pages);
        std::fclose(log);
        ScratchDirectory::TearDown();
    }
    std::FILE* pages = nullptr;
    std::FILE* log = nullptr;
};

TEST_F(ReportStream, OneNatalPageFromTheStartingCrToTheLastFormFeed) {
    load_natal_fixture();
    // With every option cleared, the one set next is the only page asked for.
    std::memset(core::record.print_options, 0, sizeof core::record.print_options);
    core::record.print_options[0] = 1;
    const uint8_t on[] = {27, 69};
    // The record holds printer codes starting with escape (27), so finding no escape in the output
    // shows that print_report did not send them.
    std::memcpy(core::record.printer_on_codes, on, sizeof on);
    print::print_report();

    const std::string report = stream_text(pages);
    ASSERT_GT(report.size(), 4u);
    EXPECT_EQ(report[0], '\r');
    EXPECT_EQ(report.find('\x1b'), std::string::npos) << "the printer codes are the caller's";
    // find returns the first form feed, so a match at size - 2 also rules out an earlier one.
    EXPECT_EQ(report.find('\x0c'), report.size() - 2) << "one form feed, at the end";
    EXPECT_EQ(report.substr(report.size() - 2), "\x0c\r");
    const std::string name = core::record.chart_input[0].name;
    // Centres on column 40: a name of 10 characters gets 35 spaces, and one of 11 gets 35 too
    // because the halving rounds down.
    const std::string centred = std::string(40 - name.size() / 2, ' ') + name + "\r\n";
    EXPECT_NE(report.find(centred), std::string::npos) << report.substr(0, 200);
    EXPECT_EQ(stream_text(log), "Printing NATAL planets\n");
}

TEST_F(ReportStream, ErrorsGoToTheLogAndNothingToALogOfNull) {
    load_transit_fixture();
    std::memset(core::record.print_options, 0, sizeof core::record.print_options);
    core::record.years = 9;
    print::print_report();
    EXPECT_EQ(stream_text(log), "-->ERROR:  Years must be 1 to 5\n");

    // The old log file stays open but is no longer installed, so a second message reaching it
    // would show as a repeated line.
    install_stream_sink(pages, nullptr);
    print::print_report();
    EXPECT_EQ(stream_text(log), "-->ERROR:  Years must be 1 to 5\n");
}

}  // namespace
