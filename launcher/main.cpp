#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "core/core_record.h"
#include "core/files.h"
#include "core/process.h"
#include "launcher/launcher_program.h"
#include "screen/terminal.h"

namespace {

constexpr std::size_t kLongestProgramDirectory = 78;

constexpr const char* kHelp =
    "Usage: vornel [--help | --version]\n"
    "\n"
    "Starts Vornel, the astrology chart generator, in this terminal (at least\n"
    "80 columns by 24 rows). Charts and settings are kept in the current folder:\n"
    "VORNEL.COR, saved environments NAME.COR and the command file VORNEL.CMD.\n"
    "vornel-chart makes reports and chart wheels without the screen.\n"
    "\n"
    "  --help     shows this text\n"
    "  --version  shows the version\n";

// Answers the two questions a shell user asks before the system takes the
// terminal; any other argument is ignored as it always was.
bool answered(int argc, char** argv) {
    if (argc < 2) return false;
    if (std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kHelp, stdout);
        return true;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("vornel %s\n", core::kVersionText);
        return true;
    }
    return false;
}

std::string launch(const char* argv0) {
    const std::string directory = core::own_program_directory(argv0);
    if (directory.size() > kLongestProgramDirectory) return "Path name too long";
    // Two copies in one folder would write over each other's files: the
    // second touches nothing.
    long holder = 0;
    if (core::lock_working_folder(holder) == core::FolderLock::kHeldByOther)
        return "Vornel is already running in this folder" +
               (holder > 0 ? " (process " + std::to_string(holder) + ")" : std::string());
    core::remove_at_ending_signal(core::kFolderLockName);
    std::string reason;
    if (!screen::video_page_share(reason)) return reason;
    screen::terminal_enter_alternate();
    const std::string failure = launcher::run(directory);
    screen::terminal_leave_alternate();
    return failure;
}

}  // namespace

int main(int argc, char** argv) {
    if (answered(argc, argv)) return 0;
    std::string failure;
    try {
        failure = launch(argc > 0 ? argv[0] : "");
    } catch (const std::bad_alloc&) {
        screen::terminal_leave_alternate();
        failure = "Memory Allocation";
    }
    core::unlock_working_folder();
    if (failure.empty()) return 0;
    // The trailing line feed gives the shell's prompt a line of its own.
    std::printf("\nERROR: %s\n", failure.c_str());
    return 1;
}
