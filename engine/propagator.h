#pragma once
// SGP4 and SDP4 (Spacetrack Report No. 3, 1980): the initialised constants of
// one satellite, and the propagation of its element set to any time.
//
// Calling order: attach a DeepState to the PropState, call initPropagator
// once per element set (again whenever the element set changes), then
// propagate as often as needed. The PropState never owns its DeepState; the
// owner keeps both together for as long as it propagates, one pair per
// satellite.
#include <cstdint>

#include "engine/element_set.h"
#include "engine/sat_state.h"
#include "engine/time_base.h"

namespace orbilo {

// The deep-space work area of one satellite (the report's DEEP storage). It is
// cleared by initPropagator and filled by the deep-space initialisation; the
// integrator fields and the periodic cache change during propagation and must
// persist from call to call.
struct DeepState {
    // Epoch quantities.
    double thgr = 0.0;    // Greenwich sidereal angle at epoch
    double xnq = 0.0;     // n″₀
    double xqncl = 0.0;   // epoch inclination
    double omegaq = 0.0;  // epoch argument of perigee
    double zmos = 0.0, zmol = 0.0;  // solar and lunar mean anomalies at epoch
    double eq = 0.0;      // epoch eccentricity
    double siniq = 0.0, cosiq = 0.0;  // sine and cosine of the epoch inclination
    double omgdt = 0.0;   // secular rate of the argument of perigee

    // Secular rates.
    double sse = 0.0, ssi = 0.0, ssl = 0.0, ssg = 0.0, ssh = 0.0;

    // Solar and lunar periodic coefficients.
    double se2 = 0.0, se3 = 0.0, si2 = 0.0, si3 = 0.0, sl2 = 0.0, sl3 = 0.0, sl4 = 0.0;
    double sgh2 = 0.0, sgh3 = 0.0, sgh4 = 0.0, sh2 = 0.0, sh3 = 0.0;
    double ee2 = 0.0, e3 = 0.0, xi2 = 0.0, xi3 = 0.0, xl2 = 0.0, xl3 = 0.0, xl4 = 0.0;
    double xgh2 = 0.0, xgh3 = 0.0, xgh4 = 0.0, xh2 = 0.0, xh3 = 0.0;

    // Periodic cache: the lunar-solar periodics last evaluated at savtsn
    // (minutes since epoch).
    double savtsn = 0.0;
    double pe = 0.0, pinc = 0.0, pl = 0.0;
    double sghs = 0.0, sghl = 0.0, shs = 0.0, shl = 0.0;

    // Resonance.
    int32_t resonance = 0;    // 1 for 12-hour and one-day orbits
    int32_t synchronous = 0;  // 1 for one-day orbits
    double del1 = 0.0, del2 = 0.0, del3 = 0.0;
    double d2201 = 0.0, d2211 = 0.0, d3210 = 0.0, d3222 = 0.0, d4410 = 0.0;
    double d4422 = 0.0, d5220 = 0.0, d5232 = 0.0, d5421 = 0.0, d5433 = 0.0;

    // Resonance integrator (minutes).
    double xlamo = 0.0, xfact = 0.0;
    double atime = 0.0, xli = 0.0, xni = 0.0;
    double xldot = 0.0, xndot = 0.0, xnddt = 0.0;
    double stepp = 0.0, stepn = 0.0, step2 = 0.0;
};

// The initialised constants of one satellite (the report's names).
struct PropState {
    int32_t simple = 0;  // 1: perigee below 220 km, truncated drag terms
    int32_t deep = 0;    // 1: deep-space orbit (SDP4)
    double aodp = 0.0;   // a″₀, Earth radii
    double xnodp = 0.0;  // n″₀, radians per minute
    double cosio = 0.0, sinio = 0.0;
    double x3thm1 = 0.0, x1mth2 = 0.0, x7thm1 = 0.0;
    double eta = 0.0;
    double c1 = 0.0, c4 = 0.0, c5 = 0.0;  // c1 already multiplied by B*
    double xmdot = 0.0, omgdot = 0.0, xnodot = 0.0;
    double omgcof = 0.0, xmcof = 0.0, xnodcf = 0.0, t2cof = 0.0;
    double xlcof = 0.0, aycof = 0.0, delmo = 0.0, sinmo = 0.0;
    double d2 = 0.0, d3 = 0.0, d4 = 0.0, t3cof = 0.0, t4cof = 0.0, t5cof = 0.0;  // only when simple is 0
    DeepState* deepState = nullptr;  // attached by the owner, never owned
};

// Results of propagate, sgp4Propagate and sdp4Propagate. Whatever the
// elements and the time, no result holds a number that is not finite: when
// the result is not kPropagateOk, every field of the SatState is 0 (the
// Earth's centre, at rest), which lies below every observer's horizon.
// Results of valid propagations are exactly those of the model.
constexpr int kPropagateOk = 0;
// The satellite has come down: the position lies less than 90 km above the
// Earth's radius, or the drag terms have used up the semi-major axis or
// taken the mean eccentricity below -0.001 or to 1 and beyond, where the
// model no longer holds.
constexpr int kPropagateDecayed = 1;
// No position: the elements or the time lie outside the model (eccentricity
// reaching 1, garbage elements, a time more than kMaxPropagationMinutes from
// the epoch), or a deep-space state has no DeepState.
constexpr int kPropagateFailed = 2;

// About 190 years. Every date the program can be set to lies within this of
// every epoch the format can carry; it also bounds the work of the resonance
// integrator.
constexpr double kMaxPropagationMinutes = 1e8;

// Clears the PropState (and its DeepState, when attached) and initialises it
// for the element set. Returns 0 when ready, 1 when the orbit is deep-space
// and no DeepState is attached (the state is then cleared with deep = 1).
// Elements with eccentricity 0 drop the drag terms on perigee and mean
// anomaly, which the model would divide by zero; at inclination 0 the
// deep-space node-rate terms, which the model divides by sin i, are 0.
int initPropagator(PropState& state, const ElementSet& elements);

// Position and velocity at t. The state must come from initPropagator with
// the same element set; a deep-space state updates its DeepState.
int propagate(const ElementSet& elements, const PropState& state, SatState& out, JulianDate t);

// The near-Earth and deep-space halves; initPropagator and propagate choose
// between them. The initialisations return 0, except that sdp4Init does
// nothing and returns 1 when no DeepState is attached. The propagations
// return the results above.
int sgp4Init(PropState& state, const ElementSet& elements);
int sgp4Propagate(const ElementSet& elements, const PropState& state, SatState& out, JulianDate t);
int sdp4Init(PropState& state, const ElementSet& elements);
int sdp4Propagate(const ElementSet& elements, const PropState& state, SatState& out, JulianDate t);

}  // namespace orbilo
