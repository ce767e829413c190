#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/core_file.h"
#include "core/core_record.h"
#include "ephem/driver.h"
#include "tests/ephem/engine_fixture.h"
#include "tests/support/chart_fixtures.h"

namespace {

class ProgressDump : public EngineTest {
  protected:
    static core::CoreRecord dump_of(const char* name) {
        core::CoreRecord dumped{};
        EXPECT_TRUE(core::read_core_file(name, core::kCoreRecordSize, &dumped)) << name;
        return dumped;
    }
};

// Each progress step writes "POTATO.COR" with the record as the stage has
// it then: the houses stage is unfinished (status 5) at its last cusp.
TEST_F(ProgressDump, EveryStepRewritesPotatoCorWhenDebugDumpsAreOn) {
    load_natal_fixture();
    ASSERT_EQ(ephem::calc_houses(0), 1);
    EXPECT_FALSE(std::filesystem::exists("POTATO.COR"));

    core::record.moment_done[0] = 0;
    core::record.debug_dumps = 1;
    ASSERT_EQ(ephem::calc_houses(0), 1);
    const core::CoreRecord dumped = dump_of("POTATO.COR");
    EXPECT_STREQ(dumped.dump_label, "DAZ_IVIDIZ CORE DUMP");
    EXPECT_EQ(dumped.calc_status, ephem::kCalcUnfinished);
    EXPECT_EQ(dumped.moment_done[0], 1);
    EXPECT_EQ(dumped.positions_done[0], 0) << "the flag is set after the last cusp";
}

// The progress dump copies its label over the old one, as the progress line
// always did; the stage dumps clear the rest of the field.
TEST_F(ProgressDump, OnlyTheStageDumpsClearTheTailOfAnEarlierLongerLabel) {
    load_natal_fixture();
    ASSERT_EQ(ephem::calc_chart(0), 1);
    core::record.debug_dumps = 1;
    std::memset(core::record.dump_label, 'x', sizeof core::record.dump_label - 1);
    static ephem::AspectMatrix matrix;
    ASSERT_EQ(ephem::calc_aspect_matrix(core::record.bodies[0], core::record.bodies[0], matrix), 1);
    core::CoreRecord dumped = dump_of("POTATO.COR");
    const std::size_t used = std::strlen("DAZ_IVIDIZ CORE DUMP");
    EXPECT_STREQ(dumped.dump_label, "DAZ_IVIDIZ CORE DUMP");
    EXPECT_EQ(dumped.calc_status, ephem::kCalcUnfinished);
    for (std::size_t i = used + 1; i < sizeof dumped.dump_label - 1; ++i)
        EXPECT_EQ(dumped.dump_label[i], 'x') << "byte " << i;

    std::memset(core::record.dump_label, 'x', sizeof core::record.dump_label - 1);
    core::record.moment_done[0] = 0;
    ASSERT_EQ(ephem::calc_houses(0), 1);
    dumped = dump_of("CUSP.COR");
    for (std::size_t i = std::strlen("After house calcs"); i < sizeof dumped.dump_label; ++i)
        EXPECT_EQ(dumped.dump_label[i], '\0') << "byte " << i;
}

}  // namespace
