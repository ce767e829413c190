/*
 * Checks that a progress step saves the global record to disk once debug dumps are on, and how its
 * label handling differs from a stage dump's. Each test sets fields in core::record, triggers a
 * dump, then reads the file back into a separate record to compare.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/core_file.h"
#include "core/core_record.h"
#include "ephem/calc_progress.h"
#include "ephem/debug_dump.h"
#include "ephem/stage_abort.h"
#include "tests/ephem/engine_fixture.h"

namespace {

class ProgressDump : public EngineTest {};

TEST_F(ProgressDump, EveryStepRewritesPotatoCorWhenDebugDumpsAreOn) {
    core::record.core_version = core::kCoreVersion;
    // Relies on debug_dumps still being zero and on no earlier POTATO.COR in the working folder.
    ephem::calc_progress_step();
    EXPECT_FALSE(std::filesystem::exists("POTATO.COR"));

    core::record.debug_dumps = 1;
    core::record.calc_status = 11;
    ephem::calc_progress_step();  // even without an open progress line
    core::CoreRecord dumped{};
    ASSERT_TRUE(core::read_core_file("POTATO.COR", core::kCoreRecordSize, &dumped));
    EXPECT_STREQ(dumped.dump_label, "DAZ_IVIDIZ CORE DUMP");
    EXPECT_EQ(dumped.calc_status, 11);

    // A changed status tells a rewritten file from the one left by the previous step.
    core::record.calc_status = 12;
    ephem::calc_progress().begin(2, "Calculating Planets:");
    ephem::calc_progress_step();
    ASSERT_TRUE(core::read_core_file("POTATO.COR", core::kCoreRecordSize, &dumped));
    EXPECT_EQ(dumped.calc_status, 12);
    EXPECT_EQ(screen::headless_text(3, 27, 2), "\x16\x10");
}

// The progress dump copies its label over the old one, as the progress line
// always did; the stage dumps clear the rest of the field.
TEST_F(ProgressDump, OnlyTheStageDumpsClearTheTailOfAnEarlierLongerLabel) {
    core::record.debug_dumps = 1;
    // Stops one byte short of the field, so the check below leaves out the last byte too.
    std::memset(core::record.dump_label, 'x', sizeof core::record.dump_label - 1);
    ephem::calc_progress_step();
    core::CoreRecord dumped{};
    ASSERT_TRUE(core::read_core_file("POTATO.COR", core::kCoreRecordSize, &dumped));
    const std::size_t used = std::strlen("DAZ_IVIDIZ CORE DUMP");
    EXPECT_STREQ(dumped.dump_label, "DAZ_IVIDIZ CORE DUMP");
    // The label fills bytes 0 to 19 and its terminator byte 20, so old text survives from byte 21.
    for (std::size_t i = used + 1; i < sizeof dumped.dump_label - 1; ++i)
        EXPECT_EQ(dumped.dump_label[i], 'x') << "byte " << i;

    ephem::debug_dump("After house calcs", "CUSP.COR");
    ASSERT_TRUE(core::read_core_file("CUSP.COR", core::kCoreRecordSize, &dumped));
    for (std::size_t i = std::strlen("After house calcs"); i < sizeof dumped.dump_label; ++i)
        EXPECT_EQ(dumped.dump_label[i], '\0') << "byte " << i;
}

}  // namespace
