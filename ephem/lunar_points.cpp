#include "ephem/lunar_points.h"

#include "ephem/angles.h"
#include "ephem/math_layer.h"
#include "ephem/moments.h"

namespace ephem {

namespace {

// Centuries from J2000, where the arguments below are counted from.
double centuries_from_2000(double centuries) {
    return centuries - 1.0;
}

double argument(double t, double c0, double c1, double c2) {
    return deg_to_rad(normalize_degrees(c0 + c1 * t + c2 * t * t));
}

// Coefficient in degrees and multiples of D (mean elongation of the Moon),
// M (mean anomaly of the Sun), M' (of the Moon) and F (argument of latitude).
struct NodeTerm {
    double degrees;
    int d, m, m_moon, f;
};

// The fourteen largest terms of the library's true node about its mean
// node, fitted over 1600-2099 by data/fit_true_node.cpp; with the built-in
// mean node they stay within 4.2 arc-minutes of the library's true node
// (measured every 0.29 days of those years).
constexpr NodeTerm kNodeTerms[] = {
    {-1.4977, 2, 0, 0, -2}, {-0.1506, 0, 1, 0, 0},  {-0.1226, 2, 0, 0, 0},
    {0.1176, 0, 0, 0, 2},   {-0.0802, 0, 0, 2, -2}, {-0.0616, 2, -1, 0, -2},
    {0.0490, 2, 0, -1, 0},  {0.0410, 0, 0, 1, -2},  {0.0327, 0, 0, 1, 0},
    {0.0324, 2, 1, 0, -2},  {0.0197, 4, 0, 0, -4},  {0.0180, 2, 0, -1, -2},
    {-0.0150, 2, 0, 1, -2}, {0.0149, 2, 0, -2, 0},
};

// The Moon's mean orbit on the ecliptic.
constexpr double kLunarInclination = 5.1453964;  // degrees

}  // namespace

double true_lunar_node(double centuries, double mean_node) {
    const double t = centuries_from_2000(centuries);
    const double d = argument(t, 297.8501921, 445267.1114034, -0.0018819);
    const double m = argument(t, 357.5291092, 35999.0502909, -0.0001536);
    const double m_moon = argument(t, 134.9633964, 477198.8675055, 0.0087414);
    const double f = argument(t, 93.2720950, 483202.0175233, -0.0036539);
    double sum = 0.0;
    for (const NodeTerm& term : kNodeTerms)
        sum += term.degrees * math_sin(term.d * d + term.m * m + term.m_moon * m_moon + term.f * f);
    return normalize_radians(mean_node + deg_to_rad(sum));
}

void mean_lunar_apogee(double centuries, double mean_node, core::BodyRecord& body) {
    const double t = centuries_from_2000(centuries);
    // The mean longitude of the perigee, to the fourth power of time.
    const double perigee = 83.3532465 + 4069.0137287 * t - 0.0103200 * t * t - t * t * t / 80053.0 +
                           t * t * t * t / 18999000.0;
    // Reduced from the orbit to the ecliptic about the node.
    const double from_node = normalize_radians(deg_to_rad(perigee + 180.0) - mean_node);
    const double inclination = deg_to_rad(kLunarInclination);
    double radius = 0.0;
    double on_ecliptic = 0.0;
    rect_to_polar(math_cos(from_node), math_sin(from_node) * math_cos(inclination), radius,
                  on_ecliptic);
    body.longitude = normalize_radians(mean_node + on_ecliptic);
    body.latitude = math_asin(math_sin(from_node) * math_sin(inclination));
    // The perigee's mean motion, 4069 degrees a century.
    body.travel = deg_to_rad((4069.0137287 - 0.0206400 * t) / kDaysPerCentury);
}

}  // namespace ephem
