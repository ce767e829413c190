/*
 * Runs the external swetest program through a shell pipe and turns its output into numbers, and
 * separately fills the global record with one chart for the engine to calculate. The moment form
 * only builds an argument string and passes it to the general one.
 */
#include "tests/ephem/swetest_peer.h"

#include <cstdio>

#include "core/core_file.h"
#include "core/core_record.h"

std::vector<double> swetest_longitudes(const std::string& arguments) {
    std::vector<double> longitudes;
    std::FILE* pipe = popen(("swetest " + arguments + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return longitudes;
    char line[256];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        double value = 0.0;
        // A line that doesn't open with a number converts nothing and is skipped, so the list can
        // be shorter than the output.
        if (std::sscanf(line, "%lf", &value) == 1) longitudes.push_back(value);
    }
    pclose(pipe);
    return longitudes;
}

std::vector<double> swetest_longitudes_at(const SwetestMoment& moment, const char* bodies) {
    char arguments[200];
    std::snprintf(arguments, sizeof arguments,
                  "-b%d.%d.%d -ut%d:00 -p%s -fl -head %s -eswe -edir/usr/share/libswe/ephe/",
                  moment.day, moment.month, moment.year, moment.hour, bodies,
                  moment.zodiac != 0 ? "-sid0" : "");
    return swetest_longitudes(arguments);
}

void load_greenwich_chart(int16_t year, int16_t month, int16_t day, int16_t hour,
                          int16_t latitude) {
    core::build_default_record(core::record);
    core::ChartInput& input = core::record.chart_input[0];
    input.year = year;
    input.month = month;
    input.day = day;
    input.hour = hour;
    input.latitude = latitude;
    // The fields not set here, such as the minute, keep their defaults.
    core::record.slot_valid[0] = 1;
    core::record.slot_empty[0] = 0;
}
