/*
 * Checks how command lines are scanned, matched and stored, and how the command file is read and
 * cut into lines. Line tests call apply_command_line on a prepared record; file tests write
 * VORNEL.CMD in a scratch directory and go through apply_command_file. The settings that affect
 * the calculation are tested with the done flags raised, because a changed value must clear them
 * and an unchanged one must leave them. Further tests cover a missing file, a file that is not a
 * regular one and the 64 KB limit.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "core/chart_settings.h"
#include "core/colour_sets.h"
#include "core/command_file.h"
#include "core/core_file.h"
#include "core/core_record.h"
#include "tests/support/scratch_directory.h"

namespace {

using Codes = std::vector<int>;

// Up to the terminator.
Codes codes_of(const uint8_t (&field)[9]) {
    // The bound of 9 ends the loop even when the field holds no zero, so a full field is not read
    // past its end.
    Codes codes;
    for (int i = 0; i < 9 && field[i] != 0; ++i) codes.push_back(field[i]);
    return codes;
}

void set_codes(uint8_t (&field)[9], const Codes& codes) {
    // Clearing first supplies the terminator and removes longer old codes. The caller may pass at
    // most 8 codes for a zero to remain at the end, and nothing here checks that.
    std::memset(field, 0, sizeof field);
    for (std::size_t i = 0; i < codes.size(); ++i) field[i] = static_cast<uint8_t>(codes[i]);
}

// A record whose every field the command file can set differs from what
// each keyword would store.
core::CoreRecord starting_record() {
    core::CoreRecord record;
    core::build_default_record(record);
    set_codes(record.printer_on_codes, {9, 9});
    set_codes(record.printer_off_codes, {8});
    std::memcpy(record.colours, core::kColourSet, sizeof core::kColourSet);
    // Entry 0 is the mark by which expect_record later tells that the colours were left alone.
    record.colours[0] = 0x42;
    // The default is 3 years, so 4 also shows when a line falls back to the default instead of
    // keeping the stored value.
    record.years = 4;
    return record;
}

enum class Colours { kUnchanged, kColour, kMonochrome };

// The complete expected state after a line, with the fields its keyword must leave alone, so a
// side effect on another setting fails as well.
struct LineCase {
    const char* line;
    Codes on;
    Codes off;
    int years;
    Colours colours;
    int debug_dumps;
};

void expect_record(const core::CoreRecord& record, const LineCase& c) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(codes_of(record.printer_on_codes), c.on);
    EXPECT_EQ(codes_of(record.printer_off_codes), c.off);
    EXPECT_EQ(record.years, c.years);
    EXPECT_EQ(record.debug_dumps, c.debug_dumps);
    // No set belongs to kUnchanged, so the null pointer selects the check of the mark in entry 0
    // in place of a comparison of the whole set.
    const int16_t* expected = c.colours == Colours::kColour       ? core::kColourSet
                              : c.colours == Colours::kMonochrome ? core::kMonochromeSet
                                                                  : nullptr;
    if (expected == nullptr)
        EXPECT_EQ(record.colours[0], 0x42);
    else
        EXPECT_EQ(std::memcmp(record.colours, expected, sizeof core::kColourSet), 0);
}

// Blanks are dropped inside a word as well, so "printer on=5" sets the codes, while "PRINTERON 27"
// reads as the single word PRINTERON27 and matches no keyword. "YEARS 2" fails in the same way. A
// line that starts with "=" or another character outside letters and digits has an empty keyword
// and does nothing.
TEST(CommandLine, EachLineSetsWhatItsKeywordSays) {
    const Codes on{9, 9}, off{8};
    const Colours keep = Colours::kUnchanged;
    // Printer codes run from 1 to 127: of "0,127,128" just 127 stays, since a 0 would end the
    // stored list. In "27,x,18" the x is dropped and the list goes on, but the semicolon in
    // "27;18" ends it. Of nine codes the first eight are kept, leaving the ninth byte for the
    // terminator. "PRINTERON=" empties the list. YEARS=6 and YEARS=0 are out of range and keep 4.
    // The monochrome keyword ignores what follows the equals sign.
    const LineCase cases[] = {
        {"printeron = 27, 69", {27, 69}, off, 4, keep, 0},
        {"PRINTEROFF=27,300,18", on, {27, 18}, 4, keep, 0},
        {"PRINTEROFF=1,2,3,4,5,6,7,8,9", on, {1, 2, 3, 4, 5, 6, 7, 8}, 4, keep, 0},
        {"PRINTERON=0,127,128", {127}, off, 4, keep, 0},
        {"PRINTERON=27,x,18", {27, 18}, off, 4, keep, 0},
        {"PRINTERON=27;18", {27}, off, 4, keep, 0},
        {"PRINTERON=99999999999999999999,5", {5}, off, 4, keep, 0},
        {"PRINTERON 27", on, off, 4, keep, 0},
        {"PRINTERON=", {}, off, 4, keep, 0},
        {"PRINTERON=\r\n", {}, off, 4, keep, 0},
        {"printer on=5", {5}, off, 4, keep, 0},
        {"YEARS=6", on, off, 4, keep, 0},
        {"YEARS=0", on, off, 4, keep, 0},
        {"YEARS = 2", on, off, 2, keep, 0},
        {"years=5\r\n", on, off, 5, keep, 0},
        {"YEARS 2", on, off, 4, keep, 0},
        {"COLOR", on, off, 4, Colours::kColour, 0},
        {"Mono", on, off, 4, Colours::kMonochrome, 0},
        {"MONOCHROME = anything", on, off, 4, Colours::kMonochrome, 0},
        {"MONOCHROMEX", on, off, 4, keep, 0},
        {"BRAMBEX", on, off, 4, keep, 1},
        {"", on, off, 4, keep, 0},
        {"=PRINTERON=1", on, off, 4, keep, 0},
        {"\xC7PRINTERON=1", on, off, 4, keep, 0},
    };
    for (const LineCase& c : cases) {
        core::CoreRecord record = starting_record();
        core::apply_command_line(record, c.line);
        expect_record(record, c);
    }
}

TEST(CommandLine, ProgressionYearLineSetsTheYearAndAChangeDropsTheCachedCharts) {
    const struct {
        const char* line;
        // The value before the line. The stored 9 is neither of the two named years, and JULIAN
        // must replace it and count as a change.
        int16_t stored;
        int16_t expected;
    } cases[] = {
        {"PROGYEAR=TROPICAL", core::kJulianProgressionYear, core::kTropicalProgressionYear},
        {"progyear = tropical\r\n", core::kJulianProgressionYear, core::kTropicalProgressionYear},
        {"PROGYEAR=JULIAN", core::kTropicalProgressionYear, core::kJulianProgressionYear},
        {"PROGYEAR=JULIAN", core::kJulianProgressionYear, core::kJulianProgressionYear},
        {"PROGYEAR=TROPIC", core::kJulianProgressionYear, core::kJulianProgressionYear},
        {"PROGYEAR:TROPICAL", core::kJulianProgressionYear, core::kJulianProgressionYear},
        {"PROGYEAR=JULIAN", 9, core::kJulianProgressionYear},
    };
    for (const auto& c : cases) {
        core::CoreRecord record = starting_record();
        record.progression_year = c.stored;
        for (int slot = 0; slot < core::kSlotCount; ++slot)
            record.moment_done[slot] = record.positions_done[slot] = record.analysis_done[slot] = 1;
        // The keyword is returned even for TROPIC, which is no known value, and for a year that
        // was already set. The result tells which keyword the line had, not that the record
        // changed.
        EXPECT_STREQ(core::apply_command_line(record, c.line), "PROGYEAR") << c.line;
        EXPECT_EQ(record.progression_year, c.expected) << c.line;
        // Equal values before and after mean that the cached charts still fit, so the flags stay
        // 1; a new year length must set them to 0.
        const int16_t kept = c.stored == c.expected ? 1 : 0;
        for (int slot = 0; slot < core::kSlotCount; ++slot) {
            EXPECT_EQ(record.moment_done[slot], kept) << c.line;
            EXPECT_EQ(record.analysis_done[slot], kept) << c.line;
        }
    }
}

// These are the rules the keyword and value tests rest on: blanks are skipped, letters are raised
// to capitals and the first other character ends the token.
TEST(CommandLine, ScannerSkipsBlanksAndStopsAtOtherCharacters) {
    struct Case {
        const char* line;
        std::size_t position;
        const char* token;
        // Counted from the start position, blanks included: "printer on = 27" uses 11 characters
        // up to the equals sign, and "= 2 7," from position 1 uses 4 up to the comma.
        std::size_t consumed;
        int number;
    };
    const Case cases[] = {
        {"printer on = 27", 0, "PRINTERON", 11, 0},
        {"= 2 7,", 1, "27", 4, 27},
        {"12ab", 0, "12AB", 4, 12},
        {"ab12", 0, "AB12", 4, 0},
        {"-5", 0, "", 0, 0},
        {"\t\v\f\r\n", 0, "", 5, 0},
    };
    for (const Case& c : cases) {
        std::string token;
        EXPECT_EQ(core::scan_token(c.line, c.position, token), c.consumed) << c.line;
        EXPECT_EQ(token, c.token) << c.line;
        // Only leading digits count: 12AB gives 12, AB12 gives 0. An empty token also gives 0, so
        // a caller cannot tell it from a written zero.
        EXPECT_EQ(core::token_number(token), c.number) << c.line;
    }
}

using CommandFile = ScratchDirectory;

TEST_F(CommandFile, LinesEndInCrLfOrLfAndLongLinesComeInPieces) {
    std::ofstream file("VORNEL.CMD", std::ios::binary);
    file << "COLOR\r\n"
         << "YEARS=5\n"
         << std::string(79, 'x') << "BRAMBEX\r\n"    // the second piece is a line of its own
         << std::string(78, ' ') << "PRINTERON=1\n"  // cut after "P": neither piece is a keyword
         << "PRINTEROFF=7";                          // last line without a line end
    // The text may still be in the stream's buffer, so the file has to be closed before it is
    // read.
    file.close();
    core::CoreRecord record = starting_record();
    // The file was written as VORNEL.CMD, so the lookup has to find it whatever the case of the
    // name.
    core::apply_command_file(record, "vornel.cmd");
    // The on codes stay 9, 9 because PRINTERON was cut in two, BRAMBEX counts because it starts a
    // piece, and the 7 shows that a last line without a line end is still applied.
    expect_record(record, {"file", {9, 9}, {7}, 5, Colours::kColour, 1});
}

TEST_F(CommandFile, AMissingFileChangesNothing) {
    core::CoreRecord record = starting_record();
    const core::CoreRecord before = record;
    core::apply_command_file(record, "VORNEL.CMD");
    EXPECT_EQ(std::memcmp(&record, &before, sizeof before), 0);
}

// Nothing but a regular file is read: a FIFO would wait at its opening for
// a writer that never comes, a device would never end.
TEST_F(CommandFile, OnlyARegularFileIsRead) {
    // No writer ever opens this FIFO, so a plain blocking open for reading would not return.
    ASSERT_EQ(mkfifo("VORNEL.CMD", 0644), 0);
    core::CoreRecord record = starting_record();
    const core::CoreRecord before = record;
    // Reading runs on a second thread so that a blocked open becomes a failure after ten seconds
    // and does not hang the test run.
    auto reading =
        std::async(std::launch::async, [&] { core::apply_command_file(record, "VORNEL.CMD"); });
    if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Let the waiting open go, so the test ends with its failure.
        std::ofstream("VORNEL.CMD") << "";
        // The thread holds record by reference, so it must end before FAIL leaves this function.
        reading.wait();
        FAIL() << "a FIFO as the command file held setup at its opening";
    }
    EXPECT_EQ(std::memcmp(&record, &before, sizeof before), 0);

    // The FIFO's name must be free before the link can be made. The link leads to a device, so the
    // file type that counts is that of the target, not of the link.
    ASSERT_EQ(std::remove("VORNEL.CMD"), 0);
    ASSERT_EQ(symlink("/dev/zero", "VORNEL.CMD"), 0);
    core::apply_command_file(record, "VORNEL.CMD");
    EXPECT_EQ(std::memcmp(&record, &before, sizeof before), 0);
}

TEST_F(CommandFile, OnlyTheFirst64KbAreRead) {
    constexpr std::size_t kLimit = 64 * 1024;
    // Each filler line is 64 bytes of blanks and a line end. The loop stops after 1023 of them, at
    // 65472 bytes, which leaves room for the 8 bytes of the YEARS line.
    const std::string filler_line = std::string(63, ' ') + "\n";
    std::string text;
    while (text.size() + filler_line.size() <= kLimit - 8) text += filler_line;
    text += "YEARS=2\n";  // ends within the first 64 KB
    // YEARS ends at byte 65480 and 56 blanks fill up to 65536. The line end added next is the
    // first byte past the limit, so COLOR and BRAMBEX must have no effect.
    text.resize(kLimit, ' ');
    text += "\nCOLOR\nBRAMBEX\n";
    std::ofstream("VORNEL.CMD", std::ios::binary) << text;

    core::CoreRecord record = starting_record();
    core::apply_command_file(record, "VORNEL.CMD");
    expect_record(record, {"file", {9, 9}, {8}, 2, Colours::kUnchanged, 0});
}

// The calculation settings of the command file: each names one value of
// its table (blanks dropped); a change drops the cached calculation of both
// slots, the same value or an unknown name keeps it.
TEST(CommandLine, SettingLinesChooseByNameAndDropTheCacheOnAChange) {
    const struct {
        const char* line;
        // A pointer to member lets one table and one loop test three different fields.
        int16_t core::CoreRecord::*field;
        int16_t stored;
        // "whole sign" loses its blank and gives 3 like WHOLESIGN, while the shortened WHOLE
        // matches no name and keeps the stored 1. FAGAN/BRADLEY gives the same 0 as FAGAN.
        int16_t expected;
        bool cache_dropped;
    } cases[] = {
        {"HOUSES=WHOLESIGN", &core::CoreRecord::house_system, 0, 3, true},
        {"houses = whole sign", &core::CoreRecord::house_system, 0, 3, true},
        {"HOUSES=PORPHYRY", &core::CoreRecord::house_system, 0, 4, true},
        {"HOUSES=REGIOMONTANUS", &core::CoreRecord::house_system, 0, 5, true},
        {"HOUSES=CAMPANUS", &core::CoreRecord::house_system, 0, 6, true},
        {"HOUSES=ALCABITIUS", &core::CoreRecord::house_system, 0, 7, true},
        {"HOUSES=TOPOCENTRIC", &core::CoreRecord::house_system, 0, 8, true},
        {"HOUSES=MERIDIAN", &core::CoreRecord::house_system, 0, 9, true},
        {"HOUSES=KOCH", &core::CoreRecord::house_system, 9, 0, true},
        {"HOUSES=PLACIDUS", &core::CoreRecord::house_system, 0, 1, true},
        {"HOUSES=EQUAL", &core::CoreRecord::house_system, 0, 2, true},
        {"HOUSES=EQUAL", &core::CoreRecord::house_system, 2, 2, false},
        {"HOUSES=WHOLE", &core::CoreRecord::house_system, 1, 1, false},
        {"HOUSES PORPHYRY", &core::CoreRecord::house_system, 1, 1, false},
        {"HOUSES=", &core::CoreRecord::house_system, 1, 1, false},
        {"AYANAMSA=LAHIRI", &core::CoreRecord::ayanamsa, 0, 1, true},
        {"ayanamsa = raman", &core::CoreRecord::ayanamsa, 0, 2, true},
        {"AYANAMSA=KRISHNAMURTI", &core::CoreRecord::ayanamsa, 0, 3, true},
        {"AYANAMSA=FAGAN", &core::CoreRecord::ayanamsa, 3, 0, true},
        {"AYANAMSA=FAGAN", &core::CoreRecord::ayanamsa, 0, 0, false},
        {"AYANAMSA=FAGAN/BRADLEY", &core::CoreRecord::ayanamsa, 2, 0, true},
        {"AYANAMSA=KP", &core::CoreRecord::ayanamsa, 2, 2, false},
        {"NODE=TRUE", &core::CoreRecord::node_kind, 0, 1, true},
        {"node = mean", &core::CoreRecord::node_kind, 1, 0, true},
        {"NODE=TRUE", &core::CoreRecord::node_kind, 1, 1, false},
        {"NODE=OSCULATING", &core::CoreRecord::node_kind, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        core::CoreRecord record = starting_record();
        record.*c.field = c.stored;
        for (int slot = 0; slot < core::kSlotCount; ++slot) {
            record.moment_done[slot] = 1;
            record.positions_done[slot] = 1;
            record.analysis_done[slot] = 1;
        }
        core::apply_command_line(record, c.line);
        EXPECT_EQ(record.*c.field, c.expected);
        // All three stages rest on these settings, so they are dropped together in both slots or
        // not at all.
        const int16_t kept = c.cache_dropped ? 0 : 1;
        for (int slot = 0; slot < core::kSlotCount; ++slot) {
            EXPECT_EQ(record.moment_done[slot], kept);
            EXPECT_EQ(record.positions_done[slot], kept);
            EXPECT_EQ(record.analysis_done[slot], kept);
        }
    }
}

}  // namespace

namespace {

// POINTS chooses the extra points and makes the body count 17 plus them;
// a change drops the cached charts, a line of another form is refused and
// changes nothing.
TEST_F(CommandFile, PointsLineChoosesTheExtraPointsAndTheBodyCount) {
    const struct {
        const char* line;
        int16_t stored;
        // CHIRON adds 1 and LILITH adds 2, so both give 3 in either order. The body count adds the
        // number of points, not this value: 3 gives 17 + 2 = 19, and LILITH alone gives 18.
        int16_t points;
        int16_t body_count;
        bool cache_dropped;
        // One unknown name refuses the whole line, so "CHIRON,VESTA" does not even keep CHIRON.
        // "POINTS CHIRON" is not refused: without the equals sign it holds no known keyword and is
        // passed over.
        bool refused;
    } cases[] = {
        {"POINTS=CHIRON,LILITH", 0, 3, 19, true, false},
        {"points = lilith , chiron\r\n", 0, 3, 19, true, false},
        {"POINTS=CHIRON", 0, 1, 18, true, false},
        {"POINTS=LILITH", 3, 2, 18, true, false},
        {"POINTS=NONE", 3, 0, 17, true, false},
        {"POINTS=CHIRON", 1, 1, 18, false, false},
        {"POINTS=CHIRON,VESTA", 0, 0, 17, false, true},
        {"POINTS=", 2, 2, 18, false, true},
        {"POINTS=CHIRON;LILITH", 0, 0, 17, false, true},
        {"POINTS CHIRON", 0, 0, 17, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        core::CoreRecord record = starting_record();
        // Sets the points and the body count together, so the start state is consistent. The flags
        // are raised afterwards, which makes them 1 whatever this call does to them.
        core::choose_extra_points(record, c.stored);
        for (int slot = 0; slot < core::kSlotCount; ++slot) {
            record.moment_done[slot] = 1;
            record.positions_done[slot] = 1;
            record.analysis_done[slot] = 1;
        }
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the read, and opening it again replaces the file of the case before.
        std::ofstream("VORNEL.CMD") << c.line << "\n";
        std::vector<std::string> refused;
        core::apply_command_file(record, "VORNEL.CMD", &refused);
        EXPECT_EQ(record.extra_points, c.points);
        EXPECT_EQ(record.body_count, c.body_count);
        EXPECT_EQ(refused.size(), c.refused ? 1u : 0u);
        const int16_t kept = c.cache_dropped ? 0 : 1;
        for (int slot = 0; slot < core::kSlotCount; ++slot) {
            EXPECT_EQ(record.moment_done[slot], kept);
            EXPECT_EQ(record.analysis_done[slot], kept);
        }
    }
}

}  // namespace
