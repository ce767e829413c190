#include "ephem/angles.h"

#include <cmath>

#include "ephem/math_layer.h"

namespace ephem {

// Multiplying by pi before dividing keeps the printed seconds of arc stable.
double deg_to_rad(double x) {
    return x * kPi / 180.0;
}

double rad_to_deg(double x) {
    return x * 180.0 / kPi;
}

// Whole turns are removed by truncation, not floor, so a negative remainder
// gets one turn added afterwards.
static double normalize_to_turn(double x, double turn) {
    // Well inside the turn already (the usual case): the quotient truncates
    // to 0, so the result is x itself; near the turn's end the quotient may
    // round up to 1, so those take the full route.
    if (x > 0.0 && x < turn * (1.0 - 1e-12)) return x;
    const double r = x - turn * std::trunc(x / turn);
    return r < 0.0 ? r + turn : r;
}

double normalize_degrees(double x) {
    return normalize_to_turn(x, 360.0);
}

double normalize_radians(double x) {
    return normalize_to_turn(x, kPi * 2.0);
}

void rect_to_polar(double x, double y, double& r, double& theta) {
    if (y == 0.0) y = kZeroNudge;
    if (x == 0.0) x = kZeroNudge;
    r = math_sqrt(x * x + y * y);
    theta = quadrant_angle(y, x);
}

void polar_to_rect(double r, double theta, double& x, double& y) {
    if (theta == 0.0) theta = kZeroNudge;
    double cosine, sine;
    math_cos_sin(theta, cosine, sine);
    x = r * cosine;
    y = r * sine;
}

double quadrant_angle(double numerator, double denominator) {
    double a = math_atan(numerator / denominator);
    if (a < 0.0) a += kPi;
    if (numerator < 0.0) a += kPi;
    return a;
}

}  // namespace ephem
