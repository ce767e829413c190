// Fixture charts shared by the tests of every component: each loader fills
// the global `core` with a valid default record holding one chart setting.
#pragma once

#include <cstdint>
#include <ostream>

#include "core/core_record.h"

// Chart A: 1986-04-15 10:30:00 AM, offset 5, New York 40°45'N 73°59'W
// (latitude 2445 and longitude 4439 minutes of arc).
void fill_chart_a_input(core::ChartInput& input);
// Chart B: 1990-11-03 07:15:30 PM, offset -1, 48°51'N 2°21'E.
void fill_chart_b_input(core::ChartInput& input);

// A date and a 12-hour clock time, written into a chart or the event moment
// (the rest of the time fields stay as they are).
struct TypedClock {
    int16_t year, month, day, hour, minute, ampm;
    bool operator==(const TypedClock&) const = default;
};
void set_chart_clock(core::ChartInput& input, const TypedClock& clock);
void set_event_clock(core::CoreRecord& record, const TypedClock& clock);
TypedClock chart_clock_of(const core::ChartInput& input);
TypedClock event_clock_of(const core::CoreRecord& record);
void PrintTo(const TypedClock& clock, std::ostream* out);

// The event moment of the transit and progressed fixtures:
// 2016-04-15 09:00:00 AM, offset 5 (thirty years after chart A).
constexpr int16_t kFixtureEventYear = 2016;
constexpr int16_t kFixtureEventMonth = 4;
constexpr int16_t kFixtureEventDay = 15;

// Chart A in slot 0, natal chart type, current_slot 0, nothing calculated.
void load_natal_fixture();
// Chart A in slot 0 as the natal chart, the derived chart in slot 1.
void load_transit_fixture();
void load_progressed_fixture(int16_t progression_type);  // 0 date/time, 1 solar arc
// Replaces the chart in slot 0 by one for 21 June 2000, 2:00 PM, offset -2
// (noon at Greenwich), 18 deg 57' E at the latitude given in minutes of arc:
// beyond the polar circle its Koch and Placidus houses are undefined (4179
// is 69 deg 39' N), and at 5400, the pole, every system is.
void set_polar_chart(int16_t latitude);
// Chart A in slot 0, chart B in slot 1, comparative chart type.
void load_comparative_fixture();
