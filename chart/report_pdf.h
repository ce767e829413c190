// The report as a PDF: the wheel's sheet on the first page, then each page
// of the report's text, set in a monospaced face, under a running head with
// the client's name and the page number.
#pragma once

#include <string>

#include "wheel/drawing.h"

namespace chart {

enum class Paper { kA4, kLetter };

struct PaperSize {
    double width, height;  // points
};
PaperSize paper_size(Paper paper);

// Where the sheet stands on its page: drawing units times scale, then moved
// by left and top (points).
struct SheetPlace {
    double scale, left, top;
};
SheetPlace sheet_place(const wheel::Drawing& sheet, Paper paper);

// report: the text the printer gets (lines ending in CR LF, pages in FF),
// code page 437. False when cairo fails.
bool report_pdf(const wheel::Drawing& sheet, const std::string& report, const std::string& client,
                Paper paper, std::string& pdf);

}  // namespace chart
