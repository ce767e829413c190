// Six decimals as "%.6f" writes them: the exact halves, which round to
// even, the signs of values that round to nothing, values beyond ten digits
// and a sweep over the magnitudes a batch writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "chart/six_decimals.h"

namespace {

std::string six_decimals(double value) {
    char text[chart::kSixDecimalsLongest];
    return std::string(text, chart::write_six_decimals(text, value));
}

std::string printf_text(double value) {
    char text[400];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

TEST(SixDecimals, EdgesAreWrittenAsPrintfWritesThem) {
    const double kEdges[] = {
        0.0, -0.0, 1e-7, -1e-7, 4e-7, 5e-7, 6e-7, -5e-7,
        // Exact halves of a millionth, which round to even.
        0.0078125, 0.0234375, -0.0078125, 3.0078125, 359.9999995, 0.015625,
        359.999999, 359.9999999, 1.0000005, 123456.7890125,
        // Beyond and about ten digits.
        8999999999.999999, 9e9, 1e10, -1e10, 1e300, 2.5e15, -std::numeric_limits<double>::max(),
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::denorm_min()};
    for (const double value : kEdges) EXPECT_EQ(six_decimals(value), printf_text(value)) << value;
}

TEST(SixDecimals, ASweepOfEveryMagnitudeMatchesPrintf) {
    std::mt19937_64 random(2027);
    int wrong = 0;
    for (int magnitude = -8; magnitude <= 11; ++magnitude) {
        std::uniform_real_distribution<double> values(-std::pow(10.0, magnitude),
                                                      std::pow(10.0, magnitude));
        for (int draw = 0; draw < 20000; ++draw) {
            const double value = values(random);
            if (six_decimals(value) != printf_text(value) && ++wrong <= 5)
                ADD_FAILURE() << printf_text(value) << " written " << six_decimals(value);
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
