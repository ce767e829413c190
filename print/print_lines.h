// The print run's single line buffer and the page primitives every report
// page is built with. Bytes go to the page sink one at a time; every line
// ends in CR LF and every page in FF CR.
#pragma once

#include <cstdint>

namespace print {

constexpr int kLineBufferSize = 130;
constexpr int kLastPrintColumn = 128;

// Thrown out of emit_line when the page sink answers that the run is
// cancelled while the cancel point is armed; the run catches it there.
struct PrintCancelled {};

// Blank buffer, at_top_of_form = 1, and the CR that starts the output.
void begin_print_output();
void arm_cancel_point(bool armed);
// Up to the terminating zero, never beyond the code field.
void send_printer_codes(const uint8_t (&codes)[9]);

int16_t put_text(int16_t column, const char* text);
void emit_line(int16_t newlines);
void form_feed(int16_t count);
void page_header(int16_t slot);
// The text centred on the page and underlined with as many "-".
void section_title(const char* text);

}  // namespace print
