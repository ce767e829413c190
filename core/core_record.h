// The one state record that every program loads from the core file, works on
// in place and writes back before it hands over. Its bytes are the file image,
// so the layout is fixed to the byte and checked below.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace core {

constexpr int16_t kCoreVersion = 205;
// The version the programs name, as setup writes it into the record.
constexpr char kVersionText[] = "2.05 BETA";
constexpr int kSlotCount = 2;
constexpr int kBodySlots = 20;  // body entries per slot
// Bodies 0..16 are every chart's; the extra points the record chooses
// (extra_points) take entries 17 and 18.
constexpr int kDesignBodies = 17;
constexpr int kBodyLimit = 19;
constexpr int kCuspCount = 12;
constexpr int kAspectKindSlots = 8;
constexpr int kColourCategories = 8;
constexpr int kPrintOptionCount = 9;

enum ChartType : int16_t { kNatal = 0, kTransit = 1, kProgressed = 2, kComparative = 3 };

enum BodyIndex : int16_t {
    kSun = 0,
    kMercury,
    kVenus,
    kMars,
    kJupiter,
    kSaturn,
    kUranus,
    kNeptune,
    kPluto,
    kMoon = 9,
    kAscendant = 10,
    kMidheaven = 11,
    kVertex = 12,
    kEastPoint = 13,
    kNorthNode = 14,
    kSouthNode = 15,
    kFortune = 16
};

enum ColourCategory : int16_t {
    kBackground = 0,
    kBoxes,
    kNormalText,
    kHighlightedText,
    kSelectedItems,
    kErrorMessages,
    kHelpScreen,
    kEditFields
};

// BodyRecord.flags bits
constexpr uint16_t kFlagOwnSign = 0x0001;
constexpr uint16_t kFlagMutualReception = 0x0002;
constexpr uint16_t kFlagRuler = 0x0020;
constexpr uint16_t kFlagDetriment = 0x0040;
constexpr uint16_t kFlagExaltation = 0x0080;
constexpr uint16_t kFlagFall = 0x0100;
// An extra point with no position for the chart (Chiron outside the years
// of its file, or without the file): it is placed, aspected and drawn nowhere.
constexpr uint16_t kFlagLeftOut = 0x8000;
// With kFlagLeftOut: the moment lies outside the years of the point's file
// (without it, the file could not be read).
constexpr uint16_t kFlagOutsideYears = 0x4000;

constexpr int16_t kNoHouse = 13;

enum Ephemeris : int16_t { kBuiltinEphemeris = 0, kPreciseEphemeris = 1 };

enum ChartMaking : int8_t {
    kTypedChart = 0,
    kSolarReturn = 1,
    kLunarReturn = 2,
    kDavisonChart = 3,
    kCompositeChart = 4,
    kRelocatedChart = 5
};

enum ProgressionYear : int16_t { kJulianProgressionYear = 0, kTropicalProgressionYear = 1 };

// CoreRecord.undefined_houses bits, by house system 0 Koch, 1 Placidus, 2 Equal,
// and one for the chosen system when it is one of 3-9.
constexpr uint8_t kUndefinedKoch = 0x01;
constexpr uint8_t kUndefinedPlacidus = 0x02;
constexpr uint8_t kUndefinedEqual = 0x04;
constexpr uint8_t kUndefinedChosenExtra = 0x08;

#pragma pack(push, 1)

struct ChartInput {
    char name[80];
    int16_t year;
    int16_t month;
    int16_t day;
    int16_t hour;
    int16_t minute;
    int16_t second;
    int16_t ampm;
    int16_t gmt_offset;
    int16_t zone;
    char place[40];     // no terminator when all 40 are used
    int16_t latitude;   // minutes of arc, north positive
    int16_t longitude;  // minutes of arc, west positive
};

struct AspectKind {
    char name[4];
    int16_t harmonic;
    int16_t orb_1;
    int16_t orb_2;
    int16_t orb_3;
};

struct BodyRecord {
    int16_t house;
    uint16_t flags;
    double longitude;
    double latitude;
    double reserved_1;
    double reserved_2;
    double travel;
};

struct ChartMoment {
    int32_t day_number;
    double local_hours;
    double gmt_hours;
    double latitude;
    double centuries;
    double sidereal_time;
    double obliquity;
    double lunar_node;
    double sidereal_offset;
};

struct CoreRecord {
    char version_text[10];
    int16_t core_version;
    uint8_t reserved_12[2];
    int16_t redraw_screen;
    int16_t print_pending;
    char current_program[10];
    char next_program[10];
    uint8_t reserved_38[5];
    char dump_label[64];
    char program_dir[80];
    char program_dir_copy[80];
    uint8_t reserved_267[3];
    int16_t calc_status;
    int16_t quit_request;
    int16_t stop_request;
    int16_t debug_dumps;
    char created_date[13];
    char created_time[11];
    char saved_date[13];
    char saved_time[11];
    uint8_t reserved_326[2];
    // Progress markers of the planetary calculation, read by no program (they
    // show only in the debug dumps): calc_word_1 is the planet 0-8 whose
    // position is being computed; calc_word_2 is 2 while its orbit is
    // evaluated, 1 once the orbit is done and 3 when the Moon's series begin.
    int16_t calc_word_1;
    int16_t calc_word_2;
    int16_t chart_type;
    int16_t zodiac;
    // 0 Koch, 1 Placidus, 2 Equal, 3 Whole Sign, 4 Porphyry, 5 Regiomontanus,
    // 6 Campanus, 7 Alcabitius, 8 Topocentric, 9 Meridian (chart_settings.h).
    int16_t house_system;
    int16_t progression_type;
    int16_t switched_view;
    int16_t midpoints_view;
    int16_t name_row_1;
    int16_t name_row_2;
    int16_t years;
    int16_t year_index;
    int16_t event_year;
    int16_t event_month;
    int16_t event_day;
    int16_t event_hour;  // event_hour .. event_zone share the ChartInput time layout
    int16_t event_minute;
    int16_t event_second;
    int16_t event_ampm;
    int16_t event_gmt_offset;
    int16_t event_zone;
    // Bytes 370-413 were reserved; setup builds them as zero and every
    // program carries them, so a record of an older writer reads as the
    // defaults named here.
    // Offset remainder in seconds (-3599..3599, the sign of the whole offset)
    // of chart A, chart B and the event moment: the whole west-positive
    // offset is gmt_offset * 3600 + remainder.
    int16_t offset_remainder[kSlotCount];
    int16_t event_offset_remainder;
    // Time convention: 0 PM adds 12 to any hour (older records), 1 12:xx AM
    // is just after midnight, 12:xx PM just after noon, hours 13-23 are
    // 24-hour times. Setup and an environment recall turn a record of 0
    // into 1, rewriting its clocks so that every moment stays.
    int16_t time_convention;
    // Atlas zone of chart A and chart B: index into the atlas's zone table,
    // 0 none.
    int16_t atlas_zone[kSlotCount];
    // Ephemeris: 0 the built-in theory, 1 the precise library (Swiss
    // Ephemeris); set by the EPHEMERIS line of the command file. Any other
    // value reads as the built-in theory.
    int16_t ephemeris;
    // House systems undefined for chart A and chart B: bit 0 Koch, bit 1
    // Placidus, bit 2 Equal, bit 3 the chosen system when it is one of 3-9
    // (Whole Sign to Meridian). Written with the slot's cusps (a derived slot
    // takes its natal slot's); a system whose cusps were not calculated
    // keeps its bit clear.
    uint8_t undefined_houses[kSlotCount];
    // Where the last print run went, or why it failed, for the input
    // program to show once (core/print_result.h): byte 0 the outcome, 0 none,
    // 'P' printed, 'E' printer error, 'C' cancelled, 'F' and 'N' the same two
    // when the printer took nothing at all; bytes 1-27 the printer's
    // name, at most 26 characters, zero-terminated and zero-filled.
    char print_result[28];
    int16_t print_options[kPrintOptionCount];
    uint8_t printer_off_codes[9];
    uint8_t printer_on_codes[9];
    int16_t colours[kColourCategories];
    int16_t aspect_count;
    AspectKind aspect_kinds[kAspectKindSlots];
    // Ayanamsa of the sidereal zodiac: 0 Fagan/Bradley, 1 Lahiri, 2 Raman,
    // 3 Krishnamurti (chart_settings.h); set by the AYANAMSA line of the
    // command file. Any other value reads as Fagan/Bradley.
    int16_t ayanamsa;
    // Lunar node of HEAD and TAIL: 0 the mean node, 1 the true node; set by
    // the NODE line of the command file. Any other value reads as the mean.
    int16_t node_kind;
    // Extra points of the chart: bit 0 Chiron, bit 1 Lilith (the mean lunar
    // apogee); set by the POINTS line of the command file, which makes
    // body_count 17 plus the points chosen. They take body entries 17 and
    // 18 in this order: with one point chosen it is entry 17. Any other bit
    // is ignored.
    int16_t extra_points;
    // Orbs by chart pair: 0 orb_1 for every pair, 1 orb_2 of the aspect kinds
    // for a transit or progressed chart against its natal chart and orb_3
    // for chart A against chart B (a chart with itself keeps orb_1). Set by
    // the ORBS lines of the command file. Any other value reads as 0.
    int16_t orb_mode;
    // Part of Fortune: 0 the day formula for every chart, 1 by sect (the
    // night formula when the Sun is below the horizon). Set by the FORTUNE
    // line of the command file. Any other value reads as 0.
    int16_t fortune_mode;
    // Calendar of chart A's and chart B's date: 0 Gregorian, 1 Julian
    // (core/calendar.h). The chart form sets it; dates before 15 October
    // 1582 are Julian unless the user chooses otherwise.
    int8_t calendar[kSlotCount];
    // How chart A and chart B were made (ChartMaking): 0 typed, 1 solar
    // return, 2 lunar return, 3 Davison, 4 composite, 5 relocated. A
    // composite's bodies and cusps are final: no calculation replaces them.
    int8_t chart_made_by[kSlotCount];
    // The year of the secondary progression's day for a year: 0 365.25
    // days, 1 the tropical year of 365.24219 days; set by the PROGYEAR line
    // of the command file.
    int16_t progression_year;
    // The tenth print option: non-zero prints the aspect detail page (the
    // nine others are print_options).
    int16_t aspect_detail_option;
    uint8_t reserved_582[88];
    int16_t dignity_count;
    int16_t astrodyne_count;
    int16_t body_count;
    int16_t calc_field_changed;
    int16_t text_field_changed;
    int16_t current_slot;
    int16_t slot_empty[kSlotCount];
    int16_t slot_valid[kSlotCount];
    int16_t moment_done[kSlotCount];
    int16_t positions_done[kSlotCount];
    int16_t analysis_done[kSlotCount];
    ChartInput chart_input[kSlotCount];
    ChartMoment chart_moment[kSlotCount];
    double house_cusps[kSlotCount][kCuspCount];
    BodyRecord bodies[kSlotCount][kBodySlots];
};

#pragma pack(pop)

constexpr std::size_t kCoreRecordSize = 3074;

// The program's one record, in static storage for the whole run.
extern CoreRecord record;

// A slot as a new chart starts: no data, nothing calculated, typed.
void empty_slot(CoreRecord& record, int16_t slot);

// The other slot of a pair: 1 for 0 and 0 for anything else.
constexpr int16_t other_slot(int16_t slot) {
    return slot == 0 ? 1 : 0;
}

// A slot number read from the record, bounded so that it can index the per-slot arrays.
constexpr int16_t bounded_slot(int16_t slot) {
    return slot == 1 ? 1 : 0;
}

// The record's current slot, bounded.
inline int16_t current_slot() {
    return bounded_slot(record.current_slot);
}

// Transit and progressed charts: the current slot holds the natal chart, the
// other slot the chart of the event moment.
constexpr bool is_event_chart(int16_t chart_type) {
    return chart_type == kTransit || chart_type == kProgressed;
}

// Counts read from the record, which comes from a file that may be damaged,
// bounded to the tables and arrays they range over.
// Extra points (CoreRecord.extra_points): Chiron and Lilith by bit, and
// how many of them a value chooses.
constexpr int16_t kChironBit = 0x0001;
constexpr int16_t kLilithBit = 0x0002;
constexpr int16_t extra_point_count(int16_t points) {
    return static_cast<int16_t>(((points & kChironBit) != 0) + ((points & kLilithBit) != 0));
}

// The body count bounded to the bodies a chart has: 0..16 and the extra
// points chosen.
constexpr int16_t bounded_body_count(int16_t body_count, int16_t points) {
    return std::clamp<int16_t>(body_count, 0, kDesignBodies + extra_point_count(points));
}

inline int16_t bounded_body_count() {
    return bounded_body_count(record.body_count, record.extra_points);
}

inline int16_t bounded_aspect_count() {
    return std::clamp<int16_t>(record.aspect_count, 0, kAspectKindSlots);
}

// The dignity and reception tables cover the Sun to the Moon.
constexpr int16_t kDignityBodies = 10;

inline int16_t bounded_dignity_count() {
    return std::clamp<int16_t>(record.dignity_count, 0, kDignityBodies);
}

// The astrodyne rows the record asks for, bounded to every chart's bodies.
inline int16_t bounded_astrodyne_count() {
    return std::clamp<int16_t>(record.astrodyne_count, 0, kDesignBodies);
}

// Days of the progression's year: 365.25, or the tropical year when the
// record chooses it.
constexpr double progression_year_days(const CoreRecord& record) {
    return record.progression_year == kTropicalProgressionYear ? 365.24219 : 365.25;
}

// A slot whose bodies and cusps were made from two other charts and stand
// as they were made.
constexpr bool is_composite(const CoreRecord& record, int16_t slot) {
    return record.chart_made_by[bounded_slot(slot)] == kCompositeChart;
}

enum OrbMode : int16_t { kOrbsForEveryPair = 0, kOrbsByPair = 1 };
enum FortuneMode : int16_t { kFortuneByDay = 0, kFortuneBySect = 1 };

// Whether the record chooses the precise ephemeris; any other value is the built-in one.
constexpr bool precise_ephemeris_chosen(const CoreRecord& record) {
    return record.ephemeris == kPreciseEphemeris;
}

static_assert(sizeof(ChartInput) == 142);
static_assert(offsetof(ChartInput, year) == 80);
static_assert(offsetof(ChartInput, hour) == 86);
static_assert(offsetof(ChartInput, gmt_offset) == 94);
static_assert(offsetof(ChartInput, zone) == 96);
static_assert(offsetof(ChartInput, place) == 98);
static_assert(offsetof(ChartInput, latitude) == 138);
static_assert(offsetof(ChartInput, longitude) == 140);

static_assert(sizeof(AspectKind) == 12);
static_assert(offsetof(AspectKind, harmonic) == 4);
static_assert(offsetof(AspectKind, orb_1) == 6);
static_assert(offsetof(AspectKind, orb_3) == 10);

static_assert(sizeof(BodyRecord) == 44);
static_assert(offsetof(BodyRecord, flags) == 2);
static_assert(offsetof(BodyRecord, longitude) == 4);
static_assert(offsetof(BodyRecord, latitude) == 12);
static_assert(offsetof(BodyRecord, reserved_1) == 20);
static_assert(offsetof(BodyRecord, reserved_2) == 28);
static_assert(offsetof(BodyRecord, travel) == 36);

static_assert(sizeof(ChartMoment) == 68);
static_assert(offsetof(ChartMoment, local_hours) == 4);
static_assert(offsetof(ChartMoment, gmt_hours) == 12);
static_assert(offsetof(ChartMoment, latitude) == 20);
static_assert(offsetof(ChartMoment, centuries) == 28);
static_assert(offsetof(ChartMoment, sidereal_time) == 36);
static_assert(offsetof(ChartMoment, obliquity) == 44);
static_assert(offsetof(ChartMoment, lunar_node) == 52);
static_assert(offsetof(ChartMoment, sidereal_offset) == 60);

static_assert(offsetof(CoreRecord, version_text) == 0);
static_assert(offsetof(CoreRecord, core_version) == 10);
static_assert(offsetof(CoreRecord, redraw_screen) == 14);
static_assert(offsetof(CoreRecord, print_pending) == 16);
static_assert(offsetof(CoreRecord, current_program) == 18);
static_assert(offsetof(CoreRecord, next_program) == 28);
static_assert(offsetof(CoreRecord, dump_label) == 43);
static_assert(offsetof(CoreRecord, program_dir) == 107);
static_assert(offsetof(CoreRecord, program_dir_copy) == 187);
static_assert(offsetof(CoreRecord, calc_status) == 270);
static_assert(offsetof(CoreRecord, quit_request) == 272);
static_assert(offsetof(CoreRecord, stop_request) == 274);
static_assert(offsetof(CoreRecord, debug_dumps) == 276);
static_assert(offsetof(CoreRecord, created_date) == 278);
static_assert(offsetof(CoreRecord, created_time) == 291);
static_assert(offsetof(CoreRecord, saved_date) == 302);
static_assert(offsetof(CoreRecord, saved_time) == 315);
static_assert(offsetof(CoreRecord, calc_word_1) == 328);
static_assert(offsetof(CoreRecord, calc_word_2) == 330);
static_assert(offsetof(CoreRecord, chart_type) == 332);
static_assert(offsetof(CoreRecord, zodiac) == 334);
static_assert(offsetof(CoreRecord, house_system) == 336);
static_assert(offsetof(CoreRecord, progression_type) == 338);
static_assert(offsetof(CoreRecord, switched_view) == 340);
static_assert(offsetof(CoreRecord, midpoints_view) == 342);
static_assert(offsetof(CoreRecord, name_row_1) == 344);
static_assert(offsetof(CoreRecord, name_row_2) == 346);
static_assert(offsetof(CoreRecord, years) == 348);
static_assert(offsetof(CoreRecord, year_index) == 350);
static_assert(offsetof(CoreRecord, event_year) == 352);
static_assert(offsetof(CoreRecord, event_month) == 354);
static_assert(offsetof(CoreRecord, event_day) == 356);
static_assert(offsetof(CoreRecord, event_hour) == 358);
static_assert(offsetof(CoreRecord, event_minute) == 360);
static_assert(offsetof(CoreRecord, event_second) == 362);
static_assert(offsetof(CoreRecord, event_ampm) == 364);
static_assert(offsetof(CoreRecord, event_gmt_offset) == 366);
static_assert(offsetof(CoreRecord, event_zone) == 368);
static_assert(offsetof(CoreRecord, offset_remainder) == 370);
static_assert(offsetof(CoreRecord, event_offset_remainder) == 374);
static_assert(offsetof(CoreRecord, time_convention) == 376);
static_assert(offsetof(CoreRecord, atlas_zone) == 378);
static_assert(offsetof(CoreRecord, ephemeris) == 382);
static_assert(offsetof(CoreRecord, undefined_houses) == 384);
static_assert(offsetof(CoreRecord, print_result) == 386);
static_assert(offsetof(CoreRecord, print_options) == 414);
static_assert(offsetof(CoreRecord, printer_off_codes) == 432);
static_assert(offsetof(CoreRecord, printer_on_codes) == 441);
static_assert(offsetof(CoreRecord, colours) == 450);
static_assert(offsetof(CoreRecord, aspect_count) == 466);
static_assert(offsetof(CoreRecord, aspect_kinds) == 468);
static_assert(offsetof(CoreRecord, ayanamsa) == 564);
static_assert(offsetof(CoreRecord, node_kind) == 566);
static_assert(offsetof(CoreRecord, extra_points) == 568);
static_assert(offsetof(CoreRecord, orb_mode) == 570);
static_assert(offsetof(CoreRecord, fortune_mode) == 572);
static_assert(offsetof(CoreRecord, calendar) == 574);
static_assert(offsetof(CoreRecord, chart_made_by) == 576);
static_assert(offsetof(CoreRecord, progression_year) == 578);
static_assert(offsetof(CoreRecord, aspect_detail_option) == 580);
static_assert(offsetof(CoreRecord, dignity_count) == 670);
static_assert(offsetof(CoreRecord, astrodyne_count) == 672);
static_assert(offsetof(CoreRecord, body_count) == 674);
static_assert(offsetof(CoreRecord, calc_field_changed) == 676);
static_assert(offsetof(CoreRecord, text_field_changed) == 678);
static_assert(offsetof(CoreRecord, current_slot) == 680);
static_assert(offsetof(CoreRecord, slot_empty) == 682);
static_assert(offsetof(CoreRecord, slot_valid) == 686);
static_assert(offsetof(CoreRecord, moment_done) == 690);
static_assert(offsetof(CoreRecord, positions_done) == 694);
static_assert(offsetof(CoreRecord, analysis_done) == 698);
static_assert(offsetof(CoreRecord, chart_input) == 702);
static_assert(offsetof(CoreRecord, chart_moment) == 986);
static_assert(offsetof(CoreRecord, house_cusps) == 1122);
static_assert(offsetof(CoreRecord, bodies) == 1314);
static_assert(sizeof(CoreRecord) == kCoreRecordSize);

}  // namespace core
