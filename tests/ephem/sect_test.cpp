#include <gtest/gtest.h>

#include "ephem/angles.h"
#include "ephem/sect.h"

namespace {

core::BodyRecord sun_in_house(int16_t house, double longitude_degrees) {
    core::BodyRecord sun{};
    sun.house = house;
    sun.longitude = ephem::deg_to_rad(longitude_degrees);
    return sun;
}

TEST(Sect, HousesOneToSixAreBelowTheHorizon) {
    const core::ChartMoment moment{};
    for (int16_t house = 0; house < 12; ++house)
        EXPECT_EQ(ephem::is_night_chart(sun_in_house(house, 0.0), moment), house < 6) << house;
}

// At a pole there are no houses: the Sun's declination alone says whether it
// is up, six months of day and six of night.
TEST(Sect, WithoutHousesTheSunsAltitudeDecides) {
    core::ChartMoment pole{};
    pole.latitude = ephem::kHalfPi;
    pole.obliquity = ephem::deg_to_rad(23.44);
    for (double hours : {0.0, 6.0, 12.0, 18.0}) {
        pole.sidereal_time = ephem::deg_to_rad(15.0 * hours);
        EXPECT_FALSE(ephem::is_night_chart(sun_in_house(core::kNoHouse, 90.0), pole)) << hours;
        EXPECT_TRUE(ephem::is_night_chart(sun_in_house(core::kNoHouse, 270.0), pole)) << hours;
    }
    // On the equator at an equinox: up when it stands near the meridian, down opposite.
    core::ChartMoment equator{};
    equator.obliquity = pole.obliquity;
    equator.sidereal_time = ephem::deg_to_rad(10.0);
    EXPECT_FALSE(ephem::is_night_chart(sun_in_house(core::kNoHouse, 0.0), equator));
    equator.sidereal_time = ephem::deg_to_rad(190.0);
    EXPECT_TRUE(ephem::is_night_chart(sun_in_house(core::kNoHouse, 0.0), equator));
    // A sidereal longitude is turned back by the offset first: taken as it
    // stands, 336 degrees would lie 106 degrees from the meridian.
    equator.sidereal_offset = ephem::deg_to_rad(-24.0);
    equator.sidereal_time = ephem::deg_to_rad(80.0);
    EXPECT_FALSE(ephem::is_night_chart(sun_in_house(core::kNoHouse, 336.0), equator));
}

TEST(Sect, DayAndNightFortunes) {
    const double asc = ephem::deg_to_rad(100.0), sun = ephem::deg_to_rad(20.0),
                 moon = ephem::deg_to_rad(300.0);
    EXPECT_NEAR(ephem::rad_to_deg(ephem::fortune_longitude(asc, sun, moon, false)), 20.0, 1e-9);
    EXPECT_NEAR(ephem::rad_to_deg(ephem::fortune_longitude(asc, sun, moon, true)), 180.0, 1e-9);
}

}  // namespace
