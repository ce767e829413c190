/*
 * Calculates the cusps of a house system chosen by number, through a table of makers that share
 * one signature. Koch, Placidus and Equal are worked here; the other systems pass through one
 * template to extra_house_cusps. The makers return nothing, so trouble in their trigonometry shows
 * only as a rise in the shared maths error count, which calc_house_cusps compares before and
 * after. Each maker adds the sidereal offset and takes one progress step per cusp.
 */
#include "ephem/angles.h"
#include "ephem/house_systems.h"
#include "ephem/houses.h"
#include "ephem/math_layer.h"
#include "ephem/running_calc.h"

namespace ephem {

namespace {

constexpr double kSixthPi = 0.5235987755982989;
constexpr int kPlacidusPasses = 10;

// Ecliptic longitude (without offset) of a Placidus cusp, found from its
// semi-arc in a fixed number of passes.
double placidus_longitude(int sign, double k, int n, const core::ChartMoment& moment) {
    const double r = moment.sidereal_time;
    // The first guess is exact at the equator: p is 0, the semi-arc 90 degrees, and n = 4 with k =
    // 1.5 gives r + 180 - 60 = r + 120 again. Elsewhere the passes refine it, with no test for
    // convergence.
    double theta = n * kSixthPi + r;
    const double p = math_tan(moment.obliquity) * math_tan(moment.latitude);
    for (int pass = 0; pass < kPlacidusPasses; ++pass) {
        const double semi_arc = math_acos(math_sin(theta) * sign * p);
        theta = sign > 0 ? (r - semi_arc / k) + kPi : semi_arc / k + r;
    }
    return ecliptic_of_right_ascension(theta, moment.obliquity);
}

// The systems beyond the first three, with the same progress steps.
template <int16_t System>
void extra_cusps(const core::ChartMoment& moment, double* cusps) {
    extra_house_cusps(System, moment.sidereal_time, moment.obliquity, moment.latitude,
                      moment.sidereal_offset, cusps);
    for (int j = 0; j < core::kCuspCount; ++j) calc_progress_step();
}

using CuspMaker = void (*)(const core::ChartMoment&, double*);
// Indexed by the house_system value, so the order matters; the assertion below catches a missing
// row but not two swapped ones.
constexpr CuspMaker kCuspMakers[] = {
    koch_cusps,
    placidus_cusps,
    equal_cusps,
    extra_cusps<kWholeSign>,
    extra_cusps<kPorphyry>,
    extra_cusps<kRegiomontanus>,
    extra_cusps<kCampanus>,
    extra_cusps<kAlcabitius>,
    extra_cusps<kTopocentric>,
    extra_cusps<kMeridian>,
};
constexpr int16_t kSystemCount = sizeof kCuspMakers / sizeof kCuspMakers[0];
static_assert(kSystemCount == core::kHouseSystemCount);

}  // namespace

void koch_cusps(const core::ChartMoment& moment, double* cusps) {
    const double r = moment.sidereal_time;
    const double off = moment.sidereal_offset;
    // Ascensional difference of the Midheaven.
    const double ad =
        math_asin(math_sin(r) * math_tan(moment.latitude) * math_tan(moment.obliquity));
    const double p = math_tan(moment.latitude) * math_sin(moment.obliquity);
    const double c = math_cos(moment.obliquity);
    for (int j = 0; j < core::kCuspCount; ++j) {
        const double h = normalize_radians((j + 1) * kSixthPi + 2 * kSixthPi);
        const double s = h < kPi ? 1.0 : -1.0;
        // The share of ad a cusp takes: house 1 has h = 90 degrees and f = 0, house 2 has 120 and
        // 1/3, house 5 has 210 and -2/3 with s negative.
        const double f = h < kPi ? h / kHalfPi - 1.0 : h / kHalfPi - 3.0;
        const double theta = normalize_radians((f * ad + r) + h);
        double cosine, sine;
        math_cos_sin(theta, cosine, sine);
        cusps[j] = normalize_radians(off + quadrant_angle(sine, cosine * c - s * p));
        calc_progress_step();
    }
}

void placidus_cusps(const core::ChartMoment& moment, double* cusps) {
    const double r = moment.sidereal_time;
    const double e = moment.obliquity;
    const double off = moment.sidereal_offset;
    // Both angles already contain the offset; placidus_longitude leaves it out, so only the cusps
    // found by it add off.
    const double ascendant = ascendant_of(r, e, moment.latitude, off);
    const double midheaven = midheaven_of(r, e, off);
    cusps[0] = normalize_radians(ascendant);
    calc_progress_step();
    cusps[1] = normalize_radians(off + placidus_longitude(+1, 1.5, 4, moment));
    calc_progress_step();
    cusps[2] = normalize_radians(off + placidus_longitude(+1, 3.0, 5, moment));
    calc_progress_step();
    cusps[3] = normalize_radians(midheaven + kPi);
    calc_progress_step();
    // Houses 5 and 6 are found as their opposites, 11 and 12, and turned by half a circle.
    cusps[4] = normalize_radians((off + placidus_longitude(-1, 3.0, 1, moment)) + kPi);
    calc_progress_step();
    cusps[5] = normalize_radians((off + placidus_longitude(-1, 1.5, 2, moment)) + kPi);
    calc_progress_step();
    // Needs the first six cusps complete, as each later one is the opposite of the cusp six places
    // back.
    for (int j = 6; j < core::kCuspCount; ++j) {
        cusps[j] = normalize_radians(cusps[j - 6] + kPi);
        calc_progress_step();
    }
}

void equal_cusps(const core::ChartMoment& moment, double* cusps) {
    const double ascendant = ascendant_of(moment.sidereal_time, moment.obliquity, moment.latitude,
                                          moment.sidereal_offset);
    for (int j = 0; j < core::kCuspCount; ++j) {
        // An Ascendant of 350 degrees puts cusp 2 at 20.
        cusps[j] = normalize_radians(j * kSixthPi + ascendant);
        calc_progress_step();
    }
}

int16_t calc_house_cusps(const core::ChartMoment& moment, double* cusps, core::BodyRecord* bodies,
                         int16_t system) {
    calc_angles(moment, bodies);
    if (system < 0 || system >= kSystemCount) return -1;
    // Counted after the angles, so that an error met there does not mark the system undefined.
    // With a result of 1 the cusps have been overwritten all the same.
    const uint32_t errors_before = math_error_record().count;
    kCuspMakers[system](moment, cusps);
    return math_error_record().count == errors_before ? 0 : 1;
}

}  // namespace ephem
