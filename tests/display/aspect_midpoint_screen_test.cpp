/*
 * Drives the aspect and midpoint screen with scripted keys and reads the result back from the
 * headless screen. Each test loads a fixture into the global core::record, may change some of its
 * fields, and lets run_until_waiting play the keys. expect_table then computes the same aspects
 * through the ephem functions and compares them cell by cell with what is shown. Since the record
 * is shared, view settings such as midpoints_view and switched_view last from one run of keys to
 * the next within a test.
 */
#include <cstdio>
#include <cstring>

#include "ephem/aspects_midpoints.h"
#include "ephem/driver.h"
#include "ephem/text_format.h"
#include "tests/display/display_test_support.h"

namespace {

// The text of one table cell. A negative kind means no aspect, and four blanks then stand where
// the name would be. With a three-letter name both forms are nine characters wide for orbs below
// 100: "CON   0.0" is 3 + 2 + 4, the blank form 4 + 5.
std::string aspect_text(const ephem::AspectCell& cell) {
    char text[32];
    if (cell.kind < 0) {
        std::snprintf(text, sizeof text, "    %5.1lf", cell.orb);
    } else {
        std::snprintf(text, sizeof text, "%s  %4.1lf", core::record.aspect_kinds[cell.kind].name,
                      cell.orb);
    }
    return text;
}

// The table of rows 6-15 for body of slot against the bodies of list_slot.
void expect_table(int16_t slot, int16_t body, int16_t list_slot, bool midpoints) {
    ephem::AspectCell cells[ephem::kMatrixSide];
    // A failed ASSERT leaves only this helper; the calling test goes on. The settings are those of
    // the record's chart without the event orbs, so a table made with transit orbs needs its own
    // comparison.
    ASSERT_EQ(ephem::aspects_of_body(ephem::chart_spec_of_record(0).settings,
                                     core::record.bodies[slot][body],
                                     core::record.bodies[list_slot], cells),
              core::record.body_count);
    for (int16_t i = 0; i < core::record.body_count; ++i) {
        // Ten bodies to a column: body 9 stands in row 15 at column 10, body 10 in row 6 at column
        // 44.
        int row = 6 + i % 10;
        int column = i < 10 ? 10 : 44;
        EXPECT_EQ(row_text(row, column, 10), ephem::record_body_name(i));
        EXPECT_EQ(screen::headless_attribute(row, column), kTestNormal);
        std::string cell = midpoints ? longitude_text(cells[i].midpoint, 0) : aspect_text(cells[i]);
        // The value begins 14 columns after the name, at 24 or 58, and only as many characters as
        // the expected text has are compared.
        EXPECT_EQ(row_text(row, column + 14, static_cast<int>(cell.size())), cell) << "body " << i;
    }
}

TEST_F(DisplayTest, NatalAspectsAndMidpointsOfTheSelectedBody) {
    load(Fixture::kNatal);
    // N opens the natal planets, the down key moves from the Sun to body 1, Mercury, and Enter
    // opens its aspects.
    run_until_waiting({'N', screen::kKeyDown, screen::kKeyEnter});
    EXPECT_EQ(trimmed_text(18, 6), "Displaying Natal Aspects to Natal MERCURY");
    EXPECT_EQ(screen::headless_attribute(18, 6), kTestHighlight);
    EXPECT_EQ(trimmed_text(19, 6), "Press: <A> for Aspects - <M> for Midpoints");
    EXPECT_EQ(row_text(20, 13, 22), "<ESC> to continue ... ");
    EXPECT_EQ(screen::headless_character(17, 5), 0xC7);
    expect_table(0, 1, 0, false);
    // The body against itself is an exact conjunction.
    EXPECT_EQ(row_text(7, 24, 9), "CON   0.0");

    // The second M arrives when midpoints are already shown and must change nothing; the alarm
    // count at the end shows that it doesn't beep either.
    run_until_waiting({'N', screen::kKeyDown, screen::kKeyEnter, 'm', 'M'});
    EXPECT_EQ(core::record.midpoints_view, 1);
    EXPECT_EQ(trimmed_text(18, 6), "Displaying Natal Midpoints to Natal MERCURY");
    expect_table(0, 1, 0, true);

    // Midpoints stay in force for the next aspect screen; A goes back, A again is ignored.
    run_until_waiting({'N', screen::kKeyEnter, 'a', 'A'});
    // This run began with midpoints still on from the run before, so the 0 comes from the A key
    // and not from a fresh start.
    EXPECT_EQ(core::record.midpoints_view, 0);
    EXPECT_EQ(trimmed_text(18, 6), "Displaying Natal Aspects to Natal SUN");
    expect_table(0, 0, 0, false);
    // Covers all three runs above, as the alarms were not taken in between.
    EXPECT_EQ(take_alarms(), 0);
}

TEST_F(DisplayTest, SwitchedTransitViewListsTheOtherChart) {
    load(Fixture::kTransit);
    // The switched view sets the natal Sun against the transit bodies, so the table takes its body
    // from slot 0 and its list from slot 1.
    core::record.switched_view = 1;
    run_until_waiting({'N', screen::kKeyEnter});
    // The title has 39 characters; reading 46 also checks that the cells after it are blank.
    EXPECT_EQ(row_text(18, 6, 46), "Displaying Transit Aspects to Natal SUN       ");
    EXPECT_EQ(trimmed_text(20, 13), "<S> to switch to Natal Aspects");
    // The switch line takes row 20 and moves the Esc line down to 21; without it, as for a natal
    // chart, Esc stands in row 20.
    EXPECT_EQ(row_text(21, 13, 22), "<ESC> to continue ... ");
    expect_table(0, 0, 1, false);

    run_until_waiting({'N', screen::kKeyEnter, 's'});
    // The view was 1 when this run began, so S turns it back to 0. The next run starts from there
    // and its S sets it to 1 again.
    EXPECT_EQ(core::record.switched_view, 0);
    EXPECT_EQ(trimmed_text(18, 6), "Displaying Natal Aspects to Natal SUN");
    EXPECT_EQ(trimmed_text(20, 13), "<S> to switch to Transit Aspects");
    expect_table(0, 0, 0, false);

    // From the transit planets, the switched view lists the natal chart.
    run_until_waiting({'T', screen::kKeyEnter, 'S', 'M'});
    EXPECT_EQ(trimmed_text(18, 6), "Displaying Natal Midpoints to Transit SUN");
    EXPECT_EQ(trimmed_text(20, 13), "<S> to switch to Transit Midpoints");
    expect_table(1, 0, 0, true);
    EXPECT_EQ(take_alarms(), 0);
}

// A starting view and the texts it must show. row_20 holds the switch line, or the Esc line when
// there is no second chart to switch to.
struct TitleCase {
    Fixture fixture;
    uint16_t planets;  // the planet screen the aspect screen is opened from
    int16_t switched_view;
    const char* title;
    const char* row_20;
    int escape_row;
    int16_t list_slot;  // the chart whose bodies the table lists
};

class AspectTitleTest : public DisplayTest, public ::testing::WithParamInterface<TitleCase> {};

// Each case by fixture, planet screen and view: "Progressed_P_View1".
std::string title_case_name(const ::testing::TestParamInfo<TitleCase>& info) {
    const TitleCase& c = info.param;
    return fixture_name(c.fixture) + "_" + static_cast<char>(c.planets) + "_View" +
           std::to_string(c.switched_view);
}

// The record's view is set before the screen opens, so these cases check the first drawing and not
// the S key.
TEST_P(AspectTitleTest, TitleAndSwitchLineNameTheChartsOfTheView) {
    const TitleCase& param = GetParam();
    load(param.fixture);
    core::record.switched_view = param.switched_view;
    run_until_waiting({param.planets, screen::kKeyEnter});
    EXPECT_EQ(trimmed_text(18, 6), param.title);
    EXPECT_EQ(trimmed_text(20, 13), param.row_20);
    EXPECT_EQ(trimmed_text(param.escape_row, 13), "<ESC> to continue ...");
    // Nothing may stand below the Esc line, whichever row it is in.
    EXPECT_EQ(trimmed_text(param.escape_row + 1, 6), "");
    // The screens of chart B and of the progressed planets take their body from slot 1, those of N
    // and A from slot 0.
    const int16_t slot = param.planets == 'B' || param.planets == 'P' ? 1 : 0;
    expect_table(slot, 0, param.list_slot, false);
}

// The title names the listed chart first and the selected body's chart second. View 0 lists the
// body's own chart and view 1 the other one: P with view 1 gives natal aspects to the progressed
// Sun, from slot 0. A natal chart has no other one, so view 1 makes no difference there.
INSTANTIATE_TEST_SUITE_P(
    ChartTypes, AspectTitleTest,
    ::testing::Values(
        TitleCase{Fixture::kNatal, 'N', 1, "Displaying Natal Aspects to Natal SUN",
                  "<ESC> to continue ...", 20, 0},
        TitleCase{Fixture::kProgressed, 'N', 0, "Displaying Natal Aspects to Natal SUN",
                  "<S> to switch to Progressed Aspects", 21, 0},
        TitleCase{Fixture::kProgressed, 'P', 0, "Displaying Progressed Aspects to Progressed SUN",
                  "<S> to switch to Natal Aspects", 21, 1},
        TitleCase{Fixture::kProgressed, 'P', 1, "Displaying Natal Aspects to Progressed SUN",
                  "<S> to switch to Progressed Aspects", 21, 0},
        TitleCase{Fixture::kComparative, 'A', 0, "Displaying Chart A Aspects to Chart A SUN",
                  "<S> to switch to Chart B Aspects", 21, 0},
        TitleCase{Fixture::kComparative, 'A', 1, "Displaying Chart B Aspects to Chart A SUN",
                  "<S> to switch to Chart A Aspects", 21, 1},
        TitleCase{Fixture::kComparative, 'B', 1, "Displaying Chart A Aspects to Chart B SUN",
                  "<S> to switch to Chart B Aspects", 21, 0}),
    title_case_name);

// A name that fills its four bytes has no terminator: the cell shows the four
// characters and nothing of the bytes after them.
TEST_F(DisplayTest, FourLetterAspectNameStaysWithinItsField) {
    load(Fixture::kNatal);
    // Overwrites the terminator too. Row 6 is the Sun against itself, an exact conjunction, so the
    // changed name is sure to appear.
    std::memcpy(core::record.aspect_kinds[0].name, "CONJ", 4);
    run_until_waiting({'N', screen::kKeyEnter});
    // The fourth letter pushes the orb one column to the right, and the two blanks after it show
    // that nothing else was printed.
    EXPECT_EQ(row_text(6, 24, 12), "CONJ   0.0  ");
}

TEST_F(DisplayTest, AspectTableShowsOnlyBodyCountBodies) {
    load(Fixture::kNatal);
    // Twelve bodies fill rows 6 to 15 on the left and rows 6 and 7 on the right. MIDHEAVEN, body
    // 11, is therefore the last, and row 8 on the right must be empty.
    core::record.body_count = 12;
    run_until_waiting({'N', screen::kKeyEnter});
    expect_table(0, 0, 0, false);
    EXPECT_EQ(row_text(15, 10, 10), "MOON      ");
    EXPECT_EQ(row_text(7, 44, 10), "MIDHEAVEN ");
    EXPECT_EQ(row_text(8, 44, 30), std::string(30, ' '));
    EXPECT_EQ(row_text(16, 6, 70), std::string(70, ' '));
}

TEST_F(DisplayTest, AspectScreenRefusesOtherKeysAndLeavesWithEsc) {
    load(Fixture::kNatal);
    run_until_waiting({'N', screen::kKeyEnter, 'S', 'N', screen::kKeyDown, screen::kKeyEnter,
                       screen::kKeyF2, screen::kKeyF3});
    // N, the down key, Enter, F2 and F3 are refused with one alarm each; S is accepted and gives
    // none.
    EXPECT_EQ(take_alarms(), 5);
    // S still toggles the saved view; a natal chart lists its own bodies either way.
    EXPECT_EQ(core::record.switched_view, 1);
    EXPECT_EQ(trimmed_text(3, 6), "See bottom of window for options.");
    EXPECT_EQ(trimmed_text(18, 6), "Displaying Natal Aspects to Natal SUN");
}

}  // namespace

namespace {

// With orbs by pair the transit row takes the transit orbs: fewer aspects
// than the natal orbs would give; the natal chart with itself keeps them.
TEST_F(DisplayTest, TransitAspectsTakeTheTransitOrbs) {
    load(Fixture::kTransit);
    core::record.orb_mode = core::kOrbsByPair;
    // An orb_2 of 1 for each kind makes the transit orbs narrow, so that the two sets give
    // different tables.
    for (core::AspectKind& kind : core::record.aspect_kinds) kind.orb_2 = 1;
    core::record.switched_view = 1;
    run_until_waiting({'N', screen::kKeyEnter});
    ASSERT_EQ(row_text(18, 6, 39), "Displaying Transit Aspects to Natal SUN");
    ephem::AspectCell natal_orbs[ephem::kMatrixSide];
    ephem::AspectCell transit_orbs[ephem::kMatrixSide];
    const core::BodyRecord& sun = core::record.bodies[0][core::kSun];
    const ephem::ChartSettings settings = ephem::chart_spec_of_record(0).settings;
    // Both lists compare the natal Sun with the same transit bodies and differ in the orbs alone.
    ephem::aspects_of_body(settings, sun, core::record.bodies[1], natal_orbs);
    ephem::aspects_of_body(ephem::with_orbs(settings, ephem::kEventOrbs), sun,
                           core::record.bodies[1], transit_orbs);
    int natal_count = 0, transit_count = 0;
    for (int16_t i = 0; i < core::record.body_count; ++i) {
        natal_count += natal_orbs[i].kind >= 0 ? 1 : 0;
        transit_count += transit_orbs[i].kind >= 0 ? 1 : 0;
        const std::string cell = aspect_text(transit_orbs[i]);
        // The same places as in expect_table, which can't be used here because it computes with
        // the settings' own orbs.
        EXPECT_EQ(row_text(6 + i % 10, (i < 10 ? 10 : 44) + 14, static_cast<int>(cell.size())),
                  cell)
            << "body " << i;
    }
    // Without a difference in number the comparison above would pass with either set of orbs and
    // prove nothing.
    EXPECT_LT(transit_count, natal_count);

    // S goes back from the switched view to the natal bodies, where the natal orbs hold and
    // expect_table fits again.
    run_until_waiting({'N', screen::kKeyEnter, 's'});
    expect_table(0, 0, 0, false);
}

}  // namespace
