// The video page: the 25 x 80 cells every primitive works on, the cursor,
// and beside them what the terminal currently shows, so that the writer can
// send only the cells that differ. When the launcher shares the page, it
// lives in shared memory and outlives each program, as video memory did.
#pragma once

#include <cstdint>

#include "screen/video.h"

namespace screen {

struct Cell {
    uint8_t character;
    uint8_t attribute;
};

struct VideoPage {
    Cell cells[kScreenRows][kScreenColumns];
    int32_t cursor_row;     // 0-based
    int32_t cursor_column;  // 0-based
    Cell shown[kScreenRows][kScreenColumns];
    int32_t shown_valid;  // 0: the terminal's content is unknown, paint whole
    int32_t shown_rows;   // the terminal's size when shown was written
    int32_t shown_columns;
};

// The page the primitives work on: a private one until the terminal layer
// attaches the shared page or the headless terminal installs its own.
extern VideoPage* video_page;

constexpr uint8_t kBlankAttribute = 0x07;

void blank_video_page(VideoPage& page);
// 1-based coordinates to 0-based page indices, clamped: anything outside the
// page becomes the last row or column.
int page_row(int row);
int page_column(int column);
// Bound a cursor that came from shared memory to the page.
void bound_cursor(VideoPage& page);

}  // namespace screen
