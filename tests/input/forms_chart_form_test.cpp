/*
 * Drives the chart entry form with queued keys and checks what ends up on the headless screen, in
 * the beep list and in core::record. Most tests erase a slot, run input::chart_form under run_keys
 * and read the result afterwards. A false return means the form was still waiting when the keys
 * ran out, a true one that it was left, as with Esc. Each run opens the form at the name field
 * again, while the record and the beeps carry over between the runs of a test. One test skips the
 * form and hands charts it builds itself to input::chart_is_valid.
 */
#include <cstring>
#include <string>

#include "core/calendar.h"
#include "core/core_record.h"
#include "input/chart_form.h"
#include "screen/video.h"
#include "tests/input/forms_fixture.h"
#include "tests/support/case_names.h"

namespace {

// A prompt's index is its field's number in these tests, so the first ten must stay in the order
// in which Enter visits them. The calendar comes last, as 10, because Enter on the date goes
// straight to the time and passes it by.
const char* const kPrompts[] = {
    "Type the name of the client",
    "Type the date of birth",
    "Type the time of birth",
    "Use arrow keys (<-,->) to select AM/PM",
    "Use arrow keys (<-,->) to select time zone",
    "Enter city and state of birth",
    "Enter LATITUDE of birthplace",
    "Enter [N]orth or [S]outh",
    "Enter LONGITUDE of birthplace",
    "Enter [E]ast or [W]est",
    "Use arrow keys (<-,->) or [G]/[J] to select Gregorian or Julian",
};

// Finds the current field by comparing the prompt on row 17 with the table. The whole text must
// match once text_at has cut the trailing blanks, so a reworded prompt gives -1.
int field_shown() {
    std::string prompt = FormsTest::text_at(17, 9);
    for (int i = 0; i < 11; ++i)
        if (prompt == kPrompts[i]) return i;
    return -1;
}

// Enter walks the fields in order, so field n is n Enters away on a fresh
// chart; the calendar after the date is Right at the date's end.
constexpr int kCalendarField = 10;
std::vector<uint16_t> go_to_field(int field) {
    if (field == kCalendarField) return {screen::kKeyEnter, screen::kKeyEnd, screen::kKeyRight};
    // The parentheses matter: they make as many Enters as the field's number, none for field 0,
    // where braces would make a list of two keys.
    return std::vector<uint16_t>(field, screen::kKeyEnter);
}

// The keys are only those pressed once the field in from is reached; go_to_field supplies the way
// there.
struct MoveCase {
    int from;
    std::vector<uint16_t> keys;
    int to;
};

class ChartFormNavigationTest : public FormsTest, public ::testing::WithParamInterface<MoveCase> {};

// Plays the way to the field alone first, so that a wrong starting point stops the test before the
// move is judged. The second run must repeat that way, because the form opens at field 0 again. No
// move may sound the error tone.
TEST_P(ChartFormNavigationTest, GoesWhereTheTableSays) {
    input::erase_chart(0);
    EXPECT_FALSE(run_keys(go_to_field(GetParam().from), [] { input::chart_form(0); }));
    ASSERT_EQ(field_shown(), GetParam().from);
    EXPECT_FALSE(
        run_keys(go_to_field(GetParam().from) + GetParam().keys, [] { input::chart_form(0); }));
    EXPECT_EQ(field_shown(), GetParam().to);
    EXPECT_EQ(error_alarms(), 0u);
}

// Up and Down step between the main fields and skip those beside them: Up from 3 or 4 gives 1,
// just as from 2, and Down from 6 or 7 gives 8. Both wrap, so Up from 0 lands on 8 and not on 9.
// Left at the start of the date stays there without a tone.
INSTANTIATE_TEST_SUITE_P(
    Table, ChartFormNavigationTest,
    ::testing::Values(
        MoveCase{0, kUp, 8}, MoveCase{1, kUp, 0}, MoveCase{2, kUp, 1}, MoveCase{3, kUp, 1},
        MoveCase{4, kUp, 1}, MoveCase{5, kUp, 2}, MoveCase{6, kUp, 5}, MoveCase{7, kUp, 5},
        MoveCase{8, kUp, 6}, MoveCase{9, kUp, 6}, MoveCase{0, kDown, 1}, MoveCase{1, kDown, 2},
        MoveCase{2, kDown, 5}, MoveCase{3, kDown, 5}, MoveCase{4, kDown, 5}, MoveCase{5, kDown, 6},
        MoveCase{6, kDown, 8}, MoveCase{7, kDown, 8}, MoveCase{8, kDown, 0}, MoveCase{9, kDown, 0},
        MoveCase{9, kEnter, 0}, MoveCase{2, kRightAtEnd, 3}, MoveCase{2, kLeftAtStart, 4},
        MoveCase{6, kRightAtEnd, 7}, MoveCase{6, kLeftAtStart, 7}, MoveCase{7, kLeftAtStart, 6},
        MoveCase{8, kRightAtEnd, 9}, MoveCase{9, kLeftAtStart, 8}, MoveCase{1, kLeftAtStart, 1},
        MoveCase{1, kRightAtEnd, 10}, MoveCase{10, kEnter, 2}, MoveCase{10, kUp, 0},
        MoveCase{10, kDown, 2}), FieldMoveName{});

TEST_F(FormsTest, CitySelectKeyIsRefusedOutsideThePlaceFields) {
    input::erase_chart(0);
    for (int field = 0; field <= 4; ++field) {
        // error_alarms counts the whole list, so it is emptied for each field; otherwise the
        // second pass would find 4 tones instead of 2.
        screen::headless_beeps().clear();
        EXPECT_FALSE(
            run_keys(go_to_field(field) + std::vector<uint16_t>{screen::kKeyF6, screen::kKeyF5},
                     [] { input::chart_form(0); }));
        EXPECT_EQ(error_alarms(), 2u) << field;
        EXPECT_EQ(field_shown(), field);
        EXPECT_EQ(screen::headless_text(22, 7, 21), "<F5> for CHART SELECT");
        // The 20 columns from 30 are where the F6 label stands in a place field. They must be
        // blank here, while the F5 label stays on the line.
        EXPECT_EQ(screen::headless_text(22, 30, 20), std::string(20, ' '));
    }
    EXPECT_FALSE(run_keys(go_to_field(5), [] { input::chart_form(0); }));
    EXPECT_EQ(screen::headless_text(22, 30, 20), "<F6> for CITY SELECT");
    // The whole key line of a place field, each key two blanks from the next.
    EXPECT_EQ(text_at(22, 6), " <F5> for CHART SELECT  <F6> for CITY SELECT  <F7> ATLAS  INSERT ON");
}

TEST_F(FormsTest, TypedChartReachesTheRecord) {
    input::erase_chart(0);
    // Each Enter stores a field and moves on. The first Right turns AM to PM, the second moves the
    // zone one place on from GMT, to a choice that then takes the typed offset -03. The last field
    // ends with Esc instead of Enter, which leaves the form.
    std::vector<uint16_t> keys =
        keys_of("Jane Doe") + kEnter + keys_of("07041976") + kEnter + keys_of("093015") + kEnter +
        std::vector<uint16_t>{screen::kKeyRight, screen::kKeyEnter} +
        std::vector<uint16_t>{screen::kKeyRight, screen::kKeyEnter} + keys_of("-03") + kEnter +
        keys_of("Boston, MA") + kEnter + keys_of("4221") + kEnter +
        std::vector<uint16_t>{'N', screen::kKeyEnter} + keys_of("07103") + kEnter +
        std::vector<uint16_t>{'W', screen::kKeyEsc};
    EXPECT_TRUE(run_keys(keys, [] { input::chart_form(0); }));
    const core::ChartInput& chart = core::record.chart_input[0];
    EXPECT_STREQ(chart.name, "Jane Doe");
    EXPECT_EQ(chart.year, 1976);
    EXPECT_EQ(chart.month, 7);
    EXPECT_EQ(chart.day, 4);
    // The hour stays as typed, 9, and PM is kept apart in ampm; it is not turned into 21.
    EXPECT_EQ(chart.hour, 9);
    EXPECT_EQ(chart.minute, 30);
    EXPECT_EQ(chart.second, 15);
    EXPECT_EQ(chart.ampm, 1);
    EXPECT_EQ(chart.zone, -1);
    // The sign is reversed in the record: -03 typed is stored as 3.
    EXPECT_EQ(chart.gmt_offset, 3);
    // The length is capped at 40, so the comparison doesn't depend on a terminating zero within
    // those characters.
    EXPECT_EQ(std::string(chart.place, strnlen(chart.place, 40)), "Boston, MA");
    // Coordinates are stored in minutes of arc, with north and west positive: 4221 with N gives
    // 2541, and 07103 with W gives 4263.
    EXPECT_EQ(chart.latitude, 42 * 60 + 21);
    EXPECT_EQ(chart.longitude, 71 * 60 + 3);
    EXPECT_EQ(core::record.slot_valid[0], 1);
    EXPECT_EQ(core::record.slot_empty[0], 0);
    EXPECT_EQ(error_alarms(), 0u);
}

// A slot stops being empty as soon as something is typed, but becomes valid only when its date is
// stored. From the name, Up goes to field 8 and then to 6, so the first run never touches the date
// and the year stays 0. In the second run Down and Esc enter and leave the date field, which
// stores the default 1980 though no digit was typed.
TEST_F(FormsTest, NewChartStaysInvalidUntilItsDateFieldIsLeft) {
    input::erase_chart(0);
    // Name typed, then straight to the place fields by Up from the name.
    EXPECT_TRUE(run_keys(
        keys_of("Ann") + std::vector<uint16_t>{screen::kKeyUp, screen::kKeyUp, screen::kKeyEsc},
        [] { input::chart_form(0); }));
    EXPECT_EQ(core::record.slot_empty[0], 0);
    EXPECT_EQ(core::record.slot_valid[0], 0);
    EXPECT_EQ(core::record.chart_input[0].year, 0);
    EXPECT_TRUE(run_keys({screen::kKeyDown, screen::kKeyEsc}, [] { input::chart_form(0); }));
    EXPECT_EQ(core::record.chart_input[0].year, 1980);
    EXPECT_EQ(core::record.slot_valid[0], 1);
}

// moment_a and moment_b are the moment_done values expected afterwards for slots 0 and 1, 1 for
// kept and 0 for cleared.
struct StageCase {
    const char* name;
    int16_t chart_type;
    std::vector<uint16_t> keys;  // from field 0, ending with Esc
    int16_t moment_a;
    int16_t moment_b;
};

class StageFlagTest : public FormsTest, public ::testing::WithParamInterface<StageCase> {};

// The first run stores a date so that slot 0 is valid before the edit. The flags are set by hand
// after it, since they must stand at 1 when the edit under test begins.
TEST_P(StageFlagTest, ClearsTheMomentsTheChangeMakesOutOfDate) {
    input::erase_chart(0);
    EXPECT_TRUE(run_keys({screen::kKeyDown, screen::kKeyEsc},
                         [] { input::chart_form(0); }));  // date reaches the record
    core::record.chart_type = GetParam().chart_type;
    core::record.moment_done[0] = 1;
    core::record.moment_done[1] = 1;
    core::record.chart_made_by[0] = core::kSolarReturn;
    EXPECT_TRUE(run_keys(GetParam().keys, [] { input::chart_form(0); }));
    EXPECT_EQ(core::record.moment_done[0], GetParam().moment_a);
    EXPECT_EQ(core::record.moment_done[1], GetParam().moment_b);
    EXPECT_EQ(core::record.slot_valid[0], 1);
    // A return whose moment or place is edited is a typed chart.
    EXPECT_EQ(core::record.chart_made_by[0],
              GetParam().moment_a == 0 ? core::kTypedChart : core::kSolarReturn);
}

// What is edited decides whether slot 0 loses its moment, and the chart type whether slot 1 loses
// its own too: transit and progressed clear both, natal and comparative only slot 0. Passing
// through the time without typing clears nothing. In the hemisphere case Up reaches field 8, End
// and Right move to 9, and E replaces the default W.
INSTANTIATE_TEST_SUITE_P(
    Changes, StageFlagTest,
    ::testing::Values(
        StageCase{"name_keeps_moment", core::kNatal,
                  keys_of("Bo") + std::vector<uint16_t>{screen::kKeyEsc}, 1, 1},
        StageCase{"place_keeps_moment", core::kTransit,
                  std::vector<uint16_t>{screen::kKeyUp, screen::kKeyUp, screen::kKeyUp} +
                      keys_of("X") + std::vector<uint16_t>{screen::kKeyEsc},
                  1, 1},
        StageCase{"unchanged_time_keeps_moment", core::kTransit,
                  std::vector<uint16_t>{screen::kKeyDown, screen::kKeyDown, screen::kKeyEsc}, 1, 1},
        StageCase{"time_natal_clears_own", core::kNatal,
                  std::vector<uint16_t>{screen::kKeyDown, screen::kKeyDown, '1', screen::kKeyEsc},
                  0, 1},
        StageCase{"time_transit_clears_both", core::kTransit,
                  std::vector<uint16_t>{screen::kKeyDown, screen::kKeyDown, '1', screen::kKeyEsc},
                  0, 0},
        StageCase{"latitude_progressed_clears_both", core::kProgressed,
                  std::vector<uint16_t>{screen::kKeyUp, screen::kKeyUp, '2', screen::kKeyEsc}, 0,
                  0},
        StageCase{"hemisphere_comparative_clears_own", core::kComparative,
                  std::vector<uint16_t>{screen::kKeyUp, screen::kKeyEnd, screen::kKeyRight, 'E',
                                        screen::kKeyEsc},
                  0, 1}),
    CaseNameField{});

TEST_F(FormsTest, EraseAsksOnlyWhenTheSlotHoldsAChart) {
    // slot_empty alone decides whether the question comes: with it at 1 the slot is cleared at
    // once, although a name is in it.
    core::record.slot_empty[1] = 1;
    std::memcpy(core::record.chart_input[1].name, "Kept", 5);
    EXPECT_TRUE(input::erase_chart(1));  // no question: no keys needed
    EXPECT_EQ(core::record.chart_input[1].name[0], 0);

    std::memcpy(core::record.chart_input[1].name, "Kept", 5);
    core::record.slot_empty[1] = 0;
    // All four stage flags start at 1, so the zero sum at the end shows that the erase reset them.
    core::record.slot_valid[1] = core::record.moment_done[1] = core::record.positions_done[1] =
        core::record.analysis_done[1] = 1;
    // With no keys queued, a false return means that the question is waiting for an answer.
    EXPECT_FALSE(run_keys({}, [] { input::erase_chart(1); }));
    EXPECT_TRUE(screen_shows("Chart in memory - OK to Erase (Y/N)?"));
    screen::headless_push_key('n');
    EXPECT_FALSE(input::erase_chart(1));
    EXPECT_STREQ(core::record.chart_input[1].name, "Kept");
    screen::headless_push_key('y');
    EXPECT_TRUE(input::erase_chart(1));
    EXPECT_EQ(core::record.chart_input[1].name[0], 0);
    EXPECT_EQ(core::record.slot_empty[1], 1);
    EXPECT_EQ(core::record.slot_valid[1] + core::record.moment_done[1] +
                  core::record.positions_done[1] + core::record.analysis_done[1],
              0);
}

// Draws the form without running it, so no keys are needed. Latitude has a blank where longitude
// has its third degree digit, which keeps the colons of both rows in one column.
TEST_F(FormsTest, ErasedChartShowsTheDefaults) {
    input::erase_chart(0);
    input::draw_chart_form(0);
    EXPECT_EQ(screen::headless_text(8, 26, 10), "01/01/1980");
    EXPECT_EQ(screen::headless_text(9, 26, 8), "00:00:00");
    EXPECT_EQ(screen::headless_text(9, 50, 23), "AM  GMT   (GMT +00 hrs)");
    EXPECT_EQ(screen::headless_text(13, 26, 24), " 00:00 [ DD:MM]  N [N/S]");
    EXPECT_EQ(screen::headless_text(14, 26, 24), "000:00 [DDD:MM]  W [E/W]");
    EXPECT_EQ(text_at(6, 9), "Name of Client:");
}

// Each case changes one valid base chart, 15 April 1986, so that a failure points to that change.
// The lambdas capture nothing and so convert to the plain function pointer in the table.
TEST(ChartValidity, BoundsOfEachValue) {
    struct {
        void (*change)(core::ChartInput&);
        bool valid;
    } cases[] = {
        {[](core::ChartInput&) {}, true},
        {[](core::ChartInput& c) { c.month = 13; }, false},
        {[](core::ChartInput& c) { c.day = 0; }, false},
        {[](core::ChartInput& c) { c.day = 31; }, false},  // April has 30
        {[](core::ChartInput& c) {
             c.month = 2;
             c.day = 29;
         },
         false},
        {[](core::ChartInput& c) {
             // 2000 is divisible by 400 and so a leap year, while 1986 in the case before is not.
             c.year = 2000;
             c.month = 2;
             c.day = 29;
         },
         true},
        {[](core::ChartInput& c) { c.year = 2100; }, false},
        {[](core::ChartInput& c) { c.year = 1600; }, true},
        {[](core::ChartInput& c) { c.hour = 24; }, false},
        {[](core::ChartInput& c) { c.second = 60; }, false},
        {[](core::ChartInput& c) { c.latitude = -5400; }, true},
        {[](core::ChartInput& c) { c.latitude = 5401; }, false},
        {[](core::ChartInput& c) { c.longitude = -10801; }, false},
        {[](core::ChartInput& c) {
             // Zone and offset take no part in the validity check, so even 99 passes.
             c.zone = 99;
             c.gmt_offset = 99;
         },
         true},
    };
    for (const auto& c : cases) {
        core::ChartInput chart{};
        chart.year = 1986;
        chart.month = 4;
        chart.day = 15;
        c.change(chart);
        // The chart goes into slot 1 while slot 0 is current, so the argument must be what picks
        // the chart.
        core::record.current_slot = 0;
        core::record.chart_input[1] = chart;
        EXPECT_EQ(input::chart_is_valid(1), c.valid);
    }
}

}  // namespace

namespace {

// Zone letters a user could misread are named on the message line while
// they are highlighted, and the name stays once one is chosen.
TEST_F(FormsTest, MisreadableZoneLettersAreNamedOnTheMessageLine) {
    struct Case {
        const char* name;
        std::vector<uint16_t> keys;  // on the zone field, from GMT
        const char* message;
    };
    // Left from GMT passes BDT and then BST, and two steps Right reach EST. The last case goes
    // Left and back, which must clear the name shown for BDT.
    const Case cases[] = {
        {"bst_highlighted", {screen::kKeyLeft, screen::kKeyLeft},
         "BST is Bering Standard Time, GMT-9; British Summer Time: INT +01:00"},
        {"bst_chosen", {screen::kKeyLeft, screen::kKeyLeft, screen::kKeyEnter},
         "BST is Bering Standard Time, GMT-9; British Summer Time: INT +01:00"},
        {"bdt_chosen", {screen::kKeyLeft, screen::kKeyEnter},
         "BDT is Bering Daylight Time, GMT-8; British Summer Time: INT +01:00"},
        {"est_chosen", {screen::kKeyRight, screen::kKeyRight, screen::kKeyEnter},
         "EST is Eastern Standard Time (North America), GMT-5"},
        {"back_to_gmt", {screen::kKeyLeft, screen::kKeyRight}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The run before has put a chart in the slot, so erase_chart would ask and, with no keys
        // left, throw outside run_keys.
        core::record.slot_empty[0] = 1;  // erased without the question
        input::erase_chart(0);
        EXPECT_FALSE(run_keys(go_to_field(4) + c.keys, [] { input::chart_form(0); }));
        EXPECT_EQ(text_at(3, 6), c.message);
    }
}

}  // namespace

namespace {

// An hour of 13 to 23 is a 24-hour time: it keeps AM, its AM/PM cell shows
// blanks, and PM is refused with a reason (Esc takes AM back and leaves).
TEST_F(FormsTest, ATwentyFourHourTimeTakesNoPm) {
    const auto ampm_cell = [] { return screen::headless_text(9, 50, 2); };
    input::erase_chart(0);
    // 2:30 PM, then 14:30:00 typed over it.
    EXPECT_FALSE(run_keys(go_to_field(2) + keys_of("023000") + kEnter +
                              std::vector<uint16_t>{screen::kKeyRight} + kEnter,
                          [] { input::chart_form(0); }));
    ASSERT_EQ(core::record.chart_input[0].ampm, 1);
    // Leaving the time field is what drops the PM stored by the run before; the AM/PM field itself
    // isn't visited.
    EXPECT_FALSE(run_keys(go_to_field(2) + keys_of("143000") + std::vector<uint16_t>{screen::kKeyUp},
                          [] { input::chart_form(0); }));
    EXPECT_EQ(core::record.chart_input[0].hour, 14);
    EXPECT_EQ(core::record.chart_input[0].ampm, 0);
    EXPECT_EQ(ampm_cell(), "  ");
    EXPECT_EQ(error_alarms(), 0u);

    // PM chosen beside it is refused; Enter then leaves with AM.
    EXPECT_FALSE(run_keys(go_to_field(3) + std::vector<uint16_t>{screen::kKeyRight} + kEnter,
                          [] { input::chart_form(0); }));
    EXPECT_EQ(text_at(3, 6), "An hour of 13 to 23 is a 24-hour time: it takes no PM");
    EXPECT_EQ(error_alarms(), 1u);
    // The first Enter is refused and puts AM back, so the second one can go on to field 4.
    EXPECT_FALSE(run_keys(go_to_field(3) + std::vector<uint16_t>{screen::kKeyRight} + kEnter +
                              kEnter,
                          [] { input::chart_form(0); }));
    EXPECT_EQ(core::record.chart_input[0].ampm, 0);
    EXPECT_EQ(field_shown(), 4);

    // Esc with PM: AM stays, the form is left, the reason stays.
    EXPECT_TRUE(run_keys(go_to_field(3) + std::vector<uint16_t>{screen::kKeyRight, screen::kKeyEsc},
                         [] { input::chart_form(0); }));
    EXPECT_EQ(core::record.chart_input[0].ampm, 0);
    EXPECT_EQ(text_at(3, 6), "An hour of 13 to 23 is a 24-hour time: it takes no PM");
}

// A date before 15 October 1582 takes the Julian calendar, shown as "J"
// beside it; the marker turns with the arrows or takes its letter, and a
// Gregorian 5-14 October 1582 is refused with a reason. The year must lie
// within the chosen ephemeris's years.
TEST_F(FormsTest, TheCalendarMarkerFollowsTheDateAndRefusesTheReformsGap) {
    // The years 1500 and 1582 used below lie outside the range of the built-in theory, so the
    // other ephemeris must be chosen first.
    core::record.ephemeris = core::kPreciseEphemeris;
    input::erase_chart(0);
    const std::vector<uint16_t> to_date = {screen::kKeyEnter};
    const std::vector<uint16_t> right_at_end = {screen::kKeyEnd, screen::kKeyRight};
    // Dates are typed as month, day and year, so this is 10 March 1500.
    EXPECT_FALSE(run_keys(to_date + keys_of("03101500") + right_at_end,
                          [] { input::chart_form(0); }));
    EXPECT_EQ(core::record.calendar[0], core::kJulian);
    EXPECT_EQ(screen::headless_text(8, 50, 1), "J");
    EXPECT_EQ(core::record.chart_input[0].year, 1500);
    EXPECT_FALSE(run_keys(to_date + right_at_end + keys_of("g") + kEnter,
                          [] { input::chart_form(0); }));
    EXPECT_EQ(core::record.calendar[0], core::kGregorian);
    EXPECT_EQ(screen::headless_text(8, 50, 1), "G");

    screen::headless_beeps().clear();
    EXPECT_FALSE(run_keys(to_date + keys_of("10101582") + right_at_end + keys_of("G") + kEnter,
                          [] { input::chart_form(0); }));
    EXPECT_EQ(error_alarms(), 1u);
    EXPECT_TRUE(screen_shows("5-14 October 1582 are no Gregorian dates"));
    // The step before left the slot Gregorian, so this also shows that typing a new date sets the
    // calendar afresh and that the refused G didn't change it.
    EXPECT_EQ(core::record.calendar[0], core::kJulian);

    // From 15 October 1582 on a date is Gregorian; Left turns it Julian.
    EXPECT_FALSE(run_keys(to_date + keys_of("10151582") + right_at_end +
                              std::vector<uint16_t>{screen::kKeyLeft, screen::kKeyEnter},
                          [] { input::chart_form(0); }));
    EXPECT_EQ(core::record.calendar[0], core::kJulian);
    EXPECT_TRUE(input::chart_is_valid(0));

    // The built-in theory takes 1600-2099 only.
    core::record.ephemeris = core::kBuiltinEphemeris;
    screen::headless_beeps().clear();
    EXPECT_FALSE(run_keys(to_date + keys_of("03101500") + kEnter, [] { input::chart_form(0); }));
    EXPECT_TRUE(screen_shows("Year must be 1600 to 2099"));
    EXPECT_EQ(error_alarms(), 1u);
}

}  // namespace
