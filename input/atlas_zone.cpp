/*
 * Turns a place's time zone into the offset stored with a chart and words a short note about it.
 * An atlas place, the nearest atlas place to a chart's coordinates and a rework after an edit all
 * end in set_offset, which reads date, time and longitude from core::record, so these must be
 * stored first. The record's atlas_zone links the steps: 0 means no zone, and another value lets
 * rework_atlas_offset act later. known_zones keeps the zone's name per slot, so that a rework can
 * do without opening the atlas.
 */
#include "input/atlas_zone.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/clock_convention.h"
#include "core/core_record.h"
#include "core/utc_offset.h"
#include "core/zone_offset.h"
#include "input/value_text.h"
#include "screen/windows.h"

namespace input {

namespace {

using core::kZoneInt;
// A city of the user's list takes the zone of an atlas place this near.
constexpr double kNearestPlaceKilometres = 100.0;

// "+05:30", or "+00:39:56" when there are seconds; east positive.
void offset_text(int32_t east_seconds, char (&text)[16]) {
    // Sign and digits are worked out apart, since an offset of less than an hour has no hour
    // figure to carry a minus. 19800 gives +05:30: 19800 / 3600 = 5 and 19800 / 60 % 60 = 30.
    const char sign = east_seconds < 0 ? '-' : '+';
    const int32_t size = std::abs(east_seconds);
    if (size % 60 != 0)
        std::snprintf(text, sizeof text, "%c%02d:%02d:%02d", sign, size / 3600, size / 60 % 60,
                      size % 60);
    else
        std::snprintf(text, sizeof text, "%c%02d:%02d", sign, size / 3600, size / 60 % 60);
}

void store_offset(int16_t slot, int32_t east_seconds) {
    // The split is given west as positive, hence the minus. Hours and remaining seconds go to two
    // places in the record and must be written together, or a remainder from an earlier zone would
    // stay behind.
    const core::SplitOffset split = core::split_offset(-east_seconds);
    core::ChartInput& chart = core::record.chart_input[slot];
    chart.zone = kZoneInt;
    chart.gmt_offset = split.hours;
    core::record.offset_remainder[slot] = split.remainder_seconds;
}

// set_offset makes no such check itself, so its callers ask this first.
bool date_and_time_valid(const core::ChartInput& chart) {
    return date_is_valid(chart.year, chart.month, chart.day) &&
           time_is_valid(chart.hour, chart.minute, chart.second);
}

OffsetNote note_of(bool error, const char* text) {
    OffsetNote note{error, {}};
    // Copies the text and cuts it at 69 characters, so the caller's string need not outlive the
    // note.
    std::snprintf(note.text, sizeof note.text, "%s", text);
    return note;
}

// How the note names a single offset: "GMT+01:00 (Europe/London)" after
// the atlas, "+01:00 summer time" after the lead that names the zone.
enum class OffsetWording : uint8_t { kZoneAfter, kZoneBefore };

// Works out and stores the offset; the note says lead and what was taken.
OffsetNote set_offset(int16_t slot, const char* zone, const char* lead,
                      OffsetWording wording = OffsetWording::kZoneAfter) {
    const core::ChartInput& chart = core::record.chart_input[slot];
    // The chart's hour is combined with its AM/PM mark and the time convention before the zone is
    // asked for its offset at that local time.
    const core::CivilTime local{
        chart.year,   chart.month,
        chart.day,    core::clock_hours_of(chart.hour, chart.ampm, core::record.time_convention),
        chart.minute, chart.second};
    const core::ZoneReading reading = read_zone_offset(zone, local);
    OffsetNote note{false, {}};
    char* text = note.text;
    const std::size_t room = sizeof note.text;
    // Returns before store_offset, so an unknown zone leaves the chart's offset as it was.
    if (reading.fit == core::ZoneFit::kUnknownZone) {
        std::snprintf(text, room, "Time zone %s is not in the system's zone database", zone);
        note.error = true;
        return note;
    }
    char taken[16];
    char other[16];
    if (reading.mean_time) {
        // Mean time depends on the chart's own longitude, which is why an edited longitude calls
        // for a rework.
        const int32_t mean_time = core::mean_time_offset(chart.longitude, reading.east_seconds);
        store_offset(slot, mean_time);
        offset_text(mean_time, taken);
        std::snprintf(text, room, "%sLocal mean time: GMT%s", lead, taken);
    } else {
        store_offset(slot, reading.east_seconds);
        offset_text(reading.east_seconds, taken);
        offset_text(reading.after_change_east_seconds, other);
        // A skipped or repeated local time has two candidate offsets. The note names the one not
        // taken too, so that the user can still choose it by hand.
        if (reading.fit == core::ZoneFit::kGap)
            std::snprintf(text, room, "%sSkipped time: GMT%s taken, not %s", lead, taken, other);
        else if (reading.fit == core::ZoneFit::kFold)
            std::snprintf(text, room, "%sTime came twice: GMT%s taken, not %s", lead, taken, other);
        else if (wording == OffsetWording::kZoneBefore)
            std::snprintf(text, room, "%s%s %s", lead, taken,
                          reading.summer_time ? "summer time" : "standard time");
        else
            std::snprintf(text, room, "%sGMT%s (%s)", lead, taken, zone);
    }
    return note;
}

// The zone of each chart's atlas place, once read in this run, with the
// folder of the atlas it came from: an edited date, time or longitude works
// the offset out again without reading and checking the whole atlas anew.
struct KnownZone {
    std::string folder;
    int16_t zone;
    std::string name;
};
// Entries start with zone 0. The one lookup, in rework_atlas_offset, comes after zone 0 has been
// ruled out, so an unused entry cannot match.
KnownZone known_zones[core::kSlotCount];

std::string program_folder() {
    // The bound lets a folder name fill program_dir without a terminator.
    return std::string(core::record.program_dir,
                       strnlen(core::record.program_dir, sizeof core::record.program_dir));
}

void remember_zone(int16_t slot, int16_t zone, const char* name) {
    if (name != nullptr) known_zones[slot] = {program_folder(), zone, name};
}

const char* known_zone_name(int16_t slot, int16_t zone) {
    const KnownZone& known = known_zones[slot];
    // The folder is compared as well, since a zone number has a meaning only within its own atlas.
    // The pointer reaches into known_zones and holds until the slot's entry is replaced.
    return known.zone == zone && known.folder == program_folder() ? known.name.c_str() : nullptr;
}

}  // namespace

void show_offset_note(const OffsetNote& note) {
    // An empty note leaves the message line as it is.
    if (note.text[0] == 0) return;
    if (note.error)
        screen::error_message(note.text);
    else
        screen::message(note.text);
}

OffsetNote fill_from_atlas(int16_t slot, const core::Atlas& atlas, uint32_t place) {
    const core::AtlasPlace found = atlas_place(atlas, place);
    core::ChartInput& chart = core::record.chart_input[slot];
    core::atlas_place_text(found, chart.place);
    chart.latitude = found.latitude;
    chart.longitude = found.longitude;
    // Kept even while date or time is missing, so that a later edit can supply the offset through
    // rework_atlas_offset.
    core::record.atlas_zone[slot] = found.zone;
    const char* zone = atlas_zone_name(atlas, found.zone);
    remember_zone(slot, found.zone, zone);
    if (!date_and_time_valid(chart))
        return note_of(false, "Place filled; the offset follows once date and time are entered");
    return set_offset(slot, zone, "");
}

OffsetNote zone_from_nearest_place(int16_t slot) {
    // Cleared first, so that each early return leaves the chart without a zone. The old one
    // belonged to the previous place, and a later rework would apply it to the new one.
    core::record.atlas_zone[slot] = 0;
    core::Atlas atlas;
    std::string error;
    if (!atlas_open(atlas, error)) return note_of(true, error.c_str());
    const core::ChartInput& chart = core::record.chart_input[slot];
    const core::AtlasNearest nearest = atlas_nearest(atlas, chart.latitude, chart.longitude);
    const char* kNoneNear = "No atlas place within 100 km: offset kept, check it";
    // Written as a negated <= so that a distance that is not a number is refused too.
    if (!(nearest.kilometres <= kNearestPlaceKilometres)) return note_of(true, kNoneNear);
    const core::AtlasPlace found = atlas_place(atlas, nearest.place);
    const char* zone = atlas_zone_name(atlas, found.zone);
    if (zone == nullptr) return note_of(true, kNoneNear);
    core::record.atlas_zone[slot] = found.zone;
    remember_zone(slot, found.zone, zone);
    // With Europe/London in summer the note reads "Zone Europe/London from the atlas: +01:00
    // summer time"; kZoneBefore keeps the zone from being named twice.
    const std::string lead = std::string("Zone ") + zone + " from the atlas: ";
    if (!date_and_time_valid(chart))
        return note_of(false, (lead + "the offset follows once date and time are entered").c_str());
    return set_offset(slot, zone, lead.c_str(), OffsetWording::kZoneBefore);
}

OffsetNote rework_atlas_offset(int16_t slot) {
    // With date or time incomplete the stored offset stays and nothing is said; the zone is kept
    // for the next edit.
    if (core::record.atlas_zone[slot] == 0 || !date_and_time_valid(core::record.chart_input[slot]))
        return note_of(false, "");
    const char* lead = "Offset worked out again: ";
    if (const char* known = known_zone_name(slot, core::record.atlas_zone[slot]))
        return set_offset(slot, known, lead);
    core::Atlas atlas;
    std::string error;
    // The zone number also survives an atlas that cannot be opened, so the next edit tries again.
    if (!atlas_open(atlas, error)) return note_of(true, error.c_str());
    const char* zone = atlas_zone_name(atlas, core::record.atlas_zone[slot]);
    if (zone == nullptr) {
        // A number without a name in this atlas is dropped, and later edits leave the offset
        // alone.
        core::record.atlas_zone[slot] = 0;
        return note_of(false, "");
    }
    remember_zone(slot, core::record.atlas_zone[slot], zone);
    return set_offset(slot, zone, lead);
}

}  // namespace input
