/*
 * Checks a record's fields against a table of allowed ranges and words the first breach it finds.
 * Each row gives a place in the record, a width, and either fixed bounds or a function that works
 * them out from other fields. record_range_fault walks the rows in order: it finds which moment an
 * element belongs to, skips it if that moment is not in use, then compares its value with the
 * bounds. Values are read by byte offset, so one loop serves the settings, both charts and the
 * event.
 */
#include "core/record_ranges.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/calendar.h"
#include "core/chart_settings.h"
#include "core/clock_convention.h"

namespace core {

namespace {

constexpr int kMostYears = 5;
constexpr int kLatestZoneCode = 10;  // the zone table's codes run from -1 (INT) to 10
constexpr int kOffsetLimitHours = 14;
constexpr int kSecondsPerHour = 3600;
constexpr int kHarmonicLimit = 360;
constexpr int kOrbLimit = 180;

// Where each moment's year lies; the fields after it follow the layout of
// a ChartInput from its year on, the event's as much as the charts'.
constexpr std::size_t kMomentYears[] = {
    offsetof(CoreRecord, chart_input) + offsetof(ChartInput, year),
    offsetof(CoreRecord, chart_input) + sizeof(ChartInput) + offsetof(ChartInput, year),
    offsetof(CoreRecord, event_year),
};
// The assertion holds the event's distance from year to zone to that in ChartInput. If a field
// were added between them in only one of the two, offsets made by in_moment would land on the
// wrong event field.
static_assert(offsetof(CoreRecord, event_zone) - offsetof(CoreRecord, event_year) ==
              offsetof(ChartInput, zone) - offsetof(ChartInput, year));

// Turns an offset within ChartInput into one counted from its year, so that adding it to an entry
// of kMomentYears reaches the same field of chart A, chart B or the event.
constexpr std::size_t in_moment(std::size_t chart_input_offset) {
    return chart_input_offset - offsetof(ChartInput, year);
}

int16_t moment_field(const CoreRecord& record, int moment, std::size_t offset) {
    int16_t value = 0;
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(&record) + kMomentYears[moment] + offset,
                sizeof value);
    return value;
}

// A chart's day by the calendar of its date (the event's is Gregorian).
FieldBounds day_bounds(const CoreRecord& record, int moment) {
    // The slot test must come first: the event is moment 2, and calendar has entries for the slots
    // only.
    const Calendar calendar =
        moment < kSlotCount && record.calendar[moment] == kJulian ? kJulian : kGregorian;
    // The year and month rows stand before the day row, so both are known to be in range here.
    // February 1900 allows 28 days in the Gregorian calendar and 29 in the Julian.
    return {1, days_in_calendar_month(
                   calendar, moment_field(record, moment, 0),
                   moment_field(record, moment, in_moment(offsetof(ChartInput, month))))};
}

// The part of an offset beyond its whole hours has the sign of the hours and
// keeps the whole offset within the limit.
FieldBounds remainder_bounds(const CoreRecord& record, int moment) {
    const int hours = moment_field(record, moment, in_moment(offsetof(ChartInput, gmt_offset)));
    // The remainder stops at 3599, as 3600 would be a further whole hour. With 13 hours the room
    // is min(3599, 3600) = 3599; with 14 it is 0, so exactly 14 hours is the furthest offset. The
    // max keeps the room from going negative should hours exceed 14.
    const int room = std::min(kSecondsPerHour - 1,
                              std::max(0, (kOffsetLimitHours - std::abs(hours)) * kSecondsPerHour));
    if (hours > 0) return {0, room};
    if (hours < 0) return {-room, 0};
    // Zero hours carry no sign, so the remainder may go either way: split_offset(-2400) gives 0
    // hours and -2400 seconds.
    return {-room, room};
}

// Fits chart_year_bounds to the signature of bounds_of; the moment is ignored because the
// ephemeris sets the same years for all three.
FieldBounds year_bounds(const CoreRecord& record, int) {
    return chart_year_bounds(record);
}

// Builds a row of 16-bit values. The default stride of 2 suits a plain int16 array; an array of
// structs passes the struct's size instead.
constexpr FieldRange setting(const char* name, std::size_t offset, int low, int high, int count = 1,
                             std::size_t stride = 2) {
    return {name, FieldScope::kSetting, offset, 2, count, stride, {low, high}, nullptr};
}

// The count and stride set here are not read, as elements_of and value_at have their own branches
// for kMoment. When bounds_of is given, low and high are not used either, which is why the year
// and day rows pass 0, 0.
constexpr FieldRange moment(const char* name, std::size_t chart_input_offset, int low, int high,
                            FieldBounds (*bounds_of)(const CoreRecord&, int) = nullptr) {
    return {name,     FieldScope::kMoment, in_moment(chart_input_offset), 2, 1, 0, {low, high},
            bounds_of};
}

// The offset is that of chart A's field; a stride of one ChartInput leads from there to chart B's.
constexpr FieldRange place(const char* name, std::size_t chart_input_offset, int low, int high) {
    return {name,
            FieldScope::kSlot,
            offsetof(CoreRecord, chart_input) + chart_input_offset,
            2,
            kSlotCount,
            sizeof(ChartInput),
            {low, high},
            nullptr};
}

constexpr std::size_t kAspectKinds = offsetof(CoreRecord, aspect_kinds);

// A row whose range depends on other fields comes after theirs.
constexpr FieldRange kFieldRanges[] = {
    setting("chart type", offsetof(CoreRecord, chart_type), kNatal, kComparative),
    setting("zodiac", offsetof(CoreRecord, zodiac), 0, 1),
    setting("house system", offsetof(CoreRecord, house_system), 0, kHouseSystemCount - 1),
    setting("progression type", offsetof(CoreRecord, progression_type), 0, 1),
    setting("switched view", offsetof(CoreRecord, switched_view), 0, 1),
    setting("midpoints view", offsetof(CoreRecord, midpoints_view), 0, 1),
    setting("years", offsetof(CoreRecord, years), 1, kMostYears),
    setting("year index", offsetof(CoreRecord, year_index), 0, kMostYears - 1),
    setting("time convention", offsetof(CoreRecord, time_convention), kOldTimeConvention,
            kConventionalTime),
    setting("ephemeris", offsetof(CoreRecord, ephemeris), kBuiltinEphemeris, kPreciseEphemeris),
    {"chart made by",
     FieldScope::kSetting,
     offsetof(CoreRecord, chart_made_by),
     1,
     kSlotCount,
     1,
     {kTypedChart, kRelocatedChart},
     nullptr},
    {"calendar",
     FieldScope::kSetting,
     offsetof(CoreRecord, calendar),
     1,
     kSlotCount,
     1,
     {kGregorian, kJulian},
     nullptr},
    setting("progression year", offsetof(CoreRecord, progression_year), kJulianProgressionYear,
            kTropicalProgressionYear),
    setting("ayanamsa", offsetof(CoreRecord, ayanamsa), 0, kAyanamsaCount - 1),
    setting("node", offsetof(CoreRecord, node_kind), 0, kTrueNode),
    setting("extra points", offsetof(CoreRecord, extra_points), 0, kChironBit | kLilithBit),
    setting("orb mode", offsetof(CoreRecord, orb_mode), kOrbsForEveryPair, kOrbsByPair),
    setting("Fortune", offsetof(CoreRecord, fortune_mode), kFortuneByDay, kFortuneBySect),
    setting("colours", offsetof(CoreRecord, colours), 0, 255, kColourCategories),
    setting("aspect count", offsetof(CoreRecord, aspect_count), 0, kAspectKindSlots),
    // A harmonic of 0 has no aspect angle: the engine leaves such a kind out.
    setting("aspect harmonic", kAspectKinds + offsetof(AspectKind, harmonic), 0, kHarmonicLimit,
            kAspectKindSlots, sizeof(AspectKind)),
    setting("aspect orb 1", kAspectKinds + offsetof(AspectKind, orb_1), 0, kOrbLimit,
            kAspectKindSlots, sizeof(AspectKind)),
    setting("aspect orb 2", kAspectKinds + offsetof(AspectKind, orb_2), 0, kOrbLimit,
            kAspectKindSlots, sizeof(AspectKind)),
    setting("aspect orb 3", kAspectKinds + offsetof(AspectKind, orb_3), 0, kOrbLimit,
            kAspectKindSlots, sizeof(AspectKind)),
    setting("dignity count", offsetof(CoreRecord, dignity_count), 0, kDignityBodies),
    setting("astrodyne count", offsetof(CoreRecord, astrodyne_count), 0, kDesignBodies),
    setting("body count", offsetof(CoreRecord, body_count), 0, kBodyLimit),
    setting("current slot", offsetof(CoreRecord, current_slot), 0, 1),
    setting("slot empty", offsetof(CoreRecord, slot_empty), 0, 1, kSlotCount),
    setting("slot valid", offsetof(CoreRecord, slot_valid), 0, 1, kSlotCount),
    setting("moment done", offsetof(CoreRecord, moment_done), 0, 1, kSlotCount),
    setting("positions done", offsetof(CoreRecord, positions_done), 0, 1, kSlotCount),
    setting("analysis done", offsetof(CoreRecord, analysis_done), 0, 1, kSlotCount),
    moment("year", offsetof(ChartInput, year), 0, 0, year_bounds),
    moment("month", offsetof(ChartInput, month), 1, 12),
    moment("day", offsetof(ChartInput, day), 0, 0, day_bounds),
    moment("hour", offsetof(ChartInput, hour), 0, 23),
    moment("minute", offsetof(ChartInput, minute), 0, 59),
    moment("second", offsetof(ChartInput, second), 0, 59),
    moment("AM/PM", offsetof(ChartInput, ampm), 0, 1),
    moment("Greenwich offset", offsetof(ChartInput, gmt_offset), -kOffsetLimitHours,
           kOffsetLimitHours),
    moment("zone", offsetof(ChartInput, zone), -1, kLatestZoneCode),
    {"offset seconds",
     FieldScope::kSlot,
     offsetof(CoreRecord, offset_remainder),
     2,
     kSlotCount,
     2,
     {0, 0},
     remainder_bounds},
    {"offset seconds",
     FieldScope::kEvent,
     offsetof(CoreRecord, event_offset_remainder),
     2,
     1,
     0,
     {0, 0},
     remainder_bounds},
    place("latitude", offsetof(ChartInput, latitude), -5400, 5400),
    place("longitude", offsetof(ChartInput, longitude), -10800, 10800),
};

int elements_of(const FieldRange& range) {
    switch (range.scope) {
        case FieldScope::kMoment:
            return kEventMoment + 1;
        case FieldScope::kEvent:
            return 1;
        default:
            return range.count;
    }
}

// The moment an element belongs to, -1 for none.
int moment_of(const FieldRange& range, int element) {
    switch (range.scope) {
        case FieldScope::kSetting:
            return -1;
        case FieldScope::kEvent:
            // The row's single element is 0, which would otherwise be taken for chart A.
            return kEventMoment;
        default:
            return element;
    }
}

bool in_use(const CoreRecord& record, int moment) {
    // Negative and event moments are settled before slot_valid is indexed, as it has no entry for
    // either. The chart type and slot valid rows come earlier in the table, so a slot_valid of 2
    // is reported there and does not pass here as a slot not in use.
    if (moment < 0) return true;
    if (moment == kEventMoment) return is_event_chart(record.chart_type);
    return record.slot_valid[moment] == 1;
}

int value_at(const CoreRecord& record, const FieldRange& range, int element) {
    const std::size_t offset =
        range.scope == FieldScope::kMoment
            ? kMomentYears[element] + range.offset
            : range.offset + static_cast<std::size_t>(element) * range.stride;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record) + offset;
    // The cast keeps the sign: a byte of 255 is read as -1.
    if (range.width == 1) return static_cast<int8_t>(bytes[0]);
    int16_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

std::string element_name(const FieldRange& range, int element, int moment) {
    constexpr const char* kMomentNames[] = {"chart A ", "chart B ", "event "};
    if (moment >= 0) return kMomentNames[moment] + std::string(range.name);
    // Elements are numbered from 1 for the reader, so chart B's calendar, element 1, is named
    // "calendar 2".
    if (range.count > 1) return std::string(range.name) + " " + std::to_string(element + 1);
    return range.name;
}

}  // namespace

FieldBounds ephemeris_year_bounds(int16_t ephemeris) {
    // Any value but kPreciseEphemeris gets the narrower range.
    if (ephemeris == kPreciseEphemeris) return {1000, 2999};
    return {1600, 2099};
}

FieldBounds chart_year_bounds(const CoreRecord& record) {
    return ephemeris_year_bounds(record.ephemeris);
}

std::string record_range_fault(const CoreRecord& record) {
    for (const FieldRange& range : kFieldRanges) {
        for (int element = 0; element < elements_of(range); ++element) {
            const int moment = moment_of(range, element);
            // Fields of an unused slot or event may hold anything, so they are passed over before
            // bounds_of is asked.
            if (!in_use(record, moment)) continue;
            const FieldBounds bounds =
                range.bounds_of != nullptr ? range.bounds_of(record, moment) : range.bounds;
            const int value = value_at(record, range, element);
            if (value >= bounds.low && value <= bounds.high) continue;
            // With chart B in use, an offset of 14 hours and a remainder of 1800 give "chart B
            // offset seconds is 1800, not 0 to 0".
            return element_name(range, element, moment) + " is " + std::to_string(value) +
                   ", not " + std::to_string(bounds.low) + " to " + std::to_string(bounds.high);
        }
    }
    return {};
}

}  // namespace core
