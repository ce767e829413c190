// How a print run ended, handed from the print program to the input program
// in the record's print_result bytes, and the line that tells the user.
#pragma once

#include <string>

#include "core/core_record.h"

namespace core {

enum class PrintOutcome : char {
    kNone = 0,
    kPrinted = 'P',
    kFailed = 'E',
    kCancelled = 'C',
    // As kFailed and kCancelled, when the printer took nothing at all.
    kFailedUnsent = 'F',
    kCancelledUnsent = 'N',
};

// The outcome of a run that went as far as it went, by whether the printer took anything.
PrintOutcome print_outcome(bool cancelled, bool failed, bool anything_taken);
// The run failed: the input program tells it as an error.
bool print_result_is_failure(const CoreRecord& record);

// The outcome and the printer's name (cut to what the field holds).
void set_print_result(CoreRecord& record, PrintOutcome outcome, const std::string& printer);
// "Printed to VORNEL.PRN", "Printer error - nothing more was printed", ...;
// empty when there is nothing to tell (or the bytes make no outcome).
std::string print_result_text(const CoreRecord& record);
void clear_print_result(CoreRecord& record);

}  // namespace core
