#include "core/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace {

bool exit_trap = false;
void (*process_end_hook)() = nullptr;

// While a program runs under us, a signal that ends us (the terminal closing,
// a kill from outside) is passed on to it first, so that it does not go on
// alone with the terminal; we end with the same signal once it has gone.
volatile sig_atomic_t running_child = 0;
volatile sig_atomic_t ending_signal = 0;
constexpr int kPassedOnSignals[] = {SIGTERM, SIGHUP};
constexpr int kPassedOnCount = sizeof kPassedOnSignals / sizeof kPassedOnSignals[0];

constexpr int kEndingRemovalLimit = 4;
const char* ending_removals[kEndingRemovalLimit] = {};
int ending_removal_count = 0;

void pass_on_signal(int signal_number) {
    ending_signal = signal_number;
    if (running_child > 0) ::kill(static_cast<pid_t>(running_child), signal_number);
}

SpawnResult spawn_failure(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return SpawnResult::kNotFound;
        case EACCES:
        case ENOEXEC:
            return SpawnResult::kNotExecutable;
        case ENOMEM:
        case E2BIG:
            return SpawnResult::kNoMemory;
        default:
            return SpawnResult::kFailed;
    }
}

SpawnResult wait_for(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return SpawnResult::kFailed;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? SpawnResult::kOk
                                                         : SpawnResult::kEndedBadly;
}

}  // namespace

void end_process(int code) {
    if (exit_trap) throw ProcessExit(code);
    if (process_end_hook != nullptr) process_end_hook();
    std::exit(code);
}

void set_exit_trap(bool trap) {
    exit_trap = trap;
}

void remove_at_ending_signal(const char* name) {
    for (int i = 0; i < ending_removal_count; ++i)
        if (ending_removals[i] == name) return;
    if (ending_removal_count < kEndingRemovalLimit) ending_removals[ending_removal_count++] = name;
}

void run_ending_signal_removals() {
    for (int i = 0; i < ending_removal_count; ++i) ::unlink(ending_removals[i]);
}

void set_process_end_hook(void (*hook)()) {
    process_end_hook = hook;
}

SpawnResult run_and_wait(const std::string& path, const std::vector<std::string>& argv) {
    std::vector<char*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    // The child gets the keyboard signals back that we ignore while it runs.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    struct sigaction ignore {
    }, old_interrupt{}, old_quit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &old_interrupt);
    ::sigaction(SIGQUIT, &ignore, &old_quit);

    struct sigaction pass_on {
    }, old_ending[kPassedOnCount];
    pass_on.sa_handler = pass_on_signal;
    sigemptyset(&pass_on.sa_mask);
    for (int i = 0; i < kPassedOnCount; ++i)
        ::sigaction(kPassedOnSignals[i], &pass_on, &old_ending[i]);

    std::fflush(nullptr);
    pid_t child = 0;
    const int error =
        ::posix_spawn(&child, path.c_str(), nullptr, &attributes, arguments.data(), environ);
    SpawnResult result = SpawnResult::kOk;
    if (error != 0) {
        result = spawn_failure(error);
    } else {
        running_child = child;
        if (ending_signal != 0) ::kill(child, ending_signal);
        result = wait_for(child);
        running_child = 0;
    }

    for (int i = 0; i < kPassedOnCount; ++i)
        ::sigaction(kPassedOnSignals[i], &old_ending[i], nullptr);
    ::sigaction(SIGINT, &old_interrupt, nullptr);
    ::sigaction(SIGQUIT, &old_quit, nullptr);
    posix_spawnattr_destroy(&attributes);
    if (ending_signal != 0) ::raise(ending_signal);
    return result;
}

std::string own_program_directory(const char* argv0) {
    char executable[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", executable, sizeof executable - 1);
    const std::string path = length > 0 ? std::string(executable, static_cast<std::size_t>(length))
                                        : std::string(argv0 != nullptr ? argv0 : "");
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
