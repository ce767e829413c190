// The calculation error log "VORNEL.ERR": append-only text, one entry per
// engine check or maths error, with a marker before the first entry of each
// program run. A calculation collects its entries in its result; the stage
// driver appends them to the file.
#pragma once

#include <cstdint>

namespace ephem {

constexpr const char* kErrorLogName = "VORNEL.ERR";

// 1 until the first entry of this program run has been written.
extern int16_t new_run;

// Never fails towards the caller: an unwritable log loses the entry.
void append_error_log(const char* text);
// An entry of the running calculation's log; outside a calculation (an
// engine part called on its own) it goes straight to the file.
void add_log_entry(const char* text);
// Logs the text, then abandons the running protected stage with status 2.
[[noreturn]] void report_calc_error(const char* text);
// The maths layer's hook (kind 1-6 of math_layer.h); logs, sounds the
// prompt alarm and answers 1: handled.
int16_t on_math_error(int16_t kind, const char* routine, double first, double second);

}  // namespace ephem
