#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/core_file.h"
#include "core/core_record.h"
#include "core/process.h"
#include "frame/frame.h"
#include "screen/terminal.h"
#include "screen/video.h"
#include "screen/windows.h"

namespace frame {

namespace {

struct ShellFailure {
    core::SpawnResult cause;
    const char* text;
};

constexpr ShellFailure kShellFailures[] = {
    {core::SpawnResult::kNotFound, "Cannot find COMMAND.COM"},
    {core::SpawnResult::kNotExecutable, "Cannot execute COMMAND.COM"},
    {core::SpawnResult::kNoMemory, "Not enough memory"},
};

const char* shell_failure_text(core::SpawnResult cause) {
    for (const ShellFailure& failure : kShellFailures)
        if (failure.cause == cause) return failure.text;
    return "Error Spawning COMMAND.COM";
}

std::string user_shell() {
    const char* shell = std::getenv("SHELL");
    return shell != nullptr && shell[0] != '\0' ? shell : "/bin/sh";
}

}  // namespace

void command_shell() {
    uint8_t saved_screen[screen::kScreenSaveBytes];
    screen::save_screen(saved_screen);
    screen::clear_window(7, 1, 1, 25, 80);
    screen::set_cursor(1, 1);
    const bool dumped = write_core_file("DEBUG.COR", sizeof core::record, &core::record);
    if (dumped) screen::teletype_write("\nDebug file written");

    const std::string shell = user_shell();
    screen::terminal_suspend();
    // The shell runs on the terminal's normal screen, where the page's text
    // is not seen: say it there too, with the way back.
    if (dumped) std::fputs("Debug file written\n", stdout);
    std::fputs("Type exit to return to Vornel.\n", stdout);
    std::fflush(stdout);
    const core::SpawnResult result = core::run_and_wait(shell, {shell});
    screen::terminal_resume();

    screen::restore_screen(saved_screen);
    // A shell left with a non-zero code did start: that is no failure.
    if (result != core::SpawnResult::kOk && result != core::SpawnResult::kEndedBadly)
        screen::error_message(shell_failure_text(result));
}

}  // namespace frame
