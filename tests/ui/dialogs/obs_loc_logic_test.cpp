// The observer location dialog's fields and its work on the location list.
#include <gtest/gtest.h>

#include <string>

#include "engine/constants.h"
#include "support/fake_system_services.h"
#include "ui/dialogs/obs_loc_logic.h"

namespace orbilo {
namespace {

// Checks how the observer location dialog turns a stored record into text fields and back, and how
// an editing session works on the location list. The first tests take the conversions one at a
// time: time zone, angles, then whole records, with refused input leaving the record untouched.
// The later ones run on a three-entry list and follow two indexes, the entry selected for editing
// and the entry that is the observer's current location. Both must keep pointing at the right
// entry as insertions and deletions shift the list.
TEST(ObsLocTimeZoneTest, OffsetsShowTheirEntryAndHalfHourBoxAndReadBackTheSame) {
    const auto names = timeZoneNames();
    EXPECT_EQ(names[0], "GMT-12");
    EXPECT_EQ(names[11], "GMT-1");
    EXPECT_EQ(names[12], "GMT");
    EXPECT_EQ(names[13], "GMT+1");
    EXPECT_EQ(names[25], "GMT+13");
    struct Case {
        double offset;
        const char* entry;
        bool halfHour;
    };
    // The half hour box moves the offset away from zero, so -3.5 is GMT-3 with the box on and not
    // GMT-4. At the ends of the list the box still works: -12.5 is entry 0 and 13.5 is entry 25.
    const Case cases[] = {
        {-5.0, "GMT-5", false}, {5.5, "GMT+5", true},   {-3.5, "GMT-3", true}, {0.5, "GMT", true},
        {-12.5, "GMT-12", true}, {13.5, "GMT+13", true}, {0.0, "GMT", false},  {13.0, "GMT+13", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        const TimeZoneChoice choice = timeZoneChoiceFor(c.offset);
        EXPECT_EQ(names[static_cast<size_t>(choice.entry)], c.entry);
        EXPECT_EQ(choice.halfHour, c.halfHour);
        // Halves are exact in binary, so the round trip can be compared without a tolerance.
        EXPECT_EQ(tzOffsetFor(choice), c.offset);
    }
}

TEST(ObsLocTimeZoneTest, OffsetOutsideTheListShowsItsNearestEntry) {
    EXPECT_EQ(timeZoneChoiceFor(40.0).entry, 25);
    // An offset this large does not fit an int, so the limit has to be applied while the value is
    // still a double.
    EXPECT_EQ(timeZoneChoiceFor(-1e300).entry, 0);
}

TEST(ObsLocAngleTest, AnglesShowAsDegreesMinutesAndHemisphere) {
    struct Case {
        double degrees;
        const char* wholeDegrees;
        const char* minutes;
        int hemisphere;
    };
    // The sign shows only in the hemisphere, 1 for negative angles, and the degrees text stays
    // positive. For 20 degrees 59.996 minutes, two decimals would give 60.00, so the fields become
    // 21 and 0.00; 59.994 rounds to 59.99 and does not carry.
    const Case cases[] = {
        {-(42 + 25.5 / 60), "42", "25.50", 1},
        {71 + 3.2 / 60, "71", "3.20", 0},
        {0.0, "0", "0.00", 0},
        // Minutes that round to 60.00 carry into the degrees.
        {20 + 59.996 / 60, "21", "0.00", 0},
        {-(20 + 59.996 / 60), "21", "0.00", 1},
        {20 + 59.994 / 60, "20", "59.99", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const AngleFields f = angleFieldsFor(c.degrees * kDegree);
        EXPECT_EQ(f.degrees, c.wholeDegrees);
        EXPECT_EQ(f.minutes, c.minutes);
        EXPECT_EQ(f.hemisphere, c.hemisphere);
    }
}

// Hemisphere 0 is north or east and 1 is south or west. The altitude is typed in metres, while the
// record keeps kilometres.
LocationFields typed(const char* latDeg, const char* latMin, int ns, const char* lonDeg, const char* lonMin, int ew,
                     const char* metres, TimeZoneChoice tz = {}) {
    return {{latDeg, latMin, ns}, {lonDeg, lonMin, ew}, metres, tz};
}

TEST(ObsLocFieldsTest, TypedFieldsAreStoredAndShownAgain) {
    LocationRecord r;
    setLocationName(r, u"Home");
    // Entry 17 lies five places after GMT at entry 12, and the ticked box adds the half hour,
    // which gives 5.5.
    ASSERT_EQ(readLocationFields(typed("42", "25.5", 1, "10", "0", 0, "30", {17, true}), r), std::nullopt);
    // The comparison is exact, so the expected value repeats the arithmetic step by step: minutes
    // to degrees, sum, sign, then radians with the short factor. Reordering these steps in the
    // code may change the last bits and fail here.
    EXPECT_EQ(r.place.latitudeRad, (42 + 25.5 * (1.0 / 60.0)) * -1.0 * 0.017453292);
    EXPECT_EQ(r.place.longitudeRad, 10 * 0.017453292);
    EXPECT_DOUBLE_EQ(r.place.altitudeKm, 0.03);
    EXPECT_EQ(r.tzOffset, 5.5);
    // Reading the fields leaves the name alone, because the name is not one of them.
    EXPECT_EQ(locationName(r), u"Home");

    const LocationFields shown = locationFieldsFor(r);
    EXPECT_EQ(shown.latitude.degrees, "42");
    EXPECT_EQ(shown.latitude.minutes, "25.50");
    EXPECT_EQ(shown.latitude.hemisphere, 1);
    // 10 x 0.017453292 x 57.29577951 is a hair below 10: still 10 0.00.
    EXPECT_LT(r.place.longitudeRad * kRadian, 10.0);
    EXPECT_EQ(shown.longitude.degrees, "10");
    EXPECT_EQ(shown.longitude.minutes, "0.00");
    EXPECT_EQ(shown.altitude, "30");
    EXPECT_EQ(shown.timeZone.entry, 17);
    EXPECT_TRUE(shown.timeZone.halfHour);
}

TEST(ObsLocFieldsTest, DegreesThatDoNotParseCountAsZero) {
    LocationRecord r;
    // Only the degrees are forgiving. "north" with 30 minutes is read as half a degree north, and
    // empty degrees with 15 minutes west as minus a quarter of a degree.
    ASSERT_EQ(readLocationFields(typed("north", "30", 0, "", "15", 1, "0"), r), std::nullopt);
    EXPECT_EQ(r.place.latitudeRad, 30 * (1.0 / 60.0) * 0.017453292);
    EXPECT_EQ(r.place.longitudeRad, 15 * (1.0 / 60.0) * -1.0 * 0.017453292);
}

TEST(ObsLocFieldsTest, MinutesOrAltitudeThatDoNotParseLeaveTheRecordAndSayWhich) {
    struct Case {
        LocationFields fields;
        const char* message;
    };
    // In the altitude cases both angles are readable, yet the latitude must keep its old 0.25. So
    // everything has to be checked before the first value is written. "nan" is text that number
    // parsers such as strtod accept, so it needs a refusal of its own.
    const Case cases[] = {
        {typed("1", "", 0, "2", "3", 0, "4"), "Latitude minutes must be a number."},
        {typed("1", "2", 0, "3", "x", 0, "4"), "Longitude minutes must be a number."},
        {typed("1", "2", 0, "3", "4", 0, "high"), "Altitude must be a number of meters."},
        {typed("1", "2", 0, "3", "4", 0, "nan"), "Altitude must be a number of meters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        LocationRecord r;
        // Values that none of the typed fields would produce, so that a partial write shows up.
        r.place.latitudeRad = 0.25;
        r.place.altitudeKm = 0.5;
        EXPECT_EQ(readLocationFields(c.fields, r), c.message);
        EXPECT_EQ(r.place.latitudeRad, 0.25);
        EXPECT_EQ(r.place.altitudeKm, 0.5);
    }
}

TEST(ObsLocFieldsTest, ImpossiblePlacesAreRefusedAndLeaveTheRecord) {
    const std::string latitude = "Latitude can range from 0 thru 90 degrees N or S.";
    const std::string longitude = "Longitude can range from 0 thru 180 degrees E or W.";
    const std::string latMinutes = "Latitude minutes must be at least 0 and less than 60.";
    const std::string lonMinutes = "Longitude minutes must be at least 0 and less than 60.";
    struct Case {
        LocationFields fields;
        std::optional<std::string> message;
    };
    // The limits apply to degrees and minutes together: 90 with 0 minutes is accepted, 90 with
    // 0.01 is not. Sixty minutes are refused, not carried into the degrees as they are when an
    // angle is shown.
    const Case cases[] = {
        {typed("90", "0", 1, "180", "0", 1, "0"), std::nullopt},  // the poles and the date line
        {typed("89", "59.99", 0, "179", "59.99", 0, "0"), std::nullopt},
        {typed("95", "0", 0, "0", "0", 0, "0"), latitude},
        {typed("90", "0.01", 1, "0", "0", 0, "0"), latitude},
        {typed("-5", "0", 0, "0", "0", 0, "0"), latitude},  // the sign is the hemisphere's
        {typed("10", "60", 0, "0", "0", 0, "0"), latMinutes},
        {typed("10", "-1", 0, "0", "0", 0, "0"), latMinutes},
        {typed("10", "0", 0, "181", "0", 1, "0"), longitude},
        {typed("10", "0", 0, "180", "0.5", 0, "0"), longitude},
        {typed("10", "0", 0, "20", "75", 0, "0"), lonMinutes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.latitude.degrees + " " + c.fields.latitude.minutes + " / " + c.fields.longitude.degrees +
                     " " + c.fields.longitude.minutes);
        LocationRecord r;
        r.place.latitudeRad = 0.25;
        r.place.longitudeRad = 0.5;
        EXPECT_EQ(readLocationFields(c.fields, r), c.message);
        if (c.message) {
            EXPECT_EQ(r.place.latitudeRad, 0.25);
            EXPECT_EQ(r.place.longitudeRad, 0.5);
        }
    }
}

// The latitude serves as a mark that tells entries apart once they are in the list.
LocationRecord place(std::u16string_view name, double latDegrees) {
    LocationRecord r;
    setLocationName(r, name);
    r.place.latitudeRad = latDegrees * kDegree;
    return r;
}

class ObsLocSessionTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the fake services are in place before
    // the list is created and outlive it.
    test::FakeSystemServices system;  // the list's file goes to a fresh folder
    FileLocDB db;
    void SetUp() override {
        // Later names come first in this list, so index 0, 1 and 2 hold latitudes 10, 20 and 30.
        // The tests below rely on those pairs.
        db.set(0, place(u"Mid", 20));
        db.insertSorted(place(u"Zulu", 10));
        db.insertSorted(place(u"Alpha", 30));  // Zulu, Mid, Alpha
    }
    // Reads the list directly and not through the session, to show what was really stored.
    double storedLatitude(int index) const {
        LocationRecord r;
        db.get(index, r);
        return r.place.latitudeRad;
    }
};

TEST_F(ObsLocSessionTest, ChangingTheSelectionStoresTheShownFieldsIntoThePreviousEntry) {
    ObsLocSession s(db, 1);
    LocationFields shown = locationFieldsFor(s.selectedRecord());
    shown.latitude.degrees = "45";
    // The fields belong to the entry being left, so they go into entry 1 before the selection
    // moves to 2.
    ASSERT_EQ(s.changeSelection(2, shown), std::nullopt);
    EXPECT_EQ(s.selected(), 2);
    EXPECT_EQ(storedLatitude(1), 45 * kDegree);
    EXPECT_EQ(storedLatitude(2), 30 * kDegree);
}

TEST_F(ObsLocSessionTest, UnreadableFieldsKeepTheSelectionAndTheEntry) {
    ObsLocSession s(db, 1);
    LocationFields shown = locationFieldsFor(s.selectedRecord());
    shown.altitude = "?";
    EXPECT_TRUE(s.changeSelection(0, shown).has_value());
    EXPECT_EQ(s.selected(), 1);
    EXPECT_EQ(storedLatitude(1), 20 * kDegree);
}

TEST_F(ObsLocSessionTest, NewCopiesTheStoredEntryUnderItsNameAndSelectsIt) {
    ObsLocSession s(db, 2);
    const std::u16string longName = u"Bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb";  // 33 characters
    ASSERT_TRUE(s.addCopy(longName));
    // The B name sorts between Mid and Alpha and takes index 2, pushing Alpha to 3. The selected
    // index has the same number as before, so the name check below is what proves that the new
    // entry is selected.
    EXPECT_EQ(s.selected(), 2);  // Zulu, Mid, Bbb..., Alpha
    EXPECT_EQ(locationName(s.selectedRecord()), longName.substr(0, 31));
    EXPECT_EQ(s.selectedRecord().place.latitudeRad, 30 * kDegree);
    EXPECT_EQ(s.names().size(), 4u);
}

TEST_F(ObsLocSessionTest, DeleteSelectsTheNextEntryAndNeverTheLastOne) {
    ObsLocSession s(db, 0);  // Zulu is current
    ASSERT_EQ(s.changeSelection(1, locationFieldsFor(s.selectedRecord())), std::nullopt);
    EXPECT_EQ(s.deleteSelected(), std::nullopt);
    EXPECT_EQ(s.names(), (std::vector<std::u16string>{u"Zulu", u"Alpha"}));
    // Alpha slid from index 2 into the gap at 1, so the index stays put. When Alpha is deleted in
    // turn there is no next entry, and the selection steps back to 0.
    EXPECT_EQ(s.selected(), 1);
    EXPECT_EQ(s.deleteSelected(), std::nullopt);
    EXPECT_EQ(s.names(), std::vector<std::u16string>{u"Zulu"});
    EXPECT_EQ(s.selected(), 0);
    // Zulu is both the only entry and the current one. No message comes back, so the test for a
    // single entry has to win over the refusal to delete the current location.
    EXPECT_EQ(s.deleteSelected(), std::nullopt);  // the only one stays, without a word
    EXPECT_EQ(s.names(), std::vector<std::u16string>{u"Zulu"});
}

TEST_F(ObsLocSessionTest, TheCurrentLocationCannotBeDeleted) {
    ObsLocSession s(db, 1);
    const std::optional<std::string> refused = s.deleteSelected();
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->find("Choose another location"), std::string::npos);
    EXPECT_EQ(s.names().size(), 3u);
    EXPECT_EQ(s.current(), 1);
}

// The entry the observer was confirmed at, Mid, keeps being the current one
// while entries are added and deleted before and after it, until OK picks
// another.
TEST_F(ObsLocSessionTest, TheCurrentLocationFollowsItsEntry) {
    ObsLocSession s(db, 1);
    // Looks the name up afresh at each call, since both the list and the index change between
    // checks.
    auto currentName = [&] { return s.names()[static_cast<size_t>(s.current())]; };
    ASSERT_TRUE(s.addCopy(u"Zz"));  // first: Zz, Zulu, Mid, Alpha
    EXPECT_EQ(s.current(), 2);
    ASSERT_TRUE(s.addCopy(u"Aa"));  // last
    EXPECT_EQ(currentName(), u"Mid");
    // Moving the selection also stores the fields of the entry being left; passing that entry's
    // own fields leaves its content as it was. Deleting Zz at index 0 then moves the current index
    // from 2 back to 1.
    ASSERT_EQ(s.changeSelection(0, locationFieldsFor(s.selectedRecord())), std::nullopt);
    ASSERT_EQ(s.deleteSelected(), std::nullopt);  // Zz
    EXPECT_EQ(s.current(), 1);
    EXPECT_EQ(currentName(), u"Mid");
    // The list is now Zulu, Mid, Alpha, Aa, so Aa is at 3. Removing an entry behind the current
    // one leaves its index alone.
    ASSERT_EQ(s.changeSelection(3, locationFieldsFor(s.selectedRecord())), std::nullopt);
    ASSERT_EQ(s.deleteSelected(), std::nullopt);  // Aa
    EXPECT_EQ(currentName(), u"Mid");

    LocationRecord chosen;
    ASSERT_EQ(s.changeSelection(0, locationFieldsFor(s.selectedRecord())), std::nullopt);
    // Confirming makes the selected entry the current one and hands its record to the caller.
    ASSERT_EQ(s.confirmShown(locationFieldsFor(s.selectedRecord()), chosen), std::nullopt);
    EXPECT_EQ(s.current(), 0);
    EXPECT_EQ(locationName(chosen), u"Zulu");
}

TEST_F(ObsLocSessionTest, ANewNameMustBeGivenAndNotTaken) {
    ObsLocSession s(db, 0);
    // Three letters and 28 spaces fill the 31 characters that are kept, so "xyz" is cut off. What
    // remains still has its trailing spaces and therefore differs from "Mid".
    const std::u16string longMid = u"Mid" + std::u16string(28, u' ') + u"xyz";  // its first 31 characters differ
    struct Case {
        std::u16string name;
        bool refused;
    };
    // Blank names are refused and case is ignored when names are compared, but a leading space
    // makes a different name.
    const Case cases[] = {
        {u"", true}, {u"  \t", true}, {u"Mid", true}, {u"ALPHA", true}, {u"alpha", true},
        {u"Alpha2", false}, {u" Mid", false}, {longMid, false},
    };
    for (const Case& c : cases) {
        // Narrowing each character is enough here because the names in the table are plain ASCII.
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        EXPECT_EQ(s.newNameProblem(c.name).has_value(), c.refused);
    }
    // Names the list keeps to 31 characters count as the same.
    const std::u16string name31 = std::u16string(31, u'q');
    // Both names are cut to the same 31 letters q, so the comparison has to use the shortened
    // name, not the typed one.
    ASSERT_TRUE(s.addCopy(name31 + u"1"));
    EXPECT_TRUE(s.newNameProblem(name31 + u"2").has_value());
}

TEST_F(ObsLocSessionTest, CurrentLocationOutsideTheListSelectsTheNearestEntry) {
    EXPECT_EQ(ObsLocSession(db, 9).selected(), 2);
    EXPECT_EQ(ObsLocSession(db, -1).selected(), 0);
}

}  // namespace
}  // namespace orbilo
