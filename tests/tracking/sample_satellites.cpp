/*
 * Holds real two-line element sets and turns them into the inputs the tracking tests need. slotOf
 * builds on recordOf, and both build on elementsOf, which parses the lines. A parse failure is
 * reported as a failure of the running test, so these helpers belong inside one.
 */
#include "sample_satellites.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/two_line_elements.h"
#include "tracking/slot_propagation.h"

namespace orbilo::test {

// The format has fixed columns and ends each line with a checksum digit, so the spacing inside the
// strings matters.
const SampleTle kIss{"ISS (ZARYA)", "1 25544U 98067A   26314.17503267  .00009346  00000+0  17575-3 0  9996",
                     "2 25544  51.6322 297.6644 0007292   8.9462 351.1656 15.49289712594382"};
const SampleTle kCss{"CSS (TIANHE)", "1 48274U 21035A   26314.02396249  .00022456  00000+0  25655-3 0  9991",
                     "2 48274  41.4671 155.8173 0004612 284.6802  75.3526 15.61635786315941"};
const SampleTle kSsot{"SSOT", "1 38011U 11076E   26314.33139071  .00001795  00000+0  22861-3 0  9994",
                      "2 38011  97.7897  11.1277 0001573  84.0255 343.7714 14.82749444806034"};
const SampleTle kGoes19{"GOES 19", "1 60133U 24119A   26314.28750544 -.00000239  00000+0  00000+0 0  9994",
                        "2 60133   0.0034  70.9232 0000669 225.8123 141.0578  1.00272638  8428"};
const SampleTle kHst{"HST", "1 20580U 90037B   26289.81451817  .00006765  00000+0  20539-3 0  9991",
                     "2 20580  28.4738 328.5189 0002049  75.0606 285.0217 15.31972242807235"};
const SampleTle kNoaa19{"NOAA 19", "1 33591U 09005A   26291.57280168  .00000027  00000+0  38013-4 0  9999",
                        "2 33591  98.9402   2.4602 0014401  44.7273 315.5058 14.13490024911912"};

ElementSet elementsOf(const SampleTle& tle) {
    ElementSet elements;
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void;
    // after a failure the elements are still returned.
    EXPECT_TRUE(parseTwoLineElements(elements, tle.line1, tle.line2)) << tle.name;
    return elements;
}

SatRecord recordOf(const SampleTle& tle, std::string_view name, int32_t noradId) {
    SatRecord record;
    // A longer name is cut so that the last byte of the field stays free.
    const size_t n = std::min(name.size(), sizeof(record.name) - 1);
    std::copy_n(name.begin(), n, record.name);
    record.elements = elementsOf(tle);
    // Must follow the assignment of the elements, which would overwrite the number.
    record.elements.noradId = noradId;
    record.selected = 1;
    return record;
}

TrackSlot slotOf(const SampleTle& tle) {
    TrackSlot slot;
    slot.sat = recordOf(tle, tle.name, elementsOf(tle).noradId);
    // Comes last, once the slot holds its elements.
    initSlotPropagator(slot);
    return slot;
}

}  // namespace orbilo::test
