/*
 * Makes new charts out of stored ones, driven by a table with one entry for each command. A run
 * parses its arguments, loads the source charts into the slots of the shared core::record, finds
 * the place if one was asked for and has ephem::make_chart put the result in a slot of that same
 * record. The order matters: slot 0 is loaded first because it brings the whole record with it,
 * and the program folder is set before the atlas is opened. The output file is written last, so a
 * command that makes no chart writes none.
 */
#include "chart/making_commands.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "chart/chart_command.h"
#include "chart/chart_file.h"
#include "core/atlas_file.h"
#include "core/calendar.h"
#include "core/clock_convention.h"
#include "core/core_file.h"
#include "core/core_record.h"
#include "core/process.h"
#include "ephem/chart_making.h"

namespace chart {

namespace {

// One entry drives all of a command: kind decides which options it takes, files how many charts it
// loads and which slot receives the result.
struct MakingCommand {
    const char* name;
    core::ChartMaking kind;
    int files;  // charts it is made of
    const char* usage;
    const char* help;
};

// Printed in the help only of commands that take a place.
constexpr const char* kPlaceHelp =
    "  --place NAME        the atlas's first place whose name begins so, as F7\n"
    "                      finds it; its zone gives the local time\n"
    "  --lat D --lon D     a place in degrees, north and east positive, with\n"
    "  [--zone ZONE]       a zone of the zone database (Europe/Paris); without\n"
    "                      one, that of the atlas place within 100 km, else GMT\n";

constexpr MakingCommand kCommands[] = {
    {"solar-return", core::kSolarReturn, 1,
     "Usage: vornel-chart solar-return FILE.COR --year YYYY [PLACE] -o OUT.COR\n",
     "The moment of the year's return of the Sun to its place in the chart of\n"
     "FILE nearest the birthday, at the chart's place or at PLACE.\n"},
    {"lunar-return", core::kLunarReturn, 1,
     "Usage: vornel-chart lunar-return FILE.COR --from YYYY-MM-DD [PLACE] -o OUT.COR\n",
     "The first return of the Moon to its place in the chart of FILE on or\n"
     "after the day, at the chart's place or at PLACE.\n"},
    {"davison", core::kDavisonChart, 2, "Usage: vornel-chart davison A.COR B.COR -o OUT.COR\n",
     "The chart of the moment halfway between the two charts' moments, at the\n"
     "mean of their latitudes and of their longitudes.\n"},
    {"composite", core::kCompositeChart, 2,
     "Usage: vornel-chart composite A.COR B.COR -o OUT.COR\n",
     "The midpoints of the two charts' bodies, with the houses of the midpoint\n"
     "of their Midheavens at their mean latitude.\n"},
    {"relocate", core::kRelocatedChart, 1,
     "Usage: vornel-chart relocate FILE.COR PLACE -o OUT.COR\n",
     "The chart of FILE's moment at PLACE, in PLACE's local time.\n"},
};

constexpr const char* kExitHelp =
    "\n"
    "OUT.COR is an environment file: a return or relocated chart stands\n"
    "beside the chart it was made of (a comparison), a Davison or composite\n"
    "chart alone. Exit status: 0 done; 1 a file missing or damaged, holding no\n"
    "valid chart, or no chart made (the reason on standard error); 2 wrong\n"
    "usage.\n";

// Matches the whole name, case included; null when there is no such command. The pointer is into
// the constant table and stays good.
const MakingCommand* command_named(const char* name) {
    for (const MakingCommand& command : kCommands)
        if (std::strcmp(command.name, name) == 0) return &command;
    return nullptr;
}

// The options as typed; an empty text means the option was not given, which the checks below rely
// on.
struct MakingArguments {
    std::vector<std::string> files;
    std::string output;
    std::string year, from, place, latitude, longitude, zone;
};

bool parse_arguments(const MakingCommand& command, int argc, const char* const* argv,
                     MakingArguments& arguments) {
    struct Option {
        const char* name;
        std::string* value;
        bool allowed;
    };
    // A Davison or composite chart takes its place from its two charts, so the place options are
    // closed to it.
    const bool placed =
        command.kind != core::kDavisonChart && command.kind != core::kCompositeChart;
    const Option options[] = {
        {"-o", &arguments.output, true},
        {"--year", &arguments.year, command.kind == core::kSolarReturn},
        {"--from", &arguments.from, command.kind == core::kLunarReturn},
        {"--place", &arguments.place, placed},
        {"--lat", &arguments.latitude, placed},
        {"--lon", &arguments.longitude, placed},
        {"--zone", &arguments.zone, placed},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        bool taken = false;
        for (const Option& option : options) {
            // An option the command does not allow, or one with no value after it, stays untaken
            // and is then refused for its dash. The value itself may begin with a dash, so --lat
            // -33.9 is read as meant.
            if (argument != option.name || !option.allowed || i + 1 >= argc) continue;
            *option.value = argv[++i];
            taken = true;
        }
        if (taken) continue;
        if (argument.empty() || argument[0] == '-') return false;
        arguments.files.push_back(argument);
    }
    // A place is given by name or by position, not both. A position needs latitude and longitude
    // together, and a zone goes only with a position, since a named place brings its own from the
    // atlas.
    const bool place_by_name = !arguments.place.empty();
    const bool place_by_position = !arguments.latitude.empty() || !arguments.longitude.empty();
    if (place_by_name && (place_by_position || !arguments.zone.empty())) return false;
    if (place_by_position && (arguments.latitude.empty() || arguments.longitude.empty()))
        return false;
    if (!arguments.zone.empty() && !place_by_position) return false;
    // The other commands that take a place fall back on the chart's own; relocating needs a new
    // one.
    if (command.kind == core::kRelocatedChart && !place_by_name && !place_by_position) return false;
    if (command.kind == core::kSolarReturn && arguments.year.empty()) return false;
    if (command.kind == core::kLunarReturn && arguments.from.empty()) return false;
    return static_cast<int>(arguments.files.size()) == command.files && !arguments.output.empty();
}

// A whole number of at most four digits.
bool parse_number(const std::string& text, std::size_t length, int& value) {
    // The length must match exactly and signs and blanks are refused, so atoi sees digits alone.
    if (text.size() != length || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::atoi(text.c_str());
    return true;
}

bool parse_date(const std::string& text, ephem::CalendarDate& date) {
    int year = 0, month = 0, day = 0;
    // The length is tested first, which keeps the indexing and the substr calls within the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
        !parse_number(text.substr(0, 4), 4, year) || !parse_number(text.substr(5, 2), 2, month) ||
        !parse_number(text.substr(8, 2), 2, day))
        return false;
    // The month is checked before days_in_month is asked about it.
    if (month < 1 || month > 12 || day < 1 || day > core::days_in_month(year, month)) return false;
    date = {static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day)};
    return true;
}

// Degrees as minutes of arc, within the limit.
bool parse_degrees(const std::string& text, int limit, int16_t& minutes) {
    char* end = nullptr;
    const double degrees = std::strtod(text.c_str(), &end);
    // The whole text has to be a number, and strtod also accepts inf and nan, which isfinite turns
    // away. The limit itself is allowed.
    if (text.empty() || *end != '\0' || !std::isfinite(degrees) || std::fabs(degrees) > limit)
        return false;
    // Rounded to the nearest minute: 48.8566 gives 2931. The largest value, 180 degrees, is 10800
    // and fits an int16_t.
    minutes = static_cast<int16_t>(std::lround(degrees * 60.0));
    return true;
}

// The place asked for, or the reason there is none; usage faults are
// told apart from a place the atlas does not hold.
enum class PlaceFound { kFound, kUsage, kNotFound };

// Fills request.place from the atlas or from the typed position and sets place_given. With neither
// it returns kFound and leaves place_given false, which is no fault.
PlaceFound find_place(const MakingArguments& arguments, ephem::MakingRequest& request,
                      std::string& reason) {
    if (!arguments.place.empty()) {
        core::Atlas atlas;
        if (!core::atlas_open(atlas, reason)) return PlaceFound::kNotFound;
        const core::AtlasRange range = core::atlas_find(atlas, arguments.place.c_str());
        if (range.first == range.end) {
            reason = "no place named " + arguments.place + " in the atlas";
            return PlaceFound::kNotFound;
        }
        // The first of the matching places is taken; any others are not mentioned.
        const core::AtlasPlace place = core::atlas_place(atlas, range.first);
        core::atlas_place_text(place, request.place.place);
        request.place.latitude = place.latitude;
        request.place.longitude = place.longitude;
        request.place.atlas_zone = place.zone;
        request.place_given = true;
        return PlaceFound::kFound;
    }
    if (arguments.latitude.empty()) return PlaceFound::kFound;
    int16_t east = 0;
    if (!parse_degrees(arguments.latitude, 90, request.place.latitude) ||
        !parse_degrees(arguments.longitude, 180, east))
        return PlaceFound::kUsage;
    // Typed longitudes are east positive and the request's are west positive: 2.35 becomes 141
    // minutes and is stored as -141. The atlas's longitudes are copied above without a change of
    // sign.
    request.place.longitude = static_cast<int16_t>(-east);
    // The typed coordinates stand as the place's name, cut to the field if need be.
    std::snprintf(request.place.place, sizeof request.place.place, "%s %s",
                  arguments.latitude.c_str(), arguments.longitude.c_str());
    // Empty when no zone was typed.
    request.place.zone = arguments.zone;
    request.place_given = true;
    return PlaceFound::kFound;
}

// Loads a file's chart (its current slot) into a slot of the record.
bool load_chart_into(const std::string& file, int16_t slot, std::string& reason) {
    static core::CoreRecord loaded;
    if (!load_chart_file(file, loaded, reason)) return false;
    // Done on the loaded copy before anything is taken from it, so the charts of both files reach
    // the shared record after the same conversion.
    core::convert_to_conventional_time(loaded);
    const int16_t from = core::bounded_slot(loaded.current_slot);
    // The first chart brings its whole record along, settings included. Slot 0 therefore has to be
    // loaded before slot 1, or it would overwrite the chart there.
    if (slot == 0) {
        core::record = loaded;
        core::record.current_slot = 0;
        core::record.chart_input[0] = loaded.chart_input[from];
    }
    core::record.chart_input[slot] = loaded.chart_input[from];
    core::record.offset_remainder[slot] = loaded.offset_remainder[from];
    core::record.atlas_zone[slot] = loaded.atlas_zone[from];
    core::record.chart_made_by[slot] = loaded.chart_made_by[from];
    core::record.slot_empty[slot] = 0;
    core::record.slot_valid[slot] = 1;
    // The chart may come from another slot and has just been converted, so nothing worked out
    // earlier may count as done for it.
    core::record.moment_done[slot] = 0;
    core::record.positions_done[slot] = 0;
    core::record.analysis_done[slot] = 0;
    // The shared record has been changed by now; that does no harm because the caller stops at
    // false and writes no file.
    if (core::is_composite(loaded, from)) {
        reason = "a composite has no moment to make a chart of";
        return false;
    }
    return true;
}

// Returns the exit code, so a caller can report and leave in one statement.
int fault(std::FILE* err, const std::string& what, const std::string& reason) {
    std::fprintf(err, "vornel-chart: %s: %s\n", what.c_str(), reason.c_str());
    return kChartFileFault;
}

}  // namespace

bool is_making_command(const char* name) {
    return command_named(name) != nullptr;
}

// argv[0] must be a name is_making_command accepts, because the result of the lookup is used
// without a test for null.
int run_making_command(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    const MakingCommand& command = *command_named(argv[0]);
    const bool placed =
        command.kind != core::kDavisonChart && command.kind != core::kCompositeChart;
    // --help counts only as the sole argument; among others it is an unknown option and a usage
    // fault.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(out, "%s\n%s%s%s", command.usage, command.help, placed ? kPlaceHelp : "",
                     kExitHelp);
        return kChartDone;
    }
    MakingArguments arguments;
    ephem::MakingRequest request{command.kind, 0, 0, {}, false, {}};
    int year = 0;
    // Year and date are read only if given; parse_arguments has already made sure that the command
    // needing one has it.
    const bool parsed = parse_arguments(command, argc, argv, arguments) &&
                        (arguments.year.empty() || parse_number(arguments.year, 4, year)) &&
                        (arguments.from.empty() || parse_date(arguments.from, request.from));
    // Four digits give at most 9999, which fits an int16_t.
    request.year = static_cast<int16_t>(year);
    std::string reason;
    const PlaceFound place = parsed ? PlaceFound::kFound : PlaceFound::kUsage;
    if (place == PlaceFound::kUsage) {
        std::fputs(command.usage, err);
        return kChartUsage;
    }
    // Goes up from slot 0, the order load_chart_into needs.
    for (int16_t slot = 0; slot < command.files; ++slot)
        if (!load_chart_into(arguments.files[slot], slot, reason))
            return fault(err, arguments.files[slot], reason);
    // The atlas is this installation's, whatever folder the file names.
    std::snprintf(core::record.program_dir, sizeof core::record.program_dir, "%s",
                  core::own_program_directory("vornel-chart").c_str());
    // The record came from a file, so its setting is replaced before any calculation.
    core::record.debug_dumps = 0;
    // A malformed latitude or longitude shows only here, after the charts are loaded, and still
    // ends as wrong usage.
    switch (find_place(arguments, request, reason)) {
        case PlaceFound::kUsage:
            std::fputs(command.usage, err);
            return kChartUsage;
        case PlaceFound::kNotFound:
            return fault(err, arguments.place, reason);
        case PlaceFound::kFound:
            break;
    }
    // A chart made of two takes the place of the first in slot 0; one made of a single chart goes
    // to slot 1, beside its source.
    const int16_t target = command.files == 2 ? 0 : 1;
    const ephem::MakingOutcome outcome = ephem::make_chart(request, target);
    // outcome.text is the reason when no chart was made, and the line for standard output when one
    // was.
    if (!outcome.made) return fault(err, arguments.files[0], outcome.text);
    if (command.files == 2) {
        // Slot 1 still holds the second source chart; it is emptied so that the file keeps the new
        // chart alone.
        core::empty_slot(core::record, 1);
        core::record.chart_type = core::kNatal;
    } else {
        core::record.chart_type = core::kComparative;
    }
    // Slot 0 is the new Davison or composite chart, or else the source chart of a comparison.
    core::record.current_slot = 0;
    if (!core::write_core_file(arguments.output.c_str(), core::kCoreRecordSize, &core::record))
        return fault(err, arguments.output, "cannot write the file");
    std::fprintf(out, "%s\n", outcome.text.c_str());
    return kChartDone;
}

}  // namespace chart
