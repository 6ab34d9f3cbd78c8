// The command-line tool reads every kind of element file through the one
// reader: the same satellite as element lines and as OMM prints the same
// rows, and a record that fails is named by its record number.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "support/cli_process.h"
#include "support/omm_fixtures.h"

namespace orbilo {
namespace {

namespace fs = std::filesystem;

class ElementFormatsCli : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("orbilo-formats-cli-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& text) {
        const fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    fs::path dir_;
};

TEST_F(ElementFormatsCli, OmmPrintsWhatTheElementLinesPrint) {
    const auto& goes = test::goesForms();
    const test::CliResult lines = test::runCli({"propagate", write("goes.tle", goes.threeLine()), "--tsince", "0:720:1440"});
    ASSERT_EQ(lines.status, 0) << lines.err;
    for (const auto& [name, text] : {std::pair{"goes.json", test::ommJson({goes.omm})},
                                     std::pair{"goes.csv", test::ommCsv({goes.omm})},
                                     std::pair{"goes.xml", test::ommXml({goes.omm})}}) {
        const test::CliResult omm = test::runCli({"propagate", write(name, text), "--tsince", "0:720:1440"});
        EXPECT_EQ(omm.status, 0) << name << omm.err;
        EXPECT_EQ(omm.out, lines.out) << name;
    }
}

TEST_F(ElementFormatsCli, AFailedRecordIsNamedByItsNumberAndReason) {
    const auto& iss = test::issForms();
    const std::string path =
        write("mixed.json", test::ommJson({iss.omm, test::withOmmField(iss.omm, "MEAN_MOTION", nullptr)}));
    const test::CliResult r = test::runCli({"propagate", path, "--tsince", "0:1:0"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "orbilo-cli propagate: " + path +
                         " record 2: Error decoding TLE for ISS (ZARYA): MEAN_MOTION is missing.\n");
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2);  // the header and the good record's row
}

// What the tool says of each kind of trouble in an element file, and its
// exit status: 1 when a group could not be used (the rest is printed), 2 and
// one line for a file that holds no element set.
TEST_F(ElementFormatsCli, TroubleInTheFileGivesItsMessageAndStatus) {
    const auto& iss = test::issForms();
    const std::string prose = "Orbilo+\n=======\nA tracker.\n\nIt reads element files.\nAnd more.\n";
    struct Case {
        const char* what;
        std::string text;
        int status;
        std::string err;  // with PATH for the file's path
        size_t rows;      // output lines after the header (none at all for status 2)
    };
    const std::vector<Case> cases = {
        {"prose", prose, 2, "orbilo-cli propagate: FILE: PATH is not an element file\n", 0},
        {"a table of numbers", "0.0 1.5 2.5\n3.0 4.5 5.5\n6.0 7.5 8.5\n", 2,
         "orbilo-cli propagate: FILE: PATH is not an element file\n", 0},
        {"prose before the elements", prose + iss.threeLine(), 1,
         "orbilo-cli propagate: PATH line 1: Error decoding TLE for Orbilo+: these are not element lines.\n"
         "orbilo-cli propagate: PATH line 4: Cannot read the elements: these are not element lines.\n",
         1},
        {"a value out of range", iss.name + "\n" + iss.line1 + "\n" + test::withElementField(iss.line2, 9, "999.0000") + "\n",
         1,
         "orbilo-cli propagate: PATH line 1: Error decoding TLE for ISS (ZARYA): inclination 999 is out of range (0 to "
         "180 degrees).\n",
         0},
        {"a line left over", iss.threeLine() + "HST\n", 1,
         "orbilo-cli propagate: PATH line 4: The last line does not make a whole group (HST).\n", 1},
        {"comment lines", "# elements\n" + iss.line1 + "\n# a note\n" + iss.line2 + "\n", 0, "", 1},
        {"a two-line file after a blank line", "\n" + iss.line1 + "\n" + iss.line2 + "\n", 0, "", 1},
        {"nothing but comments", "# no satellites yet\n", 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = write("trouble.tle", c.text);
        const test::CliResult r = test::runCli({"propagate", path, "--tsince", "0:1:0"});
        EXPECT_EQ(r.status, c.status);
        std::string err = c.err;
        for (size_t at; (at = err.find("PATH")) != std::string::npos;) err.replace(at, 4, path);
        EXPECT_EQ(r.err, err);
        const auto lines = std::count(r.out.begin(), r.out.end(), '\n');
        EXPECT_EQ(lines, c.status == 2 ? 0 : static_cast<long>(1 + c.rows)) << r.out;
    }
}

}  // namespace
}  // namespace orbilo
