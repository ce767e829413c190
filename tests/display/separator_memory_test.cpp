/*
 * Makes a nothrow array allocation fail while the display program runs and checks the fatal error
 * page and the exit code.
 */
#include <new>

#include "tests/display/display_test_support.h"

// Lets a test make the separator line's memory request fail; everything else
// allocates as usual.
static bool fail_nothrow_arrays = false;

// This replaces the operator for the whole test binary, so with the flag off it must behave as
// usual, giving null where the throwing form throws.
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (fail_nothrow_arrays) return nullptr;
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

TEST_F(DisplayTest, SeparatorMemoryFailureIsFatal) {
    load(Fixture::kNatal);
    fail_nothrow_arrays = true;
    int code = -1;
    try {
        display::run(0, nullptr);
    } catch (const core::ProcessExit& exit) {
        code = exit.code;
    }
    // Reset before the checks, because the flag would also fail requests made by later code.
    fail_nothrow_arrays = false;
    EXPECT_EQ(code, 0);
    std::string page;
    for (int row = 1; row <= screen::kScreenRows; ++row) page += screen::headless_row(row) + "\n";
    EXPECT_NE(page.find("FATAL ERROR: MALLOC FAILURE"), std::string::npos) << page;
    EXPECT_NE(page.find("File display line 64"), std::string::npos) << page;
    EXPECT_FALSE(std::filesystem::exists("VORNEL.COR"));
}

}  // namespace
