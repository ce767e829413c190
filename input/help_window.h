// The framed pop-up window of the help viewer, with the screen beneath it
// saved while it is open.
#pragma once

#include <cstdint>

namespace input {

struct SavedWindow;

// Grows downwards from its top border one row at a time; none when no room.
SavedWindow* open_window(uint8_t attribute, int top, int left, int bottom, int right);
// Shrinks upwards, gives back the cells and the cursor, releases the window.
void close_window(SavedWindow* window);
// Releases the window without touching the screen.
void discard_window(SavedWindow* window);

}  // namespace input
