#pragma once
// Element sets and observers the pass search tests share, and a brute-force
// scan of the same propagation to compare the search with.
#include <string>
#include <vector>

#include "engine/element_set.h"
#include "engine/observer_frame.h"
#include "engine/sat_propagator.h"
#include "engine/time_base.h"

namespace orbilo::test {

struct TestOrbit {
    const char* name;
    const char* line1;
    const char* line2;
};

extern const TestOrbit kLowOrbit;          // 51.6 degrees, about 420 km
extern const TestOrbit kPolarOrbit;        // sun-synchronous, about 850 km: passes by day and by night
extern const TestOrbit kMediumOrbit;       // 55.5 degrees, two revolutions a day, nearly circular
extern const TestOrbit kEllipticalOrbit;   // 62.8 degrees, two revolutions a day, eccentricity 0.72
extern const TestOrbit kGeostationary;
// Element sets written from typical published values of their kinds.
extern const TestOrbit kHighElliptical;    // an X-ray observatory's: 64 hours, eccentricity 0.74
extern const TestOrbit kAmateurHighOrbit;  // an amateur-radio satellite's: 11.7 hours, 26.6 degrees, e 0.6
extern const TestOrbit kInclinedGeo;       // a relay satellite's: geosynchronous, 8 degrees
extern const TestOrbit kInclinedGeoNav;    // a navigation satellite's: geosynchronous, 55 degrees

// 2026 November 10, 0 h UTC: near the epochs of the orbits above.
constexpr JulianDate kNov10 = 2461354.5;
constexpr double kSecond = 1.0 / 86400;
constexpr double kMinute = 1.0 / 1440;

ElementSet parseOrbit(const TestOrbit& orbit);
ObserverFrame observerAt(double latitudeDeg, double longitudeDeg, double altitudeKm = 0);

// A satellite with its own propagator state, evaluated independently of the search.
class Propagated {
public:
    explicit Propagated(const ElementSet& elements);
    Propagated(const Propagated&) = delete;
    Propagated& operator=(const Propagated&) = delete;

    SatPropagator& propagator() { return satellite_; }
    const PropState& state() const { return satellite_.state(); }
    const ElementSet& elements() const { return satellite_.elements(); }
    SatState at(JulianDate t);

private:
    SatPropagator satellite_;
};

// The satellite as the observer sees it, second by second.
class BruteForceScan {
public:
    BruteForceScan(const ElementSet& elements, const ObserverFrame& observer);

    LookAngles lookAt(JulianDate t);
    bool upAt(JulianDate t) { return lookAt(t).elevation >= 0; }

    // Local minima of the range in [from, to], each to the second.
    std::vector<JulianDate> rangeMinima(JulianDate from, JulianDate to);
    // The second of least range within span of t.
    JulianDate rangeMinimumNear(JulianDate t, double span);
    // The first whole second after t (going forward, or back when step is
    // negative) at which upAt differs from upAt(t); at most limit away.
    JulianDate nextChange(JulianDate t, double step, double limit);

private:
    Propagated satellite_;
    ObserverFrame observer_;
};

}  // namespace orbilo::test
