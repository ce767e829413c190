// Charts as rows of comma-separated values under a header naming the
// columns: name, date (YYYY-MM-DD), time (HH:MM[:SS], 24-hour), utc_offset
// (+05:30, east positive) or zone (a zone database name, worked out for the
// date), place, latitude (decimal, north positive), longitude (decimal, east
// positive), calendar (G or J, optional: Julian before 15 October 1582 when
// not given). A field holding a comma or a quote is quoted, its quotes
// doubled.
#pragma once

#include <string>
#include <vector>

#include "chart/exchange_row.h"

namespace chart {

// Where each column stands in a row; -1 where the header has none.
struct CsvColumns {
    int name = -1, date = -1, time = -1, utc_offset = -1, zone = -1, place = -1, latitude = -1,
        longitude = -1, calendar = -1;
    int count = 0;
};

// The fields of one line; false for a quote left open.
bool split_csv_line(const std::string& line, std::vector<std::string>& fields);

// The columns a header names; "" or why the header cannot be read. Columns
// it names that no chart keeps are added to ignored.
std::string read_csv_header(const std::vector<std::string>& header, CsvColumns& columns,
                            std::vector<std::string>& ignored);

ExchangeRow csv_row_of(const std::vector<std::string>& fields, const CsvColumns& columns, int line);

// The header and one chart's row, each ending in CR LF.
std::string csv_header_text();
std::string csv_text_of(const ExchangeChart& chart);

}  // namespace chart
