/*
 * Checks the fixed-width texts for dates (month/day/year) and times, first for given values and
 * then for the current clock. The caller supplies the buffer, sized by the matching constant, and
 * the functions return the text.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "core/date_time_text.h"

namespace {

TEST(DateTimeText, DatesHaveLeadingZeros) {
    struct Case {
        int year, month, day;
        const char* text;
    };
    const Case cases[] = {
        {2000, 1, 1, "01/01/2000"},
        {1986, 7, 5, "07/05/1986"},
        {1999, 12, 31, "12/31/1999"},
        {2024, 10, 9, "10/09/2024"},
    };
    for (const Case& c : cases) {
        char buffer[core::kDateTextBytes];
        EXPECT_STREQ(core::date_text_of(buffer, c.year, c.month, c.day), c.text);
    }
}

TEST(DateTimeText, TimesHaveLeadingZeros) {
    struct Case {
        int hour, minute, second;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, 0, "00:00:00"},
        {9, 5, 3, "09:05:03"},
        {23, 59, 59, "23:59:59"},
        {10, 0, 10, "10:00:10"},
    };
    for (const Case& c : cases) {
        char buffer[core::kTimeTextBytes];
        EXPECT_STREQ(core::time_text_of(buffer, c.hour, c.minute, c.second), c.text);
    }
}

// The clock's texts have the shape of the stored fields.
TEST(DateTimeText, TodayAndNowHaveTheirShapes) {
    char date[core::kDateTextBytes];
    char time[core::kTimeTextBytes];
    // The current values change from run to run, so only length and shape are checked. Strings
    // make the sizes and positions easy to test.
    const std::string today = core::today_text(date);
    const std::string now = core::now_text(time);
    ASSERT_EQ(today.size(), 10u);
    ASSERT_EQ(now.size(), 8u);
    // Positions 2 and 5 hold the separators and the other places hold digits. The cast is needed
    // because isdigit is undefined for negative char values.
    for (std::size_t i = 0; i < today.size(); ++i)
        EXPECT_TRUE(i == 2 || i == 5 ? today[i] == '/'
                                     : std::isdigit(static_cast<unsigned char>(today[i])))
            << today;
    for (std::size_t i = 0; i < now.size(); ++i)
        EXPECT_TRUE(i == 2 || i == 5 ? now[i] == ':'
                                     : std::isdigit(static_cast<unsigned char>(now[i])))
            << now;
}

}  // namespace
