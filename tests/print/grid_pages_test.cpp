/*
 * Prints aspect and midpoint grids from a made-up matrix and compares the lines with expected
 * texts at fixed columns. Each cell's number is built from its row and column, so a cell printed
 * in the wrong place shows up as a wrong number. The fixture supplies the matrix and the natal
 * record, and print_grid writes to the headless printer, whose bytes printed_lines() splits into
 * lines. That buffer keeps growing, so a test that prints a second grid clears it first.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/chart_settings.h"
#include "core/core_record.h"
#include "ephem/angles.h"
#include "print/grid_pages.h"
#include "print/print_lines.h"
#include "screen/headless.h"
#include "tests/print/page_layout.h"
#include "tests/print/print_test_support.h"
#include "tests/support/chart_fixtures.h"

namespace {

// Every cell tells its own place: no aspect off the diagonal, the separation
// 10 * row + column, the midpoint 20 * row + column degrees.
ephem::AspectMatrix numbered_matrix() {
    // Row 3, column 4 gets the separation 34.0 and the midpoint 64 degrees, while the mirrored
    // cell at row 4, column 3 gets 43.0 and 83 degrees, so swapped indexes can be told apart.
    ephem::AspectMatrix matrix{};
    for (int r = 0; r < ephem::kMatrixSide; ++r) {
        for (int j = 0; j < ephem::kMatrixSide; ++j) {
            ephem::AspectCell& cell = matrix.cells[ephem::kMatrixSide * r + j];
            // Kind 0 prints as CON and kind -1 as the bare number, so the diagonal reads "CON
            // 0.0".
            cell.kind = r == j ? 0 : -1;
            cell.reception = 0;
            cell.orb = r == j ? 0.0 : 10.0 * r + j;
            cell.midpoint = ephem::deg_to_rad(20.0 * r + j);
        }
    }
    return matrix;
}

class GridPagesTest : public PrintTest {
  protected:
    void SetUp() override {
        // The base class sets up first, since the fixture loading and the printing below build on
        // it.
        PrintTest::SetUp();
        load_natal_fixture();
        print::begin_print_output();
        screen::headless_printer_bytes().clear();
    }
    // Made anew for each test, so a test may change cells without touching the others.
    ephem::AspectMatrix matrix = numbered_matrix();
};

// Start line of each block: header, blank, rows, two blank lines.
constexpr int kBlockStarts[3] = {0, 21, 37};

TEST_F(GridPagesTest, ThreeBlocksOfFiveColumnsWithRowsRunningToTheLastBody) {
    print::print_grid(matrix, print::kAspectGrid, 0);
    const std::vector<std::string> lines = printed_lines();
    // A block's rows begin at its own first column: 17 rows from SUN, 12 from SATURN and 7 from
    // ASCENDANT, each with 4 lines of heading and blanks, which makes 21, 16 and 11. One empty
    // entry follows the last line.
    ASSERT_EQ(lines.size(), 21u + 16u + 11u + 1u);
    EXPECT_EQ(lines[0], line_of({{15, "SUN       "},
                                 {30, "MERCURY   "},
                                 {45, "VENUS     "},
                                 {60, "MARS      "},
                                 {75, "JUPITER   "}}));
    EXPECT_EQ(lines[kBlockStarts[1]], line_of({{15, "SATURN    "},
                                               {30, "URANUS    "},
                                               {45, "NEPTUNE   "},
                                               {60, "PLUTO     "},
                                               {75, "MOON      "}}));
    EXPECT_EQ(lines[kBlockStarts[2]], line_of({{15, "ASCENDANT "},
                                               {30, "MIDHEAVEN "},
                                               {45, "VERTEX    "},
                                               {60, "EAST POINT"},
                                               {75, "HEAD      "}}));
    // Row 3 (MARS) of the first block: its diagonal and the separations of the others.
    EXPECT_EQ(lines[2 + 3], line_of({{1, "MARS      "},
                                     {15, "     30.0"},
                                     {30, "     31.0"},
                                     {45, "     32.0"},
                                     {60, "CON   0.0"},
                                     {75, "     34.0"}}));
    // The second block's first row is row 5, so its diagonal cell comes first and the others run
    // from 10 * 5 + 6 = 56 to 59.
    EXPECT_EQ(lines[kBlockStarts[1] + 2], line_of({{1, "SATURN    "},
                                                   {15, "CON   0.0"},
                                                   {30, "     56.0"},
                                                   {45, "     57.0"},
                                                   {60, "     58.0"},
                                                   {75, "     59.0"}}));
    // The last row of every block is FORTUNE.
    for (int start : {kBlockStarts[0] + 18, kBlockStarts[1] + 13, kBlockStarts[2] + 8}) {
        // FORTUNE is row 16, which lies 2 + 16 lines below the first heading, 2 + 16 - 5 = 13
        // below the second and 2 + 16 - 10 = 8 below the third.
        EXPECT_EQ(lines[start].substr(0, 11), " FORTUNE   ");
        EXPECT_EQ(lines[start + 1], "");
        EXPECT_EQ(lines[start + 2], "");
    }
}

// With the extra points the rows run on to them and a fourth block holds
// the columns from TAIL to the last point; a left-out point's cells are blank.
TEST_F(GridPagesTest, ExtraPointsTakeRowsAndAFourthBlock) {
    core::choose_extra_points(core::record, core::kChironBit | core::kLilithBit);
    // Row 17, column 1 is CHIRON against MERCURY; its line is expected further down with no text
    // at column 30.
    matrix.cells[ephem::kMatrixSide * 17 + 1] = {ephem::kNoPosition, 0, 0.0, 0.0};
    print::print_grid(matrix, print::kAspectGrid, 0);
    std::vector<std::string> lines = printed_lines();
    constexpr int kStarts[4] = {0, 23, 41, 54};
    // The two points make 19 rows, so the blocks have 19, 14, 9 and 4 rows with 4 more lines each,
    // and their headings stand at 0, 23, 41 and 54.
    ASSERT_EQ(lines.size(), 23u + 18u + 13u + 8u + 1u);
    EXPECT_EQ(
        lines[kStarts[3]],
        line_of({{15, "TAIL      "}, {30, "FORTUNE   "}, {45, "CHIRON    "}, {60, "LILITH    "}}));
    // The fourth block starts at row 15, so LILITH, row 18, is its fourth row, and its first cell
    // shows 10 * 18 + 15 = 195.
    EXPECT_EQ(lines[kStarts[3] + 2 + 3], line_of({{1, "LILITH    "},
                                                  {15, "    195.0"},
                                                  {30, "    196.0"},
                                                  {45, "    197.0"},
                                                  {60, "CON   0.0"}}));
    // Every block's rows end at LILITH, CHIRON before it.
    for (int start : {kStarts[0] + 20, kStarts[1] + 15, kStarts[2] + 10, kStarts[3] + 5}) {
        EXPECT_EQ(lines[start - 1].substr(0, 11), " CHIRON    ");
        EXPECT_EQ(lines[start].substr(0, 11), " LILITH    ");
    }
    EXPECT_EQ(lines[2 + 17], line_of({{1, "CHIRON    "},
                                      {15, "    170.0"},
                                      {45, "    172.0"},
                                      {60, "    173.0"},
                                      {75, "    174.0"}}));

    // Lilith alone is named at entry 17.
    core::choose_extra_points(core::record, core::kLilithBit);
    screen::headless_printer_bytes().clear();
    print::print_grid(matrix, print::kMidpointGrid, 0);
    lines = printed_lines();
    // With one extra point there are 18 rows, one fewer in each block than before: 22, 17, 12 and
    // 7 lines.
    ASSERT_EQ(lines.size(), 22u + 17u + 12u + 7u + 1u);
    EXPECT_EQ(lines[22 + 17 + 12],
              line_of({{15, "TAIL      "}, {30, "FORTUNE   "}, {45, "LILITH    "}}));
}

TEST_F(GridPagesTest, TransposedGridShowsAtRowRAndColumnJTheCellOfRowJAndColumnR) {
    print::print_grid(matrix, print::kAspectGrid, 0);
    const std::vector<std::string> straight = printed_lines();
    screen::headless_printer_bytes().clear();
    print::print_grid(matrix, print::kAspectGrid, 1);
    const std::vector<std::string> transposed = printed_lines();
    // Only the first five rows and columns are compared, because both a cell and its mirror then
    // lie in the first block. For r = 0 and j = 1 both sides read the cell of row 1, column 0, "
    // 10.0".
    for (int r = 0; r < 5; ++r) {
        for (int j = 0; j < 5; ++j) {
            EXPECT_EQ(transposed[2 + r].substr(15 + 15 * j, 9),
                      straight[2 + j].substr(15 + 15 * r, 9));
        }
    }
    // The straight grid has 160.0 at this place, from row 16, column 0; the transposed one takes
    // row 0, column 16.
    EXPECT_EQ(transposed[2 + 16].substr(15, 9), "     16.0");  // cell of SUN against FORTUNE
}

TEST_F(GridPagesTest, CellTextsByModeKindAndReception) {
    ephem::AspectCell& marked = matrix.cells[ephem::kMatrixSide * 1 + 0];
    marked.kind = 7;  // QTL
    marked.orb = 1.25;
    marked.reception = 2;
    matrix.cells[ephem::kMatrixSide * 2 + 0].kind = 9;  // no such aspect kind
    // Three digits before the point must still fit the cell's nine characters.
    matrix.cells[ephem::kMatrixSide * 3 + 0].orb = 135.0;
    print::print_grid(matrix, print::kAspectGrid, 0);
    std::vector<std::string> lines = printed_lines();
    // The separation 1.25 is shown as 1.2, and the star comes from the nonzero reception.
    EXPECT_EQ(lines[3].substr(15, 10), "QTL   1.2*");
    EXPECT_EQ(lines[4].substr(15, 5), "*****");
    EXPECT_EQ(lines[5].substr(15, 9), "    135.0");

    screen::headless_printer_bytes().clear();
    print_grid(matrix, print::kMidpointGrid, 0);
    lines = printed_lines();
    // 20 * 4 + 3 = 83 degrees is 60 + 23, so 23 Gemini; column 3 of a block starts at 15 + 15 * 3
    // = 60.
    EXPECT_EQ(lines[2 + 4].substr(60, 13), "23 GEM 00 00 ");  // row 4, column 3: 83 degrees
    EXPECT_EQ(lines[kBlockStarts[2] + 2 + 6].substr(75, 13),
              "04 PIS 00 00 ");  // row 16, column 14: 334 degrees

    screen::headless_printer_bytes().clear();
    // With mode 3 even the first cell, a plain conjunction in the aspect grid, prints as stars.
    print::print_grid(matrix, 3, 0);
    EXPECT_EQ(printed_lines()[2].substr(15, 5), "*****");
}

TEST_F(GridPagesTest, HeadingsCarryTheLegendForAspectsAndTheAxisLabelsOnlyWhenBothAreGiven) {
    print::print_aspects_heading("TRANSIT", "NATAL", "TRANSIT");
    print::print_midpoints_heading("NATAL", nullptr, nullptr);
    // Both headings are read in one go. The titles are 15 characters long, so centring on column
    // 40 gives 40 - 7 = 33 spaces. The null labels leave out the axis line, and the midpoints have
    // no legend.
    EXPECT_EQ(printed_lines(),
              (std::vector<std::string>{std::string(33, ' ') + "TRANSIT ASPECTS",
                                        std::string(33, ' ') + std::string(15, '-'), "",
                                        " <*> indicates mutual reception or planet in own house",
                                        "", line_of({{1, "NATAL"}, {41, "<---TRANSIT--->"}}), "",
                                        std::string(33, ' ') + "NATAL MIDPOINTS",
                                        std::string(33, ' ') + std::string(15, '-'), "", ""}));
}

}  // namespace
