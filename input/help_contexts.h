// The help contexts of the input program: the topic of VORNEL.HLP that F2
// shows at each place. A screen sets its context with set_help_context and
// puts the caller's back when it ends.
#pragma once

#include <cstdint>

namespace input {

constexpr int16_t kHelpMainMenu = 1001;
constexpr int16_t kHelpColours = 1002;

// The chart form's fields.
constexpr int16_t kHelpClientName = 1003;
constexpr int16_t kHelpBirthDate = 1004;
constexpr int16_t kHelpBirthTime = 1005;
constexpr int16_t kHelpBirthAmPm = 1006;
constexpr int16_t kHelpBirthZone = 1007;
constexpr int16_t kHelpBirthPlace = 1008;
constexpr int16_t kHelpBirthLatitude = 1009;
constexpr int16_t kHelpBirthNorthSouth = 1010;
constexpr int16_t kHelpBirthLongitude = 1011;
constexpr int16_t kHelpBirthEastWest = 1012;

constexpr int16_t kHelpChartSelect = 1013;

// The settings fields; the event moment's have one set for the settings
// screen and one each for the transit and the progressed moment.
constexpr int16_t kHelpZodiac = 1014;
constexpr int16_t kHelpHouseSystem = 1015;
constexpr int16_t kHelpProgressionType = 1016;
constexpr int16_t kHelpYears = 1017;
constexpr int16_t kHelpEventDate = 1018;
constexpr int16_t kHelpEventTime = 1019;
constexpr int16_t kHelpEventAmPm = 1020;
constexpr int16_t kHelpEventZone = 1021;
constexpr int16_t kHelpTransitDate = 1022;
constexpr int16_t kHelpProgressedDate = 1023;
constexpr int16_t kHelpTransitTime = 1024;
constexpr int16_t kHelpProgressedTime = 1025;
constexpr int16_t kHelpTransitAmPm = 1026;
constexpr int16_t kHelpProgressedAmPm = 1027;
constexpr int16_t kHelpTransitZone = 1028;
constexpr int16_t kHelpProgressedZone = 1029;

// The city database browser and its entry fields.
constexpr int16_t kHelpCityBrowser = 1030;
constexpr int16_t kHelpCityPlace = 1031;
constexpr int16_t kHelpCityLatitude = 1032;
constexpr int16_t kHelpCityNorthSouth = 1033;
constexpr int16_t kHelpCityLongitude = 1034;
constexpr int16_t kHelpCityEastWest = 1035;

constexpr int16_t kHelpSaveEnvironment = 1036;
constexpr int16_t kHelpRecallEnvironment = 1037;
constexpr int16_t kHelpFileNamePrompt = 1038;
constexpr int16_t kHelpPrintOptions = 1039;
constexpr int16_t kHelpAtlas = 1040;

}  // namespace input
