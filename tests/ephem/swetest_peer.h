// swetest, the peer of the engine's comparison tests, and the one-chart
// record they calculate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The first number of each line swetest prints for the arguments (with
// -fl, the longitudes), its warnings left out.
std::vector<double> swetest_longitudes(const std::string& arguments);

// A moment compared with swetest, named for its test case: Greenwich date
// and hour, the zodiac (0 tropical, 1 Fagan/Bradley) and the ephemeris.
struct SwetestMoment {
    const char* name;
    int16_t year, month, day, hour;
    int16_t zodiac;
    int16_t ephemeris;
};

// swetest's longitudes of the bodies (its -p letters) at the moment, in its
// zodiac, with the data files.
std::vector<double> swetest_longitudes_at(const SwetestMoment& moment, const char* bodies);

// A fresh default record whose chart A, valid, is the date at the hour
// (Greenwich time) at the latitude (minutes of arc) on the prime meridian.
void load_greenwich_chart(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t latitude);
