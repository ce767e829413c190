// The frame, banners, work window and key line shared by the working programs.
#include "core/core_record.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace screen {

namespace {

// CP437: 0xB5 and 0xC6 are the banner ends, 0xCD the double line.
constexpr const char* kMakerTitle = "\xB5 Brambex Publications \xC6";
constexpr const char* kProgramBanner = "\xB5 Vornel            \xC6\xCD\xCD\xCD";
// 24 characters, as long as kProgramBanner, so drawn at the same column it covers that banner
// whole.
constexpr const char* kLinkingBanner =
    "\xB5         \xC6\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD";
constexpr const char* kLinkingText = "LINKING";
constexpr uint8_t kBlinkBit = 0x80;

constexpr const char* kKeyLineTexts[] = {
    nullptr,
    "<F1>-MAIN MENU   <F2>-Help   <F3>-Display Chart   <F4>-Print Chart",
    "<ESC> to cancel printing",
    // The display screens: their own F3 left out, their file keys named.
    "<F1>-MAIN MENU   <F2>-Help   <F4>-Print Chart   <W>-Wheel   <D>-PDF",
};
// Indexed by mode like the texts. A text must end by column 76, the last one show_key_line clears:
// mode 3 has 67 characters, columns 8 to 74.
constexpr int kKeyLineColumns[] = {0, 8, 28, 8};

constexpr const char* kChartTypeBanners[] = {
    "\xB5 Natal Chart \xC6",
    "\xB5 Transit Chart \xC6",
    "\xB5 Progressed Chart \xC6",
    "\xB5 Comparative Chart \xC6",
};
constexpr const char* kSlotBanners[] = {"\xB5 Chart A \xC6", "\xB5 Chart B \xC6"};

void put_box_text(int row, int column, const char* text, uint8_t attribute) {
    set_cursor(row, column);
    put_string(attribute, text);
}

}  // namespace

// The banners and the key line go on last, because the clear and the box would overwrite them.
void draw_title_screen() {
    apply_colours();
    clear_area(1, 1, 25, 80);
    draw_double_box(1, 1, 25, 80);
    put_box_text(1, 52, kMakerTitle, colour_state.box);
    draw_program_banner();
    show_key_line(1);
}

void draw_work_window() {
    apply_colours();
    draw_double_box(4, 5, 23, 76);
    clear_area(5, 6, 22, 75);
}

void clear_screen() {
    set_colours(7, 7, 7);
    set_cursor(1, 1);
    clear_area(1, 1, 25, 80);
}

void draw_program_banner() {
    put_box_text(1, 5, kProgramBanner, colour_state.box);
    // Lands in the banner's blanks, columns 13 to 24; a version longer than 10 characters would
    // run over the closing end at column 25.
    put_box_text(1, 15, core::kVersionText, colour_state.box);
}

void show_linking() {
    put_box_text(1, 5, kLinkingBanner, colour_state.box);
    put_box_text(1, 7, kLinkingText, colour_state.box | kBlinkBit);
}

// The old text is cleared first, as the new one may be shorter; a mode outside 1 to 3, such as 0,
// just leaves the line blank.
void show_key_line(int mode) {
    clear_area(24, 4, 24, 76);
    if (mode >= 1 && mode <= 3)
        put_box_text(24, kKeyLineColumns[mode], kKeyLineTexts[mode], colour_state.box);
}

// Row 4 is the work window's top edge, so draw_work_window has to run first. A comparative chart
// gets no slot banner, nor does a slot other than 0 or 1.
void draw_chart_banner() {
    const int16_t chart_type = core::record.chart_type;
    if (chart_type >= core::kNatal && chart_type <= core::kComparative) {
        put_box_text(4, 9, kChartTypeBanners[chart_type], 0);
    }
    if (chart_type == core::kComparative) return;
    const int16_t slot = core::record.current_slot;
    if (slot == 0 || slot == 1) put_box_text(4, 62, kSlotBanners[slot], 0);
}

}  // namespace screen
