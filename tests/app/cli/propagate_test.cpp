// orbilo-cli propagate, run as a program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "support/cli_process.h"
#include "engine/element_file.h"
#include "engine/sat_propagator.h"
#include "engine/two_line_elements.h"

namespace orbilo {
namespace {

namespace fs = std::filesystem;

struct CliRun {
    int status = -1;
    std::string out, err;
    std::vector<std::string> outLines() const {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
};

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

class PropagateCommand : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("orbilo-propagate-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    CliRun run(const std::vector<std::string>& args) {
        std::vector<std::string> full{"propagate"};
        full.insert(full.end(), args.begin(), args.end());
        const test::CliResult result = test::runCli(full);
        return {result.status, result.out, result.err};
    }

    std::string writeFile(const std::string& name, const std::string& text) {
        const fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    const std::string sample_ = std::string(ORBILO_TEST_DATA_DIR) + "/sample.tle";
    fs::path dir_;
};

const char* const kHeader = "name,norad,tsince_min,x_km,y_km,z_km,vx_kms,vy_kms,vz_kms";

TEST_F(PropagateCommand, PrintsEverySatelliteAtTheDefaultTimes) {
    const CliRun r = run({sample_});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto lines = r.outLines();
    ASSERT_EQ(lines.size(), 1u + 6u * 5u);
    EXPECT_EQ(lines[0], kHeader);
    EXPECT_TRUE(startsWith(lines[1], "ISS (ZARYA),25544,0.00000000,")) << lines[1];
    EXPECT_TRUE(startsWith(lines[5], "ISS (ZARYA),25544,1440.00000000,")) << lines[5];
    EXPECT_TRUE(startsWith(lines[30], "NOAA 19,33591,1440.00000000,")) << lines[30];

    // The numbers are the propagator's, with 8 decimals.
    ElementSet el;
    ASSERT_EQ(parseTwoLineElements(el, "1 25544U 98067A   26314.17503267  .00009346  00000+0  17575-3 0  9996",
                                   "2 25544  51.6322 297.6644 0007292   8.9462 351.1656 15.49289712594382"),
              1);
    SatPropagator sat(el);
    SatState s;
    ASSERT_EQ(sat.propagate(el.epochJd + 360.0 / 1440.0, s), kPropagateOk);
    char expected[256];
    std::snprintf(expected, sizeof expected, "ISS (ZARYA),25544,360.00000000,%.8f,%.8f,%.8f,%.8f,%.8f,%.8f", s.x, s.y,
                  s.z, s.vx, s.vy, s.vz);
    EXPECT_EQ(lines[2], expected);
}

TEST_F(PropagateCommand, TsinceRangeMayStartBeforeTheEpoch) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{sample_, "--tsince=-1440:60:0"},
                                                 std::vector<std::string>{sample_, "--tsince", "-1440:60:0"}}) {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        const auto lines = r.outLines();
        ASSERT_EQ(lines.size(), 1u + 6u * 25u);
        EXPECT_TRUE(startsWith(lines[1], "ISS (ZARYA),25544,-1440.00000000,")) << lines[1];
        EXPECT_TRUE(startsWith(lines[25], "ISS (ZARYA),25544,0.00000000,")) << lines[25];
    }
}

TEST_F(PropagateCommand, AtGivesUtcMomentsInsteadOfTsince) {
    const CliRun r = run({sample_, "--tsince=0:1:10", "--at", "2026-11-10T04:12:02.823Z", "--at=2026-11-11T04:12:02.823Z"});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto lines = r.outLines();
    ASSERT_EQ(lines.size(), 1u + 6u * 2u);
    // The ISS epoch is 2026 day 314.17503267 = 2026-11-10 04:12:02.823 UTC.
    EXPECT_TRUE(startsWith(lines[1], "ISS (ZARYA),25544,0.0000")) << lines[1];
    EXPECT_TRUE(startsWith(lines[2], "ISS (ZARYA),25544,1440.0000")) << lines[2];
}

TEST_F(PropagateCommand, GroupsThatDoNotParseAreReportedAndTheOthersPrinted) {
    std::string text = readAll(sample_);
    const std::string good = "2 48274  41.4671 155.8173";
    text.replace(text.find(good), good.size(), "2 48274  41.4,71 155.8173");
    const CliRun r = run({writeFile("broken.tle", text)});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("line 4"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Error decoding TLE for CSS (TIANHE)."), std::string::npos) << r.err;
    EXPECT_EQ(r.outLines().size(), 1u + 5u * 5u);
    EXPECT_EQ(r.out.find("CSS"), std::string::npos);
}

TEST_F(PropagateCommand, AWrongChecksumIsAWarningAndTheElementsAreUsed) {
    std::string text = readAll(sample_);
    const std::string line1 = "0  9996\n";  // the end of the ISS's line 1
    text.replace(text.find(line1), line1.size(), "0  9995\n");
    const CliRun r = run({writeFile("checksum.tle", text)});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("line 1: warning: checksum digit does not match for ISS (ZARYA)"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.outLines().size(), 1u + 6u * 5u);
}

TEST_F(PropagateCommand, TimesWithoutAPositionAreReported) {
    // A heavy drag term brings the satellite down within days.
    const std::string tle = "DOOMED\n"
                            "1 99999U 26001A   26314.00000000  .00000000  00000+0  50000+0 0  9990\n"
                            "2 99999  51.6000 120.0000 0010000  90.0000  30.0000 15.50000000    10\n";
    const CliRun r = run({writeFile("doomed.tle", tle), "--tsince=0:30000:30000"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("DOOMED"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("decayed"), std::string::npos) << r.err;
    EXPECT_EQ(r.outLines().size(), 2u);  // header and the epoch
}

TEST_F(PropagateCommand, NamesWithCommasAreQuoted) {
    std::string text = readAll(sample_);
    text.replace(0, 11, "ISS, \"ZARYA\"");
    const CliRun r = run({writeFile("comma.tle", text), "--tsince=0:1:0"});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto lines = r.outLines();
    ASSERT_EQ(lines.size(), 1u + 6u);
    EXPECT_TRUE(startsWith(lines[1], "\"ISS, \"\"ZARYA\"\"\",25544,")) << lines[1];
}

TEST_F(PropagateCommand, UnreadableFilesExitWith2) {
    for (const std::string& path : {(dir_ / "missing.tle").string(), dir_.string()}) {
        const CliRun r = run({path});
        EXPECT_EQ(r.status, 2) << path;
        EXPECT_EQ(r.out, "") << path;
        EXPECT_NE(r.err.find(path), std::string::npos) << r.err;
    }
}

TEST_F(PropagateCommand, BadArgumentsNameTheArgumentAndPrintNothing) {
    struct Case {
        std::vector<std::string> args;
        const char* named;
    };
    const Case cases[] = {
        {{}, "FILE"},
        {{sample_, "other.tle"}, "other.tle"},
        {{sample_, "--tsince=abc"}, "--tsince"},
        {{sample_, "--tsince=0:360"}, "--tsince"},
        {{sample_, "--tsince=0:0:1440"}, "--tsince"},
        {{sample_, "--tsince=0:-5:1440"}, "--tsince"},
        {{sample_, "--tsince=100:1:0"}, "--tsince"},
        {{sample_, "--tsince=0:0.0001:1440"}, "--tsince"},
        {{sample_, "--tsince"}, "--tsince"},
        {{sample_, "--at=yesterday"}, "--at"},
        {{sample_, "--at", "2026-02-30T00:00:00Z"}, "--at"},
        {{sample_, "--frobnicate"}, "--frobnicate"},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.args);
        const std::string what = c.args.empty() ? "(none)" : c.args.back();
        EXPECT_TRUE(test::isArgumentError({r.status, r.out, r.err}, "propagate", c.named)) << what;
    }
}

TEST_F(PropagateCommand, HelpDescribesTheCommand) {
    const CliRun r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("--tsince START:STEP:END"), std::string::npos);
    EXPECT_NE(r.out.find("--at"), std::string::npos);
}

}  // namespace
}  // namespace orbilo
