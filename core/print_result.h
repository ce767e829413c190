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
};

// The outcome and the printer's name (cut to what the field holds).
void set_print_result(CoreRecord& record, PrintOutcome outcome, const std::string& printer);
// "Printed to VORNEL.PRN", "Printer error - nothing more was printed", ...;
// empty when there is nothing to tell (or the bytes make no outcome).
std::string print_result_text(const CoreRecord& record);
void clear_print_result(CoreRecord& record);

}  // namespace core
