#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/core_file.h"
#include "core/core_record.h"
#include "tests/print/print_test_support.h"
#include "tests/support/chart_fixtures.h"

namespace {

// The record of the end-to-end print script: a transit chart of three years
// with the natal page, the transit summaries and the transit aspects, handed
// to PRINT by the launcher. VORNEL_PRINT_FIXTURE names where it goes.
TEST_F(PrintTest, WritesTheEndToEndFixture) {
    load_transit_fixture();
    core.years = 3;
    core.print_pending = 1;
    core.print_options[0] = 1;
    core.print_options[5] = 1;
    core.print_options[6] = 1;
    core.printer_on_codes[0] = 27;
    core.printer_on_codes[1] = 'E';
    core.printer_off_codes[0] = 27;
    core.printer_off_codes[1] = 'F';
    std::strcpy(core.next_program, "PRINT");
    const char* target = std::getenv("VORNEL_PRINT_FIXTURE");
    const std::string name = target != nullptr ? target : path("VORNEL.COR");
    ASSERT_TRUE(write_core_file(name.c_str(), sizeof core, &core));

    CoreRecord written{};
    ASSERT_TRUE(read_core_file(name.c_str(), sizeof written, &written));
    EXPECT_STREQ(written.next_program, "PRINT");
    EXPECT_EQ(written.core_version, kCoreVersion);
    EXPECT_EQ(written.chart_type, kTransit);
    EXPECT_EQ(written.moment_done[1], 0);
}

}  // namespace
