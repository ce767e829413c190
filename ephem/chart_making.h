// Charts made from the charts of the record: the solar and lunar returns of
// a chart, the Davison and composite charts of chart A and chart B, and a
// chart relocated to another place. Each is put into a slot of the record
// as an ordinary chart (chart_made_by says how it was made), calculated as
// the record's settings say; the chart type is the caller's to choose.
#pragma once

#include <cstdint>
#include <string>

#include "core/core_record.h"
#include "ephem/moments.h"

namespace ephem {

// The place a chart is made for, and the zone its clock is read in: the
// zone named, else the atlas zone, else that of the nearest atlas place
// within 100 km, else Greenwich time.
struct MakingPlace {
    char place[40];      // as a chart keeps it
    int16_t latitude;    // minutes of arc, north positive
    int16_t longitude;   // minutes of arc, west positive
    int16_t atlas_zone;  // index into the atlas's zones, 0 none
    std::string zone;    // a zone database name, "" none
};

struct MakingRequest {
    core::ChartMaking kind;
    int16_t source;     // the chart a return or relocation is made of
    int16_t year;       // a solar return: the one nearest the birthday of this year
    CalendarDate from;  // a lunar return: the first on or after this day
    bool place_given;   // false: the source chart's own place (a relocation needs one)
    MakingPlace place;
};

// What the message line is to say: what was made, or why nothing was.
struct MakingOutcome {
    bool made;
    std::string text;
};

// Distance within which an atlas place lends a point its zone.
constexpr double kNearPlaceKilometres = 100.0;

// Makes the chart into slot target. The charts it is made from are read
// first, so target may be one of them. Its name is cut to the name field:
// "SR 2027 <name>", "LR 03/2027 <name>", "Davison <A>/<B>", "Composite
// <A>/<B>", "<name> in <place>".
MakingOutcome make_chart(const MakingRequest& request, int16_t target);

}  // namespace ephem
