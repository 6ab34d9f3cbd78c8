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

}  // namespace
}  // namespace orbilo
