// Exchange files read one chart at a time, so that a file of any length
// takes the memory of one chart.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "chart/csv_format.h"
#include "chart/exchange_row.h"

namespace chart {

enum class ExchangeFormat { kAaf, kCsv };

// The format a file name's extension names (.aaf, .csv, in any case).
bool format_of_file_name(const std::string& name, ExchangeFormat& format);

struct ExchangeReader {
    std::FILE* file = nullptr;
    ExchangeFormat format = ExchangeFormat::kCsv;
    int line_number = 0;
    // AAF: the first line of the record after the one being read.
    std::string next_line;
    int next_line_number = 0;
    CsvColumns columns;
};

// Opens the file and, for a CSV file, reads its header; false when it
// cannot be read. Why not, and the columns no chart keeps, are said on err.
bool open_exchange_file(const std::string& name, ExchangeReader& reader, std::FILE* err);
// The text of one chart as the file holds it: its first line's number and
// its chunks (AAF) or its one line (CSV).
struct ExchangeText {
    int line = 0;
    std::vector<std::string> chunks;
    bool too_long = false;
};

// The next chart's text; false at the end of the file.
bool read_exchange_text(ExchangeReader& reader, ExchangeText& text);
// The chart of a text, or why it is refused; it reads nothing of the
// reader but its format and columns, so texts may be made charts at once.
ExchangeRow exchange_row_of(const ExchangeReader& reader, const ExchangeText& text);
// The next chart or refused row; false at the end of the file.
bool read_exchange_row(ExchangeReader& reader, ExchangeRow& row);
void close_exchange_file(ExchangeReader& reader);
// The row's notes and its refusal on err, each a line naming the file and
// the row's line.
void say_exchange_row(std::FILE* err, const std::string& file, const ExchangeRow& row);

}  // namespace chart
