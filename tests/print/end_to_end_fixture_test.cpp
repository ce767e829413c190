#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "core/core_file.h"
#include "core/core_record.h"
#include "tests/print/print_test_support.h"
#include "tests/support/chart_fixtures.h"

namespace {

// The records of the end-to-end print scripts: a transit chart handed to
// PRINT by the launcher, with ESC E and ESC F as printer codes.
// VORNEL_PRINT_FIXTURE names where it goes.
void write_transit_fixture(const std::string& default_name, int16_t years,
                           std::initializer_list<int> options) {
    load_transit_fixture();
    core::record.years = years;
    core::record.print_pending = 1;
    for (int option : options) core::record.print_options[option] = 1;
    core::record.printer_on_codes[0] = 27;
    core::record.printer_on_codes[1] = 'E';
    core::record.printer_off_codes[0] = 27;
    core::record.printer_off_codes[1] = 'F';
    std::strcpy(core::record.next_program, "PRINT");
    const char* target = std::getenv("VORNEL_PRINT_FIXTURE");
    const std::string name = target != nullptr ? target : default_name;
    ASSERT_TRUE(write_core_file(name.c_str(), sizeof core::record, &core::record));

    core::CoreRecord written{};
    ASSERT_TRUE(core::read_core_file(name.c_str(), sizeof written, &written));
    EXPECT_STREQ(written.next_program, "PRINT");
    EXPECT_EQ(written.core_version, core::kCoreVersion);
    EXPECT_EQ(written.chart_type, core::kTransit);
    EXPECT_EQ(written.years, years);
    EXPECT_EQ(written.moment_done[1], 0);
}

// Three years with the natal page, the transit summaries and the transit aspects.
TEST_F(PrintTest, WritesTheEndToEndFixture) {
    write_transit_fixture(path("VORNEL.COR"), 3, {0, 5, 6});
}

// Five years with every section: a report long enough to fill a pipe.
TEST_F(PrintTest, WritesTheFullEndToEndFixture) {
    write_transit_fixture(path("VORNEL.COR"), 5, {0, 1, 2, 3, 4, 5, 6, 7, 8});
}

}  // namespace
