// The chart wheel as one SVG document that stands on its own: every
// astrological symbol is a path, numbers and names are sans-serif text.
// Under the wheel: a key to its lines and colours, and the client sheet (the
// table of the bodies and the aspect grid).
#pragma once

#include <cstdint>
#include <string>

#include "core/core_record.h"
#include "ephem/chart_engine.h"
#include "wheel/drawing.h"
#include "wheel/wheel_layout.h"

namespace wheel {

// The lines of the title block: the inner chart on the left, the outer (if
// any) on the right, and the calculation settings under both; and the names
// of the two rings' charts ("Natal", "Transit", "Chart A" ...).
struct WheelTitle {
    std::string left[3];
    std::string right[3];
    std::string settings;
    std::string ring_names[2];
};

// The whole sheet: title, wheel, key and client sheet.
Drawing wheel_drawing(const WheelInput& input, const WheelTitle& title);
std::string svg_of(const Drawing& drawing);
std::string wheel_svg(const WheelInput& input, const WheelTitle& title);

// The charts a wheel shows, as the engine's values: a natal chart, one
// wheel; a transit or progressed chart, its natal chart inside and the
// derived one outside; a comparison, chart A inside and chart B outside.
struct WheelCharts {
    ephem::ChartSpec made_of;  // the chart, or chart A of a comparison
    ephem::ChartResult result;
    ephem::ChartSpec made_of_b;  // chart B of a comparison
    ephem::ChartResult result_b;
};
// The record's charts and their results as the record keeps them.
WheelCharts wheel_charts_of_record();
// Calculates the charts as far as the wheel needs them, from where their
// results stand; 0 with the reason in the status of the result that failed.
int16_t calculate_wheel_charts(WheelCharts& charts, const ephem::CalcHooks& hooks = {});
// What the wheel draws of the charts: their bodies, the inner cusps, the
// body count and aspect kinds.
WheelInput wheel_input_of(const WheelCharts& charts);

// From the core record, whose slots for its chart type are calculated.
WheelInput wheel_input_of_record();
// Calculates the charts the record's wheel shows, in the record; 0 with
// calc_status set when a calculation fails.
int16_t calc_wheel_charts();
WheelTitle wheel_title_of_record();
// Whose chart it is, for a page's head: the natal (or chart A's) client,
// and chart B's after " & " on a comparison.
std::string client_names_of_record();
// The name, without extension, of the files made of the record's chart, one
// per chart kind: the natal client's name with letters and digits kept and
// other characters as "_", at most 8 characters, "CHART" when empty; a
// transit or progressed chart adds "-T" or "-P" and the year of its moment
// ("ALBERT_E-T2025"); a comparison joins both names with "_".
std::string chart_file_stem_of_record();
// The file a wheel of the record is written to: the stem and ".SVG".
std::string wheel_file_name_of_record();
// The stem of a file named after a chart's client: letters and digits kept,
// other characters as "_", at most 8 characters, "CHART" when empty.
std::string file_stem_of_chart(const core::ChartInput& input);

}  // namespace wheel
