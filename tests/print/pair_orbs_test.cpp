/*
 * Prints the same transit report with and without a pair orb for squares, and compares the two
 * texts. The pages before the first transit aspect page must be identical, while the squares from
 * there on must be fewer and closer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/command_file.h"
#include "core/core_record.h"
#include "screen/headless.h"
#include "tests/print/print_test_support.h"
#include "tests/support/chart_fixtures.h"

namespace {

// With orbs by pair a transit's grids are those of its transit orbs, and
// the natal grid keeps the natal ones.
TEST_F(PrintTest, TransitGridsTakeTheTransitOrbs) {
    const auto grids = [](bool by_pair) {
        // Loading the fixture on every call keeps the ORBS setting of one run out of the next.
        load_transit_fixture();
        for (int16_t& option : core::record.print_options) option = 0;
        core::record.print_options[3] = 1;
        core::record.print_options[6] = 1;
        core::record.years = 1;
        if (by_pair) core::apply_command_line(core::record, "ORBS=SQR,8,1,1");
        screen::headless_printer_bytes().clear();
        run_print();
        return printed_lines();
    };
    const std::vector<std::string> natal_orbs = grids(false);
    const std::vector<std::string> by_pair = grids(true);
    // The first transit aspect page divides natal from transit lines; both reports must have it at
    // the same line for the comparison to hold.
    const int pair_page = line_starting(natal_orbs, std::string(33, ' ') + "TRANSIT ASPECTS");
    ASSERT_GT(pair_page, 0);
    ASSERT_EQ(line_starting(by_pair, std::string(33, ' ') + "TRANSIT ASPECTS"), pair_page);
    const std::vector<std::string> natal_part(natal_orbs.begin(), natal_orbs.begin() + pair_page);
    EXPECT_EQ(std::vector<std::string>(by_pair.begin(), by_pair.begin() + pair_page), natal_part);
    int squares[2] = {0, 0};
    for (int run = 0; run < 2; ++run)
        for (std::size_t i = pair_page; i < (run ? by_pair : natal_orbs).size(); ++i)
            for (std::size_t at = (run ? by_pair : natal_orbs)[i].find("SQR  ");
                 at != std::string::npos; at = (run ? by_pair : natal_orbs)[i].find("SQR  ", at + 1)) {
                // The mark is five characters long and the number takes the next four: "SQR   0.9"
                // leaves " 0.9", and stod skips the space.
                const double orb = std::stod((run ? by_pair : natal_orbs)[i].substr(at + 5, 4));
                if (run == 1) {
                    EXPECT_LE(orb, 1.0);
                }
                ++squares[run];
            }
    EXPECT_LT(squares[1], squares[0]);
    // Without a square left, the limit of 1.0 above would never have been checked.
    EXPECT_GT(squares[1], 0);
}

}  // namespace
