/*
 * Prints a matrix of aspects or midpoints as blocks of up to five columns, one block under the
 * other. A caller prints the matching heading first and then the grid, since print_grid writes no
 * title itself. For each block the names go across the top, then every row reads its cells from
 * the matrix and turns them into text by the grid's mode.
 */
#include "print/grid_pages.h"
#include "ephem/driver.h"

#include <algorithm>
#include <cstdio>

#include "core/core_record.h"
#include "ephem/angles.h"
#include "ephem/text_format.h"
#include "print/print_lines.h"

namespace print {

namespace {

constexpr int kGridBlocks = 3;
constexpr int kBlockColumns = 5;
constexpr int kCellTextBytes = 32;

// The legend explains the star that aspect_cell_text adds, so only the aspect heading asks for it.
void grid_heading(const char* label, const char* kind, const char* row_label,
                  const char* column_label, bool legend) {
    char title[128];
    std::snprintf(title, sizeof title, "%s%s", label, kind);
    section_title(title);
    if (legend) {
        put_text(1, "<*> indicates mutual reception or planet in own house");
        emit_line(2);
    }
    if (row_label != nullptr && column_label != nullptr) {
        char axis[128];
        std::snprintf(axis, sizeof axis, "<---%s--->", column_label);
        put_text(1, row_label);
        put_text(41, axis);
        emit_line(2);
    }
}

// Kind -1 prints the number alone, set in by blanks; a kind within the aspect table prints its
// name before the orb; anything else shows as stars rather than reading past the table.
void aspect_cell_text(char* out, const ephem::AspectCell& cell) {
    const int16_t aspect_count = core::bounded_aspect_count();
    int length;
    if (cell.kind == -1) {
        length = std::snprintf(out, kCellTextBytes, "    %5.1lf", cell.orb);
    } else if (cell.kind >= 0 && cell.kind < aspect_count) {
        // A full name field has no terminator.
        length = std::snprintf(out, kCellTextBytes, "%.*s  %4.1lf",
                               static_cast<int>(sizeof core::record.aspect_kinds[0].name),
                               core::record.aspect_kinds[cell.kind].name, cell.orb);
    } else {
        length = std::snprintf(out, kCellTextBytes, "*****");
    }
    // snprintf returns the length the text would have needed, so a text that was cut fails this
    // test. The star and its terminator need two bytes: with 32 bytes, a length of 30 is the
    // longest that still takes them.
    if (cell.reception != 0 && length >= 0 && length + 1 < kCellTextBytes) {
        out[length] = '*';
        out[length + 1] = 0;
    }
}

void cell_text(char* out, const ephem::AspectCell& cell, int16_t mode) {
    // Tested before the mode, so such a cell is blank in both grids.
    if (cell.kind == ephem::kNoPosition) {
        out[0] = '\0';  // a left-out point has neither
        return;
    }
    switch (mode) {
        case kAspectGrid:
            aspect_cell_text(out, cell);
            break;
        case kMidpointGrid:
            ephem::format_longitude(ephem::rad_to_deg(cell.midpoint), out, 0);
            break;
        default:
            std::snprintf(out, kCellTextBytes, "*****");
            break;
    }
}

// Columns count from the block's first body: body 7 in the block that starts at 5 stands at 15 +
// 15 * 2 = 45.
int16_t column_of(int body, int first) {
    return static_cast<int16_t>(15 + 15 * (body - first));
}

// Rows run to Fortune whatever body_count says, and on to the extra points
// the chart has; the columns of three blocks end at HEAD's, and a fourth
// block, TAIL to the last point, follows when there are points.
int grid_bodies() {
    return std::max<int>(core::kDesignBodies, core::bounded_body_count());
}

int grid_blocks() {
    return grid_bodies() > core::kDesignBodies ? kGridBlocks + 1 : kGridBlocks;
}

void grid_block(const ephem::AspectMatrix& matrix, int16_t mode, int16_t transposed, int first) {
    // The last block may have fewer than five bodies left, so its end is cut to the last body.
    const int last = std::min(first + kBlockColumns, grid_bodies()) - 1;
    for (int j = first; j <= last; ++j)
        put_text(column_of(j, first), ephem::record_body_name(static_cast<int16_t>(j)));
    emit_line(2);
    // Rows begin at the block's first body, which gives the grid its stepped shape: row 2 under
    // column 7 is not printed, but row 7 under column 2 is, in the first block. Between two charts
    // these are different cells, and a second printing with transposed set reaches the other one,
    // because row 7, column 2 then reads cell kMatrixSide * 2 + 7.
    for (int r = first; r < grid_bodies(); ++r) {
        put_text(1, ephem::record_body_name(static_cast<int16_t>(r)));
        for (int j = first; j <= last; ++j) {
            const int index =
                transposed != 0 ? ephem::kMatrixSide * j + r : ephem::kMatrixSide * r + j;
            char text[kCellTextBytes];
            cell_text(text, matrix.cells[index], mode);
            put_text(column_of(j, first), text);
        }
        emit_line(1);
    }
    emit_line(2);
}

}  // namespace

void print_aspects_heading(const char* label, const char* row_label, const char* column_label) {
    grid_heading(label, " ASPECTS", row_label, column_label, true);
}

void print_midpoints_heading(const char* label, const char* row_label, const char* column_label) {
    grid_heading(label, " MIDPOINTS", row_label, column_label, false);
}

void print_grid(const ephem::AspectMatrix& matrix, int16_t mode, int16_t transposed) {
    for (int block = 0; block < grid_blocks(); ++block)
        grid_block(matrix, mode, transposed, block * kBlockColumns);
}

}  // namespace print
