// The stage driver: the working programs' way to the engine. It calculates
// the charts of the core record's slots through calculate_chart
// (chart_engine.h), copying the record's chart data and cached results in
// and the results back, so that every result stays in the core record for a
// later run to reuse. It writes the debug dumps and appends the engine's log
// entries to the error log. Each entry returns 1 on success and 0 on
// failure with the reason in core::record.calc_status.
#pragma once

#include <cstdint>
#include <optional>

#include "core/core_record.h"
#include "ephem/aspect_orbs.h"
#include "ephem/aspects_midpoints.h"
#include "ephem/chart_engine.h"
#include "ephem/return_search.h"

namespace ephem {

int16_t calc_houses(int16_t slot);
int16_t calc_chart(int16_t slot);
int16_t calc_aspect_matrix(const core::BodyRecord* first, const core::BodyRecord* second,
                           AspectMatrix& matrix, OrbColumn column = kNatalOrbs);
// The cusps of all three house systems for one moment, for the report page
// that sets them side by side, and the undefined bits of the systems;
// protected like calc_houses, so a moment that fails the engine's checks
// ends with status 2 instead of escaping.
// With a system 3-9 as extra_system, its cusps go to extra as a fourth column.
int16_t calc_house_table(const core::ChartMoment& moment, double* koch, double* placidus,
                         double* equal, int16_t extra_system, double* extra, uint8_t& undefined);
// The aspect time lines of year year_index of a transit or progressed chart
// whose two slots are calculated; protected like calc_chart.
struct TimeLineYear;
int16_t calc_time_lines(int16_t natal_slot, TimeLineYear& year);
// The moment (Julian day, universal time) at which body 0-9 comes back to
// the longitude it had at since_day, as the record's ephemeris and zodiac
// place it: the one nearest near_day when it is given, else the first of
// the window. found stays empty when the window holds none. Protected like
// calc_chart, so a moment the ephemeris refuses ends with status 2.
int16_t calc_return(int16_t body, double since_day, const ReturnWindow& window,
                    std::optional<double> near_day, std::optional<double>& found);
// The angles and cusps of a composite's moment in the record's house
// system, then house placement, dignities and receptions of its bodies;
// protected like calc_houses.
int16_t calc_composite_houses(const core::ChartMoment& moment, double* cusps,
                              core::BodyRecord* bodies, uint8_t& undefined);
// The aspect detail of a slot with itself, or of the two slots of a pair,
// whose charts are calculated; protected like calc_chart.
struct AspectDetail;
int16_t calc_aspect_detail(int16_t first_slot, int16_t second_slot, AspectDetail& detail);
int16_t calc_aspects_of_body(const core::BodyRecord& body, const core::BodyRecord* bodies,
                             AspectCell* cells, OrbColumn column = kNatalOrbs);

// The name of a body as the record's name rows choose it (text_format.h).
const char* record_body_name(int16_t index);

// The results the record keeps of a chart: the slot's (the natal slot's
// and the derived slot's of an event chart).
ChartResult chart_result_of_record(int16_t natal_slot);

// What a chart of the record is made of: the chart data of the slot (the
// natal slot of an event chart), the event moment of year year_index and
// the record's settings.
ChartSpec chart_spec_of_record(int16_t natal_slot);

}  // namespace ephem
