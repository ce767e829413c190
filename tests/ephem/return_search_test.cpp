// The return search on longitudes whose crossings are known exactly: a body
// moving at rate w with a wobble of half its frequency, which vanishes at
// every whole turn, so that it is back at the target at t0 + k * 2pi / w.
#include <gtest/gtest.h>

#include <cmath>

#include "ephem/angles.h"
#include "ephem/return_search.h"

namespace {

constexpr double kTurn = 2.0 * ephem::kPi;

struct Wobbling {
    double target;
    double t0;
    double rate;       // radians a day
    double amplitude;  // below 2 / rate * rate: the body never stands still

    double period() const { return kTurn / rate; }
    double at(double day) const {
        const double x = rate * (day - t0);
        return ephem::normalize_radians(target + x + amplitude * std::sin(0.5 * x));
    }
    ephem::LongitudeAt function() const {
        return [*this](double day) { return at(day); };
    }
};

// A Moon-like body (13 degrees a day) at a target near 0, where the
// longitude wraps, and a Sun-like one.
constexpr Wobbling kMoonLike{0.001, 2461100.3, 0.23, 0.1};
constexpr Wobbling kSunLike{4.5, 2461300.7, kTurn / 365.2422, 0.01};

TEST(ReturnSearch, FirstReturnIsTheFirstCrossingAfterTheStart) {
    const Wobbling& moon = kMoonLike;
    const double start = moon.t0 + 0.5 * moon.period();
    const auto found = ephem::first_return(moon.function(), moon.target,
                                           {start, start + 3.0 * moon.period(), 1.0});
    ASSERT_TRUE(found.has_value());
    EXPECT_NEAR(*found, moon.t0 + moon.period(), ephem::kReturnTolerance);
}

TEST(ReturnSearch, AStartOnTheCrossingItselfFindsIt) {
    const Wobbling& moon = kMoonLike;
    const auto found =
        ephem::first_return(moon.function(), moon.target, {moon.t0, moon.t0 + 20.0, 1.0});
    ASSERT_TRUE(found.has_value());
    EXPECT_NEAR(*found, moon.t0, ephem::kReturnTolerance);
}

TEST(ReturnSearch, NearestReturnChoosesTheCrossingNearestTheDay) {
    const Wobbling& moon = kMoonLike;
    const double second = moon.t0 + moon.period();
    const ephem::ReturnWindow window{moon.t0 - 10.0, moon.t0 + 2.5 * moon.period(), 1.0};
    const auto found = ephem::nearest_return(moon.function(), moon.target, window, second + 9.0);
    ASSERT_TRUE(found.has_value());
    EXPECT_NEAR(*found, second, ephem::kReturnTolerance);
}

TEST(ReturnSearch, SunLikeBodyIsFoundToATenthOfASecond) {
    const Wobbling& sun = kSunLike;
    const double birthday = sun.t0 + 1.3;
    const auto found = ephem::nearest_return(sun.function(), sun.target,
                                             {birthday - 20.0, birthday + 20.0, 10.0}, birthday);
    ASSERT_TRUE(found.has_value());
    EXPECT_NEAR(*found, sun.t0, ephem::kReturnTolerance);
}

TEST(ReturnSearch, NoCrossingInTheWindowGivesNothing) {
    const Wobbling& sun = kSunLike;
    EXPECT_FALSE(
        ephem::first_return(sun.function(), sun.target, {sun.t0 + 5.0, sun.t0 + 60.0, 10.0})
            .has_value());
    // A body standing still, or a window turned round, crosses nothing.
    EXPECT_FALSE(
        ephem::first_return([](double) { return 1.0; }, 2.0, {0.0, 100.0, 1.0}).has_value());
    EXPECT_FALSE(ephem::first_return(sun.function(), sun.target, {sun.t0 + 5.0, sun.t0 - 5.0, 1.0})
                     .has_value());
}

TEST(ReturnSearch, TheFarSideOfTheTargetIsNoCrossing) {
    // The lead wraps from +pi to -pi half a turn after the crossing; a
    // search that starts there must not take the wrap for a return.
    const Wobbling& moon = kMoonLike;
    const double half_turn = moon.t0 + 0.5 * moon.period();
    const auto found =
        ephem::first_return(moon.function(), moon.target, {half_turn - 2.0, half_turn + 2.0, 1.0});
    EXPECT_FALSE(found.has_value());
}

}  // namespace
