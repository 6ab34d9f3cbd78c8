// The kinds of element file the one reader tells apart, and the elements
// they give: OMM in JSON, CSV and XML, two-line files, Alpha-5 numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/element_file.h"
#include "engine/element_format.h"
#include "engine/omm_record.h"
#include "engine/two_line_elements.h"
#include "engine/element_fixtures.h"
#include "support/omm_fixtures.h"

namespace orbilo {
namespace {

using test::goesForms;
using test::issForms;
using test::OmmFields;
using test::ommCsv;
using test::ommJson;
using test::ommJsonObject;
using test::ommXml;
using test::withOmmField;

// Keeps a copy of each group for checking after the reading. The result of the reading itself goes
// to ok, apart from whether the groups parsed.
std::vector<ElementGroup> readText(const std::string& text, bool* ok = nullptr) {
    std::vector<ElementGroup> groups;
    const bool result = readElementText(text, [&](const ElementGroup& g) {
        groups.push_back(g);
        return true;
    });
    if (ok) *ok = result;
    return groups;
}

// The UTF-8 byte-order mark, three bytes that may stand before the text proper.
const std::string kBom = "\xEF\xBB\xBF";

struct Expected {
    std::string name;
    int norad;
    // Both count from 1. Lines are those of the text as written, so skipped blank lines and
    // comments are included.
    long place;  // record number for OMM, else line number
};

// Each text is checked twice: detectElementFormat must name its format, and the reader must then
// give the groups listed, with their names, numbers and places.
TEST(ElementFormats, EachKindOfFileIsRecognisedAndRead) {
    const auto& iss = issForms();
    const auto& goes = goesForms();
    const std::string twoLine = iss.line1 + "\n" + iss.line2 + "\n" + goes.line1 + "\n" + goes.line2 + "\n";
    struct Case {
        const char* what;
        std::string text;
        ElementFormat format;
        std::vector<Expected> groups;
        bool omm;
    };
    // The line numbers show that skipped lines are counted. Two blank lines in front move the
    // two-line groups from 1 and 3 to 3 and 5; a blank line between the groups moves only the
    // second, from 3 to 4. OMM groups are placed by record number instead, so line breaks do not
    // matter there.
    const std::vector<Case> cases = {
        {"three-line", iss.threeLine() + goes.threeLine(), ElementFormat::ThreeLine,
         {{"ISS (ZARYA)", 25544, 1}, {"GOES 19", 60133, 4}}, false},
        {"three-line, byte-order mark", kBom + iss.threeLine(), ElementFormat::ThreeLine, {{"ISS (ZARYA)", 25544, 1}},
         false},
        {"three-line, mixed line endings", iss.name + "\r\n" + iss.line1 + "\n" + iss.line2 + "\r\n" + goes.name +
                                               "\n" + goes.line1 + "\r\n" + goes.line2,
         ElementFormat::ThreeLine, {{"ISS (ZARYA)", 25544, 1}, {"GOES 19", 60133, 4}}, false},
        {"two-line", twoLine, ElementFormat::TwoLine, {{"25544", 25544, 1}, {"60133", 60133, 3}}, false},
        {"two-line after blank lines", "\n  \n" + twoLine, ElementFormat::TwoLine,
         {{"25544", 25544, 3}, {"60133", 60133, 5}}, false},
        {"three-line after blank lines and a comment", "\r\n# satellites\n\n" + iss.threeLine(),
         ElementFormat::ThreeLine, {{"ISS (ZARYA)", 25544, 4}}, false},
        {"two-line, blank lines and CRLF", kBom + iss.line1 + "\r\n" + iss.line2 + "\r\n\r\n" + goes.line1 + "\r\n" +
                                               goes.line2 + "\r\n\r\n",
         ElementFormat::TwoLine, {{"25544", 25544, 1}, {"60133", 60133, 4}}, false},
        {"JSON list", ommJson({iss.omm, goes.omm}), ElementFormat::OmmJson,
         {{"ISS (ZARYA)", 25544, 1}, {"GOES 19", 60133, 2}}, true},
        {"JSON object, byte-order mark", kBom + "\n  " + ommJsonObject(goes.omm), ElementFormat::OmmJson,
         {{"GOES 19", 60133, 1}}, true},
        {"CSV, quoted, CRLF", ommCsv({iss.omm, goes.omm}), ElementFormat::OmmCsv,
         {{"ISS (ZARYA)", 25544, 1}, {"GOES 19", 60133, 2}}, true},
        {"CSV, byte-order mark, LF", kBom + ommCsv({goes.omm}, "\n"), ElementFormat::OmmCsv, {{"GOES 19", 60133, 1}},
         true},
        {"XML", ommXml({iss.omm, goes.omm}), ElementFormat::OmmXml,
         {{"ISS (ZARYA)", 25544, 1}, {"GOES 19", 60133, 2}}, true},
        {"XML, a lone omm", "\r\n" + test::ommXmlRecord(iss.omm), ElementFormat::OmmXml, {{"ISS (ZARYA)", 25544, 1}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string head = c.text;
        // The detection is given the text without the mark. The reader below gets the text with it
        // and has to drop it itself.
        if (head.rfind(kBom, 0) == 0) head.erase(0, kBom.size());
        EXPECT_EQ(detectElementFormat(head), c.format);
        bool ok = false;
        const auto groups = readText(c.text, &ok);
        EXPECT_TRUE(ok);
        ASSERT_EQ(groups.size(), c.groups.size());
        for (size_t i = 0; i < groups.size(); ++i) {
            EXPECT_TRUE(groups[i].parsed) << groups[i].problem;
            // A two-line group has no name line and is named by its catalogue number.
            EXPECT_EQ(groups[i].name, c.groups[i].name);
            EXPECT_EQ(groups[i].elements.noradId, c.groups[i].norad);
            EXPECT_EQ(c.omm ? groups[i].recordNumber : groups[i].lineNumber, c.groups[i].place);
            EXPECT_EQ(groupPlace(groups[i]), (c.omm ? "record " : "line ") + std::to_string(c.groups[i].place));
        }
    }
}

TEST(ElementFormats, TextThatMerelyLooksAlikeGoesTheThreeLineWay) {
    const auto& iss = issForms();
    for (const std::string& head :
         {std::string("<!DOCTYPE html>\n<html><body>Not found</body></html>\n"), std::string("1 ISS\n"),
          iss.line2 + "\n", std::string("OBJECT_NAME,EPOCH\n"), std::string("NAME, WITH, COMMAS\n"),
          std::string(" 1 25544U\n"), std::string("")})
        EXPECT_EQ(detectElementFormat(head), ElementFormat::ThreeLine) << head;
}

TEST(ElementFormats, CsvRecordsCarryTheirLineAndQuotedCommas) {
    const auto& iss = issForms();
    // Two records that differ only in the name, so the second shows whether the reader found the
    // end of the quoted field in the first.
    const std::string csv = ommCsv({withOmmField(iss.omm, "OBJECT_NAME", "ISS, \"ZARYA\""), iss.omm}, "\n");
    // The quote inside a quoted field is written doubled.
    std::string text = csv;
    const std::string written = "\"ISS, \"ZARYA\"\"";
    // ommCsv puts quotes around the value but leaves those inside it as they are, so the doubling
    // is done here by hand. Only the first record contains this text.
    text.replace(text.find(written), written.size(), "\"ISS, \"\"ZARYA\"\"\"");
    const auto groups = readText(text);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_TRUE(groups[0].parsed) << groups[0].problem;
    EXPECT_STREQ(groups[0].name, "ISS, \"ZARYA\"");
    EXPECT_EQ(groups[0].lineNumber, 2);
    EXPECT_EQ(groups[1].lineNumber, 3);
}

// The same elements as element lines and as OMM in each form give the same
// element set, and positions a day long that agree within a metre.
TEST(ElementFormats, OmmAndElementLinesAgree) {
    // One low orbit and one geosynchronous orbit, so the comparison covers both near-Earth and
    // deep-space propagation.
    for (const auto* forms : {&issForms(), &goesForms()}) {
        SCOPED_TRACE(forms->name);
        const auto lines = readText(forms->threeLine());
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_TRUE(lines[0].parsed);
        // Refers into lines, which has to outlive the loop below.
        const ElementSet& want = lines[0].elements;
        for (const std::string& omm : {ommJson({forms->omm}), ommCsv({forms->omm}), ommXml({forms->omm})}) {
            const auto got = readText(omm);
            ASSERT_EQ(got.size(), 1u);
            ASSERT_TRUE(got[0].parsed) << got[0].problem;
            const ElementSet& el = got[0].elements;
            EXPECT_EQ(el.noradId, want.noradId);
            EXPECT_EQ(el.launchYear, want.launchYear);
            EXPECT_EQ(el.launchNumber, want.launchNumber);
            EXPECT_STREQ(el.launchPiece, want.launchPiece);
            EXPECT_EQ(el.epochYear, want.epochYear);
            EXPECT_NEAR(el.epochDay, want.epochDay, 1e-9);
            // A billionth of a day is under 0.1 ms. At about 7.7 km/s the ISS moves some 0.7 m in
            // that time, which fits within the metre allowed below.
            EXPECT_NEAR(el.epochJd, want.epochJd, 1e-9);
            EXPECT_DOUBLE_EQ(el.meanMotionDot, want.meanMotionDot);
            EXPECT_DOUBLE_EQ(el.meanMotionDDot, want.meanMotionDDot);
            EXPECT_DOUBLE_EQ(el.bstar, want.bstar);
            EXPECT_DOUBLE_EQ(el.inclination, want.inclination);
            EXPECT_DOUBLE_EQ(el.raan, want.raan);
            EXPECT_DOUBLE_EQ(el.eccentricity, want.eccentricity);
            EXPECT_DOUBLE_EQ(el.argPerigee, want.argPerigee);
            EXPECT_DOUBLE_EQ(el.meanAnomaly, want.meanAnomaly);
            EXPECT_DOUBLE_EQ(el.meanMotion, want.meanMotion);
            EXPECT_EQ(el.elementSetNo, want.elementSetNo);
            EXPECT_EQ(el.revNumber, want.revNumber);

            // Two separate satellites, each with its own propagator state, so neither run can
            // influence the other.
            test::Satellite fromLines(want), fromOmm(el);
            ASSERT_EQ(fromLines.initResult, fromOmm.initResult);
            double worstKm = 0.0;
            for (double t = 0.0; t <= 1440.0; t += 10.0) {
                // Both are asked for the same moment, counted from the epoch of the element lines.
                // A difference between the two epochs would therefore show as a distance.
                const JulianDate when = want.epochJd + t / 1440.0;
                SatState a, b;
                ASSERT_EQ(propagate(fromLines.elements, fromLines.state, a, when), kPropagateOk);
                ASSERT_EQ(propagate(fromOmm.elements, fromOmm.state, b, when), kPropagateOk);
                // The largest distance of the 145 samples, one every ten minutes with both ends of
                // the day included.
                worstKm = std::max(worstKm, test::distanceKm(a, b));
            }
            EXPECT_LT(worstKm, 0.001);
        }
    }
}

// The day counts from 1 and carries the time as its fraction: 10 November 2026 is day 314, and
// 18:00 adds 0.75. In the leap year 2024, 31 December is day 366; in 2026, 1 March is 31 + 28 + 1
// = 60.
TEST(ElementFormats, OmmEpochs) {
    struct Case {
        const char* text;
        bool ok;
        int year = 0;
        double day = 0.0;
    };
    // The refused texts cover a 29 February outside a leap year, month 13, hour 24, a missing
    // time, a decimal point without digits, an offset other than Z, the year 1900 and an epoch in
    // the style of element lines.
    for (const Case& c : {Case{"2026-01-01T00:00:00", true, 2026, 1.0}, Case{"2026-11-10T18:00:00Z", true, 2026, 314.75},
                          Case{"2024-12-31 12:00:00.000000", true, 2024, 366.5},
                          Case{"2026-03-01T06:00:00.5", true, 2026, 60.25 + 0.5 / 86400},
                          Case{"2026-02-29T00:00:00", false}, Case{"2026-13-01T00:00:00", false},
                          Case{"2026-11-10T24:00:00", false}, Case{"2026-11-10", false},
                          Case{"2026-11-10T18:00:00.", false}, Case{"2026-11-10T18:00:00+01:00", false},
                          Case{"1900-06-01T00:00:00", false}, Case{"26314.75", false}}) {
        int16_t year = 0;
        double day = 0.0;
        ASSERT_EQ(parseOmmEpoch(c.text, year, day), c.ok) << c.text;
        // What a refused text leaves in year and day is not checked.
        if (!c.ok) continue;
        EXPECT_EQ(year, c.year) << c.text;
        EXPECT_NEAR(day, c.day, 1e-12) << c.text;
    }
}

// The piece is padded with blanks to three characters, as in element lines. An identifier of
// another form, such as one without the dash, with a small letter or with four letters, does not
// fail the record: the launch fields then hold 1958, 0 and three blanks.
TEST(ElementFormats, ObjectIdsGiveTheLaunchFields) {
    struct Case {
        const char* id;
        int year, number;
        const char* piece;
    };
    for (const Case& c : {Case{"1998-067A", 1998, 67, "A  "}, Case{"2024-119ABC", 2024, 119, "ABC"},
                          Case{"", 1958, 0, "   "}, Case{"98067A", 1958, 0, "   "}, Case{"1998-067a", 1958, 0, "   "},
                          Case{"1998-067ABCD", 1958, 0, "   "}}) {
        const auto groups = readText(ommJson({withOmmField(issForms().omm, "OBJECT_ID", c.id)}));
        ASSERT_EQ(groups.size(), 1u);
        ASSERT_TRUE(groups[0].parsed) << c.id;
        EXPECT_EQ(groups[0].elements.launchYear, c.year) << c.id;
        EXPECT_EQ(groups[0].elements.launchNumber, c.number) << c.id;
        EXPECT_STREQ(groups[0].elements.launchPiece, c.piece) << c.id;
    }
}

TEST(ElementFormats, Alpha5CatalogueNumbers) {
    struct Case {
        const char* field;
        int number;  // -1: not a catalogue number
    };
    // Blanks are accepted in front of a number, but not inside or after one that starts with a
    // letter. Small letters and a second letter are refused.
    for (const Case& c : {Case{"A0000", 100000}, Case{"A0001", 100001}, Case{"H9999", 179999}, Case{"J0000", 180000},
                          Case{"N5000", 225000}, Case{"P0000", 230000}, Case{"Z9999", 339999}, Case{"99999", 99999},
                          Case{"  123", 123}, Case{"I0000", -1}, Case{"O1234", -1}, Case{"a0000", -1},
                          Case{"AB123", -1}, Case{"A 123", -1}, Case{"A123 ", -1}}) {
        SCOPED_TRACE(c.field);
        const std::string line1 = test::withElementField(issForms().line1, 3, c.field);
        const std::string line2 = test::withElementField(issForms().line2, 3, c.field);
        EXPECT_EQ(isCatalogueNumberField(line1, 3), c.number >= 0);
        EXPECT_EQ(isElementLine1(line1), c.number >= 0);
        ElementSet el;
        ASSERT_EQ(parseTwoLineElements(el, line1, line2), c.number >= 0);
        if (c.number < 0) continue;
        EXPECT_EQ(el.noradId, c.number);
        EXPECT_TRUE(elementLineChecksumMatches(line1));
        // A two-line file names the satellite by the plain number.
        const auto groups = readText(line1 + "\n" + line2 + "\n");
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_TRUE(groups[0].parsed);
        EXPECT_TRUE(groups[0].checksumsMatch);
        EXPECT_EQ(groups[0].name, std::to_string(c.number));
    }
}

TEST(ElementFormats, TwoLineGroupsThatDoNotParseAreReported) {
    const auto& iss = issForms();
    const auto& goes = goesForms();
    const std::string text = iss.line1 + "\n" + iss.line2.substr(0, 40) + "\n" + goes.line1 + "\n" + goes.line2 +
                             "\n" + iss.line1 + "\n";
    const auto groups = readText(text);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_FALSE(groups[0].parsed);
    EXPECT_EQ(groups[0].name, std::string("25544"));
    // With element lines that cannot be decoded the message gives the name alone; compare the
    // failed OMM record further down, where the reason follows.
    EXPECT_EQ(failedGroupMessage(groups[0]), "Error decoding TLE for 25544.");
    EXPECT_TRUE(groups[1].parsed);
    EXPECT_FALSE(groups[2].parsed);  // line 1 alone at the end
    EXPECT_EQ(groups[2].lineNumber, 5);
}

// A text the reader has to refuse with a definite reason, without failing as a read.
struct Hostile {
    const char* what;
    std::string text;
    std::string problem;  // the reason given for the (last) group that did not parse
    // Groups that must still be handed on before the one that fails.
    size_t parsedBefore = 0;
};

// The faults range from single values, through records of the wrong kind, to documents that break
// off or nest too deep. In each case the groups before the fault are kept and the last group
// carries the reason.
TEST(ElementFormats, HostileOmmGivesClearErrors) {
    const OmmFields& iss = issForms().omm;
    // Several cases drop the closing brace of this object and append a key it already has. The
    // fault must be reported although a good value for that key came first.
    const std::string good = ommJsonObject(iss);
    auto json = [](const OmmFields& f) { return "[" + ommJsonObject(f) + "]"; };
    // A hundred thousand nested lists. The reader has to give up at its depth limit, long before
    // the innermost one.
    std::string deepJson = std::string(100000, '[') + std::string(100000, ']');
    std::string deepXml = "<ndm>";
    // Fifty thousand elements opened and none closed.
    for (int i = 0; i < 50000; ++i) deepXml += "<omm>";
    // Each entity repeats the one before it eight times: 10 digits, then 80, then 640. Expanded,
    // the mean motion would be a string of digits; left as written, it is no number, which is the
    // reason expected.
    const std::string entities =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE ndm [<!ENTITY a \"1234567890\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>\n<ndm>" +
        test::ommXmlRecord(withOmmField(iss, "MEAN_MOTION", "&c;")) + "</ndm>";
    // Passing nullptr to withOmmField takes the key out, which gives the "missing" cases; an empty
    // string and a JSON null are reported in the same way. A NaN is "not a number" in quotes, but
    // as a bare word it breaks the JSON itself.
    const std::vector<Hostile> cases = {
        {"missing key", json(withOmmField(iss, "MEAN_MOTION", nullptr)), "MEAN_MOTION is missing"},
        {"missing catalogue number", json(withOmmField(iss, "NORAD_CAT_ID", nullptr)), "NORAD_CAT_ID is missing"},
        {"empty value", json(withOmmField(iss, "EPOCH", "")), "EPOCH is missing"},
        {"text for a number", "[" + good.substr(0, good.size() - 1) + ",\"INCLINATION\":\"steep\"}]",
         "INCLINATION is not a number"},
        {"an object for a number", "[" + good.substr(0, good.size() - 1) + ",\"BSTAR\":{\"x\":[1,2]}}]",
         "BSTAR is not a plain value"},
        {"true for a number", "[" + good.substr(0, good.size() - 1) + ",\"ECCENTRICITY\":true}]",
         "ECCENTRICITY is not a plain value"},
        {"null", "[" + good.substr(0, good.size() - 1) + ",\"MEAN_ANOMALY\":null}]", "MEAN_ANOMALY is missing"},
        {"NaN as text", json(withOmmField(iss, "MEAN_MOTION", "\"NaN\"")), "MEAN_MOTION is not a number"},
        {"infinity as text", json(withOmmField(iss, "BSTAR", "\"inf\"")), "BSTAR is not a number"},
        {"NaN as a bare word", json(withOmmField(iss, "MEAN_MOTION", "NaN")), "not valid JSON"},
        {"a number too large for a double", json(withOmmField(iss, "BSTAR", "1e999")), "not valid JSON"},
        {"a huge but finite number", json(withOmmField(iss, "MEAN_MOTION", "1e300")), "mean motion 1e+300 is out of range"},
        {"a catalogue number beyond any integer", json(withOmmField(iss, "NORAD_CAT_ID", "123456789012345678901234")),
         "NORAD_CAT_ID is not a whole number"},
        {"a fractional catalogue number", json(withOmmField(iss, "NORAD_CAT_ID", "25544.5")),
         "NORAD_CAT_ID is not a whole number"},
        {"a negative revolution number", json(withOmmField(iss, "REV_AT_EPOCH", "-1")), "REV_AT_EPOCH is out of range"},
        {"an open orbit", json(withOmmField(iss, "ECCENTRICITY", "1.0")), "eccentricity 1 is out of range (0 to under 1)"},
        {"zero mean motion", json(withOmmField(iss, "MEAN_MOTION", "0")), "mean motion 0 is out of range"},
        {"inclination beyond 180", json(withOmmField(iss, "INCLINATION", "181")), "inclination 181 is out of range"},
        {"catalogue number 0", json(withOmmField(iss, "NORAD_CAT_ID", "0")), "catalogue number 0 is out of range"},
        {"a catalogue number beyond Alpha-5", json(withOmmField(iss, "NORAD_CAT_ID", "340000")),
         "catalogue number 340000 is out of range (1 to 339999)"},
        {"a bad epoch", json(withOmmField(iss, "EPOCH", "2026-02-30T00:00:00")), "EPOCH is not a date and time"},
        {"a list entry that is no object", "[" + good + ",42]", "the record is not an object", 1},
        {"a list entry that is a list", "[" + good + ",[" + good + "]]", "the record is a list, not an object", 1},
        {"nesting", deepJson, "nested more than"},
        {"a document cut short", "[" + good + ",{\"OBJECT_NAME\":\"ISS", "not valid JSON", 1},
        {"trailing bytes", "[" + good + "] x", "not valid JSON", 1},
        {"CSV with too few fields", ommCsv({iss}) + "\"X\",\"1\"\r\n", "the line has 2 fields, the header 17", 1},
        {"CSV with an open quote", ommCsv({iss}) + "\"X,1\r\n", "a quote is left open", 1},
        {"CSV with a NaN", ommCsv({withOmmField(iss, "RA_OF_ASC_NODE", "nan")}), "RA_OF_ASC_NODE is not a number"},
        {"XML cut short", ommXml({iss}).substr(0, 300), "not valid XML"},
        {"XML with a nested value", "<ndm>" + test::ommXmlRecord(withOmmField(iss, "EPOCH", "<a>1</a>")) + "</ndm>",
         "EPOCH is not a plain value"},
        {"XML entities are not expanded", entities, "MEAN_MOTION is not a number"},
        {"XML nested deep", deepXml, "not valid XML"},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.what);
        bool ok = false;
        const auto groups = readText(c.text, &ok);
        // Bad content is reported through a group; the reading as such still succeeds.
        EXPECT_TRUE(ok);
        ASSERT_FALSE(groups.empty());
        size_t parsed = 0;
        for (const ElementGroup& g : groups) parsed += g.parsed ? 1 : 0;
        EXPECT_EQ(parsed, c.parsedBefore);
        // The refusal comes last, after the groups that were good.
        EXPECT_FALSE(groups.back().parsed);
        // Only part of the reason is compared, so that the detail that may stand around it can
        // vary.
        EXPECT_NE(groups.back().problem.find(c.problem), std::string::npos) << groups.back().problem;
    }
}

// One set of ranges for every kind of file: the same value is refused for the
// same reason whether it comes in element lines or in OMM.
TEST(ElementFormats, EveryKindOfFileRefusesTheSameValuesForTheSameReason) {
    const auto& iss = issForms();
    struct Case {
        const char* what;
        std::string line1, line2;
        const char* key;
        const char* value;
        const char* problem;
    };
    // Each row writes one bad value in both notations: as a field at its column in the element
    // lines and as the value of an OMM key. The catalogue number is changed in both lines, so that
    // they still belong to the same satellite.
    const std::vector<Case> cases = {
        {"inclination", iss.line1, test::withElementField(iss.line2, 9, "181.0000"), "INCLINATION", "181",
         "inclination 181 is out of range (0 to 180 degrees)"},
        {"mean motion", iss.line1, test::withElementField(iss.line2, 53, " 0.00000000"), "MEAN_MOTION", "0",
         "mean motion 0 is out of range (over 0 to 100 revolutions a day)"},
        {"catalogue number", test::withElementField(iss.line1, 3, "00000"), test::withElementField(iss.line2, 3, "00000"),
         "NORAD_CAT_ID", "0", "catalogue number 0 is out of range (1 to 339999)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OmmFields omm = withOmmField(iss.omm, c.key, c.value);
        // The five layouts in turn: three-line, two-line, JSON, CSV and XML.
        for (const std::string& text : {iss.name + "\n" + c.line1 + "\n" + c.line2 + "\n", c.line1 + "\n" + c.line2 + "\n",
                                        ommJson({omm}), ommCsv({omm}), ommXml({omm})}) {
            const auto groups = readText(text);
            ASSERT_EQ(groups.size(), 1u) << text;
            EXPECT_FALSE(groups[0].parsed) << text;
            // Compared in full, so the wording has to be identical in all five, down to how the
            // value is printed: "181.0000" in a line and "181" in OMM both read 181.
            EXPECT_EQ(groups[0].problem, c.problem) << text;
        }
    }
    // Real catalogues hold eccentricities near 0.9.
    for (const std::string& text : {ommJson({withOmmField(iss.omm, "ECCENTRICITY", "0.9")}),
                                    iss.line1 + "\n" + test::withElementField(iss.line2, 27, "9000000") + "\n"}) {
        const auto groups = readText(text);
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_TRUE(groups[0].parsed) << groups[0].problem;
        // Element lines leave out the leading "0." of the eccentricity, so the field 9000000 means
        // 0.9.
        EXPECT_DOUBLE_EQ(groups[0].elements.eccentricity, 0.9);
    }
}

// What a group is meant as, which tells an element file from other text.
TEST(ElementFormats, GroupKinds) {
    const auto& iss = issForms();
    struct Case {
        const char* what;
        std::string text;
        GroupKind kind;  // of the last group
    };
    // The lines after BROKEN start with 1 and 2, so they are meant as elements although nothing in
    // them can be read. Prose and JSON without OMM keys are other text. The OMM cut after 100
    // characters is a document that cannot be read to its end, which differs from a record that
    // merely lacks its epoch.
    const std::vector<Case> cases = {
        {"element lines that do not parse", "BROKEN\n1 garbage\n2 garbage\n", GroupKind::ElementSet},
        {"prose", "Orbilo+\n=======\nA satellite tracker.\n", GroupKind::Other},
        {"an OMM record that fails", ommJson({withOmmField(iss.omm, "EPOCH", nullptr)}), GroupKind::ElementSet},
        {"JSON that is no OMM", "[{\"name\": \"package\", \"version\": 2}]", GroupKind::Other},
        {"a document cut short", ommJson({iss.omm}).substr(0, 100), GroupKind::BrokenDocument},
        {"a last group cut short", iss.threeLine() + "HST\n", GroupKind::Leftover},
    };
    for (const Case& c : cases) {
        const auto groups = readText(c.text);
        ASSERT_FALSE(groups.empty()) << c.what;
        // Only the last group matters: the case that ends in a leftover has a good group in front.
        EXPECT_EQ(groups.back().kind, c.kind) << c.what;
    }
}

TEST(ElementFormats, AFailedRecordIsNamedAndPlaced) {
    const OmmFields& iss = issForms().omm;
    // The bad record stands between two good ones, so all three groups show that reading goes on
    // after a record that fails.
    const auto broken = readText(ommJson({iss, withOmmField(iss, "BSTAR", "\"x\""), iss}));
    ASSERT_EQ(broken.size(), 3u);
    EXPECT_FALSE(broken[1].parsed);
    EXPECT_EQ(groupPlace(broken[1]), "record 2");
    EXPECT_EQ(failedGroupMessage(broken[1]), "Error decoding TLE for ISS (ZARYA): BSTAR is not a number.");
    // Without a name the record is named by its catalogue number.
    const auto unnamed = readText(ommJson({withOmmField(withOmmField(iss, "OBJECT_NAME", nullptr), "BSTAR", "\"x\"")}));
    ASSERT_EQ(unnamed.size(), 1u);
    // The catalogue number is still readable here, as the fault lies in BSTAR.
    EXPECT_STREQ(unnamed[0].name, "25544");
    // A document that cannot be read names its line.
    const auto cut = readText("[\n" + ommJsonObject(iss) + ",\n{\"OBJECT_NAME\" 1}\n]");
    // The good record comes first, then one group for the document as a whole.
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(groupPlace(cut[1]), "line 3");
    // A position of 0 means the message starts with this text; what follows it is left open.
    EXPECT_EQ(failedGroupMessage(cut[1]).rfind("Cannot read the elements: not valid JSON", 0), 0u);
}

TEST(ElementFormats, AnOmmDocumentLargerThanTheLimitIsRefused) {
    // The process number in the name keeps test runs going on at the same time from writing to the
    // same file.
    const auto path = std::filesystem::temp_directory_path() / ("orbilo-large-" + std::to_string(::getpid()) + ".json");
    {
        std::ofstream out(path, std::ios::binary);
        out << "[" << ommJsonObject(issForms().omm);
        // Blanks between the tokens are valid JSON, so nothing but the size can be the reason for
        // the refusal.
        const std::string spaces(1 << 20, ' ');
        // The condition includes the limit itself, so one block more than the limit holds is
        // written: with the 64 MiB named below, 65 blocks of 1 MiB. The stream is closed at the
        // end of this scope, before the file is read.
        for (size_t written = 0; written <= kOmmDocumentMax; written += spaces.size()) out << spaces;
        out << "]";
    }
    std::vector<ElementGroup> groups;
    // Too large a file is reported as a group that did not parse, not as a failed read.
    EXPECT_TRUE(readElementFile(path.string(), [&](const ElementGroup& g) {
        groups.push_back(g);
        return true;
    }));
    // Removed before the first fatal check, which would otherwise leave the large file behind.
    std::filesystem::remove(path);
    // The good record at the start is not handed on either: the file is refused as a whole.
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_FALSE(groups[0].parsed);
    EXPECT_EQ(groups[0].problem, "the file is larger than 64 MiB");
}

// Runs over the three OMM forms, each with three records. The second call returns false, so the
// third record must not arrive, and the reading still counts as successful.
TEST(ElementFormats, TheHandlerCanStopAnOmmReading) {
    const auto& iss = issForms().omm;
    for (const std::string& text : {ommJson({iss, iss, iss}), ommCsv({iss, iss, iss}), ommXml({iss, iss, iss})}) {
        int calls = 0;
        EXPECT_TRUE(readElementText(text, [&](const ElementGroup&) { return ++calls < 2; }));
        EXPECT_EQ(calls, 2);
    }
}

}  // namespace
}  // namespace orbilo
