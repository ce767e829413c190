// The real terminal on a pseudo-terminal: modes taken and given back, keys
// decoded from the bytes a terminal sends, resizes, and the shared page.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "screen/headless.h"
#include "screen/terminal.h"
#include "screen/terminal_backend.h"
#include "screen/terminal_handover.h"
#include "screen/video.h"
#include "screen/video_page.h"

namespace {

constexpr int kWaitMs = 10000;  // a bound on waiting for the child, not a timing check

// Both ends of one pseudo-terminal as plain descriptors. Nothing closes them automatically, so a
// test closes both ends itself or leaves it to expect_clean_end. A fork copies them, which is why
// the child drops its master.
struct Pty {
    int master = -1;
    int slave = -1;
};

// The size is set as the pair is created, so the child already finds it when it opens the
// terminal. A failed openpty is recorded without stopping the test.
Pty open_pty(int rows, int columns) {
    Pty pty;
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    EXPECT_EQ(openpty(&pty.master, &pty.slave, nullptr, nullptr, &size), 0);
    return pty;
}

// Everything the child wrote to the terminal until `wanted` appears.
bool read_until(int master, std::string& seen, const std::string& wanted) {
    // The whole of `seen` is searched, not just the new bytes, so a sequence split between two
    // reads is still found. It also means that text already collected matches at once: clear
    // `seen` before waiting for something to be painted again.
    while (seen.find(wanted) == std::string::npos) {
        pollfd watched = {master, POLLIN, 0};
        // The bound applies to each wait, not to the whole search: any arriving output starts a
        // new ten seconds.
        if (poll(&watched, 1, kWaitMs) <= 0) return false;
        char buffer[4096];
        const ssize_t got = read(master, buffer, sizeof buffer);
        // The tests keep the slave open in the parent, so a child that dies early does not end the
        // read here; the poll timeout does.
        if (got <= 0) return false;
        seen.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

void send(int master, const std::string& bytes) {
    // A fatal assertion in a helper leaves only the helper. The test goes on after a short write,
    // with the failure recorded.
    ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

// In the child: the pty becomes its controlling terminal on stdin and stdout.
void become_terminal_child(const Pty& pty) {
    // Only a session leader without a controlling terminal can take one with TIOCSCTTY, so setsid
    // has to come first. Being in the terminal's foreground group is also what brings the child
    // SIGWINCH on a resize.
    setsid();
    ioctl(pty.slave, TIOCSCTTY, 0);
    dup2(pty.slave, STDIN_FILENO);
    dup2(pty.slave, STDOUT_FILENO);
    close(pty.master);
    screen::terminal_backend = &screen::real_terminal_backend;
    // The forked child inherits the page as earlier tests left it, so it starts from a blank one.
    screen::blank_video_page(*screen::video_page);
}

// A child on the pty with the terminal open runs body and ends with its
// code (10 when the terminal cannot be opened).
template <typename Body>
pid_t start_terminal_child(const Pty& pty, Body body) {
    // The parent returns here with the child's pid. The child never returns to the test: it leaves
    // through _exit, which skips the exit handlers and stdio buffers copied from the test runner.
    const pid_t child = fork();
    if (child != 0) return child;
    become_terminal_child(pty);
    std::string reason;
    if (!screen::terminal_open(reason)) _exit(10);
    _exit(body());
}

// The kernel sends the child SIGWINCH.
void resize_pty(const Pty& pty, unsigned short rows, unsigned short columns) {
    winsize size{};
    size.ws_row = rows;
    size.ws_col = columns;
    ioctl(pty.master, TIOCSWINSZ, &size);
}

// Waits without a bound and returns the raw status, to be taken apart with WIFEXITED, WEXITSTATUS
// or WTERMSIG.
int wait_child(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// The child ended with 0; the pty is closed.
void expect_clean_end(const Pty& pty, pid_t child) {
    // The child must have ended before the master is closed, because closing it hangs up the
    // terminal and would send the child SIGHUP.
    const int status = wait_child(child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    close(pty.master);
    close(pty.slave);
}

// All four flags must be off. Without ISIG a Ctrl-C arrives as byte 3 instead of raising a signal,
// and without ICRNL a carriage return is not turned into a newline.
bool is_raw(const termios& modes) {
    return (modes.c_lflag & (ECHO | ICANON | ISIG)) == 0 && (modes.c_iflag & ICRNL) == 0;
}

// Assertions made in a forked child would not reach the parent's results, so the child reports by
// exit code: 0 for success, 10 to 16 for the step that failed.
TEST(RealTerminal, OpenTakesRawModesKeysAreDecodedAndCloseGivesTheModesBack) {
    Pty pty = open_pty(25, 80);
    termios before{};
    tcgetattr(pty.slave, &before);
    // If the pty started out raw, finding the same modes after the close would prove nothing.
    ASSERT_FALSE(is_raw(before));

    const pid_t child = fork();
    if (child == 0) {
        become_terminal_child(pty);
        std::string reason;
        if (!screen::terminal_open(reason)) _exit(10);
        termios during{};
        tcgetattr(STDIN_FILENO, &during);
        if (!is_raw(during)) _exit(11);
        screen::set_cursor(5, 10);
        // There is no terminal_flush here, yet the parent sends no key before it has seen this
        // text, so it must be out by the time read_key waits.
        screen::put_string(0x1E, "hello");
        if (screen::read_key() != screen::kKeyUp) _exit(12);
        if (screen::read_key() != screen::kKeyF1) _exit(13);
        if (screen::read_key() != screen::kKeyEsc) _exit(14);  // a lone Esc, after its timeout
        if (screen::read_key() != 'q') _exit(15);
        screen::terminal_close();
        termios after{};
        tcgetattr(STDIN_FILENO, &after);
        if (is_raw(after) || after.c_lflag != before.c_lflag || after.c_iflag != before.c_iflag)
            _exit(16);
        _exit(0);
    }
    std::string seen;
    EXPECT_TRUE(read_until(pty.master, seen, "hello")) << seen;
    // This sequence switches to the alternate screen; the one ending in l, awaited below, switches
    // back and so marks the close.
    EXPECT_NE(seen.find("\x1b[?1049h"), std::string::npos);
    // ESC [ A is the Up key and ESC O P is F1, so both common forms of key sequence are decoded.
    send(pty.master, "\x1b[A");
    send(pty.master, "\x1bOP");
    send(pty.master, "\x1b");
    usleep(200000);  // lets the Esc stand alone
    send(pty.master, "q");
    EXPECT_TRUE(read_until(pty.master, seen, "\x1b[?1049l")) << seen;
    const int status = wait_child(child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    close(pty.master);
    close(pty.slave);
}

TEST(RealTerminal, SigtermGivesTheTerminalBack) {
    Pty pty = open_pty(25, 80);
    termios before{};
    tcgetattr(pty.slave, &before);
    const pid_t child = fork();
    if (child == 0) {
        become_terminal_child(pty);
        std::string reason;
        if (!screen::terminal_open(reason)) _exit(10);
        screen::put_string(0x07, "ready");
        screen::terminal_flush();
        // pause returns after any handled signal; the loop makes sure that the child cannot end by
        // running on.
        for (;;) pause();
    }
    std::string seen;
    EXPECT_TRUE(read_until(pty.master, seen, "ready"));
    kill(child, SIGTERM);
    EXPECT_TRUE(read_until(pty.master, seen, "\x1b[?1049l")) << seen;
    const int status = wait_child(child);
    // Restoring the terminal must not swallow the signal: the child still has to die of SIGTERM,
    // not exit with a code.
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    termios after{};
    // Modes belong to the terminal device, not to a process, so the parent can read them through
    // its own slave descriptor after the child is gone.
    tcgetattr(pty.slave, &after);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    close(pty.master);
    close(pty.slave);
}

// A child that has not ended within the bound is killed: a hang fails the
// test instead of holding it.
int wait_child_or_kill(pid_t child) {
    int status = 0;
    // Asks every 10 ms, so about 1000 times for the 10000 ms bound.
    for (int waited = 0; waited < kWaitMs; waited += 10) {
        if (waitpid(child, &status, WNOHANG) == child) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // SIGKILL cannot be caught, so the blocking waitpid that follows returns. The status then says
    // signalled, and a caller's check for a normal exit fails too.
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    ADD_FAILURE() << "the child did not end";
    return status;
}

// Beeps of thousands of seconds: a key typed during one ends its wait, and
// one already queued lets it pass at once, so typed keys are never held up.
TEST(RealTerminal, ABeepNeverHoldsUpTheNextKey) {
    Pty pty = open_pty(25, 80);
    const pid_t child = start_terminal_child(pty, [] {
        // 1,000,000 units of 5 ms are 5000 seconds, far beyond the ten seconds wait_child_or_kill
        // allows, so a beep that is not cut short fails the test.
        constexpr int kForever = 1'000'000;  // units of 5 ms
        screen::put_string(0x07, "beeping");
        screen::terminal_flush();
        screen::beep(1200, kForever);  // ended by the x typed meanwhile
        // Makes certain that the x is queued before the second beep starts.
        while (!screen::key_waiting()) {
        }
        screen::beep(1200, kForever);  // the x waits in the queue
        screen::sound_alarm(0);
        // The x must still be there: the beeps and the alarm may notice a waiting key but not
        // consume it.
        return screen::read_key() == 'x' ? 0 : 20;
    });
    std::string seen;
    EXPECT_TRUE(read_until(pty.master, seen, "beeping"));
    // Gives the child time to get into the first beep, so that the key arrives during it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    send(pty.master, "x");
    const int status = wait_child_or_kill(child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    close(pty.master);
    close(pty.slave);
}

TEST(RealTerminal, AResizeDoesNotFailAWriteThatWaitsOnAFullPipe) {
    Pty pty = open_pty(25, 80);
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    const pid_t child = fork();
    if (child == 0) {
        become_terminal_child(pty);
        close(pipe_ends[0]);
        std::string reason;
        if (!screen::terminal_open(reason)) _exit(10);
        // Fill the pipe, then block on it as a slow printer makes us do.
        fcntl(pipe_ends[1], F_SETFL, O_NONBLOCK);
        // Single bytes fill the pipe to the last one. The write then fails instead of blocking,
        // and clearing O_NONBLOCK makes the next write wait.
        const char byte = 'x';
        while (write(pipe_ends[1], &byte, 1) == 1) {
        }
        fcntl(pipe_ends[1], F_SETFL, 0);
        screen::put_string(0x07, "blocking");
        screen::terminal_flush();
        char line[100] = {};
        // If the SIGWINCH handler interrupted this write without a restart, it would return -1 and
        // the child would end with 11.
        _exit(write(pipe_ends[1], line, sizeof line) == static_cast<ssize_t>(sizeof line) ? 0 : 11);
    }
    // With the parent's copy closed, the child holds the last write end, so its exit gives the
    // drain loop an end of file.
    close(pipe_ends[1]);
    std::string seen;
    ASSERT_TRUE(read_until(pty.master, seen, "blocking"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(child, SIGWINCH);
    // Draining starts only after this pause, so the write is still blocked when the signal
    // arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    char drain[4096];
    pollfd readable = {pipe_ends[0], POLLIN, 0};
    for (int rounds = 0; rounds < 1000 && poll(&readable, 1, 2000) > 0; ++rounds) {
        if (read(pipe_ends[0], drain, sizeof drain) <= 0) break;
    }
    const int status = wait_child(child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    close(pipe_ends[0]);
    close(pty.master);
    close(pty.slave);
}

TEST(RealTerminal, TooSmallShowsTheNoticeAndTheScreenComesBackWholeWhenEnlarged) {
    Pty pty = open_pty(20, 70);
    const pid_t child = fork();
    if (child == 0) {
        become_terminal_child(pty);
        std::string reason;
        if (!screen::terminal_open(reason)) _exit(10);
        screen::set_cursor(12, 30);
        screen::put_string(0x1F, "the chart");
        if (screen::read_key() != 'x') _exit(11);
        screen::terminal_close();
        _exit(0);
    }
    std::string seen;
    EXPECT_TRUE(read_until(pty.master, seen, "of at least 80 columns")) << seen;
    // Text written while the terminal is too small stays off the screen, but must be kept for the
    // repaint.
    EXPECT_EQ(seen.find("the chart"), std::string::npos);
    resize_pty(pty, 24, 80);
    seen.clear();
    EXPECT_TRUE(read_until(pty.master, seen, "the chart")) << seen;
    send(pty.master, "x");
    expect_clean_end(pty, child);
}

// Keys typed behind the notice would act blind: they are dropped until the
// terminal is large enough again.
TEST(RealTerminal, KeysTypedWhileTooSmallAreDropped) {
    Pty pty = open_pty(25, 80);
    const pid_t child = start_terminal_child(pty, [] {
        screen::put_string(0x07, "ready");
        // Reading the a first proves that keys work at full size before the terminal shrinks.
        if (screen::read_key() != 'a') return 11;
        screen::put_string(0x07, "small?");
        const uint16_t after = screen::read_key();
        screen::terminal_close();
        return after == 'z' ? 0 : 12;
    });
    std::string seen;
    ASSERT_TRUE(read_until(pty.master, seen, "ready"));
    send(pty.master, "a");
    ASSERT_TRUE(read_until(pty.master, seen, "small?"));
    resize_pty(pty, 20, 70);
    seen.clear();
    ASSERT_TRUE(read_until(pty.master, seen, "of at least 80 columns")) << seen;
    send(pty.master, "\x1b[Bxy");  // Down and two letters, behind the notice
    // Time for the child to read and drop the keys while the notice is still up. If the terminal
    // grew first, they would count as ordinary input and the child would end with 12.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    resize_pty(pty, 25, 80);
    seen.clear();
    ASSERT_TRUE(read_until(pty.master, seen, "small?")) << seen;
    send(pty.master, "z");
    expect_clean_end(pty, child);
}

TEST(RealTerminal, KeysTypedAheadPassToTheNextProgramOnTheSharedPage) {
    Pty pty = open_pty(25, 80);
    const pid_t child = fork();
    if (child == 0) {
        become_terminal_child(pty);
        std::string reason;
        // Sharing comes before the second fork, so both programs work on one page.
        if (!screen::video_page_share(reason)) _exit(9);
        if (!screen::terminal_open(reason)) _exit(10);
        screen::put_string(0x07, "first");
        if (screen::read_key() != 'a') _exit(11);
        // F2 and b were sent together with the a, so this program may already have read them. The
        // close has to leave them for the next terminal_open.
        screen::terminal_close();
        const pid_t next_program = fork();
        if (next_program == 0) {
            // A fresh program: nothing queued of its own, the page by its descriptor.
            while (screen::key_waiting()) screen::read_key();
            if (!screen::terminal_open(reason)) _exit(12);
            if (screen::read_key() != screen::kKeyF2) _exit(13);
            if (screen::read_key() != 'b') _exit(14);
            // A cell holds the attribute in its high byte and the character in its low byte: 0x07
            // and 'f' (0x66) give 0x0766, the first letter of "first".
            if (screen::read_cell(1, 1) != (0x0700 | 'f')) _exit(15);
            screen::terminal_close();
            _exit(0);
        }
        int status = 0;
        waitpid(next_program, &status, 0);
        // Passes the inner program's code on, so that the test sees 12 to 15 for its steps, or 20
        // if a signal ended it.
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 20);
    }
    std::string seen;
    EXPECT_TRUE(read_until(pty.master, seen, "first"));
    send(pty.master, "a\x1b[12~b");
    const int status = wait_child(child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    close(pty.master);
    close(pty.slave);
}

TEST(RealTerminal, CtrlCAndSigintReachTheInterruptCheckOtherKeysStayQueued) {
    Pty pty = open_pty(25, 80);
    const pid_t child = fork();
    if (child == 0) {
        become_terminal_child(pty);
        std::string reason;
        if (!screen::terminal_open(reason)) _exit(10);
        screen::put_string(0x07, "calculating");
        screen::terminal_flush();
        if (screen::read_key() != 'g') _exit(11);  // the parent has typed its keys now
        // The Ctrl-C is found although the a was typed before it. The check consumes it, so a
        // second call finds nothing, and a and b remain in order.
        if (!screen::interrupt_pending()) _exit(12);
        if (screen::interrupt_pending()) _exit(13);
        if (screen::read_key() != 'a' || screen::read_key() != 'b') _exit(14);
        screen::put_string(0x07, "waiting");
        if (screen::read_key() != 3) _exit(15);  // SIGINT from outside, while waiting
        screen::terminal_close();
        _exit(0);
    }
    std::string seen;
    EXPECT_TRUE(read_until(pty.master, seen, "calculating"));
    // The literal is split because a hex escape takes every hex digit that follows: "\x03b" would
    // be the single byte 0x3B.
    send(pty.master,
         "ga\x03"
         "b");
    EXPECT_TRUE(read_until(pty.master, seen, "waiting"));
    kill(child, SIGINT);
    const int status = wait_child(child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    close(pty.master);
    close(pty.slave);
}

TEST(RealTerminal, ColourModeFollowsTheEnvironment) {
    const struct {
        const char* variable;
        const char* value;
        // The high digit 7 is a light grey background and the low digit E a yellow foreground,
        // hence 170,170,170 with 255,255,85 in true colour and 47 with 93 in the sixteen-colour
        // form.
        const char* expected;  // attribute 0x7E
    } cases[] = {
        {"COLORTERM", "truecolor", "\x1b[0;38;2;255;255;85;48;2;170;170;170m"},
        {"NO_COLOR", "1", "\x1b[0;1;7m"},
        {"COLORTERM", "", "\x1b[0;93;47m"},
    };
    for (const auto& c : cases) {
        Pty pty = open_pty(25, 80);
        const pid_t child = fork();
        if (child == 0) {
            become_terminal_child(pty);
            // Both variables are cleared first, so the environment the tests run in cannot decide
            // the outcome.
            unsetenv("NO_COLOR");
            unsetenv("COLORTERM");
            setenv(c.variable, c.value, 1);
            std::string reason;
            if (!screen::terminal_open(reason)) _exit(10);
            screen::put_string(0x7E, "coloured");
            screen::terminal_close();
            _exit(0);
        }
        std::string seen;
        EXPECT_TRUE(read_until(pty.master, seen, std::string(c.expected) + "coloured"))
            << c.variable << seen;
        wait_child(child);
        close(pty.master);
        close(pty.slave);
    }
}

TEST(RealTerminal, WithoutATerminalOpenSaysSo) {
    const pid_t child = fork();
    if (child == 0) {
        int pipe_ends[2];
        if (pipe(pipe_ends) != 0) _exit(9);
        // A pipe as stdin is no terminal, so opening must fail with a reason that mentions one.
        dup2(pipe_ends[0], STDIN_FILENO);
        std::string reason;
        if (screen::terminal_open(reason)) _exit(10);
        _exit(reason.find("terminal") != std::string::npos ? 0 : 11);
    }
    const int status = wait_child(child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(SharedPage, ProgramsStartedLaterAttachToTheSamePage) {
    screen::headless_begin();
    std::string reason;
    ASSERT_TRUE(screen::video_page_share(reason)) << reason;
    ASSERT_NE(std::getenv("VORNEL_VIDEO_FD"), nullptr);
    screen::VideoPage* launcher_view = screen::video_page;
    screen::set_cursor(7, 3);
    screen::put_string(0x2E, "left by the last program");

    // Attaching within the same process maps the page a second time, at another address. What is
    // written through one view must then show in the other.
    ASSERT_TRUE(screen::attach_shared_page());  // as a newly started program does
    EXPECT_NE(screen::video_page, launcher_view);
    uint16_t cell = screen::read_cell(7, 3);
    EXPECT_EQ(cell, 0x2E00 | 'l');
    screen::put_char(0x4F, 'L');
    // Cursor positions count from 1 and the cells array from 0, so row 7, column 3 is cells[6][2].
    EXPECT_EQ(launcher_view->cells[6][2].character, 'L');

    unsetenv("VORNEL_VIDEO_FD");
    EXPECT_FALSE(screen::attach_shared_page());
    // The number has to be the whole value: reading 12 and ignoring the x would be wrong.
    setenv("VORNEL_VIDEO_FD", "12x", 1);
    EXPECT_FALSE(screen::attach_shared_page());
    // Descriptor 2 is a well-formed number and normally open as stderr, so parsing alone is not
    // enough to accept it.
    setenv("VORNEL_VIDEO_FD", "2", 1);  // not a page
    EXPECT_FALSE(screen::attach_shared_page());
    unsetenv("VORNEL_VIDEO_FD");
    screen::headless_begin();
}

}  // namespace
