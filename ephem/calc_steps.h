// The steps of a chart calculation. Each does nothing when the flag it
// checks is already set, and sets its flag only after its last write, so a
// step abandoned half-way is redone next time.
#pragma once

#include <cstdint>

#include "core/core_record.h"
#include "ephem/chart_engine.h"

namespace ephem {

void natal_moment_step(const ChartSpec& made_of, CalculatedChart& natal);
void progressed_moment_step(const ChartSpec& made_of, CalculatedChart& derived);
void transit_moment_step(const ChartSpec& made_of, CalculatedChart& derived);
void houses_step(const ChartSpec& made_of, CalculatedChart& chart);
// The derived chart takes the natal cusps and its own angles.
void derived_houses_step(const ChartSpec& made_of, const CalculatedChart& natal,
                         CalculatedChart& derived);
// The natal chart's planets, or the derived chart's (a solar arc takes the
// natal chart's first).
void planets_step(const ChartSpec& made_of, ChartResult& result, bool derived);
// House placement, dignities and receptions of a chart's bodies in its cusps.
void analyse_bodies(const ChartSettings& settings, const double* cusps, core::BodyRecord* bodies,
                    uint8_t undefined);

}  // namespace ephem
