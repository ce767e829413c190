// The two time conventions a record can hold. Under
// convention 0 (every record written before the convention was kept) PM adds
// 12 to any hour, so 12:00 AM is noon and 12:30 PM half past midnight of the
// next day. Under convention 1, the clock of birth certificates, 12 AM is
// midnight, 12 PM noon and an hour typed as 13-23 is a 24-hour time whatever
// AM/PM says.
#pragma once

#include <cstdint>

#include "core/core_record.h"

namespace core {

constexpr int16_t kOldTimeConvention = 0;
constexpr int16_t kConventionalTime = 1;

// Hours since the start of the day that an hour and AM/PM stand for; under
// convention 0 a PM hour from 12 on gives 24 and more.
int clock_hours_of(int hour, int ampm, int16_t convention);

struct ClockFields {
    int16_t hour;
    int16_t ampm;
};
// The hour and AM/PM that stand for a clock hour 0-23 under the convention.
ClockFields clock_fields_of(int hours, int16_t convention);

// Gives each chart and the event moment of a convention-0 record the hour,
// AM/PM and, where needed, the date that keep its moment under convention 1,
// and marks the record convention 1.
void convert_to_conventional_time(CoreRecord& record);

}  // namespace core
