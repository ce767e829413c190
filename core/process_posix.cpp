/*
 * Runs another program and waits for it, and keeps the actions to take when a signal ends this
 * process. A run sets up signal handling through a WhileChildRuns object, spawns, tracks the
 * child's number, drains its error pipe if there is one, reaps it, and stops tracking. The handler
 * and the tracking share running_child and ending_signal, which hold one child and one signal for
 * the whole process. The ending actions are prepared in static storage beforehand, because a
 * signal handler may do very little itself.
 */
#include "core/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/child_process_posix.h"

extern char** environ;

namespace core {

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
// old_ending_ is indexed up to kPassedOnCount, so a signal added to the list needs the header's
// count raised with it.
static_assert(kPassedOnCount == posix::kPassedOnSignalCount);

constexpr int kEndingRemovalLimit = 4;
const char* ending_removals[kEndingRemovalLimit] = {};
int ending_removal_count = 0;

struct EndingWrite {
    volatile sig_atomic_t armed;
    char name[64];
    char temporary[96];
    const char* bytes;
    std::size_t length;
};
EndingWrite ending_write{};

// Only async-signal-safe calls: it runs in a signal handler.
void put_file_in_place(const EndingWrite& file) {
    const int descriptor = ::open(file.temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) return;
    std::size_t done = 0;
    // write may take fewer bytes than offered, so the loop goes on from where it stopped until all
    // are out or an error ends it.
    while (done < file.length) {
        const ssize_t written = ::write(descriptor, file.bytes + done, file.length - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;
        done += static_cast<std::size_t>(written);
    }
    // The data is synced before the rename, so the final name does not come to stand for
    // half-written contents; on failure the old file stays as it was.
    const bool whole = done == file.length && ::fsync(descriptor) == 0;
    ::close(descriptor);
    if (!whole || ::rename(file.temporary, file.name) != 0) {
        ::unlink(file.temporary);
        return;
    }
    // The rename itself is an entry in the directory, which needs its own sync to survive a power
    // loss.
    const int directory = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) return;
    ::fsync(directory);
    ::close(directory);
}

void pass_on_signal(int signal_number) {
    ending_signal = signal_number;
    // Zero means no child; the test matters because kill with 0 would signal our whole process
    // group.
    if (running_child > 0) ::kill(static_cast<pid_t>(running_child), signal_number);
}

}  // namespace

namespace posix {

WhileChildRuns::WhileChildRuns() {
    // The child gets the keyboard signals back that we ignore while it runs.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_init(&attributes_);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF);

    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &old_interrupt_);
    ::sigaction(SIGQUIT, &ignore, &old_quit_);

    struct sigaction pass_on {};
    pass_on.sa_handler = pass_on_signal;
    sigemptyset(&pass_on.sa_mask);
    for (int i = 0; i < kPassedOnCount; ++i)
        ::sigaction(kPassedOnSignals[i], &pass_on, &old_ending_[i]);
}

WhileChildRuns::~WhileChildRuns() {
    for (int i = 0; i < kPassedOnCount; ++i)
        ::sigaction(kPassedOnSignals[i], &old_ending_[i], nullptr);
    ::sigaction(SIGINT, &old_interrupt_, nullptr);
    ::sigaction(SIGQUIT, &old_quit_, nullptr);
    posix_spawnattr_destroy(&attributes_);
    // This comes after the old handlers are back: raised earlier, the signal would only reach
    // pass_on_signal and be recorded again.
    if (ending_signal != 0) ::raise(ending_signal);
}

void WhileChildRuns::track(pid_t child) {
    // The number is stored before ending_signal is checked. A signal that came between the spawn
    // and this call found no child and was only recorded, so it is sent now; one arriving between
    // the two lines may be sent twice but is not lost.
    running_child = child;
    if (child > 0 && ending_signal != 0) ::kill(child, ending_signal);
}

// The pointers borrow the strings' own storage, so argv must outlive the result and stay
// unchanged. The closing null is what posix_spawn takes as the end of the list.
std::vector<char*> argument_pointers(const std::vector<std::string>& argv) {
    std::vector<char*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    return arguments;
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

SpawnResult wait_for(pid_t child, ProgramEnding* ending) {
    int status = 0;
    // The handlers are installed without SA_RESTART, so a passed-on signal interrupts waitpid; the
    // child still has to be reaped, hence the retry.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return SpawnResult::kFailed;
    }
    if (ending != nullptr) {
        // A program that exits with 3 gives exit_code 3 and signal 0; one ended by SIGKILL gives
        // exit_code 0 and signal 9. Both return kEndedBadly.
        ending->exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
        ending->signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? SpawnResult::kOk
                                                         : SpawnResult::kEndedBadly;
}

}  // namespace posix

void end_process(int code) {
    // With the trap set, the hook does not run and the exception unwinds to the caller instead.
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

void write_at_ending_signal(const char* name, const void* bytes, std::size_t length) {
    // Disarmed while the fields change, so a signal arriving midway does not act on a half-filled
    // entry; armed is set again last. A name that is too long leaves it disarmed.
    ending_write.armed = 0;
    if (name == nullptr) return;
    // The temporary name follows the atomic writer's, so a file left by a
    // second signal during this write is swept like any other.
    const int size = std::snprintf(ending_write.temporary, sizeof ending_write.temporary,
                                   ".~%s.%ld.ending", name, static_cast<long>(::getpid()));
    if (size < 0 || static_cast<std::size_t>(size) >= sizeof ending_write.temporary ||
        std::strlen(name) >= sizeof ending_write.name)
        return;
    std::strcpy(ending_write.name, name);
    // Only the pointer is kept: the signal writes what the bytes hold at that moment, with the
    // length given here.
    ending_write.bytes = static_cast<const char*>(bytes);
    ending_write.length = length;
    ending_write.armed = 1;
}

void run_ending_signal_actions() {
    if (ending_write.armed) {
        // Disarmed before writing, so a second signal does not truncate the temporary file that
        // this write is filling.
        ending_write.armed = 0;
        put_file_in_place(ending_write);
    }
    // Removals come after the write, so a name registered for both ends up removed.
    for (int i = 0; i < ending_removal_count; ++i) ::unlink(ending_removals[i]);
}

void set_process_end_hook(void (*hook)()) {
    process_end_hook = hook;
}

namespace {

// Starts the child with these file actions and waits for it. A pipe that
// carries its standard error (ends[0] to read), when given, is read to its
// end first, once our copy of the end it writes to is closed.
SpawnResult spawn_and_wait(const std::string& path, const std::vector<std::string>& argv,
                           const posix_spawn_file_actions_t* actions, const int* error_pipe,
                           std::string* errors, ProgramEnding* ending) {
    const std::vector<char*> arguments = posix::argument_pointers(argv);
    // It has to exist before the spawn, which uses its attributes, and it lasts until after the
    // wait; a signal recorded meanwhile is raised again when it goes out of scope on return.
    posix::WhileChildRuns child_runs;
    // Output still in our buffers goes out now, ahead of anything the child writes.
    std::fflush(nullptr);
    pid_t child = 0;
    const int error = ::posix_spawn(&child, path.c_str(), actions, child_runs.attributes(),
                                    arguments.data(), environ);
    // Closed even when the spawn failed. While we held a writing end ourselves, the read below
    // would never see the end of the pipe.
    if (error_pipe != nullptr) ::close(error_pipe[1]);
    if (error != 0) return posix::spawn_failure(error);
    child_runs.track(child);
    // Reading comes before waiting: a child that fills the pipe blocks until someone reads, and
    // would never end if we were already waiting for it.
    if (error_pipe != nullptr) {
        char buffer[512];
        for (;;) {
            const ssize_t got = ::read(error_pipe[0], buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            errors->append(buffer, static_cast<std::size_t>(got));
        }
    }
    const SpawnResult result = posix::wait_for(child, ending);
    child_runs.track(0);
    return result;
}

}  // namespace

SpawnResult run_and_wait(const std::string& path, const std::vector<std::string>& argv,
                         ProgramEnding* ending) {
    return spawn_and_wait(path, argv, nullptr, nullptr, nullptr, ending);
}

SpawnResult run_quietly(const std::string& path, const std::vector<std::string>& argv,
                        std::string& errors) {
    errors.clear();
    int ends[2];
    // Close-on-exec keeps both pipe ends out of the child; the copy dup2 makes as descriptor 2
    // does not carry the flag and stays open.
    if (::pipe2(ends, O_CLOEXEC) != 0) return SpawnResult::kFailed;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, ends[1], 2);
    // spawn_and_wait closes ends[1], so only the reading end is left to close here.
    const SpawnResult result = spawn_and_wait(path, argv, &actions, ends, &errors, nullptr);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(ends[0]);
    return result;
}

bool descriptor_named(const char* text, int& descriptor) {
    if (text == nullptr || *text == '\0') return false;
    long value = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return false;
        value = value * 10 + (*p - '0');
        // Checked after each digit, so value cannot overflow however long the text: "65536" passes
        // 6553, reaches 65536 and is refused. On refusal descriptor keeps its old value.
        if (value > 65535) return false;
    }
    descriptor = static_cast<int>(value);
    return true;
}

std::string own_program_directory(const char* argv0) {
    char executable[PATH_MAX];
    // readlink adds no terminator, so the string is built from the returned length. If it fails,
    // argv0 serves instead.
    const ssize_t length = ::readlink("/proc/self/exe", executable, sizeof executable - 1);
    const std::string path = length > 0 ? std::string(executable, static_cast<std::size_t>(length))
                                        : std::string(argv0 != nullptr ? argv0 : "");
    const std::size_t slash = path.rfind('/');
    // The slash is kept: "/opt/app/run" gives "/opt/app/". A path without one, such as a bare
    // argv0, gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace core
