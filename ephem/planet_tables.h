// Fixed tables of the planetary theory: mean orbital elements and the
// periodic corrections of Jupiter to Pluto.
#pragma once

namespace ephem {

constexpr int kOrbitCount = 9;  // 0 the Earth (gives the Sun), 1 Mercury .. 8 Pluto

// Polynomials in T (Julian centuries); angles in degrees, a in AU.
struct OrbitalElements {
    double mean_anomaly[3];  // M0, M1, M2
    double eccentricity[2];  // e0, e1
    double semi_major_axis;
    double perihelion[3];  // argument of perihelion w0, w1, w2
    double node[3];        // longitude of the ascending node
    double inclination[2];
};
extern const OrbitalElements kOrbitalElements[kOrbitCount];

// A * cos(B T + C), B in degrees per century, C in degrees, A in AU.
struct PeriodicTerm {
    double amplitude;
    double rate;
    double phase;
};

// c2 T^2 + c1 T + c0 plus the periodic terms.
struct CorrectionComponent {
    double c2, c1, c0;
    const PeriodicTerm* terms;
    int term_count;
};

// Component 0 corrects y, 1 corrects x, 2 corrects z.
struct BodyCorrections {
    const CorrectionComponent* components;
    int component_count;
};
constexpr int kFirstCorrectedOrbit = 4;  // Jupiter
// Indexed by orbit index - kFirstCorrectedOrbit.
extern const BodyCorrections kOuterCorrections[kOrbitCount - kFirstCorrectedOrbit];

}  // namespace ephem
