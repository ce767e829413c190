/*
 * Checks two pure functions on fixed numbers: whether an aspect between two moving points is
 * applying, separating or still, and which exact angle a given separation belongs to. Cases are
 * written in degrees and degrees a day, and the motion test converts them to radians for the call.
 * No chart or record is involved, so the cases can be read and changed on their own.
 */
#include <gtest/gtest.h>

#include "ephem/angles.h"
#include "ephem/aspect_motion.h"

namespace {

using ephem::AspectMotion;

constexpr AspectMotion kApplying = AspectMotion::kApplying;
constexpr AspectMotion kSeparating = AspectMotion::kSeparating;
constexpr AspectMotion kStill = AspectMotion::kStill;

// Daily motions in degrees.
constexpr double kMoon = 13.2, kSaturn = 0.03, kSun = 0.99, kRetrogradeMercury = -1.1;
// Chart angles are given no motion, so a pair of them is still.
constexpr double kAngle = 0.0;

// Each pair on both sides of exact.
TEST(AspectMotion, ApplyingBeforeExactSeparatingAfter) {
    struct Case {
        const char* name;
        double a, speed_a, b, speed_b;
        int16_t harmonic;
        AspectMotion motion;
    };
    // Take retrograde Mercury and the square to a fixed point at 10. At 102 it is 92 away and
    // closing at 1.1 a day, so it applies; at 98 it is 88 away and still falling, so it separates.
    // On the far side 238 folds to 122 and shrinks towards 120. An aspect already exact counts as
    // separating, and equal speeds as still.
    const Case cases[] = {
        {"fast Moon behind slow Saturn, conjunction", 10.0, kMoon, 15.0, kSaturn, 1, kApplying},
        {"fast Moon past slow Saturn", 20.0, kMoon, 15.0, kSaturn, 1, kSeparating},
        {"slow Saturn ahead of the fast Moon", 15.0, kSaturn, 10.0, kMoon, 1, kApplying},
        {"retrograde Mercury meets the Sun", 20.0, kRetrogradeMercury, 10.0, kSun, 1, kApplying},
        {"retrograde Mercury left the Sun", 10.0, kRetrogradeMercury, 20.0, kSun, 1, kSeparating},
        {"retrograde Mercury square, before", 102.0, kRetrogradeMercury, 10.0, kAngle, 4,
         kApplying},
        {"retrograde Mercury square, after", 98.0, kRetrogradeMercury, 10.0, kAngle, 4,
         kSeparating},
        {"Mars to the square of the Ascendant", 188.0, 0.5, 100.0, kAngle, 4, kApplying},
        {"Mars past the square of the Ascendant", 192.0, 0.5, 100.0, kAngle, 4, kSeparating},
        {"Sun to the opposition across 0", 350.0, kSun, 172.0, kSaturn, 2, kApplying},
        {"Sun past the opposition across 0", 354.0, kSun, 172.0, kSaturn, 2, kSeparating},
        {"Moon trine from behind, 118 degrees", 0.0, kSaturn, 118.0, kMoon, 3, kApplying},
        {"Moon trine, 122 degrees", 0.0, kSaturn, 122.0, kMoon, 3, kSeparating},
        {"Moon on the far side, 238 degrees", 0.0, kSaturn, 238.0, kMoon, 3, kApplying},
        {"Moon on the far side, 242 degrees", 0.0, kSaturn, 242.0, kMoon, 3, kSeparating},
        {"sextile at its folded 120 degrees", 0.0, kSaturn, 118.0, kMoon, 6, kApplying},
        {"exactly exact moves apart", 40.0, kMoon, 40.0, kSaturn, 1, kSeparating},
        {"exact opposition moves apart", 0.0, kSun, 180.0, kSaturn, 2, kSeparating},
        {"two angles", 10.0, kAngle, 100.0, kAngle, 4, kStill},
        {"the same motion", 10.0, kSun, 98.0, kSun, 4, kStill},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ephem::aspect_motion(ephem::deg_to_rad(c.a), ephem::deg_to_rad(c.speed_a),
                                       ephem::deg_to_rad(c.b), ephem::deg_to_rad(c.speed_b),
                                       c.harmonic),
                  c.motion)
            << c.name;
    }
}

TEST(AspectMotion, ExactSeparationFollowsTheAspectTestsSingleFold) {
    struct Case {
        double d;
        int16_t harmonic;
        double exact;
    };
    // Each row expects the multiple of 360 divided by the harmonic that lies nearest: at harmonic
    // 4, 92 gives 90, 2 gives 0 and 178 gives 180. At harmonic 6, 118 belongs to 120 and not to
    // 60. A negative harmonic must be accepted too.
    const Case cases[] = {
        {3.0, 1, 0.0},     {175.0, 2, 180.0}, {5.0, 2, 0.0},  {118.0, 3, 120.0},
        {92.0, 4, 90.0},   {2.0, 4, 0.0},     {178.0, 4, 180.0}, {58.0, 6, 60.0},
        {118.0, 6, 120.0}, {144.0, 5, 144.0}, {45.0, 8, 45.0},   {7.0, -3, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ephem::exact_separation(c.d, c.harmonic), c.exact)
            << c.d << " harmonic " << c.harmonic;
}

}  // namespace
