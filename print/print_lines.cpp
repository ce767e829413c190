/*
 * Composes the report in one static line buffer and passes finished lines to the installed page
 * sink. Texts may be placed in any order before emit_line, which is also where a cancel is noticed
 * and thrown. begin_print_output has to come first, as it blanks the buffer and marks the paper as
 * being at the top of a form.
 */
#include "print/print_lines.h"

#include <cstring>

#include "core/core_record.h"
#include "print/page_sink.h"

namespace print {

namespace {

char line_buffer[kLineBufferSize];
// One past the furthest column written; emit_line sends up to here, so the unused rest of the
// buffer is not printed.
int16_t line_length = 0;
int16_t at_top_of_form = 1;
bool cancel_armed = false;

void blank_line() {
    std::memset(line_buffer, ' ', sizeof line_buffer);
    line_length = 0;
}

void check_cancel() {
    if (!cancel_armed || !page_sink().cancelled()) return;
    blank_line();
    throw PrintCancelled{};
}

// The slot's text field, bounded to its size because a full field has no terminator.
void centred_line(const char* field, std::size_t size) {
    char text[kLineBufferSize] = {};
    std::memcpy(text, field, strnlen(field, size));
    // Centred on column 40: ten characters start at 35. From 82 characters on the column is
    // negative and put_text refuses the text.
    put_text(static_cast<int16_t>(40 - static_cast<int>(std::strlen(text)) / 2), text);
    emit_line(1);
}

}  // namespace

void begin_print_output() {
    blank_line();
    at_top_of_form = 1;
    form_feed(0);
}

void arm_cancel_point(bool armed) {
    cancel_armed = armed;
}

void send_printer_codes(const uint8_t (&codes)[9]) {
    for (uint8_t code : codes) {
        if (code == 0) break;
        page_sink().put(code);
    }
}

// Returns the column after the text so that calls can be chained, or -1 when the text does not
// fit; a -1 passed back in as the column is refused as well.
int16_t put_text(int16_t column, const char* text) {
    if (column < 0) return -1;
    for (; *text != 0; ++text, ++column) {
        if (column > kLastPrintColumn) return -1;
        line_buffer[column] = *text;
    }
    if (column > line_length) line_length = column;
    return column;
}

// With 0 the buffer is dropped unsent, after the cancel check; with 3 the line is ended and two
// blank lines follow.
void emit_line(int16_t newlines) {
    check_cancel();
    if (newlines != 0) {
        for (int16_t i = 0; i < line_length; ++i)
            page_sink().put(static_cast<uint8_t>(line_buffer[i]));
        for (int16_t i = 0; i < newlines; ++i) {
            page_sink().put(13);
            page_sink().put(10);
        }
    }
    blank_line();
}

void form_feed(int16_t count) {
    if (count == 0) {
        page_sink().put(13);
    }
    for (int16_t i = 0; i < count; ++i) {
        page_sink().put(12);
        page_sink().put(13);
    }
    emit_line(0);
}

void page_header(int16_t slot) {
    // The feed comes before a page and not after it, so the first page does not push out an empty
    // sheet.
    if (at_top_of_form == 0) form_feed(1);
    at_top_of_form = 0;
    emit_line(0);
    // Other values, such as the -1 print_pair passes for a comparison, leave out the name and
    // place.
    if (slot == 0 || slot == 1) {
        const core::ChartInput& input = core::record.chart_input[slot];
        centred_line(input.name, sizeof input.name);
        centred_line(input.place, sizeof input.place);
    }
    emit_line(2);
}

void section_title(const char* text) {
    const int length = static_cast<int>(std::strlen(text));
    const int16_t column = static_cast<int16_t>(40 - length / 2);
    put_text(column, text);
    emit_line(1);
    char rule[kLineBufferSize] = {};
    std::memset(rule, '-', length < kLineBufferSize ? length : kLineBufferSize - 1);
    put_text(column, rule);
    emit_line(2);
}

}  // namespace print
