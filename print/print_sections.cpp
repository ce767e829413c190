/*
 * Runs the whole report. The chart type decides which sections are tried: those of a single chart,
 * those of a pair, or the pair again for each year. A ticked section generally gets its
 * calculation first, then logs, begins a page with page_header and prints the body. The 1 or 0
 * passed back up says whether a page was printed, and on a normal end that decides the closing
 * form feed. Pages read core::record and the shared results of print_calc, so both must be current
 * when a section starts.
 */
#include "print/print_sections.h"

#include <cstdio>

#include "core/core_record.h"
#include "print/aspect_detail_page.h"
#include "print/grid_pages.h"
#include "print/page_sink.h"
#include "print/print_calc.h"
#include "print/print_lines.h"
#include "print/report_pages.h"
#include "print/time_lines_page.h"

namespace print {

namespace {

// The values before kAspectDetail are indexes into record.print_options, so their order has to
// stay that of the record's field.
enum PrintOption {
    kNatalPlanets = 0,
    kClassical,
    kAstrodynes,
    kNatalAspects,
    kNatalMidpoints,
    kPairPlanets,
    kPairAspects,
    kPairMidpoints,
    kTimeLines,
    kAspectDetail  // the tenth option, a field of its own
};

// Indexed by the zero-based year. Raising kMaxYears needs a further text here, or the added entry
// is a null pointer.
const char* const kYearSeparators[kMaxYears] = {
    "*** FIRST YEAR ***",  "*** SECOND YEAR ***", "*** THIRD YEAR ***",
    "*** FOURTH YEAR ***", "*** FIFTH YEAR ***",
};

bool option_set(int option) {
    if (option == kAspectDetail) return core::record.aspect_detail_option != 0;
    return core::record.print_options[option] != 0;
}

void log_printing(const char* label, const char* what) {
    char text[96];
    std::snprintf(text, sizeof text, "Printing %s %s", label, what);
    log_status(text);
}

// Single-chart sections, in print order.
struct SingleSection {
    int option;
    // True has the slot's aspects with itself calculated before the page; false asks for the chart
    // alone.
    bool needs_matrix;
    const char* what;
    void (*page)(int16_t slot, const char* label);
};

// The lambdas bring pages with different parameters to one signature. An entry that prints a grid
// must ask for the matrix, since it hands over print_matrix as it stands.
const SingleSection kSingleSections[] = {
    {kNatalPlanets, false, "planets", [](int16_t slot, const char*) { print_natal_page(slot); }},
    {kClassical, false, "analysis", [](int16_t slot, const char*) { print_classical_page(slot); }},
    {kAstrodynes, true, "astrodynes",
     [](int16_t slot, const char*) { print_astrodynes_page(slot); }},
    {kNatalAspects, true, "aspects",
     [](int16_t, const char* label) {
         print_aspects_heading(label, nullptr, nullptr);
         print_grid(print_matrix, kAspectGrid, 0);
     }},
    {kNatalMidpoints, true, "midpoints",
     [](int16_t, const char* label) {
         print_midpoints_heading(label, nullptr, nullptr);
         print_grid(print_matrix, kMidpointGrid, 0);
     }},
};

// Both pages of a pair grid: the first chart down the side, then transposed.
void print_pair_grids(int16_t header_slot, const char* first_label, const char* second_label,
                      int16_t mode) {
    void (*heading)(const char*, const char*, const char*) =
        mode == kAspectGrid ? print_aspects_heading : print_midpoints_heading;
    page_header(header_slot);
    heading(second_label, first_label, second_label);
    print_grid(print_matrix, mode, 0);
    page_header(header_slot);
    // The side and top labels change places together with the transposed grid, so that the heading
    // still fits it.
    heading(second_label, second_label, first_label);
    print_grid(print_matrix, mode, 1);
}

// A composite has no moment for a progression or a time line to start
// from: its page says so instead.
void print_no_moment(int16_t natal_slot, const char* title) {
    page_header(natal_slot);
    section_title(title);
    put_text(1, "A composite chart has no moment: there is nothing to print here.");
    emit_line(2);
}

// True when any section printed a page.
bool print_chart_sections() {
    const int16_t slot = core::current_slot();
    bool printed = false;
    switch (core::record.chart_type) {
        case core::kNatal:
            printed = print_single_chart(slot, "NATAL") != 0;
            break;
        case core::kTransit:
        case core::kProgressed:
            printed = print_single_chart(slot, "NATAL") != 0;
            // A progressed composite never reaches print_years: one notice page stands for the
            // pair sections of all the years. A transit to a composite does go on, and only its
            // time lines are replaced by a notice, in print_pair.
            if (core::record.chart_type == core::kProgressed &&
                core::is_composite(core::record, slot)) {
                // With none of these options ticked, the notice would be a page nobody asked for.
                if (!option_set(kPairPlanets) && !option_set(kPairAspects) &&
                    !option_set(kPairMidpoints) && !option_set(kTimeLines))
                    break;
                log_printing("PROGRESSED", "planets");
                print_no_moment(slot, "PROGRESSED PLANET SUMMARY");
                printed = true;
            } else if (print_years(slot, core::record.chart_type == core::kTransit ? "TRANSIT"
                                                                            : "PROGRESSED") != 0)
                printed = true;
            break;
        case core::kComparative:
            printed = print_single_chart(0, "CHART A") != 0;
            // Each call is made whatever the one before it answered. Joined with ||, a printed
            // chart A would keep chart B and the comparison from being printed.
            if (print_single_chart(1, "CHART B") != 0) printed = true;
            if (print_pair(0, "CHART A", 1, "CHART B") != 0) printed = true;
            break;
        default:
            break;
    }
    return printed;
}

}  // namespace

int16_t print_single_chart(int16_t slot, const char* label) {
    int16_t printed = 0;
    for (const SingleSection& section : kSingleSections) {
        if (!option_set(section.option)) continue;
        // Asking for the matrix also brings the chart itself up to date, so one call is enough for
        // either kind of section.
        const int16_t ready =
            section.needs_matrix ? ensure_aspect_matrix(slot, slot) : ensure_chart(slot);
        if (ready == 0) return printed;
        log_printing(label, section.what);
        page_header(slot);
        section.page(slot, label);
        printed = 1;
    }
    // A pair's detail is of its two charts; a natal chart's of the chart.
    if (core::record.chart_type == core::kNatal && option_set(kAspectDetail)) {
        if (ensure_aspect_detail(slot, slot) == 0) return printed;
        log_printing(label, "aspect detail");
        page_header(slot);
        print_aspect_detail_page(print_aspect_detail, label, label, label);
        printed = 1;
    }
    return printed;
}

int16_t print_pair(int16_t first_slot, const char* first_label, int16_t second_slot,
                   const char* second_label) {
    const bool comparative = core::record.chart_type == core::kComparative;
    // The grids and the detail of a comparison get -1, the slot of neither chart; other pairs use
    // the first chart's slot.
    const int16_t header_slot = comparative ? -1 : first_slot;
    int16_t printed = 0;
    if (option_set(kPairPlanets)) {
        if (ensure_chart(second_slot) == 0) return printed;
        log_printing(second_label, "planets");
        // For any other chart type the option leaves only its log line, and printed stays 0, so
        // this section alone causes no form feed.
        if (core::is_event_chart(core::record.chart_type)) {
            // The header is that of the first chart, while the page below it describes the second.
            page_header(first_slot);
            if (core::record.chart_type == core::kTransit) {
                print_transit_page(second_slot);
            } else {
                print_progressed_page(second_slot);
            }
            printed = 1;
        }
    }
    if (option_set(kPairAspects)) {
        if (ensure_aspect_matrix(first_slot, second_slot) == 0) return printed;
        log_printing(second_label, "aspects");
        print_pair_grids(header_slot, first_label, second_label, kAspectGrid);
        printed = 1;
    }
    if (option_set(kPairMidpoints)) {
        // When the aspects were printed just before, the matrix comes from the cache and only the
        // two charts are checked again.
        if (ensure_aspect_matrix(first_slot, second_slot) == 0) return printed;
        log_printing(second_label, "midpoints");
        print_pair_grids(header_slot, first_label, second_label, kMidpointGrid);
        printed = 1;
    }
    if (option_set(kTimeLines)) {
        if (ensure_aspect_matrix(first_slot, second_slot) == 0) return printed;
        log_printing(second_label, "time lines");
        // A comparison has no moving chart: its time lines are logged only.
        if (!comparative && core::is_composite(core::record, first_slot)) {
            print_no_moment(first_slot, "ASPECT TIME LINES");
            printed = 1;
        } else if (!comparative) {
            if (ensure_time_lines(first_slot) == 0) return printed;
            page_header(first_slot);
            print_time_lines_page(print_time_lines, second_label);
            printed = 1;
        }
    }
    if (option_set(kAspectDetail)) {
        if (ensure_aspect_detail(first_slot, second_slot) == 0) return printed;
        log_printing(second_label, "aspect detail");
        page_header(header_slot);
        print_aspect_detail_page(print_aspect_detail, second_label, first_label, second_label);
        printed = 1;
    }
    return printed;
}

int16_t print_years(int16_t natal_slot, const char* derived_label) {
    const int16_t years = core::record.years;
    // Checked before the loop because the year number indexes kYearSeparators. Natal pages already
    // printed still count in the caller.
    if (years < 1 || years > kMaxYears) {
        log_error("Years must be 1 to 5");
        return 0;
    }
    const int16_t derived_slot = core::other_slot(natal_slot);
    int16_t printed = 0;
    for (int16_t i = 0; i < years; ++i) {
        // The new year moves the derived chart's moment but not its slot number. Its moment_done
        // flag is therefore cleared so that the moment is worked out again, and the matrix is
        // dropped, as the cache would otherwise take last year's for this one.
        core::record.year_index = i;
        core::record.moment_done[derived_slot] = 0;
        drop_matrix_cache();
        log_status(kYearSeparators[i]);
        // A year that fails does not end the loop; the following years are still tried.
        if (print_pair(natal_slot, "NATAL", derived_slot, derived_label) != 0) printed = 1;
    }
    return printed;
}

bool print_report() {
    begin_print_output();
    drop_matrix_cache();
    // The cancel point is armed only while the catch below can receive PrintCancelled. Both ways
    // out disarm it, so that printer codes or lines sent by the caller afterwards cannot throw
    // past it.
    arm_cancel_point(true);
    try {
        if (print_chart_sections()) form_feed(1);
        arm_cancel_point(false);
        return true;
    } catch (const PrintCancelled&) {
        arm_cancel_point(false);
        log_status("Print cancelled by user");
        // Sent even when no page had been finished, as a cancel can leave one partly printed.
        form_feed(1);
        return false;
    }
}

}  // namespace print
