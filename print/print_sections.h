// The report sections of one chart, of a pair of charts, and of the yearly
// repetitions of a transit or progressed pair. Each answers 1 when it
// printed at least one page. A failed calculation ends the call, but pages
// printed before it still count, so that the run ejects the last of them.
#pragma once

#include <cstdint>

namespace print {

// The whole report the record asks for, into the installed page sink: from
// the CR that starts the output to the last page ejected. A cancel at any
// line ends it with "Print cancelled by user" in the log and one form feed.
// The printer codes around it are the caller's. False when it was cancelled.
bool print_report();

int16_t print_single_chart(int16_t slot, const char* label);
int16_t print_pair(int16_t first_slot, const char* first_label, int16_t second_slot,
                   const char* second_label);
int16_t print_years(int16_t natal_slot, const char* derived_label);

constexpr int16_t kMaxYears = 5;

}  // namespace print
