#include "ephem/series_trig.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "ephem/angles.h"
#include "ephem/math_layer.h"

namespace ephem {

namespace {

// The quarter turn in two parts: the first has few enough bits that any
// whole number of them below the limit is exact, so the remainder keeps its
// bits.
constexpr double kQuarterTurnHigh = 1.5707963267341256;
constexpr double kQuarterTurnLow = 6.077100506506192e-11;
constexpr double kRadiansPerDegree = kPi / 180.0;

// The nearest whole number (ties to even, as nearbyint) of an x well below
// 2^51, without a library call: adding 1.5 * 2^52 leaves no fraction bits.
double nearest_whole(double x) {
    constexpr double kNoFraction = 6755399441055744.0;
    return (x + kNoFraction) - kNoFraction;
}

// Taylor factors of the cosine, (-1)^n / (2n)!, and of the sine over its
// argument, (-1)^n / (2n + 1)!: within an eighth of a turn of zero the series
// to x^16 and x^17 are as close as the rounding of their sums.
constexpr int kSeriesTerms = 9;
using SeriesFactors = std::array<double, kSeriesTerms>;
constexpr auto kSeriesFactors = [] {
    std::array<SeriesFactors, 2> f{};
    f[0][0] = f[1][0] = 1.0;
    for (int n = 1; n < kSeriesTerms; ++n) {
        f[0][n] = -f[0][n - 1] / ((2.0 * n) * (2.0 * n - 1.0));
        f[1][n] = -f[1][n - 1] / ((2.0 * n) * (2.0 * n + 1.0));
    }
    return f;
}();

// cos(r + k quarter turns), |r| at most an eighth of a turn: by k, cos r,
// -sin r, -cos r or sin r. Its sum is taken as a tree rather than one term
// after another, so that the dozens of independent angles of a chart overlap
// in the processor.
double quarter_cosine(double r, int64_t k) {
    const bool odd = (k & 1) != 0;
    const SeriesFactors& f = kSeriesFactors[odd ? 1 : 0];
    const double z = r * r;
    const double z2 = z * z;
    const double z4 = z2 * z2;
    const double sum = (((f[0] + f[1] * z) + (f[2] + f[3] * z) * z2) +
                        ((f[4] + f[5] * z) + (f[6] + f[7] * z) * z2) * z4) +
                       f[8] * (z4 * z4);
    const double value = odd ? r * sum : sum;
    return ((k + 1) & 2) != 0 ? -value : value;
}

struct Reduced {
    double r;
    int64_t quarter_turns;
};

Reduced reduced(double radians) {
    const double turns = nearest_whole(radians * (1.0 / kHalfPi));
    return {(radians - turns * kQuarterTurnHigh) - turns * kQuarterTurnLow,
            static_cast<int64_t>(turns)};
}

}  // namespace

void series_cos_sin(double radians, double& cosine, double& sine) {
    if (!(std::fabs(radians) < kSeriesTrigLimit)) {
        math_cos_sin(radians, cosine, sine);
        return;
    }
    const Reduced x = reduced(radians);
    cosine = quarter_cosine(x.r, x.quarter_turns);
    sine = quarter_cosine(x.r, x.quarter_turns + 3);
}

// The sine is the cosine a quarter turn back.
double series_sine(double radians) {
    if (!(std::fabs(radians) < kSeriesTrigLimit)) return math_sin(radians);
    const Reduced x = reduced(radians);
    return quarter_cosine(x.r, x.quarter_turns + 3);
}

// Whole quarter turns leave an angle in degrees exactly.
double series_cosine_of_degrees(double degrees) {
    if (!(std::fabs(degrees) < kSeriesTrigLimit)) return math_cos(deg_to_rad(degrees));
    const double turns = nearest_whole(degrees * (1.0 / 90.0));
    return quarter_cosine((degrees - 90.0 * turns) * kRadiansPerDegree,
                          static_cast<int64_t>(turns));
}

}  // namespace ephem
