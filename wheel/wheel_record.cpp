// The wheel of the chart the core record holds: which slots go inside and
// outside, the title block's texts and the file name.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/core_record.h"
#include "core/cp437.h"
#include "core/utc_offset.h"
#include "ephem/aspect_orbs.h"
#include "ephem/driver.h"
#include "wheel/wheel_svg.h"

namespace wheel {

namespace {

// date_of indexes this with month - 1, after checking that the month is 1 to 12.
const char* const kMonthNames[12] = {"January",   "February", "March",    "April",
                                     "May",       "June",     "July",     "August",
                                     "September", "October",  "November", "December"};
const char* const kZodiacs[2] = {"Tropical zodiac", "Sidereal zodiac"};
// By ayanamsa, after the sidereal zodiac's name.
const char* const kAyanamsas[] = {"", " (Lahiri)", " (Raman)", " (Krishnamurti)"};
// A name's place in the table is the number the record holds for it, so reordering or inserting an
// entry changes what existing records print. The same goes for the zodiac, ayanamsa, ephemeris and
// progression tables.
const char* const kHouseSystems[] = {
    "Koch houses",        "Placidus houses",      "Equal houses",    "Whole Sign houses",
    "Porphyry houses",    "Regiomontanus houses", "Campanus houses", "Alcabitius houses",
    "Topocentric houses", "Meridian houses",
};
const char* const kEphemerides[2] = {"built-in ephemeris", "Swiss Ephemeris"};
const char* const kProgressions[2] = {"Progressed (date/time)", "Progressed (solar arc)"};
// Indexed by chart_type, so the order has to follow the values of the chart type constants in
// core.
const char* const kChartKinds[4] = {"Natal chart", "Transit chart", "Progressed chart",
                                    "Comparison"};

// Looks a name up by a number from the record. N is deduced from the table, so the bound follows
// when entries are added. A negative or too large index gives an empty text, never null, which
// lets callers append the result unchecked: house system 10, with ten names, prints nothing.
template <int N>
const char* entry(const char* const (&table)[N], int16_t index) {
    return index >= 0 && index < N ? table[index] : "";
}

struct WheelSlots {
    int16_t inner;
    int16_t outer;  // -1 for a single wheel
};

// A comparison takes slots 0 and 1 whichever slot is current; the other types start from the
// current slot. A chart type not listed here becomes a single wheel.
WheelSlots slots_of_record() {
    const int16_t natal = core::current_slot();
    switch (core::record.chart_type) {
        case core::kTransit:
        case core::kProgressed:
            return {natal, core::other_slot(natal)};
        case core::kComparative:
            return {0, 1};
        default:
            return {natal, -1};
    }
}

// A text field of the record in UTF-8, bounded to its size.
std::string field_text(const char* field, std::size_t size) {
    std::string out;
    // A field filled to its last byte has no terminator, so the size ends the loop. The cast keeps
    // codes above 127 from turning negative where char is signed.
    for (std::size_t i = 0; i < size && field[i] != 0; ++i)
        core::append_cp437_as_utf8(out, static_cast<uint8_t>(field[i]));
    return out;
}

// The attribute has the compiler check the arguments against the format. It stands on a
// declaration of its own because GCC does not accept it there on a definition.
std::string printed(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string printed(const char* format, ...) {
    // A longer result is cut to 159 characters. Names and places are therefore joined as strings
    // by the callers and don't pass through here.
    char text[160];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

std::string date_of(int year, int month, int day) {
    // The month is tested before it indexes the names. One outside 1 to 12 is printed as a number
    // instead, month first: 13/5/1990.
    if (month >= 1 && month <= 12) return printed("%d %s %d", day, kMonthNames[month - 1], year);
    return printed("%d/%d/%d", month, day, year);
}

// As entered: a 12-hour time with its half of the day, or a 24-hour time.
std::string time_of(int hour, int minute, int second, int ampm) {
    // Only an hour above 12 shows that the time is a 24-hour one: 14, 5, 9 gives 14:05:09. With 2,
    // 5, 9 the half of the day comes from ampm, giving 2:05:09 PM when it is not 0.
    if (hour > 12) return printed("%02d:%02d:%02d", hour, minute, second);
    return printed("%d:%02d:%02d %s", hour, minute, second, ampm != 0 ? "PM" : "AM");
}

// East of Greenwich positive, to the second where the offset has seconds.
std::string zone_of(int16_t gmt_offset, int16_t remainder) {
    // The stored offset counts west as positive, hence the minus sign. The sign is then taken off
    // before dividing, so the remainders stay positive: 19800 seconds east gives GMT+5:30, and
    // -12600 gives GMT-3:30. Minutes and seconds appear only when they are not 0.
    const int32_t east = -core::whole_offset_seconds(gmt_offset, remainder);
    if (east == 0) return "GMT";
    const int32_t size = std::abs(east);
    std::string text = printed("GMT%c%d", east < 0 ? '-' : '+', size / 3600);
    if (size % 3600 != 0) text += printed(":%02d", size % 3600 / 60);
    if (size % 60 != 0) text += printed(":%02d", size % 60);
    return text;
}

// Takes minutes of arc, with the sign choosing the letter; 0 takes the positive one. A latitude of
// -2031 with N and S prints 33 degrees, 51 minutes, S.
std::string coordinate(int minutes, char positive, char negative) {
    const int size = std::abs(minutes);
    return printed("%d\xC2\xB0%02d'%c", size / 60, size % 60, minutes < 0 ? negative : positive);
}

// Fills the three lines of one side of the title: name, then date, time and zone, then place and
// coordinates. An empty role leaves the name without a prefix, and an empty place leaves the
// coordinates without a leading comma. Longitude is stored west positive, so W is passed first.
void chart_lines(int16_t slot, const char* role, std::string (&lines)[3]) {
    const core::ChartInput& input = core::record.chart_input[slot];
    const std::string name = field_text(input.name, sizeof input.name);
    lines[0] = *role != 0 ? std::string(role) + ": " + name : name;
    lines[1] = date_of(input.year, input.month, input.day) + ", " +
               time_of(input.hour, input.minute, input.second, input.ampm) + ", " +
               zone_of(input.gmt_offset, core::record.offset_remainder[slot]);
    const std::string place = field_text(input.place, sizeof input.place);
    lines[2] = (place.empty() ? "" : place + ", ") + coordinate(input.latitude, 'N', 'S') + " " +
               coordinate(input.longitude, 'W', 'E');
}

// year_index is added to the entered year: 2020 with index 3 prints 2023.
// chart_file_stem_of_record uses the same sum, so title and file name agree on the year.
std::string event_date() {
    return date_of(core::record.event_year + core::record.year_index, core::record.event_month,
                   core::record.event_day);
}

std::string file_part(int16_t slot) {
    return file_stem_of_chart(core::record.chart_input[slot]);
}

}  // namespace

// Keeps ASCII letters and digits and turns every other byte into an underscore, up to eight: "Ann
// Lee-Smith" gives Ann_Lee_. It reads the field's single-byte codes, not UTF-8, so an accented
// letter becomes one underscore rather than two. An empty name gives CHART.
std::string file_stem_of_chart(const core::ChartInput& input) {
    std::string part;
    for (std::size_t i = 0; i < sizeof input.name && input.name[i] != 0 && part.size() < 8; ++i) {
        const unsigned char c = static_cast<unsigned char>(input.name[i]);
        const bool kept =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        part += kept ? static_cast<char>(c) : '_';
    }
    return part.empty() ? "CHART" : part;
}

WheelCharts wheel_charts_of_record() {
    const WheelSlots slots = slots_of_record();
    WheelCharts charts;
    charts.made_of = ephem::chart_spec_of_record(slots.inner);
    charts.result = ephem::chart_result_of_record(slots.inner);
    // Only a comparison needs a second spec and result. The outer ring of a transit or progressed
    // wheel comes from the derived bodies of the first result.
    if (core::record.chart_type == core::kComparative) {
        charts.made_of_b = ephem::chart_spec_of_record(slots.outer);
        charts.result_b = ephem::chart_result_of_record(slots.outer);
    }
    return charts;
}

// Works from the specs in charts and puts the results beside them. The second flag is set for an
// event chart, whose derived bodies wheel_input_of places on the outer ring. When the first chart
// returns 0 the second is not tried.
int16_t calculate_wheel_charts(WheelCharts& charts, const ephem::CalcHooks& hooks) {
    const bool event = core::is_event_chart(charts.made_of.chart_type);
    if (ephem::calculate_chart(charts.made_of, {true, event, false}, charts.result, hooks) == 0)
        return 0;
    if (charts.made_of.chart_type != core::kComparative) return 1;
    return ephem::calculate_chart(charts.made_of_b, {true, false, false}, charts.result_b, hooks);
}

WheelInput wheel_input_of(const WheelCharts& charts) {
    // Zeroed first, so the outer bodies of a single wheel are defined although nothing is copied
    // into them.
    WheelInput input{};
    const core::BodyRecord* outer = nullptr;
    if (core::is_event_chart(charts.made_of.chart_type)) outer = charts.result.derived.bodies;
    if (charts.made_of.chart_type == core::kComparative) outer = charts.result_b.natal.bodies;
    // The sizes are those of the destination, so the arrays in the result must hold at least as
    // many elements as those of WheelInput.
    std::memcpy(input.inner, charts.result.natal.bodies, sizeof input.inner);
    input.has_outer = outer != nullptr;
    if (input.has_outer) std::memcpy(input.outer, outer, sizeof input.outer);
    std::memcpy(input.cusps, charts.result.natal.cusps, sizeof input.cusps);
    // The lines between the rings of a pair take the pair's orbs.
    const ephem::ChartSettings& settings = charts.made_of.settings;
    input.settings = ephem::with_orbs(
        settings,
        ephem::orb_column(settings.orb_mode, charts.made_of.chart_type, !input.has_outer));
    return input;
}

WheelInput wheel_input_of_record() {
    return wheel_input_of(wheel_charts_of_record());
}

// Goes by slot, unlike calculate_wheel_charts, which takes its specs from a WheelCharts. It stops
// at the first chart that returns 0, and the -1 of a single wheel never reaches calc_chart.
int16_t calc_wheel_charts() {
    const WheelSlots slots = slots_of_record();
    if (ephem::calc_chart(slots.inner) == 0) return 0;
    return slots.outer < 0 ? 1 : ephem::calc_chart(slots.outer);
}

WheelTitle wheel_title_of_record() {
    const WheelSlots slots = slots_of_record();
    WheelTitle title;
    switch (core::record.chart_type) {
        case core::kTransit:
            chart_lines(slots.inner, "Natal", title.left);
            title.ring_names[1] = "Transit";
            title.right[0] = "Transit";
            title.right[1] =
                event_date() + ", " +
                time_of(core::record.event_hour, core::record.event_minute,
                        core::record.event_second, core::record.event_ampm) +
                ", " + zone_of(core::record.event_gmt_offset, core::record.event_offset_remainder);
            title.right[2] = "at the birth place";
            break;
        case core::kProgressed:
            chart_lines(slots.inner, "Natal", title.left);
            title.ring_names[1] = "Progressed";
            title.right[0] = entry(kProgressions, core::record.progression_type);
            title.right[1] = "to " + event_date();
            break;
        case core::kComparative:
            chart_lines(0, "Chart A", title.left);
            chart_lines(1, "Chart B", title.right);
            title.ring_names[0] = "Chart A";
            title.ring_names[1] = "Chart B";
            break;
        default:
            chart_lines(slots.inner, "", title.left);
            break;
    }
    // Only the comparison has named its inner ring by now, so every other type gets Natal here,
    // the single wheel included.
    if (title.ring_names[0].empty()) title.ring_names[0] = "Natal";
    // The leading std::string makes each + a concatenation, as entry returns plain pointers. The
    // ayanamsa is left out for the tropical zodiac whatever number the record holds: zodiac 1 with
    // ayanamsa 1 reads "Sidereal zodiac (Lahiri)".
    title.settings = std::string(entry(kChartKinds, core::record.chart_type)) + " \xC2\xB7 " +
                     entry(kZodiacs, core::record.zodiac) +
                     (core::record.zodiac != 0 ? entry(kAyanamsas, core::record.ayanamsa) : "") +
                     " \xC2\xB7 " + entry(kHouseSystems, core::record.house_system) + " \xC2\xB7 " +
                     entry(kEphemerides, core::record.ephemeris);
    return title;
}

std::string client_names_of_record() {
    auto name_of = [](int16_t slot) {
        const core::ChartInput& input = core::record.chart_input[slot];
        return field_text(input.name, sizeof input.name);
    };
    std::string names = name_of(slots_of_record().inner);
    // A comparison's inner slot is 0, so the name added here is that of the second chart.
    if (core::record.chart_type == core::kComparative) names += " & " + name_of(1);
    return names;
}

// The year is part of the stem for a transit or progressed chart, as in Ann_Lee_-T2023. A
// comparison joins both names, 17 characters at most.
std::string chart_file_stem_of_record() {
    std::string name = file_part(slots_of_record().inner);
    const int year = core::record.event_year + core::record.year_index;
    switch (core::record.chart_type) {
        case core::kTransit:
            return name + printed("-T%d", year);
        case core::kProgressed:
            return name + printed("-P%d", year);
        case core::kComparative:
            return name + "_" + file_part(1);
        default:
            return name;
    }
}

std::string wheel_file_name_of_record() {
    return chart_file_stem_of_record() + ".SVG";
}

}  // namespace wheel
