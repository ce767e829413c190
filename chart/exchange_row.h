// One chart read from an exchange file, or why it was refused.
#pragma once

#include <string>
#include <vector>

#include "chart/exchange_chart.h"

namespace chart {

struct ExchangeRow {
    int line = 0;         // where the chart begins in its file
    std::string refusal;  // why no chart was made of it; empty when one was
    // What was read but has no place in a chart, or was cut or mended.
    std::vector<std::string> notes;
    ExchangeChart chart;
};

// The text and its field split at commas, blanks around each field dropped.
std::vector<std::string> split_fields(const std::string& text);
std::string trimmed(const std::string& text);

// Reads a whole number from the whole of text into value; false when text
// is anything else or the number is beyond limit.
bool read_number(const std::string& text, int limit, int& value);

}  // namespace chart
