// The Gregorian calendar (proleptic before 1582), counted in days.
#pragma once

#include <cstdint>

namespace core {

struct CivilDate {
    int64_t year;
    int month;  // 1-12
    int day;    // 1-31
};

// Days from 1970-01-01 to a date. Days and months beyond their ends (a date
// stored before such dates were refused) count on into what follows.
int64_t days_from_civil(int64_t year, int month, int day);
// The date that many days from 1970-01-01.
CivilDate civil_from_days(int64_t days);

// 0 for a month outside 1-12.
int days_in_month(int64_t year, int month);

}  // namespace core
