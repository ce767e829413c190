// Sine and cosine from short series, for the many small terms of the
// periodic corrections and the lunar series and for the steps of Kepler's
// equation, where an error of a few 1e-16 is far below any printed digit and
// the library's routines are the larger part of a chart's time. Arguments
// beyond a limit (moments of a damaged record) take the library's, with its
// error reports.
#pragma once

namespace ephem {

// Below it (in radians, or degrees for the degree form) the series answer
// and report nothing: there the count of quarter turns and the angle less
// those turns are exact to the last bits; a chart's angles are a few
// thousand at most.
constexpr double kSeriesTrigLimit = 1e6;

void series_cos_sin(double radians, double& cosine, double& sine);
double series_sine(double radians);
double series_cosine_of_degrees(double degrees);

}  // namespace ephem
