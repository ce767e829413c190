#include "launcher/launcher_program.h"

#include <cstring>

#include "core/core_file.h"
#include "core/core_record.h"
#include "core/files.h"
#include "core/process.h"
#include "screen/terminal.h"

namespace launcher {

std::string next_program_file(const core::CoreRecord& record) {
    const std::string name(record.next_program,
                           strnlen(record.next_program, sizeof record.next_program));
    if (name.empty()) return "INPUT.X";
    if (name.find('/') != std::string::npos) return std::string();
    return name.find('.') == std::string::npos ? name + ".X" : name;
}

namespace {

// The program's own reason, when it left one, after the launcher's text.
std::string with_reason(const char* failure) {
    const std::string reason = screen::take_ending_reason();
    return reason.empty() ? failure : std::string(failure) + " - " + reason;
}

// The working programs loaded ahead of their turns, one for each program
// file that ran lately; when all rooms are taken they are given up in turn.
constexpr int kWaitingPrograms = 3;
core::WaitingProgram waiting_programs[kWaitingPrograms];
int next_room = 0;

core::WaitingProgram* waiting_room(const std::string& path) {
    for (core::WaitingProgram& waiting : waiting_programs)
        if (waiting.pid > 0 && waiting.path == path) return &waiting;
    for (core::WaitingProgram& waiting : waiting_programs)
        if (waiting.pid <= 0) return &waiting;
    core::WaitingProgram& oldest = waiting_programs[next_room];
    next_room = (next_room + 1) % kWaitingPrograms;
    core::dismiss(oldest);
    return &oldest;
}

// A working program gets its turn through waiting; setup, which runs once,
// is simply started.
core::SpawnResult run_with_arguments(const std::string& path,
                                     const std::vector<std::string>& arguments, bool working) {
    std::vector<std::string> argv{path};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return working ? core::run_in_turn(path, argv, *waiting_room(path))
                   : core::run_and_wait(path, argv);
}

// The program's name is looked up ignoring case only when it is not found
// as it stands, so a switch costs no lookup.
bool runs_cleanly(const std::string& path, const std::vector<std::string>& arguments,
                  bool working) {
    const core::SpawnResult result = run_with_arguments(path, arguments, working);
    if (result != core::SpawnResult::kNotFound) return result == core::SpawnResult::kOk;
    const std::string variant = core::resolve_file_name(path);
    return variant != path &&
           run_with_arguments(variant, arguments, working) == core::SpawnResult::kOk;
}

std::string run_chain(const std::string& program_directory) {
    if (!runs_cleanly(program_directory + "SETUP.X", {program_directory}, false))
        return with_reason("Calling Setup");
    for (;;) {
        // Existence is asked only after a failed read: one open per switch.
        if (!read_core_file(core::kCoreFileName, sizeof core::record, &core::record)) {
            if (!core::core_file_exists(core::kCoreFileName)) return "No CORE File";
            core::remove_file(core::kCoreFileName);
            return "Cannot Read CORE File";
        }
        if (core::record.core_version != core::kCoreVersion) return "Bad CORE Version";
        if (core::record.quit_request != 0 || core::record.stop_request != 0) return {};
        const std::string program = next_program_file(core::record);
        if (program.empty() ||
            !runs_cleanly(program_directory + program, {"-F", "*.COR", "-A"}, true))
            return with_reason("Spawning Process");
        // Left without its record saved: the file on disk names no way on.
        const std::string unsaved = screen::take_ending_reason();
        if (!unsaved.empty()) return "Left without saving - " + unsaved;
    }
}

}  // namespace

std::string run(const std::string& program_directory) {
    const std::string ending = run_chain(program_directory);
    for (core::WaitingProgram& waiting : waiting_programs) core::dismiss(waiting);
    return ending;
}

}  // namespace launcher
