// Passes cut to a horizon mask: rise and set where a second-by-second scan
// finds the satellite crossing the mask, and passes the mask hides dropped.
#include "passes/masked_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/constants.h"
#include "passes/pass_summary.h"
#include "passes/window_passes.h"
#include "pass_test_orbits.h"

namespace orbilo {
namespace {

using test::kMinute;
using test::kNov10;
using test::kSecond;

// Times and height mean something only when found is true; otherwise they stay 0.
struct Scanned {
    bool found = false;
    JulianDate rise = 0, set = 0;
    double highest = 0;
};

// Every second of the pass: the first and last seconds at or above the mask.
Scanned scanOverMask(const ElementSet& elements, const ObserverFrame& observer, const HorizonMask& mask,
                     const PassRecord& pass) {
    test::BruteForceScan scan(elements, observer);
    Scanned s;
    for (JulianDate t = pass.samples[0].time; t <= pass.samples[8].time; t += kSecond) {
        const LookAngles look = scan.lookAt(t);
        // The mask is looked up at the satellite's azimuth of that second, since its height varies
        // round the horizon. Standing exactly on the mask counts as clear.
        if (look.elevation < mask.elevationAt(look.azimuth)) continue;
        // Only the first clear second sets rise, while every clear second moves set on. A pass
        // that slips behind an obstacle and comes out again therefore stays one pass, from its
        // first appearance to its last.
        if (!s.found) s.rise = t;
        s.found = true;
        s.set = t;
        s.highest = std::max(s.highest, look.elevation);
    }
    return s;
}

TEST(MaskedPass, RiseAndSetWhereTheScanFindsTheMaskCrossed) {
    const ElementSet elements = test::parseOrbit(test::kLowOrbit);
    const ObserverFrame observer = test::observerAt(51.48, 0.0);
    PassSearchSettings settings;
    settings.mode = PassMode::All;
    settings.minCulmination = 10 * kDegree;
    const auto passes = findPassesInWindow(elements, observer, kNov10, kNov10 + 2, settings);
    ASSERT_GE(passes.size(), 4u);
    // The pairs are azimuth and elevation in plain degrees, unlike minCulmination, which is scaled
    // by kDegree.
    const HorizonMask masks[] = {
        HorizonMask({{0, 8}, {90, 25}, {180, 4}, {270, 15}}),  // uneven all round
        HorizonMask({{0, 2}}),                                 // a level horizon two degrees up
        HorizonMask({{100, 0}, {110, 40}, {120, 0}}),          // one tall building in the east
        HorizonMask({{0, 40}}),                                // only the highest passes clear it
    };
    const SatPropagator propagator(elements);
    int kept = 0, dropped = 0;
    for (const HorizonMask& mask : masks)
        for (const PassRecord& found : passes) {
            // clearMask cuts the record in place, so each mask gets a fresh copy and the scan
            // works on the uncut pass.
            PassRecord pass = found;
            const Scanned scanned = scanOverMask(elements, observer, mask, found);
            const bool cleared = clearMask(pass, propagator, observer.place, mask, settings);
            // The minimum applies to what shows over the mask, not to the pass as found. One that
            // peaks at 30 degrees behind a 40 degree building and reaches only 9 degrees in the
            // open is dropped, as 9 is below 10.
            const bool expected = scanned.found && scanned.highest >= settings.minCulmination;
            // This has to be an assertion that stops the test: past it, a cleared pass is known to
            // have been found by the scan, so rise and set below are real times.
            ASSERT_EQ(cleared, expected) << found.samples[0].time;
            if (!cleared) {
                ++dropped;
                continue;
            }
            ++kept;
            // The scan steps by whole seconds, so its rise can be up to a second late and its set
            // up to a second early. The other second is left for the precision of clearMask.
            EXPECT_NEAR(pass.samples[0].time, scanned.rise, 2 * kSecond);
            EXPECT_NEAR(pass.samples[8].time, scanned.set, 2 * kSecond);
            // Cutting may bring samples together, so equal times are allowed, but none may run
            // backwards.
            for (int i = 1; i < kPassSamples; ++i) EXPECT_LE(pass.samples[i - 1].time, pass.samples[i].time);
            // The culmination stays where it was when the mask leaves it open.
            if (found.samples[4].time >= scanned.rise && found.samples[4].time <= scanned.set) {
                // Exact equality is meant: an open culmination must be kept, not searched for
                // again with a slightly different result.
                EXPECT_EQ(pass.samples[4].time, found.samples[4].time);
            }
            EXPECT_EQ(pass.noradId, found.noradId);
        }
    // Both outcomes must occur, or the masks and passes chosen would leave one branch of the loop
    // untested.
    EXPECT_GT(kept, 0);
    EXPECT_GT(dropped, 0);
}

TEST(MaskedPass, AMaskAboveEveryPassHidesThemAndAnEmptyOneKeepsThem) {
    const ElementSet elements = test::parseOrbit(test::kLowOrbit);
    const ObserverFrame observer = test::observerAt(51.48, 0.0);
    PassSearchSettings settings;
    settings.mode = PassMode::All;
    const SatPropagator propagator(elements);
    for (const PassRecord& found : findPassesInWindow(elements, observer, kNov10, kNov10 + 1, settings)) {
        PassRecord pass = found;
        EXPECT_FALSE(clearMask(pass, propagator, observer.place, HorizonMask({{0, 90}}), settings));
        // The same record goes through the refused call and then this one, so the byte comparison
        // below shows that neither of them altered it.
        EXPECT_TRUE(clearMask(pass, propagator, observer.place, HorizonMask(), settings));
        EXPECT_EQ(std::memcmp(&pass, &found, sizeof pass), 0);
    }
}

TEST(MaskedPass, AVisiblePassMustStayVisibleOverTheMask) {
    const ElementSet elements = test::parseOrbit(test::kPolarOrbit);
    const ObserverFrame observer = test::observerAt(51.48, 0.0);
    PassSearchSettings settings;  // visible passes, nautical twilight
    settings.minCulmination = 5 * kDegree;
    const SatPropagator propagator(elements);
    const auto passes = findPassesInWindow(elements, observer, kNov10, kNov10 + 4, settings);
    // Without a pass the loop below would succeed without checking anything.
    ASSERT_FALSE(passes.empty());
    for (const PassRecord& found : passes) {
        PassRecord pass = found;
        // The mask may hide the part that made a pass visible, so being dropped is a valid
        // outcome; only passes that are kept are judged.
        if (!clearMask(pass, propagator, observer.place, HorizonMask({{0, 3}}), settings)) continue;
        // The quality is worked out from the cut record, so it rates what is left over the mask
        // rather than the original pass.
        EXPECT_NE(passQuality(pass, PassMode::VisibleOnly), 'D');
    }
}

}  // namespace
}  // namespace orbilo
