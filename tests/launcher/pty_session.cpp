/*
 * Starts a child process on a new 80x25 terminal, gathers what it writes until the terminal closes
 * or the polls run out, then waits for it and turns its end into an exit code. A child that hasn't
 * closed the terminal by then is killed.
 */
#include "tests/launcher/pty_session.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// A safety net against a hung child, not a measure of speed.
constexpr int kGiveUpAfterPolls = 600;  // of 100 ms each

[[noreturn]] void exec_child(const std::string& directory, const std::vector<std::string>& argv,
                             const std::vector<std::string>& extra_environment) {
    if (chdir(directory.c_str()) != 0) _exit(126);
    // putenv keeps the pointer itself; the strings stay alive until exec replaces the process.
    for (const std::string& entry : extra_environment) putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    execvp(arguments[0], arguments.data());
    // Reached only when exec fails; 127 is the shell's usual code for a command not found.
    _exit(127);
}

}  // namespace

PtyRun run_in_pty(const std::string& directory, const std::vector<std::string>& argv,
                  const std::vector<std::string>& extra_environment) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) return {-1, "forkpty failed"};
    if (child == 0) exec_child(directory, argv, extra_environment);

    PtyRun run{-1, {}};
    bool closed = false;
    // A pass that brings output counts too; 600 silent passes of 100 ms make one minute.
    for (int polls = 0; polls < kGiveUpAfterPolls && !closed; ++polls) {
        pollfd ready{master, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) continue;
        char buffer[4096];
        const ssize_t got = read(master, buffer, sizeof buffer);
        closed = got <= 0 && errno != EINTR;  // EIO: every holder of the terminal has closed it
        if (got > 0) run.output.append(buffer, static_cast<std::size_t>(got));
    }
    int status = 0;
    if (!closed) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        run.output += "\n[killed: did not end]";
    } else {
        waitpid(child, &status, 0);
    }
    close(master);
    // Death by a signal leaves the -1 set above.
    if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
    return run;
}
