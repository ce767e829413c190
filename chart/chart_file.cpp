/*
 * Reads a core file into the caller's record and accepts it only after a row of checks, the first
 * that fails giving the reason. The record is filled before the later checks run, so after a false
 * its contents must not be used.
 */
#include "chart/chart_file.h"

#include "core/core_file.h"
#include "core/files.h"
#include "core/record_ranges.h"

namespace chart {

namespace {

// A single chart needs only the current slot valid, a comparative one both slots 0 and 1; an
// unknown chart type is refused.
bool holds_valid_chart(const core::CoreRecord& record) {
    switch (record.chart_type) {
        case core::kNatal:
        case core::kTransit:
        case core::kProgressed:
            return record.slot_valid[core::bounded_slot(record.current_slot)] != 0;
        case core::kComparative:
            return record.slot_valid[0] != 0 && record.slot_valid[1] != 0;
        default:
            return false;
    }
}

}  // namespace

bool load_chart_file(const std::string& file, core::CoreRecord& record, std::string& reason) {
    if (!core::core_file_exists(file.c_str())) {
        const char* what = core::not_a_regular_file(file);
        reason = what != nullptr ? std::string("is ") + what : "no such file";
        return false;
    }
    if (!read_core_file(file.c_str(), core::kCoreRecordSize, &record)) {
        reason = "damaged core file (short, or its checksum is wrong)";
        return false;
    }
    // Tested before any chart field is relied on.
    if (record.core_version != core::kCoreVersion) {
        reason = "core file of version " + std::to_string(record.core_version) + ", not " +
                 std::to_string(core::kCoreVersion);
        return false;
    }
    if (!holds_valid_chart(record)) {
        reason = "holds no valid chart";
        return false;
    }
    if (const std::string fault = core::record_range_fault(record); !fault.empty()) {
        reason = "holds no valid chart: " + fault;
        return false;
    }
    return true;
}

}  // namespace chart
