// The diffing writer: the bytes that bring a terminal showing page.shown up
// to date with page.cells, touching only the cells that differ.
#pragma once

#include <string>

#include "screen/attribute_sgr.h"
#include "screen/video_page.h"

namespace screen {

constexpr int kMinimumRows = 24;  // row 25 holds only the frame's bottom edge

// What the writer knows of the terminal it writes to.
struct TerminalView {
    int rows;
    int columns;
    ColourMode colour_mode;
    int cursor_row;  // 0-based; -1 when unknown
    int cursor_column;
    int attribute;  // the SGR state, -1 when unknown
    bool cursor_visible;
    bool notice_shown;  // the terminal shows the too-small notice
};

TerminalView fresh_terminal_view(int rows, int columns, ColourMode mode);
// Too small for the page: the terminal shows the size notice instead.
bool view_too_small(const TerminalView& view);
// A resize or a foreign program on the terminal: the next write paints whole.
void forget_terminal_contents(VideoPage& page, TerminalView& view);
void write_page_changes(VideoPage& page, TerminalView& view, std::string& out);
// Plain attributes and a visible cursor, for handing the terminal back.
void write_terminal_reset(TerminalView& view, std::string& out);

}  // namespace screen
