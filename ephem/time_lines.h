// Aspect time lines: over the twelve months of one transit or progression
// year, every aspect that a slow moving body of the derived chart makes to a
// natal body or angle, from the day it comes within orb to the day it leaves,
// with the moment of each exact hit. They are a timing tool, so every
// position in them, natal ones included, comes from the precise library
// whatever the chart's ephemeris: the built-in theory's slow planets can put
// a hit days off.
#pragma once

#include <cstdint>
#include <vector>

#include "core/core_record.h"
#include "ephem/chart_engine.h"

namespace ephem {

// The moving bodies, in the order their groups are listed. The Moon,
// Mercury and Venus move too fast for a time line to help.
constexpr int kTimeLineMovers = 8;
extern const int16_t kTimeLineMoverBodies[kTimeLineMovers];

// A slow planet hits at most three times in twelve months; the room left
// over is for aspect tables with huge orbs.
constexpr int kMaxExactHits = 8;

struct ExactHit {
    int32_t day_number;  // Greenwich date
    int16_t hour;        // 0-23 Greenwich, to the nearest hour
    int16_t day;         // day of the year it falls on, 0 .. days - 1
    bool retrograde;
};

struct TimeLine {
    int16_t mover;  // body index of the moving body
    int16_t natal;  // body index of the natal body
    int16_t kind;   // index into aspect_kinds
    int16_t first_day;
    int16_t last_day;
    int16_t hit_count;
    ExactHit hits[kMaxExactHits];
};

constexpr int kTimeLineMonths = 12;

// Where the moving chart stands at day x (fractional) of the year: its
// moment is chart_day / chart_hours advanced by rate * x days. Day 0 starts
// at start_day_number / start_hours, Greenwich.
struct TimeLineClock {
    int32_t start_day_number;
    double start_hours;
    int32_t chart_day;
    double chart_hours;
    double rate;
};

struct TimeLineYear {
    TimeLineClock clock;
    int16_t days;
    // First day of each month of the year; month_start[12] == days.
    int16_t month_start[kTimeLineMonths + 1];
    int16_t first_month;  // 1-12, the calendar month of month 0
    // Grouped by mover in kTimeLineMoverBodies order, each group by first day.
    std::vector<TimeLine> lines;
};

// The twelve months from the given date: their lengths and first months.
void set_time_line_calendar(int16_t year, int16_t month, int16_t day, TimeLineYear& out);
// Fills out.lines for the year whose clock and calendar are set, against
// the first body_count natal bodies, with the zodiac and aspect kinds of
// the settings.
void find_time_lines(const ChartSettings& settings, const core::BodyRecord* natal,
                     TimeLineYear& out);
// The year of the event date of a transit or progressed chart whose natal
// and derived moments are calculated; false for any other chart type.
// Its lines take the orbs of a natal chart with its derived one.
bool time_line_year(const ChartSpec& made_of, const ChartResult& chart, TimeLineYear& out);
// Only the clock and calendar of that year.
bool time_line_clock(const ChartSpec& made_of, const ChartResult& chart, TimeLineYear& out);
// The natal bodies the time lines are timed against: the chart's moment in
// the precise library, whatever the chart's ephemeris.
void time_line_natal_bodies(const ChartSpec& made_of, const ChartResult& chart,
                            core::BodyRecord* out);
// The first moment of the year whose clock and calendar are set at which a
// moving body (0-9 or 14) stands exactly in an aspect of the kind to a
// natal longitude (radians), on a day the aspect test finds that kind with
// the settings' orbs, as a time line would; false when it does not within
// the year.
bool next_exact_hit(const ChartSettings& settings, int16_t mover, double natal_longitude,
                    int16_t kind, const TimeLineYear& year, ExactHit& hit);

}  // namespace ephem
