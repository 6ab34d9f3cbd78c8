/*
 * Feeds element text to the line-based reader and checks what its handler receives for a group:
 * name, first line, kind, checksum verdict and reason for refusal. Text made from the lines of two
 * satellites mostly goes through readText into a temporary stream, and the copies collected there
 * are compared after the reading. The stop test differs in that it raises a stop request that
 * outlives the reading, so it has to clear the request before anything else is read.
 */
#include "engine/element_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/stop_request.h"
#include "support/omm_fixtures.h"

namespace orbilo {
namespace {

// These are full 69-character element lines with the checksum digit at index 68. Tests cut and
// overwrite them by position, so their spacing has to stay as it is.
const std::string kIss1 = "1 25544U 98067A   26314.17503267  .00009346  00000+0  17575-3 0  9996";
const std::string kIss2 = "2 25544  51.6322 297.6644 0007292   8.9462 351.1656 15.49289712594382";
const std::string kHst1 = "1 20580U 90037B   26289.81451817  .00006765  00000+0  20539-3 0  9991";
const std::string kHst2 = "2 20580  28.4738 328.5189 0002049  75.0606 285.0217 15.31972242807235";

// Copies out of a group what the tests compare, so that it can be examined once the reading has
// ended and the stream is closed.
struct Seen {
    long line;
    std::string name;
    bool parsed;
    // In readText's results 0 stands for a group that did not parse.
    int norad;
    bool checksumsMatch;
    GroupKind kind;
    std::string problem;
};

// The text goes through a temporary file because the reader takes a stream; closing the stream
// also deletes the file.
std::vector<Seen> readText(const std::string& text, bool* ok = nullptr) {
    std::FILE* f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    // Without the rewind the reader would start behind the text just written and find nothing.
    std::rewind(f);
    std::vector<Seen> seen;
    const bool result = readElementStream(f, [&](const ElementGroup& g) {
        seen.push_back(
            {g.lineNumber, g.name, g.parsed, g.parsed ? g.elements.noradId : 0, g.checksumsMatch, g.kind, g.problem});
        // True asks for the next group; false would end the reading early.
        return true;
    });
    std::fclose(f);
    if (ok) *ok = result;
    return seen;
}

TEST(ElementFile, ReadsTheShippedSample) {
    std::vector<Seen> seen;
    ASSERT_TRUE(readElementFile(std::string(ORBILO_TEST_DATA_DIR) + "/sample.tle", [&](const ElementGroup& g) {
        seen.push_back({g.lineNumber, g.name, g.parsed, g.elements.noradId, g.checksumsMatch, g.kind, g.problem});
        return true;
    }));
    // Fatal on purpose: the lines below index into seen.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].name, "ISS (ZARYA)");
    EXPECT_EQ(seen[0].norad, 25544);
    EXPECT_EQ(seen[3].name, "GOES 19");
    EXPECT_EQ(seen[5].name, "NOAA 19");
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_TRUE(seen[i].parsed) << seen[i].name;
        EXPECT_EQ(seen[i].line, static_cast<long>(1 + 3 * i));
    }
}

// A name ends at a control character or a byte beyond ASCII and holds at most 23 characters.
// Trailing blanks go after the cut: 22 letters and two spaces are cut to 22 letters and one space,
// then trimmed to 22. Leading blanks stay. A "0 " prefix is dropped before the cut, so 23 letters
// still fit behind it, while "0ISS" without the space is a name of its own.
TEST(ElementFile, NamesAreCutAndTrimmed) {
    struct Case {
        const char* line;
        const char* name;
    };
    for (const Case& c : {Case{"ISS (ZARYA)   \n", "ISS (ZARYA)"}, Case{"ISS (ZARYA)\r\n", "ISS (ZARYA)"},
                          Case{"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123\n", "ABCDEFGHIJKLMNOPQRSTUVW"},
                          Case{"ABCDEFGHIJKLMNOPQRSTUV  XYZ\n", "ABCDEFGHIJKLMNOPQRSTUV"}, Case{"TAB\tAFTER\n", "TAB"},
                          Case{"HIGH\xe9", "HIGH"}, Case{"   \n", ""}, Case{"  LEADING", "  LEADING"},
                          Case{"0 ISS (ZARYA)\n", "ISS (ZARYA)"}, Case{"0ISS", "0ISS"},
                          Case{"0 ABCDEFGHIJKLMNOPQRSTUVWXYZ\n", "ABCDEFGHIJKLMNOPQRSTUVW"}}) {
        // One more than the longest name, for the terminating null.
        char name[kSatNameMax + 1];
        satNameFromLine(c.line, name);
        EXPECT_STREQ(name, c.name) << c.line;
    }
}

TEST(ElementFile, AGroupThatDoesNotParseIsReportedAndReadingGoesOn) {
    const std::string text = "ISS\n" + kIss1 + "\n" + kIss2 + "\n" + "BROKEN\n" + kIss1 + "\n" + kIss2.substr(0, 40) +
                             "\n" + "HST\n" + kHst1 + "\n" + kHst2 + "\n" + "ISS AGAIN\n" + kIss1 + "\n" + kIss2 + "\n";
    const auto seen = readText(text);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_TRUE(seen[0].parsed);
    EXPECT_FALSE(seen[1].parsed);
    EXPECT_EQ(seen[1].name, "BROKEN");
    EXPECT_EQ(seen[1].line, 4);
    EXPECT_TRUE(seen[2].parsed);
    EXPECT_EQ(seen[2].norad, 20580);
    EXPECT_TRUE(seen[3].parsed);
}

TEST(ElementFile, AStrayBlankLineShiftsTheGrouping) {
    const std::string text = "ISS\n" + kIss1 + "\n" + kIss2 + "\n\nHST\n" + kHst1 + "\n" + kHst2 + "\n";
    const auto seen = readText(text);
    // The last line is left over and reported as a group cut short.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0].parsed);
    EXPECT_FALSE(seen[1].parsed);
    EXPECT_EQ(seen[1].name, "");
    EXPECT_EQ(seen[1].line, 4);
    EXPECT_FALSE(seen[2].parsed);
    EXPECT_EQ(seen[2].line, 7);
}

// The carriage return must not end up in the name, and the end of the text must complete a group
// just as a line ending does.
TEST(ElementFile, LineEndingsAndTheLastLine) {
    // Windows line endings, and a last line without a line ending.
    const auto crlf = readText("ISS\r\n" + kIss1 + "\r\n" + kIss2);
    ASSERT_EQ(crlf.size(), 1u);
    EXPECT_TRUE(crlf[0].parsed);
    EXPECT_EQ(crlf[0].name, "ISS");
    EXPECT_TRUE(readText("").empty());
}

TEST(ElementFile, ALastGroupCutShortIsALeftoverButTrailingBlankLinesAreNot) {
    const std::string group = "ISS\n" + kIss1 + "\n" + kIss2 + "\n";
    struct Case {
        std::string tail;
        const char* problem;  // null: nothing reported
    };
    for (const Case& c : {Case{"HST\n" + kHst1 + "\n", "the last 2 lines do not make a whole group"},
                          Case{"HST\n", "the last line does not make a whole group"},
                          Case{"HST", "the last line does not make a whole group"}, Case{"\n", nullptr},
                          Case{"\n \r\n", nullptr}, Case{"", nullptr}, Case{"# the end\n", nullptr}}) {
        const auto seen = readText(group + c.tail);
        ASSERT_EQ(seen.size(), c.problem ? 2u : 1u) << c.tail;
        EXPECT_TRUE(seen[0].parsed);
        if (!c.problem) continue;
        EXPECT_FALSE(seen[1].parsed);
        EXPECT_EQ(seen[1].kind, GroupKind::Leftover);
        EXPECT_EQ(seen[1].problem, c.problem);
        EXPECT_EQ(seen[1].name, "HST");
        EXPECT_EQ(seen[1].line, 4);
    }
}

// The checksum is the sum of the digits, a minus sign counting 1, modulo 10. The first 68
// characters of kIss1 add up to 176, which gives its last digit 6.
TEST(ElementFile, ChecksumDigits) {
    EXPECT_TRUE(elementLineChecksumMatches(kIss1));
    EXPECT_TRUE(elementLineChecksumMatches(kIss2));
    EXPECT_TRUE(elementLineChecksumMatches(kHst2 + "\n"));
    std::string wrong = kIss1;
    // Moves to the next digit, 6 to 7 here, and wraps 9 to 0 so that the column still holds a
    // digit. A character that is no digit would have the group refused instead of only flagged.
    wrong[68] = wrong[68] == '9' ? '0' : wrong[68] + 1;
    EXPECT_FALSE(elementLineChecksumMatches(wrong));
    EXPECT_FALSE(elementLineChecksumMatches(kIss1.substr(0, 68)));  // no checksum column
    // The reader reports it and still parses the group.
    const auto seen = readText("ISS\n" + wrong + "\n" + kIss2 + "\n");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].parsed);
    EXPECT_FALSE(seen[0].checksumsMatch);
    EXPECT_TRUE(readText("ISS\n" + kIss1 + "\n" + kIss2 + "\n")[0].checksumsMatch);
}

TEST(ElementFile, ALongLineDoesNotPutTheLinesAfterItOutOfStep) {
    const std::string huge(20 << 20, 'N');
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> names;
        std::vector<long> lines;
    };
    const std::vector<Case> cases = {
        {"a name line", huge + "\n" + kIss1 + "\n" + kIss2 + "\nHST\n" + kHst1 + "\n" + kHst2 + "\n",
         {std::string(23, 'N'), "HST"}, {1, 4}},
        {"a line 2 with text after its checksum", kIss1 + "\n" + kIss2 + huge + "\r\n" + kHst1 + "\n" + kHst2 + "\n",
         {"25544", "20580"}, {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto seen = readText(c.text);
        ASSERT_EQ(seen.size(), c.names.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_TRUE(seen[i].parsed) << seen[i].problem;
            EXPECT_EQ(seen[i].name, c.names[i]);
            EXPECT_EQ(seen[i].line, c.lines[i]);
        }
    }
}

// Catalogues of test elements carry notes on lines of their own ("#..."),
// and times after the checksum of line 2.
TEST(ElementFile, CommentLinesAreSkippedWhereverTheyAre) {
    const std::string twoLine = "# test elements\n#   near Earth\n" + kIss1 + "\n" + kIss2 +
                                "     0.00      4320.0        360.00\n#   low, with drag  # a second note\n" +
                                kHst1 + "\n# between the lines\n" + kHst2 + "  0.0 1440.0 120.0\n# the end\n";
    const auto two = readText(twoLine);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].name, "25544");
    EXPECT_EQ(two[0].line, 3);
    EXPECT_EQ(two[1].name, "20580");
    EXPECT_EQ(two[1].line, 6);
    const auto three = readText("# my satellites\nISS\n" + kIss1 + "\n# a note\n" + kIss2 + "\nHST\n" + kHst1 +
                                "\n" + kHst2 + "\n");
    ASSERT_EQ(three.size(), 2u);
    EXPECT_EQ(three[0].name, "ISS");
    EXPECT_EQ(three[0].line, 2);
    EXPECT_EQ(three[1].name, "HST");
    EXPECT_EQ(three[1].line, 6);
    for (const Seen& s : two) EXPECT_TRUE(s.parsed) << s.problem;
    for (const Seen& s : three) EXPECT_TRUE(s.parsed) << s.problem;
}

// What the field parser lets through is refused with a reason: element lines
// that are not where they belong, of two satellites, with a checksum column
// that is no digit, and values outside the ranges of real orbits.
TEST(ElementFile, ElementSetsThatMakeNoSenseAreRefusedWithTheReason) {
    using test::withElementField;
    // Seventeen repeats of "0.0 " behind the line number make a row of 70 characters, so the row
    // is refused for what it holds and not for being short.
    const std::string table1 = "1 " + [] {
        std::string row;
        while (row.size() < 68) row += "0.0 ";
        return row;
    }();
    const std::string table2 = "2" + table1.substr(1);
    std::string letterChecksum = kIss1;
    letterChecksum[68] = 'X';
    std::string wrongChecksum = kIss1;
    // The right digit is 6. A wrong digit only clears checksumsMatch, while the letter above makes
    // the group fail.
    wrongChecksum[68] = '0';
    struct Case {
        const char* what;
        std::string line1, line2;
        const char* problem;  // null: the elements are good
        GroupKind kind = GroupKind::ElementSet;
    };
    // Fields are replaced by column, counted from 1: 3 is the catalogue number, 9 the inclination,
    // 21 the day of the epoch, 27 the eccentricity and 53 the mean motion. The accepted cases sit
    // at the edges: inclination 180 is still in range, and day 366.99999999 passes although the
    // epoch year here is 2026, so the day range does not depend on the year.
    const std::vector<Case> cases = {
        {"lines in the wrong order", kIss2, kIss1, "element line 1 does not start with \"1 \""},
        {"two lines 1", kIss1, kHst1, "element line 2 does not start with \"2 \""},
        {"line 2 of another satellite", kIss1, kHst2, "element line 2 is not for satellite 25544"},
        {"a letter for a checksum", letterChecksum, kIss2, "the checksum of element line 1 is not a digit"},
        {"a table of numbers", table1, table2, "catalogue number 0 is out of range (1 to 339999)"},
        {"a table of numbers without line numbers", "0" + table1.substr(1), "0" + table2.substr(1),
         "these are not element lines", GroupKind::Other},
        {"catalogue number 0", withElementField(kIss1, 3, "00000"), withElementField(kIss2, 3, "00000"),
         "catalogue number 0 is out of range (1 to 339999)"},
        {"epoch day 999", withElementField(kIss1, 21, "999.00000000"), kIss2,
         "epoch day 999 is out of range (1 to under 367)"},
        {"epoch day 0.5", withElementField(kIss1, 21, "000.50000000"), kIss2,
         "epoch day 0.5 is out of range (1 to under 367)"},
        {"inclination 999", kIss1, withElementField(kIss2, 9, "999.0000"),
         "inclination 999 is out of range (0 to 180 degrees)"},
        {"a negative inclination", kIss1, withElementField(kIss2, 9, " -1.5000"),
         "inclination -1.5 is out of range (0 to 180 degrees)"},
        {"mean motion 0", kIss1, withElementField(kIss2, 53, " 0.00000000"),
         "mean motion 0 is out of range (over 0 to 100 revolutions a day)"},
        {"a negative mean motion", kIss1, withElementField(kIss2, 53, "-1.00000000"),
         "mean motion -1 is out of range (over 0 to 100 revolutions a day)"},
        {"a wrong checksum digit alone", wrongChecksum, kIss2, nullptr},
        {"no checksum column", kIss1.substr(0, 68), kIss2.substr(0, 68), nullptr},
        {"a high eccentricity", kIss1, withElementField(kIss2, 27, "9000000"), nullptr},
        {"inclination 180", kIss1, withElementField(kIss2, 9, "180.0000"), nullptr},
        {"the last day of a leap year", withElementField(kIss1, 21, "366.99999999"), kIss2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The name line makes this a three-line group, so the two lines are taken by position even
        // when they start with the wrong number.
        const auto seen = readText("SAT\n" + c.line1 + "\n" + c.line2 + "\n");
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].parsed, c.problem == nullptr);
        EXPECT_EQ(seen[0].problem, c.problem ? c.problem : "");
        // Lines that start with 1 or 2 count as an element set even in the wrong order; the rows
        // starting with 0 are the one case of other text.
        EXPECT_EQ(seen[0].kind, c.kind);
    }
}

TEST(ElementFile, TheHandlerCanStopTheReading) {
    const std::string group = "ISS\n" + kIss1 + "\n" + kIss2 + "\n";
    std::FILE* f = std::tmpfile();
    const std::string text = group + group + group;
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    int calls = 0;
    // The handler returns true for the first call (1 < 2) and false for the second, so the third
    // group is never handed on. A reading ended by its handler still counts as successful.
    EXPECT_TRUE(readElementStream(f, [&](const ElementGroup&) { return ++calls < 2; }));
    std::fclose(f);
    EXPECT_EQ(calls, 2);
}

// A file that goes on far longer than anyone waits (here a group, then
// gigabytes of zeros without a line end, as /dev/zero gives): a stop
// requested while it is read ends the reading as a failed read, with the
// groups before handed on.
TEST(ElementFile, AStopRequestedDuringTheReadEndsIt) {
    // Both layouts are tried, since lines are grouped differently with and without names.
    const struct {
        const char* kind;
        std::string start;
    } cases[] = {
        {"three-line", "ISS\n" + kIss1 + "\n" + kIss2 + "\n"},
        {"two-line", kIss1 + "\n" + kIss2 + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::FILE* f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        std::fwrite(c.start.data(), 1, c.start.size(), f);
        // The size is changed through the descriptor, behind the stream's back, so the buffered
        // text has to be in the file first.
        std::fflush(f);
        // Extends the file to 4 GiB. The added part reads as zeros without having to be written.
        ASSERT_EQ(::ftruncate(fileno(f), off_t{4} << 30), 0);
        std::rewind(f);
        std::vector<int> seen;
        // The delay lets the reading get under way, so that the request arrives in the middle of
        // it.
        std::thread stopper([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            requestStop();
        });
        const bool read = readElementStream(f, [&](const ElementGroup& g) {
            seen.push_back(g.parsed ? g.elements.noradId : 0);
            return true;
        });
        // Joining comes before clearing: a request made after the clear would stay set and end the
        // next reading.
        stopper.join();
        clearStopRequest();
        std::fclose(f);
        EXPECT_FALSE(read);
        // The zeros read before the stop must not be handed on as a broken or leftover group.
        EXPECT_EQ(seen, std::vector<int>{25544});
    }
}

// A missing file and a directory both have to give false, not a successful reading without groups.
TEST(ElementFile, UnreadableFilesFail) {
    const auto handler = [](const ElementGroup&) { return true; };
    EXPECT_FALSE(readElementFile(std::string(ORBILO_TEST_DATA_DIR) + "/no-such-file.tle", handler));
    EXPECT_FALSE(readElementFile(std::filesystem::temp_directory_path().string(), handler));
}

}  // namespace
}  // namespace orbilo
