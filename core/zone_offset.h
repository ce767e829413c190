// The offset from Greenwich that a named time zone of the system's zone
// database gives at a local date and time, summer time included.
#pragma once

#include <cstdint>

namespace core {

struct CivilTime {
    int year;
    int month;
    int day;
    int hour;  // 0-23
    int minute;
    int second;
};

enum class ZoneFit : uint8_t {
    kUnknownZone,  // no such zone in the system's zone database
    kSingle,       // the local time exists once
    kGap,          // the clocks skipped it
    kFold,         // it came twice, as the clocks went back
};

struct ZoneReading {
    ZoneFit fit;
    // The offset taken, in seconds east of Greenwich: in a gap or a fold the
    // one in force before the change (so in a fold the first occurrence).
    int32_t east_seconds;
    int32_t after_change_east_seconds;  // gap and fold: the offset after it
    bool mean_time;                     // before the zone's first standard time (tzdata's "LMT")
    bool summer_time = false;           // the offset taken is the zone's daylight saving time
};

// zone is a zone name such as "Europe/Berlin"; a name with anything but
// letters, digits and "/_+-", or one naming no zone, gives kUnknownZone.
ZoneReading read_zone_offset(const char* zone, const CivilTime& local);

// The offset a zone keeps at an instant, given in seconds since 1970
// January 1 at Greenwich: fit kSingle, or kUnknownZone as above. The clocks
// show one time at any instant, so there is no gap or fold.
ZoneReading zone_offset_at(const char* zone, int64_t utc_seconds);

}  // namespace core
