/*
 * Holds the parts that SGP4 and SDP4 share, at both ends of their work. At initialisation,
 * recoverMeanMotion turns the element set's mean motion into the model's own mean motion and
 * semi-major axis, and initCommon derives from them the drag coefficients and secular rates kept
 * in the PropState. At propagation, each model applies its own secular terms and hands the
 * resulting mean elements to finishPropagation, which adds the periodics, solves Kepler's equation
 * and writes position and velocity. Lengths are in Earth radii and times in minutes until the
 * final conversion.
 */
#include "engine/sgp_common.h"

#include <cmath>

#include "engine/constants.h"

namespace orbilo::sgp {

namespace {

// Perigee-dependent parameters of the atmospheric density function: below
// 156 km the reference height s is moved down with the perigee (to 20 km at
// most), and q₀ − s with it.
void densityParameters(double aodp, double e, double& s4, double& qoms24) {
    const double perigee = (aodp * (1.0 - e) - kAe) * kEarthRadiusKm;
    if (perigee <= 156.0) {
        // A perigee of 120 km gives a reference height of 42 km, and one of 98 km gives 20 km from
        // either branch, so there is no jump at that limit.
        s4 = perigee <= 98.0 ? 20.0 : perigee - 78.0;
        qoms24 = square(square((120.0 - s4) * kAe * kPerEarthRadiusKm));
        // Only now does s4 change from a height in km to a radius in Earth radii. The line above
        // needs it in km.
        s4 = s4 * kPerEarthRadiusKm + kAe;
    } else {
        s4 = kS;
        qoms24 = kQoms2t;
    }
}

// Turns the sine and cosine of an angle into those of the angle + d. For
// |d| < 1e-6 the truncated series of sin d and cos d are exact in double
// precision, so this equals evaluating them anew, at a fraction of the cost.
void rotateBySmallAngle(double& sine, double& cosine, double d) {
    const double cosd = 1.0 - 0.5 * d * d;
    const double sind = d - d * d * d / 6.0;
    // The new sine waits in a temporary because the cosine update still needs the old one.
    const double s = sine * cosd + cosine * sind;
    cosine = cosine * cosd - sine * sind;
    sine = s;
}

}  // namespace

// Gets a first axis from Kepler's third law, corrects it for the Earth's oblateness, then uses the
// corrected axis to correct the mean motion and the axis once more. It writes no state, so
// initPropagator can call it just to choose the model.
Recovered recoverMeanMotion(const ElementSet& el) {
    Recovered r{};
    const double a1 = std::pow(kXke / el.meanMotion, kTwoThirds);
    r.cosio = std::cos(el.inclination);
    r.theta2 = r.cosio * r.cosio;
    r.x3thm1 = 3.0 * r.theta2 - 1.0;
    r.eosq = el.eccentricity * el.eccentricity;
    r.betao2 = 1.0 - r.eosq;
    r.betao = std::sqrt(r.betao2);
    const double k = k1p5Ck2 * r.x3thm1 / (r.betao * r.betao2);
    const double del1 = k / (a1 * a1);
    // Multiplied out, the bracket is 1 - del1/3 - del1² - k134Over81·del1³.
    const double ao = a1 * (1.0 - del1 * (kOneThird + del1 * (1.0 + k134Over81 * del1)));
    const double delo = k / (ao * ao);
    r.xnodp = el.meanMotion / (1.0 + delo);
    r.aodp = ao / (1.0 - delo);
    return r;
}

// Fills the state fields both models need and returns the intermediate values that only the rest
// of the initialisation uses. The order matters: axis and mean motion first, then the density
// parameters, then the coefficients built on them.
CommonInit initCommon(PropState& s, const ElementSet& el) {
    const Recovered r = recoverMeanMotion(el);
    const double eo = el.eccentricity;
    CommonInit c{};
    c.theta2 = r.theta2;
    c.eosq = r.eosq;
    c.betao2 = r.betao2;
    c.betao = r.betao;
    s.aodp = r.aodp;
    s.xnodp = r.xnodp;
    s.cosio = r.cosio;
    s.x3thm1 = r.x3thm1;

    double qoms24 = 0.0;
    densityParameters(s.aodp, eo, c.s4, qoms24);
    const double pinvsq = 1.0 / (s.aodp * s.aodp * c.betao2 * c.betao2);
    c.tsi = 1.0 / (s.aodp - c.s4);
    s.eta = s.aodp * eo * c.tsi;
    c.etasq = s.eta * s.eta;
    c.eeta = eo * s.eta;
    // The absolute value keeps the power of 3.5 below real when eta exceeds 1.
    c.psisq = std::fabs(1.0 - c.etasq);
    c.coef = qoms24 * square(square(c.tsi));
    c.coef1 = c.coef / std::pow(c.psisq, 3.5);
    const double c2 = c.coef1 * s.xnodp *
                      (s.aodp * (1.0 + 1.5 * c.etasq + c.eeta * (4.0 + c.etasq)) +
                       k0p75Ck2 * c.tsi / c.psisq * s.x3thm1 * (8.0 + 3.0 * c.etasq * (8.0 + c.etasq)));
    // B* is already inside c1, and so inside xnodcf and t2cof, but not inside c4, which the
    // propagators multiply by B* themselves. With B* = 0 all of these drag effects vanish.
    s.c1 = el.bstar * c2;
    s.sinio = std::sin(el.inclination);
    s.x1mth2 = 1.0 - c.theta2;
    s.c4 = 2.0 * s.xnodp * c.coef1 * s.aodp * c.betao2 *
           (s.eta * (2.0 + 0.5 * c.etasq) + eo * (0.5 + 2.0 * c.etasq) -
            k2Ck2 * c.tsi / (s.aodp * c.psisq) *
                (-3.0 * s.x3thm1 * (1.0 - 2.0 * c.eeta + c.etasq * (1.5 - 0.5 * c.eeta)) +
                 0.75 * s.x1mth2 * (2.0 * c.etasq - c.eeta * (1.0 + c.etasq)) * std::cos(2.0 * el.argPerigee)));

    const double theta4 = c.theta2 * c.theta2;
    const double temp1 = k3Ck2 * pinvsq * s.xnodp;
    const double temp2 = temp1 * kCk2 * pinvsq;
    const double temp3 = k1p25Ck4 * pinvsq * pinvsq * s.xnodp;
    s.xmdot = s.xnodp + 0.5 * temp1 * c.betao * s.x3thm1 +
              0.0625 * temp2 * c.betao * (13.0 - 78.0 * c.theta2 + 137.0 * theta4);
    const double x1m5th = 1.0 - 5.0 * c.theta2;
    s.omgdot = -0.5 * temp1 * x1m5th + 0.0625 * temp2 * (7.0 - 114.0 * c.theta2 + 395.0 * theta4) +
               temp3 * (3.0 - 36.0 * c.theta2 + 49.0 * theta4);
    // Leading term of the node's drift, negative for inclinations below 90 degrees, so the node
    // moves westward. The drag term xnodcf reuses it.
    const double xhdot1 = -temp1 * s.cosio;
    s.xnodot = xhdot1 + (0.5 * temp2 * (4.0 - 19.0 * c.theta2) + 2.0 * temp3 * (3.0 - 7.0 * c.theta2)) * s.cosio;
    s.xnodcf = 3.5 * c.betao2 * xhdot1 * s.c1;
    s.t2cof = 1.5 * s.c1;
    s.xlcof = 0.125 * kA3ovk2 * s.sinio * (3.0 + 5.0 * s.cosio) / (1.0 + s.cosio);
    s.aycof = 0.25 * kA3ovk2 * s.sinio;
    s.x7thm1 = 7.0 * c.theta2 - 1.0;
    return c;
}

double minutesSinceEpoch(const ElementSet& el, JulianDate t) { return (t - el.epochJd) * kMinutesPerDay; }

// A tsince that is not a number fails this comparison and is rejected too.
bool withinPropagationRange(double tsince) { return std::fabs(tsince) <= kMaxPropagationMinutes; }

int failPropagation(SatState& out, int status) {
    out = SatState{};
    return status;
}

// Expects the axis in Earth radii, the angles in radians, and xl as the sum of mean anomaly,
// argument of perigee and node. The state supplies only constants and is not changed.
int finishPropagation(const PropState& s, double a, double e, double omega, double xl, double xnode, double xinc,
                      SatState& out) {
    const double beta = std::sqrt(1.0 - e * e);
    const double sqrtA = std::sqrt(a);
    const double xn = kXke / (a * sqrtA);  // XKE / a^1.5

    // Long-period periodics.
    const double axn = e * std::cos(omega);
    double temp = 1.0 / (a * beta * beta);
    const double xll = temp * s.xlcof * axn;
    const double aynl = temp * s.aycof;
    const double xlt = xl + xll;
    // The eccentricity is carried as two components, axn and ayn, so nothing below divides by it
    // and a circular orbit needs no special case.
    const double ayn = e * std::sin(omega) + aynl;

    // Kepler's equation, in the remainder that keeps the sign of the dividend.
    const double capu = std::fmod(xlt - xnode, kTwoPi);
    double epw = capu;
    double sinepw = 0.0;
    double cosepw = 0.0;
    // Newton's method, starting from capu. Sine and cosine are computed before each step, so they
    // lag one step behind epw when the loop ends.
    for (int i = 1;; ++i) {
        sinepw = std::sin(epw);
        cosepw = std::cos(epw);
        const double next =
            (capu - ayn * cosepw + axn * sinepw - epw) / (1.0 - axn * cosepw - ayn * sinepw) + epw;
        const double step = next - epw;
        epw = next;
        if (std::fabs(step) < kKeplerTolerance) {
            // Brings the lagging sine and cosine up to the final epw.
            rotateBySmallAngle(sinepw, cosepw, step);
            break;
        }
        // The last step may be too large for the short series, so both are evaluated anew. Input
        // that is not a number also leaves here, as its step never passes the tolerance test.
        if (i == kKeplerMaxIterations) {
            sinepw = std::sin(epw);
            cosepw = std::cos(epw);
            break;
        }
    }

    // Short-period preliminary quantities.
    const double ecose = axn * cosepw + ayn * sinepw;
    const double esine = axn * sinepw - ayn * cosepw;
    const double elsq = axn * axn + ayn * ayn;
    // If the long-period terms push elsq past 1, the roots below are not real numbers and the
    // final test reports failure.
    temp = 1.0 - elsq;
    const double pl = a * temp;
    const double r = a * (1.0 - ecose);
    double temp1 = 1.0 / r;
    const double rdot = kXke * sqrtA * esine * temp1;
    const double rfdot = kXke * std::sqrt(pl) * temp1;
    double temp2 = a * temp1;
    const double betal = std::sqrt(temp);
    const double temp3 = 1.0 / (1.0 + betal);
    const double cosu = temp2 * (cosepw - axn + ayn * esine * temp3);
    const double sinu = temp2 * (sinepw - ayn - axn * esine * temp3);
    const double u = std::atan2(sinu, cosu);
    // Double-angle formulas, which hold because sinu and cosu are the sine and cosine of the same
    // angle.
    const double sin2u = 2.0 * sinu * cosu;
    const double cos2u = 2.0 * cosu * cosu - 1.0;
    temp = 1.0 / pl;
    temp1 = kCk2 * temp;
    temp2 = temp1 * temp;

    // Short-period periodics.
    const double rk = r * (1.0 - 1.5 * temp2 * betal * s.x3thm1) + 0.5 * temp1 * s.x1mth2 * cos2u;
    // The corrections all use the uncorrected u, so their order among themselves does not matter.
    const double uk = u - 0.25 * temp2 * s.x7thm1 * sin2u;
    const double xnodek = xnode + 1.5 * temp2 * s.cosio * sin2u;
    const double xinck = xinc + 1.5 * temp2 * s.cosio * s.sinio * cos2u;
    const double rdotk = rdot - xn * temp1 * s.x1mth2 * sin2u;
    const double rfdotk = rfdot + xn * temp1 * (s.x1mth2 * cos2u + 1.5 * s.x3thm1);

    // Orientation vectors.
    const double sinuk = std::sin(uk);
    const double cosuk = std::cos(uk);
    const double sinik = std::sin(xinck);
    const double cosik = std::cos(xinck);
    const double sinnok = std::sin(xnodek);
    const double cosnok = std::cos(xnodek);
    const double xmx = -sinnok * cosik;
    const double xmy = cosnok * cosik;
    // The u vector points from the Earth's centre to the satellite. The v vector is perpendicular
    // to it in the orbital plane, in the direction of motion.
    const double ux = xmx * sinuk + cosnok * cosuk;
    const double uy = xmy * sinuk + sinnok * cosuk;
    const double uz = sinik * sinuk;
    const double vx = xmx * cosuk - cosnok * sinuk;
    const double vy = xmy * cosuk - sinnok * sinuk;
    const double vz = sinik * cosuk;

    // Earth radii and Earth radii per minute to km and km/s.
    constexpr double kKmPerSecond = kEarthRadiusKm / 60.0;
    out.x = rk * ux * kEarthRadiusKm;
    out.y = rk * uy * kEarthRadiusKm;
    out.z = rk * uz * kEarthRadiusKm;
    out.vx = (rdotk * ux + rfdotk * vx) * kKmPerSecond;
    out.vy = (rdotk * uy + rfdotk * vy) * kKmPerSecond;
    out.vz = (rdotk * uz + rfdotk * vz) * kKmPerSecond;

    const bool finite = std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z) &&
                        std::isfinite(out.vx) && std::isfinite(out.vy) && std::isfinite(out.vz);
    // Must come before the decay test: an rk that is not a number compares false there and would
    // pass as a good result.
    if (!finite) return failPropagation(out, kPropagateFailed);
    if (rk < kDecayRadius) return failPropagation(out, kPropagateDecayed);
    return kPropagateOk;
}

}  // namespace orbilo::sgp
