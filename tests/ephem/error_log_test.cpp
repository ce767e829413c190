/*
 * Checks the error log and the math routines that write to it by comparing the log file with the
 * exact text expected. A failing math call takes one path: the hook formats the function's name
 * and two arguments, the entry is appended, the alarm beeps and the caller gets a substitute
 * value. The tests share the new_run flag, which stays 1 until a marker has really been written,
 * and the remembered second argument, so the order of calls decides what the log says.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "ephem/error_log.h"
#include "ephem/math_layer.h"
#include "tests/ephem/engine_fixture.h"

namespace {

class ErrorLogTest : public EngineTest {};

TEST_F(ErrorLogTest, MarkerOncePerRunThenEntries) {
    ephem::append_error_log("first");
    ephem::append_error_log("second");
    ephem::new_run = 1;  // the next program run
    ephem::append_error_log("third");
    // The line break comes before each entry, not after it, so the file ends directly after
    // "third".
    EXPECT_EQ(file_text(ephem::kErrorLogName),
              "\r\n<---NEW RUN--->\r\nfirst\r\nsecond\r\n<---NEW RUN--->\r\nthird");
}

TEST_F(ErrorLogTest, RunWithoutErrorsWritesNothing) {
    EXPECT_EQ(ephem::math_sqrt(4.0), 2.0);
    EXPECT_NEAR(ephem::math_asin(0.5), std::asin(0.5), 0.0);
    EXPECT_FALSE(std::filesystem::exists(ephem::kErrorLogName));
    EXPECT_TRUE(screen::headless_beeps().empty());
}

TEST_F(ErrorLogTest, UnwritableLogLosesTheEntryAndKeepsTheMarkerPending) {
    // A directory of that name cannot be opened for writing, whatever the permissions of the user
    // who runs the test.
    std::filesystem::create_directory(ephem::kErrorLogName);
    ephem::append_error_log("lost");
    EXPECT_EQ(ephem::new_run, 1);
    EXPECT_EQ(ephem::math_acos(3.0), 0.0);
    ASSERT_EQ(screen::headless_beeps().size(), 1u) << "the alarm sounds all the same";
}

// A FIFO with no reader in the log's place: the entry is lost, the
// calculation never waits for a reader.
TEST_F(ErrorLogTest, AFifoInTheLogsPlaceIsNotWaitedFor) {
    ASSERT_EQ(mkfifo(ephem::kErrorLogName, 0644), 0);
    ephem::append_error_log("lost");
    EXPECT_EQ(ephem::new_run, 1);
}

TEST_F(ErrorLogTest, MathErrorsAndSubstitutes) {
    // Braced initializers run in order, so the rows are also the order of the log. Moving a row
    // changes the second argument of the one-argument rows after it: acos and sqrt show the
    // 0.500000 of the pow before them, sin and tan the 401.000000.
    const struct {
        double result;
        double substitute;
        const char* entry;
    } cases[] = {
        {ephem::math_asin(2.0), 0.0, "Function asin DOMAIN ERROR - Args are 2.000000 0.000000"},
        {ephem::math_pow(-8.0, 0.5), 0.0,
         "Function pow DOMAIN ERROR - Args are -8.000000 0.500000"},
        // One-argument routines report the previous second argument.
        {ephem::math_acos(-1.5), 0.0, "Function acos DOMAIN ERROR - Args are -1.500000 0.500000"},
        {ephem::math_sqrt(-1.0), 0.0, "Function sqrt DOMAIN ERROR - Args are -1.000000 0.500000"},
        {ephem::math_pow(10.0, 400.0), DBL_MAX,
         "Function pow OVERFLOW - Args are 10.000000 400.000000"},
        {ephem::math_pow(-10.0, 401.0), -DBL_MAX,
         "Function pow OVERFLOW - Args are -10.000000 401.000000"},
        {ephem::math_sin(1e300), 0.0, nullptr},
        {ephem::math_tan(INFINITY), 0.0, "Function tan DOMAIN ERROR - Args are inf 401.000000"},
    };
    std::string expected = "\r\n<---NEW RUN--->";
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, c.substitute);
        // Only the sin row has no literal, because 1e300 prints as 301 digits.
        if (c.entry != nullptr)
            expected += std::string("\r\n") + c.entry;
        else
            expected += "\r\nFunction sin TOTAL LOSS OF PRECISION - Args are " +
                        std::to_string(1e300) + " 401.000000";
    }
    EXPECT_EQ(file_text(ephem::kErrorLogName), expected);
    EXPECT_EQ(screen::headless_beeps().size(), std::size(cases));
    for (const screen::Beep& b : screen::headless_beeps()) EXPECT_EQ(b.frequency, 1000);
}

TEST_F(ErrorLogTest, HookFormatsHugeArgumentsInFull) {
    EXPECT_EQ(ephem::on_math_error(ephem::kMathOverflow, "pow", DBL_MAX, -DBL_MAX), 1);
    const std::string log = file_text(ephem::kErrorLogName);
    // DBL_MAX has 309 digits before the point, so the two arguments alone take over 600
    // characters.
    EXPECT_GT(log.size(), 600u);
    EXPECT_EQ(log.substr(0, 53), "\r\n<---NEW RUN--->\r\nFunction pow OVERFLOW - Args are 1");
    EXPECT_EQ(log.substr(log.size() - 7), ".000000");
}

}  // namespace
