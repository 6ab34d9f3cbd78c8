/*
 * Turns the groups of an element file into satellite slots settled for one observer and time. The
 * observer is brought to t first, because settling uses it; slots that do not settle are dropped.
 */
#include "ui/support/sample_over_greenwich.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/constants.h"
#include "engine/element_file.h"
#include "tracking/settled_slot.h"

namespace orbilo::test {

SampleTracking sampleOverGreenwich(JulianDate t) {
    SampleTracking sample;
    sample.time = t;
    sample.observer.place = {51.4778 * kDegree, -0.0014 * kDegree, 0.047};
    observerEci(sample.observer, t);
    const bool read = readElementFile(ORBILO_TEST_DATA_DIR "/sample.tle", [&](const ElementGroup& group) {
        if (!group.parsed) return true;
        auto slot = std::make_unique<TrackSlot>();
        std::memcpy(slot->sat.name, group.name, sizeof group.name);
        slot->sat.elements = group.elements;
        if (settleSlot(*slot, sample.observer, t)) {
            // Taken before the move empties slot. The pointer stays good when owned grows or the
            // sample is moved, since the slot itself stays put on the heap.
            sample.tracked.push_back(slot.get());
            sample.owned.push_back(std::move(slot));
        }
        return true;
    });
    EXPECT_TRUE(read);
    EXPECT_EQ(sample.tracked.size(), 6u);
    return sample;
}

}  // namespace orbilo::test
