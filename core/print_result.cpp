/*
 * Packs the ending of a print run into the fixed print_result bytes of a CoreRecord and turns
 * those bytes back into a line for the user. The first byte holds the outcome's letter and the
 * rest the printer's name, so writer and reader have to agree on that layout.
 */
#include "core/print_result.h"

#include <algorithm>
#include <cstring>

namespace core {

namespace {

constexpr std::size_t kNameBytes = sizeof(CoreRecord::print_result) - 1;

struct OutcomeText {
    PrintOutcome outcome;
    const char* before_name;  // nullptr: the text names no printer
    const char* text;
};
constexpr OutcomeText kOutcomeTexts[] = {
    {PrintOutcome::kPrinted, "Printed to ", nullptr},
    {PrintOutcome::kFailed, nullptr, "Printer error - nothing more was printed"},
    {PrintOutcome::kCancelled, "Printing cancelled - part went to ", nullptr},
    {PrintOutcome::kFailedUnsent, nullptr, "Printer error - nothing was printed"},
    {PrintOutcome::kCancelledUnsent, "Printing cancelled - nothing went to ", nullptr},
};

}  // namespace

void set_print_result(CoreRecord& record, PrintOutcome outcome, const std::string& printer) {
    // Clearing first zeroes the whole field; the copy stops one byte short of its end, so even a
    // cut name stays terminated and no tail of a longer old name remains.
    clear_print_result(record);
    record.print_result[0] = static_cast<char>(outcome);
    std::memcpy(record.print_result + 1, printer.data(), std::min(printer.size(), kNameBytes - 1));
}

std::string print_result_text(const CoreRecord& record) {
    const std::string name(record.print_result + 1, strnlen(record.print_result + 1, kNameBytes));
    // kNone has no entry here, so a cleared record falls through to the empty string, as does an
    // unknown letter.
    for (const OutcomeText& entry : kOutcomeTexts) {
        if (static_cast<char>(entry.outcome) != record.print_result[0]) continue;
        return entry.before_name != nullptr ? entry.before_name + name : entry.text;
    }
    return {};
}

PrintOutcome print_outcome(bool cancelled, bool failed, bool anything_taken) {
    // Cancelling outranks failing: a run with both flags set is told as cancelled.
    if (cancelled)
        return anything_taken ? PrintOutcome::kCancelled : PrintOutcome::kCancelledUnsent;
    if (failed) return anything_taken ? PrintOutcome::kFailed : PrintOutcome::kFailedUnsent;
    return PrintOutcome::kPrinted;
}

bool print_result_is_failure(const CoreRecord& record) {
    const char outcome = record.print_result[0];
    return outcome == static_cast<char>(PrintOutcome::kFailed) ||
           outcome == static_cast<char>(PrintOutcome::kFailedUnsent);
}

void clear_print_result(CoreRecord& record) {
    std::memset(record.print_result, 0, sizeof record.print_result);
}

}  // namespace core
