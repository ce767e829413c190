/*
 * Plays key sequences into the headless display and compares the aspect screen with values
 * computed by aspects_of_body. The tests set or read the view flags in the shared core record,
 * which keep their values between runs. expect_table checks names, colours and cells of the whole
 * list, while the tests check titles, prompts and alarms around it.
 */
#include <cstdio>

#include "ephem/aspects.h"
#include "ephem/text_format.h"
#include "tests/display/display_test_support.h"

namespace {

// A negative kind means no aspect, and four blanks then stand where the name would be. With a
// three-letter name the orb ends in the same column either way.
std::string aspect_text(const AspectCell& cell)
{
    char text[32];
    if (cell.kind < 0) {
        std::snprintf(text, sizeof text, "    %5.1lf", cell.orb);
    } else {
        std::snprintf(text, sizeof text, "%s  %4.1lf", core.aspect_kinds[cell.kind].name, cell.orb);
    }
    return text;
}

// The table of rows 6-15 for body of slot against the bodies of list_slot.
void expect_table(int16_t slot, int16_t body, int16_t list_slot, bool midpoints)
{
    AspectCell cells[kMatrixSide];
    // Slot and list_slot may differ: the body comes from one chart and its partners from the
    // other, as in the switched views.
    ASSERT_EQ(aspects_of_body(core.bodies[slot][body], core.bodies[list_slot], cells),
              core.body_count);
    for (int16_t i = 0; i < core.body_count; ++i) {
        int row = 6 + i % 10;
        // The second column begins with body 10, again at row 6. Names are ten wide and the cell
        // starts 14 columns after the name.
        int column = i < 10 ? 10 : 44;
        EXPECT_EQ(row_text(row, column, 10), body_name(i));
        EXPECT_EQ(headless_attribute(row, column), kTestNormal);
        std::string cell = midpoints ? longitude_text(cells[i].midpoint, 0) : aspect_text(cells[i]);
        // Compares just as many characters as the expected cell has, so it says nothing about what
        // follows the cell.
        EXPECT_EQ(row_text(row, column + 14, static_cast<int>(cell.size())), cell) << "body " << i;
    }
}

TEST_F(DisplayTest, NatalAspectsAndMidpointsOfTheSelectedBody)
{
    load(Fixture::kNatal);
    run_until_waiting({'N', kKeyDown, kKeyEnter});
    EXPECT_EQ(trimmed_text(18, 6), "Displaying Natal Aspects to Natal MERCURY");
    EXPECT_EQ(headless_attribute(18, 6), kTestHighlight);
    EXPECT_EQ(trimmed_text(19, 6), "Press: <A> for Aspects - <M> for Midpoints");
    EXPECT_EQ(row_text(20, 13, 22), "<ESC> to continue ... ");
    EXPECT_EQ(headless_character(17, 5), 0xC7);
    expect_table(0, 1, 0, false);
    // The body against itself is an exact conjunction.
    EXPECT_EQ(row_text(7, 24, 9), "CON   0.0");

    // m and M do the same, and the repeated key leaves midpoints_view at 1 instead of toggling it
    // back.
    run_until_waiting({'N', kKeyDown, kKeyEnter, 'm', 'M'});
    EXPECT_EQ(core.midpoints_view, 1);
    EXPECT_EQ(trimmed_text(18, 6), "Displaying Natal Midpoints to Natal MERCURY");
    expect_table(0, 1, 0, true);

    // Midpoints stay in force for the next aspect screen; A goes back, A again is ignored.
    run_until_waiting({'N', kKeyEnter, 'a', 'A'});
    EXPECT_EQ(core.midpoints_view, 0);
    EXPECT_EQ(trimmed_text(18, 6), "Displaying Natal Aspects to Natal SUN");
    expect_table(0, 0, 0, false);
    EXPECT_EQ(take_alarms(), 0);
}

TEST_F(DisplayTest, SwitchedTransitViewListsTheOtherChart)
{
    load(Fixture::kTransit);
    // The flag is set before the screen opens, so the transit list must appear without pressing S.
    core.switched_view = 1;
    run_until_waiting({'N', kKeyEnter});
    EXPECT_EQ(row_text(18, 6, 46), "Displaying Transit Aspects to Natal SUN       ");
    EXPECT_EQ(trimmed_text(20, 13), "<S> to switch to Natal Aspects");
    EXPECT_EQ(row_text(21, 13, 22), "<ESC> to continue ... ");
    expect_table(0, 0, 1, false);

    run_until_waiting({'N', kKeyEnter, 's'});
    // The small s turned the flag from 1 to 0, which brings back the natal list and makes the
    // prompt offer the transits.
    EXPECT_EQ(core.switched_view, 0);
    EXPECT_EQ(trimmed_text(18, 6), "Displaying Natal Aspects to Natal SUN");
    EXPECT_EQ(trimmed_text(20, 13), "<S> to switch to Transit Aspects");
    expect_table(0, 0, 0, false);

    // From the transit planets, the switched view lists the natal chart.
    run_until_waiting({'T', kKeyEnter, 'S', 'M'});
    EXPECT_EQ(trimmed_text(18, 6), "Displaying Natal Midpoints to Transit SUN");
    EXPECT_EQ(trimmed_text(20, 13), "<S> to switch to Transit Midpoints");
    // The body is from slot 1 and the list from slot 0, the reverse of the first switched view in
    // this test.
    expect_table(1, 0, 0, true);
    EXPECT_EQ(take_alarms(), 0);
}

TEST_F(DisplayTest, ComparativeAspectsNameBothCharts)
{
    load(Fixture::kComparative);
    // From chart B the switched view lists chart A, so the prompt offers B, the chart that is not
    // being listed.
    core.switched_view = 1;
    run_until_waiting({'B', kKeyEnter});
    EXPECT_EQ(trimmed_text(18, 6), "Displaying Chart A Aspects to Chart B SUN");
    EXPECT_EQ(trimmed_text(20, 13), "<S> to switch to Chart B Aspects");
    expect_table(1, 0, 0, false);
}

TEST_F(DisplayTest, AspectTableShowsOnlyBodyCountBodies)
{
    load(Fixture::kNatal);
    // Twelve bodies end at row 7 of the right column (6 + 11 % 10), so the rows below it there,
    // and row 16 across the window, must be blank.
    core.body_count = 12;
    run_until_waiting({'N', kKeyEnter});
    expect_table(0, 0, 0, false);
    EXPECT_EQ(row_text(15, 10, 10), "MOON      ");
    EXPECT_EQ(row_text(7, 44, 10), "MIDHEAVEN ");
    EXPECT_EQ(row_text(8, 44, 30), std::string(30, ' '));
    EXPECT_EQ(row_text(16, 6, 70), std::string(70, ' '));
}

TEST_F(DisplayTest, AspectScreenRefusesOtherKeysAndLeavesWithEsc)
{
    load(Fixture::kNatal);
    run_until_waiting({'N', kKeyEnter, 'S', 'N', kKeyDown, kKeyEnter, kKeyF2, kKeyF3});
    // S raises no alarm; the other five keys after the first Enter do.
    EXPECT_EQ(take_alarms(), 5);
    // S still toggles the saved view; a natal chart lists its own bodies either way.
    EXPECT_EQ(core.switched_view, 1);
    // The refused keys must leave the screen as it was, with this hint on row 3 and the title
    // still naming SUN.
    EXPECT_EQ(trimmed_text(3, 6), "See bottom of window for options.");
    EXPECT_EQ(trimmed_text(18, 6), "Displaying Natal Aspects to Natal SUN");
}

}  // namespace
