// The texts of the satellite details and the renaming they store.
#include "ui/dialogs/sat_det_logic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/two_line_elements.h"

namespace orbilo {
namespace {

struct Satellite {
    const char* line1;
    const char* line2;
};
const Satellite kIss = {"1 25544U 98067A   26314.17503267  .00009346  00000+0  17575-3 0  9996",
                        "2 25544  51.6322 297.6644 0007292   8.9462 351.1656 15.49289712594382"};
const Satellite kGoes = {"1 60133U 24119A   26314.28750544 -.00000239  00000+0  00000+0 0  9994",
                         "2 60133   0.0034  70.9232 0000669 225.8123 141.0578  1.00272638  8428"};

// The name is copied without a length check, so it has to fit the record's array with its
// terminator. EXPECT is used because gtest's ASSERT macros need a function returning void, so a
// failed parse is reported but the record is still returned.
SatRecord recordOf(const Satellite& s, const char* name) {
    SatRecord r;
    std::strcpy(r.name, name);
    EXPECT_TRUE(parseTwoLineElements(r.elements, s.line1, s.line2));
    return r;
}

TEST(SatDetailTexts, FieldsOfANearEarthAndAGeostationarySatellite) {
    struct Case {
        Satellite satellite;
        const char* id;
        const char* designation;  // the piece as it stands, blanks included
        // In degrees, minutes and kilometres. The period is 1440 minutes a day divided by the
        // revolutions a day from the second line: 1440 / 1.00272638 is about 1436.1.
        double inclination, period, semiMajorAxis;
        const char* eccentricity;
    };
    const Case cases[] = {
        {kIss, "25544", "1998-67A  ", 51.6322, 1440.0 / 15.49289712594382, 6797.4, "0.0007292"},
        {kGoes, "60133", "2024-119A  ", 0.0034, 1440.0 / 1.00272638, 42164.0, "6.69e-05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const SatRecord record = recordOf(c.satellite, "SAT");
        // Two and a half days after the epoch must read "2": the age counts completed days and
        // does not round.
        const SatDetailTexts t = satDetailTexts(record, record.elements.epochJd + 2.5);
        EXPECT_EQ(t.noradId, c.id);
        EXPECT_EQ(t.designation, c.designation);
        EXPECT_NEAR(std::stod(t.inclination), c.inclination, 1e-5);  // the engine's short degree constant
        EXPECT_NEAR(std::stod(t.period), c.period, 1e-4);
        EXPECT_NEAR(std::stod(t.semiMajorAxis), c.semiMajorAxis, 2.0);
        // Compared as text because the notation changes with size: 0.0007292 stays a plain
        // decimal, while 0.0000669 turns into "6.69e-05".
        EXPECT_EQ(t.eccentricity, c.eccentricity);
        EXPECT_EQ(t.age, "2");
    }
}

TEST(SatDetailTexts, BlankDesignationAndFifteenDigits) {
    SatRecord r = recordOf(kIss, "SAT");
    r.elements.launchYear = 1958;
    r.elements.launchNumber = 0;
    // Four bytes are copied: three blanks and the terminator. The blanks stay in the text, and the
    // launch number 0 is written without padding, giving "1958-0   ".
    std::memcpy(r.elements.launchPiece, "   ", 4);
    r.elements.eccentricity = 1.0 / 3.0;
    const SatDetailTexts t = satDetailTexts(r, r.elements.epochJd);
    EXPECT_EQ(t.designation, "1958-0   ");
    EXPECT_EQ(t.eccentricity, "0.333333333333333");
}

TEST(SatRename, StoresOnlyAChangedName) {
    SatDB db;
    bool isNew = false;
    SatRecord r = recordOf(kIss, "ISS (ZARYA)");
    // Set so that the test can see the rename keep the rest of the stored record.
    r.selected = 1;
    db.addOrReplace(r, isNew, false);
    // The lookup by view position further down depends on the views, which are built here after
    // the record was added.
    db.rebuildViews();

    // The same name reports false, meaning nothing to store. The changed name reports true, and
    // the record is then fetched from the database again, since its copy there is what has to
    // carry the new name.
    EXPECT_FALSE(renameSatellite(db, r, u"ISS (ZARYA)"));
    EXPECT_TRUE(renameSatellite(db, r, u"Station"));
    SatRecord stored;
    ASSERT_TRUE(db.getByView(stored, 0));
    EXPECT_STREQ(stored.name, "Station");
    EXPECT_EQ(stored.selected, 1);
    EXPECT_EQ(stored.elements.revNumber, r.elements.revNumber);
}

}  // namespace
}  // namespace orbilo
