// Prints what one program switch costs: the launcher starting a program on
// the real frame that loads the record, draws its banner, saves and chains
// on. Then the peak memory (max RSS) of each program of the bin directory,
// and of INPUT.X with the world atlas open.
//
// Copied under a program name ending in ".X" this same executable is the
// working program that does the switching.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/core_file.h"
#include "core/core_record.h"
#include "frame/frame.h"

namespace fs = std::filesystem;

namespace {

// --- as a working program -------------------------------------------------

std::string own_name;

int switch_on(int, char**) {
    int left = 0;
    std::ifstream("SWITCHES") >> left;
    if (left <= 0) return 1;
    std::ofstream("SWITCHES") << left - 1;
    return chain_to(own_name == "INPUT" ? "DISPLAY" : "INPUT");
}

[[noreturn]] void run_as_program(int argc, char** argv, const std::string& file_name) {
    own_name = file_name.substr(0, file_name.find('.'));
    static const ProgramHooks hooks{own_name.c_str(), switch_on, nullptr, nullptr};
    program_main(argc, argv, hooks);
}

// --- as the benchmark -------------------------------------------------------

struct Run {
    double seconds;
    long max_rss_kb;
    bool ended_by_itself;
    bool showed;  // the screen showed the text looked for
};

constexpr int kSettleMs = 300;

// Runs argv in an 80x25 pseudo-terminal in directory; a program still
// running after patience_ms is asked to end with SIGTERM. Keys, when given,
// are typed once the program has drawn its screen and sat still for a while;
// look_for is looked for in what it writes after them.
Run run_in_terminal(const std::string& directory, const std::vector<std::string>& argv,
                    int patience_ms, const std::string& keys = "",
                    const std::string& look_for = "") {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child == 0) {
        if (chdir(directory.c_str()) != 0) _exit(126);
        std::vector<char*> arguments;
        for (const std::string& argument : argv)
            arguments.push_back(const_cast<char*>(argument.c_str()));
        arguments.push_back(nullptr);
        execv(arguments[0], arguments.data());
        _exit(127);
    }
    bool closed = false;
    bool typed = keys.empty();
    std::string written;
    for (int waited = 0, still = 0; !closed && waited < patience_ms;) {
        pollfd ready{master, POLLIN, 0};
        if (poll(&ready, 1, 10) <= 0) {
            waited += 10;
            still += 10;
            if (!typed && still >= kSettleMs) {
                typed =
                    write(master, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
                waited = 0;
            }
            continue;
        }
        still = 0;
        char buffer[8192];
        const ssize_t got = read(master, buffer, sizeof buffer);
        closed = got <= 0;
        if (typed && !keys.empty() && got > 0)
            written.append(buffer, static_cast<std::size_t>(got));
    }
    if (!closed) kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    close(master);
    return {std::chrono::duration<double>(end - start).count(), usage.ru_maxrss, closed,
            !look_for.empty() && written.find(look_for) != std::string::npos};
}

void copy_executable(const std::string& from, const std::string& to) {
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

double launcher_seconds(const std::string& programs, const std::string& work, int switches) {
    std::ofstream(work + "/SWITCHES") << switches;
    return run_in_terminal(work, {programs + "vornel"}, 60000).seconds;
}

void print_switch_cost(const std::string& programs, const std::string& work) {
    constexpr int kSwitches = 200;
    constexpr int kRounds = 5;
    double best = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        const double with_switches = launcher_seconds(programs, work, kSwitches);
        const double without = launcher_seconds(programs, work, 0);
        best = std::min(best, (with_switches - without) / kSwitches);
    }
    std::printf(
        "program switch (launcher -> frame program -> chain): %.3f ms (best of %d rounds of %d;\n"
        "  this frame program has libc shared, the shipped programs are fully static)\n",
        best * 1000.0, kRounds, kSwitches);
}

// A fresh record from setup, with a chart to work on and every print option
// chosen, so that the display and print programs measure real work.
void prepare_working_record(const std::string& bin, const std::string& work) {
    run_in_terminal(work, {bin + "SETUP.X", bin}, 5000);
    const std::string core_file = work + "/VORNEL.COR";
    if (!read_core_file(core_file.c_str(), sizeof core, &core)) return;
    ChartInput& chart = core.chart_input[0];
    std::snprintf(chart.name, sizeof chart.name, "%s", "Benchmark Chart");
    std::snprintf(chart.place, sizeof chart.place, "%s", "Athens");
    chart.year = 1985;
    chart.month = 3;
    chart.day = 21;
    chart.hour = 8;
    chart.minute = 15;
    chart.ampm = 1;
    chart.gmt_offset = -2;
    chart.latitude = 37 * 60 + 58;
    chart.longitude = -(23 * 60 + 43);
    core.slot_empty[0] = 0;
    core.slot_valid[0] = 1;
    for (int16_t& option : core.print_options) option = 1;
    write_core_file(core_file.c_str(), sizeof core, &core);
}

void print_peak_memory(const std::string& programs, const std::string& work) {
    const std::string bin = VORNEL_BIN_DIR "/";
    std::printf("peak memory (max RSS; display on its first screen, print of every page):\n");
    setenv("VORNEL_PRINTER", "/dev/null", 1);
    prepare_working_record(bin, work);
    for (const char* name : {"SETUP.X", "INPUT.X", "DISPLAY.X", "PRINT.X"}) {
        if (!fs::exists(bin + name)) {
            std::printf("  %-28s not built\n", name);
            continue;
        }
        const std::vector<std::string> argv =
            std::string(name) == "SETUP.X"
                ? std::vector<std::string>{bin + name, bin}
                : std::vector<std::string>{bin + name, "-F", "*.COR", "-A"};
        const Run run = run_in_terminal(work, argv, 500);
        std::printf("  %-28s %6ld kB%s\n", name, run.max_rss_kb,
                    run.ended_by_itself ? "" : " (until idle)");
        prepare_working_record(bin, work);
    }
    // Edit Existing Chart, up to the place field, F7, then a name begun.
    const Run atlas = run_in_terminal(work, {bin + "INPUT.X", "-F", "*.COR", "-A"}, 1000,
                                      "2\r\x1b[A\x1b[A\x1b[A\x1b[18~lon", "GeoNames");
    std::printf("  %-28s %6ld kB%s\n", "INPUT.X, world atlas open", atlas.max_rss_kb,
                atlas.showed ? "" : " (the atlas did not show)");
    prepare_working_record(bin, work);
    std::ofstream(work + "/SWITCHES") << 0;
    const Run frame = run_in_terminal(work, {programs + "INPUT.X", "-F", "*.COR", "-A"}, 5000);
    std::printf("  %-28s %6ld kB\n", "frame program (this bench)", frame.max_rss_kb);
    const Run launcher = run_in_terminal(work, {programs + "vornel"}, 5000);
    std::printf("  %-28s %6ld kB (largest of it and its children)\n", "vornel",
                launcher.max_rss_kb);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string file_name = fs::path(argv[0]).filename().string();
    if (file_name.size() > 2 && file_name.substr(file_name.size() - 2) == ".X")
        run_as_program(argc, argv, file_name);

    std::string scratch = (fs::temp_directory_path() / "vornel-bench.XXXXXX").string();
    if (mkdtemp(scratch.data()) == nullptr) return 1;
    const std::string programs = scratch + "/programs/";
    const std::string work = scratch + "/work";
    fs::create_directories(programs);
    fs::create_directories(work);
    copy_executable(VORNEL_BIN_DIR "/vornel", programs + "vornel");
    copy_executable(VORNEL_BIN_DIR "/SETUP.X", programs + "SETUP.X");
    copy_executable(fs::read_symlink("/proc/self/exe"), programs + "INPUT.X");
    copy_executable(fs::read_symlink("/proc/self/exe"), programs + "DISPLAY.X");

    print_switch_cost(programs, work);
    print_peak_memory(programs, work);
    fs::remove_all(scratch);
    return 0;
}
