// SGP4, the near-Earth model of Spacetrack Report No. 3 (1980).
#include <cmath>

#include "engine/propagator.h"
#include "engine/sgp_common.h"

namespace orbilo {

using namespace sgp;

int sgp4Init(PropState& s, const ElementSet& el) {
    const CommonInit c = initCommon(s, el);
    const double eo = el.eccentricity;
    s.deep = 0;
    // Compares the perigee radius, in Earth radii, with the limit below which the higher drag
    // terms are left out.
    s.simple = s.aodp * (1.0 - eo) / kAe < kSimplePerigee ? 1 : 0;

    const double c3 = c.coef * c.tsi * kA3ovk2 * s.xnodp * kAe * s.sinio / eo;
    s.c5 = 2.0 * c.coef1 * s.aodp * c.betao2 * (1.0 + 2.75 * (c.etasq + c.eeta) + c.eeta * c.etasq);
    s.omgcof = el.bstar * c3 * std::cos(el.argPerigee);
    s.xmcof = -kTwoThirds * c.coef * el.bstar * kAe / c.eeta;
    // Both divide by the eccentricity: at 0 the drag terms on perigee and mean
    // anomaly, meaningless for a circular orbit, are dropped.
    if (!std::isfinite(s.omgcof) || !std::isfinite(s.xmcof)) {
        s.omgcof = 0.0;
        s.xmcof = 0.0;
    }
    // Value at epoch of the cubed term in sgp4Propagate. Subtracting it there, like sinmo, makes
    // both corrections zero at tsince = 0.
    s.delmo = cube(1.0 + s.eta * std::cos(el.meanAnomaly));
    s.sinmo = std::sin(el.meanAnomaly);
    // The higher coefficients stay at the zeros initPropagator set, and sgp4Propagate skips them
    // under the same flag.
    if (s.simple) return 0;

    const double c1sq = s.c1 * s.c1;
    s.d2 = 4.0 * s.aodp * c.tsi * c1sq;
    const double temp = s.d2 * c.tsi * s.c1 / 3.0;
    s.d3 = (17.0 * s.aodp + c.s4) * temp;
    s.d4 = 0.5 * temp * s.aodp * c.tsi * (221.0 * s.aodp + 31.0 * c.s4) * s.c1;
    // These multiply the third, fourth and fifth powers of tsince in the mean longitude. They are
    // built from c1 and d2 to d4, so those must be complete first.
    s.t3cof = s.d2 + 2.0 * c1sq;
    s.t4cof = 0.25 * (3.0 * s.d3 + s.c1 * (12.0 * s.d2 + 10.0 * c1sq));
    s.t5cof = 0.2 * (3.0 * s.d4 + 12.0 * s.c1 * s.d3 + 6.0 * s.d2 * s.d2 + 15.0 * c1sq * (2.0 * s.d2 + c1sq));
    return 0;
}

int sgp4Propagate(const ElementSet& el, const PropState& s, SatState& out, JulianDate t) {
    const double tsince = minutesSinceEpoch(el, t);
    if (!withinPropagationRange(tsince)) return failPropagation(out, kPropagateFailed);

    // Secular gravity and atmospheric drag.
    const double xmdf = el.meanAnomaly + s.xmdot * tsince;
    const double omgadf = el.argPerigee + s.omgdot * tsince;
    const double xnoddf = el.raan + s.xnodot * tsince;
    double omega = omgadf;
    double xmp = xmdf;
    const double tsq = tsince * tsince;
    const double xnode = xnoddf + s.xnodcf * tsq;
    double tempa = 1.0 - s.c1 * tsince;
    double tempe = el.bstar * s.c4 * tsince;
    double templ = s.t2cof * tsq;
    if (!s.simple) {
        const double delomg = s.omgcof * tsince;
        const double delm = s.xmcof * (cube(1.0 + s.eta * std::cos(xmdf)) - s.delmo);
        const double temp = delomg + delm;
        // What is added to the mean anomaly is taken from the perigee, so their sum, and with it
        // xl, is unchanged. Only the direction of perigee moves.
        xmp = xmdf + temp;
        omega = omgadf - temp;
        const double tcube = tsq * tsince;
        const double tfour = tsince * tcube;
        tempa = tempa - s.d2 * tsq - s.d3 * tcube - s.d4 * tfour;
        tempe = tempe + el.bstar * s.c5 * (std::sin(xmp) - s.sinmo);
        // Nested form of t3cof·t³ + t4cof·t⁴ + t5cof·t⁵. The sum is scaled by xnodp when xl is
        // formed.
        templ = templ + s.t3cof * tcube + tfour * (s.t4cof + tsince * s.t5cof);
    }
    // Past this the squared factor would grow the orbit again.
    if (tempa <= 0.0) return failPropagation(out, kPropagateDecayed);
    const double a = s.aodp * tempa * tempa;
    const double e = el.eccentricity - tempe;
    if (!meanEccentricityInRange(e)) return failPropagation(out, kPropagateDecayed);
    const double xl = xmp + omega + xnode + s.xnodp * templ;
    return finishPropagation(s, a, e, omega, xl, xnode, el.inclination, out);
}

}  // namespace orbilo
