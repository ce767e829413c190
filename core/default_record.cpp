/*
 * Builds the starting record by clearing it and then setting the fields whose default is not zero.
 * The clearing has to come first, and a field not set here starts as zero.
 */
#include <cstring>

#include "core/colour_sets.h"
#include "core/core_file.h"
#include "core/core_record.h"
#include "core/date_time_text.h"

namespace core {

namespace {

constexpr AspectKind kDefaultAspects[kAspectKindSlots] = {
    {"CON", 1, 10, 3, 2}, {"OPP", 2, 10, 3, 2}, {"TRI", 3, 8, 2, 2},  {"SQR", 4, 8, 2, 2},
    {"SXT", 6, 6, 1, 1},  {"SSQ", 8, 4, 1, 1},  {"SSX", 12, 2, 1, 1}, {"QTL", 5, 2, 1, 1},
};

}  // namespace

void build_default_record(CoreRecord& record) {
    std::memset(&record, 0, sizeof record);
    record.core_version = kCoreVersion;
    std::strcpy(record.version_text, kVersionText);
    today_and_now_texts(record.created_date, record.created_time);
    // Copied, not read from the clock again, so that both stamps of a fresh record are identical.
    std::memcpy(record.saved_date, record.created_date, sizeof record.saved_date);
    std::memcpy(record.saved_time, record.created_time, sizeof record.saved_time);
    std::memcpy(record.colours, kMonochromeSet, sizeof kMonochromeSet);
    record.years = 3;
    record.aspect_count = kAspectKindSlots;
    record.dignity_count = 10;
    record.astrodyne_count = 12;
    record.body_count = 17;
    std::memcpy(record.aspect_kinds, kDefaultAspects, sizeof kDefaultAspects);
    // The cleared value 0 would say that the slots hold something, so both are marked empty.
    record.slot_empty[0] = 1;
    record.slot_empty[1] = 1;
}

}  // namespace core
