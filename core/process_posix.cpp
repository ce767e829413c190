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

SpawnResult spawn_failure(int error)
{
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

SpawnResult wait_for(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return SpawnResult::kFailed;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? SpawnResult::kOk : SpawnResult::kEndedBadly;
}

}  // namespace

void end_process(int code)
{
    if (exit_trap)
        throw ProcessExit(code);
    if (process_end_hook != nullptr)
        process_end_hook();
    std::exit(code);
}

void set_exit_trap(bool trap)
{
    exit_trap = trap;
}

void set_process_end_hook(void (*hook)())
{
    process_end_hook = hook;
}

SpawnResult run_and_wait(const std::string& path, const std::vector<std::string>& argv)
{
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

    struct sigaction ignore {}, old_interrupt {}, old_quit {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &old_interrupt);
    ::sigaction(SIGQUIT, &ignore, &old_quit);

    std::fflush(nullptr);
    pid_t child = 0;
    const int error = ::posix_spawn(&child, path.c_str(), nullptr, &attributes, arguments.data(), environ);
    const SpawnResult result = error != 0 ? spawn_failure(error) : wait_for(child);

    ::sigaction(SIGINT, &old_interrupt, nullptr);
    ::sigaction(SIGQUIT, &old_quit, nullptr);
    posix_spawnattr_destroy(&attributes);
    return result;
}

std::string own_program_directory(const char* argv0)
{
    char executable[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", executable, sizeof executable - 1);
    const std::string path = length > 0 ? std::string(executable, static_cast<std::size_t>(length))
                                        : std::string(argv0 != nullptr ? argv0 : "");
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
