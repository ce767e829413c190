// A core file may be damaged or crafted: every value the screens index with
// is bounded, and the screens still say something sensible.
#include "tests/display/display_test_support.h"

namespace {

TEST_F(DisplayTest, OutOfRangeRecordValuesStayWithinTheTables) {
    load(Fixture::kTransit);
    core::record.current_slot = 7;
    core::record.body_count = 300;
    core::record.switched_view = 5;
    core::record.midpoints_view = -2;
    run_until_waiting({'N', screen::kKeyEnter});
    EXPECT_EQ(trimmed_text(18, 6), "Displaying Natal Aspects to Natal SUN");
    EXPECT_EQ(row_text(12, 44, 10), "FORTUNE   ");  // the table stops after body 16
    EXPECT_EQ(row_text(13, 44, 30), std::string(30, ' '));

    core::record.body_count = -4;
    run_until_waiting({'T', screen::kKeyEnter, 'S'});
    EXPECT_EQ(core::record.switched_view, 1);
    EXPECT_EQ(trimmed_text(18, 6), "Displaying Natal Aspects to Transit SUN");
    EXPECT_EQ(row_text(6, 10, 60), std::string(60, ' '));
    EXPECT_EQ(take_alarms(), 0);
}

}  // namespace
