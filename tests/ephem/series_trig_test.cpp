#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ephem/angles.h"
#include "ephem/math_layer.h"
#include "ephem/series_trig.h"
#include "tests/ephem/engine_fixture.h"

namespace {

// The series are as close as the library's routines to a few 1e-16, where
// the correction and lunar terms use them.
constexpr double kClose = 4e-16;
constexpr long double kExactPi = 3.141592653589793238462643383279502884L;

std::vector<double> angles_across_turns() {
    std::vector<double> angles;
    for (double x = -7000.0; x <= 7000.0; x += 0.0731) angles.push_back(x);
    // Each side of the quarter and eighth turns, where the reduction changes
    // its count and the series reach their widest argument.
    for (int k = -4000; k <= 4000; ++k) {
        const double edge = static_cast<double>(k * (kExactPi / 4.0L));
        angles.push_back(edge);
        angles.push_back(std::nextafter(edge, -1e9));
        angles.push_back(std::nextafter(edge, 1e9));
    }
    for (double x : {0.0, -0.0, 1e-300, 5e-9, 999999.0, -999999.9}) angles.push_back(x);
    return angles;
}

TEST(SeriesTrig, SineAndCosineAsCloseAsTheLibrary) {
    for (double x : angles_across_turns()) {
        double cosine, sine;
        ephem::series_cos_sin(x, cosine, sine);
        const long double exact = x;
        ASSERT_NEAR(cosine, static_cast<double>(std::cos(exact)), kClose) << x;
        ASSERT_NEAR(sine, static_cast<double>(std::sin(exact)), kClose) << x;
        ASSERT_EQ(ephem::series_sine(x), sine) << x;
    }
    double cosine, sine;
    ephem::series_cos_sin(0.0, cosine, sine);
    EXPECT_EQ(cosine, 1.0);
    EXPECT_EQ(sine, 0.0);
}

TEST(SeriesTrig, CosineOfDegrees) {
    for (double x = -800000.0; x <= 800000.0; x += 3.137) {
        // Whole turns off first (exactly), so that the reference keeps its
        // digits.
        const long double radians = std::remainder(x, 360.0) * (kExactPi / 180.0L);
        ASSERT_NEAR(ephem::series_cosine_of_degrees(x), static_cast<double>(std::cos(radians)),
                    kClose)
            << x;
    }
    // Whole quarter turns are exact.
    const struct {
        double degrees, cosine;
    } exact[] = {{0.0, 1.0},   {90.0, 0.0},   {180.0, -1.0},
                 {270.0, 0.0}, {-360.0, 1.0}, {900.0, -1.0}};
    for (const auto& c : exact) EXPECT_EQ(ephem::series_cosine_of_degrees(c.degrees), c.cosine);
    EXPECT_NEAR(ephem::series_cosine_of_degrees(60.0), 0.5, kClose);
    EXPECT_NEAR(ephem::series_cosine_of_degrees(-45.0), std::sqrt(0.5), kClose);
}

// Beyond the series' range (a damaged moment) the library's routines give
// the values and report what they report (to the error log of the working
// folder, which the fixture makes).
class SeriesTrigLimits : public EngineTest {};

TEST_F(SeriesTrigLimits, BeyondTheRangeTheLibraryAnswers) {
    for (double x : {1e6, -3.5e7, 1e15}) {
        double cosine, sine, library_cosine, library_sine;
        ephem::series_cos_sin(x, cosine, sine);
        ephem::math_cos_sin(x, library_cosine, library_sine);
        EXPECT_EQ(cosine, library_cosine) << x;
        EXPECT_EQ(sine, library_sine) << x;
        EXPECT_EQ(ephem::series_sine(x), ephem::math_sin(x)) << x;
        EXPECT_EQ(ephem::series_cosine_of_degrees(x), ephem::math_cos(ephem::deg_to_rad(x))) << x;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(ephem::series_sine(nan)));
    EXPECT_TRUE(std::isnan(ephem::series_cosine_of_degrees(nan)));

    const uint32_t errors_before = ephem::math_error_record().count;
    const double infinity = std::numeric_limits<double>::infinity();
    double cosine = 7.0, sine = 7.0;
    ephem::series_cos_sin(infinity, cosine, sine);
    EXPECT_EQ(cosine, 0.0);
    EXPECT_EQ(sine, 0.0);
    EXPECT_EQ(ephem::math_error_record().count, errors_before + 2) << "cos and sin each report";
    EXPECT_EQ(ephem::series_sine(-infinity), 0.0);
    EXPECT_EQ(ephem::series_cosine_of_degrees(infinity), 0.0);
    EXPECT_EQ(ephem::math_error_record().count, errors_before + 4);
}

}  // namespace
