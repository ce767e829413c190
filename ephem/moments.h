// Chart moments: the day number, Greenwich time, Julian centuries, local
// sidereal time, obliquity, mean lunar node and sidereal offset of a chart.
#pragma once

#include <cstdint>

#include "core/core_record.h"

struct CalendarDate {
    int16_t year;
    int16_t month;
    int16_t day;
};

struct ClockTime {
    int16_t hour;
    int16_t minute;
    int16_t second;
    int16_t ampm;
    int16_t gmt_offset;
};

int32_t day_number_of(int16_t year, int16_t month, int16_t day);
double local_hours_of(int16_t hour, int16_t minute, int16_t second, int16_t ampm);
double centuries_of(int32_t day_number, double gmt_hours);
double local_sidereal_time(double centuries, double gmt_hours, double west_longitude);
double obliquity_of(double centuries);
double mean_lunar_node(double centuries);
double sidereal_offset_of(double centuries, double node);

void make_natal_moment(const ChartInput& input, ChartMoment& moment, int16_t zodiac);
// Secondary progression: a day after birth for each year of life.
void make_progressed_moment(const ChartInput& natal, CalendarDate date, ChartMoment& moment,
                            int16_t zodiac);
// Cast for the birth place.
void make_transit_moment(const ChartInput& natal, CalendarDate date, ClockTime time,
                         ChartMoment& moment, int16_t zodiac);
