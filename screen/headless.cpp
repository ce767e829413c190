// The headless terminal: the shared page, writer and key queue of the real
// terminal, with a string for the terminal and the test's key queue.
#include "screen/headless.h"

#include "screen/key_queue.h"
#include "screen/page_writer.h"
#include "screen/terminal_backend.h"
#include "screen/video_page.h"
#include "screen/windows.h"

namespace screen {

namespace {

// Static storage keeps this page alive for the whole run, since headless_begin points the shared
// video_page at it.
VideoPage headless_page;
TerminalView headless_view = fresh_terminal_view(kScreenRows, kScreenColumns, ColourMode::kAnsi16);
std::string terminal_output;
std::vector<Beep> beeps;
std::vector<uint8_t> printer_bytes;
bool printer_fails = false;
bool printer_is_open = false;
// Size of printer_bytes at the latest successful open; headless_printer_took_bytes measures the
// present job against it.
std::size_t bytes_at_open = 0;
std::vector<uint16_t> keys_when_waiting;

void headless_flush() {
    write_page_changes(headless_page, headless_view, terminal_output);
}

void headless_poll_input() {}

// Keys typed while the program waits for one arrive now; else the test's
// keys have run out.
void headless_wait_for_input() {
    // Throwing is what ends the endless loop in read_key: with no key queued and none held back,
    // it would otherwise poll forever.
    if (keys_when_waiting.empty()) throw KeysExhausted();
    for (uint16_t key : keys_when_waiting) key_queue_push(key);
    keys_when_waiting.clear();
}

// Keys are queued here as finished codes, so no sequence is ever half read and the loop in
// settle_input ends at once.
bool headless_input_incomplete() {
    return false;
}

void headless_sound(int frequency, int duration) {
    // Flushing first puts the page as it stood at the beep into terminal_output before the beep is
    // recorded.
    headless_flush();
    beeps.push_back(Beep{frequency, duration});
}

bool headless_printer_open(std::string& reason) {
    // The flag is not cleared here: opens go on failing until headless_fail_printer(false) or
    // headless_begin.
    if (printer_fails) {
        reason = "the printer cannot be opened";
        return false;
    }
    printer_is_open = true;
    bytes_at_open = printer_bytes.size();
    return true;
}

void headless_printer_put(uint8_t character) {
    if (printer_is_open) printer_bytes.push_back(character);
}

bool headless_printer_took_bytes() {
    // Bytes of earlier jobs stay in the vector, so only growth counts: with 100 bytes at the open,
    // 100 now means nothing was taken and 101 means something was.
    return printer_bytes.size() > bytes_at_open;
}

bool headless_printer_close(std::string&) {
    printer_is_open = false;
    // Keys held back for a wait that did not come before the close are dropped, so they cannot
    // answer a later screen.
    keys_when_waiting.clear();
    return true;
}

const TerminalBackend headless_backend = {
    headless_flush, headless_poll_input,   headless_wait_for_input, headless_input_incomplete,
    headless_sound, headless_printer_open, headless_printer_put,    headless_printer_close,
    headless_printer_took_bytes,
};

}  // namespace

void headless_begin() {
    blank_video_page(headless_page);
    video_page = &headless_page;
    terminal_backend = &headless_backend;
    headless_view = fresh_terminal_view(kScreenRows, kScreenColumns, ColourMode::kAnsi16);
    key_queue_clear();
    beeps.clear();
    printer_bytes.clear();
    bytes_at_open = 0;
    printer_fails = false;
    printer_is_open = false;
    colour_state = ColourState{0, 0, 0, 0};
    reset_progress_line();
    // This flush sends the first full paint, which is then thrown away, so a test's first
    // headless_take_terminal_output holds only what changed after this call.
    headless_flush();
    terminal_output.clear();
}

void headless_push_key(KeyCode key) {
    key_queue_push(key);
}

void headless_push_keys(const std::vector<KeyCode>& keys) {
    // The queue holds 64 keys and drops the rest, so a longer list must be pushed in parts as the
    // program reads.
    for (KeyCode key : keys) key_queue_push(key);
}

void headless_push_text(const std::string& text) {
    // The cast keeps CP437 bytes from 0x80 up positive where char is signed; without it they would
    // become other key codes.
    for (char character : text) key_queue_push(static_cast<uint8_t>(character));
}

void headless_push_interrupt() {
    key_queue_push(kKeyCtrlC);
}

void headless_push_keys_when_waiting(const std::vector<uint16_t>& keys) {
    // Lists from several calls are joined, and the first wait delivers them all together.
    keys_when_waiting.insert(keys_when_waiting.end(), keys.begin(), keys.end());
}

std::size_t headless_keys_left() {
    return key_queue_length();
}

std::string headless_row(int row) {
    return headless_text(row, 1, kScreenColumns);
}

std::string headless_text(int row, int column, int count) {
    std::string text;
    const int r = page_row(row);
    // Stops at the right edge, so a count reaching past it gives a shorter text and does not wrap
    // to the next row.
    for (int c = page_column(column); c < kScreenColumns && count > 0; ++c, --count) {
        const uint8_t character = headless_page.cells[r][c].character;
        text += character == 0 ? ' ' : static_cast<char>(character);
    }
    return text;
}

uint8_t headless_attribute(int row, int column) {
    return headless_page.cells[page_row(row)][page_column(column)].attribute;
}

uint8_t headless_character(int row, int column) {
    return headless_page.cells[page_row(row)][page_column(column)].character;
}

void headless_cursor(int& row, int& column) {
    row = headless_page.cursor_row + 1;
    column = headless_page.cursor_column + 1;
}

void headless_fail_printer(bool fail) {
    printer_fails = fail;
}

void headless_resize(int rows, int columns) {
    headless_view.rows = rows;
    headless_view.columns = columns;
    // Also clears notice_shown, so going from one size that is too small to another writes the
    // notice again with the new numbers.
    forget_terminal_contents(headless_page, headless_view);
}

std::vector<Beep>& headless_beeps() {
    return beeps;
}

std::vector<uint8_t>& headless_printer_bytes() {
    return printer_bytes;
}

std::string headless_take_terminal_output() {
    headless_flush();
    std::string taken;
    // The swap leaves terminal_output empty, so no byte is returned twice.
    taken.swap(terminal_output);
    return taken;
}

}  // namespace screen
