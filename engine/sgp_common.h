#pragma once
// What the near-Earth and the deep-space models share: the report's
// constants, the initialisation front end, and the steps from the updated mean
// elements to position and velocity. Used by sgp4.cpp and sdp4.cpp only.
#include "engine/propagator.h"

namespace orbilo::sgp {

constexpr double kXke = 0.0743669161;  // √(GM), Earth radii^1.5 per minute
constexpr double kAe = 1.0;            // distance unit, Earth radii
constexpr double kCk2 = 5.41308e-4;    // J2/2
constexpr double kA3ovk2 = 0.004690139440023056;  // −J3/CK2
constexpr double kQoms2t = 1.88027916e-9;         // ((120 − 78)/XKMPER)^4
constexpr double kS = 1.01222928;                 // 1 + 78/XKMPER
constexpr double kMinutesPerDay = 1440.0;
constexpr double kKeplerTolerance = 1e-6;
constexpr int kKeplerMaxIterations = 10;

// Derived factors, as literals.
constexpr double kOneThird = 0.3333333333333333;
constexpr double kTwoThirds = 0.6666666666666666;
constexpr double k134Over81 = 1.654320987654321;
constexpr double k1p5Ck2 = 0.000811962;
constexpr double k0p75Ck2 = 0.000405981;
constexpr double k2Ck2 = 0.001082616;
constexpr double k3Ck2 = 0.001623924;
constexpr double k1p25Ck4 = 7.762359375e-7;
constexpr double kSimplePerigee = 1.034492841559484;  // 1 + 220/XKMPER: perigee 220 km
constexpr double kPerEarthRadiusKm = 0.00015678564345220037;  // 1/XKMPER

// The model's limits on a satellite that is coming down: once the drag terms
// have taken the mean eccentricity outside this range, or the position lies
// below kDecayRadius (90 km above the Earth's radius, in Earth radii), the
// satellite is reported as decayed.
constexpr double kLeastMeanEccentricity = -0.001;
constexpr double kDecayRadius = 1.0 + 90.0 * kPerEarthRadiusKm;
inline bool meanEccentricityInRange(double e) { return !(e >= 1.0 || e < kLeastMeanEccentricity); }

inline double square(double x) { return x * x; }
inline double cube(double x) { return x * x * x; }

// The original mean motion n″₀ and semi-major axis a″₀ recovered from the
// element set's mean motion, with the inclination and eccentricity terms.
struct Recovered {
    double cosio, theta2, x3thm1, eosq, betao2, betao;
    double aodp, xnodp;
};
Recovered recoverMeanMotion(const ElementSet& elements);

// The initialisation shared by both models: the recovered n″₀ and a″₀, the
// density parameters, C1, C4, the secular rates and the long-period
// coefficients are written to the state; the intermediate values the callers
// go on with are returned.
struct CommonInit {
    double theta2, eosq, betao2, betao;
    double s4, tsi, etasq, eeta, psisq, coef, coef1;
};
CommonInit initCommon(PropState& state, const ElementSet& elements);

// Minutes since epoch, and whether propagation to it is allowed.
double minutesSinceEpoch(const ElementSet& elements, JulianDate t);
bool withinPropagationRange(double tsince);

// Fills out with zeros and returns the status.
int failPropagation(SatState& out, int status);

// The updated mean elements to position and velocity: long-period periodics,
// Kepler's equation, short-period periodics, orientation and output in km and
// km/s. xl is the mean longitude M + ω + Ω with the drag terms, xinc the
// inclination (perturbed in deep space). Returns the propagation status.
int finishPropagation(const PropState& state, double a, double e, double omega, double xl, double xnode,
                      double xinc, SatState& out);

}  // namespace orbilo::sgp
