#include "print/print_log.h"

#include <cstdint>
#include <cstring>

#include "core/core_record.h"
#include "screen/terminal.h"
#include "screen/windows.h"

namespace {

constexpr int16_t kFirstLogRow = 5;
constexpr int16_t kLastLogRow = 22;
constexpr int kLogColumn = 18;
// The text stops at the window's inner edge (column 75), clear of its frame.
constexpr std::size_t kLogWidth = 75 - kLogColumn + 1;

int16_t status_row = kFirstLogRow;

}  // namespace

void reset_status_log() { status_row = kFirstLogRow; }

void log_status(const char* text) {
    int row = status_row;
    if (status_row > kLastLogRow) {
        scroll_area_up(kFirstLogRow, 6, kLastLogRow, 75);
        row = kLastLogRow;
    } else {
        ++status_row;
    }
    char shown[kLogWidth + 1] = {};
    std::strncpy(shown, text, kLogWidth);
    print_coloured(row, kLogColumn, kNormalText, shown);
    // Printing reads no keys but Esc, so nothing else would show the log as it grows.
    terminal_flush();
}

void log_error(const char* text) {
    char line[kLogWidth + 1] = "-->ERROR:  ";
    std::strncat(line, text, kLogWidth - std::strlen(line));
    log_status(line);
}
