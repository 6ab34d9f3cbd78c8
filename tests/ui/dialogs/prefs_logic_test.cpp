// The preferences dialog's fields: how the record is shown and how "Done"
// checks and stores them, in order.
#include <gtest/gtest.h>

#include <functional>

#include "engine/constants.h"
#include "ui/dialogs/prefs_logic.h"

namespace orbilo {
namespace {

// The record and the fields differ in form: counts become plain decimals, offsets get two decimals
// (5.5 becomes "5.50"), and the culmination goes from radians to whole degrees. Twilight is
// numbered from 1 in the record but from 0 in its list, so 3 shows as entry 2.
TEST(PrefsFieldsTest, ShowTheRecord) {
    Prefs p;
    p.trackedSats = 7;
    p.calcInterval = 12;
    p.sysTzOffset = 5.5;
    p.dispTzOffset = -3.25;
    p.twilight = 3;
    const PrefsFields f = prefsFieldsFrom(p);
    EXPECT_EQ(f.trackedSats, "7");
    EXPECT_EQ(f.calcInterval, "12");
    EXPECT_EQ(f.sysTzOffset, "5.50");
    EXPECT_EQ(f.dispTzOffset, "-3.25");
    EXPECT_EQ(f.minCulmination, "10");  // the default 0.17453292 rad
    EXPECT_EQ(f.twilight, 2);
    EXPECT_EQ(f.dispTzMode, 1);
    EXPECT_TRUE(f.mapOrbitCurrentOnly);
    EXPECT_FALSE(f.skyInvertEW);
}

// A record may hold a number with no entry in its list, and the fields must still name an existing
// one. Values are pulled to the closer end: northRef 7 becomes 1 and sysTzMode -1 becomes 0.
// Twilight 0 would be entry -1 after its shift by one, so it shows entry 0.
TEST(PrefsFieldsTest, ChoicesOutsideTheirListsShowTheNearestEntry) {
    Prefs p;
    p.northRef = 7;
    p.sysTzMode = -1;
    p.twilight = 0;
    p.passSearch = 9;
    const PrefsFields f = prefsFieldsFrom(p);
    EXPECT_EQ(f.northRef, 1);
    EXPECT_EQ(f.sysTzMode, 0);
    EXPECT_EQ(f.twilight, 0);
    EXPECT_EQ(f.passSearch, 1);
}

// Every field changed from the defaults, all valid.
PrefsFields changedFields() {
    // Starting from the shown defaults matters: each value set below has to differ from its
    // default, or the matching predicate in kStoredSteps would already hold for an untouched
    // record and the order check could not tell stored from not stored.
    PrefsFields f = prefsFieldsFrom(Prefs{});
    f.northRef = 1;
    f.trackedSats = "7";
    f.calcInterval = "5";
    f.xButton = 1;
    f.sysTzMode = 3;
    f.sysTzOffset = "5.5";
    f.dispTzMode = 2;
    f.dispTzOffset = "-3.5";
    f.mapOrbitCurrentOnly = false;
    f.mapFootprint = false;
    f.skyInvertEW = true;
    f.skyTrackCurrentOnly = false;
    f.passSearch = 0;
    f.minCulmination = "45";
    f.twilight = 2;
    f.alwaysClearPasses = false;
    return f;
}

// Whether each step of "Done" has stored its changed value, in dialog order.
const std::vector<std::function<bool(const Prefs&)>> kStoredSteps = {
    [](const Prefs& p) { return p.northRef == 1; },
    [](const Prefs& p) { return p.trackedSats == 7; },
    [](const Prefs& p) { return p.calcInterval == 5; },
    [](const Prefs& p) { return p.xButton == 1; },
    [](const Prefs& p) { return p.sysTzMode == 3; },
    [](const Prefs& p) { return p.sysTzOffset == 5.5; },
    [](const Prefs& p) { return p.dispTzMode == 2; },
    [](const Prefs& p) { return p.dispTzOffset == -3.5; },
    [](const Prefs& p) {
        // The four check marks count as one step, number 8, because no check can fail between
        // them. Splitting them would shift the step numbers used in the failure cases below.
        return p.mapOrbitCurrentOnly == 0 && p.mapFootprint == 0 && p.skyInvertEW == 1 && p.skyTrackCurrentOnly == 0;
    },
    [](const Prefs& p) { return p.passSearch == 0; },
    [](const Prefs& p) { return p.minCulmination == 45 * kDegree; },
    [](const Prefs& p) { return p.twilight == 3; },
    [](const Prefs& p) { return p.alwaysClearPasses == 0; },
};

TEST(PrefsDoneTest, AllValidFieldsAreStored) {
    Prefs p;
    EXPECT_EQ(storePrefsFields(changedFields(), p), std::nullopt);
    // The step number in the message is the position in kStoredSteps, counted from 0.
    for (size_t i = 0; i < kStoredSteps.size(); ++i) EXPECT_TRUE(kStoredSteps[i](p)) << "step " << i;
}

TEST(PrefsDoneTest, FirstFailingFieldStopsWithItsMessageAfterTheEarlierOnesAreStored) {
    const std::string tracked = "Displayed Sats (App tab) can range from 1 thru 20";
    const std::string interval = "Calc interval (App tab) can range from 1 thru 30 secs";
    const std::string sys = "Sys Time Zone offset (Clock tab) can range from -13 thru 13 hours.";
    const std::string disp = "Display Time Zone offset (Clock tab) can range from -13 thru 13 hours.";
    const std::string culmination = "Min Culmination (Pass tab) can range from 0 thru 90 degrees";
    struct Case {
        // A pointer to member lets one table spoil a different text field in each case.
        std::string PrefsFields::*field;
        const char* text;
        // Position in kStoredSteps of the step whose check fails: 1 for trackedSats, 2 for
        // calcInterval, 5 and 7 for the two offsets, 10 for minCulmination. A step inserted in the
        // list means renumbering these.
        size_t failingStep;
        // A reference to one of the strings above, which therefore have to outlive the table.
        const std::string& message;
    };
    const Case cases[] = {
        {&PrefsFields::trackedSats, "0", 1, tracked},
        {&PrefsFields::trackedSats, "21", 1, tracked},
        {&PrefsFields::trackedSats, "many", 1, tracked},  // no number fails its own check
        {&PrefsFields::trackedSats, "99999999999999999999", 1, tracked},
        {&PrefsFields::calcInterval, "31", 2, interval},
        {&PrefsFields::calcInterval, "0", 2, interval},
        {&PrefsFields::sysTzOffset, "13.5", 5, sys},
        {&PrefsFields::sysTzOffset, "", 5, sys},
        {&PrefsFields::sysTzOffset, "nan", 5, sys},
        {&PrefsFields::dispTzOffset, "-13.25", 7, disp},
        {&PrefsFields::dispTzOffset, "inf", 7, disp},
        {&PrefsFields::minCulmination, "91", 10, culmination},
        {&PrefsFields::minCulmination, "-1", 10, culmination},
        {&PrefsFields::minCulmination, "ten", 10, culmination},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PrefsFields f = changedFields();
        // One field is spoiled while the others stay valid, so the message can come from this
        // field alone.
        f.*c.field = c.text;
        Prefs p;
        const Prefs before = p;
        EXPECT_EQ(storePrefsFields(f, p), c.message);
        for (size_t i = 0; i < kStoredSteps.size(); ++i) {
            // Steps ahead of the failing one are stored, while that one and the later ones keep
            // their defaults. With calcInterval "31", steps 0 and 1 hold and steps 2 to 12 do not.
            // There is no rollback, and a change that validates everything first would break this.
            EXPECT_EQ(kStoredSteps[i](p), i < c.failingStep) << "step " << i;
        }
        EXPECT_EQ(p.passFrom, before.passFrom);  // not a field of the dialog
    }
}

TEST(PrefsDoneTest, RangeEndsPassAndNumbersAreReadAsTheCLibraryReadsThem) {
    struct Case {
        const char* tracked;
        const char* interval;
        const char* offset;
        const char* culmination;
        // The expected values are spelled out apart from the texts because reading changes them: "
        // 12abc" gives 12, and "10.9" gives 10 degrees before the conversion to radians.
        int32_t storedTracked, storedInterval;
        double storedOffset, storedCulmination;
    };
    const Case cases[] = {
        {"1", "1", "-13", "0", 1, 1, -13.0, 0.0},
        {"20", "30", "13", "90", 20, 30, 13.0, 90 * kDegree},
        // Trailing text is ignored, whole degrees only, the offset is a float.
        {" 12abc", "+3", "5.3", "10.9", 12, 3, static_cast<double>(5.3f), 10 * kDegree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tracked);
        PrefsFields f = changedFields();
        f.trackedSats = c.tracked;
        f.calcInterval = c.interval;
        f.sysTzOffset = c.offset;
        // Both offsets get the same text, so the one expected value covers the two of them.
        f.dispTzOffset = c.offset;
        f.minCulmination = c.culmination;
        Prefs p;
        ASSERT_EQ(storePrefsFields(f, p), std::nullopt);
        EXPECT_EQ(p.trackedSats, c.storedTracked);
        EXPECT_EQ(p.calcInterval, c.storedInterval);
        // Exact comparison is intended. "5.3" passes through a float and is stored as about
        // 5.30000019, which differs from the double 5.3, hence the cast in the table.
        EXPECT_EQ(p.sysTzOffset, c.storedOffset);
        EXPECT_EQ(p.dispTzOffset, c.storedOffset);
        EXPECT_EQ(p.minCulmination, c.storedCulmination);
    }
}

// The round trip must land on 10 again. The field is read as whole degrees, so a display of "9"
// would be stored as 9 by the next "Done", and the value would shrink each time the dialog is
// used.
TEST(PrefsDoneTest, MinCulminationTenIsStoredInRadiansAndShownAgainAsTen) {
    PrefsFields f = changedFields();
    f.minCulmination = "10";
    Prefs p;
    ASSERT_EQ(storePrefsFields(f, p), std::nullopt);
    EXPECT_DOUBLE_EQ(p.minCulmination, 0.17453292);
    EXPECT_EQ(prefsFieldsFrom(p).minCulmination, "10");
}

}  // namespace
}  // namespace orbilo
