// The printed pages about one chart: natal information with the cusps of
// all three house systems, the planet summaries, the classical analysis
// and the astrodynes. Each is called after its page_header and returns 0.
#pragma once

#include <cstdint>

#include "core/core_record.h"

namespace print {

int16_t print_natal_page(int16_t slot);
int16_t print_progressed_page(int16_t slot);
int16_t print_transit_page(int16_t slot);
int16_t print_classical_page(int16_t slot);
int16_t print_astrodynes_page(int16_t slot);
int16_t print_planet_table(const core::BodyRecord* bodies);

// Per astrodyne row: fraction of the house passed, house, dignity and
// reception values, as the last astrodynes page worked them out.
enum AstrodyneValue { kHouseFraction, kHouseValue, kDignityValue, kReceptionValue };
extern double astrodyne_rows[core::kDesignBodies][4];

}  // namespace print
