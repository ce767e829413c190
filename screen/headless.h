// The headless terminal that stands in for the real one in tests: keys are
// queued by the test, the page is read back, beeps and printer bytes are kept.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "screen/video.h"

namespace screen {

// Thrown by read_key when the test's key queue has run dry, so a screen
// waiting for input ends the test step instead of hanging.
struct KeysExhausted : std::runtime_error {
    KeysExhausted() : std::runtime_error("headless key queue is empty") {}
};

struct Beep {
    int frequency;
    int duration;
};

// Switch the screen library to the headless terminal with a blank page,
// empty queues, the colour state cleared and no progress line open. Call at
// the start of every test that touches the screen.
void headless_begin();
void headless_push_key(KeyCode key);
void headless_push_keys(const std::vector<KeyCode>& keys);
void headless_push_text(const std::string& text);  // one key per character
void headless_push_interrupt();                    // as if Ctrl-C was typed
// Keys typed only once the program waits for a key with none queued (those
// queued before count as typed ahead, during whatever the program does).
void headless_push_keys_when_waiting(const std::vector<uint16_t>& keys);
std::size_t headless_keys_left();

// Row 1-25 of the page as text (CP437 bytes, character 0 as blank, 80 wide).
std::string headless_row(int row);
// Text of a row from column, count cells long.
std::string headless_text(int row, int column, int count);
uint8_t headless_attribute(int row, int column);
uint8_t headless_character(int row, int column);
void headless_cursor(int& row, int& column);

// The terminal was resized (as on SIGWINCH): the next flush paints whole, or
// shows the size notice when it is smaller than 80 x 24.
void headless_resize(int rows, int columns);

// Make the next printer_open fail, as a printer that cannot be opened.
void headless_fail_printer(bool fail);

std::vector<Beep>& headless_beeps();
std::vector<uint8_t>& headless_printer_bytes();
// Bytes the diffing writer sent to the (virtual) terminal since the last call,
// flushing the page first.
std::string headless_take_terminal_output();

}  // namespace screen
