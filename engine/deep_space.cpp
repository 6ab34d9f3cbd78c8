/*
 * Adds to a satellite's mean orbit the slow pull of the Sun and Moon and, for orbits of about one
 * day or half a day, the resonance with the Earth's rotation. deepInit runs once per satellite and
 * fills a DeepState with rates, coefficients and a resonance integrator at the epoch. For a time t
 * in minutes from the epoch, deepSecular comes first, because it overwrites eccentricity and
 * inclination, and deepPeriodic then adds the oscillating part. Both change the DeepState, which
 * holds the integrator's position and a cache of periodic terms, so one state must not be used by
 * two threads at once.
 */
#include "engine/deep_space.h"

#include <cmath>

#include "engine/constants.h"

namespace orbilo {

namespace {

// Lunar and solar constants.
constexpr double kZns = 1.19459e-5;
constexpr double kC1ss = 2.9864797e-6;
// The eccentricity of the Sun's apparent orbit; deepPeriodic uses it to turn mean anomaly into
// true anomaly.
constexpr double kZes = 0.01675;
// Radians per minute. Over 1440 minutes it gives 0.228027 per day, the same rate as c - gam in
// deepInit, so the two must stay in step.
constexpr double kZnl = 1.5835218e-4;
constexpr double kC1l = 4.7968065e-7;
constexpr double kZel = 0.05490;
// Cosine and sine of one angle, the tilt of the Sun's path to the equator. deepInit repeats both
// values as literals when it places the Moon's orbit.
constexpr double kZcosis = 0.91744867;
constexpr double kZsinis = 0.39785416;
constexpr double kZsings = -0.98088458;
constexpr double kZcosgs = 0.1945905;

// Resonance constants.
constexpr double kQ22 = 1.7891679e-6;
constexpr double kQ31 = 2.1460748e-6;
constexpr double kQ33 = 2.2123015e-7;
// The kG values are phase angles in radians, subtracted inside the sines and cosines of the
// half-day resonance. The kFasx values play the same part for one-day orbits.
constexpr double kG22 = 5.7686396;
constexpr double kG32 = 0.95240898;
constexpr double kG44 = 1.8014998;
constexpr double kG52 = 1.0508330;
constexpr double kG54 = 4.4108898;
// The same number as kQ22, but this one scales the half-day terms and kQ22 the one-day terms.
constexpr double kRoot22 = 1.7891679e-6;
constexpr double kRoot32 = 3.7393792e-7;
constexpr double kRoot44 = 7.3636953e-9;
constexpr double kRoot52 = 1.1428639e-7;
constexpr double kRoot54 = 2.1765803e-9;
constexpr double kThdt = 4.3752691e-3;  // Earth rotation, radians per minute
constexpr double kFasx2 = 0.13130908;
constexpr double kFasx4 = 2.8843198;
constexpr double kFasx6 = 0.37448087;

// Within this many minutes of the last evaluation deepPeriodic reuses its Sun and Moon terms, so a
// result can depend slightly on which time was asked before.
constexpr double kPeriodicCacheMinutes = 30.0;

// The perturbing body as seen in the orbit's frame.
struct Perturber {
    // Cosines and sines of the body's argument of perigee, its inclination, and the satellite's
    // node measured from the body's node. zcosh and zsinh are ordinary cosine and sine, not
    // hyperbolic functions.
    double zcosg, zsing, zcosi, zsini, zcosh, zsinh;
    // Strength of the pull, mean motion in radians per minute, and eccentricity. deepInit fills
    // the struct by position, so the field order matters.
    double cc, zn, ze;
};

// Secular rates and periodic coefficients due to one body.
struct PerturberTerms {
    // Rates per minute. sh still lacks its division by sin i, and sgh its share of the node's
    // motion; deepInit completes both.
    double se, si, sl, sgh, sh;
    // The digit names the factor deepPeriodic applies: 2 goes with f2, 3 with f3 and 4 with the
    // sine of the body's true anomaly.
    double e2, e3, i2, i3, l2, l3, l4, gh2, gh3, gh4, h2, h3;
};

PerturberTerms perturberTerms(const Perturber& b, const DeepInitInput& in, double eq, double xnoi, double xqncl) {
    const double eqsq = in.eqsq;
    // Two perpendicular axes of the body's orbit are carried into the satellite's frame. Turning
    // by the node difference gives a1, a7, a8 for the first axis and a3, a9, a10 for the second.
    // Tilting by the satellite's inclination then gives a2, a5 and a4, a6.
    const double a1 = b.zcosg * b.zcosh + b.zsing * b.zcosi * b.zsinh;
    const double a3 = -b.zsing * b.zcosh + b.zcosg * b.zcosi * b.zsinh;
    const double a7 = -b.zcosg * b.zsinh + b.zsing * b.zcosi * b.zcosh;
    const double a8 = b.zsing * b.zsini;
    const double a9 = b.zsing * b.zsinh + b.zcosg * b.zcosi * b.zcosh;
    const double a10 = b.zcosg * b.zsini;
    const double a2 = in.cosiq * a7 + in.siniq * a8;
    const double a4 = in.cosiq * a9 + in.siniq * a10;
    const double a5 = -in.siniq * a7 + in.cosiq * a8;
    const double a6 = -in.siniq * a9 + in.cosiq * a10;

    // A further turn by the argument of perigee: x1 and x2 lie along the perigee direction, x3 and
    // x4 a quarter turn ahead. x5 to x8 are the out-of-plane parts times its sine or cosine.
    const double x1 = a1 * in.cosomo + a2 * in.sinomo;
    const double x2 = a3 * in.cosomo + a4 * in.sinomo;
    const double x3 = -a1 * in.sinomo + a2 * in.cosomo;
    const double x4 = -a3 * in.sinomo + a4 * in.cosomo;
    const double x5 = a5 * in.sinomo;
    const double x6 = a6 * in.sinomo;
    const double x7 = a5 * in.cosomo;
    const double x8 = a6 * in.cosomo;

    const double z31 = 12.0 * x1 * x1 - 3.0 * x3 * x3;
    const double z32 = 24.0 * x1 * x2 - 6.0 * x3 * x4;
    const double z33 = 12.0 * x2 * x2 - 3.0 * x4 * x4;
    double z1 = 3.0 * (a1 * a1 + a2 * a2) + z31 * eqsq;
    double z2 = 6.0 * (a1 * a3 + a2 * a4) + z32 * eqsq;
    double z3 = 3.0 * (a3 * a3 + a4 * a4) + z33 * eqsq;
    const double z11 = -6.0 * a1 * a5 + eqsq * (-24.0 * x1 * x7 - 6.0 * x3 * x5);
    const double z12 = -6.0 * (a1 * a6 + a3 * a5) + eqsq * (-24.0 * (x2 * x7 + x1 * x8) - 6.0 * (x3 * x6 + x4 * x5));
    const double z13 = -6.0 * a3 * a6 + eqsq * (-24.0 * x2 * x8 - 6.0 * x4 * x6);
    const double z21 = 6.0 * a2 * a5 + eqsq * (24.0 * x1 * x5 - 6.0 * x3 * x7);
    const double z22 = 6.0 * (a4 * a5 + a2 * a6) + eqsq * (24.0 * (x2 * x5 + x1 * x6) - 6.0 * (x4 * x7 + x3 * x8));
    const double z23 = 6.0 * a4 * a6 + eqsq * (24.0 * x2 * x6 - 6.0 * x4 * x8);
    // z1 to z3 are doubled and extended in place. The lines below need these final values, while
    // z31 to z33 are used unchanged.
    z1 = z1 + z1 + in.bsq * z31;
    z2 = z2 + z2 + in.bsq * z32;
    z3 = z3 + z3 + in.bsq * z33;

    const double s3 = b.cc * xnoi;
    const double s2 = -0.5 * s3 / in.rteqsq;
    const double s4 = s3 * in.rteqsq;
    // Proportional to eccentricity, so a circular orbit gets no eccentricity change from se, e2 or
    // e3.
    const double s1 = -15.0 * eq * s4;
    const double s5 = x1 * x3 + x2 * x4;
    const double s6 = x2 * x3 + x1 * x4;
    const double s7 = x2 * x4 - x1 * x3;

    PerturberTerms t{};
    t.se = s1 * b.zn * s5;
    t.si = s2 * b.zn * (z11 + z13);
    t.sl = -b.zn * s3 * (z1 + z3 - 14.0 - 6.0 * eqsq);
    t.sgh = s4 * b.zn * (z31 + z33 - 6.0);
    t.sh = -b.zn * s2 * (z21 + z23);
    // Only the secular node rate is dropped. h2 and h3 stay, since deepPeriodic divides by sin i
    // only from 0.2 radians upward.
    if (xqncl < 5.2359877e-2) t.sh = 0.0;  // below 3 degrees
    t.e2 = 2.0 * s1 * s6;
    t.e3 = 2.0 * s1 * s7;
    t.i2 = 2.0 * s2 * z12;
    t.i3 = 2.0 * s2 * (z13 - z11);
    t.l2 = -2.0 * s3 * z2;
    t.l3 = -2.0 * s3 * (z3 - z1);
    t.l4 = -2.0 * s3 * (-21.0 - 9.0 * eqsq) * b.ze;
    t.gh2 = 2.0 * s4 * z32;
    t.gh3 = 2.0 * s4 * (z33 - z31);
    t.gh4 = -18.0 * s4 * b.ze;
    t.h2 = -2.0 * s2 * z22;
    t.h3 = -2.0 * s2 * (z23 - z21);
    return t;
}

// x / sin i. The node terms vanish below 3 degrees (sh = 0), so at
// inclination 0, where the model would give 0/0, they are 0.
double overSinI(double x, double siniq) { return siniq != 0.0 ? x / siniq : 0.0; }

// Needs xnq, thgr and the summed Sun and Moon rates ssl, ssg and ssh already in d.
void initSynchronous(DeepState& d, const DeepInitInput& in, double aqnv, double xmao, double xnodeo,
                     double omegao) {
    d.resonance = 1;
    d.synchronous = 1;
    const double g200 = 1.0 + in.eqsq * (-2.5 + 0.8125 * in.eqsq);
    const double g310 = 1.0 + 2.0 * in.eqsq;
    const double g300 = 1.0 + in.eqsq * (-6.0 + 6.60937 * in.eqsq);
    const double f220 = 0.75 * (1.0 + in.cosiq) * (1.0 + in.cosiq);
    const double f311 = 0.9375 * in.siniq * in.siniq * (1.0 + 3.0 * in.cosiq) - 0.75 * (1.0 + in.cosiq);
    double f330 = 1.0 + in.cosiq;
    f330 = 1.875 * f330 * f330 * f330;
    // del1 first holds the factor common to all three terms. del2 and del3 must be formed from it
    // before the last line turns it into its own coefficient.
    d.del1 = 3.0 * d.xnq * d.xnq * aqnv * aqnv;
    d.del2 = 2.0 * d.del1 * f220 * g200 * kQ22;
    d.del3 = 3.0 * d.del1 * f330 * g300 * kQ33 * aqnv;
    d.del1 = d.del1 * f311 * g310 * kQ31 * aqnv;
    // The resonance angle is mean anomaly plus node plus perigee, measured from the turning Earth.
    // deepSecular undoes this exact sum to recover the mean anomaly.
    d.xlamo = xmao + xnodeo + omegao - d.thgr;
    double bfact = in.xlldot + (in.omgdt + in.xnodot) - kThdt;
    bfact = bfact + d.ssl + d.ssg + d.ssh;
    // The mean motion is taken out because resonanceDotTerms adds the current xni back. At the
    // epoch xni equals xnq, so the angle's rate starts at bfact.
    d.xfact = bfact - d.xnq;
}

void initTwelveHour(DeepState& d, const DeepInitInput& in, double aqnv, double xmao, double xnodeo) {
    d.resonance = 1;
    const double eq = d.eq;
    const double eqsq = in.eqsq;
    const double eoc = eq * eqsq;
    const double g201 = -0.306 - (eq - 0.64) * 0.440;
    double g211, g310, g322, g410, g422, g520;
    // The fits in eccentricity change at different points: 0.65 here, 0.715 for g520, and 0.7 for
    // the next group. An eccentricity of 0.68 thus takes the upper fits here, the quadratic g520,
    // and the lower g533, g521 and g532.
    if (eq <= 0.65) {
        g211 = 3.616 - 13.247 * eq + 16.290 * eqsq;
        g310 = -19.302 + 117.390 * eq - 228.419 * eqsq + 156.591 * eoc;
        g322 = -18.9068 + 109.7927 * eq - 214.6334 * eqsq + 146.5816 * eoc;
        g410 = -41.122 + 242.694 * eq - 471.094 * eqsq + 313.953 * eoc;
        g422 = -146.407 + 841.880 * eq - 1629.014 * eqsq + 1083.435 * eoc;
        g520 = -532.114 + 3017.977 * eq - 5740.0 * eqsq + 3708.276 * eoc;
    } else {
        g211 = -72.099 + 331.819 * eq - 508.738 * eqsq + 266.724 * eoc;
        g310 = -346.844 + 1582.851 * eq - 2415.925 * eqsq + 1246.113 * eoc;
        g322 = -342.585 + 1554.908 * eq - 2366.899 * eqsq + 1215.972 * eoc;
        g410 = -1052.797 + 4758.686 * eq - 7193.992 * eqsq + 3651.957 * eoc;
        g422 = -3581.69 + 16178.11 * eq - 24462.77 * eqsq + 12422.52 * eoc;
        if (eq > 0.715) g520 = -5149.66 + 29936.92 * eq - 54087.36 * eqsq + 31324.56 * eoc;
        else g520 = 1464.74 - 4664.75 * eq + 3763.64 * eqsq;
    }
    double g533, g521, g532;
    if (eq < 0.7) {
        g533 = -919.2277 + 4988.61 * eq - 9064.77 * eqsq + 5542.21 * eoc;
        g521 = -822.71072 + 4568.6173 * eq - 8491.4146 * eqsq + 5337.524 * eoc;
        g532 = -853.666 + 4690.25 * eq - 8624.77 * eqsq + 5341.4 * eoc;
    } else {
        g533 = -37995.78 + 161616.52 * eq - 229838.2 * eqsq + 109377.94 * eoc;
        g521 = -51752.104 + 218913.95 * eq - 309468.16 * eqsq + 146349.42 * eoc;
        g532 = -40023.88 + 170470.89 * eq - 242699.48 * eqsq + 115605.82 * eoc;
    }

    const double siniq = in.siniq;
    const double cosiq = in.cosiq;
    const double cosq2 = in.cosq2;
    const double sini2 = siniq * siniq;
    // Functions of inclination alone. All but f220 carry a factor sin i, so at inclination 0 only
    // d2201 survives.
    const double f220 = 0.75 * (1.0 + 2.0 * cosiq + cosq2);
    const double f221 = 1.5 * sini2;
    const double f321 = 1.875 * siniq * (1.0 - 2.0 * cosiq - 3.0 * cosq2);
    const double f322 = -1.875 * siniq * (1.0 + 2.0 * cosiq - 3.0 * cosq2);
    const double f441 = 35.0 * sini2 * f220;
    const double f442 = 39.3750 * sini2 * sini2;
    const double f522 = 9.84375 * siniq *
                        (sini2 * (1.0 - 2.0 * cosiq - 5.0 * cosq2) + 0.33333333 * (-2.0 + 4.0 * cosiq + 6.0 * cosq2));
    const double f523 = siniq * (4.92187512 * sini2 * (-2.0 - 4.0 * cosiq + 10.0 * cosq2) +
                                 6.56250012 * (1.0 + 2.0 * cosiq - 3.0 * cosq2));
    const double f542 = 29.53125 * siniq * (2.0 - 8.0 * cosiq + cosq2 * (-12.0 + 8.0 * cosiq + 10.0 * cosq2));
    const double f543 = 29.53125 * siniq * (-2.0 - 8.0 * cosiq + cosq2 * (12.0 + 8.0 * cosiq - 10.0 * cosq2));

    const double xno2 = d.xnq * d.xnq;
    const double ainv2 = aqnv * aqnv;
    // temp1 gains one factor of aqnv for each step in the first digit of the coefficient names,
    // from the square for d2201 to the fifth power for d5433. The groups must therefore stay in
    // this order.
    double temp1 = 3.0 * xno2 * ainv2;
    double temp = temp1 * kRoot22;
    d.d2201 = temp * f220 * g201;
    d.d2211 = temp * f221 * g211;
    temp1 = temp1 * aqnv;
    temp = temp1 * kRoot32;
    d.d3210 = temp * f321 * g310;
    d.d3222 = temp * f322 * g322;
    temp1 = temp1 * aqnv;
    temp = 2.0 * temp1 * kRoot44;
    d.d4410 = temp * f441 * g410;
    d.d4422 = temp * f442 * g422;
    temp1 = temp1 * aqnv;
    temp = temp1 * kRoot52;
    d.d5220 = temp * f522 * g520;
    d.d5232 = temp * f523 * g532;
    temp = 2.0 * temp1 * kRoot54;
    d.d5421 = temp * f542 * g521;
    d.d5433 = temp * f543 * g533;
    // Here the angle is mean anomaly plus twice the node, less twice the Earth's angle. The
    // perigee is left out because resonanceDotTerms adds it term by term.
    d.xlamo = xmao + xnodeo + xnodeo - d.thgr - d.thgr;
    double bfact = in.xlldot + in.xnodot + in.xnodot - kThdt - kThdt;
    bfact = bfact + d.ssl + d.ssh + d.ssh;
    d.xfact = bfact - d.xnq;
}

// The rates of the resonance integrator at its current point.
void resonanceDotTerms(DeepState& d) {
    if (d.synchronous) {
        d.xndot = d.del1 * std::sin(d.xli - kFasx2) + d.del2 * std::sin(2.0 * (d.xli - kFasx4)) +
                  d.del3 * std::sin(3.0 * (d.xli - kFasx6));
        // The derivative of xndot with respect to xli, hence the factors 2 and 3 from the
        // multiples of the angle. It becomes a time derivative only when multiplied by xldot at
        // the end.
        d.xnddt = d.del1 * std::cos(d.xli - kFasx2) + 2.0 * d.del2 * std::cos(2.0 * (d.xli - kFasx4)) +
                  3.0 * d.del3 * std::cos(3.0 * (d.xli - kFasx6));
    } else {
        // Perigee at the integrator's own time, not at the time requested, so atime and xli must
        // advance together.
        const double xomi = d.omegaq + d.omgdt * d.atime;
        const double x2omi = xomi + xomi;
        const double x2li = d.xli + d.xli;
        d.xndot = d.d2201 * std::sin(x2omi + d.xli - kG22) + d.d2211 * std::sin(d.xli - kG22) +
                  d.d3210 * std::sin(xomi + d.xli - kG32) + d.d3222 * std::sin(-xomi + d.xli - kG32) +
                  d.d4410 * std::sin(x2omi + x2li - kG44) + d.d4422 * std::sin(x2li - kG44) +
                  d.d5220 * std::sin(xomi + d.xli - kG52) + d.d5232 * std::sin(-xomi + d.xli - kG52) +
                  d.d5421 * std::sin(xomi + x2li - kG54) + d.d5433 * std::sin(-xomi + x2li - kG54);
        // Terms in twice xli are grouped under the factor 2.0, again from differentiating the
        // doubled angle.
        d.xnddt = d.d2201 * std::cos(x2omi + d.xli - kG22) + d.d2211 * std::cos(d.xli - kG22) +
                  d.d3210 * std::cos(xomi + d.xli - kG32) + d.d3222 * std::cos(-xomi + d.xli - kG32) +
                  d.d5220 * std::cos(xomi + d.xli - kG52) + d.d5232 * std::cos(-xomi + d.xli - kG52) +
                  2.0 * (d.d4410 * std::cos(x2omi + x2li - kG44) + d.d4422 * std::cos(x2li - kG44) +
                         d.d5421 * std::cos(xomi + x2li - kG54) + d.d5433 * std::cos(-xomi + x2li - kG54));
    }
    d.xldot = d.xni + d.xfact;
    d.xnddt = d.xnddt * d.xldot;
}

void integratorStep(DeepState& d, double delt) {
    resonanceDotTerms(d);
    // A second-order Taylor step. step2 is half the square of a full step, 720 * 720 / 2 = 259200,
    // and is the same for either sign, so delt must be stepp or stepn and not a partial step.
    d.xli = d.xli + d.xldot * delt + d.xndot * d.step2;
    d.xni = d.xni + d.xndot * delt + d.xnddt * d.step2;
    d.atime = d.atime + delt;
}

// Moves the integrator to the last step point before t: from the epoch when it
// stands on the other side of it, else backwards or forwards from where it
// stands. Returns nothing; the final partial step is the caller's.
void integrateTo(DeepState& d, double t) {
    double delt = 0.0;
    for (;;) {
        // Restarting copies the epoch values exactly. For t = 2000 from the epoch, two steps reach
        // 1440 and leave 560. A following t = 1000 steps back once to 720 and leaves 280; a
        // following t = 100 steps back to 0 and restarts here.
        if (d.atime == 0.0 || (t >= 0.0 && d.atime < 0.0) || (t < 0.0 && d.atime >= 0.0)) {
            delt = t >= 0.0 ? d.stepp : d.stepn;
            d.atime = 0.0;
            d.xni = d.xnq;
            d.xli = d.xlamo;
            break;
        }
        // The integrator is no farther from the epoch than t, so the remaining steps lead away
        // from the epoch.
        if (std::fabs(t) >= std::fabs(d.atime)) {
            delt = t > 0.0 ? d.stepp : d.stepn;
            break;
        }
        integratorStep(d, t >= 0.0 ? d.stepn : d.stepp);
    }
    while (std::fabs(t - d.atime) >= d.stepp) integratorStep(d, delt);
}

}  // namespace

void deepInit(DeepState& d, const ElementSet& el, const DeepInitInput& in) {
    d.thgr = siderealAngle(el.epochJd);
    d.eq = el.eccentricity;
    d.xnq = in.xnodp;
    const double aqnv = 1.0 / in.ao;
    d.xqncl = el.inclination;
    d.siniq = in.siniq;
    d.cosiq = in.cosiq;
    d.omgdt = in.omgdt;
    const double xmao = el.meanAnomaly;
    const double sinq = std::sin(el.raan);
    const double cosq = std::cos(el.raan);
    d.omegaq = el.argPerigee;

    // The Moon's orbit and the Sun's and Moon's mean anomalies at epoch.
    const double ds50 = el.epochJd - 2433281.5;  // days since 1950 January 0.0 UT
    // An epoch of Julian date 2451545.0 gives ds50 = 18263.5 and day = 36525.
    const double day = ds50 + 18261.5;           // days since 1900 January 0.5
    const double xnodce = 4.5236020 - 9.2422029e-4 * day;
    const double stem = std::sin(xnodce);
    const double ctem = std::cos(xnodce);
    // The Moon's inclination to the equator swings between about 18.3 and 28.6 degrees as its node
    // moves, so zsinil stays well above 0 and can be divided by.
    const double zcosil = 0.91375164 - 0.03568096 * ctem;
    const double zsinil = std::sqrt(1.0 - zcosil * zcosil);
    const double zsinhl = 0.089683511 * stem / zsinil;
    // The sine above stays below 0.29 in size, so the root is real; the positive one is taken.
    const double zcoshl = std::sqrt(1.0 - zsinhl * zsinhl);
    const double c = 4.7199672 + 0.22997150 * day;
    const double gam = 5.8351514 + 0.0019443680 * day;
    d.zmol = std::fmod(c - gam, kTwoPi);
    double zx = 0.39785416 * stem / zsinil;
    const double zy = zcoshl * ctem + 0.91744867 * zsinhl * stem;
    // atan2 keeps the quadrant. The next line turns the result into the Moon's argument of
    // perigee, measured from its node on the equator.
    zx = std::atan2(zx, zy);
    zx = gam + zx - xnodce;
    const double zcosgl = std::cos(zx);
    const double zsingl = std::sin(zx);
    d.zmos = std::fmod(6.2565837 + 0.017201977 * day, kTwoPi);

    const double xnoi = 1.0 / d.xnq;
    // The Sun's node is the zero of right ascension, so the satellite's own node serves directly
    // as the node difference.
    const Perturber sun{kZcosgs, kZsings, kZcosis, kZsinis, cosq, sinq, kC1ss, kZns, kZes};
    const PerturberTerms solar = perturberTerms(sun, in, d.eq, xnoi, d.xqncl);
    d.sse = solar.se;
    d.ssi = solar.si;
    d.ssl = solar.sl;
    d.ssh = overSinI(solar.sh, in.siniq);
    // Uses the node rate just divided by sin i, so it must follow that line.
    d.ssg = solar.sgh - in.cosiq * d.ssh;
    d.se2 = solar.e2;
    d.se3 = solar.e3;
    d.si2 = solar.i2;
    d.si3 = solar.i3;
    d.sl2 = solar.l2;
    d.sl3 = solar.l3;
    d.sl4 = solar.l4;
    d.sgh2 = solar.gh2;
    d.sgh3 = solar.gh3;
    d.sgh4 = solar.gh4;
    d.sh2 = solar.h2;
    d.sh3 = solar.h3;

    // The last two angle values are the cosine and sine of the satellite's node minus the Moon's,
    // by the difference formulas.
    const Perturber moon{zcosgl, zsingl, zcosil, zsinil, zcoshl * cosq + zsinhl * sinq, sinq * zcoshl - cosq * zsinhl,
                         kC1l, kZnl, kZel};
    const PerturberTerms lunar = perturberTerms(moon, in, d.eq, xnoi, d.xqncl);
    d.sse = d.sse + lunar.se;
    d.ssi = d.ssi + lunar.si;
    d.ssl = d.ssl + lunar.sl;
    // Takes lunar.sh rather than d.ssh, which already holds the Sun's share; that share was
    // subtracted from ssg above.
    d.ssg = d.ssg + lunar.sgh - (in.siniq != 0.0 ? in.cosiq / in.siniq * lunar.sh : 0.0);
    d.ssh = d.ssh + overSinI(lunar.sh, in.siniq);
    d.ee2 = lunar.e2;
    d.e3 = lunar.e3;
    d.xi2 = lunar.i2;
    d.xi3 = lunar.i3;
    d.xl2 = lunar.l2;
    d.xl3 = lunar.l3;
    d.xl4 = lunar.l4;
    d.xgh2 = lunar.gh2;
    d.xgh3 = lunar.gh3;
    d.xgh4 = lunar.gh4;
    d.xh2 = lunar.h2;
    d.xh3 = lunar.h3;

    // Resonance: one-day orbits (0.8 to 1.2 revolutions per day), and 12-hour
    // orbits of eccentricity 0.5 or more.
    d.resonance = 0;
    // The initialisers set these flags but do not clear them, so a reused state needs the reset.
    d.synchronous = 0;
    // Limits in radians per minute: 0.8 * 2π / 1440 = 0.0034907. The half-day band below runs from
    // about 1.89 to 2.12 revolutions per day.
    if (d.xnq < 0.0052359877 && d.xnq > 0.0034906585)
        initSynchronous(d, in, aqnv, xmao, el.raan, el.argPerigee);
    else if (d.xnq >= 8.26e-3 && d.xnq <= 9.24e-3 && d.eq >= 0.5)
        initTwelveHour(d, in, aqnv, xmao, el.raan);

    d.xli = d.xlamo;
    d.xni = d.xnq;
    d.atime = 0.0;
    d.stepp = 720.0;
    d.stepn = -720.0;
    d.step2 = 259200.0;
    // Far from any real time, so the first deepPeriodic call computes its terms instead of reusing
    // ones left from an earlier satellite.
    d.savtsn = 1e20;
}

// The angles arrive with their other secular changes and are added to, while em and xinc are
// replaced outright. xn is written only for resonant orbits, so the caller must pass in a usable
// value.
void deepSecular(DeepState& d, double& xll, double& omgasm, double& xnodes, double& em, double& xinc, double& xn,
                 double t) {
    xll = xll + d.ssl * t;
    omgasm = omgasm + d.ssg * t;
    xnodes = xnodes + d.ssh * t;
    em = d.eq + d.sse * t;
    xinc = d.xqncl + d.ssi * t;
    // A negative inclination describes the same plane with the node half a turn away. Moving the
    // perigee back by the same half turn leaves their sum, and so the satellite's position,
    // unchanged.
    if (xinc < 0.0) {
        xinc = -xinc;
        xnodes = xnodes + kPi;
        omgasm = omgasm - kPi;
    }
    if (!d.resonance) return;

    integrateTo(d, t);
    const double ft = t - d.atime;
    // The rates must be refreshed, since the last full step left those of the point before it, and
    // no step at all may have run.
    resonanceDotTerms(d);
    xn = d.xni + d.xndot * ft + d.xnddt * ft * ft * 0.5;
    const double xl = d.xli + d.xldot * ft + d.xndot * ft * ft * 0.5;
    const double temp = -xnodes + d.thgr + t * kThdt;
    // Solves the resonance angle for the mean anomaly, replacing the value summed above. It uses
    // the node and perigee already advanced and flipped, so it must come last.
    xll = d.synchronous ? xl - omgasm + temp : xl + temp + temp;
}

void deepPeriodic(DeepState& d, double& em, double& xinc, double& omgasm, double& xnodes, double& xll, double t) {
    // Taken before the periodic change to xinc, as the small-inclination form below expands around
    // the unperturbed inclination.
    const double sinis = std::sin(xinc);
    const double cosis = std::cos(xinc);
    if (std::fabs(d.savtsn - t) >= kPeriodicCacheMinutes) {
        d.savtsn = t;
        double zm = d.zmos + kZns * t;
        double zf = zm + 2.0 * kZes * std::sin(zm);
        double sinzf = std::sin(zf);
        // Equal to -0.25 times the cosine of twice the true anomaly; f3 is the same with the sine.
        // Both thus repeat twice in each orbit of the body.
        double f2 = 0.5 * sinzf * sinzf - 0.25;
        double f3 = -0.5 * sinzf * std::cos(zf);
        const double ses = d.se2 * f2 + d.se3 * f3;
        const double sis = d.si2 * f2 + d.si3 * f3;
        const double sls = d.sl2 * f2 + d.sl3 * f3 + d.sl4 * sinzf;
        d.sghs = d.sgh2 * f2 + d.sgh3 * f3 + d.sgh4 * sinzf;
        d.shs = d.sh2 * f2 + d.sh3 * f3;
        zm = d.zmol + kZnl * t;
        zf = zm + 2.0 * kZel * std::sin(zm);
        sinzf = std::sin(zf);
        f2 = 0.5 * sinzf * sinzf - 0.25;
        f3 = -0.5 * sinzf * std::cos(zf);
        const double sel = d.ee2 * f2 + d.e3 * f3;
        const double sil = d.xi2 * f2 + d.xi3 * f3;
        const double sll = d.xl2 * f2 + d.xl3 * f3 + d.xl4 * sinzf;
        d.sghl = d.xgh2 * f2 + d.xgh3 * f3 + d.xgh4 * sinzf;
        d.shl = d.xh2 * f2 + d.xh3 * f3;
        d.pe = ses + sel;
        d.pinc = sis + sil;
        d.pl = sls + sll;
    }
    // Local copies, because the branch below changes them; the cached parts must stay undivided
    // for the next call.
    double pgh = d.sghs + d.sghl;
    double ph = d.shs + d.shl;
    xinc = xinc + d.pinc;
    em = em + d.pe;

    // Tests the inclination at the epoch, not the current one, so a satellite keeps to one form at
    // all times and does not jump between them. 0.2 radians is about 11.5 degrees.
    if (d.xqncl >= 0.2) {
        ph = ph / d.siniq;
        pgh = pgh - d.cosiq * ph;
        omgasm = omgasm + pgh;
        xnodes = xnodes + ph;
        xll = xll + d.pl;
        return;
    }

    // Lyddane's form, which stays regular at small inclinations.
    const double nodeBefore = xnodes;
    const double sinok = std::sin(xnodes);
    const double cosok = std::cos(xnodes);
    double alfdp = sinis * sinok;
    double betdp = sinis * cosok;
    // ph is the node change already multiplied by sin i, so shifting these two components needs no
    // division.
    const double dalf = ph * cosok + d.pinc * cosis * sinok;
    const double dbet = -ph * sinok + d.pinc * cosis * cosok;
    alfdp = alfdp + dalf;
    betdp = betdp + dbet;
    double xls = xll + omgasm + cosis * xnodes;
    // Needs the node from before the change, so it must precede the arctangent.
    const double dls = d.pl + pgh - d.pinc * xnodes * sinis;
    xls = xls + dls;
    xnodes = std::atan2(alfdp, betdp);
    // This form returns a node from 0 up to one turn, while the form above keeps whatever turn
    // count it was given.
    if (xnodes < 0.0) xnodes = xnodes + kTwoPi;
    // The arctangent gives the node within one turn, while the node it started
    // from keeps counting turns (it regresses below 0 or grows past 2π). The
    // argument of perigee must take the node on the same turn as xls did, or
    // it would shift by cos i times a whole turn.
    const double turns = std::round((nodeBefore - xnodes) / kTwoPi);
    xll = xll + d.pl;
    // xll must already hold its periodic change. With a node of -0.1 before and no change, xnodes
    // becomes 6.1832 and turns is -1, so the node used here is -0.1 again.
    omgasm = xls - xll - std::cos(xinc) * (xnodes + turns * kTwoPi);
}

}  // namespace orbilo
