// The radio and rotator settings the program keeps: the frequency ranges as
// typed and written back, and the settings that cannot be used.
#include "tracking/station_settings.h"

#include <gtest/gtest.h>

namespace orbilo {
namespace {

TEST(FrequencyRanges, TypedInMegahertzAndWrittenBack) {
    struct Case {
        const char* text;
        std::optional<std::vector<FrequencyRange>> ranges;
        const char* written;
    };
    const Case cases[] = {
        {"", std::vector<FrequencyRange>{}, ""},
        {"144-146; 430-440", std::vector<FrequencyRange>{{144e6, 146e6}, {430e6, 440e6}}, "144-146; 430-440"},
        {" 435,25 - 438.5 ;", std::vector<FrequencyRange>{{435.25e6, 438.5e6}}, "435.25-438.5"},
        {"144", std::nullopt, ""},
        {"146-144", std::nullopt, ""},
        {"144-146, 430-440", std::nullopt, ""},  // ";" between ranges: "," may be a decimal comma
        {"0-146", std::nullopt, ""},
        {"two-metres", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto ranges = parseFrequencyRanges(c.text);
        EXPECT_EQ(ranges, c.ranges);
        if (ranges) {
            EXPECT_EQ(frequencyRangesText(*ranges), c.written);
        }
    }
}

TEST(StationSettings, TheRadioSettingsCarryTheRangesAndTheAddressesAreChecked) {
    StationSettings s;
    s.frequencyRanges = {{144e6, 146e6}};
    EXPECT_EQ(s.rig().limits, s.frequencyRanges);
    EXPECT_EQ(stationSettingsProblem(s), "");
    s.rotAddress = "mast:0";
    EXPECT_EQ(stationSettingsProblem(s), "The rotator daemon's address is not HOST:PORT (such as localhost:4533).");
    s.rotAddress = "[::1]:4533";
    s.park = RotatorPosition{800, 0};
    EXPECT_EQ(stationSettingsProblem(s), "The park position must lie inside the rotator's limits.");
}

}  // namespace
}  // namespace orbilo
