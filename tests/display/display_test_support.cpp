/*
 * Implements the helpers that the display tests share. SetUp prepares the scratch directory, the
 * headless terminal and the exit trap; load then fills the global record, and one of the run
 * functions queues keys and drives the display program. Record and screen keep their state after a
 * run, so a test can inspect them or run again. The text helpers read the screen back or build the
 * line it should show.
 */
#include "tests/display/display_test_support.h"
#include "ephem/driver.h"

#include <cstdio>

#include "ephem/angles.h"
#include "ephem/text_format.h"
#include "frame/frame_progress.h"
#include "tests/support/chart_fixtures.h"

void DisplayTest::SetUp() {
    ScratchDirectory::SetUp();
    screen::headless_begin();
    frame::install_screen_progress();
    core::set_exit_trap(true);
    frame::running_program = &display::program_hooks;
}

std::string fixture_name(Fixture fixture) {
    // Indexed by the enum's value, so the order must follow the order of Fixture.
    constexpr const char* kNames[] = {"Natal", "Transit", "Progressed", "SolarArc", "Comparative"};
    return kNames[static_cast<int>(fixture)];
}

void DisplayTest::load(Fixture fixture) {
    switch (fixture) {
        case Fixture::kNatal:
            load_natal_fixture();
            break;
        case Fixture::kTransit:
            load_transit_fixture();
            break;
        case Fixture::kProgressed:
            load_progressed_fixture(0);
            break;
        case Fixture::kSolarArc:
            load_progressed_fixture(1);
            break;
        case Fixture::kComparative:
            load_comparative_fixture();
            break;
    }
    // Set after the fixture so that these colours replace its own. They differ from one another,
    // so an attribute read from the screen identifies its category.
    const uint8_t colours[core::kColourCategories] = {
        kTestBackground, kTestBoxes, kTestNormal, kTestHighlight,
        kTestSelected,   kTestError, 0x71,        0x30};
    for (int category = 0; category < core::kColourCategories; ++category) {
        core::record.colours[category] = colours[category];
    }
}

void DisplayTest::run_until_waiting(const std::vector<uint16_t>& keys) {
    screen::headless_push_keys(keys);
    // Running out of keys is the expected end; a run that returns normally fails the test.
    EXPECT_THROW(display::run(0, nullptr), screen::KeysExhausted);
}

int DisplayTest::run_until_exit(const std::vector<uint16_t>& keys) {
    screen::headless_push_keys(keys);
    try {
        display::run(0, nullptr);
    } catch (const core::ProcessExit& exit) {
        return exit.code;
    }
    ADD_FAILURE() << "the display program did not end the process";
    return -1;
}

int take_alarms() {
    std::vector<screen::Beep>& beeps = screen::headless_beeps();
    int alarms = 0;
    // Beeps are taken in pairs: 1200, 650, 1200, 650 counts as two alarms. A single beep left at
    // the end fails the check.
    for (std::size_t i = 0; i < beeps.size(); i += 2) {
        bool error_alarm = i + 1 < beeps.size() && beeps[i].frequency == 1200 &&
                           beeps[i].duration == 10 && beeps[i + 1].frequency == 650 &&
                           beeps[i + 1].duration == 10;
        EXPECT_TRUE(error_alarm) << "beep " << i << " is not part of an error alarm";
        ++alarms;
    }
    beeps.clear();
    return alarms;
}

std::string row_text(int row, int column, int count) {
    return screen::headless_text(row, column, count);
}

std::string trimmed_text(int row, int column) {
    std::string text = screen::headless_text(row, column, kLastWorkColumn - column + 1);
    // On a blank row find_last_not_of returns npos, and adding 1 wraps it to 0, so the whole text
    // is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string longitude_text(double radians, int16_t retrograde) {
    char text[16];
    ephem::format_longitude(ephem::rad_to_deg(radians), text, retrograde);
    return text;
}

std::string expected_body_line(int16_t slot, int16_t body) {
    static const char* const elements[] = {"FIRE ", "EARTH", "AIR  ", "WATER"};
    static const char* const qualities[] = {"CARDINAL", "FIXED   ", "MUTABLE "};
    static const char* const house_kinds[] = {"ANGULAR  ", "SUCCEDENT", "CADENT   "};
    const core::BodyRecord record = core::record.bodies[slot][body];
    char position[16];
    int16_t sign = ephem::format_longitude(ephem::rad_to_deg(record.longitude), position,
                                           record.travel < 0.0 ? 1 : 0);
    char line[96];
    // Sign and house count from 0. Sign 4, Leo, gives 4 % 4 = 0, FIRE, and 4 % 3 = 1, FIXED; house
    // 9 prints as 10 and gives 9 % 3 = 0, ANGULAR. The body must have a house, since a negative
    // one has no entry in the table.
    std::snprintf(line, sizeof line, "%s at %s (%s %s) in house %2d (%s)",
                  ephem::record_body_name(body), position, elements[sign % 4], qualities[sign % 3],
                  record.house + 1, house_kinds[record.house % 3]);
    return line;
}
