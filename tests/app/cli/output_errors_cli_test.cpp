// The tool's output is checked write by write: a full disk ends a command
// with a message and status 3, a reader that went away (a closed pipe, with
// SIGPIPE ignored) ends it quietly with status 3, and no line it reads may
// grow without bound.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/cli_process.h"

namespace orbilo::test {
namespace {

namespace fs = std::filesystem;

const std::string kSample = std::string(ORBILO_TEST_DATA_DIR) + "/sample.tle";
const std::vector<std::string> kPasses = {"passes", kSample, "--lat", "40", "--lon", "-75", "--mode", "all",
                                          "--from", "2026-11-10", "--to", "2026-11-13"};

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

class CliOutput : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("orbilo-output-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(folder_ / name, std::ios::binary) << text;
        return (folder_ / name).string();
    }
    fs::path folder_;
};

std::string lastLine(const std::string& text) {
    const size_t end = text.size() > 0 && text.back() == '\n' ? text.size() - 1 : text.size();
    const size_t start = text.rfind('\n', end == 0 ? 0 : end - 1);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
}

TEST_F(CliOutput, AFullDiskEndsEveryCommandWithAMessage) {
    const CliResult shard = runCli(with(kPasses, {"--shard", "1/2"}));
    ASSERT_EQ(shard.status, 0) << shard.err;
    const std::string part = write("part.csv", shard.out);
    const std::vector<std::vector<std::string>> calls = {
        kPasses,
        with(kPasses, {"--format", "json"}),
        with(kPasses, {"--format", "ics"}),
        with(kPasses, {"--samples", "--threads", "3"}),
        {"look", kSample, "--lat", "40", "--lon", "-75", "--from", "2026-11-10T00:00:00Z", "--to",
         "2026-11-10T06:00:00Z"},
        {"propagate", kSample, "--threads", "2"},
        {"sun", "--at", "2026-11-10"},
        {"declination", "--lat", "40", "--lon", "-75", "--at", "2026-11-10"},
        {"merge", part},
        {"track", kSample, "--norad", "25544", "--lat", "40", "--lon", "0", "--dry-run", "--time",
         "2026-11-10T23:00:00Z", "--rate", "1000000"},
        {"transmitters", "list", "--data-dir", fs::path(part).parent_path().string()},
        {"passes", "--help"},
        {"--help"},
    };
    for (const auto& call : calls) {
        SCOPED_TRACE(call[0] + (call.size() > 1 ? " " + call.back() : ""));
        const CliResult r = runCliWritingTo(call, "/dev/full");
        EXPECT_EQ(r.status, 3) << r.err;
        const std::string who = call[0] == "--help" ? "orbilo-cli" : "orbilo-cli " + call[0];
        EXPECT_EQ(lastLine(r.err), who + ": cannot write the output: the disk is full") << r.err;
    }
}

TEST_F(CliOutput, AClosedPipeEndsTheCommandQuietly) {
    const std::vector<std::vector<std::string>> calls = {
        {"passes", kSample, "--lat", "40", "--lon", "-75", "--mode", "all", "--from", "2026-11-10", "--to",
         "2036-11-10"},
        {"look", kSample, "--lat", "40", "--lon", "-75", "--from", "2026-11-10T00:00:00Z", "--to",
         "2026-12-10T00:00:00Z", "--step", "1", "--threads", "4"},
    };
    for (const auto& call : calls) {
        SCOPED_TRACE(call[0]);
        const CliResult r = runCliIntoClosedPipe(call, 200);
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(r.out.size(), 200u);
        EXPECT_EQ(r.err.find("cannot write"), std::string::npos) << r.err;
    }
}

TEST_F(CliOutput, LinesReadAreBoundedInLength) {
    const std::string noLineEnd = write("long.csv", std::string(2 << 20, 'x') + "\n");
    const CliResult merge = runCli({"merge", noLineEnd});
    EXPECT_EQ(merge.status, 2);
    EXPECT_EQ(merge.err, "orbilo-cli merge: " + noLineEnd + ": line 1 is longer than 65536 bytes\n");

    const std::string stations = write("stations.csv", "name,lat_deg,lon_deg,alt_m\nPrague,50,14,200\n" +
                                                           std::string(2 << 20, 'x') + "\n");
    const CliResult passes = runCli({"passes", kSample, "--observers", stations, "--from", "2026-11-10", "--to",
                                     "2026-11-11"});
    EXPECT_TRUE(isArgumentError(passes, "passes", "--observers " + stations + " line 3: longer than 65536"))
        << passes.err;
}

}  // namespace
}  // namespace orbilo::test
