/*
 * Tells day from night by the Sun's house index, or by its computed altitude when the index is
 * outside 0 to kCuspCount - 1. The night flag then decides which of Sun and Moon fortune_longitude
 * adds and which it subtracts.
 */
#include "ephem/sect.h"

#include <algorithm>
#include <cmath>

#include "ephem/angles.h"

namespace ephem {

namespace {

constexpr int16_t kHousesBelowHorizon = 6;

// The sine of the body's altitude above the horizon of the moment.
double sine_of_altitude(const core::BodyRecord& body, const core::ChartMoment& moment) {
    // Subtracting the offset gives the longitude from the equinox, which the obliquity formulas
    // below need.
    const double lambda = body.longitude - moment.sidereal_offset;
    const double beta = body.latitude;
    const double e = moment.obliquity;
    const double sin_declination =
        std::sin(beta) * std::cos(e) + std::cos(beta) * std::sin(e) * std::sin(lambda);
    // Rounding can carry the sum just past 1, where asin gives no number.
    const double declination = std::asin(std::clamp(sin_declination, -1.0, 1.0));
    const double right_ascension =
        std::atan2(std::sin(lambda) * std::cos(e) - std::tan(beta) * std::sin(e), std::cos(lambda));
    const double hour_angle = moment.sidereal_time - right_ascension;
    return std::sin(moment.latitude) * std::sin(declination) +
           std::cos(moment.latitude) * std::cos(declination) * std::cos(hour_angle);
}

}  // namespace

bool is_night_chart(const core::BodyRecord& sun, const core::ChartMoment& moment) {
    if (sun.house >= 0 && sun.house < kHousesBelowHorizon) return true;
    if (sun.house >= kHousesBelowHorizon && sun.house < core::kCuspCount) return false;
    return sine_of_altitude(sun, moment) < 0.0;
}

double fortune_longitude(double ascendant, double sun, double moon, bool night) {
    // With Ascendant 10, Sun 350 and Moon 20 degrees, day gives -320, wrapped to 40, and night
    // gives 340.
    return normalize_radians(night ? sun + (ascendant - moon) : moon + (ascendant - sun));
}

}  // namespace ephem
