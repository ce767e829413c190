/*
 * Gives print tests a ready headless printer and screen, and turns what both received into strings
 * that are easy to compare. SetUp installs the sinks and opens the printer, run_print sends a
 * report through them, and the readers then fetch the results. The printer bytes are shared state
 * that only SetUp empties here, so a test that prints twice clears them itself between runs.
 */
#include "tests/print/print_test_support.h"

#include "core/process.h"
#include "frame/frame_progress.h"
#include "print/print_program.h"
#include "print/printer_sink.h"
#include "screen/headless.h"
#include "screen/terminal.h"

void PrintTest::SetUp() {
    ScratchDirectory::SetUp();
    screen::headless_begin();
    frame::install_screen_progress();
    print::install_printer_sink();
    core::set_exit_trap(true);
    std::string reason;
    ASSERT_TRUE(screen::printer_open(reason)) << reason;  // the page tests print without a run
    // Cleared after opening, so that bytes recorded during set-up cannot count as a test's output.
    screen::headless_printer_bytes().clear();
}

std::string printed() {
    const std::vector<uint8_t>& bytes = screen::headless_printer_bytes();
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> printed_lines() {
    const std::string text = printed();
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    // The rest after the last CR LF is kept even when empty: "a\r\nb\r\n" gives "a", "b" and "".
    lines.push_back(text.substr(start));
    return lines;
}

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The search resumes after each hit, so "aa" is found once in "aaa". The part must not be
    // empty, or the search would never move on.
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size()))
        ++count;
    return count;
}

std::vector<std::string> log_lines() {
    std::vector<std::string> lines;
    for (int row = 5; row <= 22; ++row) {
        std::string text = screen::headless_text(row, 18, 58);
        // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole text
        // is erased and the row is skipped.
        text.erase(text.find_last_not_of(' ') + 1);
        if (!text.empty()) lines.push_back(text);
    }
    return lines;
}

void run_print() {
    EXPECT_EQ(print::run(0, nullptr), 0);
}

int line_starting(const std::vector<std::string>& lines, const std::string& text, int from) {
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(lines.size()); ++i) {
        if (lines[i].compare(0, text.size(), text) == 0) return i;
    }
    return -1;
}
