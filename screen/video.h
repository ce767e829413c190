// Screen, keyboard, printer and speaker primitives. Every program but the
// launcher reaches the terminal only through these. Coordinates are 1-based
// (row 1-25, column 1-80) and clamped: 0 or too large becomes 25 / 80.
#pragma once

#include <cstdint>

namespace screen {

constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;
constexpr int kScreenSaveBytes = kScreenRows * kScreenColumns * 2;  // 4000

// Key codes: a character key gives its code, other keys 0x8000 + scan code.
using KeyCode = uint16_t;
constexpr KeyCode kKeyF1 = 0x803B;
constexpr KeyCode kKeyF2 = 0x803C;
constexpr KeyCode kKeyF3 = 0x803D;
constexpr KeyCode kKeyF4 = 0x803E;
constexpr KeyCode kKeyF5 = 0x803F;
constexpr KeyCode kKeyF6 = 0x8040;
constexpr KeyCode kKeyF7 = 0x8041;
constexpr KeyCode kKeyF8 = 0x8042;
constexpr KeyCode kKeyHome = 0x8047;
constexpr KeyCode kKeyUp = 0x8048;
constexpr KeyCode kKeyPgUp = 0x8049;
constexpr KeyCode kKeyLeft = 0x804B;
constexpr KeyCode kKeyRight = 0x804D;
constexpr KeyCode kKeyEnd = 0x804F;
constexpr KeyCode kKeyDown = 0x8050;
constexpr KeyCode kKeyPgDn = 0x8051;
constexpr KeyCode kKeyIns = 0x8052;
constexpr KeyCode kKeyDel = 0x8053;
constexpr KeyCode kKeyBackspace = 8;
constexpr KeyCode kKeyEnter = 13;
constexpr KeyCode kKeyEsc = 27;
constexpr KeyCode kKeyShell = 0x80;  // character 128: the command-shell key

// Screen (video_primitives.cpp)
void set_cursor(int row, int column);
void get_cursor(int& row, int& column);
void clear_window(uint8_t attribute, int top, int left, int bottom, int right);
void scroll_window_up(uint8_t attribute, int top, int left, int bottom, int right);
void scroll_window_down(uint8_t attribute, int top, int left, int bottom, int right);
void put_char(uint8_t attribute, uint8_t character);
void put_string(uint8_t attribute, const char* text);
void draw_line(uint8_t attribute, int direction, int length, uint8_t first, uint8_t middle,
               uint8_t last);
void save_screen(uint8_t* buffer);  // kScreenSaveBytes
void restore_screen(const uint8_t* buffer);
uint16_t read_cell(int row, int column);  // attribute * 256 + character
void write_cell(int row, int column, uint16_t cell);

// Keyboard (keyboard.cpp)
bool key_waiting();
KeyCode read_key();

// Printer (printer.cpp): one byte to the printer stream of the current print run.
void printer_put(uint8_t character);

// Speaker (speaker.cpp)
void beep(int frequency, int duration);
int sound_alarm(int kind);  // 0 error alarm, 1 prompt alarm; always -1

}  // namespace screen
