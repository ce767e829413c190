#include "ephem/planets.h"

#include <cmath>

#include "ephem/angles.h"
#include "ephem/error_log.h"
#include "ephem/math_layer.h"
#include "ephem/planet_tables.h"
#include "ephem/stage_abort.h"

namespace {

constexpr double kGaussianConstant = 0.01720209;  // as stored, to eight decimals
constexpr double kLightDaysPerAu = 0.0057683;
constexpr double kKeplerTolerance = 1e-15;
// Far beyond the few dozen passes any eccentricity below one needs; only
// elements from a damaged moment get here.
constexpr int kKeplerPassLimit = 1000;

double eccentric_anomaly(double mean_anomaly, double e) {
    double anomaly = mean_anomaly;
    for (int pass = 0; pass < kKeplerPassLimit; ++pass) {
        const double previous = anomaly;
        anomaly = e * math_sin(anomaly) + mean_anomaly;
        if (std::fabs(anomaly - previous) <= kKeplerTolerance) return anomaly;
    }
    report_calc_error("KEPLER EQUATION DOES NOT CONVERGE");
}

double angle_of(const double (&polynomial)[3], double t, double t2) {
    return deg_to_rad(normalize_degrees((polynomial[1] * t + polynomial[2] * t2) + polynomial[0]));
}

OrbitState seen_from(const OrbitState& earth, const OrbitState& s) {
    return {s.vx - earth.vx, s.vy - earth.vy, s.vz - earth.vz,
            s.x - earth.x,   s.y - earth.y,   s.z - earth.z};
}

}  // namespace

OrbitState orbit_state(int16_t index, double t, double t2) {
    const OrbitalElements& el = kOrbitalElements[index];
    const double mean_anomaly = angle_of(el.mean_anomaly, t, t2);
    const double e = el.eccentricity[1] * t + el.eccentricity[0];
    const double a = el.semi_major_axis;
    const double anomaly = eccentric_anomaly(mean_anomaly, e);
    const double rate = kGaussianConstant / ((1.0 - e * math_cos(anomaly)) * math_pow(a, 1.5));
    const double perihelion = angle_of(el.perihelion, t, t2);
    const double node = angle_of(el.node, t, t2);
    const double inclination =
        deg_to_rad(normalize_degrees(el.inclination[1] * t + el.inclination[0]));
    const double minor_axis_factor = math_pow(1.0 - e * e, 0.5);

    OrbitState s;
    const double vel_x = -(a * rate) * math_sin(anomaly);
    const double vel_y = math_cos(anomaly) * minor_axis_factor * a * rate;
    orbit_to_ecliptic(vel_x, vel_y, perihelion, node, inclination, s.vx, s.vy, s.vz);
    const double pos_x = (math_cos(anomaly) - e) * a;
    const double pos_y = math_sin(anomaly) * minor_axis_factor * a;
    orbit_to_ecliptic(pos_x, pos_y, perihelion, node, inclination, s.x, s.y, s.z);
    outer_perturbations(index, t, t2, s.x, s.y, s.z);
    return s;
}

void orbit_to_ecliptic(double orbit_x, double orbit_y, double perihelion, double node,
                       double inclination, double& x, double& y, double& z) {
    double r, theta, x1, y1, y2;
    rect_to_polar(orbit_x, orbit_y, r, theta);
    polar_to_rect(r, theta + perihelion, x1, y1);
    rect_to_polar(y1, 0.0, r, theta);
    polar_to_rect(r, theta + inclination, y2, z);
    rect_to_polar(x1, y2, r, theta);
    theta += node;
    if (theta < 0.0) theta += kPi * 2.0;
    polar_to_rect(r, theta, x, y);
}

double correction_value(int16_t index, int component, double t, double t2) {
    if (index < kFirstCorrectedOrbit || index >= kOrbitCount) return 0.0;
    const BodyCorrections& body = kOuterCorrections[index - kFirstCorrectedOrbit];
    if (component < 0 || component >= body.component_count) return 0.0;
    const CorrectionComponent& c = body.components[component];
    double periodic = 0.0;
    for (int k = 0; k < c.term_count; ++k) {
        const PeriodicTerm& term = c.terms[k];
        periodic += term.amplitude * math_cos(deg_to_rad(term.rate * t + term.phase));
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

void body_from_state(const OrbitState& s, bool is_sun, double sidereal_offset, BodyRecord& body) {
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

void calc_planets(const ChartMoment& moment, BodyRecord* bodies) {
    const double t = moment.centuries;
    const double t2 = t * t;
    OrbitState earth{};
    for (int16_t i = 0; i < kOrbitCount; ++i) {
        core.calc_word_1 = i;
        core.calc_word_2 = 2;
        OrbitState s = orbit_state(i, t, t2);
        core.calc_word_2 = 1;
        if (i == 0) {
            earth = s;
        } else {
            s = seen_from(earth, s);
        }
        body_from_state(s, i == 0, moment.sidereal_offset, bodies[i]);
        calc_progress_step();
    }
}

void planets_at(double centuries, double sidereal_offset, const int16_t* indexes, int count,
                BodyRecord* bodies) {
    const double t2 = centuries * centuries;
    const OrbitState earth = orbit_state(0, centuries, t2);
    for (int k = 0; k < count; ++k) {
        const int16_t i = indexes[k];
        if (i < 0 || i >= kOrbitCount) continue;
        const OrbitState s = i == 0 ? earth : seen_from(earth, orbit_state(i, centuries, t2));
        body_from_state(s, i == 0, sidereal_offset, bodies[i]);
    }
}
