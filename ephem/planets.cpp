#include "ephem/planets.h"

#include <array>
#include <cmath>

#include "ephem/angles.h"
#include "ephem/error_log.h"
#include "ephem/math_layer.h"
#include "ephem/planet_tables.h"
#include "ephem/running_calc.h"
#include "ephem/series_trig.h"

namespace ephem {

namespace {

constexpr double kGaussianConstant = 0.01720209;  // as stored, to eight decimals
constexpr double kLightDaysPerAu = 0.0057683;
constexpr double kKeplerTolerance = 1e-15;
// Far beyond the few dozen passes any eccentricity below one needs; only
// elements from a damaged moment get here.
constexpr int kKeplerPassLimit = 1000;

double angle_of(const double (&polynomial)[3], double t, double t2) {
    return deg_to_rad(normalize_degrees((polynomial[1] * t + polynomial[2] * t2) + polynomial[0]));
}

// Newton's steps near the root of E - e sin E = M, for an orbit (0 <= e < 1).
// A step this small leaves an error of about its square, far below a bit of
// the result: the equation's own pass then settles it.
constexpr int kNewtonSteps = 8;
constexpr double kNewtonSettled = 1e-8;

struct KeplerEquation {
    double mean_anomaly;
    double e;
};

KeplerEquation kepler_equation(int16_t index, double t, double t2) {
    const OrbitalElements& el = kOrbitalElements[index];
    return {angle_of(el.mean_anomaly, t, t2), el.eccentricity[1] * t + el.eccentricity[0]};
}

bool newton_applies(const KeplerEquation& k) {
    return k.e >= 0.0 && k.e < 1.0 && std::isfinite(k.mean_anomaly);
}

// One step from anomaly; true when it was small enough to end the steps.
bool newton_step(const KeplerEquation& k, double& anomaly) {
    double cosine, sine;
    series_cos_sin(anomaly, cosine, sine);
    const double next = anomaly - (anomaly - k.e * sine - k.mean_anomaly) / (1.0 - k.e * cosine);
    const bool settled = std::fabs(next - anomaly) <= kNewtonSettled;
    anomaly = next;
    return settled;
}

double newton_start(const KeplerEquation& k) {
    double anomaly = k.mean_anomaly;
    if (!newton_applies(k)) return anomaly;
    for (int step = 0; step < kNewtonSteps; ++step)
        if (newton_step(k, anomaly)) break;
    return anomaly;
}

// Newton's roots of every orbit, step by step side by side: each orbit's
// steps wait on one another, the orbits' do not, so together they overlap.
// An orbit whose steps leave the series' range, where the library's routines
// may report errors, is marked unsolved and solved on its own in its turn,
// which reports them in the order of the orbits.
struct NewtonRoots {
    double anomaly[kOrbitCount];
    bool solved[kOrbitCount];
};

NewtonRoots newton_roots(const KeplerEquation (&equations)[kOrbitCount]) {
    NewtonRoots roots;
    bool stepping[kOrbitCount];
    for (int i = 0; i < kOrbitCount; ++i) {
        roots.anomaly[i] = equations[i].mean_anomaly;
        roots.solved[i] = true;
        stepping[i] = newton_applies(equations[i]);
    }
    for (int step = 0; step < kNewtonSteps; ++step) {
        for (int i = 0; i < kOrbitCount; ++i) {
            if (!stepping[i]) continue;
            if (!(std::fabs(roots.anomaly[i]) < kSeriesTrigLimit)) {
                roots.solved[i] = stepping[i] = false;
                continue;
            }
            stepping[i] = !newton_step(equations[i], roots.anomaly[i]);
        }
    }
    return roots;
}

// The equation's own iteration E = e sin E + M settles the result; started
// from Newton's root it needs a pass or two instead of dozens.
double eccentric_anomaly(const KeplerEquation& k, double newton_root) {
    double anomaly = newton_root;
    for (int pass = 0; pass < kKeplerPassLimit; ++pass) {
        const double previous = anomaly;
        anomaly = k.e * math_sin(anomaly) + k.mean_anomaly;
        if (std::fabs(anomaly - previous) <= kKeplerTolerance) return anomaly;
    }
    report_calc_error("KEPLER EQUATION DOES NOT CONVERGE");
}

// a^1.5 of each orbit's fixed semi-major axis, a table made at its first use.
double semi_major_axis_to_3_2(int16_t index) {
    static const std::array<double, kOrbitCount> powers = [] {
        std::array<double, kOrbitCount> table{};
        for (int i = 0; i < kOrbitCount; ++i)
            table[i] = math_pow(kOrbitalElements[i].semi_major_axis, 1.5);
        return table;
    }();
    return powers[index];
}

OrbitState seen_from(const OrbitState& earth, const OrbitState& s) {
    return {s.vx - earth.vx, s.vy - earth.vy, s.vz - earth.vz,
            s.x - earth.x,   s.y - earth.y,   s.z - earth.z};
}

OrbitState state_from_root(int16_t index, double t, double t2, const KeplerEquation& k,
                           double newton_root) {
    const OrbitalElements& el = kOrbitalElements[index];
    const double e = k.e;
    const double a = el.semi_major_axis;
    const double anomaly = eccentric_anomaly(k, newton_root);
    double cos_anomaly, sin_anomaly;
    math_cos_sin(anomaly, cos_anomaly, sin_anomaly);
    const double rate =
        kGaussianConstant / ((1.0 - e * cos_anomaly) * semi_major_axis_to_3_2(index));
    const double perihelion = angle_of(el.perihelion, t, t2);
    const double node = angle_of(el.node, t, t2);
    const double inclination =
        deg_to_rad(normalize_degrees(el.inclination[1] * t + el.inclination[0]));
    const double minor_axis_factor = math_pow(1.0 - e * e, 0.5);

    OrbitState s;
    const OrbitRotation rotation = orbit_rotation(perihelion, node, inclination);
    const double vel_x = -(a * rate) * sin_anomaly;
    const double vel_y = cos_anomaly * minor_axis_factor * a * rate;
    orbit_to_ecliptic(vel_x, vel_y, rotation, s.vx, s.vy, s.vz);
    const double pos_x = (cos_anomaly - e) * a;
    const double pos_y = sin_anomaly * minor_axis_factor * a;
    orbit_to_ecliptic(pos_x, pos_y, rotation, s.x, s.y, s.z);
    outer_perturbations(index, t, t2, s.x, s.y, s.z);
    return s;
}

}  // namespace

OrbitState orbit_state(int16_t index, double t, double t2) {
    const KeplerEquation k = kepler_equation(index, t, t2);
    return state_from_root(index, t, t2, k, newton_start(k));
}

OrbitRotation orbit_rotation(double perihelion, double node, double inclination) {
    OrbitRotation rotation;
    math_cos_sin(perihelion, rotation.cos_perihelion, rotation.sin_perihelion);
    math_cos_sin(inclination, rotation.cos_inclination, rotation.sin_inclination);
    math_cos_sin(node, rotation.cos_node, rotation.sin_node);
    return rotation;
}

// Each turn is a plane rotation. The vector meets the inclination's turn with
// the zero substitute as its height above the plane, as the turn through
// polar coordinates gives it, so that a body in the ecliptic keeps that trace
// of latitude.
void orbit_to_ecliptic(double orbit_x, double orbit_y, const OrbitRotation& rotation, double& x,
                       double& y, double& z) {
    const double x1 = orbit_x * rotation.cos_perihelion - orbit_y * rotation.sin_perihelion;
    const double y1 = orbit_x * rotation.sin_perihelion + orbit_y * rotation.cos_perihelion;
    const double y2 = y1 * rotation.cos_inclination - kZeroNudge * rotation.sin_inclination;
    z = y1 * rotation.sin_inclination + kZeroNudge * rotation.cos_inclination;
    x = x1 * rotation.cos_node - y2 * rotation.sin_node;
    y = x1 * rotation.sin_node + y2 * rotation.cos_node;
}

double correction_value(int16_t index, int component, double t, double t2) {
    if (index < kFirstCorrectedOrbit || index >= kOrbitCount) return 0.0;
    const BodyCorrections& body = kOuterCorrections[index - kFirstCorrectedOrbit];
    if (component < 0 || component >= body.component_count) return 0.0;
    const CorrectionComponent& c = body.components[component];
    double periodic = 0.0;
    for (int k = 0; k < c.term_count; ++k) {
        const PeriodicTerm& term = c.terms[k];
        periodic += term.amplitude * series_cosine_of_degrees(term.rate * t + term.phase);
    }
    return (c.c2 * t2 + c.c1 * t) + c.c0 + periodic;
}

void outer_perturbations(int16_t index, double t, double t2, double& x, double& y, double& z) {
    if (index < kFirstCorrectedOrbit || index >= kOrbitCount) return;
    x += correction_value(index, 1, t, t2);
    y += correction_value(index, 0, t, t2);
    z += correction_value(index, 2, t, t2);
}

void geocentric_lon_lat(double x, double y, double z, double shift, double& longitude,
                        double& latitude) {
    double in_plane;
    rect_to_polar(x, y, in_plane, longitude);
    longitude += shift;
    double distance;
    rect_to_polar(in_plane, z, distance, latitude);
}

void body_from_state(const OrbitState& s, bool is_sun, double sidereal_offset,
                     core::BodyRecord& body) {
    const double travel = (s.x * s.vy - s.y * s.vx) / (s.x * s.x + s.y * s.y);
    const double distance = math_sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
    // The body is seen where it stood one light time ago.
    const double shift = deg_to_rad(distance * kLightDaysPerAu) * travel;
    double longitude, latitude;
    geocentric_lon_lat(s.x, s.y, s.z, shift, longitude, latitude);
    if (is_sun) longitude += kPi;
    body.longitude = normalize_radians(sidereal_offset + longitude);
    latitude = normalize_radians(latitude);
    if (latitude > kPi) latitude -= kPi * 2.0;
    body.latitude = latitude;
    body.travel = travel;
}

void calc_planets(const core::ChartMoment& moment, core::BodyRecord* bodies) {
    const double t = moment.centuries;
    const double t2 = t * t;
    KeplerEquation equations[kOrbitCount];
    for (int16_t i = 0; i < kOrbitCount; ++i) equations[i] = kepler_equation(i, t, t2);
    const NewtonRoots roots = newton_roots(equations);
    OrbitState earth{};
    for (int16_t i = 0; i < kOrbitCount; ++i) {
        planet_marks(i, kMarkOrbit);
        const KeplerEquation& k = equations[i];
        OrbitState s =
            state_from_root(i, t, t2, k, roots.solved[i] ? roots.anomaly[i] : newton_start(k));
        planet_marks(i, kMarkOrbitDone);
        if (i == 0) {
            earth = s;
        } else {
            s = seen_from(earth, s);
        }
        body_from_state(s, i == 0, moment.sidereal_offset, bodies[i]);
        calc_progress_step();
    }
}

}  // namespace ephem
