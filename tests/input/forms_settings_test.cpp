/*
 * Checks the settings, moment and chart selection screens by queueing keys and reading back the
 * prompt on row 17, the alarms and core::record. Navigation cases recognise a field by its prompt,
 * while the other tables state what a change does to the moment_done flags, which are cleared when
 * a chart must be calculated again. The screens share one event moment in the record and fill it
 * with the present when they find it empty, clearing those flags too. Tests that count the flags
 * therefore set a moment first, and the tests of the filling itself fix the time zone of the
 * process.
 */
#include <string>

#include <cstdlib>
#include <ctime>

#include "core/clock_convention.h"
#include "core/core_record.h"

#include "input/chart_select.h"
#include "input/settings.h"
#include "screen/video.h"
#include "tests/input/forms_fixture.h"
#include "tests/support/chart_fixtures.h"

namespace {

// A moment already set, as the screens find it after its first use.
void set_fixture_event_moment() {
    // Nine in the morning, the last 0 being AM. With an empty moment the screens would put in the
    // present and clear moment_done, and the flag checks would fail for that reason.
    set_event_clock(core::record,
                    {kFixtureEventYear, kFixtureEventMonth, kFixtureEventDay, 9, 0, 0});
}

// The prompt of each settings field, as the loop shows it on row 17.
const char* const kPrompts[18] = {
    "Use arrow keys (<-,->) to select Zodiac System",
    "Use arrow keys (<-,->) to select House Type",
    "Use arrow keys (<-,->) to select Progression Type",
    "Use arrow keys (<-,->) to select number of years",
    "Type the Progressed/Transit date",
    "Type the Progressed/Transit time",
    "Use arrow keys (<-,->) to select AM/PM",
    "Use arrow keys (<-,->) to select time zone",
    "Type the Transit date",
    "Type the Transit time",
    "Use arrow keys (<-,->) to select AM/PM",
    "Use arrow keys (<-,->) to select time zone",
    "Type the Progressed date",
    "Type the Progressed time",
    "Use arrow keys (<-,->) to select AM/PM",
    "Use arrow keys (<-,->) to select time zone",
    "Use arrow keys (<-,->) to select number of years",
    "Use arrow keys (<-,->) to select Progression Type",
};

// One step on a settings screen. The field numbers run through all the screens and are the indexes
// of kPrompts: 0 to 7 configuration, 8 to 11 transit, 12 to 17 progressed.
struct SettingsMove {
    int first;  // the screen's first field
    int from;
    std::vector<uint16_t> keys;
    int to;
};

class SettingsNavigationTest : public FormsTest,
                               public ::testing::WithParamInterface<SettingsMove> {};

// Enter walks each screen's fields in order from its first.
TEST_P(SettingsNavigationTest, GoesWhereTheTableSays) {
    const SettingsMove& c = GetParam();
    // A date that exists, so Enter can pass over the date field without an alarm; the test expects
    // none.
    core::record.event_year = 2016;
    core::record.event_month = 4;
    core::record.event_day = 15;
    core::record.years = 1;
    // One Enter for each field between the screen's first and the one tested: from 8 to 11 that is
    // three. When both are the same the list is empty.
    std::vector<uint16_t> keys(c.from - c.first, screen::kKeyEnter);
    EXPECT_FALSE(run_keys(keys + c.keys, [&] { input::settings_loop(c.first); }));
    std::string prompt = text_at(17, 9);
    EXPECT_EQ(prompt, kPrompts[c.to]);  // unique within each screen
    EXPECT_EQ(error_alarms(), 0u);
}

// Time, AM/PM and zone, fields 5 to 7, act as one line: Down from each goes to 0, and Up from 5 or
// 7 goes to 4. Within the line Right at the end of the time leads to 6, and Left at its start goes
// round to 7. The date has no neighbour, so Left stays on 4.
INSTANTIATE_TEST_SUITE_P(
    Configuration, SettingsNavigationTest,
    ::testing::Values(SettingsMove{0, 0, kUp, 5}, SettingsMove{0, 1, kUp, 0},
                      SettingsMove{0, 4, kUp, 3}, SettingsMove{0, 5, kUp, 4},
                      SettingsMove{0, 7, kUp, 4}, SettingsMove{0, 3, kDown, 4},
                      SettingsMove{0, 5, kDown, 0}, SettingsMove{0, 6, kDown, 0},
                      SettingsMove{0, 7, kDown, 0}, SettingsMove{0, 7, kEnter, 0},
                      SettingsMove{0, 5, kRightAtEnd, 6}, SettingsMove{0, 5, kLeftAtStart, 7},
                      SettingsMove{0, 4, kLeftAtStart, 4}),
    FieldMoveName{});

INSTANTIATE_TEST_SUITE_P(Transit, SettingsNavigationTest,
                         ::testing::Values(SettingsMove{8, 8, kUp, 9}, SettingsMove{8, 8, kDown, 9},
                                           SettingsMove{8, 9, kUp, 8},
                                           SettingsMove{8, 10, kDown, 8},
                                           SettingsMove{8, 11, kEnter, 8},
                                           SettingsMove{8, 9, kRightAtEnd, 10},
                                           SettingsMove{8, 9, kLeftAtStart, 11}),
                         FieldMoveName{});

// Here two more lines follow the time: years, 16, and progression type, 17. Down from the time
// goes to 16 and not back to the first field, which is reached again from 17.
INSTANTIATE_TEST_SUITE_P(
    Progressed, SettingsNavigationTest,
    ::testing::Values(SettingsMove{12, 12, kUp, 13}, SettingsMove{12, 13, kDown, 16},
                      SettingsMove{12, 15, kUp, 12}, SettingsMove{12, 16, kUp, 13},
                      SettingsMove{12, 16, kDown, 17}, SettingsMove{12, 17, kDown, 12},
                      SettingsMove{12, 17, kEnter, 12}, SettingsMove{12, 13, kLeftAtStart, 15}),
    FieldMoveName{});

TEST_F(FormsTest, SettingChangesClearMomentsExceptTheYears) {
    // The zone row relies on the moves tested above: Up from field 0 goes to the time, Left at its
    // start goes round to the zone, and Right changes it.
    struct {
        std::vector<uint16_t> keys;  // on the configuration screen
        // 1 when the change must clear both flags, so the flag expected after the run is 1 minus
        // this.
        int16_t cleared;
    } cases[] = {
        {{screen::kKeyUp, screen::kKeyUp, screen::kKeyUp, screen::kKeyUp, screen::kKeyUp,
          screen::kKeyUp, screen::kKeyUp, screen::kKeyUp, screen::kKeyEsc},
         0},  // walks only
        {{screen::kKeyDown, screen::kKeyDown, screen::kKeyDown, screen::kKeyRight, screen::kKeyEsc},
         0},                                                          // years
        {{screen::kKeyDown, screen::kKeyRight, screen::kKeyEsc}, 1},  // house system
        {{screen::kKeyRight, screen::kKeyEsc}, 1},                    // zodiac
        {{screen::kKeyUp, screen::kKeyLeft, screen::kKeyRight, screen::kKeyEsc}, 1},  // zone
    };
    // Needed before the first case: an empty moment would be filled in by configure, and the flags
    // would fall even where the keys just walk.
    set_fixture_event_moment();
    for (const auto& c : cases) {
        // Raised again for each case, because a case that clears them leaves 0 behind.
        core::record.moment_done[0] = core::record.moment_done[1] = 1;
        EXPECT_TRUE(run_keys(c.keys, [] { input::configure(); }));
        EXPECT_EQ(core::record.moment_done[0], 1 - c.cleared);
        EXPECT_EQ(core::record.moment_done[1], 1 - c.cleared);
    }
    EXPECT_TRUE(screen_shows("Progr/Trans time :"));
}

TEST_F(FormsTest, ASettingAChartStandsOnSaysTheCompositeKeepsItsMaking) {
    // The first and last rows press the same keys and differ only in how the chart was made, which
    // shows that the message depends on a composite being there. The years row shows that a
    // composite alone is not enough either. Each row ends with a Down that leaves the changed
    // field.
    const struct {
        std::vector<uint16_t> keys;
        int16_t made_by;
        bool said;
    } cases[] = {
        {{screen::kKeyRight, screen::kKeyDown}, core::kCompositeChart, true},  // zodiac
        {{screen::kKeyDown, screen::kKeyRight, screen::kKeyDown}, core::kCompositeChart, true},
        {{screen::kKeyDown, screen::kKeyDown, screen::kKeyDown, screen::kKeyRight,
          screen::kKeyDown},
         core::kCompositeChart, false},  // years
        {{screen::kKeyRight, screen::kKeyDown}, core::kSolarReturn, false},
    };
    set_fixture_event_moment();
    for (const auto& c : cases) {
        core::record.slot_valid[1] = 1;
        core::record.chart_made_by[1] = c.made_by;
        EXPECT_FALSE(run_keys(c.keys, [] { input::configure(); }));
        // Compares two truth values, so a message that appears where none is due fails as well as
        // one that is missing.
        EXPECT_EQ(text_at(3, 6) == "a composite is made again from its two charts", c.said)
            << text_at(3, 6);
    }
}

// A row gives the state before, the key typed, and the state after. The letters a and b are slots
// 0 and 1 of moment_done.
struct SelectCase {
    int16_t chart_type;
    int16_t slot;
    char choice;
    int16_t moment_a;  // after, both starting at 1
    int16_t moment_b;
    int16_t new_type;
    int16_t new_slot;
    // Whether the choice goes on to the screen for the moment, which then uses up the Esc queued
    // last.
    bool moment_screen;
};

class ChartSelectionTest : public FormsTest, public ::testing::WithParamInterface<SelectCase> {};

// Each case by the chart before and the choice: "Transit1_Choice3".
std::string selection_name(const ::testing::TestParamInfo<SelectCase>& info) {
    // Indexed by chart_type, so the order must follow the values of kNatal, kTransit, kProgressed
    // and kComparative.
    constexpr const char* kTypes[] = {"Natal", "Transit", "Progressed", "Comparative"};
    const SelectCase& c = info.param;
    // GoogleTest wants unique names, so a new row may not repeat the type, slot and choice of
    // another.
    return std::string(kTypes[c.chart_type]) + std::to_string(c.slot) + "_Choice" + c.choice;
}

TEST_P(ChartSelectionTest, AppliesTheFlagTable) {
    const SelectCase& c = GetParam();
    core::record.chart_type = c.chart_type;
    core::record.current_slot = c.slot;
    // A moment screen that opened on an empty moment would clear both flags and hide what the
    // choice itself did.
    set_fixture_event_moment();
    core::record.moment_done[0] = core::record.moment_done[1] = 1;
    // The moment screen, when it opens, takes the Esc; else it stays queued.
    EXPECT_TRUE(run_keys({static_cast<uint16_t>(c.choice), screen::kKeyEnter, screen::kKeyEsc},
                         [] { input::select_chart(); }));
    EXPECT_EQ(screen::headless_keys_left(), c.moment_screen ? 0u : 1u);
    EXPECT_EQ(core::record.moment_done[0], c.moment_a);
    EXPECT_EQ(core::record.moment_done[1], c.moment_b);
    EXPECT_EQ(core::record.chart_type, c.new_type);
    EXPECT_EQ(core::record.current_slot, c.new_slot);
}

// In these rows the moment screen opens just where the type changes to transit or progressed;
// going from one transit to the transit of the other slot doesn't open it. The flags follow the
// slot beside the chart: a transit on slot 0 keeps its moment in slot 1, so leaving it with choice
// 1 expects 1 and 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ChartSelectionTest,
    ::testing::Values(SelectCase{core::kNatal, 0, '1', 1, 1, core::kNatal, 0, false},
                      SelectCase{core::kTransit, 0, '1', 1, 0, core::kNatal, 0, false},
                      SelectCase{core::kProgressed, 1, '2', 0, 1, core::kNatal, 1, false},
                      // The slot chosen held the derived moment: it is made again too.
                      SelectCase{core::kProgressed, 1, '1', 0, 0, core::kNatal, 0, false},
                      SelectCase{core::kTransit, 0, '2', 0, 0, core::kNatal, 1, false},
                      SelectCase{core::kNatal, 0, '3', 1, 0, core::kTransit, 0, true},
                      SelectCase{core::kTransit, 0, '3', 1, 0, core::kTransit, 0, false},
                      SelectCase{core::kTransit, 1, '3', 0, 0, core::kTransit, 0, false},
                      SelectCase{core::kComparative, 0, '4', 0, 1, core::kTransit, 1, true},
                      SelectCase{core::kTransit, 0, '4', 0, 0, core::kTransit, 1, false},
                      SelectCase{core::kTransit, 1, '4', 1, 1, core::kTransit, 1, false},
                      SelectCase{core::kProgressed, 1, '4', 0, 1, core::kTransit, 1, true},
                      SelectCase{core::kNatal, 1, '5', 1, 0, core::kProgressed, 0, true},
                      SelectCase{core::kProgressed, 1, '5', 0, 0, core::kProgressed, 0, false},
                      SelectCase{core::kTransit, 1, '6', 0, 1, core::kProgressed, 1, true},
                      SelectCase{core::kProgressed, 1, '6', 1, 1, core::kProgressed, 1, false},
                      SelectCase{core::kProgressed, 0, '6', 0, 0, core::kProgressed, 1, false},
                      SelectCase{core::kTransit, 0, '7', 1, 0, core::kComparative, 0, false},
                      SelectCase{core::kProgressed, 1, '7', 0, 1, core::kComparative, 0, false},
                      SelectCase{core::kNatal, 1, '7', 1, 1, core::kComparative, 0, false}),
    selection_name);

TEST_F(FormsTest, ChartSelectionEscapeChangesNothingAndDigitsOnlyMove) {
    core::record.chart_type = core::kTransit;
    core::record.current_slot = 1;
    core::record.moment_done[0] = core::record.moment_done[1] = 1;
    // No Enter is among the keys. A digit that chose at once would show: 1 leads to a natal chart
    // and 7 to a comparative one, both different from the transit set above.
    EXPECT_TRUE(run_keys({'1', '7', screen::kKeyEsc}, [] { input::select_chart(); }));
    EXPECT_EQ(core::record.chart_type, core::kTransit);
    EXPECT_EQ(core::record.current_slot, 1);
    EXPECT_EQ(core::record.moment_done[0] + core::record.moment_done[1], 2);
    EXPECT_TRUE(screen_shows("ESC - Exit to MAIN MENU (No change)"));
}

TEST_F(FormsTest, MomentScreensShowTheirLabels) {
    set_fixture_event_moment();
    // Zone 0 is the one shown as GMT, at column 56 of the time line.
    core::record.event_zone = 0;
    EXPECT_FALSE(run_keys({}, [] { input::verify_transit(); }));
    EXPECT_EQ(text_at(6, 9), "Verify or set the transit date and time");
    EXPECT_EQ(screen::headless_text(12, 9, 18), "Transit time     :");
    EXPECT_EQ(screen::headless_text(12, 56, 3), "GMT");
    EXPECT_FALSE(run_keys({}, [] { input::verify_progressed(); }));
    EXPECT_EQ(screen::headless_text(16, 9, 18), "Progression Type :");
    EXPECT_EQ(text_at(17, 9), "Type the Progressed date");
}

// The machine's zone for one test; its offset is known for any date.
class ZoneFixed {
  public:
    explicit ZoneFixed(const char* zone) {
        const char* old = std::getenv("TZ");
        // Kept apart from the text because a TZ that is unset and one that is empty must be
        // restored differently, and both would leave the string empty.
        had_zone_ = old != nullptr;
        // Copied at once, since getenv points into the environment and the setenv below may make
        // that pointer stale.
        if (had_zone_) old_zone_ = old;
        setenv("TZ", zone, 1);
        // localtime_r need not read TZ again by itself, so the change is made to take effect here.
        tzset();
    }
    // Puts the old zone back when the test's scope ends, also after a failed assertion, so that
    // later tests in the process don't run in this one.
    ~ZoneFixed() {
        if (had_zone_)
            setenv("TZ", old_zone_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    bool had_zone_ = false;
    std::string old_zone_;
};

// Turns a 24-hour clock into one number, 0 for midnight to 1439 for 23:59, so that two times can
// be compared despite their different forms.
int minutes_of_day(int hour, int minute) {
    return hour * 60 + minute;
}

// Each screen that shows the moment starts an empty one at the present.
class EmptyMomentTest : public FormsTest, public ::testing::WithParamInterface<void (*)()> {};

TEST_P(EmptyMomentTest, StartsAtTodayNowAndTheMachinesOffset) {
    ZoneFixed kathmandu("Asia/Kathmandu");  // +5:45 all year
    core::record.time_convention = core::kConventionalTime;
    // Raised so that the filling of an empty moment can be seen to clear them.
    core::record.moment_done[0] = core::record.moment_done[1] = 1;
    // Taken before the screen reads its own clock, so the screen's time is this one or slightly
    // later.
    const std::time_t before = std::time(nullptr);
    EXPECT_FALSE(run_keys({}, GetParam()));
    std::tm local{};
    localtime_r(&before, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the additions here and in the next line.
    EXPECT_EQ(core::record.event_year, local.tm_year + 1900);
    EXPECT_EQ(core::record.event_month, local.tm_mon + 1);
    EXPECT_EQ(core::record.event_day, local.tm_mday);
    const int typed =
        minutes_of_day(core::clock_hours_of(core::record.event_hour, core::record.event_ampm,
                                            core::kConventionalTime),
                       core::record.event_minute);
    const int now = minutes_of_day(local.tm_hour, local.tm_min);
    // Allows for a minute that ends between the two readings of the clock. The remainder turns
    // 1439 + 1 = 1440 into 0, the minute after 23:59.
    EXPECT_TRUE(typed == now || typed == (now + 1) % 1440) << typed << " " << now;
    // On the 12-hour clock midnight and noon are both 12, so an hour of 0 or 13 would mean that
    // the 24-hour value was stored unchanged.
    EXPECT_GE(core::record.event_hour, 1);
    EXPECT_LE(core::record.event_hour, 12);
    EXPECT_EQ(core::record.event_zone, -1);
    // The offset is stored with the opposite sign to the one shown, as hours and a rest in
    // seconds: +05:45 gives -5 and 45 * 60 = 2700, negative too.
    EXPECT_EQ(core::record.event_gmt_offset, -5);
    EXPECT_EQ(core::record.event_offset_remainder, -2700);
    EXPECT_EQ(core::record.moment_done[0] + core::record.moment_done[1], 0);
    EXPECT_TRUE(screen_shows("INT   (GMT +05:45)"));
}

INSTANTIATE_TEST_SUITE_P(Screens, EmptyMomentTest,
                         ::testing::Values(input::verify_transit, input::verify_progressed,
                                           input::configure),
                         [](const ::testing::TestParamInfo<void (*)()>& info) {
                             void (*const screen)() = info.param;
                             // A function pointer has no name to print, so it is compared with the
                             // known screens. The std::string in the first branch makes the whole
                             // expression a string, to which the plain literals of the others
                             // convert.
                             return screen == input::verify_transit ? std::string("VerifyTransit")
                                    : screen == input::verify_progressed ? "VerifyProgressed"
                                                                         : "Configure";
                         });

TEST_F(FormsTest, MomentAlreadySetIsLeftAsItIs) {
    // A moment wrongly filled in again would now carry this zone's offset, -5 hours and -2700
    // seconds, and the present date.
    ZoneFixed kathmandu("Asia/Kathmandu");
    load_transit_fixture();
    const core::CoreRecord before = core::record;
    EXPECT_FALSE(run_keys({}, [] { input::verify_transit(); }));
    EXPECT_EQ(event_clock_of(core::record), event_clock_of(before));
    EXPECT_EQ(core::record.event_zone, before.event_zone);
    EXPECT_EQ(core::record.event_gmt_offset, before.event_gmt_offset);
    EXPECT_EQ(core::record.moment_done[1], before.moment_done[1]);
}

// A date that does not exist is refused on the moment screens too, and the
// stored moment keeps its date.
TEST_F(FormsTest, MomentDateMustExist) {
    load_transit_fixture();
    // The digits stand for February 30, 2001. Enter is refused with one alarm, the field isn't
    // left, and so the prompt for the date is still there at the end.
    EXPECT_FALSE(run_keys(keys_of("02302001") + std::vector<uint16_t>{screen::kKeyEnter},
                          [] { input::verify_transit(); }));
    EXPECT_EQ(error_alarms(), 1u);
    EXPECT_EQ(core::record.event_year, kFixtureEventYear);
    EXPECT_EQ(core::record.event_month, kFixtureEventMonth);
    EXPECT_EQ(core::record.event_day, kFixtureEventDay);
    EXPECT_EQ(text_at(17, 9), "Type the Transit date");
}

}  // namespace
