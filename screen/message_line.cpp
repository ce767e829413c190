// The message line of row 3: messages, the yes/no question and the progress
// line of a calculation.
#include <cstring>

#include "core/core_record.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace screen {

namespace {

constexpr int kMessageRow = 3;
constexpr int kMessageColumn = 6;
constexpr uint8_t kProgressMark = 0x10;
constexpr uint8_t kProgressDone = 0x16;

// True from progress_begin until progress_end; while false, progress_step and progress_end leave
// the line alone.
bool progress_active = false;

}  // namespace

void reset_progress_line() {
    progress_active = false;
}

void show_message(uint8_t attribute, const char* text) {
    clear_message();
    set_cursor(kMessageRow, kMessageColumn);
    put_string(attribute, text);
}

void message(const char* text) {
    show_message(colour_of(core::kNormalText), text);
}

void error_message(const char* text) {
    show_message(colour_of(core::kErrorMessages), text);
}

void clear_message() {
    clear_area(kMessageRow, 6, kMessageRow, 74);
}

bool ask_yes_no(const char* text) {
    message(text);
    sound_alarm(1);
    // The text starts at column 6, so one of 10 characters ends at 15 and the answer cursor stands
    // at 18.
    const int answer_column = static_cast<int>(std::strlen(text)) + 8;
    for (;;) {
        // Placed anew for each try; a key other than Y or N only sounds the alarm and the question
        // stays.
        set_cursor(kMessageRow, answer_column);
        const KeyCode key = read_key();
        if (key == 'Y' || key == 'y' || key == 'N' || key == 'n') {
            clear_message();
            return key == 'Y' || key == 'y';
        }
        sound_alarm(0);
    }
}

void progress_begin(int steps, const char* text) {
    const uint8_t normal = colour_of(core::kNormalText);
    show_message(normal, text);
    put_char(0, ' ');
    for (int i = 0; i < steps; ++i) put_char(normal, kProgressMark);
    // Back onto the first mark: with 10 characters of text the space is at column 16 and the marks
    // start at 17. Each progress_step then overwrites the next one.
    set_cursor(kMessageRow, static_cast<int>(std::strlen(text)) + 7);
    progress_active = true;
}

void progress_step() {
    if (progress_active) put_char(0, kProgressDone);
}

void progress_end() {
    if (!progress_active) return;
    // Showing this clears the line first, so the marks go too.
    message("Complete.");
    progress_active = false;
}

}  // namespace screen
