/*
 * Checks angle conversion, normalization and the rectangular-polar pair against hand-worked
 * values, including the tiny 1.7e-09 that takes the place of an exact zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "ephem/angles.h"

namespace {

TEST(AngleConversion, RoundTripAndKnownValues) {
    EXPECT_DOUBLE_EQ(ephem::deg_to_rad(180.0), ephem::kPi);
    EXPECT_DOUBLE_EQ(ephem::rad_to_deg(ephem::kPi / 2.0), 90.0);
    EXPECT_DOUBLE_EQ(ephem::rad_to_deg(ephem::deg_to_rad(123.456)), 123.456);
}

TEST(Normalize, TruncatesWholeTurnsThenLiftsNegatives) {
    // -725.5 drops two whole turns to -5.5, and adding one turn gives 354.5; exact multiples such
    // as 720 must give 0, not 360.
    const std::pair<double, double> degree_cases[] = {
        {-30.0, 330.0}, {720.0, 0.0}, {360.0, 0.0}, {0.0, 0.0}, {725.5, 5.5}, {-725.5, 354.5},
    };
    for (const auto& [in, out] : degree_cases)
        EXPECT_NEAR(ephem::normalize_degrees(in), out, 1e-12) << in;
    EXPECT_NEAR(ephem::normalize_radians(-ephem::kPi / 2.0), 1.5 * ephem::kPi, 1e-15);
    EXPECT_NEAR(ephem::normalize_radians(5.0 * ephem::kPi), ephem::kPi, 1e-14);
}

TEST(RectToPolar, QuadrantsAndZeroSubstitutes) {
    double r, theta;
    ephem::rect_to_polar(0.0, 0.0, r, theta);
    EXPECT_NEAR(r, 1.7e-09 * std::sqrt(2.0), 1e-20);
    EXPECT_NEAR(theta, ephem::kPi / 4.0, 1e-15);
    // The zero y becomes 1.7e-09, so the angle is about pi - 1.7e-09: inside the 1e-8 tolerance
    // yet strictly below pi.
    ephem::rect_to_polar(-1.0, 0.0, r, theta);
    EXPECT_DOUBLE_EQ(r, 1.0);
    EXPECT_NEAR(theta, ephem::kPi, 1e-8);
    EXPECT_LT(theta, ephem::kPi);

    const struct {
        double x, y, degrees;
    } quadrants[] = {{1, 1, 45}, {-1, 1, 135}, {-1, -1, 225}, {1, -1, 315}, {0, -2, 270}};
    // In the last case x is zero and is replaced too, which shifts the angle by about 5e-8
    // degrees; the 1e-6 tolerance allows for it.
    for (const auto& q : quadrants) {
        ephem::rect_to_polar(q.x, q.y, r, theta);
        EXPECT_NEAR(ephem::rad_to_deg(theta), q.degrees, 1e-6) << q.x << "," << q.y;
    }
}

TEST(PolarToRect, InvertsRectToPolar) {
    double r, theta, x, y;
    ephem::rect_to_polar(-3.0, 4.0, r, theta);
    ephem::polar_to_rect(r, theta, x, y);
    EXPECT_NEAR(x, -3.0, 1e-14);
    EXPECT_NEAR(y, 4.0, 1e-14);
    // A zero angle is nudged so the sine is never exactly zero.
    ephem::polar_to_rect(2.0, 0.0, x, y);
    EXPECT_DOUBLE_EQ(y, 2.0 * std::sin(1.7e-09));
}

}  // namespace
