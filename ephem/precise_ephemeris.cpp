#include "ephem/precise_ephemeris.h"

#include <swephexp.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/chart_settings.h"
#include "ephem/angles.h"
#include "ephem/ayanamsas.h"
#include "ephem/ecliptic_point.h"
#include "ephem/error_log.h"
#include "ephem/house_systems.h"
#include "ephem/moments.h"
#include "ephem/running_calc.h"

namespace ephem {

namespace {

// Debian's swe-basic-data and swe-standard-data install their files here.
constexpr const char* kDebianDataPath = "/usr/share/libswe/ephe/";
// Longer paths than this are the library's own limit, less its file name.
constexpr std::size_t kLongestDataPath = 200;

// The library is trusted with moments from 1 January 1000 to 1 January 3000;
// every chart the input accepts lies well inside.
constexpr double kFirstJulianDay = 2086302.5;
constexpr double kLastJulianDay = 2816787.5;
// Chiron's asteroid file and its years, 1 January 1800 to 1 January 2400.
constexpr const char* kChironFile = "seas_18.se1";
constexpr double kFirstChironDay = 2378496.5;
constexpr double kEndChironDay = 2597641.5;
// Julian centuries count from this Julian day.
constexpr double kCenturiesEpoch = 2415020.0;
// Obliquities of any epoch lie far inside these bounds (radians).
constexpr double kLeastObliquity = 0.35;
constexpr double kGreatestObliquity = 0.48;

constexpr int32 kSourceFlags = SEFLG_JPLEPH | SEFLG_SWIEPH | SEFLG_MOSEPH;

// Library house-system letters by house_system: Koch, Placidus, Equal,
// Whole Sign, Porphyry, Regiomontanus, Campanus, Alcabitius, Topocentric,
// Meridian.
constexpr int kSystemLetters[] = {'K', 'P', 'E', 'W', 'O', 'R', 'C', 'B', 'T', 'X'};
constexpr int16_t kSystemCount = sizeof kSystemLetters / sizeof kSystemLetters[0];
static_assert(kSystemCount == core::kHouseSystemCount);

struct LibraryPlanet {
    int16_t body;
    int32 planet;
};
// The Sun first: where its data file is missing, the planets' is too.
constexpr LibraryPlanet kPlanets[] = {
    {core::kSun, SE_SUN},       {core::kMercury, SE_MERCURY}, {core::kVenus, SE_VENUS},
    {core::kMars, SE_MARS},     {core::kJupiter, SE_JUPITER}, {core::kSaturn, SE_SATURN},
    {core::kUranus, SE_URANUS}, {core::kNeptune, SE_NEPTUNE}, {core::kPluto, SE_PLUTO},
};

// The library keeps its settings for each thread: each thread opens it.
thread_local bool opened = false;

void open_library() {
    if (opened) return;
    const char* path = std::getenv("VORNEL_EPHE_PATH");
    const bool usable = path != nullptr && *path != '\0' && std::strlen(path) <= kLongestDataPath;
    swe_set_ephe_path(usable ? path : kDebianDataPath);
    opened = true;
}

// A damaged record can hold any moment; the library gets only sound ones.
void check_moment(const core::ChartMoment& moment) {
    const double day = moment_julian_day(moment);
    const bool sound =
        day >= kFirstJulianDay && day <= kLastJulianDay &&
        std::fabs(moment.latitude) <= kHalfPi + kHalfArcSecond &&
        std::isfinite(moment.sidereal_time) && std::isfinite(moment.sidereal_offset) &&
        moment.obliquity >= kLeastObliquity && moment.obliquity <= kGreatestObliquity;
    if (!sound) report_calc_error("MOMENT OUTSIDE THE PRECISE EPHEMERIS");
}

double with_offset(double degrees, double offset) {
    return normalize_radians(deg_to_rad(degrees) + offset);
}

// Position and daily motion of a planet; answers the data source the
// library used, which the planets after it are asked for straight away.
int32 planet_position(double day, int32 planet, int32 source, int32 flags, double (&x)[6]) {
    char error[AS_MAXCH] = "";
    const int32 used = swe_calc_ut(day, planet, source | flags, x, error);
    if (used < 0) report_calc_error(error);
    return used & kSourceFlags;
}

void store_body(const double (&x)[6], double offset, bool travels, core::BodyRecord& body) {
    body.longitude = with_offset(x[0], offset);
    body.latitude = deg_to_rad(x[1]);
    body.travel = travels ? deg_to_rad(x[3]) : 0.0;
}

// The library's houses of the moment's sidereal time: cusps[1..12] and the angles.
struct LibraryHouses {
    double cusps[13];
    double angles[10];
    int result;
};

LibraryHouses library_houses(const core::ChartMoment& moment, int letter) {
    check_moment(moment);
    LibraryHouses houses{};
    houses.result =
        swe_houses_armc(rad_to_deg(moment.sidereal_time), rad_to_deg(moment.latitude),
                        rad_to_deg(moment.obliquity), letter, houses.cusps, houses.angles);
    return houses;
}

void store_angles(const LibraryHouses& houses, double offset, core::BodyRecord* bodies) {
    set_ecliptic_point(bodies[core::kAscendant], with_offset(houses.angles[SE_ASC], offset));
    set_ecliptic_point(bodies[core::kMidheaven], with_offset(houses.angles[SE_MC], offset));
    set_ecliptic_point(bodies[core::kVertex], with_offset(houses.angles[SE_VERTEX], offset));
    set_ecliptic_point(bodies[core::kEastPoint], with_offset(houses.angles[SE_EQUASC], offset));
}

// The library's sidereal modes by ayanamsa: Fagan/Bradley, Lahiri, Raman,
// Krishnamurti.
constexpr int32 kSiderealModes[] = {SE_SIDM_FAGAN_BRADLEY, SE_SIDM_LAHIRI, SE_SIDM_RAMAN,
                                    SE_SIDM_KRISHNAMURTI};
static_assert(sizeof kSiderealModes / sizeof kSiderealModes[0] == core::kAyanamsaCount);

// Minus the ayanamsa for the sidereal zodiac (ayanamsas.h), 0 for the tropical.
double sidereal_offset_at(double day, int16_t zodiac) {
    if (zodiac == 0) return 0.0;
    swe_set_sid_mode(kSiderealModes[ayanamsa_of_zodiac(zodiac)], 0.0, 0.0);
    char error[AS_MAXCH] = "";
    double ayanamsa = 0.0;
    if (swe_get_ayanamsa_ex_ut(day, SEFLG_SIDEREAL, &ayanamsa, error) < 0) report_calc_error(error);
    return normalize_radians(-deg_to_rad(ayanamsa));
}

}  // namespace

void close_precise_library() {
    swe_close();
    opened = false;
}

double moment_julian_day(const core::ChartMoment& moment) {
    return (moment.day_number - 0.5) + moment.gmt_hours / 24.0;
}

void precise_moment(core::ChartMoment& moment, int16_t west_longitude_minutes, int16_t zodiac) {
    check_moment(moment);
    open_library();
    const double day = moment_julian_day(moment);
    char error[AS_MAXCH] = "";
    // True obliquity, mean obliquity, nutation in longitude and in obliquity.
    double nutation[6];
    if (swe_calc_ut(day, SE_ECL_NUT, 0, nutation, error) < 0) report_calc_error(error);
    const double greenwich = swe_sidtime0(day, nutation[0], nutation[2]) * 15.0;
    moment.sidereal_time =
        normalize_radians(deg_to_rad(greenwich) - deg_to_rad(west_longitude_minutes / 60.0));
    moment.obliquity = deg_to_rad(nutation[0]);
    double node[6];
    if (swe_calc_ut(day, SE_MEAN_NODE, 0, node, error) < 0) report_calc_error(error);
    moment.lunar_node = normalize_radians(deg_to_rad(node[0]));
    moment.sidereal_offset = sidereal_offset_at(day, zodiac);
}

void precise_angles(const core::ChartMoment& moment, core::BodyRecord* bodies) {
    store_angles(library_houses(moment, 'E'), moment.sidereal_offset, bodies);
}

void precise_horizon_angles(const core::ChartMoment& moment, core::BodyRecord* bodies) {
    const LibraryHouses houses = library_houses(moment, 'E');
    const double offset = moment.sidereal_offset;
    set_ecliptic_point(bodies[core::kAscendant], with_offset(houses.angles[SE_ASC], offset));
    set_ecliptic_point(bodies[core::kVertex], with_offset(houses.angles[SE_VERTEX], offset));
    set_ecliptic_point(bodies[core::kEastPoint], with_offset(houses.angles[SE_EQUASC], offset));
}

int16_t precise_house_cusps(const core::ChartMoment& moment, double* cusps,
                            core::BodyRecord* bodies, int16_t system) {
    if (system < 0 || system >= kSystemCount) {
        precise_angles(moment, bodies);
        return -1;
    }
    const LibraryHouses houses = library_houses(moment, kSystemLetters[system]);
    store_angles(houses, moment.sidereal_offset, bodies);
    for (int j = 0; j < core::kCuspCount; ++j)
        cusps[j] = with_offset(houses.cusps[j + 1], moment.sidereal_offset);
    // The library's whole signs are the tropical zodiac's; a sidereal chart's
    // begin at the sign of its own Ascendant.
    if (system == kWholeSign) whole_sign_cusps(bodies[core::kAscendant].longitude, cusps);
    for (int j = 0; j < core::kCuspCount; ++j) calc_progress_step();
    return houses.result < 0 ? 1 : 0;
}

void precise_bodies(const core::ChartMoment& moment, core::BodyRecord* bodies) {
    check_moment(moment);
    open_library();
    const double day = moment_julian_day(moment);
    const double offset = moment.sidereal_offset;
    double x[6];
    int32 source = SEFLG_SWIEPH;
    for (const LibraryPlanet& planet : kPlanets) {
        source = planet_position(day, planet.planet, source, SEFLG_SPEED, x);
        store_body(x, offset, true, bodies[planet.body]);
        calc_progress_step();
    }
    // The Moon has a data file of its own; its travel is not kept.
    planet_position(day, SE_MOON, SEFLG_SWIEPH, 0, x);
    store_body(x, offset, false, bodies[core::kMoon]);
    set_ecliptic_point(bodies[core::kNorthNode], normalize_radians(moment.lunar_node + offset));
    set_ecliptic_point(bodies[core::kSouthNode],
                       normalize_radians(moment.lunar_node + offset + kPi));
    calc_progress_step();
}

double precise_true_node(const core::ChartMoment& moment) {
    check_moment(moment);
    open_library();
    double x[6];
    planet_position(moment_julian_day(moment), SE_TRUE_NODE, 0, 0, x);
    return normalize_radians(deg_to_rad(x[0]));
}

double precise_moon_motion(const core::ChartMoment& moment) {
    check_moment(moment);
    open_library();
    double x[6];
    planet_position(moment_julian_day(moment), SE_MOON, SEFLG_SWIEPH, SEFLG_SPEED, x);
    return deg_to_rad(x[3]);
}

void precise_mean_apogee(const core::ChartMoment& moment, core::BodyRecord& body) {
    check_moment(moment);
    open_library();
    double x[6];
    planet_position(moment_julian_day(moment), SE_MEAN_APOG, 0, SEFLG_SPEED, x);
    store_body(x, moment.sidereal_offset, true, body);
}

void library_chiron(const core::ChartMoment& moment, core::BodyRecord& body) {
    check_moment(moment);
    open_library();
    body = {};
    const double day = moment_julian_day(moment);
    bool outside = day < kFirstChironDay || day >= kEndChironDay;
    if (!outside) {
        double x[6];
        char error[AS_MAXCH] = "";
        if (swe_calc_ut(day, SE_CHIRON, SEFLG_SWIEPH | SEFLG_SPEED, x, error) >= 0) {
            store_body(x, moment.sidereal_offset, true, body);
            return;
        }
        // Within the years, the file's first and last hours send the
        // library to the next file, which it names.
        outside = std::strstr(error, kChironFile) == nullptr;
    }
    body.house = core::kNoHouse;
    body.flags = outside ? core::kFlagLeftOut | core::kFlagOutsideYears : core::kFlagLeftOut;
}

void precise_movers(double centuries, int16_t zodiac, const int16_t* list, int count,
                    core::BodyRecord* out) {
    const double day = kCenturiesEpoch + centuries * kDaysPerCentury;
    if (!(day >= kFirstJulianDay && day <= kLastJulianDay))
        report_calc_error("MOMENT OUTSIDE THE PRECISE EPHEMERIS");
    open_library();
    const double offset = sidereal_offset_at(day, zodiac);
    double x[6];
    for (int k = 0; k < count; ++k) {
        if (list[k] == core::kNorthNode) {
            planet_position(day, SE_MEAN_NODE, 0, 0, x);
            set_ecliptic_point(out[core::kNorthNode], with_offset(x[0], offset));
            continue;
        }
        if (list[k] == core::kMoon) {
            planet_position(day, SE_MOON, SEFLG_SWIEPH, SEFLG_SPEED, x);
            store_body(x, offset, true, out[core::kMoon]);
            continue;
        }
        for (const LibraryPlanet& planet : kPlanets) {
            if (planet.body != list[k]) continue;
            planet_position(day, planet.planet, SEFLG_SWIEPH, SEFLG_SPEED, x);
            store_body(x, offset, true, out[planet.body]);
        }
    }
}

}  // namespace ephem
