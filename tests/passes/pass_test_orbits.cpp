/*
 * Supplies the sample orbits and observers for the pass tests, and a reference scan that finds
 * events by plain stepping instead of searching. parseOrbit turns a sample's two lines into an
 * ElementSet, Propagated evaluates it with a propagator of its own, and BruteForceScan pairs that
 * with an observer. Each scan method goes through lookAt, directly or by way of upAt, so range and
 * elevation come from one computation.
 */
#include "pass_test_orbits.h"

#include <cmath>

#include "engine/constants.h"
#include "engine/two_line_elements.h"

namespace orbilo::test {

// The columns of a two-line element set are fixed, so the padding spaces inside these strings
// count. The epoch 26314.175 is day 314 of 2026, November 10.
const TestOrbit kLowOrbit = {"ISS (ZARYA)",
                             "1 25544U 98067A   26314.17503267  .00009346  00000+0  17575-3 0  9996",
                             "2 25544  51.6322 297.6644 0007292   8.9462 351.1656 15.49289712594382"};
// The epoch, day 291.57, lies about 22 days before kNov10, while the other samples have theirs on
// November 10 itself.
const TestOrbit kPolarOrbit = {"NOAA 19",
                               "1 33591U 09005A   26291.57280168  .00000027  00000+0  38013-4 0  9999",
                               "2 33591  98.9402   2.4602 0014401  44.7273 315.5058 14.13490024911912"};
const TestOrbit kMediumOrbit = {"NAVSAT 13",
                                "1 24876U 97035A   26314.50000000  .00000012  00000+0  00000+0 0  9993",
                                "2 24876  55.5000 120.0000 0070000  55.0000 305.0000  2.00561923212342"};
// The eccentricity field has an implied decimal point: 7200000 means 0.72. An argument of perigee
// of 270 degrees puts the apogee over the northern hemisphere.
const TestOrbit kEllipticalOrbit = {"MOLNIYA TEST",
                                    "1 40296U 14069A   26314.50000000  .00000100  00000+0  10000-3 0  9996",
                                    "2 40296  62.8000 300.0000 7200000 270.0000  20.0000  2.00620000 90001"};
const TestOrbit kGeostationary = {"GOES 19",
                                  "1 60133U 24119A   26314.28750544 -.00000239  00000+0  00000+0 0  9994",
                                  "2 60133   0.0034  70.9232 0000669 225.8123 141.0578  1.00272638  8428"};

// 0.378 revolutions a day make a period of 24 / 0.378, or about 63.5 hours.
const TestOrbit kHighElliptical = {"HEO OBSERVATORY",
                                   "1 90001U 99040B   26314.50000000  .00000000  00000+0  00000+0 0  9990",
                                   "2 90001  60.0000 220.0000 7400000 230.0000  40.0000  0.37800000 90001"};
const TestOrbit kAmateurHighOrbit = {"AMSAT HEO",
                                     "1 90002U 83058B   26314.50000000 -.00000050  00000+0  10000-3 0  9990",
                                     "2 90002  26.6000 160.0000 6000000 200.0000  30.0000  2.05850000 90002"};
const TestOrbit kInclinedGeo = {"RELAY GEO",
                                "1 90003U 91054B   26314.50000000 -.00000100  00000+0  00000+0 0  9990",
                                "2 90003   8.0000  40.0000 0003000 100.0000 200.0000  1.00270000 90003"};
const TestOrbit kInclinedGeoNav = {"NAV IGSO",
                                   "1 90004U 10036A   26314.50000000 -.00000100  00000+0  00000+0 0  9990",
                                   "2 90004  55.0000 150.0000 0020000 190.0000 170.0000  1.00270000 90004"};

ElementSet parseOrbit(const TestOrbit& orbit) {
    ElementSet e;
    parseTwoLineElements(e, orbit.line1, orbit.line2);
    return e;
}

// Sets the place alone; lookAt brings the frame to an instant with observerEci before using it.
ObserverFrame observerAt(double latitudeDeg, double longitudeDeg, double altitudeKm) {
    ObserverFrame o;
    o.place.latitudeRad = latitudeDeg * kDegree;
    o.place.longitudeRad = longitudeDeg * kDegree;
    o.place.altitudeKm = altitudeKm;
    return o;
}

Propagated::Propagated(const ElementSet& elements) : satellite_(elements) {}

SatState Propagated::at(JulianDate t) {
    SatState s;
    satellite_.propagate(t, s);
    return s;
}

BruteForceScan::BruteForceScan(const ElementSet& elements, const ObserverFrame& observer)
    : satellite_(elements), observer_(observer) {}

// Observer and satellite must be taken at the same t, since the Earth's rotation moves the
// observer between instants.
LookAngles BruteForceScan::lookAt(JulianDate t) {
    observerEci(observer_, t);
    const SatState s = satellite_.at(t);
    LookAngles look;
    lookAngles(look, observer_, s);
    return look;
}

std::vector<JulianDate> BruteForceScan::rangeMinima(JulianDate from, JulianDate to) {
    // Thirty-second steps find each minimum; the second is found around it.
    const double coarse = 30 * kSecond;
    std::vector<JulianDate> minima;
    double before = lookAt(from).range;
    double here = lookAt(from + coarse).range;
    for (JulianDate t = from + coarse; t + coarse <= to; t += coarse) {
        const double after = lookAt(t + coarse).range;
        // Strict on the left only, so a flat bottom counts once: of the ranges 5, 4, 4, 5 only the
        // first 4 qualifies. The first and last samples never do.
        if (here < before && here <= after) minima.push_back(rangeMinimumNear(t, coarse));
        before = here;
        here = after;
    }
    return minima;
}

JulianDate BruteForceScan::rangeMinimumNear(JulianDate t, double span) {
    JulianDate best = t;
    double least = lookAt(t).range;
    // Ties keep the time found first, beginning with t itself, because only a smaller range
    // replaces it.
    for (JulianDate u = t - span; u <= t + span; u += kSecond) {
        const double r = lookAt(u).range;
        if (r < least) {
            least = r;
            best = u;
        }
    }
    return best;
}

// Samples at multiples of step, so the result is only as fine as step: with one minute, a change
// after 90 s is reported at 120 s. Step must not be zero, or the loop would not advance. Without a
// change the result is t moved by limit in the direction of step.
JulianDate BruteForceScan::nextChange(JulianDate t, double step, double limit) {
    const bool start = upAt(t);
    for (double d = step; std::fabs(d) <= limit; d += step)
        if (upAt(t + d) != start) return t + d;
    return t + limit * (step > 0 ? 1 : -1);
}

}  // namespace orbilo::test
