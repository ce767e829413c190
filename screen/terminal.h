// The platform side of the screen library: bringing the terminal up to date
// with the video page, the terminal's modes, and the printer stream's life.
// Programs call these at their edges only; screens use video.h.
#pragma once

#include <string>

namespace screen {

// Terminal session (terminal_session.cpp)

// Attach to the video page (the launcher's shared page when one is handed
// down, else a fresh blank one) and take over the terminal: raw mode, no echo,
// restore on every way out. Returns false with a reason when there is no
// terminal; the caller prints the reason and ends.
bool terminal_open(std::string& reason);
// Flush and hand the terminal back in its normal modes.
void terminal_close();

// Leave the program's screen to a child that uses the terminal in its normal
// modes (the command shell), and take it back afterwards, repainted whole.
void terminal_suspend();
void terminal_resume();

// Keyboard side (keyboard.cpp)

// Bring the terminal up to date with the page (writes only changed cells).
void terminal_flush();

// Waits until a key sequence half received is complete, or has waited long
// enough to be a lone Esc, so that the queue holds every key typed so far.
void settle_input();
// Every key typed so far is dropped, those half received too.
void drop_typed_keys();

// The interrupt key (Ctrl-C typed, or SIGINT from outside) has been pressed
// since the last call; consumes only that key, other typed keys stay queued.
bool interrupt_pending();

// Printer stream (printer.cpp)

// A print run's printer stream (VORNEL_PRINTER, else VORNEL.PRN in the
// current directory, "|command" for a pipe). Open fails with a reason.
bool printer_open(std::string& reason);
bool printer_close(std::string& reason);
// The last run's printer took any byte (a command: read it).
bool printer_took_bytes();
// How long a printer may take nothing, and a command run on after the
// report's end, before the run fails: 30 seconds; tests shorten it (0 gives
// the 30 seconds back).
void printer_set_patience(long milliseconds);
// A cancelled run: from then on the printer only collects the closing bytes
// and sends them at the close if it takes them at once; a command then has a
// second to end before it is terminated. Cleared when a printer is opened.
void printer_cancel();
bool printer_cancelled();
// Asked at every short step while the printer keeps the run waiting (a
// printer that does not take a line, a FIFO with no reader, a command still
// running): true cancels the run.
void printer_set_wait_check(bool (*check)());
bool printer_wait_check();
// What the print runs go to, for telling the user: the VORNEL_PRINTER setting
// as it is ("|lp" for a command), else VORNEL.PRN.
std::string printer_target_name();

// Ending reason (shared_page.cpp)

// A program that ends without its record saved leaves the reason for the
// launcher (beside the shared page); the launcher takes it, which clears it.
void leave_ending_reason(const char* text);
std::string take_ending_reason();

// Teletype (teletype.cpp)

// Text written "to standard output" while a program owns the screen goes
// onto the page at the cursor as a teletype writes it (line feed = next row,
// scrolling at the bottom): the fatal-error report, store messages and the
// like.
void teletype_write(const char* text);

// Launcher side (shared_page.cpp, terminal_session.cpp)

// Create the shared video page that every program started from here
// inherits (a descriptor named in the environment), and switch the terminal
// to its alternate screen while the system runs.
bool video_page_share(std::string& reason);
void terminal_enter_alternate();
void terminal_leave_alternate();

}  // namespace screen
