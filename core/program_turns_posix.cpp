// Working programs loaded ahead of their turn. Loading a static program
// costs most of a switch (the kernel maps it, the C library probes the
// processor), so while a program runs, the launcher loads its successor,
// which waits at its entry on a socket. The launcher keeps one end of a
// socket for each program it starts: it sends the turn there, and the program
// answers that it took it. A fresh start finds its turn already sent, so
// only a program that answers, one that knows to wait, is ever loaded ahead.
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/child_process_posix.h"
#include "core/process.h"

extern char** environ;

namespace core {

namespace {

constexpr char kTurnVariable[] = "VORNEL_TURN_FD";
constexpr std::size_t kTurnVariableLength = sizeof kTurnVariable - 1;
constexpr char kTurn = 'T';
constexpr char kTaken = 'A';

long long nanoseconds(const timespec& time) {
    return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

bool stamp_of(const std::string& path, FileStamp& stamp) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return false;
    stamp = {static_cast<long long>(status.st_dev), static_cast<long long>(status.st_ino),
             static_cast<long long>(status.st_size), nanoseconds(status.st_mtim),
             nanoseconds(status.st_ctim)};
    return true;
}

bool is_turn_variable(const char* entry) {
    return std::strncmp(entry, kTurnVariable, kTurnVariableLength) == 0 &&
           entry[kTurnVariableLength] == '=';
}

// Starts path with one end of a new turn socket, named in its environment;
// the other end comes back in turn. With in_turn the turn is sent before the
// program starts, so it goes on at once.
int spawn_with_turn(const std::string& path, const std::vector<std::string>& argv,
                    const posix::WhileChildRuns& child_runs, bool in_turn, pid_t& child,
                    int& turn) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return errno;
    if (in_turn && ::send(ends[0], &kTurn, 1, MSG_NOSIGNAL) != 1) {
        const int error = errno;
        ::close(ends[0]);
        ::close(ends[1]);
        return error;
    }
    const std::vector<char*> arguments = posix::argument_pointers(argv);
    std::string variable = std::string(kTurnVariable) + "=" + std::to_string(ends[1]);
    std::vector<char*> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!is_turn_variable(*entry)) environment.push_back(*entry);
    environment.push_back(variable.data());
    environment.push_back(nullptr);

    // A descriptor given to itself loses close-on-exec in the child only.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], ends[1]);
    std::fflush(nullptr);
    const int error = ::posix_spawn(&child, path.c_str(), &actions, child_runs.attributes(),
                                    arguments.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (error != 0) {
        ::close(ends[0]);
        return error;
    }
    turn = ends[0];
    return 0;
}

// Loads the successor of the program at path into waiting, unless one waits.
void load_successor(const std::string& path, const std::vector<std::string>& argv,
                    const posix::WhileChildRuns& child_runs, WaitingProgram& waiting) {
    if (waiting.pid > 0) return;
    FileStamp stamp{};
    pid_t child = 0;
    int turn = -1;
    if (!stamp_of(path, stamp) || spawn_with_turn(path, argv, child_runs, false, child, turn) != 0)
        return;
    waiting = {child, turn, path, stamp};
}

// True when waiting is a program of path's file as it is now and took the
// turn; a waiting program that cannot have it is dismissed.
bool hand_turn(const std::string& path, WaitingProgram& waiting, pid_t& child, int& turn) {
    if (waiting.pid <= 0) return false;
    FileStamp now{};
    if (waiting.path == path && stamp_of(path, now) && now == waiting.file &&
        ::send(waiting.turn_descriptor, &kTurn, 1, MSG_NOSIGNAL) == 1) {
        child = waiting.pid;
        turn = waiting.turn_descriptor;
        waiting = {};
        return true;
    }
    dismiss(waiting);
    return false;
}

// Waits until child ends. When it answers on turn that it took its turn, its
// successor is loaded on the way. Without a process descriptor (an older
// kernel) it only waits.
SpawnResult wait_taking_turn(pid_t child, int turn, const std::string& path,
                             const std::vector<std::string>& argv,
                             const posix::WhileChildRuns& child_runs, WaitingProgram& waiting) {
    const int process = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    if (process >= 0) {
        pollfd watched[2] = {{process, POLLIN, 0}, {turn, POLLIN, 0}};
        for (;;) {
            const nfds_t count = watched[1].fd >= 0 ? 2 : 1;
            if (::poll(watched, count, -1) < 0) {
                if (errno == EINTR) continue;
                break;
            }
            if (count == 2 && watched[1].revents != 0) {
                char answer = 0;
                if (::recv(turn, &answer, 1, MSG_DONTWAIT) == 1 && answer == kTaken)
                    load_successor(path, argv, child_runs, waiting);
                ::close(turn);
                turn = watched[1].fd = -1;
            }
            if (watched[0].revents != 0) break;
        }
        ::close(process);
    }
    if (turn >= 0) ::close(turn);
    return posix::wait_for(child);
}

// Blocks until the launcher sends the turn or lets go of the socket. The
// program shows as NAME~ in the process list meanwhile, and keyboard signals
// meant for a shell that another program runs pass it by.
char wait_for_token(int descriptor) {
    char name[17] = {};
    ::prctl(PR_GET_NAME, name);
    char waiting_name[17];
    std::snprintf(waiting_name, sizeof waiting_name, "%.14s~", name);
    ::prctl(PR_SET_NAME, waiting_name);
    struct sigaction ignore {}, old_interrupt{}, old_quit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &old_interrupt);
    ::sigaction(SIGQUIT, &ignore, &old_quit);

    char token = 0;
    ssize_t got = 0;
    do got = ::recv(descriptor, &token, 1, 0);
    while (got < 0 && errno == EINTR);

    ::sigaction(SIGINT, &old_interrupt, nullptr);
    ::sigaction(SIGQUIT, &old_quit, nullptr);
    ::prctl(PR_SET_NAME, name);
    return got == 1 ? token : 0;
}

}  // namespace

SpawnResult run_in_turn(const std::string& path, const std::vector<std::string>& argv,
                        WaitingProgram& waiting) {
    posix::WhileChildRuns child_runs;
    pid_t child = 0;
    int turn = -1;
    if (!hand_turn(path, waiting, child, turn)) {
        const int error = spawn_with_turn(path, argv, child_runs, true, child, turn);
        if (error != 0) return posix::spawn_failure(error);
    }
    child_runs.track(child);
    const SpawnResult result = wait_taking_turn(child, turn, path, argv, child_runs, waiting);
    child_runs.track(0);
    return result;
}

void dismiss(WaitingProgram& waiting) {
    if (waiting.pid > 0) {
        ::close(waiting.turn_descriptor);
        // It has not begun: nothing of it needs to end in order.
        ::kill(waiting.pid, SIGKILL);
        int status = 0;
        while (::waitpid(waiting.pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    waiting = {};
}

void wait_for_turn() {
    const char* text = std::getenv(kTurnVariable);
    if (text == nullptr) return;
    int descriptor = -1;
    const bool named = descriptor_named(text, descriptor);
    ::unsetenv(kTurnVariable);
    struct stat status {};
    if (!named || ::fstat(descriptor, &status) != 0 || !S_ISSOCK(status.st_mode)) return;
    char token = 0;
    if (::recv(descriptor, &token, 1, MSG_DONTWAIT) != 1) token = wait_for_token(descriptor);
    if (token != kTurn) ::_exit(0);
    ::send(descriptor, &kTaken, 1, MSG_NOSIGNAL);
    ::close(descriptor);
}

}  // namespace core
