// Process services of the platform: starting a program and waiting for it,
// the command shell, and ending the process.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace core {

// End the process with the exit code after the terminal is handed back.
// Under a test's exit trap this throws ProcessExit instead.
[[noreturn]] void end_process(int code);

struct ProcessExit : std::runtime_error {
    int code;
    explicit ProcessExit(int exit_code) : std::runtime_error("process exit"), code(exit_code) {}
};
void set_exit_trap(bool trap);
// Run just before the process ends (the terminal layer hands the terminal
// back here); core does not depend on the screen library.
void set_process_end_hook(void (*hook)());

// Files of the current directory that must not outlive the process even when
// a signal ends it (the terminal closing, a kill): names in static storage,
// at most four.
void remove_at_ending_signal(const char* name);
// A file of the current directory put in place, whole and durably, when a
// signal ends the process: the bytes stay the caller's (static storage);
// a null name stops it.
void write_at_ending_signal(const char* name, const void* bytes, std::size_t length);
// The terminal layer's signal handler runs both.
void run_ending_signal_actions();  // async-signal-safe

// kEndedBadly: the program started but ended with a non-zero code or by a
// signal; the others but kOk: it could not be started.
enum class SpawnResult { kOk, kNotFound, kNotExecutable, kNoMemory, kFailed, kEndedBadly };
// How a program that started ended: its exit code, or the signal that ended
// it (0 when none did).
struct ProgramEnding {
    int exit_code = 0;
    int signal = 0;
};
// Start path with argv and wait; kOk only when it ended normally with code 0.
// SIGINT and SIGQUIT are ignored here while the program runs. ending, when
// given, says how a program that started ended.
SpawnResult run_and_wait(const std::string& path, const std::vector<std::string>& argv,
                         ProgramEnding* ending = nullptr);
// The same for a helper that must leave the terminal alone: its standard
// input and output on /dev/null, what it writes to standard error gathered
// in errors.
SpawnResult run_quietly(const std::string& path, const std::vector<std::string>& argv,
                        std::string& errors);

// A descriptor number as the environment names it: digits only, at most
// 65535.
bool descriptor_named(const char* text, int& descriptor);

// The program directory: the running executable's directory, ending in "/".
std::string own_program_directory(const char* argv0);

}  // namespace core
