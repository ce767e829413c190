#include "ephem/house_systems.h"

#include <algorithm>
#include <cmath>

#include "core/core_record.h"
#include "ephem/angles.h"
#include "ephem/houses.h"
#include "ephem/math_layer.h"

namespace ephem {

namespace {

constexpr double kSixthPi = 0.5235987755982989;  // one house, 30 degrees

// The ecliptic point that rises on the horizon of a place whose pole stands
// at atan(tan_pole) when the meridian's right ascension is x - pi/2; with a
// pole of 0 the point of right ascension x. The house circles of the
// quadrant systems are such horizons.
double rising_point(double x, double tan_pole, double obliquity) {
    double cosine, sine;
    math_cos_sin(x, cosine, sine);
    return quadrant_angle(sine, cosine * math_cos(obliquity) - tan_pole * math_sin(obliquity));
}

// Cusps 11, 12, 2 and 3 (indexes 10, 11, 1, 2) from their circles, given as
// the oblique ascension x and the pole's tangent of each.
struct HouseCircle {
    double x;
    double tan_pole;
};

void from_circles(const HouseCircle (&circles)[4], double obliquity, double* cusps) {
    constexpr int kIndexes[] = {10, 11, 1, 2};
    for (int k = 0; k < 4; ++k)
        cusps[kIndexes[k]] = rising_point(circles[k].x, circles[k].tan_pole, obliquity);
}

// Circles through the north and south points of the horizon that cut the
// equator at 30 and 60 degrees east of the meridian (Regiomontanus), or
// whose poles stand at a third and two thirds of the latitude's tangent
// (Topocentric); both at the equator's thirty-degree points.
void equator_circles(double r, double latitude, double obliquity, double third, double two_thirds,
                     double* cusps) {
    const double t = math_tan(latitude);
    const HouseCircle circles[] = {{r + kSixthPi, t * third},
                                   {r + 2 * kSixthPi, t * two_thirds},
                                   {r + 4 * kSixthPi, t * two_thirds},
                                   {r + 5 * kSixthPi, t * third}};
    from_circles(circles, obliquity, cusps);
}

// Circles through the north and south points and the points of the prime
// vertical 30 and 60 degrees from the east point.
void campanus_circles(double r, double latitude, double obliquity, double* cusps) {
    const double sine = math_sin(latitude);
    const double cosine = math_cos(latitude);
    const double root3 = math_sqrt(3.0);
    const double near = math_atan(root3 / cosine);         // houses 11 and 3
    const double far = math_atan(1.0 / (root3 * cosine));  // houses 12 and 2
    const double pole_near = math_asin(sine / 2.0);
    const double pole_far = math_asin(root3 / 2.0 * sine);
    const HouseCircle circles[] = {{r + kHalfPi - near, math_tan(pole_near)},
                                   {r + kHalfPi - far, math_tan(pole_far)},
                                   {r + kHalfPi + far, math_tan(pole_far)},
                                   {r + kHalfPi + near, math_tan(pole_near)}};
    from_circles(circles, obliquity, cusps);
}

// The Ascendant's diurnal and nocturnal semi-arcs in thirds, along the
// equator from the meridian, taken to the ecliptic by hour circles. Beyond
// the polar circles the semi-arc is bounded to half a turn.
void alcabitius_cusps(double r, double latitude, double obliquity, double ascendant,
                      double* cusps) {
    const double declination = math_asin(math_sin(ascendant) * math_sin(obliquity));
    const double c = std::clamp(-math_tan(latitude) * math_tan(declination), -1.0, 1.0);
    const double day_third = math_acos(c) / 3.0;
    const double night_third = (kPi - math_acos(c)) / 3.0;
    const HouseCircle circles[] = {{r + day_third, 0.0},
                                   {r + 2 * day_third, 0.0},
                                   {r + kPi - 2 * night_third, 0.0},
                                   {r + kPi - night_third, 0.0}};
    from_circles(circles, obliquity, cusps);
}

// Each quadrant between the angles in three equal parts.
void porphyry_cusps(double ascendant, double midheaven, double* cusps) {
    const double quadrant = normalize_radians(ascendant - midheaven);
    cusps[10] = midheaven + quadrant / 3.0;
    cusps[11] = midheaven + 2.0 * quadrant / 3.0;
    cusps[1] = ascendant + (kPi - quadrant) / 3.0;
    cusps[2] = ascendant + 2.0 * (kPi - quadrant) / 3.0;
}

// The ecliptic points of right ascension r + 30 degrees for house 11 and on
// round the equator, 30 degrees a house: house 1 is the East Point.
void meridian_cusps(double r, double obliquity, double* cusps) {
    for (int k = 1; k <= core::kCuspCount; ++k)
        cusps[(k + 9) % core::kCuspCount] =
            ecliptic_of_right_ascension(normalize_radians(r + k * kSixthPi), obliquity);
}

}  // namespace

void whole_sign_cusps(double ascendant, double* cusps) {
    // With the half-arc-second bias of every sign test: an Ascendant printed
    // as 0 CAN begins its houses in Cancer.
    const double sign = std::floor((ascendant + kHalfArcSecond) / kSixthPi);
    for (int j = 0; j < core::kCuspCount; ++j) cusps[j] = normalize_radians((sign + j) * kSixthPi);
}

void extra_house_cusps(int16_t system, double r, double obliquity, double latitude, double offset,
                       double* cusps) {
    if (!is_extra_system(system)) return;
    const double ascendant = ascendant_of(r, obliquity, latitude, 0.0);
    if (system == kWholeSign) {
        whole_sign_cusps(normalize_radians(ascendant + offset), cusps);
        return;
    }
    double c[core::kCuspCount];
    c[0] = ascendant;
    c[9] = midheaven_of(r, obliquity, 0.0);
    switch (system) {
        case kPorphyry:
            porphyry_cusps(c[0], c[9], c);
            break;
        case kRegiomontanus:
            equator_circles(r, latitude, obliquity, 0.5, 0.5 * math_sqrt(3.0), c);
            break;
        case kCampanus:
            campanus_circles(r, latitude, obliquity, c);
            break;
        case kAlcabitius:
            alcabitius_cusps(r, latitude, obliquity, c[0], c);
            break;
        case kTopocentric:
            equator_circles(r, latitude, obliquity, 1.0 / 3.0, 2.0 / 3.0, c);
            break;
        default:
            meridian_cusps(r, obliquity, c);
            break;
    }
    // Houses 4-9 lie opposite houses 10-3.
    for (int j = 3; j < 9; ++j) c[j] = c[(j + 6) % core::kCuspCount] + kPi;
    for (int j = 0; j < core::kCuspCount; ++j) cusps[j] = normalize_radians(c[j] + offset);
}

}  // namespace ephem
