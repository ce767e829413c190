/*
 * Small text helpers for fields: trimming, splitting at commas and reading unsigned whole numbers.
 */
#include "chart/exchange_row.h"

namespace chart {

std::string trimmed(const std::string& text) {
    const char* kBlanks = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string> split_fields(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // Without a further comma the length is huge and substr stops at the end. Empty fields are
        // kept: "a,,b" gives three.
        fields.push_back(trimmed(text.substr(start, comma - start)));
        if (comma == std::string::npos) return fields;
        start = comma + 1;
    }
}

bool read_number(const std::string& text, int limit, int& value) {
    // Nine digits at most keep value within an int; signs and blanks are refused.
    if (text.empty() || text.size() > 9) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value <= limit;
}

}  // namespace chart
