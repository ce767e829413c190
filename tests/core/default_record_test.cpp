/*
 * Builds the default record and compares it with the values a fresh installation starts from:
 * version, colours, counts, aspect table and dates. The record is first filled with a byte
 * pattern, so a field the builder forgets shows up as wrong. Whatever has no default of its own is
 * compared with a zeroed record, partly as whole byte ranges. The dates are checked separately
 * against today's.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "core/colour_sets.h"
#include "core/core_file.h"
#include "core/calendar.h"
#include "core/core_record.h"
#include "core/date_time_text.h"

namespace {

TEST(DefaultRecord, HoldsTheDefaultsOfAFreshInstallation) {
    core::CoreRecord record;
    // On memory that happened to be zero, a missed field would pass for a default of zero.
    std::memset(&record, 0x5A, sizeof record);
    core::build_default_record(record);

    EXPECT_STREQ(record.version_text, "2.05 BETA");
    EXPECT_EQ(record.core_version, 205);
    EXPECT_EQ(std::memcmp(record.colours, core::kMonochromeSet, sizeof core::kMonochromeSet), 0);
    EXPECT_EQ(record.years, 3);
    EXPECT_EQ(record.aspect_count, 8);
    EXPECT_EQ(record.dignity_count, 10);
    EXPECT_EQ(record.astrodyne_count, 12);
    EXPECT_EQ(record.body_count, 17);
    EXPECT_EQ(record.slot_empty[0], 1);
    EXPECT_EQ(record.slot_empty[1], 1);
    EXPECT_EQ(record.slot_valid[0] + record.slot_valid[1], 0);
    EXPECT_EQ(record.redraw_screen, 0);
    EXPECT_EQ(record.next_program[0], '\0');

    struct Aspect {
        const char* name;
        int harmonic, orb_1, orb_2, orb_3;
    };
    // Slots are compared by position, so their order is part of the default; QTL with harmonic 5
    // comes last, after SSX with 12. The loop runs to kAspectKindSlots, which must not exceed the
    // eight rows here.
    const Aspect expected[] = {{"CON", 1, 10, 3, 2}, {"OPP", 2, 10, 3, 2}, {"TRI", 3, 8, 2, 2},
                               {"SQR", 4, 8, 2, 2},  {"SXT", 6, 6, 1, 1},  {"SSQ", 8, 4, 1, 1},
                               {"SSX", 12, 2, 1, 1}, {"QTL", 5, 2, 1, 1}};
    for (int i = 0; i < core::kAspectKindSlots; ++i) {
        const core::AspectKind kind = record.aspect_kinds[i];
        EXPECT_STREQ(kind.name, expected[i].name);
        EXPECT_EQ(kind.harmonic, expected[i].harmonic) << kind.name;
        EXPECT_EQ(kind.orb_1, expected[i].orb_1) << kind.name;
        EXPECT_EQ(kind.orb_2, expected[i].orb_2) << kind.name;
        EXPECT_EQ(kind.orb_3, expected[i].orb_3) << kind.name;
    }

    // Everything not named above is zero, reserved bytes and results alike.
    core::CoreRecord zeroed;
    std::memset(&zeroed, 0, sizeof zeroed);
    EXPECT_EQ(record.ayanamsa, 0);
    EXPECT_EQ(record.node_kind, 0);
    EXPECT_EQ(record.calendar[0], core::kGregorian);
    EXPECT_EQ(record.calendar[1], core::kGregorian);
    EXPECT_EQ(record.chart_made_by[0], core::kTypedChart);
    EXPECT_EQ(record.chart_made_by[1], core::kTypedChart);
    EXPECT_EQ(record.progression_year, core::kJulianProgressionYear);
    // Bytes 564-669, the settings the later techniques took from the reserve.
    const std::size_t settings = offsetof(core::CoreRecord, ayanamsa);
    // The range stops before dignity_count, whose default is 10. A field added between the two is
    // compared as well and must default to zero, or this check has to change.
    const std::size_t settings_end = offsetof(core::CoreRecord, dignity_count);
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&record) + settings,
                          reinterpret_cast<const char*>(&zeroed) + settings, settings_end - settings),
              0);
    EXPECT_EQ(std::memcmp(record.bodies, zeroed.bodies, sizeof zeroed.bodies), 0);
    EXPECT_EQ(std::memcmp(record.chart_input, zeroed.chart_input, sizeof zeroed.chart_input), 0);
}

TEST(DefaultRecord, IsDatedToday) {
    core::CoreRecord record;
    char today[core::kDateTextBytes];
    core::today_text(today);
    core::build_default_record(record);
    EXPECT_STREQ(record.created_date, today);
    EXPECT_STREQ(record.saved_date, today);
    // The clock runs on during the test, so the time is held only to its length of 8 characters
    // and to agreeing with the saved time.
    EXPECT_EQ(std::strlen(record.created_time), 8u);
    EXPECT_STREQ(record.created_time, record.saved_time);
}

}  // namespace
