// The ayanamsas of the sidereal zodiac. The engine's zodiac argument is 0
// for the tropical zodiac and 1 + the record's ayanamsa for the sidereal
// (core::calculation_zodiac): 1 Fagan/Bradley, 2 Lahiri, 3 Raman,
// 4 Krishnamurti.
#pragma once

#include <cstdint>

namespace ephem {

// The ayanamsa, 0-3, of a sidereal engine zodiac (Fagan/Bradley for any
// value outside the table).
int16_t ayanamsa_of_zodiac(int16_t zodiac);

// What the built-in theory adds to its Fagan/Bradley sidereal offset for the
// engine zodiac's ayanamsa, radians: the ayanamsa's constant difference from
// Fagan/Bradley in the library.
double ayanamsa_shift(int16_t zodiac);

}  // namespace ephem
