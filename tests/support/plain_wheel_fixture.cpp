/*
 * Calculates the natal fixture, then overwrites the positions, so the fixed longitudes stand while
 * whatever is not set here keeps its calculated value.
 */
#include "tests/support/plain_wheel_fixture.h"

#include "core/core_record.h"
#include "ephem/angles.h"
#include "ephem/driver.h"
#include "tests/support/chart_fixtures.h"

void load_plain_wheel_fixture() {
    load_natal_fixture();
    ephem::calc_chart(0);
    core::record.body_count = 2;
    core::BodyRecord* bodies = core::record.bodies[0];
    bodies[core::kAscendant].longitude = ephem::deg_to_rad(100.0);
    bodies[core::kMidheaven].longitude = ephem::deg_to_rad(10.0);
    bodies[core::kSun].longitude = ephem::deg_to_rad(135.0);
    bodies[core::kMercury].longitude = ephem::deg_to_rad(253.0);
    // Cusps are not reduced to one turn: h = 11 gives 430 degrees, not 70.
    for (int h = 0; h < core::kCuspCount; ++h)
        core::record.house_cusps[0][h] = ephem::deg_to_rad(100.0 + 30.0 * h);
}
