// Taking over the real terminal and handing it back: raw modes, the
// alternate screen, the size check, and restoring on every way out.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "core/process.h"
#include "screen/key_queue.h"
#include "screen/real_terminal.h"
#include "screen/terminal.h"
#include "screen/terminal_handover.h"
#include "screen/video_page.h"

namespace screen {

RealTerminal real_terminal = {false,
                              false,
                              STDIN_FILENO,
                              STDOUT_FILENO,
                              fresh_terminal_view(kScreenRows, kScreenColumns, ColourMode::kAnsi16),
                              {-1, -1}};
// The handlers only set these flags; normal code clears them and does the work.
volatile std::sig_atomic_t resize_pending = 0;
volatile std::sig_atomic_t interrupt_signalled = 0;

namespace {

constexpr const char* kEnterAlternate = "\x1b[?1049h";
constexpr const char* kLeaveAlternate = "\x1b[?1049l";
constexpr long long kBeepUnitMs = 5;  // one duration unit
// A lower frequency is silent, but its duration is still waited out.
constexpr int kLowestTone = 21;

// Everything a signal handler needs to hand the terminal back, prepared
// beforehand so that the handler only calls async-signal-safe functions.
struct RestorePlan {
    // Zero while the plan is being filled, so a handler cannot use a half-written one, and zero
    // again once it has run.
    volatile std::sig_atomic_t armed;
    int input;
    int output;
    struct termios modes;
    // The longest sequence, with the return from the alternate screen, takes 18 bytes.
    char sequence[32];
    std::size_t length;
};
RestorePlan restore_plan{};

// The modes found on opening, to which terminal_close returns. Under the launcher they may already
// be raw; the user's own modes are in the handover.
struct termios modes_at_open {};
// True when terminal_open switched the alternate screen on itself, so that terminal_close switches
// it off. Under a launcher that already did so it stays false, and the screen remains on from one
// program to the next.
bool alternate_entered_here = false;

constexpr int kRestoringSignals[] = {
    SIGTERM, SIGHUP, SIGABRT, SIGFPE, SIGILL,
#if !defined(__SANITIZE_ADDRESS__)
    SIGSEGV, SIGBUS,  // left to the sanitizer's own report when it is built in
#endif
};
constexpr std::size_t kRestoringSignalCount =
    sizeof kRestoringSignals / sizeof kRestoringSignals[0];
struct sigaction actions_before[kRestoringSignalCount];
bool restoring_handlers_installed = false;

void run_restore_plan() {
    if (!restore_plan.armed) return;
    restore_plan.armed = 0;
    if (write(restore_plan.output, restore_plan.sequence, restore_plan.length) < 0) {
        // Nothing more can be done for a terminal that cannot be written.
    }
    tcsetattr(restore_plan.input, TCSANOW, &restore_plan.modes);
}

void on_ending_signal(int signal_number) {
    end_printer_command_now();
    run_restore_plan();
    core::run_ending_signal_actions();
    std::signal(signal_number, SIG_DFL);
    raise(signal_number);
}

// Outside a handler: the ending signals are held off while the ending
// actions run (a hangup arriving now would otherwise end the process in the
// middle of putting the record in place), then the signal ends it.
[[noreturn]] void end_as_by_signal(int signal_number) {
    sigset_t ending;
    sigemptyset(&ending);
    for (int held : kRestoringSignals) sigaddset(&ending, held);
    sigprocmask(SIG_BLOCK, &ending, nullptr);
    on_ending_signal(signal_number);  // raises it, still held off
    sigset_t unblocked;
    sigemptyset(&unblocked);
    sigaddset(&unblocked, signal_number);
    sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
    _exit(128 + signal_number);
}

// A signal may arrive after the flags were checked but before the wait begins. The byte stays in
// the pipe, so that wait ends at once.
void wake_waiting_reader() {
    if (real_terminal.wake_pipe[1] >= 0) {
        const char byte = 1;
        if (write(real_terminal.wake_pipe[1], &byte, 1) < 0) {
            // A full pipe already wakes the reader.
        }
    }
}

void on_resize(int) {
    resize_pending = 1;
    wake_waiting_reader();
}

void on_interrupt(int) {
    interrupt_signalled = 1;
    wake_waiting_reader();
}

void handle_signal(int signal_number, void (*handler)(int), struct sigaction* before = nullptr) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // One ending signal is not broken off by another.
    if (handler == on_ending_signal)
        for (int held : kRestoringSignals) sigaddset(&action.sa_mask, held);
    // A resize or Ctrl-C must not fail a blocked write to the printer or a
    // file; the key reader is woken through its pipe instead.
    action.sa_flags = SA_RESTART;
    sigaction(signal_number, &action, before);
}

void arm_restore_plan(const struct termios& modes, bool leave_alternate) {
    restore_plan.armed = 0;
    restore_plan.input = real_terminal.input;
    restore_plan.output = real_terminal.output;
    restore_plan.modes = modes;
    const char* sequence = leave_alternate ? "\x1b[0m\x1b[?25h\x1b[?1049l" : "\x1b[0m\x1b[?25h";
    restore_plan.length = std::strlen(sequence);
    std::memcpy(restore_plan.sequence, sequence, restore_plan.length);
    restore_plan.armed = 1;
    // Arming again only renews the plan. Installing the handlers twice would store our own handler
    // in actions_before and lose the original actions.
    if (restoring_handlers_installed) return;
    restoring_handlers_installed = true;
    for (std::size_t i = 0; i < kRestoringSignalCount; ++i) {
        handle_signal(kRestoringSignals[i], on_ending_signal, &actions_before[i]);
        // A signal the user's shell ignores (nohup) stays ignored.
        if (actions_before[i].sa_handler == SIG_IGN)
            sigaction(kRestoringSignals[i], &actions_before[i], nullptr);
    }
}

void disarm_restore_plan() {
    restore_plan.armed = 0;
    if (!restoring_handlers_installed) return;
    restoring_handlers_installed = false;
    for (std::size_t i = 0; i < kRestoringSignalCount; ++i) {
        sigaction(kRestoringSignals[i], &actions_before[i], nullptr);
    }
}

// Without ISIG, Ctrl-C arrives as a byte; without IXON, so do Ctrl-S and Ctrl-Q; without ICRNL,
// Enter stays a carriage return. Without OPOST a line feed no longer returns to the first column.
// VMIN 1 and VTIME 0 let a read return as soon as one byte is there.
struct termios raw_modes(const struct termios& normal) {
    struct termios raw = normal;
    raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~OPOST;
    raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

// Built from modes_at_open, which must have been filled first.
void set_raw() {
    const struct termios raw = raw_modes(modes_at_open);
    tcsetattr(real_terminal.input, TCSANOW, &raw);
}

void query_size(int& rows, int& columns) {
    winsize size{};
    // A terminal may report zero rows or columns when its size is unknown; the page's own size is
    // then assumed.
    if (ioctl(real_terminal.output, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        rows = size.ws_row;
        columns = size.ws_col;
    } else {
        rows = kScreenRows;
        columns = kScreenColumns;
    }
}

// Without the pipe a resize is still seen, at the next key.
void open_wake_pipe() {
    // Non-blocking, so a handler cannot hang on a full pipe and draining stops at an empty one;
    // close-on-exec keeps it out of child programs.
    if (pipe2(real_terminal.wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        real_terminal.wake_pipe[0] = real_terminal.wake_pipe[1] = -1;
    }
}

void close_wake_pipe() {
    for (int& end : real_terminal.wake_pipe) {
        if (end >= 0) close(end);
        end = -1;
    }
}

void close_at_process_end() {
    end_printer_command_now();
    terminal_close();
}

}  // namespace

// A write may take only part: if 3000 of 4096 bytes go out, the next one starts at offset 3000
// with 1096 left.
void write_all(int descriptor, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t done = write(descriptor, bytes.data() + written, bytes.size() - written);
        if (done > 0) {
            written += static_cast<std::size_t>(done);
        } else if (done == 0 || errno != EINTR) {
            return;  // a terminal that cannot be written: nothing to be done
        }
    }
}

void real_flush() {
    if (!real_terminal.open || real_terminal.suspended) return;
    std::string out;
    write_page_changes(*video_page, real_terminal.view, out);
    write_all(real_terminal.output, out);
}

void take_new_size() {
    // Cleared before the size is read, so a resize arriving in between sets it again and is taken
    // at the next poll.
    resize_pending = 0;
    query_size(real_terminal.view.rows, real_terminal.view.columns);
    forget_terminal_contents(*video_page, real_terminal.view);
}

// The read that finds the terminal gone usually comes before the hangup
// signal that goes with it: the program ends as that signal ends it, with
// its record put in place and its scratch files removed.
void terminal_lost() {
    end_as_by_signal(SIGHUP);
}

// The checks that can fail come before any change to the terminal, so a false return leaves its
// modes as they were.
bool terminal_open(std::string& reason) {
    if (real_terminal.open) return true;
    if (!isatty(real_terminal.input) || !isatty(real_terminal.output)) {
        reason = "Vornel runs in a terminal: standard input or output is not one.";
        return false;
    }
    if (tcgetattr(real_terminal.input, &modes_at_open) != 0) {
        reason = std::string("cannot read the terminal's modes: ") + std::strerror(errno);
        return false;
    }
    // With no page handed down, nothing is known about what the terminal shows, so the page is
    // marked as not shown.
    if (!attach_shared_page()) video_page->shown_valid = 0;
    TerminalHandover& handover = *terminal_handover;
    // Only the first to save finds the user's modes; a later program may start on a terminal that
    // is already raw.
    if (!handover.normal_modes_saved) {
        handover.normal_modes = modes_at_open;
        handover.normal_modes_saved = 1;
    }
    open_wake_pipe();
    set_raw();
    alternate_entered_here = !handover.alternate_screen_on;
    if (alternate_entered_here) {
        write_all(real_terminal.output, kEnterAlternate);
        handover.alternate_screen_on = 1;
        video_page->shown_valid = 0;
    }
    real_terminal.view =
        fresh_terminal_view(kScreenRows, kScreenColumns,
                            colour_mode_from(std::getenv("COLORTERM"), std::getenv("NO_COLOR")));
    query_size(real_terminal.view.rows, real_terminal.view.columns);
    // A signal ends the system's use of the terminal, not just this program:
    // hand back the modes from before the system, whatever the launcher left.
    arm_restore_plan(handover.normal_modes, handover.alternate_screen_on != 0);
    // Installed after the wake pipe exists, since both handlers write to it.
    handle_signal(SIGWINCH, on_resize);
    handle_signal(SIGINT, on_interrupt);
    core::set_process_end_hook(close_at_process_end);
    // Until this is set, real_flush and real_poll_input do nothing.
    real_terminal.open = true;
    real_terminal.suspended = false;
    take_typed_ahead();
    return true;
}

void terminal_close() {
    if (!real_terminal.open) return;
    // A suspended terminal has normal modes and may show the shell's screen, so it is taken back
    // before the last changes are written.
    if (real_terminal.suspended) terminal_resume();
    // The last changes and the reset go out in one write.
    std::string out;
    write_page_changes(*video_page, real_terminal.view, out);
    write_terminal_reset(real_terminal.view, out);
    if (alternate_entered_here) {
        out += kLeaveAlternate;
        terminal_handover->alternate_screen_on = 0;
        video_page->shown_valid = 0;
    }
    write_all(real_terminal.output, out);
    leave_typed_ahead();
    // TCSANOW keeps input not yet read, which the next program can still receive; a flushing
    // change would discard it. The restore plan is disarmed only afterwards, so an ending signal
    // up to then still restores the terminal.
    tcsetattr(real_terminal.input, TCSANOW, &modes_at_open);
    disarm_restore_plan();
    handle_signal(SIGWINCH, SIG_DFL);
    handle_signal(SIGINT, SIG_DFL);
    // Closed after both handlers are gone, so no handler can write to a closed descriptor.
    close_wake_pipe();
    real_terminal.open = false;
}

// The session stays open, with its handlers and pipe; the suspended flag stops flushing and
// polling meanwhile.
void terminal_suspend() {
    if (!real_terminal.open || real_terminal.suspended) return;
    std::string out;
    write_page_changes(*video_page, real_terminal.view, out);
    write_terminal_reset(real_terminal.view, out);
    // The handover flag stays set, which tells terminal_resume to enter the alternate screen
    // again.
    if (terminal_handover->alternate_screen_on) out += kLeaveAlternate;
    write_all(real_terminal.output, out);
    // The child needs the user's modes; modes_at_open could be the launcher's raw ones.
    tcsetattr(real_terminal.input, TCSANOW, &terminal_handover->normal_modes);
    real_terminal.suspended = true;
}

void terminal_resume() {
    if (!real_terminal.open || !real_terminal.suspended) return;
    set_raw();
    if (terminal_handover->alternate_screen_on) write_all(real_terminal.output, kEnterAlternate);
    // Cleared before the flush, which would otherwise return without painting. The size is read
    // again because the window may have changed under the child.
    real_terminal.suspended = false;
    interrupt_signalled = 0;  // a Ctrl-C meant for the shell
    take_new_size();
    real_flush();
}

// This opens no session: real_terminal.open is left as it is. Programs started later see the state
// through the handover, whether the page is shared before or after this call, since sharing copies
// it.
void terminal_enter_alternate() {
    if (!isatty(real_terminal.input) || !isatty(real_terminal.output)) return;
    TerminalHandover& handover = *terminal_handover;
    if (tcgetattr(real_terminal.input, &handover.normal_modes) != 0) return;
    handover.normal_modes_saved = 1;
    modes_at_open = handover.normal_modes;
    // Raw between programs too, so keys typed while the next one starts are
    // neither echoed over the screen nor lost.
    set_raw();
    write_all(real_terminal.output, kEnterAlternate);
    handover.alternate_screen_on = 1;
    video_page->shown_valid = 0;
    arm_restore_plan(handover.normal_modes, true);
}

// Does nothing when the alternate screen is already off, so a second call is harmless. The plan
// stays armed until the modes are back.
void terminal_leave_alternate() {
    TerminalHandover& handover = *terminal_handover;
    if (!handover.alternate_screen_on) return;
    write_all(real_terminal.output, std::string("\x1b[0m\x1b[?25h") + kLeaveAlternate);
    handover.alternate_screen_on = 0;
    if (handover.normal_modes_saved)
        tcsetattr(real_terminal.input, TCSANOW, &handover.normal_modes);
    disarm_restore_plan();
}

// The tone's time passes as a wait that a key ends: a beep never holds up
// the key typed after it (a string of refused keys is taken as fast as it
// comes, each still sounding its bell).
void real_sound(int frequency, int duration) {
    real_flush();
    const bool listening = real_terminal.open && !real_terminal.suspended;
    if (frequency >= kLowestTone && listening) write_all(real_terminal.output, "\a");
    if (duration <= 0 || (listening && !key_queue_empty())) return;
    const long long total_ms = static_cast<long long>(duration) * kBeepUnitMs;
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const long long passed_ms =
            (now.tv_sec - start.tv_sec) * 1000LL + (now.tv_nsec - start.tv_nsec) / 1'000'000;
        if (passed_ms >= total_ms) return;
        pollfd watched = {real_terminal.input, POLLIN, 0};
        const int ready = poll(&watched, listening ? 1 : 0, static_cast<int>(total_ms - passed_ms));
        if (ready > 0) return;
        if (ready < 0 && errno != EINTR) return;
    }
}

}  // namespace screen
