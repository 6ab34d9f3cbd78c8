// Every invalid argument of orbilo-cli gives a first line on standard error
// that names the argument (the command's synopsis may follow), a non-zero exit
// status, and nothing on standard output.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <string>
#include <vector>

#include "hardening/program_run.h"
#include "support/byte_image.h"
#include "support/fake_system_services.h"

namespace orbilo {
namespace {

namespace fs = std::filesystem;

// The text in what only labels failures; args and named carry the test.
struct BadCall {
    const char* what;
    std::vector<std::string> args;  // {tle}, {missing} and {folder} stand for paths
    std::string named;              // what the error line must name ({...} as in args)
};

// A good call of the command with options changed or added; an empty
// value drops the option.
using Changes = std::vector<std::pair<std::string, std::string>>;
std::vector<std::string> call(const std::vector<std::string>& good, const Changes& changes) {
    // Returns null for an option without a change, which differs from a pointer to an empty value,
    // the sign that the option is to be dropped. The pointer refers into changes and lives as long
    // as it does.
    auto changeOf = [&](const std::string& option) -> const std::string* {
        for (const auto& [name, value] : changes)
            if (name == option) return &value;
        return nullptr;
    };
    std::vector<std::string> args;
    for (size_t i = 0; i < good.size(); ++i) {
        // Words that aren't options are copied as they stand. An unchanged option is copied too,
        // and its value follows in the next round as an ordinary word. This needs every option in
        // a good call to have a value, and no value to begin with "--".
        const std::string* change = good[i].starts_with("--") ? changeOf(good[i]) : nullptr;
        if (!change) {
            args.push_back(good[i]);
            continue;
        }
        // With the change {"--lat", "91"}, the pair "--lat", "50" becomes "--lat", "91". With an
        // empty value neither word is added, but the old value must still be skipped, or "50"
        // would remain as a stray argument.
        if (!change->empty()) args.insert(args.end(), {good[i], *change});
        ++i;  // past the good value
    }
    // Options that the good call lacks go to the end in the order given, so look({{"--step",
    // "0"}}) is the good call followed by "--step", "0".
    for (const auto& [name, value] : changes)
        if (std::find(good.begin(), good.end(), name) == good.end()) args.insert(args.end(), {name, value});
    return args;
}

// The words in braces stay as they are until a test runs, because the temporary folder they stand
// for belongs to the fixture object. This list and the next two must be defined before kBadCalls,
// whose entries are built from them at start-up.
const std::vector<std::string> kGoodLook = {"look", "{tle}", "--lat", "50", "--lon", "14",
                                            "--from", "2026-11-10", "--to", "2026-11-11"};
const std::vector<std::string> kGoodDeclination = {"declination", "--lat", "50", "--lon", "14", "--at", "2026-11-10"};
const std::vector<std::string> kGoodPasses = {"passes", "{tle}", "--lat", "50", "--lon", "14",
                                              "--from", "2026-11-10", "--to", "2026-11-11"};
std::vector<std::string> look(const Changes& changes) { return call(kGoodLook, changes); }
std::vector<std::string> passes(const Changes& changes) { return call(kGoodPasses, changes); }
std::vector<std::string> declination(const Changes& changes) { return call(kGoodDeclination, changes); }

// Entries are full argument lists or a good call with changes. A replaced file needs a full list,
// since changes apply to options only. Where a file is at fault, the expected text is its path,
// not the option that gave it, as with the missing observers file. Some values pass a careless
// number reader: "0x10" and "inf" are valid to strtod, "1e" begins with a number, and 4294967297
// cut to 32 bits is 1, which would turn the shard into the accepted "1/1".
const BadCall kBadCalls[] = {
    {"step of 0", {"propagate", "{tle}", "--tsince", "0:0:1440"}, "--tsince"},
    {"end before start", {"propagate", "{tle}", "--tsince", "1440:10:0"}, "--tsince"},
    {"start not a number", {"propagate", "{tle}", "--tsince", "x:10:100"}, "--tsince"},
    {"range without its end", {"propagate", "{tle}", "--tsince", "0:10"}, "--tsince"},
    {"date that does not exist", {"propagate", "{tle}", "--at", "2026-02-30T00:00:00Z"}, "--at"},
    {"hour 24", {"propagate", "{tle}", "--at", "2026-03-01T24:00:00Z"}, "--at"},
    {"option without its value", {"propagate", "{tle}", "--at"}, "--at"},
    {"option given twice", {"propagate", "{tle}", "--tsince", "0:1:2", "--tsince", "0:1:2"}, "--tsince"},
    {"unknown option", {"propagate", "{tle}", "--bogus", "1"}, "--bogus"},
    {"no file", {"propagate"}, "FILE"},
    {"missing file", {"propagate", "{missing}"}, "{missing}"},
    {"folder instead of a file", {"propagate", "{folder}"}, "{folder}"},

    {"latitude 91", look({{"--lat", "91"}}), "--lat"},
    {"latitude -90.5", look({{"--lat", "-90.5"}}), "--lat"},
    {"longitude 181", look({{"--lon", "181"}}), "--lon"},
    {"latitude not a number", look({{"--lat", "north"}}), "--lat"},
    {"latitude missing", look({{"--lat", ""}}), "--lat"},
    {"altitude not a number", look({{"--alt", "1e"}}), "--alt"},
    {"altitude of a million kilometres", look({{"--alt", "1e9"}}), "--alt"},
    {"latitude in hexadecimal", look({{"--lat", "0x10"}}), "--lat"},
    {"latitude of infinity", look({{"--lat", "inf"}}), "--lat"},
    {"from after to", look({{"--from", "2026-11-12"}}), "--from"},
    {"from 2026-02-30", look({{"--from", "2026-02-30"}}), "--from"},
    {"to missing", look({{"--to", ""}}), "--to"},
    {"step of 0 seconds", look({{"--step", "0"}}), "--step"},
    {"negative step", look({{"--step", "-60"}}), "--step"},
    {"look with an unknown option", look({{"--latitude", "50"}}), "--latitude"},
    {"look at a missing file", call({"look", "{missing}", "--lat", "50", "--lon", "14", "--from", "2026-11-10",
                                     "--to", "2026-11-11"}, {}), "{missing}"},
    {"look at a folder", call({"look", "{folder}", "--lat", "50", "--lon", "14", "--from", "2026-11-10",
                               "--to", "2026-11-11"}, {}), "{folder}"},

    {"passes at latitude 91", passes({{"--lat", "91"}}), "--lat"},
    {"passes at longitude 181", passes({{"--lon", "181"}}), "--lon"},
    {"passes from after to", passes({{"--from", "2026-11-12"}}), "--from"},
    {"passes from 2026-02-30", passes({{"--from", "2026-02-30"}}), "--from"},
    {"passes to 2026-11-10T25:00", passes({{"--to", "2026-11-10T25:00"}}), "--to"},
    {"minimum elevation 91", passes({{"--min-elev", "91"}}), "--min-elev"},
    {"unknown mode", passes({{"--mode", "some"}}), "--mode"},
    {"unknown twilight", passes({{"--twilight", "dusk"}}), "--twilight"},
    {"no threads", passes({{"--threads", "0"}}), "--threads"},
    {"threads not a whole number", passes({{"--threads", "2.5"}}), "--threads"},
    {"passes of a missing file", call({"passes", "{missing}", "--lat", "50", "--lon", "14", "--from", "2026-11-10",
                                       "--to", "2026-11-11"}, {}), "{missing}"},
    {"passes of a folder", call({"passes", "{folder}", "--lat", "50", "--lon", "14", "--from", "2026-11-10",
                                 "--to", "2026-11-11"}, {}), "{folder}"},

    {"sun on 2026-02-30", {"sun", "--at", "2026-02-30T12:00:00Z"}, "--at"},
    {"sun without a time", {"sun"}, "--at"},
    {"sun in year 2100", {"sun", "--at", "2100-01-01T00:00:00Z"}, "--at"},

    {"declination at latitude 91", declination({{"--lat", "91"}}), "--lat"},
    {"declination at longitude -181", declination({{"--lon", "-181"}}), "--lon"},
    {"declination on 2026-13-01", declination({{"--at", "2026-13-01"}}), "--at"},

    {"passes in shard 3 of 2", passes({{"--shard", "3/2"}}), "--shard"},
    {"passes in shard 1 of 2^32 + 1", passes({{"--shard", "1/4294967297"}}), "--shard"},
    {"passes with a flag given a value", {"passes", "{tle}", "--lat", "50", "--lon", "14", "--from", "2026-11-10",
                                          "--to", "2026-11-11", "--samples=1"}, "--samples"},
    {"passes as PDF", passes({{"--format", "pdf"}}), "--format"},
    {"look from a missing observers file",
     look({{"--lat", ""}, {"--lon", ""}, {"--observers", "{missing}"}}), "{missing}"},
    {"look at a negative frequency", look({{"--freq", "-1"}}), "--freq"},
    {"merge of a missing file", {"merge", "{missing}"}, "{missing}"},
    {"merge of an element file", {"merge", "{tle}"}, "{tle}"},
};

// Each test gets a fixture of its own, so the sample file is copied into a fresh object's folder
// before the program runs.
class CliArgumentErrors : public testing::Test {
protected:
    void SetUp() override {
        const auto bin = test::builtProgramFolder();
        // A skip in SetUp also keeps the test body from running, so cli_ is never used while
        // empty.
        if (!bin) GTEST_SKIP() << "ORBILO_BIN_DIR is not set";
        cli_ = *bin / "orbilo-cli";
        // The copy puts the good file, the path of the missing one and the folder itself in one
        // place.
        fs::copy_file(*bin / "sample.tle", services_.folder() / "sample.tle");
    }

    // Replaces a word only when it equals the placeholder as a whole; one inside a longer word
    // stays. Arguments and expected texts both pass through here, so the path looked for in the
    // message is the same one the program was given. Nothing here creates missing.tle, and it must
    // stay absent.
    std::string expand(const std::string& text) const {
        if (text == "{tle}") return (services_.folder() / "sample.tle").string();
        if (text == "{missing}") return (services_.folder() / "missing.tle").string();
        if (text == "{folder}") return services_.folder().string();
        return text;
    }

    // Runs the program with its placeholders filled in and hands back the exit state and both
    // outputs for the tests to judge.
    test::ProgramRun runCli(const std::vector<std::string>& args) const {
        std::vector<std::string> expanded;
        for (const std::string& a : args) expanded.push_back(expand(a));
        return test::runProgram(cli_, expanded);
    }

    test::FakeSystemServices services_;  // for its temporary folder
    fs::path cli_;
};

// The calls the bad ones change are good, so each bad call fails for its change alone.
TEST_F(CliArgumentErrors, TheGoodCallsSucceed) {
    // Besides the three base calls, this gives good values to several options that the bad calls
    // add, such as --step, --threads and --shard. A refusal of those options in the other test is
    // then due to the value, not to the option being unknown. A new base call or added option
    // belongs here too.
    const std::vector<std::string> goodCalls[] = {
        kGoodLook, kGoodDeclination, kGoodPasses, look({{"--step", "3600"}, {"--alt", "250"}}),
        passes({{"--mode", "all"}, {"--min-elev", "0"}, {"--threads", "2"}}),
        passes({{"--format", "ics"}}), passes({{"--shard", "1/1"}}), look({{"--freq", "437.8"}})};
    for (const auto& good : goodCalls) {
        SCOPED_TRACE(good[0]);
        const test::ProgramRun run = runCli(good);
        // The status counts only if the program exited by itself, so both are required; the error
        // text is shown on failure. The output must also hold something, since a silent success
        // would prove little.
        EXPECT_TRUE(run.exited && run.status == 0) << run.err;
        EXPECT_NE(run.out, "");
    }
}

TEST_F(CliArgumentErrors, FirstLineNamesTheArgumentAndNothingIsPrinted) {
    for (const BadCall& call : kBadCalls) {
        SCOPED_TRACE(call.what);
        const test::ProgramRun run = runCli(call.args);
        // A crash also gives no normal output, so it is ruled out before the status is looked at.
        // A failed ASSERT ends the whole test, and the remaining calls are not tried.
        ASSERT_TRUE(run.exited) << "crashed";
        EXPECT_NE(run.status, 0);
        EXPECT_EQ(run.out, "");
        const auto lines = test::linesOf(run.err);
        // The first line is read below, so there must be one.
        ASSERT_GE(lines.size(), 1u) << run.err;
        // Lines after the first may only be the synopsis, its indented lines or the hint to run
        // the program for help. A second error message therefore fails, even if the first line is
        // right.
        for (size_t i = 1; i < lines.size(); ++i)
            EXPECT_TRUE(lines[i].starts_with("Usage: orbilo-cli") || lines[i].starts_with("  ") ||
                        lines[i].starts_with("Run 'orbilo-cli"))
                << lines[i];
        // The name may stand anywhere in the first line. For a file argument it is the full path
        // after expansion, so a message that gives only the bare file name fails.
        EXPECT_NE(lines[0].find(expand(call.named)), std::string::npos) << lines[0];
    }
}

}  // namespace
}  // namespace orbilo
