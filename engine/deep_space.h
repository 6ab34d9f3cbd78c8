#pragma once
// The deep-space effects of SDP4 (the report's DEEP with its three entries):
// lunar and solar secular and periodic terms, and the resonance of 12-hour
// and one-day orbits with the Earth's gravity field, integrated numerically.
// Every satellite has its own DeepState, so any number of deep-space
// satellites can be propagated alternately.
#include "engine/propagator.h"

namespace orbilo {

// The quantities of the SDP4 initialisation that the deep-space
// initialisation starts from (the report's DPINIT arguments).
struct DeepInitInput {
    double eqsq;    // e²
    double siniq;   // sin i
    double cosiq;   // cos i
    double rteqsq;  // β₀ = √(1 − e²)
    double ao;      // a″₀
    double cosq2;   // cos² i
    double sinomo;  // sin ω₀
    double cosomo;  // cos ω₀
    double bsq;     // β₀²
    double xlldot;  // rate of the mean anomaly
    double omgdt;   // rate of the argument of perigee
    double xnodot;  // rate of the node
    double xnodp;   // n″₀
};

// Fills the DeepState: epoch quantities, lunar and solar coefficients,
// resonance terms, the integrator at the epoch and an empty periodic cache.
void deepInit(DeepState& deep, const ElementSet& elements, const DeepInitInput& in);

// Adds the secular lunar-solar changes to the mean anomaly xll, the argument
// of perigee omgasm and the node xnodes; sets em and xinc from their epoch
// values; for resonant orbits integrates the resonance to t (minutes since
// epoch) and sets the mean motion xn and the mean anomaly.
void deepSecular(DeepState& deep, double& xll, double& omgasm, double& xnodes, double& em, double& xinc,
                 double& xn, double t);

// Adds the lunar-solar periodics at t to em, xinc, omgasm, xnodes and xll,
// re-evaluating them only when t is 30 minutes or more from their last
// evaluation.
void deepPeriodic(DeepState& deep, double& em, double& xinc, double& omgasm, double& xnodes, double& xll,
                  double t);

}  // namespace orbilo
