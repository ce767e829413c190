#include <gtest/gtest.h>

#include "screen/headless.h"
#include "screen/terminal.h"
#include "screen/video.h"

namespace {

class Keyboard : public ::testing::Test {
  protected:
    void SetUp() override { headless_begin(); }
};

TEST_F(Keyboard, KeysComeInOrderAndAnEmptyQueueEndsTheWait) {
    EXPECT_FALSE(key_waiting());
    headless_push_keys({kKeyF3, 'a'});
    headless_push_text("Y\r");
    EXPECT_TRUE(key_waiting());
    EXPECT_TRUE(key_waiting());  // a test consumes nothing
    EXPECT_EQ(read_key(), kKeyF3);
    EXPECT_EQ(read_key(), 'a');
    EXPECT_EQ(read_key(), 'Y');
    EXPECT_EQ(read_key(), '\r');
    EXPECT_EQ(headless_keys_left(), 0u);
    EXPECT_THROW(read_key(), KeysExhausted);
}

TEST_F(Keyboard, InterruptTakesOnlyTheCtrlCAndLeavesOtherKeysQueued) {
    EXPECT_FALSE(interrupt_pending());
    headless_push_key('a');
    headless_push_interrupt();
    headless_push_key(kKeyEsc);
    EXPECT_TRUE(interrupt_pending());
    EXPECT_FALSE(interrupt_pending());
    EXPECT_EQ(headless_keys_left(), 2u);
    EXPECT_EQ(read_key(), 'a');
    EXPECT_EQ(read_key(), kKeyEsc);

    headless_push_interrupt();  // outside a protected stage it is an ordinary key
    EXPECT_EQ(read_key(), 3);
}

TEST_F(Keyboard, BeepsAndAlarmsAreRecorded) {
    EXPECT_EQ(alarm(0), -1);
    EXPECT_EQ(alarm(1), -1);
    EXPECT_EQ(alarm(7), -1);
    beep(10, 20);
    const auto& beeps = headless_beeps();
    ASSERT_EQ(beeps.size(), 4u);
    const int expected[][2] = {{1200, 10}, {650, 10}, {1000, 20}, {10, 20}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(beeps[i].frequency, expected[i][0]);
        EXPECT_EQ(beeps[i].duration, expected[i][1]);
    }
}

}  // namespace
