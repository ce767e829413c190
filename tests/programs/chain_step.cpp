// A working program on the real frame that follows a script, so tests can
// drive the launcher's chain. Installed under any program name (INPUT.X,
// DISPLAY.X, TOOL.EXE, ...), it takes its own name from its file name.
//
// CHAIN.TXT in the current directory holds words, one per step:
//   NAME     chain_to(NAME) (its own name returns at once: next word)
//   QUIT     leave the system (run_program returns 1)
//   EXIT1    end with exit code 1
//   FATAL    fatal_error("MALLOC FAILURE", "display", 64)
//   MARK     name chart A "MARKED" in the record in memory, then the next word
//   CORRUPT  replace VORNEL.COR by garbage and end with 0
//   DELETE   remove VORNEL.COR and end with 0
//   OLDVER   save the record with core_version 204 and end with 0
//   STOP     save the record with stop_request 1 and end with 0
//   RETURN   end with 0 without saving: the record still names this program
//   KILL9    end by SIGKILL
//   HOLD     before the frame starts, wait for a line on standard input
// Every word taken is logged to CHAIN.LOG as "OWN WORD ARGS..."; a missing
// word means QUIT.
#include <cctype>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/core_file.h"
#include "core/core_record.h"
#include "core/process.h"
#include "frame/frame.h"

namespace {

std::string own_name;
std::string arguments_text;

std::vector<std::string> read_words(const char* file_name) {
    std::ifstream file(file_name);
    std::vector<std::string> words;
    for (std::string word; file >> word;) words.push_back(word);
    return words;
}

std::size_t lines_logged() {
    std::ifstream log("CHAIN.LOG");
    std::size_t count = 0;
    for (std::string line; std::getline(log, line);) ++count;
    return count;
}

// The word of this step; none left reads as QUIT.
std::string peek_word() {
    const std::vector<std::string> script = read_words("CHAIN.TXT");
    const std::size_t step = lines_logged();
    return step < script.size() ? script[step] : "QUIT";
}

std::string take_word() {
    const std::string word = peek_word();
    std::ofstream("CHAIN.LOG", std::ios::app) << own_name << ' ' << word << arguments_text << '\n';
    return word;
}

int run_script(int, char**) {
    for (;;) {
        const std::string word = take_word();
        if (word == "QUIT") return 1;
        if (word == "EXIT1") core::end_process(1);
        if (word == "RETURN") core::end_process(0);
        if (word == "KILL9") raise(SIGKILL);
        if (word == "FATAL") frame::fatal_error("MALLOC FAILURE", "display", 64);
        if (word == "MARK") {
            std::snprintf(core::record.chart_input[0].name, sizeof core::record.chart_input[0].name,
                          "MARKED");
            continue;
        }
        if (word == "CORRUPT") {
            std::ofstream("VORNEL.COR", std::ios::binary | std::ios::trunc) << "not a core record";
            core::end_process(0);
        }
        if (word == "DELETE") {
            std::remove("VORNEL.COR");
            core::end_process(0);
        }
        if (word == "OLDVER" || word == "STOP") {
            if (word == "OLDVER")
                core::record.core_version = 204;
            else
                core::record.stop_request = 1;
            write_core_file(core::kCoreFileName, sizeof core::record, &core::record);
            core::end_process(0);
        }
        frame::chain_to(word.c_str());
    }
}

std::string name_from_path(const char* path) {
    std::string name = path;
    const std::size_t slash = name.rfind('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

int main(int argc, char** argv) {
    own_name = name_from_path(argv[0]);
    for (int i = 1; i < argc; ++i) arguments_text += std::string(" ") + argv[i];
    if (peek_word() == "HOLD") {
        take_word();
        std::getchar();
    }
    static const frame::ProgramHooks hooks{own_name.c_str(), run_script, nullptr, nullptr};
    frame::program_main(argc, argv, hooks);
}
