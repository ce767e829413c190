#include "ephem/return_search.h"

#include <cmath>

#include "ephem/angles.h"

namespace ephem {

namespace {

// Refinement halves the bracket at least every other step, so this is far
// more than the fifty or so steps a day's bracket can take.
constexpr int kMostRefinements = 200;

// How far the body stands ahead of the target, in -pi .. pi.
double lead_of(const LongitudeAt& longitude_at, double target, double day) {
    return std::remainder(longitude_at(day) - target, 2.0 * kPi);
}

// A crossing lies in [a, b] when the lead goes from behind to level or
// ahead there; a jump of half a turn or more is the lead wrapping round on
// the far side, not a crossing.
bool brackets(double lead_a, double lead_b) {
    return lead_a < 0.0 && lead_b >= 0.0 && lead_b - lead_a < kPi;
}

// Regula falsi with the Illinois change: the end that stays is halved in
// weight, so the bracket closes from both sides.
double refine(const LongitudeAt& longitude_at, double target, double a, double lead_a, double b,
              double lead_b) {
    int kept_side = 0;
    for (int i = 0; i < kMostRefinements && b - a > kReturnTolerance; ++i) {
        double c = (a * lead_b - b * lead_a) / (lead_b - lead_a);
        if (!(c > a && c < b)) c = 0.5 * (a + b);
        const double lead_c = lead_of(longitude_at, target, c);
        if (lead_c == 0.0) return c;
        if (lead_c < 0.0) {
            a = c;
            lead_a = lead_c;
            if (kept_side == 1) lead_b *= 0.5;
            kept_side = 1;
        } else {
            b = c;
            lead_b = lead_c;
            if (kept_side == -1) lead_a *= 0.5;
            kept_side = -1;
        }
    }
    return 0.5 * (a + b);
}

// Calls found(day) for each crossing in time order until it answers false.
template <typename Found>
void walk_crossings(const LongitudeAt& longitude_at, double target, const ReturnWindow& window,
                    Found found) {
    if (!(window.step > 0.0) || !(window.last_day >= window.first_day)) return;
    double a = window.first_day;
    double lead_a = lead_of(longitude_at, target, a);
    if (lead_a == 0.0 && !found(a)) return;
    while (a < window.last_day) {
        const double b = std::fmin(a + window.step, window.last_day);
        const double lead_b = lead_of(longitude_at, target, b);
        if (brackets(lead_a, lead_b) && !found(refine(longitude_at, target, a, lead_a, b, lead_b)))
            return;
        a = b;
        lead_a = lead_b;
    }
}

}  // namespace

std::optional<double> first_return(const LongitudeAt& longitude_at, double target,
                                   const ReturnWindow& window) {
    std::optional<double> first;
    walk_crossings(longitude_at, target, window, [&](double day) {
        first = day;
        return false;
    });
    return first;
}

std::optional<double> nearest_return(const LongitudeAt& longitude_at, double target,
                                     const ReturnWindow& window, double near_day) {
    std::optional<double> nearest;
    walk_crossings(longitude_at, target, window, [&](double day) {
        if (!nearest || std::fabs(day - near_day) < std::fabs(*nearest - near_day)) nearest = day;
        return true;
    });
    return nearest;
}

}  // namespace ephem
