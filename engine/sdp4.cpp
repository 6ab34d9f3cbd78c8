// SDP4, the deep-space model of Spacetrack Report No. 3 (1980): SGP4's gravity
// and drag without the higher-order drag terms, plus the deep-space effects.
#include <cmath>

#include "engine/deep_space.h"
#include "engine/propagator.h"
#include "engine/sgp_common.h"

namespace orbilo {

using namespace sgp;

// Without a work area it returns before touching the state. Otherwise initCommon must run first,
// because most inputs of deepInit are read from the fields it has just filled in the state.
int sdp4Init(PropState& s, const ElementSet& el) {
    if (!s.deepState) return 1;
    const CommonInit c = initCommon(s, el);
    s.deep = 1;
    s.simple = 0;
    const DeepInitInput in{.eqsq = c.eosq,
                           .siniq = s.sinio,
                           .cosiq = s.cosio,
                           .rteqsq = c.betao,
                           .ao = s.aodp,
                           .cosq2 = c.theta2,
                           .sinomo = std::sin(el.argPerigee),
                           .cosomo = std::cos(el.argPerigee),
                           .bsq = c.betao2,
                           .xlldot = s.xmdot,
                           .omgdt = s.omgdot,
                           .xnodot = s.xnodot,
                           .xnodp = s.xnodp};
    deepInit(*s.deepState, el, in);
    return 0;
}

int sdp4Propagate(const ElementSet& el, const PropState& s, SatState& out, JulianDate t) {
    const double tsince = minutesSinceEpoch(el, t);
    if (!s.deepState || !withinPropagationRange(tsince)) return failPropagation(out, kPropagateFailed);

    // Secular gravity and atmospheric drag, then the deep-space secular effects.
    double xmdf = el.meanAnomaly + s.xmdot * tsince;
    double omgadf = el.argPerigee + s.omgdot * tsince;
    const double xnoddf = el.raan + s.xnodot * tsince;
    const double tsq = tsince * tsince;
    double xnode = xnoddf + s.xnodcf * tsq;
    // The factor acts squared on the semi-major axis. With c1 = 1e-5 and tsince = 1000 minutes it
    // is 0.99, so the axis shrinks to 0.9801 of its size.
    const double tempa = 1.0 - s.c1 * tsince;
    const double tempe = el.bstar * s.c4 * tsince;
    const double templ = s.t2cof * tsq;
    // Past this the squared factor would grow the orbit again.
    if (tempa <= 0.0) return failPropagation(out, kPropagateDecayed);
    double xn = s.xnodp;
    // Eccentricity and inclination start at zero here because the values used below are the ones
    // deepSecular hands back, not those of the element set.
    double em = 0.0;
    double xinc = 0.0;
    deepSecular(*s.deepState, xmdf, omgadf, xnode, em, xinc, xn, tsince);
    // Unlike SGP4, the axis is derived from xn after deepSecular rather than taken from aodp, so a
    // change of mean motion there reaches the orbit's size.
    const double a = std::pow(kXke / xn, kTwoThirds) * tempa * tempa;
    double e = em - tempe;
    if (!meanEccentricityInRange(e)) return failPropagation(out, kPropagateDecayed);
    double xmam = xmdf + s.xnodp * templ;
    // This runs after the range check and may still move the eccentricity. If it reaches 1,
    // finishPropagation divides by zero or takes the root of a negative number, and its test for
    // finite results reports failure.
    deepPeriodic(*s.deepState, e, xinc, omgadf, xnode, xmam, tsince);
    const double xl = xmam + omgadf + xnode;
    return finishPropagation(s, a, e, omgadf, xl, xnode, xinc, out);
}

}  // namespace orbilo
