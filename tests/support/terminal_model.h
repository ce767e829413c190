// A small model of a terminal for the writer's tests: it interprets exactly
// the sequences the writer may send (as xterm, tmux, screen, rxvt and the
// Linux console all do) and records anything else as a fault, so that a test
// can check that the bytes sent bring a terminal to the page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ModelCell {
    char32_t character;
    int attribute;  // as a PC attribute; -1 where the terminal's default colours show
};

struct TerminalModel {
    int rows;
    int columns;
    std::vector<ModelCell> cells;
    int row = 0;
    int column = 0;
    bool wrap_pending = false;
    bool cursor_visible = true;
    int foreground = -1;  // PC colour 0-15, -1 the default
    int background = -1;
    bool blink = false;
    int top_margin = 0;
    int bottom_margin;
    std::vector<std::string> faults;

    TerminalModel(int row_count, int column_count);
    ModelCell& at(int r, int c) { return cells[static_cast<std::size_t>(r * columns + c)]; }
    const ModelCell& at(int r, int c) const {
        return cells[static_cast<std::size_t>(r * columns + c)];
    }
    // The screen as UTF-8 text, rows ended by line feeds.
    std::string text() const;
    // The attribute the terminal writes with now (-1 while a colour is the
    // default).
    int attribute() const;
    // Feeds bytes written in the 16-colour mode.
    void feed(const std::string& bytes);
};
