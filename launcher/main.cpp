#include <cstdio>
#include <new>
#include <string>

#include "core/process.h"
#include "launcher/launch_loop.h"
#include "screen/terminal.h"

namespace {

constexpr std::size_t kLongestProgramDirectory = 78;

const char* launch(const char* argv0, std::string& reason) {
    const std::string directory = own_program_directory(argv0);
    if (directory.size() > kLongestProgramDirectory) return "Path name too long";
    if (!video_page_share(reason)) return reason.c_str();
    terminal_enter_alternate();
    const char* failure = run_launcher(directory);
    terminal_leave_alternate();
    return failure;
}

}  // namespace

int main(int argc, char** argv) {
    std::string reason;
    const char* failure = nullptr;
    try {
        failure = launch(argc > 0 ? argv[0] : "", reason);
    } catch (const std::bad_alloc&) {
        terminal_leave_alternate();
        failure = "Memory Allocation";
    }
    if (failure == nullptr) return 0;
    // The trailing line feed gives the shell's prompt a line of its own.
    std::printf("\nERROR: %s\n", failure);
    return 1;
}
