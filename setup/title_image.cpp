/*
 * Builds the title image in a caller's buffer, without touching the screen. build_title_image
 * first fills every cell with the background, then lays the frame, the block letters and the
 * centred text lines over it, so a later step wins where two meet. All drawing goes through
 * put_cell, which turns a 1-based position into a byte offset.
 */
#include "setup/title_image.h"

#include "core/maker.h"

#include <cstring>

namespace setup {

namespace {

// In each attribute the first hex digit is the background and the second the foreground, so all
// five share the blue 1.
constexpr uint8_t kFrameColour = 0x1E;   // yellow on blue
constexpr uint8_t kFieldColour = 0x17;   // grey on blue
constexpr uint8_t kTitleColour = 0x1F;   // white on blue
constexpr uint8_t kLetterColour = 0x1B;  // bright cyan on blue
constexpr uint8_t kMakerColour = 0x1E;

constexpr uint8_t kFullBlock = 0xDB;

constexpr int kLetterRows = 6;
constexpr int kLetterWidth = 8;
constexpr int kLetterGap = 2;
constexpr int kLetterTop = 8;

// '#' is a full block.
constexpr const char* kLetters[][kLetterRows] = {
    {"##    ##", "##    ##", "##    ##", " ##  ## ", "  ####  ", "   ##   "},
    {" ###### ", "##    ##", "##    ##", "##    ##", "##    ##", " ###### "},
    {"####### ", "##    ##", "####### ", "##  ##  ", "##   ## ", "##    ##"},
    {"##    ##", "###   ##", "## ## ##", "##  ####", "##   ###", "##    ##"},
    {"########", "##      ", "######  ", "##      ", "##      ", "########"},
    {"##      ", "##      ", "##      ", "##      ", "##      ", "########"},
};
// Counted from the table, so that the centring follows when a letter is added or removed.
constexpr int kLetterCount = sizeof kLetters / sizeof kLetters[0];

struct TitleLine {
    int row;
    uint8_t attribute;
    const char* text;
};

// The rows stay clear of the frame in rows 1 and 25 and of the block letters in rows 8-13.
constexpr TitleLine kLines[] = {
    {3, kTitleColour, "Astrology Chart Generator"},
    {5, kFieldColour, "Version 2.05 BETA"},
    {17, kFieldColour, "Natal, transit, progressed and comparative charts"},
    {20, kMakerColour, VORNEL_MAKER_NAME},
    {21, kFieldColour, VORNEL_MAKER_ADDRESS},
};

// Does no clamping, so callers must pass row 1-25 and column 1-80. Row 2, column 1 gives offset
// 160; row 25, column 80 gives 3998, and its attribute fills the last byte, 3999.
void put_cell(uint8_t (&image)[screen::kScreenSaveBytes], int row, int column, uint8_t character,
              uint8_t attribute) {
    const int offset = ((row - 1) * screen::kScreenColumns + (column - 1)) * 2;
    image[offset] = character;
    image[offset + 1] = attribute;
}

// A text of 25 characters starts in column (80 - 25) / 2 + 1 = 28 and ends in 52; an odd remainder
// leaves the extra blank on the right. The text must not be longer than 80 characters.
void put_centred(uint8_t (&image)[screen::kScreenSaveBytes], const TitleLine& line) {
    const int length = static_cast<int>(std::strlen(line.text));
    const int column = (screen::kScreenColumns - length) / 2 + 1;
    for (int i = 0; i < length; ++i)
        put_cell(image, line.row, column + i, static_cast<uint8_t>(line.text[i]), line.attribute);
}

// The edges run from 2 to 79 and from 2 to 24, leaving the four corners to their own characters.
void put_double_frame(uint8_t (&image)[screen::kScreenSaveBytes]) {
    for (int column = 2; column < screen::kScreenColumns; ++column) {
        put_cell(image, 1, column, 0xCD, kFrameColour);
        put_cell(image, screen::kScreenRows, column, 0xCD, kFrameColour);
    }
    for (int row = 2; row < screen::kScreenRows; ++row) {
        put_cell(image, row, 1, 0xBA, kFrameColour);
        put_cell(image, row, screen::kScreenColumns, 0xBA, kFrameColour);
    }
    put_cell(image, 1, 1, 0xC9, kFrameColour);
    put_cell(image, 1, screen::kScreenColumns, 0xBB, kFrameColour);
    put_cell(image, screen::kScreenRows, 1, 0xC8, kFrameColour);
    put_cell(image, screen::kScreenRows, screen::kScreenColumns, 0xBC, kFrameColour);
}

void put_block_letters(uint8_t (&image)[screen::kScreenSaveBytes]) {
    // Six letters of 8 columns and five gaps of 2 make 58, so left is (80 - 58) / 2 + 1 = 12. The
    // letters start in columns 12, 22, 32 and so on, and the last ends in 69.
    const int width = kLetterCount * kLetterWidth + (kLetterCount - 1) * kLetterGap;
    const int left = (screen::kScreenColumns - width) / 2 + 1;
    for (int letter = 0; letter < kLetterCount; ++letter) {
        const int letter_left = left + letter * (kLetterWidth + kLetterGap);
        for (int row = 0; row < kLetterRows; ++row)
            for (int column = 0; column < kLetterWidth; ++column)
                if (kLetters[letter][row][column] == '#')
                    put_cell(image, kLetterTop + row, letter_left + column, kFullBlock,
                             kLetterColour);
    }
}

}  // namespace

void build_title_image(uint8_t (&image)[screen::kScreenSaveBytes]) {
    // The fill comes first because the buffer may hold anything, and because the letters write
    // only their "#" cells and let the background show through the rest.
    for (int row = 1; row <= screen::kScreenRows; ++row)
        for (int column = 1; column <= screen::kScreenColumns; ++column)
            put_cell(image, row, column, ' ', kFieldColour);
    put_double_frame(image);
    put_block_letters(image);
    for (const TitleLine& line : kLines) put_centred(image, line);
}

}  // namespace setup
