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
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
// A cancelled command's time to end once its input is closed.
constexpr int kCommandGraceMs = 1000;

int printer = -1;
pid_t command = -1;  // the printer command's process (and process group)
std::string printer_name;
int first_error = 0;
std::string pending;  // the line not yet taken; after a cancel, the closing bytes
struct sigaction pipe_action_before {};

void ignore_broken_pipe() {
    // A command that ends early must fail the print run, not kill the program.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &pipe_action_before);
}

std::string command_failure(int status) {
    if (WIFEXITED(status)) {
        return "the printer command \"" + printer_name + "\" ended with code " +
               std::to_string(WEXITSTATUS(status));
    }
    return "the printer command \"" + printer_name + "\" was ended by a signal";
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

// Sends what the printer takes; with may_wait it waits (cancellably) for
// the rest, otherwise the rest is dropped.
void send_pending(bool may_wait) {
    std::size_t sent = 0;
    while (sent < pending.size() && first_error == 0) {
        const ssize_t written = ::write(printer, pending.data() + sent, pending.size() - sent);
        if (written > 0) {
            sent += static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!may_wait || wait_step(POLLOUT)) break;
        } else {
            first_error = written < 0 ? errno : EIO;
        }
    }
    pending.clear();
}

int open_command(std::string& reason) {
    int ends[2];
    if (::pipe(ends) != 0) {
        reason = "cannot open the printer \"" + printer_name + "\": " + std::strerror(errno);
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
        reason = "cannot open the printer \"" + printer_name + "\": " + std::strerror(spawned);
        return -1;
    }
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
    reason = "cannot open the printer \"" + printer_name + "\": " + std::strerror(errno);
    return -1;
}

// The command's end: waited for (cancellably) when the run went through;
// after a cancel it has a second, then its group is terminated, and killed
// a second later if it still holds on.
int end_command() {
    int status = 0;
    for (int waited_ms = 0;; waited_ms += kWaitStepMs) {
        const pid_t ended = ::waitpid(command, &status, WNOHANG);
        if (ended == command) break;
        if (ended < 0 && errno != EINTR) {
            status = -1;
            break;
        }
        if (!printer_cancelled()) {
            wait_step(0);
            continue;
        }
        if (waited_ms == kCommandGraceMs) ::kill(-command, SIGTERM);
        if (waited_ms == 2 * kCommandGraceMs) ::kill(-command, SIGKILL);
        ::poll(nullptr, 0, kWaitStepMs);
    }
    command = -1;
    return status;
}

}  // namespace

std::string printer_target_name() {
    const char* setting = std::getenv(kPrinterVariable);
    return setting != nullptr && setting[0] != '\0' ? setting : kDefaultPrinterFile;
}

bool real_printer_open(std::string& reason) {
    if (printer >= 0) return true;
    const char* setting = std::getenv(kPrinterVariable);
    first_error = 0;
    pending.clear();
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
    if (printer < 0 || first_error != 0) return;
    pending.push_back(static_cast<char>(character));
    if (!printer_cancelled() && character == '\n') send_pending(true);
}

bool real_printer_close(std::string& reason) {
    if (printer < 0) return true;
    send_pending(!printer_cancelled());
    // A cancelled run's own write errors are no news to the user.
    bool ok = first_error == 0 || printer_cancelled();
    if (!ok)
        reason =
            "cannot write to the printer \"" + printer_name + "\": " + std::strerror(first_error);
    const bool closed = ::close(printer) == 0;
    printer = -1;
    if (command > 0) {
        const int status = end_command();
        sigaction(SIGPIPE, &pipe_action_before, nullptr);
        // Whatever the command wrote to the terminal is painted over.
        forget_terminal_contents(*video_page, real_terminal.view);
        if (ok && !printer_cancelled() &&
            (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
            reason = status == -1 ? std::string("cannot wait for the printer command")
                                  : command_failure(status);
            ok = false;
        }
    } else if (!closed && ok && !printer_cancelled()) {
        reason = "cannot write to the printer \"" + printer_name + "\": " + std::strerror(errno);
        ok = false;
    }
    return ok;
}

}  // namespace screen
