#include "engine/element_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace orbilo {
namespace {

const std::string kIss1 = "1 25544U 98067A   26314.17503267  .00009346  00000+0  17575-3 0  9996";
const std::string kIss2 = "2 25544  51.6322 297.6644 0007292   8.9462 351.1656 15.49289712594382";
const std::string kHst1 = "1 20580U 90037B   26289.81451817  .00006765  00000+0  20539-3 0  9991";
const std::string kHst2 = "2 20580  28.4738 328.5189 0002049  75.0606 285.0217 15.31972242807235";

struct Seen {
    long line;
    std::string name;
    bool parsed;
    int norad;
    bool checksumsMatch;
};

std::vector<Seen> readText(const std::string& text, bool* ok = nullptr) {
    std::FILE* f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    std::vector<Seen> seen;
    const bool result = readElementStream(f, [&](const ElementGroup& g) {
        seen.push_back({g.lineNumber, g.name, g.parsed, g.parsed ? g.elements.noradId : 0, g.checksumsMatch});
        return true;
    });
    std::fclose(f);
    if (ok) *ok = result;
    return seen;
}

TEST(ElementFile, ReadsTheShippedSample) {
    std::vector<Seen> seen;
    ASSERT_TRUE(readElementFile(std::string(ORBILO_TEST_DATA_DIR) + "/sample.tle", [&](const ElementGroup& g) {
        seen.push_back({g.lineNumber, g.name, g.parsed, g.elements.noradId, g.checksumsMatch});
        return true;
    }));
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

TEST(ElementFile, LineEndingsAndTheLastLine) {
    // Windows line endings, and a last line without a line ending.
    const auto crlf = readText("ISS\r\n" + kIss1 + "\r\n" + kIss2);
    ASSERT_EQ(crlf.size(), 1u);
    EXPECT_TRUE(crlf[0].parsed);
    EXPECT_EQ(crlf[0].name, "ISS");
    EXPECT_TRUE(readText("").empty());
}

TEST(ElementFile, ALastGroupCutShortIsReportedButTrailingBlankLinesAreNot) {
    const std::string group = "ISS\n" + kIss1 + "\n" + kIss2 + "\n";
    struct Case {
        std::string tail;
        bool reported;
    };
    for (const Case& c : {Case{"HST\n" + kHst1 + "\n", true}, Case{"HST\n", true}, Case{"HST", true},
                          Case{"\n", false}, Case{"\n \r\n", false}, Case{"", false}}) {
        const auto seen = readText(group + c.tail);
        ASSERT_EQ(seen.size(), c.reported ? 2u : 1u) << c.tail;
        EXPECT_TRUE(seen[0].parsed);
        if (!c.reported) continue;
        EXPECT_FALSE(seen[1].parsed);
        EXPECT_EQ(seen[1].name, "HST");
        EXPECT_EQ(seen[1].line, 4);
    }
}

TEST(ElementFile, ChecksumDigits) {
    EXPECT_TRUE(elementLineChecksumMatches(kIss1));
    EXPECT_TRUE(elementLineChecksumMatches(kIss2));
    EXPECT_TRUE(elementLineChecksumMatches(kHst2 + "\n"));
    std::string wrong = kIss1;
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

TEST(ElementFile, LongLinesAreReadInPiecesOf126) {
    // A 200-character name line counts as two lines, so the elements that
    // follow it are out of step.
    const std::string text = std::string(200, 'N') + "\n" + kIss1 + "\n" + kIss2 + "\nHST\n" + kHst1 + "\n" + kHst2 +
                             "\n";
    const auto seen = readText(text);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].name, std::string(23, 'N'));
    EXPECT_FALSE(seen[0].parsed);  // line 1 is the rest of the name line
    EXPECT_EQ(seen[1].line, 3);    // kIss2 is the name line of the second group
    EXPECT_FALSE(seen[1].parsed);
    EXPECT_EQ(seen[2].line, 6);    // kHst2 is left over
    EXPECT_FALSE(seen[2].parsed);
}

TEST(ElementFile, TheHandlerCanStopTheReading) {
    const std::string group = "ISS\n" + kIss1 + "\n" + kIss2 + "\n";
    std::FILE* f = std::tmpfile();
    const std::string text = group + group + group;
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    int calls = 0;
    EXPECT_TRUE(readElementStream(f, [&](const ElementGroup&) { return ++calls < 2; }));
    std::fclose(f);
    EXPECT_EQ(calls, 2);
}

TEST(ElementFile, UnreadableFilesFail) {
    const auto handler = [](const ElementGroup&) { return true; };
    EXPECT_FALSE(readElementFile(std::string(ORBILO_TEST_DATA_DIR) + "/no-such-file.tle", handler));
    EXPECT_FALSE(readElementFile(std::filesystem::temp_directory_path().string(), handler));
}

}  // namespace
}  // namespace orbilo
