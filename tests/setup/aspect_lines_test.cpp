/*
 * Drives ORBS and FORTUNE lines through the command file code and checks what they leave in a core
 * record. The single-line tests start from a record whose cached stages are marked as done, so a
 * flag back at 0 shows that a line changed a value and a flag still at 1 shows that it did not.
 * The last test sends a whole file through apply_command_file, then hands the refusals it
 * collected to log_refused_lines and compares the log byte for byte.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/command_file.h"
#include "core/core_file.h"
#include "core/core_record.h"
#include "setup/command_errors.h"
#include "tests/support/scratch_directory.h"

namespace {

// The defaulted comparison needs the three orbs to agree, so one EXPECT_EQ covers a whole kind.
struct Orbs {
    int orb_1, orb_2, orb_3;
    bool operator==(const Orbs&) const = default;
};

Orbs orbs_of(const core::CoreRecord& record, int kind) {
    const core::AspectKind& k = record.aspect_kinds[kind];
    return {k.orb_1, k.orb_2, k.orb_3};
}

// The default record with its done flags raised, as after a finished calculation. Without them a
// cleared cache could not be told from one that was never filled.
core::CoreRecord calculated_record() {
    core::CoreRecord record;
    core::build_default_record(record);
    for (int slot = 0; slot < core::kSlotCount; ++slot) {
        record.moment_done[slot] = 1;
        record.positions_done[slot] = 1;
        record.analysis_done[slot] = 1;
    }
    return record;
}

// True only when every flag in every slot is 0. A false result therefore proves that at least one
// flag survived, not that they all did.
bool stage_flags_cleared(const core::CoreRecord& record) {
    for (int slot = 0; slot < core::kSlotCount; ++slot)
        if (record.moment_done[slot] != 0 || record.positions_done[slot] != 0 ||
            record.analysis_done[slot] != 0)
            return false;
    return true;
}

constexpr int kCon = 0, kOpp = 1, kSqr = 3, kSxt = 4;

// The first ORBS line gives every kind its natal orb for all pairs; a line
// sets its kind's three orbs, the ones not given following the natal one.
TEST(OrbsLine, SetsTheOrbsOfItsKindAndTheModeByPair) {
    struct Case {
        const char* line;
        int kind;
        Orbs orbs;
    };
    // In "orbs = sqr, 7, 2" the missing third orb becomes 7, the first value, not the 2 before it.
    // The OPP line uses both ends of the range 0 to 15 and shows that a written 0 is a value, not
    // a missing orb.
    const Case cases[] = {
        {"ORBS=CON,8,3,6", kCon, {8, 3, 6}},
        {"orbs = sqr, 7, 2", kSqr, {7, 2, 7}},
        {"ORBS=SXT,5", kSxt, {5, 5, 5}},
        {"ORBS=OPP,0,15,0\r\n", kOpp, {0, 15, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        core::CoreRecord record = calculated_record();
        // The start mode must differ from kOrbsByPair, or the check after the line would prove
        // nothing.
        ASSERT_EQ(record.orb_mode, 0);
        core::apply_command_line(record, c.line);
        EXPECT_EQ(record.orb_mode, core::kOrbsByPair);
        EXPECT_EQ(orbs_of(record, c.kind), c.orbs);
        for (int k = 0; k < core::kAspectKindSlots; ++k) {
            if (k == c.kind) continue;
            // The natal orb is read from the record after the line, so this checks that the second
            // and third orbs were filled from the first, whatever the default is.
            const int natal = record.aspect_kinds[k].orb_1;
            EXPECT_EQ(orbs_of(record, k), (Orbs{natal, natal, natal})) << k;
        }
        EXPECT_TRUE(stage_flags_cleared(record));
    }
}

TEST(OrbsLine, LaterLinesKeepWhatEarlierOnesSet) {
    core::CoreRecord record = calculated_record();
    core::apply_command_line(record, "ORBS=CON,8,3,6");
    // The mode is already by pair here, so the filling from the natal orb must not run again: it
    // would turn CON from 8, 3, 6 into 8, 8, 8.
    core::apply_command_line(record, "ORBS=SQR,7,2");
    EXPECT_EQ(orbs_of(record, kCon), (Orbs{8, 3, 6}));
    EXPECT_EQ(orbs_of(record, kSqr), (Orbs{7, 2, 7}));
    // The same lines at the next start change nothing, so nothing is recalculated.
    for (int slot = 0; slot < core::kSlotCount; ++slot) record.moment_done[slot] = 1;
    const core::CoreRecord before = record;
    core::apply_command_line(record, "ORBS=CON,8,3,6");
    core::apply_command_line(record, "ORBS=SQR,7,2");
    EXPECT_EQ(std::memcmp(&before, &record, sizeof record), 0);
}

TEST(OrbsLine, ABadLineChangesNothing) {
    // Several of these begin well, such as "ORBS=CON,8,3,6,9" with one orb too many and the last
    // with a number too big for an int. Nothing may be stored until the whole line has been
    // accepted.
    const char* const lines[] = {
        "ORBS=XYZ,8",       "ORBS=CON,16",      "ORBS=CON,8,3,6,9", "ORBS=CON",
        "ORBS=CON,",        "ORBS=CON,-3",      "ORBS=CON,8x",      "ORBS=CON;8",
        "ORBS CON,8",       "ORBS=,8",          "ORBS=CON,8,99999999999",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        core::CoreRecord record = calculated_record();
        const core::CoreRecord before = record;
        core::apply_command_line(record, line);
        EXPECT_EQ(std::memcmp(&before, &record, sizeof record), 0);
    }
}

TEST(FortuneLine, SetsDayOrSectAndRecalculatesOnAChange) {
    core::CoreRecord record = calculated_record();
    // DAY is what the default record already holds, so the flags must stay up.
    core::apply_command_line(record, "FORTUNE=DAY");
    EXPECT_EQ(record.fortune_mode, core::kFortuneByDay);
    EXPECT_FALSE(stage_flags_cleared(record)) << "no change, nothing to recalculate";
    core::apply_command_line(record, "fortune = sect\r\n");
    EXPECT_EQ(record.fortune_mode, core::kFortuneBySect);
    EXPECT_TRUE(stage_flags_cleared(record));
    for (const char* line : {"FORTUNE=NIGHT", "FORTUNE", "FORTUNE=DAY,SECT", "FORTUNE DAY"}) {
        // Each line gets its own copy in SECT mode, so "FORTUNE=DAY,SECT" read as plain DAY would
        // show.
        core::CoreRecord kept = record;
        core::apply_command_line(kept, line);
        EXPECT_EQ(kept.fortune_mode, core::kFortuneBySect) << line;
    }
}

using RefusedLines = ScratchDirectory;

std::string file_text(const char* name) {
    // Binary mode keeps each \r\n as stored. A file that cannot be opened gives an empty string.
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Setup shows nothing, so a refused line is told in the error log with its
// line number; a long line's pieces count as the one line.
TEST_F(RefusedLines, AreLoggedWithTheirLineNumbers) {
    std::ofstream("VORNEL.CMD", std::ios::binary)
        << "COLOR\r\n"
        << "ORBS=XYZ,8\r\n"
        << std::string(79, ' ') << "ORBS=CON,16\n"
        << "ORBS=SQR,7,2\n"
        << "FORTUNE=NIGHT";
    core::CoreRecord record = calculated_record();
    std::vector<std::string> refused;
    const std::vector<std::string> changed =
        core::apply_command_file(record, "VORNEL.CMD", &refused);
    EXPECT_EQ(changed, (std::vector<std::string>{"COLOR", "ORBS"}));
    EXPECT_EQ(refused, (std::vector<std::string>{
                           "line 2: ORBS=XYZ,8: unknown aspect kind",
                           "line 3: ORBS=CON,16: orb outside 0-15",
                           "line 5: FORTUNE=NIGHT: expected FORTUNE=DAY or FORTUNE=SECT",
                       }));
    EXPECT_EQ(orbs_of(record, kSqr), (Orbs{7, 2, 7}));

    // The old text has no line end, which shows that log entries begin with a line break instead
    // of ending with one.
    std::ofstream("VORNEL.ERR", std::ios::binary) << "\r\nearlier";
    setup::log_refused_lines(refused);
    // An empty list must not even write the NEW RUN heading, so the log below holds it once.
    setup::log_refused_lines({});
    EXPECT_EQ(file_text("VORNEL.ERR"),
              "\r\nearlier\r\n<---NEW RUN--->"
              "\r\nVORNEL.CMD line 2: ORBS=XYZ,8: unknown aspect kind"
              "\r\nVORNEL.CMD line 3: ORBS=CON,16: orb outside 0-15"
              "\r\nVORNEL.CMD line 5: FORTUNE=NIGHT: expected FORTUNE=DAY or FORTUNE=SECT");
}

}  // namespace
