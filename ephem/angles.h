// Angle helpers shared by the whole engine. pi is the double 3.141592653589793.
#pragma once

constexpr double kPi = 3.141592653589793;

double deg_to_rad(double x);
double rad_to_deg(double x);
double normalize_degrees(double x);
double normalize_radians(double x);
void rect_to_polar(double x, double y, double& r, double& theta);
void polar_to_rect(double r, double theta, double& x, double& y);
