// The unprotected steps of the calculation driver. Each does nothing when
// the stage flag it checks is already set, and sets its flag only after its
// last write, so a step abandoned half-way is redone next time.
#pragma once

#include <cstdint>

#include "core/core_record.h"

namespace ephem {

void natal_moment_step(int16_t slot);
// The derived moment goes into the other slot of the natal one.
void progressed_moment_step(int16_t natal_slot);
void transit_moment_step(int16_t natal_slot);
void houses_step(int16_t slot);
// The derived slot takes the natal cusps and its own angles.
void derived_houses_step(int16_t natal_slot);
void planets_step(int16_t slot, bool derived);
// House placement, dignities and receptions of a chart's bodies in its cusps.
void analyse_bodies(const double* cusps, core::BodyRecord* bodies, uint8_t undefined);

}  // namespace ephem
