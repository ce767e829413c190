// The speed goals, each figure a ratio to its floor or peer measured in the
// same run:
//   - one program switch (F3 from the main menu to the display, F1 back) on
//     the real launcher and programs, against a static C program that starts
//     itself, reads the record, writes it atomically with both flushes and
//     paints 4.8 KB (bench/floors/switch_floor.c);
//   - the bytes sent for one highlight move on the main menu and for whole
//     screen changes (planets to cusps; display to main menu), against the
//     least bytes that make the same change;
//   - a natal chart with its 17 x 17 aspect matrix in the built-in
//     ephemeris, against Swiss Ephemeris computing the same bodies and Koch
//     houses, with its data files when they are installed and without;
//   - the peak memory of each program, read from the program itself as it
//     ends, against a statically linked C++ "hello" (bench/floors/hello.cpp).
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_natal.h"
#include "core/core_file.h"
#include "core/core_record.h"
#include "ephem/aspects_midpoints.h"
#include "ephem/driver.h"
#include "frame/frame_progress.h"
#include "screen/headless.h"
#include "tests/support/terminal_model.h"

#if defined(VORNEL_BENCH_SWISS)
#include <swephexp.h>
#endif

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const std::string kBin = VORNEL_BIN_DIR "/";
constexpr const char* kF1 = "\x1bOP";
constexpr const char* kF3 = "\x1bOR";
constexpr const char* kDown = "\x1b[B";
constexpr int kPatienceMs = 20000;

double milliseconds_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// --- a program in a pseudo-terminal of 80 x 25 --------------------------

struct PtyProgram {
    pid_t pid = -1;
    int master = -1;
    bool traced = false;
    bool ended = false;
    long peak_kb = -1;  // VmHWM as the traced program ended
    TerminalModel model{25, 80};
    std::string received;  // every byte since the last take_received
};

long peak_memory_kb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// A traced program stops as it ends, with its memory still whole: its own
// peak is read there, not that of the fork it began as.
void follow_trace(PtyProgram& program) {
    int status = 0;
    while (!program.ended && waitpid(program.pid, &status, WNOHANG) == program.pid) {
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            program.ended = true;
        } else if (WIFSTOPPED(status)) {
            int signal_number = WSTOPSIG(status);
            if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
                program.peak_kb = peak_memory_kb(program.pid);
                signal_number = 0;
            }
            if (signal_number == SIGTRAP) signal_number = 0;
            ptrace(PTRACE_CONT, program.pid, nullptr, signal_number);
        }
    }
}

PtyProgram start_in_pty(const std::string& directory, const std::vector<std::string>& argv,
                        bool traced, const std::vector<std::string>& environment = {}) {
    PtyProgram program;
    program.traced = traced;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    program.pid = forkpty(&program.master, nullptr, nullptr, &size);
    if (program.pid == 0) {
        if (chdir(directory.c_str()) != 0) _exit(126);
        setenv("TERM", "xterm", 1);
        unsetenv("COLORTERM");
        unsetenv("NO_COLOR");
        for (const std::string& setting : environment) putenv(strdup(setting.c_str()));
        std::vector<char*> arguments;
        for (const std::string& argument : argv)
            arguments.push_back(const_cast<char*>(argument.c_str()));
        arguments.push_back(nullptr);
        if (traced) ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        execv(arguments[0], arguments.data());
        _exit(127);
    }
    fcntl(program.master, F_SETFL, O_NONBLOCK);
    if (traced) {
        int status = 0;
        waitpid(program.pid, &status, 0);  // stopped at the start of the new program
        ptrace(PTRACE_SETOPTIONS, program.pid, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
        ptrace(PTRACE_CONT, program.pid, nullptr, 0);
    }
    return program;
}

// Reads what arrives within timeout_ms; false when nothing did.
bool pump(PtyProgram& program, int timeout_ms) {
    if (program.traced) follow_trace(program);
    pollfd ready{program.master, POLLIN, 0};
    if (poll(&ready, 1, timeout_ms) <= 0) return false;
    char buffer[16384];
    const ssize_t got = read(program.master, buffer, sizeof buffer);
    if (got <= 0) {
        if (program.traced) follow_trace(program);
        return false;
    }
    const std::string bytes(buffer, static_cast<std::size_t>(got));
    program.received += bytes;
    program.model.feed(bytes);
    return true;
}

bool wait_for_text(PtyProgram& program, const char* text) {
    const Clock::time_point start = Clock::now();
    while (program.model.text().find(text) == std::string::npos) {
        if (milliseconds_since(start) > kPatienceMs) {
            std::fprintf(stderr, "gave up waiting for \"%s\"\n", text);
            return false;
        }
        pump(program, 5);
    }
    return true;
}

// Until marker arrives in the bytes received; those up to it are dropped.
bool wait_for_bytes(PtyProgram& program, const char* marker) {
    const Clock::time_point start = Clock::now();
    for (;;) {
        const std::size_t at = program.received.find(marker);
        if (at != std::string::npos) {
            program.received.erase(0, at + std::strlen(marker));
            return true;
        }
        if (milliseconds_since(start) > kPatienceMs) return false;
        pump(program, 5);
    }
}

// Until the program has sent nothing for quiet_ms.
void wait_until_quiet(PtyProgram& program, int quiet_ms) {
    while (pump(program, quiet_ms)) {
    }
}

void send(PtyProgram& program, const std::string& keys) {
    if (write(program.master, keys.data(), keys.size()) < 0) std::perror("send");
}

std::string take_received(PtyProgram& program) {
    std::string taken;
    taken.swap(program.received);
    return taken;
}

void wait_for_end(PtyProgram& program) {
    const Clock::time_point start = Clock::now();
    while (!program.ended && milliseconds_since(start) < kPatienceMs) {
        pump(program, 5);
        if (!program.traced) {
            int status = 0;
            program.ended = waitpid(program.pid, &status, WNOHANG) == program.pid;
        }
    }
    if (!program.ended) {
        kill(program.pid, SIGKILL);
        waitpid(program.pid, nullptr, 0);
    }
    close(program.master);
}

// --- the least bytes for a change of screen -----------------------------

int digits(int value) {
    return value >= 10 ? 2 : 1;
}

// ESC [ count final, the count left out when it is 1.
int control_bytes(int count) {
    return count == 1 ? 3 : 3 + digits(count);
}

int position_bytes(int row, int column) {
    if (row == 0 && column == 0) return 3;
    return 3 + digits(row + 1) + (column == 0 ? 0 : 1 + digits(column + 1));
}

int vertical_bytes(int down) {
    if (down > 0) return std::min(down, control_bytes(down));
    return down < 0 ? control_bytes(-down) : 0;
}

int across_bytes(int from, int to) {
    return from == to ? 0 : control_bytes(std::abs(to - from));
}

int utf8_bytes(char32_t character) {
    return character < 0x80 ? 1 : character < 0x800 ? 2 : 3;
}

// The shortest SGR from one attribute to another in the 16 colours: the
// parts that differ (foreground and background 2 characters each, blink 1
// on and 2 off, ";" between), or a reset with both colours.
int sgr_bytes(int from, int to) {
    if (from == to) return 0;
    const int reset = 3 + 7 + ((to & 0x80) ? 2 : 0);
    if (from < 0) return reset;
    int parameters = 0, parts = 0;
    if ((from & 0x0F) != (to & 0x0F)) parameters += 2, ++parts;
    if ((from & 0x70) != (to & 0x70)) parameters += 2, ++parts;
    if ((from & 0x80) != (to & 0x80)) parameters += (to & 0x80) ? 1 : 2, ++parts;
    return std::min(reset, 3 + parameters + parts - 1);
}

struct Writer {
    int row, column;  // column 80: just wrote the last column
    int attribute;
};

// Rewriting cells [from, to) of row of the new screen, then the colour of
// the cell to write.
int bridge_bytes(const TerminalModel& screen, int row, int from, int to, int attribute,
                 int target) {
    int bytes = 0;
    for (int column = from; column < to; ++column) {
        const ModelCell& cell = screen.at(row, column);
        bytes += sgr_bytes(attribute, cell.attribute) + utf8_bytes(cell.character);
        attribute = cell.attribute;
    }
    return bytes + sgr_bytes(attribute, target);
}

int along_row_bytes(const TerminalModel& screen, const Writer& at, int row, int from, int column,
                    int target) {
    int best = across_bytes(from, column) + sgr_bytes(at.attribute, target);
    if (column > from)
        best = std::min(best, bridge_bytes(screen, row, from, column, at.attribute, target));
    return best;
}

// The shortest jump or bridge to (row, column) in the target colour.
int reach_bytes(const TerminalModel& screen, const Writer& at, int row, int column, int target) {
    if (at.row == row && at.column == column) return sgr_bytes(at.attribute, target);
    int best = position_bytes(row, column) + sgr_bytes(at.attribute, target);
    const int down = row - at.row;
    best = std::min(best,
                    1 + vertical_bytes(down) + along_row_bytes(screen, at, row, 0, column, target));
    if (at.column < 80)
        best = std::min(best, vertical_bytes(down) +
                                  along_row_bytes(screen, at, row, at.column, column, target));
    return best;
}

bool same_cell(const ModelCell& a, const ModelCell& b) {
    return a.character == b.character && a.attribute == b.attribute;
}

// Every changed cell once in its UTF-8 bytes, each gap jumped or bridged,
// whichever is shorter, the shortest SGR at each change of colour, and the
// cursor's last move when it shows.
long least_bytes(const TerminalModel& before, const TerminalModel& after) {
    Writer at{before.row, before.wrap_pending ? 80 : before.column, before.attribute()};
    long bytes = 0;
    for (int row = 0; row < after.rows; ++row)
        for (int column = 0; column < after.columns; ++column) {
            const ModelCell& cell = after.at(row, column);
            if (same_cell(cell, before.at(row, column))) continue;
            bytes +=
                reach_bytes(after, at, row, column, cell.attribute) + utf8_bytes(cell.character);
            at = Writer{row, column + 1, cell.attribute};
        }
    if (after.cursor_visible)
        bytes += reach_bytes(after, at, after.row, after.column, at.attribute);
    if (after.cursor_visible != before.cursor_visible) bytes += 6;
    return bytes;
}

struct ByteFigure {
    const char* what;
    long sent;
    long least;
};

// Sends keys, waits for text and for quiet; the bytes against the least.
ByteFigure measure_change(PtyProgram& program, const char* what, const std::string& keys,
                          const char* text) {
    wait_until_quiet(program, 150);
    const TerminalModel before = program.model;
    take_received(program);
    send(program, keys);
    wait_for_text(program, text);
    wait_until_quiet(program, 150);
    return {what, static_cast<long>(take_received(program).size()),
            least_bytes(before, program.model)};
}

// --- the working record -----------------------------------------------

// Setup's fresh record with the benchmarks' natal chart and every print
// option chosen, so that the display and print programs do real work.
void prepare_working_record(const std::string& work) {
    fs::remove(work + "/VORNEL.COR");
    PtyProgram setup = start_in_pty(work, {kBin + "SETUP.X", kBin}, false);
    wait_for_end(setup);
    const std::string core_file = work + "/VORNEL.COR";
    core::CoreRecord record{};
    if (!core::read_core_file(core_file.c_str(), sizeof record, &record)) return;
    load_bench_natal("Athens", 37 * 60 + 58, -(23 * 60 + 43));
    record.chart_input[0] = core::record.chart_input[0];
    record.slot_empty[0] = 0;
    record.slot_valid[0] = 1;
    for (int16_t& option : record.print_options) option = 1;
    core::write_core_file(core_file.c_str(), sizeof record, &record);
}

// --- the figures --------------------------------------------------------

constexpr int kRoundTrips = 81;
constexpr int kSwitchMeasurements = 3;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct SwitchFigure {
    double round_trip_ms;
    double floor_ms;
};

// The disk's flushes vary with what else the machine does, so each round
// trip of the system (F3, then F1 back) is followed by one of the floor
// (two of its switches), and the medians are compared.
SwitchFigure measure_switches(const std::string& work, std::vector<ByteFigure>& bytes) {
    prepare_working_record(work);
    const std::string floor_work = work + "/floor";
    fs::create_directories(floor_work);
    fs::copy_file(work + "/VORNEL.COR", floor_work + "/VORNEL.COR",
                  fs::copy_options::overwrite_existing);
    PtyProgram system = start_in_pty(work, {kBin + "vornel"}, false);
    PtyProgram floor = start_in_pty(floor_work, {kBin + "bench_switch_floor", "serve"}, false);
    if (!wait_for_text(system, "Your choice:")) return {-1, -1};
    bytes.push_back(
        measure_change(system, "highlight move on the main menu", kDown, "Your choice:"));
    // The first visit calculates the chart; later ones find it saved.
    send(system, kF3);
    wait_for_text(system, "House cusp 12 is at");
    bytes.push_back(measure_change(system, "cusps to planets", "N", "Displaying Planetary"));
    bytes.push_back(measure_change(system, "planets to cusps", "H", "Displaying House Cusps"));
    bytes.push_back(measure_change(system, "display to main menu", kF1, "Your choice:"));
    wait_until_quiet(system, 150);
    std::vector<double> system_ms, floor_ms;
    for (int trip = 0; trip < kRoundTrips; ++trip) {
        Clock::time_point start = Clock::now();
        send(system, kF3);
        wait_for_text(system, "House cusp 12 is at");
        send(system, kF1);
        wait_for_text(system, "Your choice:");
        system_ms.push_back(milliseconds_since(start));
        start = Clock::now();
        send(floor, "r\n");
        wait_for_bytes(floor, "#ROUND TRIP#");
        floor_ms.push_back(milliseconds_since(start));
    }
    send(system, "\x1b");
    wait_for_text(system, "EXIT to DOS (Y/N)?");
    send(system, "y");
    wait_for_end(system);
    send(floor, "\x04");
    wait_for_end(floor);
    return {median(system_ms), median(floor_ms)};
}

constexpr int kCharts = 400;
constexpr int kEngineTurns = 3;

// Microseconds of the built-in natal chart with its aspect matrix, as a
// working program calculates it (progress line and interrupt key on the
// headless screen).
double engine_chart_us() {
    screen::headless_begin();
    frame::install_screen_progress();
    load_bench_natal("New York", 2445, 4439);
    static ephem::AspectMatrix matrix;
    double best = 1e9;
    for (int round = 0; round < 7; ++round) {
        const Clock::time_point start = Clock::now();
        for (int chart = 0; chart < kCharts; ++chart) {
            core::record.chart_input[0].minute = static_cast<int16_t>(chart % 60);
            core::record.moment_done[0] = 0;
            ephem::calc_chart(0);
            ephem::build_aspect_matrix(ephem::chart_spec_of_record(0).settings,
                                       core::record.bodies[0], core::record.bodies[0], matrix);
        }
        best = std::min(best, milliseconds_since(start) * 1000.0 / kCharts);
    }
    return best;
}

#if defined(VORNEL_BENCH_SWISS)
// The same bodies (the Sun to Pluto with their daily motion, the Moon, the
// mean node) and the Koch houses from the library; source is SEFLG_SWIEPH
// for its data files or SEFLG_MOSEPH for its built-in series. The moment
// moves on with every chart so that nothing of the last call is reused.
double library_chart_us(int32 source, bool& files_used) {
    static const int32 kBodies[] = {SE_SUN,     SE_MERCURY, SE_VENUS,    SE_MARS,
                                    SE_JUPITER, SE_SATURN,  SE_URANUS,   SE_NEPTUNE,
                                    SE_PLUTO,   SE_MOON,    SE_MEAN_NODE};
    char error[AS_MAXCH];
    double x[6], cusps[13], angles[10];
    files_used = (swe_calc_ut(2446536.1, SE_SUN, source, x, error) & SEFLG_SWIEPH) != 0;
    double best = 1e9;
    for (int round = 0; round < 7; ++round) {
        const Clock::time_point start = Clock::now();
        for (int chart = 0; chart < kCharts; ++chart) {
            const double day = 2446536.1 + chart / 1440.0 + round;
            for (int32 body : kBodies) swe_calc_ut(day, body, source | SEFLG_SPEED, x, error);
            swe_houses(day, 40.75, -73.98, 'K', cusps, angles);
        }
        best = std::min(best, milliseconds_since(start) * 1000.0 / kCharts);
    }
    return best;
}
#endif

// The program's own peak: as it ends, or, for one that a drive leaves
// waiting (returning true), at once, before it is ended.
long peak_of(const std::string& work, const std::vector<std::string>& argv,
             const std::vector<std::string>& environment, bool (*drive)(PtyProgram& program)) {
    prepare_working_record(work);
    PtyProgram program = start_in_pty(work, argv, true, environment);
    if (drive != nullptr && drive(program)) {
        program.peak_kb = peak_memory_kb(program.pid);
        kill(program.pid, SIGTERM);
    }
    wait_for_end(program);
    return program.peak_kb;
}

// A peak varies by tens of kB from run to run (which of the binary's pages
// the kernel maps along with those touched), so each figure is the median
// of a few runs.
constexpr int kPeakRuns = 5;

long median_peak_of(const std::string& work, const std::vector<std::string>& argv,
                    const std::vector<std::string>& environment,
                    bool (*drive)(PtyProgram& program)) {
    std::vector<double> peaks;
    for (int run = 0; run < kPeakRuns; ++run)
        peaks.push_back(static_cast<double>(peak_of(work, argv, environment, drive)));
    return static_cast<long>(median(peaks));
}

bool leave_from_main_menu(PtyProgram& program) {
    wait_for_text(program, "Your choice:");
    send(program, "\x1b");
    wait_for_text(program, "EXIT to DOS (Y/N)?");
    send(program, "y");
    return false;
}

bool leave_the_display(PtyProgram& program) {
    wait_for_text(program, "House cusp 12 is at");
    send(program, kF1);
    return false;
}

// Edit Existing Chart, up to the place field, F7, then a name begun.
bool open_the_atlas(PtyProgram& program) {
    wait_for_text(program, "Your choice:");
    send(program, "2\r\x1b[A\x1b[A\x1b[A\x1b[18~lon");
    return wait_for_text(program, "GeoNames");
}

void print_memory(const std::string& work) {
    const std::vector<std::string> working = {"-F", "*.COR", "-A"};
    auto with = [](const std::string& program, const std::vector<std::string>& arguments) {
        std::vector<std::string> argv{kBin + program};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return argv;
    };
    const long hello = median_peak_of(work, {kBin + "bench_hello_floor"}, {}, nullptr);
    struct Program {
        const char* name;
        std::vector<std::string> argv;
        bool (*drive)(PtyProgram&);
    };
    const Program programs[] = {
        {"vornel (main menu)", {kBin + "vornel"}, leave_from_main_menu},
        {"SETUP.X", with("SETUP.X", {kBin}), nullptr},
        {"INPUT.X (main menu)", with("INPUT.X", working), leave_from_main_menu},
        {"DISPLAY.X (first screen)", with("DISPLAY.X", working), leave_the_display},
        {"PRINT.X (every page)", with("PRINT.X", working), nullptr},
        {"INPUT.X (world atlas open)", with("INPUT.X", working), open_the_atlas},
    };
    std::printf(
        "peak memory, each program's own as it ends (medians of %d runs), against a static C++ "
        "hello (%ld kB):\n",
        kPeakRuns, hello);
    for (const Program& program : programs) {
        const long peak =
            median_peak_of(work, program.argv, {"VORNEL_PRINTER=/dev/null"}, program.drive);
        std::printf("  %-26s %6ld kB  %.2fx\n", program.name, peak,
                    static_cast<double>(peak) / static_cast<double>(hello));
    }
    std::printf("  (goal: at most 1.5x each; the atlas open has its own budget)\n");
}

}  // namespace

int main() {
    std::string scratch = (fs::temp_directory_path() / "vornel-goals.XXXXXX").string();
    if (mkdtemp(scratch.data()) == nullptr) return 1;
    const std::string work = scratch + "/work";
    fs::create_directories(work);

    std::vector<ByteFigure> bytes;
    // A whole measurement moves with the machine's other work, so it is
    // taken a few times over and the middle one shown.
    std::vector<SwitchFigure> measurements{measure_switches(work, bytes)};
    std::vector<ByteFigure> again;
    for (int repeat = 1; repeat < kSwitchMeasurements; ++repeat)
        measurements.push_back(measure_switches(work, again));
    std::sort(measurements.begin(), measurements.end(),
              [](const SwitchFigure& a, const SwitchFigure& b) {
                  return a.round_trip_ms / a.floor_ms < b.round_trip_ms / b.floor_ms;
              });
    const SwitchFigure& switches = measurements[measurements.size() / 2];
    // The floor does less than a program (it draws no real screen and reads
    // no help), hence a goal above 1x.
    std::printf(
        "program switch (F3 to the display, F1 back; medians of %d, the middle of %d "
        "measurements): %.3f ms, floor %.3f ms: %.2fx   (goal: at most 1.5x)\n",
        kRoundTrips, kSwitchMeasurements, switches.round_trip_ms, switches.floor_ms,
        switches.round_trip_ms / switches.floor_ms);

    std::printf("bytes to the terminal against the least that make the same change:\n");
    for (const ByteFigure& figure : bytes)
        std::printf("  %-32s %6ld bytes, least %6ld: %.2fx\n", figure.what, figure.sent,
                    figure.least, static_cast<double>(figure.sent) / figure.least);
    std::printf("  (goals: the highlight move at most 1.1x, whole screens at most 1.25x)\n");

    // Each side's best over a few turns taken alternately, so that a spell of
    // other work on the machine does not fall on one side only.
    double chart = engine_chart_us();
#if defined(VORNEL_BENCH_SWISS)
    bool with_files = false, without_files = false;
    double library_files = library_chart_us(SEFLG_SWIEPH, with_files);
    double library_series = library_chart_us(SEFLG_MOSEPH, without_files);
    for (int turn = 1; turn < kEngineTurns; ++turn) {
        chart = std::min(chart, engine_chart_us());
        library_files = std::min(library_files, library_chart_us(SEFLG_SWIEPH, with_files));
        library_series = std::min(library_series, library_chart_us(SEFLG_MOSEPH, without_files));
    }
    std::printf(
        "natal chart with its aspect matrix: %.1f us; Swiss Ephemeris %.1f us %s, %.1f us "
        "without: %.1fx and %.1fx faster   (goal: at least 5x against the library with "
        "its files)\n",
        chart, library_files, with_files ? "with its files" : "(its files are missing)",
        library_series, library_files / chart, library_series / chart);
#else
    std::printf(
        "natal chart with its aspect matrix: %.1f us (built without Swiss Ephemeris: no "
        "ratio)\n",
        chart);
#endif

    print_memory(work);
    fs::remove_all(scratch);
    return 0;
}
