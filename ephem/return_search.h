// Returns: the moments at which a body's longitude comes back to a given
// one. The longitude is a function of the moment passed in, so the search
// serves any body, ephemeris and zodiac. It finds only crossings in the
// direction of motion, which is all the Sun and the Moon ever make.
#pragma once

#include <functional>
#include <optional>

namespace ephem {

// Ecliptic longitude in radians at a Julian day of universal time.
using LongitudeAt = std::function<double(double julian_day)>;

// A tenth of a second, in days: every moment found lies this close to the
// true crossing of the function given.
constexpr double kReturnTolerance = 0.1 / 86400.0;

// The grid a search walks, in days. Between two grid points the body must
// move less than half a turn: a day for the Moon, ten for the Sun.
struct ReturnWindow {
    double first_day;
    double last_day;
    double step;
};

// The first crossing of target at or after window.first_day, up to last_day.
std::optional<double> first_return(const LongitudeAt& longitude_at, double target,
                                   const ReturnWindow& window);
// Of the crossings inside the window, the one nearest to near_day.
std::optional<double> nearest_return(const LongitudeAt& longitude_at, double target,
                                     const ReturnWindow& window, double near_day);

}  // namespace ephem
