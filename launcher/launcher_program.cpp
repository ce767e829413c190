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

core::SpawnResult run_with_arguments(const std::string& path,
                                     const std::vector<std::string>& arguments,
                                     core::ProgramEnding& ending) {
    std::vector<std::string> argv{path};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return core::run_and_wait(path, argv, &ending);
}

// The program's name is looked up ignoring case only when it is not found
// as it stands, so a switch costs no lookup.
core::SpawnResult run_found(const std::string& path, const std::vector<std::string>& arguments,
                            core::ProgramEnding& ending) {
    const core::SpawnResult result = run_with_arguments(path, arguments, ending);
    if (result != core::SpawnResult::kNotFound) return result;
    const std::string variant = core::resolve_file_name(path);
    return variant != path ? run_with_arguments(variant, arguments, ending) : result;
}

bool runs_cleanly(const std::string& path, const std::vector<std::string>& arguments) {
    core::ProgramEnding ending;
    return run_found(path, arguments, ending) == core::SpawnResult::kOk;
}

// Why a working program's run stops the system; empty when it went on.
std::string program_failure(const std::string& program, core::SpawnResult result,
                            const core::ProgramEnding& ending) {
    if (result == core::SpawnResult::kOk) return {};
    // Killed is not "cannot be started": say what happened.
    if (result == core::SpawnResult::kEndedBadly && ending.signal != 0)
        return program + " was ended by signal " + std::to_string(ending.signal);
    return with_reason("Spawning Process");
}

}  // namespace

std::string run(const std::string& program_directory) {
    if (!runs_cleanly(program_directory + "SETUP.X", {program_directory}))
        return with_reason("Calling Setup");
    // The program last started and the core file as it was handed to it: a
    // program that ends without writing it, still named next, would be
    // started again for ever.
    std::string last_program;
    core::FileIdentity handed_over{};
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
        if (program.empty()) return with_reason("Spawning Process");
        core::FileIdentity now{};
        if (!core::file_identity(core::kCoreFileName, now)) now = {};
        if (program == last_program && now == handed_over)
            return program + " returned without handing on: " + core::kCoreFileName +
                   " is as it was and names it next";
        last_program = program;
        handed_over = now;
        core::ProgramEnding ending;
        const core::SpawnResult result =
            run_found(program_directory + program, {"-F", "*.COR", "-A"}, ending);
        if (const std::string failure = program_failure(program, result, ending); !failure.empty())
            return failure;
        // Left without its record saved: the file on disk names no way on.
        const std::string unsaved = screen::take_ending_reason();
        if (!unsaved.empty()) return "Left without saving - " + unsaved;
    }
}

}  // namespace launcher
