// The real printer: the file or device of VORNEL_PRINTER, or a command fed
// on its standard input ("|command"), else VORNEL.PRN in the current directory.
// Nothing here waits without looking for a cancel: the printer's descriptor
// is non-blocking, and a printer that does not take a line (or a FIFO with
// no reader yet) is waited for in short steps that ask the print run's
// cancel check.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "core/files.h"
#include "screen/real_terminal.h"
#include "screen/terminal.h"

extern char** environ;

namespace screen {

namespace {

constexpr const char* kPrinterVariable = "VORNEL_PRINTER";
constexpr const char* kDefaultPrinterFile = "VORNEL.PRN";
constexpr int kWaitStepMs = 20;
// A cancelled or failed command's time to end once its input is closed;
// after as long again it is killed.
constexpr long kCommandGraceMs = 1000;
// A printer that takes nothing for this long, or a command that does not end
// this long after it has taken the whole report, has failed: a real printer
// takes a line in far less.
constexpr long kDefaultPatienceMs = 30'000;

long patience_ms = kDefaultPatienceMs;
int printer = -1;
pid_t command = -1;  // the printer command's process (and process group)
// The same group, for the ending of the program by a signal.
volatile std::sig_atomic_t command_group = 0;
std::string printer_name;
int first_error = 0;
std::string stall_reason;  // why the printer failed when no errno says it
std::string pending;       // the line not yet taken; after a cancel, the closing bytes
long long bytes_offered = 0;
long long bytes_written = 0;
long long bytes_taken = 0;
struct sigaction pipe_action_before {};

long now_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

void ignore_broken_pipe() {
    // A command that ends early must fail the print run, not kill the program.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &pipe_action_before);
}

std::string quoted_printer() {
    return "\"" + printer_name + "\"";
}

std::string patience_text() {
    if (patience_ms % 1000 != 0) return std::to_string(patience_ms) + " ms";
    return std::to_string(patience_ms / 1000) + " seconds";
}

std::string command_ending(int status) {
    if (WIFEXITED(status)) return "ended with code " + std::to_string(WEXITSTATUS(status));
    return "was ended by signal " + std::to_string(WTERMSIG(status));
}

// Bytes written to a pipe that its reader has not taken yet; 0 for a file.
long long unread_bytes() {
    int unread = 0;
    return ::ioctl(printer, FIONREAD, &unread) == 0 ? unread : 0;
}

// One step of a wait, on the printer's events (none: only the time) and on
// the keyboard: true when the run is to be cancelled.
bool wait_step(short printer_events) {
    if (printer_cancelled() || printer_wait_check()) {
        printer_cancel();
        return true;
    }
    pollfd watched[2];
    nfds_t count = 0;
    if (printer >= 0 && printer_events != 0) watched[count++] = {printer, printer_events, 0};
    if (real_terminal.open) watched[count++] = {real_terminal.input, POLLIN, 0};
    ::poll(watched, count, kWaitStepMs);
    return false;
}

void fail_for_stall() {
    first_error = ETIMEDOUT;
    stall_reason = "the printer " + quoted_printer() + " took nothing for " + patience_text();
}

// Sends what the printer takes; with may_wait it waits (cancellably, and
// for at most the patience without progress) for the rest, otherwise the
// rest is dropped.
void send_pending(bool may_wait) {
    std::size_t sent = 0;
    long progress_ms = now_ms();
    while (sent < pending.size() && first_error == 0) {
        const ssize_t written = ::write(printer, pending.data() + sent, pending.size() - sent);
        if (written > 0) {
            sent += static_cast<std::size_t>(written);
            bytes_written += written;
            progress_ms = now_ms();
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!may_wait || wait_step(POLLOUT)) break;
            if (now_ms() - progress_ms >= patience_ms) fail_for_stall();
        } else {
            first_error = written < 0 ? errno : EIO;
        }
    }
    pending.clear();
}

int open_command(std::string& reason) {
    int ends[2];
    if (::pipe(ends) != 0) {
        reason = "cannot open the printer " + quoted_printer() + ": " + std::strerror(errno);
        return -1;
    }
    std::fflush(nullptr);
    ignore_broken_pipe();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn_file_actions_addclose(&actions, ends[1]);
    // A group of its own, so that a cancel ends whatever the command started.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    char shell[] = "/bin/sh";
    char dash_c[] = "-c";
    char* argv[] = {shell, dash_c, printer_name.data(), nullptr};
    const int spawned = posix_spawn(&command, shell, &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(ends[0]);
    if (spawned != 0) {
        ::close(ends[1]);
        command = -1;
        sigaction(SIGPIPE, &pipe_action_before, nullptr);
        reason = "cannot open the printer " + quoted_printer() + ": " + std::strerror(spawned);
        return -1;
    }
    command_group = command;
    return ends[1];
}

// A FIFO without a reader refuses a non-blocking open: it is tried again
// until a reader comes or the run is cancelled.
int open_file_printer(const std::string& path, std::string& reason) {
    for (;;) {
        const int descriptor =
            ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
        if (descriptor >= 0) return descriptor;
        if (errno != ENXIO && errno != EINTR) break;
        if (wait_step(0)) return -1;
    }
    reason = "cannot open the printer " + quoted_printer() + ": " + std::strerror(errno);
    return -1;
}

// The command's end, its status in status: false when it had to be
// stopped. It is waited for (cancellably, for at most the patience) when the
// run went through; once the run is cancelled, or the command failed to take
// the report, it gets a second from then, is then terminated with its whole
// group, and killed a second later, whatever the timing.
bool end_command(bool give_up, int& status) {
    const long waiting_since = now_ms();
    long grace_from = give_up || printer_cancelled() ? waiting_since : -1;
    bool stopped = false;
    for (;;) {
        const pid_t ended = ::waitpid(command, &status, WNOHANG);
        if (ended == command) break;
        if (ended < 0 && errno != EINTR) {
            status = -1;
            break;
        }
        const long now = now_ms();
        if (grace_from < 0) {
            if (wait_step(0)) grace_from = now;
            if (now - waiting_since >= patience_ms) grace_from = now - kCommandGraceMs;
            continue;
        }
        if (now - grace_from >= kCommandGraceMs) {
            ::kill(-command, stopped ? SIGKILL : SIGTERM);
            if (!stopped) grace_from = now;  // killed a second later
            stopped = true;
        }
        ::poll(nullptr, 0, kWaitStepMs);
    }
    command = -1;
    command_group = 0;
    return !stopped;
}

// What the command has taken of the bytes written; true when that is the
// whole report.
bool note_taken() {
    bytes_taken = bytes_written - unread_bytes();
    return bytes_taken >= bytes_offered;
}

bool readers_gone() {
    pollfd watched = {printer, POLLOUT, 0};
    return ::poll(&watched, 1, 0) > 0 && (watched.revents & POLLERR) != 0;
}

// A command is sent the report's end only once it has taken all of it, so
// that one that ends without reading, or never reads, is seen.
bool wait_until_taken() {
    long progress_ms = now_ms();
    long long unread = unread_bytes();
    while (unread > 0 && !readers_gone() && !wait_step(0)) {
        const long long now_unread = unread_bytes();
        if (now_unread != unread) progress_ms = now_ms();
        unread = now_unread;
        if (now_ms() - progress_ms >= patience_ms) break;
    }
    return note_taken();
}

// Why a command's run failed, or "" when it went through.
std::string command_failure(bool took_all, bool ended_by_itself, int status) {
    const std::string command_text = "the printer command " + quoted_printer();
    if (status == -1) return "cannot wait for " + command_text;
    const std::string taken =
        " took " + std::to_string(bytes_taken) + " of " + std::to_string(bytes_offered) + " bytes";
    if (!ended_by_itself && !took_all)
        return command_text + taken + ", then nothing for " + patience_text();
    if (!ended_by_itself)
        return command_text + " did not end within " + patience_text() + " of the report's end";
    if (!took_all) return command_text + taken + " and " + command_ending(status);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return command_text + " " + command_ending(status);
    return {};
}

}  // namespace

std::string printer_target_name() {
    const char* setting = std::getenv(kPrinterVariable);
    return setting != nullptr && setting[0] != '\0' ? setting : kDefaultPrinterFile;
}

void printer_set_patience(long milliseconds) {
    patience_ms = milliseconds > 0 ? milliseconds : kDefaultPatienceMs;
}

bool real_printer_open(std::string& reason) {
    if (printer >= 0) return true;
    const char* setting = std::getenv(kPrinterVariable);
    first_error = 0;
    stall_reason.clear();
    pending.clear();
    bytes_offered = bytes_written = bytes_taken = 0;
    if (setting != nullptr && setting[0] == '|') {
        printer_name = setting + 1;
        printer = open_command(reason);
    } else {
        // Only the default file's name is matched ignoring case.
        printer_name = printer_target_name();
        printer = open_file_printer(setting != nullptr && setting[0] != '\0'
                                        ? printer_name
                                        : core::resolve_file_name(printer_name),
                                    reason);
    }
    if (printer < 0) return false;
    ::fcntl(printer, F_SETFL, ::fcntl(printer, F_GETFL) | O_NONBLOCK);
    ::fcntl(printer, F_SETFD, FD_CLOEXEC);
    return true;
}

// Line by line, as a printer takes it: a slow printer holds the run at the
// line it is on, where Esc is looked for. After a cancel the closing bytes
// are only collected, for one try at the end.
void real_printer_put(uint8_t character) {
    if (printer < 0) return;
    if (!printer_cancelled()) ++bytes_offered;
    if (first_error != 0) return;
    pending.push_back(static_cast<char>(character));
    if (!printer_cancelled() && character == '\n') send_pending(true);
}

bool real_printer_close(std::string& reason) {
    if (printer < 0) return true;
    send_pending(!printer_cancelled());
    // A cancelled run's own write errors are no news to the user.
    bool ok = first_error == 0 || printer_cancelled();
    if (!ok)
        reason = !stall_reason.empty() ? stall_reason
                                       : "cannot write to the printer " + quoted_printer() + ": " +
                                             std::strerror(first_error);
    if (command > 0) {
        const bool took_all =
            first_error == 0 && !printer_cancelled() ? wait_until_taken() : note_taken();
        ::close(printer);
        printer = -1;
        int status = 0;
        const bool ended_by_itself = end_command(!took_all || first_error != 0, status);
        sigaction(SIGPIPE, &pipe_action_before, nullptr);
        // Whatever the command wrote to the terminal is painted over.
        forget_terminal_contents(*video_page, real_terminal.view);
        if (!printer_cancelled()) {
            const std::string failure = command_failure(took_all, ended_by_itself, status);
            if (!failure.empty()) {
                reason = failure;
                ok = false;
            }
        }
        return ok;
    }
    bytes_taken = bytes_written;
    const bool closed = ::close(printer) == 0;
    printer = -1;
    if (!closed && ok && !printer_cancelled()) {
        reason = "cannot write to the printer " + quoted_printer() + ": " + std::strerror(errno);
        ok = false;
    }
    return ok;
}

bool real_printer_took_bytes() {
    return bytes_taken > 0;
}

void end_printer_command_now() {
    const pid_t group = static_cast<pid_t>(command_group);
    if (group > 0) ::kill(-group, SIGKILL);
}

}  // namespace screen
