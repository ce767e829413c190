#include "print/print_log.h"

#include <cstdint>
#include <cstring>

#include "core/core_record.h"
#include "screen/terminal.h"
#include "screen/windows.h"

namespace print {

namespace {

constexpr int16_t kFirstLogRow = 5;
constexpr int16_t kLastLogRow = 22;
constexpr int kLogColumn = 18;
// The text stops at the window's inner edge (column 75), clear of its frame.
constexpr std::size_t kLogWidth = 75 - kLogColumn + 1;

int16_t status_row = kFirstLogRow;

// One row of the log; the text is already cut to fit.
void log_row(const char* text) {
    int row = status_row;
    if (status_row > kLastLogRow) {
        screen::scroll_area_up(kFirstLogRow, 6, kLastLogRow, 75);
        row = kLastLogRow;
    } else {
        ++status_row;
    }
    screen::print_coloured(row, kLogColumn, core::kNormalText, text);
    // Printing reads no keys but Esc, so nothing else would show the log as it grows.
    screen::terminal_flush();
}

}  // namespace

void reset_status_log() {
    status_row = kFirstLogRow;
}

// A text too long for the window goes on over the next rows, broken at a blank where it can be.
void log_in_window(const char* text) {
    std::size_t length = std::strlen(text);
    while (length > kLogWidth) {
        std::size_t cut = kLogWidth;
        while (cut > 0 && text[cut] != ' ') --cut;
        if (cut == 0) cut = kLogWidth;
        char piece[kLogWidth + 1] = {};
        std::memcpy(piece, text, cut);
        log_row(piece);
        while (text[cut] == ' ') ++cut;
        text += cut;
        length -= cut;
    }
    log_row(text);
}

}  // namespace print
