/*
 * Drives the headless keyboard and sound: tests queue keys, text or an interrupt, then read them
 * back through the calls the program uses. SetUp() starts a new headless session before each test.
 */
#include <gtest/gtest.h>

#include "screen/headless.h"
#include "screen/terminal.h"
#include "screen/video.h"

namespace {

class Keyboard : public ::testing::Test {
  protected:
    void SetUp() override { screen::headless_begin(); }
};

TEST_F(Keyboard, KeysComeInOrderAndAnEmptyQueueEndsTheWait) {
    EXPECT_FALSE(screen::key_waiting());
    screen::headless_push_keys({screen::kKeyF3, 'a'});
    screen::headless_push_text("Y\r");
    EXPECT_TRUE(screen::key_waiting());
    EXPECT_TRUE(screen::key_waiting());  // a test consumes nothing
    EXPECT_EQ(screen::read_key(), screen::kKeyF3);
    EXPECT_EQ(screen::read_key(), 'a');
    EXPECT_EQ(screen::read_key(), 'Y');
    EXPECT_EQ(screen::read_key(), '\r');
    EXPECT_EQ(screen::headless_keys_left(), 0u);
    // An empty queue throws instead of blocking, so a test that runs out of keys ends rather than
    // hangs.
    EXPECT_THROW(screen::read_key(), screen::KeysExhausted);
}

TEST_F(Keyboard, InterruptTakesOnlyTheCtrlCAndLeavesOtherKeysQueued) {
    EXPECT_FALSE(screen::interrupt_pending());
    screen::headless_push_key('a');
    screen::headless_push_interrupt();
    screen::headless_push_key(screen::kKeyEsc);
    EXPECT_TRUE(screen::interrupt_pending());
    // The first call took the Ctrl+C out from between the two other keys, so the second finds none
    // and both keys stay in order.
    EXPECT_FALSE(screen::interrupt_pending());
    EXPECT_EQ(screen::headless_keys_left(), 2u);
    EXPECT_EQ(screen::read_key(), 'a');
    EXPECT_EQ(screen::read_key(), screen::kKeyEsc);

    screen::headless_push_interrupt();  // outside a protected stage it is an ordinary key
    EXPECT_EQ(screen::read_key(), 3);
}

TEST_F(Keyboard, BeepsAndAlarmsAreRecorded) {
    EXPECT_EQ(screen::sound_alarm(0), -1);
    EXPECT_EQ(screen::sound_alarm(1), -1);
    EXPECT_EQ(screen::sound_alarm(7), -1);
    screen::beep(10, 20);
    const auto& beeps = screen::headless_beeps();
    // Each of the four calls above records one beep. The assertion stops the test here if not, as
    // the loop indexes four entries.
    ASSERT_EQ(beeps.size(), 4u);
    const int expected[][2] = {{1200, 10}, {650, 10}, {1000, 20}, {10, 20}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(beeps[i].frequency, expected[i][0]);
        EXPECT_EQ(beeps[i].duration, expected[i][1]);
    }
}

}  // namespace
