// Numbers with six decimals, as "%.6f" writes them, for the batch's many
// columns.
#pragma once

namespace chart {

// The longest text it writes: a sign, the largest double's 309 digits, the
// point and six decimals.
constexpr int kSixDecimalsLongest = 320;

// Writes value at out, as "%.6f" would write it in the C locale, and
// returns the end of the text, at most kSixDecimalsLongest characters.
char* write_six_decimals(char* out, double value);

}  // namespace chart
