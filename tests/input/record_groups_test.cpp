/*
 * Stores date, time and place groups into a record and checks that each value lands in the
 * expected field and loads back the same. Both chart slots and the event moment are used as
 * targets. The record starts from a known byte pattern and is copied; after the field checks the
 * written fields are restored from the copy, so a last comparison of the whole record shows a
 * stray write.
 */
#include "input/record_groups.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/core_record.h"

namespace {

// Each group goes to its own fields of the slot or the event moment and
// leaves every other byte of the record as it was.
TEST(RecordGroups, EachGroupGoesToItsOwnFieldsAndComesBack) {
    static core::CoreRecord record;
    // A non-zero fill is needed: in a zeroed record, a store that wrongly cleared a neighbouring
    // field would go unnoticed.
    std::memset(&record, 0x5A, sizeof record);
    static core::CoreRecord before;
    before = record;
    // The slot number goes into day, latitude and remainder, so slot 1 must read 16, 2905 and
    // -1801, and a store into the wrong slot shows.
    for (int16_t slot : {int16_t{0}, int16_t{1}}) {
        input::store_group(record, slot,
                           input::DateGroup{1986, 4, static_cast<int16_t>(15 + slot)});
        input::store_group(
            record, slot,
            input::TimeGroup{10, 30, 5, 1, -5, 3, static_cast<int16_t>(-1800 - slot)});
        input::PlaceGroup place{};
        std::memcpy(place.place, "Ulm", 3);
        place.latitude = static_cast<int16_t>(2904 + slot);
        place.longitude = -600;
        input::store_group(record, slot, place);
    }
    input::store_group(record, input::kEventMoment, input::DateGroup{2016, 4, 14});
    input::store_group(record, input::kEventMoment, input::TimeGroup{9, 0, 0, 0, 5, 1, 2700});

    for (int16_t slot : {int16_t{0}, int16_t{1}}) {
        const core::ChartInput& chart = record.chart_input[slot];
        EXPECT_EQ(chart.year, 1986);
        EXPECT_EQ(chart.day, 15 + slot);
        EXPECT_EQ(chart.minute, 30);
        EXPECT_EQ(chart.zone, 3);
        EXPECT_EQ(record.offset_remainder[slot], -1800 - slot);
        EXPECT_EQ(std::memcmp(chart.place, "Ulm", 3), 0);
        EXPECT_EQ(chart.latitude, 2904 + slot);
        EXPECT_EQ(chart.longitude, -600);
        EXPECT_EQ(input::load_group<input::TimeGroup>(record, slot).offset_remainder, -1800 - slot);
        EXPECT_EQ(input::load_group<input::PlaceGroup>(record, slot).latitude, 2904 + slot);
        EXPECT_EQ(input::load_group<input::DateGroup>(record, slot).day, 15 + slot);
        EXPECT_EQ(std::memcmp(chart.name, before.chart_input[slot].name, sizeof chart.name), 0);
    }
    EXPECT_EQ(record.event_year, 2016);
    EXPECT_EQ(record.event_day, 14);
    EXPECT_EQ(record.event_hour, 9);
    EXPECT_EQ(record.event_zone, 1);
    EXPECT_EQ(record.event_offset_remainder, 2700);
    EXPECT_EQ(input::load_group<input::TimeGroup>(record, input::kEventMoment).gmt_offset, 5);

    // Put the groups' bytes back as they were: nothing else was touched.
    for (int16_t slot : {int16_t{0}, int16_t{1}}) {
        record.chart_input[slot] = before.chart_input[slot];
        record.offset_remainder[slot] = before.offset_remainder[slot];
    }
    // Restores the bytes from event_year to the end of event_zone in one copy, which relies on the
    // event fields lying together in that order. Another field placed between them would be
    // restored too and escape the comparison below.
    std::memcpy(&record.event_year, &before.event_year,
                offsetof(core::CoreRecord, event_zone) + sizeof record.event_zone -
                    offsetof(core::CoreRecord, event_year));
    record.event_offset_remainder = before.event_offset_remainder;
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
}

}  // namespace
