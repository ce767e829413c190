/*
 * Makes new charts out of stored ones: solar and lunar returns, relocated and Davison charts, and
 * composites. All but the composite come down to an instant and a place: the instant is turned
 * into that place's clock reading and stored as ordinary input, with the done flags cleared so
 * that it is calculated later. A composite is worked out here in full and stored with its flags
 * set. The record's slots are the shared state, and the target may be one of the sources, so
 * everything needed is read before store_made writes. A refusal returns its reason and leaves the
 * target as it was.
 */
#include "ephem/chart_making.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "core/atlas_file.h"
#include "core/clock_convention.h"
#include "core/utc_offset.h"
#include "ephem/chart_engine.h"
#include "ephem/chart_midpoints.h"
#include "ephem/driver.h"
#include "ephem/instant_clock.h"
#include "ephem/precise_ephemeris.h"

namespace ephem {

namespace {

constexpr std::size_t kNameLength = 40;
// Messages longer than this are cut, not refused.
constexpr std::size_t kMessageLength = 69;
// The Sun comes back within two days of the birthday; the Moon within a
// month of any day.
constexpr ReturnWindow kSolarWindow{-20.0, 20.0, 10.0};
// Longer than the Moon's circuit of about 27.3 days, so a return falls inside the window wherever
// it starts.
constexpr double kLunarWindowDays = 30.0;
// In days; the Moon covers roughly 13 degrees in one step.
constexpr double kLunarStep = 1.0;
constexpr int16_t kFirstYear = 1600;
constexpr int16_t kLastYear = 2099;

// Stops at the first zero byte or at the field's size, so a field filled to its end needs no
// terminator.
std::string text_of(const char* field, std::size_t size) {
    return std::string(field, strnlen(field, size));
}

std::string name_of(const core::ChartInput& chart) {
    return text_of(chart.name, kNameLength);
}

// The room must not exceed N, for nothing here checks it. Clearing the field first removes the
// tail of a longer old text; a text that fills the whole field is left without a closing zero.
template <std::size_t N>
void set_text(char (&field)[N], const std::string& text, std::size_t room) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(room, text.size()));
}

const char* slot_letter(int16_t slot) {
    return slot == 0 ? "A" : "B";
}

// The atlas, read once when a making first needs it.
struct AtlasOnDemand {
    core::Atlas atlas;
    bool tried = false;
    bool open = false;

    // A failed opening is remembered too and not tried again. The pointer refers to this object's
    // own atlas, so it must not outlive the object.
    const core::Atlas* get() {
        if (!tried) {
            std::string error;
            open = core::atlas_open(atlas, error);
            tried = true;
        }
        return open ? &atlas : nullptr;
    }
};

// The zone a place's clock is read in, and the atlas place that lent it.
struct PlaceZone {
    std::string zone;  // "" Greenwich
    int16_t atlas_zone = 0;
    bool from_near_place = false;
    char near_place[40] = {};
};

// Tries the sources from the most to the least specific: a zone given by name, the place's atlas
// zone number, then the nearest atlas place within kNearPlaceKilometres. When none serves, or the
// atlas can't be opened, the zone stays empty and the clock is read as Greenwich.
PlaceZone zone_of(AtlasOnDemand& on_demand, const MakingPlace& place) {
    PlaceZone found;
    if (!place.zone.empty()) {
        found.zone = place.zone;
        return found;
    }
    const core::Atlas* atlas = on_demand.get();
    if (atlas == nullptr) return found;
    if (const char* name = core::atlas_zone_name(*atlas, place.atlas_zone)) {
        found.zone = name;
        found.atlas_zone = place.atlas_zone;
        return found;
    }
    const core::AtlasNearest nearest = core::atlas_nearest(*atlas, place.latitude, place.longitude);
    // Written as a negated comparison so that a distance that is not a number is turned down as
    // well.
    if (!(nearest.kilometres <= kNearPlaceKilometres)) return found;
    const core::AtlasPlace near = core::atlas_place(*atlas, nearest.place);
    found.zone = core::atlas_zone_name(*atlas, near.zone);
    found.atlas_zone = near.zone;
    found.from_near_place = true;
    core::atlas_place_text(near, found.near_place);
    return found;
}

// The zone name is left empty, which sends zone_of to the slot's stored atlas zone number and,
// failing that, to its coordinates.
MakingPlace place_of_slot(int16_t slot) {
    const core::ChartInput& chart = core::record.chart_input[slot];
    MakingPlace place{{}, chart.latitude, chart.longitude, core::record.atlas_zone[slot], ""};
    std::memcpy(place.place, chart.place, sizeof place.place);
    return place;
}

double julian_day_of_slot(int16_t slot) {
    return chart_julian_day(core::record.chart_input[slot], core::record.offset_remainder[slot],
                            core::record.time_convention);
}

MakingOutcome refused(const std::string& why) {
    return {false, why.substr(0, kMessageLength)};
}

// "04/14/2027 20:12:33, GMT-04:00" of the chart's clock as stored.
std::string clock_text(const core::ChartInput& chart, int16_t offset_remainder,
                       ClockSource source) {
    // The stored offset counts west as positive, hence the change of sign. An offset of 12600
    // seconds becomes -12600 east: 12600 / 3600 is 3 and 12600 / 60 % 60 is 30, printed as
    // GMT-03:30.
    const int32_t east = -core::whole_offset_seconds(chart.gmt_offset, offset_remainder);
    const int hours = core::clock_hours_of(chart.hour, chart.ampm, core::record.time_convention);
    char text[64];
    const int length =
        std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d, ", chart.month, chart.day,
                      chart.year, hours, chart.minute, chart.second);
    if (source == ClockSource::kMeanTime)
        std::snprintf(text + length, sizeof text - length, "local mean time");
    else if (source == ClockSource::kGreenwich)
        std::snprintf(text + length, sizeof text - length, "GMT");
    else
        std::snprintf(text + length, sizeof text - length, "GMT%c%02d:%02d", east < 0 ? '-' : '+',
                      std::abs(east) / 3600, std::abs(east) / 60 % 60);
    return text;
}

bool in_calendar(const core::ChartInput& chart) {
    return chart.year >= kFirstYear && chart.year <= kLastYear;
}

// The made chart into the target slot as an ordinary chart of its input.
void store_made(int16_t target, const core::ChartInput& made, int16_t offset_remainder,
                int16_t atlas_zone, core::ChartMaking kind) {
    // Call this only when nothing more is to be read from the slots, since the target may be a
    // source. The cleared done flags make the next calculation start from the new input. A caller
    // that already has positions must write them, and raise the flags, afterwards.
    core::record.chart_input[target] = made;
    core::record.offset_remainder[target] = offset_remainder;
    core::record.atlas_zone[target] = atlas_zone;
    core::record.chart_made_by[target] = kind;
    core::record.undefined_houses[target] = 0;
    core::record.slot_empty[target] = 0;
    core::record.slot_valid[target] = 1;
    core::record.moment_done[target] = 0;
    core::record.positions_done[target] = 0;
    core::record.analysis_done[target] = 0;
}

std::string cut_name(const std::string& name) {
    return name.substr(0, kNameLength);
}

// A chart of the moment at the place: a return or the relocated chart.
MakingOutcome make_at_place(const MakingRequest& request, int16_t target, double julian_day,
                            const char* what, AtlasOnDemand& atlas) {
    const int16_t source = core::bounded_slot(request.source);
    const MakingPlace place = request.place_given ? request.place : place_of_slot(source);
    const PlaceZone zone = zone_of(atlas, place);
    // Starts as a copy of the source's input, then the place, coordinates, clock and name are
    // replaced. Being a copy, it stays intact when the target slot is the source.
    core::ChartInput made = core::record.chart_input[source];
    std::memcpy(made.place, place.place, sizeof made.place);
    made.latitude = place.latitude;
    made.longitude = place.longitude;
    int16_t remainder = 0;
    const ClockSource source_of_clock =
        set_clock_at_instant(made, remainder, core::record.time_convention, julian_day,
                             zone.zone.empty() ? nullptr : zone.zone.c_str());
    // The year tested is the one on the place's own clock, so a moment near New Year is judged by
    // its local date. Nothing has been stored yet.
    if (!in_calendar(made)) return refused(std::string(what) + " falls outside 1600-2099");
    const std::string natal = name_of(core::record.chart_input[source]);
    std::string name;
    char number[16];
    // A solar return is named by the year asked for, a lunar return by the local month and year in
    // which it fell. The prefix counts towards the 40 characters: "SR 2027 " takes 8 and leaves 32
    // for the natal name.
    switch (request.kind) {
        case core::kSolarReturn:
            std::snprintf(number, sizeof number, "%d", request.year);
            name = "SR " + std::string(number) + " " + natal;
            break;
        case core::kLunarReturn:
            std::snprintf(number, sizeof number, "%02d/%04d", made.month, made.year);
            name = "LR " + std::string(number) + " " + natal;
            break;
        default:
            name = natal + " in " + text_of(place.place, sizeof place.place);
    }
    set_text(made.name, cut_name(name), kNameLength);
    store_made(target, made, remainder, zone.atlas_zone, request.kind);
    return {true, (std::string(what) + " in chart " + slot_letter(target) + ": " +
                   clock_text(made, remainder, source_of_clock))
                      .substr(0, kMessageLength)};
}

// Finds the instant at which the Sun or Moon returns, then hands it to make_at_place. A
// calculation that failed and a search that found nothing are told apart, by calculated and by
// found, and refused with different messages.
MakingOutcome make_return(const MakingRequest& request, int16_t target, AtlasOnDemand& atlas) {
    const int16_t source = core::bounded_slot(request.source);
    const core::ChartInput& natal = core::record.chart_input[source];
    const double natal_day = julian_day_of_slot(source);
    std::optional<double> found;
    int16_t calculated = 0;
    if (request.kind == core::kSolarReturn) {
        // Adding a difference of whole day numbers keeps the birth's time of day. From 14 April
        // 1990 to the same date in 2027 is 13514 days, so the search runs from 13494 to 13534 days
        // after birth.
        const double birthday = natal_day + (day_number_of(request.year, natal.month, natal.day) -
                                             day_number_of(natal.year, natal.month, natal.day));
        calculated = calc_return(core::kSun, natal_day,
                                 {birthday + kSolarWindow.first_day,
                                  birthday + kSolarWindow.last_day, kSolarWindow.step},
                                 birthday, found);
    } else {
        // From midnight of the day on the clocks of the return's place.
        const MakingPlace place = request.place_given ? request.place : place_of_slot(source);
        const PlaceZone zone = zone_of(atlas, place);
        // Day numbers stand for noon, so half a day less is the midnight that begins the date,
        // still by Greenwich.
        const double midnight =
            day_number_of(request.from.year, request.from.month, request.from.day) - 0.5;
        // A throwaway input that serves only to learn the place's offset from Greenwich at that
        // midnight.
        core::ChartInput probe{};
        probe.longitude = place.longitude;
        int16_t remainder = 0;
        set_clock_at_instant(probe, remainder, core::record.time_convention, midnight,
                             zone.zone.empty() ? nullptr : zone.zone.c_str());
        // The offset is positive to the west, where midnight comes later: four hours west adds
        // 14400 / 86400, a sixth of a day.
        const double start =
            midnight + core::whole_offset_seconds(probe.gmt_offset, remainder) / 86400.0;
        calculated =
            calc_return(core::kMoon, natal_day, {start, start + kLunarWindowDays, kLunarStep},
                        std::nullopt, found);
    }
    const char* what = request.kind == core::kSolarReturn ? "Solar return" : "Lunar return";
    if (calculated == 0) return refused(std::string(what) + ": the ephemeris refused the moment");
    if (!found) return refused(std::string(what) + ": no return found");
    // The place and zone are worked out again inside, but the shared atlas is not opened a second
    // time.
    return make_at_place(request, target, *found, what, atlas);
}

// The chart of the instant halfway between the two births, at the place davison_place gives for
// their coordinates. Julian days 2440000 and 2450000 give 2445000. Both inputs are copied first
// because the target is one of their slots.
MakingOutcome make_davison(int16_t target, AtlasOnDemand& atlas) {
    const core::ChartInput a = core::record.chart_input[0];
    const core::ChartInput b = core::record.chart_input[1];
    const double julian_day = 0.5 * (julian_day_of_slot(0) + julian_day_of_slot(1));
    const PlaceMinutes mean = davison_place({double(a.latitude), double(a.longitude)},
                                            {double(b.latitude), double(b.longitude)});
    // Latitude and longitude are whole minutes, with halves rounded away from zero: 2430.5 becomes
    // 2431 and -2430.5 becomes -2431.
    MakingPlace place{{},
                      static_cast<int16_t>(std::lround(mean.latitude)),
                      static_cast<int16_t>(std::lround(mean.longitude)),
                      0,
                      ""};
    const PlaceZone zone = zone_of(atlas, place);
    core::ChartInput made{};
    // The chart borrows the name of the atlas place that lent its zone. Without one near_place is
    // zeros, and the place name stays blank.
    std::memcpy(made.place, zone.near_place, sizeof made.place);
    made.latitude = place.latitude;
    made.longitude = place.longitude;
    int16_t remainder = 0;
    set_clock_at_instant(made, remainder, core::record.time_convention, julian_day,
                         zone.zone.empty() ? nullptr : zone.zone.c_str());
    if (!in_calendar(made)) return refused("The Davison chart falls outside 1600-2099");
    set_text(made.name, cut_name("Davison " + name_of(a) + "/" + name_of(b)), kNameLength);
    store_made(target, made, remainder, zone.atlas_zone, core::kDavisonChart);
    const std::string lead = std::string("Davison chart in chart ") + slot_letter(target) + ": ";
    const std::string which = zone.from_near_place
                                  ? "time of " + text_of(zone.near_place, sizeof zone.near_place)
                                  : "GMT, no atlas place within 100 km";
    return {true, (lead + which).substr(0, kMessageLength)};
}

// A slot's chart as a natal chart of its own, calculated apart from the
// record; a composite as it stands.
bool natal_chart_of_slot(int16_t slot, CalculatedChart& chart) {
    // Only the moment and bodies are copied for a composite, as make_composite uses nothing else;
    // the cusps and flags of the chart are not filled in.
    if (core::is_composite(core::record, slot)) {
        chart.moment = core::record.chart_moment[slot];
        std::memcpy(chart.bodies, core::record.bodies[slot], sizeof chart.bodies);
        return true;
    }
    ChartSpec made_of = chart_spec_of_record(slot);
    // Forces a natal calculation even when the slot holds an event chart, so its natal data is
    // what gets combined. The default goal includes the natal planets, and the record isn't
    // written.
    made_of.chart_type = core::kNatal;
    ChartResult result;
    if (calculate_chart(made_of, ChartGoal{}, result) == 0) return false;
    chart = result.natal;
    return true;
}

MakingOutcome make_composite(int16_t target) {
    CalculatedChart chart_a, chart_b;
    if (!natal_chart_of_slot(0, chart_a) || !natal_chart_of_slot(1, chart_b))
        return refused("The two charts could not be calculated");
    const core::ChartInput a = core::record.chart_input[0];
    const core::ChartInput b = core::record.chart_input[1];
    const core::BodyRecord* bodies_a = chart_a.bodies;
    const core::BodyRecord* bodies_b = chart_b.bodies;
    const core::ChartMoment& moment_a = chart_a.moment;
    const core::ChartMoment& moment_b = chart_b.moment;

    core::BodyRecord bodies[core::kBodySlots] = {};
    // The bodies come first, since the house calculation below receives them along with the
    // composite moment.
    composite_bodies(bodies_a, bodies_b, bodies);
    const core::ChartMoment moment =
        composite_moment(moment_a, moment_b, bodies_a[core::kMidheaven].longitude,
                         bodies_b[core::kMidheaven].longitude);
    double cusps[core::kCuspCount];
    uint8_t undefined = 0;
    // Still ahead of any write to the record, so a failure here leaves the target slot untouched.
    if (calc_composite_houses(moment, cusps, bodies, undefined) == 0)
        return refused("The composite's houses could not be calculated");

    // Its input holds the mean place and, for a chart's valid date, the
    // moment halfway between the two; no step calculates from it.
    core::ChartInput made{};
    const PlaceMinutes mean = davison_place({double(a.latitude), double(a.longitude)},
                                            {double(b.latitude), double(b.longitude)});
    made.latitude = static_cast<int16_t>(std::lround(mean.latitude));
    made.longitude = static_cast<int16_t>(std::lround(mean.longitude));
    int16_t remainder = 0;
    // No zone is passed, unlike the other makings, because this clock reading only gives the input
    // a valid date.
    set_clock_at_instant(made, remainder, core::record.time_convention, moment_julian_day(moment),
                         nullptr);
    set_text(made.name, cut_name("Composite " + name_of(a) + "/" + name_of(b)), kNameLength);
    set_text(made.place, name_of(a) + " and " + name_of(b), sizeof made.place);
    // Has to come before the writes below: store_made resets the undefined-houses mark and the
    // three done flags, and would wipe them if called last.
    store_made(target, made, remainder, 0, core::kCompositeChart);
    core::record.chart_moment[target] = moment;
    std::memcpy(core::record.house_cusps[target], cusps, sizeof cusps);
    std::memcpy(core::record.bodies[target], bodies, sizeof bodies);
    core::record.undefined_houses[target] = undefined;
    core::record.moment_done[target] = 1;
    core::record.positions_done[target] = 1;
    core::record.analysis_done[target] = 1;
    return {true, std::string("Composite chart in chart ") + slot_letter(target) +
                      ": its bodies and cusps stand as made"};
}

}  // namespace

// Checks that the needed slots hold valid charts before any work begins. Davison and composite
// charts take slots 0 and 1 whatever request.source says; the other kinds use the one source slot.
MakingOutcome make_chart(const MakingRequest& request, int16_t target) {
    target = core::bounded_slot(target);
    const bool pair = request.kind == core::kDavisonChart || request.kind == core::kCompositeChart;
    const int16_t source = core::bounded_slot(request.source);
    if (pair && (core::record.slot_valid[0] == 0 || core::record.slot_valid[1] == 0))
        return refused("Chart A and chart B must both hold valid charts");
    if (!pair && core::record.slot_valid[source] == 0)
        return refused(std::string("Chart ") + slot_letter(source) + " holds no valid chart");
    // Lives for this one making and is passed down by reference, so the atlas is opened at most
    // once, and not at all for a composite.
    AtlasOnDemand atlas;
    switch (request.kind) {
        case core::kSolarReturn:
        case core::kLunarReturn:
            return make_return(request, target, atlas);
        case core::kDavisonChart:
            return make_davison(target, atlas);
        case core::kCompositeChart:
            return make_composite(target);
        case core::kRelocatedChart:
            // A return falls back on the source's own place, but a relocation without a new place
            // would only repeat the source chart.
            if (!request.place_given) return refused("A relocated chart needs a place");
            return make_at_place(request, target, julian_day_of_slot(source), "Relocated chart",
                                 atlas);
        default:
            return refused("No such kind of chart");
    }
}

}  // namespace ephem
