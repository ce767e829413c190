// Angle helpers shared by the whole engine. pi is the double 3.141592653589793.
#pragma once

namespace ephem {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;

double deg_to_rad(double x);
double rad_to_deg(double x);
double normalize_degrees(double x);
double normalize_radians(double x);
// Zero coordinates (and a zero angle) are nudged to this so that the
// quotient of the arctangent exists.
constexpr double kZeroNudge = 1.7e-09;
void rect_to_polar(double x, double y, double& r, double& theta);
void polar_to_rect(double r, double theta, double& x, double& y);

// atan(numerator / denominator) carried into the quadrant of the pair:
// + pi when negative, + pi more when the numerator is negative (0..2pi).
double quadrant_angle(double numerator, double denominator);

// Half a second of arc, added before positions are truncated for printing.
constexpr double kHalfArcSecond = 2.424068405e-06;  // radians
constexpr double kHalfArcSecondDegrees = 0.000138888888889;

}  // namespace ephem
