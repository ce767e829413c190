/*
 * Checks how the status log breaks a text wider than its window: at a space where there is one,
 * and otherwise hard at the window's width.
 */
#include <gtest/gtest.h>

#include <string>

#include "print/page_sink.h"
#include "print/print_log.h"
#include "screen/headless.h"
#include "tests/print/print_test_support.h"
#include "tests/support/chart_fixtures.h"

namespace {

TEST_F(PrintTest, ALogTextTooLongForTheWindowGoesOnOverTheNextRows) {
    load_natal_fixture();
    print::reset_status_log();
    print::log_error(
        "the printer command \"lp -d office-printer-on-the-second-floor\" ended with code 3");
    print::log_status(std::string(70, 'x').c_str());
    EXPECT_EQ(log_lines(),
              (std::vector<std::string>{"-->ERROR:  the printer command \"lp -d",
                                        "office-printer-on-the-second-floor\" ended with code 3",
                                        std::string(58, 'x'), std::string(12, 'x')}));
    // Nothing is written beyond the window's inner edge.
    EXPECT_EQ(screen::headless_character(7, 75), 'x');
    // The log starts at row 5, column 18 and is 58 wide, so its last column is 75. The 70 x's fill
    // row 7 and leave 12 for the next.
    EXPECT_EQ(screen::headless_character(7, 76), ' ');
}

}  // namespace
