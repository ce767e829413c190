// A crafted core file through vornel-chart: its report pages and its
// chart wheel, whatever chart type, options, positions and aspect table it
// holds; for one input in sixteen (cairo takes its time) its PDF too, and
// for one in four the charts made from it.
#include <cstdio>
#include <vector>

#include "chart/chart_command.h"
#include "core/core_file.h"
#include "core/core_record.h"
#include "fuzz/fuzz_support.h"

namespace {

std::FILE* discard = nullptr;

void run(const char* command) {
    const char* argv[] = {"vornel-chart", command, "FUZZ.COR"};
    chart::run_chart_command(3, argv, discard, discard);
}

void run_pdf() {
    const char* argv[] = {"vornel-chart", "pdf", "FUZZ.COR", "-o", "FUZZ.PDF"};
    chart::run_chart_command(5, argv, discard, discard);
    std::remove("FUZZ.PDF");
}

// A return, a relocation and the two-chart charts of the file with itself.
void run_makings() {
    const std::vector<std::vector<const char*>> commands = {
        {"solar-return", "FUZZ.COR", "--year", "2027"},
        {"lunar-return", "FUZZ.COR", "--from", "2027-03-01"},
        {"relocate", "FUZZ.COR", "--lat", "-33.9", "--lon", "151.2"},
        {"davison", "FUZZ.COR", "FUZZ.COR"},
        {"composite", "FUZZ.COR", "FUZZ.COR"},
    };
    for (const std::vector<const char*>& command : commands) {
        std::vector<const char*> argv = {"vornel-chart"};
        argv.insert(argv.end(), command.begin(), command.end());
        argv.insert(argv.end(), {"-o", "MADE.COR"});
        chart::run_chart_command(static_cast<int>(argv.size()), argv.data(), discard, discard);
    }
    std::remove("MADE.COR");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enter_fuzz_directory();
    discard = std::fopen("/dev/null", "w");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    craft_core_record(data, size);
    if (!write_core_file("FUZZ.COR", core::kCoreRecordSize, &core::record)) return 0;
    run("report");
    run("wheel");
    if (size > 0 && data[0] % 16 == 0) run_pdf();
    if (size > 0 && data[0] % 4 == 1) run_makings();
    remove_run_files();
    return 0;
}
