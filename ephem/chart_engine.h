// The engine's entry: a chart is calculated from what it is made of (a
// ChartSpec) into what it comes to (a ChartResult), both plain values. The
// engine reads nothing else and keeps nothing between calls, so charts can
// be calculated one after another or on several threads at once.
//
// A result is carried on from where it stands: each part (moment, houses,
// planets) is calculated only when its flag says it is not done, and a part
// that is redone clears the flags of the parts after it. A fresh result
// starts from nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <algorithm>
#include "core/core_record.h"
#include "ephem/aspect_matrix.h"
#include "ephem/calc_progress.h"
#include "ephem/moments.h"

namespace ephem {

// The settings a chart is calculated with, besides its own data.
struct ChartSettings {
    int16_t zodiac = 0;        // 0 tropical, 1 + ayanamsa (ayanamsas.h) sidereal
    int16_t house_system = 0;  // 0-9 as house_systems.h names them; others: angles only
    int16_t ephemeris = core::kBuiltinEphemeris;  // core::Ephemeris; others: built-in
    int16_t time_convention = 1;                  // ClockRules: 1 12 AM is midnight, 0 PM adds 12
    int16_t progression_type = 0;                 // 0 date/time, 1 solar arc
    double progression_year_days = 365.25;        // the year of a day for a year
    bool true_node = false;  // HEAD and TAIL on the true node, not the mean one
    // Extra points (core::kChironBit, core::kLilithBit) at entries 17 and 18.
    int16_t points = 0;
    int16_t body_count = core::kDesignBodies;      // bodies placed and aspected
    int16_t dignity_count = core::kDignityBodies;  // bodies given dignities and receptions
    int16_t aspect_count = 0;                      // kinds of aspect_kinds in use
    core::AspectKind aspect_kinds[core::kAspectKindSlots] = {};
    // core::OrbMode: the orbs of the natal chart with its derived chart
    // are orb_2 with kOrbsByPair, orb_1 otherwise.
    int16_t orb_mode = core::kOrbsForEveryPair;
    // core::FortuneMode: with kFortuneBySect a night chart's Fortune takes
    // the night formula.
    int16_t fortune_mode = core::kFortuneByDay;
};

// The counts of the settings bounded to the tables and arrays they range
// over: settings read from a file may hold any value.
inline int16_t bounded_body_count(const ChartSettings& settings) {
    return core::bounded_body_count(settings.body_count, settings.points);
}
inline int16_t bounded_dignity_count(const ChartSettings& settings) {
    return std::clamp<int16_t>(settings.dignity_count, 0, core::kDignityBodies);
}
inline int16_t bounded_aspect_count(const ChartSettings& settings) {
    return std::clamp<int16_t>(settings.aspect_count, 0, core::kAspectKindSlots);
}

// What a chart is made of. A transit or progressed chart is made of its
// natal chart's data and the moment of the event; it is cast for the
// natal place and takes the natal house cusps.
struct ChartSpec {
    int16_t chart_type = core::kNatal;   // core::ChartType; a comparison's charts are natal
    core::ChartInput input{};            // the (natal) chart's date, time and place
    int16_t offset_remainder = 0;        // seconds of the input's offset beyond whole hours
    int8_t calendar = core::kGregorian;  // of the input's date (core/calendar.h)
    CalendarDate event_date{};           // transit or progression date
    ClockTime event_time{};              // transit time (its own gmt_offset)
    int16_t event_offset_remainder = 0;
    ChartSettings settings;
};

// How far a calculation goes. The moment and houses always come first; an
// event chart's both charts get their moments and houses.
struct ChartGoal {
    bool natal_planets = true;     // the bodies, house placement, dignities, receptions
    bool derived_planets = false;  // the same for an event chart's derived chart
    bool aspects = false;          // the aspect matrix (after the planets it needs)
};

// One chart as calculated; the flags say which parts are up to date.
struct CalculatedChart {
    // A composite: its bodies and cusps were made from two charts and no
    // step replaces them; a derived chart calculated over it clears this.
    bool kept_as_made = false;
    bool moment_done = false;
    bool positions_done = false;  // cusps and the four angles
    bool analysis_done = false;   // the other bodies, houses, dignities, receptions
    core::ChartMoment moment{};
    double cusps[core::kCuspCount] = {};
    uint8_t undefined_houses = 0;  // core::kUndefinedKoch and the like
    // Longitudes, latitudes and travel; house and flags (dignity and
    // reception bits) for the first body_count bodies.
    core::BodyRecord bodies[core::kBodySlots] = {};
};

struct ChartResult {
    CalculatedChart natal;    // the chart, or an event chart's natal chart
    CalculatedChart derived;  // an event chart's transit or progressed chart
    // The chart with itself, or an event chart's natal chart (rows) with its
    // derived chart (columns): aspects and midpoints, cell kMatrixSide * i + j.
    bool aspects_done = false;
    AspectMatrix aspects{};
    int16_t status = 0;  // CalcStatus of the calculation
    // The entries for the calculation error log, in the order they arose.
    std::vector<std::string> log;
};

enum CalcStatus : int16_t {
    kCalcOk = 0,
    kCalcFloatingPoint = 1,
    kCalcError = 2,
    kCalcChartType = 3,
    kCalcInterrupted = 4,
    kCalcUnfinished = 5
};

// A point where the full-screen programs write a debug dump: its label and
// file, whether the dump clears the rest of the old label, the status so far
// and the chart as it stands (null for a stage without one).
struct DumpPoint {
    const char* label;
    const char* file_name;
    bool keeps_label_tail;
    int16_t status;
    const ChartResult* chart;
};

// What a calculation reports as it goes. The progress table draws the
// progress line, answers the interrupt key (which abandons the calculation
// with status 4) and sounds the alarm of a maths error.
struct CalcHooks {
    CalcProgress progress = silent_calc_progress();
    void* context = nullptr;
    // At every dump point, when set.
    void (*dump)(void* context, const DumpPoint& point) = nullptr;
    // The planetary theory's markers, when set: the planet being worked
    // (0-8; -1 for the one before) and its phase (2 its orbit, 1 done, 3
    // the Moon's series).
    void (*marks)(void* context, int16_t planet, int16_t phase) = nullptr;
};

// Calculates the chart as far as the goal asks. Returns 1, or 0 with the
// reason in result.status: 3 an unknown chart type, 2 an engine check
// failed (its entry in result.log), 4 the interrupt key, 5 a part that did
// not come about. What was done before a failure stays in the result.
int16_t calculate_chart(const ChartSpec& made_of, const ChartGoal& goal, ChartResult& result,
                        const CalcHooks& hooks = {});

// A thread of its own that calculated charts calls this before it ends:
// the precise library holds files and buffers for each thread.
void end_calculation_thread();

}  // namespace ephem
