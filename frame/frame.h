// The frame every working program runs in: start-up with the core record,
// the body loop, hand-over to the next program and the services every
// program needs at any moment.
#pragma once

#include <cstdint>
#include <string>

struct ProgramHooks {
    const char* own_program_name;                   // "INPUT", "DISPLAY", "PRINT"
    int (*run_program)(int argc, char** argv);      // 0: start me again
    void (*on_exit)();                              // may be null
    uint16_t (*handle_function_key)(uint16_t key);  // null in print
};

// Results of handle_function_key besides the key itself.
constexpr uint16_t kKeyHandled = 0;
constexpr uint16_t kBackToMain = 0x81;
constexpr uint16_t kPrintPathTaken = 0x82;

[[noreturn]] void program_main(int argc, char** argv, const ProgramHooks& hooks);

// The hooks of the running program (set by program_main, or by a test).
extern const ProgramHooks* running_program;

// How program_main takes over the terminal (terminal_open); tests that run
// on the headless terminal put a stand-in here.
extern bool (*frame_terminal_open)(std::string& reason);

int chain_to(const char* name);
[[noreturn]] void finish_program(bool quit);
[[noreturn]] void fatal_error(const char* message, const char* source_module, int line);
void command_shell();
