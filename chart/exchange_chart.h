// A chart as the exchange files (AAF, CSV) carry it: the birth data in plain
// units, between the text of a file and a chart slot of the record.
#pragma once

#include <cstdint>
#include <string>

#include "core/calendar.h"
#include "core/core_record.h"

namespace chart {

struct ExchangeChart {
    std::string name;  // "first-name surname"
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;  // local clock, 0-23
    int32_t east_offset_seconds = 0;       // local clock minus Greenwich
    std::string place;
    int latitude_minutes = 0;                    // north positive
    int longitude_minutes = 0;                   // east positive
    core::Calendar calendar = core::kGregorian;  // of the date
};

// The largest offset a chart may have, either way.
constexpr int32_t kLargestOffsetSeconds = 14 * 3600;
constexpr int kLargestLatitudeMinutes = 90 * 60;
constexpr int kLargestLongitudeMinutes = 180 * 60;

// The calendar of a date given without one: Julian before 15 October 1582,
// as the chart form takes it.
core::Calendar default_calendar(int year, int month, int day);

// Why the chart cannot be stored, or "" when it can; its year in the range
// of the ephemeris (core::Ephemeris).
std::string exchange_chart_refusal(const ExchangeChart& chart, int16_t ephemeris);

// The chart as a chart's input fields (an INT zone with the whole offset)
// and its offset remainder, under a record's time convention; the texts cut
// to their fields, which cut says.
void fill_chart_input(const ExchangeChart& chart, int16_t time_convention, core::ChartInput& input,
                      int16_t& offset_remainder, std::string& cut);
void store_exchange_chart(const ExchangeChart& chart, core::CoreRecord& record, int16_t slot,
                          std::string& cut);
ExchangeChart exchange_chart_of(const core::CoreRecord& record, int16_t slot);

// A new record made ready for one natal chart in slot 0, and such a record
// holding the chart, as an environment file keeps it.
void build_natal_base(core::CoreRecord& record);
void build_natal_record(const ExchangeChart& chart, core::CoreRecord& record, std::string& cut);

// "+05:30", or "+00:39:56" where there are seconds; east positive.
std::string offset_text(int32_t east_seconds);

// The Julian day of the chart's moment in universal time, and the local
// clock of a Julian day in the chart's offset, to the nearest second.
double chart_julian_day(const ExchangeChart& chart);
void set_clock_from_julian_day(ExchangeChart& chart, double julian_day);

}  // namespace chart
