// The radio and rotator settings dialog's logic: the settings shown and read
// back, the park position and limits by hand or not, and what is refused.
#include "ui/dialogs/radio_settings_form.h"

#include <gtest/gtest.h>

namespace orbilo {
namespace {

StationSettings handSet() {
    StationSettings s;
    s.rigAddress = "shack:4532";
    s.intervalSeconds = 0.5;
    s.frequencyToleranceHz = 25;
    // Stored in Hz but shown and typed in MHz, so 144e6 to 146e6 appears as "144-146".
    s.frequencyRanges = {{144e6, 146e6}, {435e6, 438e6}};
    s.minElevationDeg = 10;
    s.leadMinutes = 3;
    s.rotatorToleranceDeg = 2.5;
    s.park = RotatorPosition{180, 0};
    s.limits = RotatorLimits{-180, 540, 0, 180};
    return s;
}

TEST(RadioSettingsForm, ShowsTheSettingsAndReadsThemBack) {
    for (const StationSettings& s : {StationSettings{}, handSet()}) {
        const RadioSettingsForm form = radioSettingsForm(s);
        // The target begins as a copy because the form does not cover everything: rigAddress has
        // to survive from here. The interval and the park position are then spoiled, so equality
        // at the end proves that reading writes them back.
        StationSettings back = s;
        back.intervalSeconds = 7;
        back.park.reset();
        EXPECT_EQ(readRadioSettingsForm(form, back), std::nullopt);
        EXPECT_EQ(back, s);
    }
    const RadioSettingsForm form = radioSettingsForm(handSet());
    EXPECT_EQ(form.interval, "0.5");
    EXPECT_EQ(form.maxAz, "540");
    EXPECT_EQ(form.frequencyRanges, "144-146; 435-438");
    EXPECT_TRUE(form.parkAt && form.limitsByHand);
}

TEST(RadioSettingsForm, UntickedParkAndLimitsAreTheRotatorsOwnWhateverTheirFields) {
    RadioSettingsForm form = radioSettingsForm(handSet());
    form.parkAt = form.limitsByHand = false;
    // Text that would be refused if it were read. The unticked boxes must keep these fields from
    // being checked at all, and the positions already in the record must be cleared.
    form.parkAz = form.maxAz = "junk";
    StationSettings s = handSet();
    ASSERT_EQ(readRadioSettingsForm(form, s), std::nullopt);
    EXPECT_FALSE(s.park);
    EXPECT_FALSE(s.limits);
    EXPECT_EQ(s.rigAddress, "shack:4532");  // the dialog leaves the addresses alone
}

TEST(RadioSettingsForm, ValuesThatCannotBeUsedAreRefusedWithTheirReason) {
    struct Case {
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*change)(RadioSettingsForm&);
        const char* message;
    };
    const Case cases[] = {
        {[](RadioSettingsForm& f) { f.interval = "soon"; }, "The interval is not a number."},
        {[](RadioSettingsForm& f) { f.interval = "0.1"; }, "The interval must lie from 0.2 to 60 seconds."},
        {[](RadioSettingsForm& f) { f.frequencyTolerance = "-1"; },
         "The frequency tolerance must lie from 0 to 10000 Hz."},
        {[](RadioSettingsForm& f) { f.frequencyRanges = "2 m band"; },
         "The frequency ranges are not ranges in MHz such as 144-146; 430-440."},
        {[](RadioSettingsForm& f) { f.minElevation = "95"; }, "The minimum elevation must lie from 0 to 90 degrees."},
        {[](RadioSettingsForm& f) { f.lead = "61"; }, "The lead time must lie from 0 to 60 minutes."},
        {[](RadioSettingsForm& f) { f.rotatorTolerance = "0"; }, "The rotator tolerance must lie from 0.1 to 45 degrees."},
        {[](RadioSettingsForm& f) { f.maxAz = "100"; },
         "The rotator's limits cannot be used: an azimuth range of less than 360 degrees."},
        {[](RadioSettingsForm& f) { f.maxEl = ""; }, "The highest elevation is not a number."},
        {[](RadioSettingsForm& f) { f.parkEl = "120"; f.maxEl = "90"; },
         "The park position must lie inside the rotator's limits."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Form and record are made afresh for each case, so one change cannot leak into the next.
        // Raising the limits case as an example, maxAz "100" against the lowest azimuth -180
        // leaves 280 degrees, less than a full turn.
        RadioSettingsForm form = radioSettingsForm(handSet());
        c.change(form);
        StationSettings s = handSet();
        EXPECT_EQ(readRadioSettingsForm(form, s), c.message);
        // A refusal leaves the record as it was. The last case shows this best: its new highest
        // elevation of 90 passes as a limit, yet it must not be stored, because the park elevation
        // of 120 then lies outside.
        EXPECT_EQ(s, handSet());
    }
}

}  // namespace
}  // namespace orbilo
