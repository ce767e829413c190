// The offset from Greenwich that a named time zone of the system's zone
// database gives at a local date and time, summer time included.
#pragma once

#include <cstdint>
#include <initializer_list>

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

// The offset, in seconds east, of the local mean time of a longitude (in
// minutes of arc, west positive), a day either way where that is nearer the
// zone's own offset of the time: near the date line a place kept the date
// its zone kept, whichever side of the line it lies on (Alaska kept the
// Asian side's until 1867).
constexpr int32_t mean_time_offset(int32_t west_minutes, int32_t zone_east_seconds) {
    constexpr int32_t kSecondsPerMinuteOfLongitude = 4;
    constexpr int32_t kSecondsPerDay = 86400;
    const int32_t mean_time = -west_minutes * kSecondsPerMinuteOfLongitude;
    int32_t nearest = mean_time;
    for (const int32_t day : {-kSecondsPerDay, kSecondsPerDay}) {
        const int32_t shifted = mean_time + day - zone_east_seconds;
        const int32_t best = nearest - zone_east_seconds;
        if ((shifted < 0 ? -shifted : shifted) < (best < 0 ? -best : best))
            nearest = mean_time + day;
    }
    return nearest;
}
static_assert(mean_time_offset(-10 * 60, 2400) == 2400);
static_assert(mean_time_offset(175 * 60 + 12, 12 * 3600) == 86400 - 42048);

}  // namespace core
