#include "ephem/time_lines.h"

#include <algorithm>
#include <cmath>

#include "core/core_record.h"
#include "ephem/angles.h"
#include "ephem/aspect_orbs.h"
#include "ephem/aspects_midpoints.h"
#include "ephem/derived_points.h"
#include "ephem/ephemeris_choice.h"
#include "ephem/extra_points.h"
#include "ephem/moments.h"
#include "ephem/precise_ephemeris.h"
#include "ephem/running_calc.h"
#include "ephem/sect.h"

namespace ephem {

const int16_t kTimeLineMoverBodies[kTimeLineMovers] = {
    core::kSun,    core::kMars,    core::kJupiter, core::kSaturn,
    core::kUranus, core::kNeptune, core::kPluto,   core::kNorthNode,
};

namespace {

constexpr int kMaxDays = 366;
// Steps of the search for an exact hit; it stops far sooner once the body
// is within a hundredth of an arc-second of exact, or the hit within a
// tenth of a second of time.
constexpr int kRefineSteps = 40;
constexpr double kExactEnough = 3e-6;      // degrees
constexpr double kShortestBracket = 1e-6;  // days
constexpr double kHourLimit = 1000.0;

struct MoverPosition {
    double longitude;  // radians
    double travel;
};

double centuries_at(const TimeLineClock& clock, double x) {
    return centuries_of(clock.chart_day, clock.chart_hours + 24.0 * clock.rate * x);
}

MoverPosition mover_at(int16_t body, const TimeLineClock& clock, int16_t zodiac, double x) {
    core::BodyRecord bodies[core::kBodyLimit]{};
    precise_movers(centuries_at(clock, x), zodiac, &body, 1, bodies);
    return {bodies[body].longitude, bodies[body].travel};
}

// Longitudes of every mover at the start of each day, and one more for the
// moment the year ends.
struct DailyLongitudes {
    double of[kTimeLineMovers][kMaxDays + 1];
};

void sample_days(const TimeLineClock& clock, int16_t zodiac, int16_t days, DailyLongitudes& out) {
    for (int16_t x = 0; x <= days; ++x) {
        core::BodyRecord bodies[core::kBodyLimit]{};
        precise_movers(centuries_at(clock, x), zodiac, kTimeLineMoverBodies, kTimeLineMovers,
                       bodies);
        for (int m = 0; m < kTimeLineMovers; ++m)
            out.of[m][x] = bodies[kTimeLineMoverBodies[m]].longitude;
    }
}

// The signed separations, in degrees, at which an aspect kind is exact:
// those where the aspect test finds it with orb 0.
struct ExactSeparations {
    double of[5];
    int count;
};

ExactSeparations exact_separations(int16_t harmonic) {
    ExactSeparations s{{}, 0};
    if (harmonic == 0) return s;
    s.of[s.count++] = 0.0;
    if (harmonic < 0) return s;
    for (double multiple : {360.0, 720.0}) {
        const double angle = multiple / harmonic;
        if (angle > 180.0) continue;
        s.of[s.count++] = angle;
        if (angle < 180.0) s.of[s.count++] = -angle;
    }
    return s;
}

// v brought into -180 .. 180.
double wrapped(double degrees) {
    return degrees - 360.0 * std::floor((degrees + 180.0) / 360.0);
}

struct Pair {
    const ChartSettings* settings;
    const TimeLineClock* clock;
    int16_t zodiac;
    int16_t mover;
    int16_t natal;
    double natal_longitude;  // radians
};

double distance_from_exact(const Pair& p, double mover_longitude, double separation) {
    return wrapped(rad_to_deg(mover_longitude - p.natal_longitude) - separation);
}

// The hit found between day a and the next, where the distance from exact
// goes from fa to fb: false position with the Illinois halving, down to a
// second of time for the fast bodies and a minute near a station.
ExactHit refine_hit(const Pair& p, double separation, double a, double fa, double fb,
                    const TimeLineYear& year) {
    double b = a + 1.0;
    double x = a;
    MoverPosition at{};
    int side = 0;
    for (int step = 0; step < kRefineSteps; ++step) {
        x = fb != fa ? (a * fb - b * fa) / (fb - fa) : (a + b) / 2.0;
        at = mover_at(p.mover, *p.clock, p.zodiac, x);
        const double fx = distance_from_exact(p, at.longitude, separation);
        if (std::fabs(fx) < kExactEnough || b - a < kShortestBracket) break;
        if ((fx >= 0.0) == (fb >= 0.0)) {
            b = x;
            fb = fx;
            if (side == -1) fa /= 2.0;
            side = -1;
        } else {
            a = x;
            fa = fx;
            if (side == 1) fb /= 2.0;
            side = 1;
        }
    }
    const long long hours = std::llround(year.clock.start_hours + 24.0 * x);
    const long long whole_days = hours >= 0 ? hours / 24 : -((23 - hours) / 24);
    ExactHit hit;
    hit.day_number = static_cast<int32_t>(year.clock.start_day_number + whole_days);
    hit.hour = static_cast<int16_t>(hours - 24 * whole_days);
    hit.day = static_cast<int16_t>(std::clamp(static_cast<int>(std::floor(x)), 0, year.days - 1));
    hit.retrograde = at.travel < 0.0;
    return hit;
}

// Each hit between day x and the next, of each exact separation in turn.
template <typename OnHit>
void hits_on_day(const Pair& p, const ExactSeparations& exact, const double* daily, int16_t x,
                 const TimeLineYear& year, OnHit on_hit) {
    for (int e = 0; e < exact.count; ++e) {
        const double g0 = distance_from_exact(p, daily[x], exact.of[e]);
        const double g1 = distance_from_exact(p, daily[x + 1], exact.of[e]);
        // A jump across the far side of the circle is no hit.
        if (std::fabs(g0) >= 90.0 || std::fabs(g1) >= 90.0) continue;
        if ((g0 >= 0.0) == (g1 >= 0.0)) continue;
        on_hit(refine_hit(p, exact.of[e], x, g0, g1, year));
    }
}

bool earlier(const ExactHit& a, const ExactHit& b) {
    return a.day_number != b.day_number ? a.day_number < b.day_number : a.hour < b.hour;
}

void add_hits(const Pair& p, const double* daily, TimeLine& line, const TimeLineYear& year) {
    const ExactSeparations exact = exact_separations(p.settings->aspect_kinds[line.kind].harmonic);
    for (int16_t x = line.first_day; x <= line.last_day; ++x) {
        hits_on_day(p, exact, daily, x, year, [&](const ExactHit& hit) {
            if (line.hit_count < kMaxExactHits) line.hits[line.hit_count++] = hit;
        });
    }
    std::sort(line.hits, line.hits + line.hit_count, earlier);
}

// Each run of days on which the aspect test finds the same kind is a line.
void lines_of_pair(const Pair& p, const double* daily, TimeLineYear& year) {
    core::BodyRecord mover{};
    core::BodyRecord natal{};
    natal.longitude = p.natal_longitude;
    int16_t previous = -1;
    for (int16_t x = 0; x <= year.days; ++x) {
        int16_t kind = -1;
        if (x < year.days) {
            mover.longitude = daily[x];
            AspectCell cell{};
            find_aspect(*p.settings, mover, natal, cell);
            kind = cell.kind;
        }
        if (kind != previous && previous >= 0) {
            TimeLine& line = year.lines.back();
            line.last_day = static_cast<int16_t>(x - 1);
            add_hits(p, daily, line, year);
        }
        if (kind != previous && kind >= 0) {
            TimeLine line{};
            line.mover = p.mover;
            line.natal = p.natal;
            line.kind = kind;
            line.first_day = x;
            year.lines.push_back(line);
        }
        previous = kind;
    }
}

int mover_rank(int16_t body) {
    for (int m = 0; m < kTimeLineMovers; ++m)
        if (kTimeLineMoverBodies[m] == body) return m;
    return kTimeLineMovers;
}

}  // namespace

void set_time_line_calendar(int16_t year, int16_t month, int16_t day, TimeLineYear& out) {
    const int16_t first = std::clamp<int16_t>(month, 1, 12);
    const int32_t start = day_number_of(year, first, day);
    for (int i = 0; i <= kTimeLineMonths; ++i) {
        const int months = first - 1 + i;
        const int32_t at = day_number_of(static_cast<int16_t>(year + months / 12),
                                         static_cast<int16_t>(months % 12 + 1), day);
        out.month_start[i] = static_cast<int16_t>(at - start);
    }
    out.days = out.month_start[kTimeLineMonths];
    out.first_month = first;
}

void find_time_lines(const ChartSettings& settings, const core::BodyRecord* natal,
                     TimeLineYear& out) {
    const int16_t zodiac = settings.zodiac;
    out.lines.clear();
    out.days = std::clamp<int16_t>(out.days, 1, kMaxDays);
    DailyLongitudes daily;
    sample_days(out.clock, zodiac, out.days, daily);
    const int16_t natal_count = bounded_body_count(settings);
    for (int m = 0; m < kTimeLineMovers; ++m) {
        for (int16_t n = 0; n < natal_count; ++n) {
            if (left_out(natal[n])) continue;
            const Pair pair{&settings, &out.clock,        zodiac, kTimeLineMoverBodies[m],
                            n,         natal[n].longitude};
            lines_of_pair(pair, daily.of[m], out);
        }
    }
    std::stable_sort(out.lines.begin(), out.lines.end(), [](const TimeLine& a, const TimeLine& b) {
        const int ra = mover_rank(a.mover);
        const int rb = mover_rank(b.mover);
        return ra != rb ? ra < rb : a.first_day < b.first_day;
    });
}

bool next_exact_hit(const ChartSettings& settings, int16_t mover, double natal_longitude,
                    int16_t kind, const TimeLineYear& year, ExactHit& hit) {
    const int16_t days = std::clamp<int16_t>(year.days, 1, kMaxDays);
    const Pair pair{&settings, &year.clock, settings.zodiac, mover, -1, natal_longitude};
    const ExactSeparations exact = exact_separations(settings.aspect_kinds[kind].harmonic);
    double daily[kMaxDays + 1];
    for (int16_t x = 0; x <= days; ++x)
        daily[x] = mover_at(mover, year.clock, settings.zodiac, x).longitude;
    core::BodyRecord moving{};
    core::BodyRecord natal{};
    natal.longitude = natal_longitude;
    for (int16_t x = 0; x < days; ++x) {
        // Only the days the aspect test finds this kind, as on a time line.
        moving.longitude = daily[x];
        AspectCell cell{};
        find_aspect(settings, moving, natal, cell);
        if (cell.kind != kind) continue;
        bool found = false;
        hits_on_day(pair, exact, daily, x, year, [&](const ExactHit& on_day) {
            if (!found || earlier(on_day, hit)) hit = on_day;
            found = true;
        });
        if (found) return true;
    }
    return false;
}

void time_line_natal_bodies(const ChartSpec& made_of, const ChartResult& chart,
                            core::BodyRecord* out) {
    core::ChartMoment moment = chart.natal.moment;
    precise_moment(moment, made_of.input.longitude, made_of.settings.zodiac);
    precise_angles(moment, out);
    precise_bodies(moment, out);
    calc_extra_points(ephemeris_theory(core::kPreciseEphemeris), made_of.settings, moment, out);
    // By sect, the chart's own sect: the Sun's house as the chart placed it.
    calc_fortune(out, made_of.settings.fortune_mode == core::kFortuneBySect &&
                          is_night_chart(chart.natal.bodies[core::kSun], moment));
}

bool time_line_year(const ChartSpec& made_of, const ChartResult& chart, TimeLineYear& out) {
    if (!time_line_clock(made_of, chart, out)) return false;
    core::BodyRecord natal_bodies[core::kBodySlots]{};
    time_line_natal_bodies(made_of, chart, natal_bodies);
    find_time_lines(with_orbs(made_of.settings,
                              orb_column(made_of.settings.orb_mode, made_of.chart_type, false)),
                    natal_bodies, out);
    return true;
}

bool time_line_clock(const ChartSpec& made_of, const ChartResult& chart, TimeLineYear& out) {
    if (!core::is_event_chart(made_of.chart_type)) return false;
    const core::ChartMoment& natal = chart.natal.moment;
    const core::ChartMoment& derived = chart.derived.moment;
    // Hours far beyond a day are a damaged moment: no clock can be set by it.
    for (double hours : {derived.gmt_hours, natal.gmt_hours})
        if (!(std::fabs(hours) <= kHourLimit)) abort_calculation();
    const CalendarDate& date = made_of.event_date;
    set_time_line_calendar(date.year, date.month, date.day, out);
    if (made_of.chart_type == core::kTransit) {
        out.clock = {derived.day_number, derived.gmt_hours, derived.day_number, derived.gmt_hours,
                     1.0};
    } else {
        // A day of the chart for each year of life, from the birth's own hour.
        const int32_t event_day =
            day_number_of(date.year, std::clamp<int16_t>(date.month, 1, 12), date.day);
        out.clock = {event_day, natal.gmt_hours, derived.day_number, derived.gmt_hours,
                     1.0 / made_of.settings.progression_year_days};
    }
    return true;
}

}  // namespace ephem
