// The batch goals, each figure a ratio measured in the same run over the
// same synthetic CSV of births:
//   - vornel-chart batch in the built-in ephemeris on one thread, against a
//     C loop over Swiss Ephemeris that reads the same rows, computes the
//     same bodies with their motion and the Koch houses, places the bodies
//     in the houses and writes the same columns with printf: at least 10
//     times its charts a second with the library's built-in series, at least
//     3 times with its data files;
//   - batch --precise on one thread: at most 1.2 times the library loop's
//     time (data files where they are installed, as the precise ephemeris
//     takes them);
//   - N threads on N cores: at least 0.8 N times one thread's rate;
//   - the peak memory of the real program for 10,000 and 1,000,000 rows,
//     within 10% of each other.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <swephexp.h>

#include "chart/chart_command.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRows = 100000;
const std::string kBin = VORNEL_BIN_DIR "/";

// Births of 1900-2050 at places all over the world, in their mean offsets.
void write_births(const std::string& path, long rows) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    std::fputs("name,date,time,utc_offset,place,latitude,longitude\n", file);
    std::mt19937 random(1879);
    for (long row = 0; row < rows; ++row) {
        const int year = 1900 + static_cast<int>(random() % 151);
        const int month = 1 + static_cast<int>(random() % 12);
        const int day = 1 + static_cast<int>(random() % 28);
        const double latitude = static_cast<int>(random() % 12000) / 100.0 - 60.0;
        const double longitude = static_cast<int>(random() % 36000) / 100.0 - 180.0;
        const int offset = static_cast<int>(std::lround(longitude / 15.0));
        std::fprintf(file, "Client %ld,%04d-%02d-%02d,%02d:%02d:%02d,%+03d:00,Place,%.2f,%.2f\n", row,
                     year, month, day, static_cast<int>(random() % 24),
                     static_cast<int>(random() % 60), static_cast<int>(random() % 60), offset,
                     latitude, longitude);
    }
    std::fclose(file);
}

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// vornel-chart batch in this process, its results thrown away; the best of
// three runs, in charts a second.
double batch_rate(const std::string& births, const std::vector<std::string>& options) {
    std::vector<std::string> arguments = {"vornel-chart", "batch", births};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    double best = 1e30;
    for (int run = 0; run < 3; ++run) {
        std::FILE* out = std::fopen("/dev/null", "w");
        const Clock::time_point start = Clock::now();
        chart::run_chart_command(static_cast<int>(argv.size()), argv.data(), out, stderr);
        best = std::min(best, seconds_since(start));
        std::fclose(out);
    }
    return kRows / best;
}

const char* const kSigns[] = {"ARI", "TAU", "GEM", "CAN", "LEO", "VIR",
                              "LIB", "SCO", "SAG", "CAP", "AQU", "PIS"};

// The house of a longitude among twelve cusps, as the engine places bodies.
int house_of(double longitude, const double* cusps) {
    for (int house = 1; house <= 12; ++house) {
        const double start = cusps[house];
        const double end = cusps[house % 12 + 1];
        const double span = std::fmod(end - start + 360.0, 360.0);
        if (std::fmod(longitude - start + 360.0, 360.0) < span) return house;
    }
    return 1;
}

// The library loop: the same rows read with sscanf, the same bodies and
// Koch houses computed and written with printf; the best of three runs, in
// charts a second.
double library_rate(const std::string& births, int32 source) {
    static const int32 kBodies[] = {SE_SUN,    SE_MERCURY, SE_VENUS,  SE_MARS,
                                    SE_JUPITER, SE_SATURN, SE_URANUS, SE_NEPTUNE,
                                    SE_PLUTO,  SE_MOON,    SE_MEAN_NODE};
    double best = 1e30;
    for (int run = 0; run < 3; ++run) {
        std::FILE* in = std::fopen(births.c_str(), "r");
        std::FILE* out = std::fopen("/dev/null", "w");
        char line[256];
        char error[AS_MAXCH];
        const Clock::time_point start = Clock::now();
        if (std::fgets(line, sizeof line, in) == nullptr) return 0;
        while (std::fgets(line, sizeof line, in) != nullptr) {
            long number;
            int year, month, day, hour, minute, second, offset;
            double latitude, longitude;
            if (std::sscanf(line, "Client %ld,%d-%d-%d,%d:%d:%d,%d:00,Place,%lf,%lf", &number,
                            &year, &month, &day, &hour, &minute, &second, &offset, &latitude,
                            &longitude) != 10)
                continue;
            const double ut = swe_julday(year, month, day,
                                         hour + minute / 60.0 + second / 3600.0 - offset,
                                         SE_GREG_CAL);
            double cusps[13], angles[10], x[6];
            swe_houses(ut, latitude, longitude, 'K', cusps, angles);
            std::fprintf(out, "%ld,Client %ld", number, number);
            for (int32 body : kBodies) {
                swe_calc_ut(ut, body, source | SEFLG_SPEED, x, error);
                std::fprintf(out, ",%.6f,%.6f,%.6f,%s,%d", x[0], x[1], x[3],
                             kSigns[static_cast<int>(x[0] / 30) % 12], house_of(x[0], cusps));
            }
            for (int cusp = 1; cusp <= 12; ++cusp) std::fprintf(out, ",%.6f", cusps[cusp]);
            std::fputs("\r\n", out);
        }
        best = std::min(best, seconds_since(start));
        std::fclose(in);
        std::fclose(out);
    }
    return kRows / best;
}

// The real program's peak memory in kB for a batch of the file.
long program_peak_kb(const std::string& births) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        const std::string program = kBin + "vornel-chart";
        execl(program.c_str(), program.c_str(), "batch", births.c_str(), nullptr);
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    wait4(child, &status, 0, &usage);
    return usage.ru_maxrss;
}

void report(const char* what, double figure, const char* goal, bool met) {
    std::printf("%-58s %8.2f  goal %-10s %s\n", what, figure, goal, met ? "met" : "MISSED");
}

}  // namespace

int main() {
    char folder[] = "/tmp/vornel-bench-batch-XXXXXX";
    if (mkdtemp(folder) == nullptr) return 1;
    const std::string births = std::string(folder) + "/births.csv";
    write_births(births, kRows);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::printf("batch of %d charts on a machine of %u cores\n", kRows, cores);

    swe_set_ephe_path(nullptr);
    char error[AS_MAXCH];
    double x[6];
    const bool files = (swe_calc_ut(2446536.1, SE_SUN, SEFLG_SWIEPH, x, error) & SEFLG_SWIEPH) != 0;
    const double library_series = library_rate(births, SEFLG_MOSEPH);
    const double library_files = files ? library_rate(births, SEFLG_SWIEPH) : 0;
    const double builtin = batch_rate(births, {});
    const double precise = batch_rate(births, {"--precise"});
    std::printf("charts a second: built-in %.0f, precise %.0f, library series %.0f, library files %.0f%s\n",
                builtin, precise, library_series, library_files, files ? "" : " (no data files)");
    report("built-in, 1 thread, times the library's series", builtin / library_series, ">= 10",
           builtin >= 10 * library_series);
    if (files)
        report("built-in, 1 thread, times the library with its files", builtin / library_files,
               ">= 3", builtin >= 3 * library_files);
    const double library_precise = files ? library_files : library_series;
    report("precise, 1 thread: time against the library loop's", library_precise / precise,
           "<= 1.2", library_precise / precise <= 1.2);

    const int threads = static_cast<int>(std::min(cores, 8u));
    const std::string count = std::to_string(threads);
    const double builtin_threads = batch_rate(births, {"--threads", count});
    const double precise_threads = batch_rate(births, {"--precise", "--threads", count});
    const std::string what = "threads: " + count + " against 1, in units of " + count;
    report((what + ", built-in").c_str(), builtin_threads / builtin / threads, ">= 0.8",
           builtin_threads >= 0.8 * threads * builtin);
    report((what + ", precise").c_str(), precise_threads / precise / threads, ">= 0.8",
           precise_threads >= 0.8 * threads * precise);

    const std::string small = std::string(folder) + "/small.csv";
    const std::string large = std::string(folder) + "/large.csv";
    write_births(small, 10000);
    write_births(large, 1000000);
    const long small_kb = program_peak_kb(small);
    const long large_kb = program_peak_kb(large);
    std::printf("peak memory: %ld kB for 10,000 rows, %ld kB for 1,000,000\n", small_kb, large_kb);
    report("peak memory, 1,000,000 rows against 10,000", static_cast<double>(large_kb) / small_kb,
           "<= 1.1", large_kb <= 1.1 * small_kb);
    std::remove(births.c_str());
    std::remove(small.c_str());
    std::remove(large.c_str());
    rmdir(folder);
    return 0;
}
