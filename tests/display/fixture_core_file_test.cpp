// Writes the core file the end-to-end script starts the launcher with: a
// natal chart, nothing calculated, the display program next. The script
// names the file in VORNEL_DISPLAY_FIXTURE; without it the file goes to the
// test's own directory.
#include <cstdlib>
#include <cstring>

#include "core/core_file.h"
#include "tests/display/display_test_support.h"

namespace {

TEST_F(DisplayTest, WritesTheEndToEndFixture) {
    const char* target = std::getenv("VORNEL_DISPLAY_FIXTURE");
    std::string path = target != nullptr ? target : "VORNEL.COR";
    load(Fixture::kNatal);
    std::strcpy(core::record.next_program, "DISPLAY");
    ASSERT_TRUE(write_core_file(path.c_str(), core::kCoreRecordSize, &core::record));

    core::CoreRecord written{};
    ASSERT_TRUE(core::read_core_file(path.c_str(), core::kCoreRecordSize, &written));
    EXPECT_STREQ(written.next_program, "DISPLAY");
    EXPECT_EQ(written.core_version, core::kCoreVersion);
    EXPECT_EQ(written.slot_valid[0], 1);
    EXPECT_EQ(written.moment_done[0], 0);
}

}  // namespace
