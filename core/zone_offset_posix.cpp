/*
 * Reads a zone's offset by pointing the process's TZ at the zone and asking the C library for
 * local time. Both readers first refuse a name that is malformed or has no zone file, then hold a
 * ZoneScope while they call at(), which answers for whatever zone TZ names at that moment.
 */
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/calendar.h"
#include "core/zone_offset.h"

namespace core {

namespace {

constexpr int64_t kDaySeconds = 86400;
constexpr std::size_t kLongestZoneName = 64;

bool is_zone_name(const char* zone) {
    const std::size_t length = strnlen(zone, kLongestZoneName + 1);
    if (length == 0 || length > kLongestZoneName || zone[0] == '/') return false;
    if (std::strstr(zone, "..") != nullptr) return false;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = zone[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && std::strchr("/_+-", c) == nullptr) return false;
    }
    return true;
}

bool zone_file_exists(const char* zone) {
    // The C library takes a TZ it cannot find for UTC without reporting an error, so the file is
    // looked for beforehand. An empty TZDIR counts as unset.
    const char* directory = std::getenv("TZDIR");
    std::string path =
        directory != nullptr && directory[0] != 0 ? directory : "/usr/share/zoneinfo";
    path += '/';
    path += zone;
    return ::access(path.c_str(), R_OK) == 0;
}

struct Instant {
    int32_t east_seconds;
    bool mean_time;
    bool summer_time;
};

Instant at(int64_t seconds) {
    const time_t when = static_cast<time_t>(seconds);
    struct tm fields {};
    localtime_r(&when, &fields);
    return {static_cast<int32_t>(fields.tm_gmtoff),
            fields.tm_zone != nullptr && std::strcmp(fields.tm_zone, "LMT") == 0,
            fields.tm_isdst > 0};
}

// TZ is the process's own: it is put back as it was, so the clock texts of
// the rest of the program keep the user's zone.
class ZoneScope {
  public:
    explicit ZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            had_zone_ = true;
            // Copied, because a later setenv may invalidate the text getenv returned.
            saved_ = old;
        }
        // The colon marks the value as a zone file's name, not a rule such as "CET-1CEST".
        const std::string value = std::string(":") + zone;
        setenv("TZ", value.c_str(), 1);
        tzset();
    }
    ~ZoneScope() {
        // An unset TZ means the system's own zone but an empty one means UTC, so the two are
        // restored differently.
        if (had_zone_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ZoneScope(const ZoneScope&) = delete;
    ZoneScope& operator=(const ZoneScope&) = delete;

  private:
    bool had_zone_ = false;
    std::string saved_;
};

}  // namespace

ZoneReading read_zone_offset(const char* zone, const CivilTime& local) {
    if (!is_zone_name(zone) || !zone_file_exists(zone)) return {ZoneFit::kUnknownZone, 0, 0, false};
    ZoneScope scope(zone);
    // The local time read as if it were Greenwich time; the instant it names
    // is this minus the offset.
    const int64_t wall = days_from_civil(local.year, local.month, local.day) * kDaySeconds +
                         local.hour * 3600 + local.minute * 60 + local.second;
    // Offsets a day to either side: if the clocks change near the local time, the two differ.
    const int32_t before = at(wall - kDaySeconds).east_seconds;
    const int32_t after = at(wall + kDaySeconds).east_seconds;
    // An offset fits when it is in force at the instant it implies. Where the clocks jump from
    // 2:00 to 3:00 and the offset goes from 3600 to 7200, 2:30 fits neither and is a gap; when
    // they go back, 2:30 fits both and is a fold.
    const bool before_fits = at(wall - before).east_seconds == before;
    const bool after_fits = at(wall - after).east_seconds == after;
    ZoneReading reading{ZoneFit::kSingle, before, after, false};
    if (before == after || (before_fits && !after_fits)) {
        reading.after_change_east_seconds = before;
    } else if (after_fits && !before_fits) {
        reading.east_seconds = after;
    } else {
        reading.fit = before_fits ? ZoneFit::kFold : ZoneFit::kGap;
    }
    const Instant taken = at(wall - reading.east_seconds);
    reading.mean_time = taken.mean_time;
    reading.summer_time = taken.summer_time;
    return reading;
}

ZoneReading zone_offset_at(const char* zone, int64_t utc_seconds) {
    if (!is_zone_name(zone) || !zone_file_exists(zone)) return {ZoneFit::kUnknownZone, 0, 0, false};
    ZoneScope scope(zone);
    const Instant instant = at(utc_seconds);
    return {ZoneFit::kSingle, instant.east_seconds, instant.east_seconds, instant.mean_time,
            instant.summer_time};
}

}  // namespace core
