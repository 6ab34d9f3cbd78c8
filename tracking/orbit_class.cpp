/*
 * Sorts an element set into one of four orbit classes by fixed thresholds, and names the classes.
 */
#include "tracking/orbit_class.h"

#include "engine/constants.h"

namespace orbilo {

namespace {

constexpr double kEllipticalFrom = 0.25;
constexpr double kGeosynchronousFrom = 0.9, kGeosynchronousTo = 1.1;  // revolutions a day
constexpr double kLowFrom = 11.25;

}  // namespace

OrbitClass orbitClassOf(const ElementSet& elements) {
    // Mean motion is in radians a minute: 0.0677 gives about 15.5 revolutions a day.
    const double revolutionsPerDay = elements.meanMotion * 1440.0 / kTwoPi;
    // Tested first, so an eccentric orbit with a period of one day is still elliptical.
    if (elements.eccentricity >= kEllipticalFrom) return OrbitClass::Elliptical;
    if (revolutionsPerDay >= kGeosynchronousFrom && revolutionsPerDay <= kGeosynchronousTo)
        return OrbitClass::Geosynchronous;
    if (revolutionsPerDay > kLowFrom) return OrbitClass::Low;
    // Takes both gaps: below 0.9, and above 1.1 up to and including 11.25.
    return OrbitClass::Medium;
}

const char* orbitClassName(OrbitClass orbitClass) {
    switch (orbitClass) {
        case OrbitClass::Low: return "Low";
        case OrbitClass::Medium: return "Medium";
        case OrbitClass::Geosynchronous: return "Geosynchronous";
        case OrbitClass::Elliptical: return "Elliptical";
    }
    return "Low";
}

}  // namespace orbilo
