#include "chart/report_pdf.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart/cairo_drawing.h"
#include "core/cp437.h"

namespace chart {

namespace {

constexpr PaperSize kPaperSizes[2] = {{595.276, 841.890}, {612.0, 792.0}};

constexpr double kMargin = 36.0;
constexpr double kHeadFontSize = 9.0;  // on the sheet's page
// The report is set so that its widest line, at least this many columns,
// fits across the page.
constexpr int kReportColumns = 92;
constexpr double kLineSpacing = 1.15;  // of the font size

using Page = std::vector<std::string>;

// The report's pages, each its lines in UTF-8 without trailing blanks; a
// form feed ends a page, and one more (or nothing) at the end adds none.
std::vector<Page> pages_of(const std::string& report) {
    std::vector<Page> pages(1);
    std::string line;
    auto end_line = [&] {
        line.erase(line.find_last_not_of(' ') + 1);
        pages.back().push_back(line);
        line.clear();
    };
    for (std::size_t i = 0; i < report.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(report[i]);
        if (c == '\r') continue;
        if (c == '\n') {
            end_line();
        } else if (c == '\f') {
            if (!line.empty()) end_line();
            pages.emplace_back();
        } else if (c >= 0x20) {
            core::append_cp437_as_utf8(line, c);
        }
    }
    if (!line.empty()) end_line();
    // Blank lines at a page's end print nothing.
    for (Page& page : pages)
        while (!page.empty() && page.back().empty()) page.pop_back();
    pages.erase(std::remove_if(pages.begin(), pages.end(), [](const Page& p) { return p.empty(); }),
                pages.end());
    return pages;
}

// The head in the face and size of the page's text, on the line above its
// first, so that a reader of the page's text finds the report's columns and
// lines in it.
void draw_head(cairo_t* cr, const PaperSize& paper, const char* face, double size,
               const std::string& client, int page, int pages) {
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
    cairo_select_font_face(cr, face, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, kMargin, kMargin + size);
    cairo_show_text(cr, client.c_str());
    const std::string number = "Page " + std::to_string(page) + " of " + std::to_string(pages);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, number.c_str(), &extents);
    cairo_move_to(cr, paper.width - kMargin - extents.x_advance, kMargin + size);
    cairo_show_text(cr, number.c_str());
}

void draw_sheet(cairo_t* cr, const wheel::Drawing& sheet, const SheetPlace& place) {
    cairo_save(cr);
    cairo_translate(cr, place.left, place.top);
    cairo_scale(cr, place.scale, place.scale);
    paint_drawing(cr, sheet);
    cairo_restore(cr);
}

// One size for every page: the widest line across, the longest page down.
double report_font_size(cairo_t* cr, const PaperSize& paper, const std::vector<Page>& pages) {
    std::size_t columns = kReportColumns;
    std::size_t lines = 1;
    for (const Page& page : pages) {
        lines = std::max(lines, page.size());
        for (const std::string& line : page) {
            std::size_t characters = 0;
            for (const char c : line)
                if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
            columns = std::max(columns, characters);
        }
    }
    cairo_select_font_face(cr, kMonospacedFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 1.0);
    cairo_text_extents_t one;
    cairo_text_extents(cr, "M", &one);
    const double across = (paper.width - 2.0 * kMargin) / (columns * one.x_advance);
    // The head takes the first line.
    const double down = (paper.height - 2.0 * kMargin) / ((lines + 1) * kLineSpacing + 1.0);
    return std::min(across, down);
}

void draw_report_page(cairo_t* cr, const Page& page, double size) {
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_select_font_face(cr, kMonospacedFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    double y = kMargin + size + size * kLineSpacing;
    for (const std::string& line : page) {
        if (!line.empty()) {
            cairo_move_to(cr, kMargin, y);
            cairo_show_text(cr, line.c_str());
        }
        y += size * kLineSpacing;
    }
}

}  // namespace

PaperSize paper_size(Paper paper) {
    return kPaperSizes[paper == Paper::kA4 ? 0 : 1];
}

SheetPlace sheet_place(const wheel::Drawing& sheet, Paper paper_name) {
    const PaperSize paper = paper_size(paper_name);
    const double top = kMargin + kHeadFontSize * 2.0;
    const double width = paper.width - 2.0 * kMargin;
    const double height = paper.height - top - kMargin;
    const double scale = std::min(width / sheet.width, height / sheet.height);
    return {scale, kMargin + (width - sheet.width * scale) / 2.0, top};
}

bool report_pdf(const wheel::Drawing& sheet, const std::string& report, const std::string& client,
                Paper paper_name, std::string& pdf) {
    const PaperSize paper = paper_size(paper_name);
    const std::vector<Page> pages = pages_of(report);
    pdf.clear();
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(append_to_string, &pdf, paper.width, paper.height);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, client.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "vornel-chart");
    cairo_t* cr = cairo_create(surface);
    const int count = static_cast<int>(pages.size()) + 1;
    draw_sheet(cr, sheet, sheet_place(sheet, paper_name));
    draw_head(cr, paper, kSansFace, kHeadFontSize, client, 1, count);
    cairo_show_page(cr);
    const double size = report_font_size(cr, paper, pages);
    for (int p = 0; p < static_cast<int>(pages.size()); ++p) {
        draw_head(cr, paper, kMonospacedFace, size, client, p + 2, count);
        draw_report_page(cr, pages[p], size);
        cairo_show_page(cr);
    }
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool done = drawn && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return done;
}

}  // namespace chart
