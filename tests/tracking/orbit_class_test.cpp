/*
 * Checks that orbitClassOf sorts an orbit by its mean motion and eccentricity, first on made-up
 * orbits placed at the class boundaries, then on real element sets.
 */
#include "tracking/orbit_class.h"

#include <gtest/gtest.h>

#include "engine/constants.h"
#include "sample_satellites.h"

namespace orbilo {
namespace {

// Mean motion is kept in radians per minute, hence the 1440 minutes of a day: 15.49 revolutions a
// day become about 0.0676.
ElementSet orbit(double revolutionsPerDay, double eccentricity) {
    ElementSet e;
    e.meanMotion = revolutionsPerDay * kTwoPi / 1440.0;
    e.eccentricity = eccentricity;
    return e;
}

TEST(OrbitClass, FromMeanMotionAndEccentricity) {
    struct Case {
        const char* what;
        double revolutionsPerDay, eccentricity;
        OrbitClass expected;
    };
    // Eccentricity goes before period: 1.0 revolution a day at 0.25 is Elliptical although it lies
    // inside the 0.9 to 1.1 band. The Low limit itself is excluded, since 1440 / 11.25 is exactly
    // 128 minutes and counts as Medium.
    for (const Case& c : {
             Case{"space station", 15.49, 0.0007, OrbitClass::Low},
             Case{"low edge (128 min)", 11.25, 0.001, OrbitClass::Medium},
             Case{"just above it", 11.26, 0.001, OrbitClass::Low},
             Case{"navigation (12 h)", 2.0057, 0.004, OrbitClass::Medium},
             Case{"geostationary", 1.0027, 0.0001, OrbitClass::Geosynchronous},
             Case{"band's lower edge", 0.9, 0.1, OrbitClass::Geosynchronous},
             Case{"band's upper edge", 1.1, 0.1, OrbitClass::Geosynchronous},
             Case{"beyond the band", 0.5, 0.05, OrbitClass::Medium},
             Case{"Molniya", 2.006, 0.72, OrbitClass::Elliptical},
             Case{"transfer orbit, a day long", 1.0, 0.25, OrbitClass::Elliptical},
             Case{"eccentric but low", 12.0, 0.26, OrbitClass::Elliptical},
         }) {
        EXPECT_EQ(orbitClassOf(orbit(c.revolutionsPerDay, c.eccentricity)), c.expected) << c.what;
    }
}

TEST(OrbitClass, OfTheSampleSatellites) {
    EXPECT_EQ(orbitClassOf(test::elementsOf(test::kIss)), OrbitClass::Low);
    EXPECT_EQ(orbitClassOf(test::elementsOf(test::kNoaa19)), OrbitClass::Low);
    // These elements make 1.0027 revolutions a day, inside the band.
    EXPECT_EQ(orbitClassOf(test::elementsOf(test::kGoes19)), OrbitClass::Geosynchronous);
    EXPECT_STREQ(orbitClassName(OrbitClass::Geosynchronous), "Geosynchronous");
}

}  // namespace
}  // namespace orbilo
