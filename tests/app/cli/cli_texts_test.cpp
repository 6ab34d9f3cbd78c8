// What orbilo-cli tells: the help of each command, the output formats of
// passes, the Doppler column of look and the warnings about prediction times.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_process.h"

namespace orbilo::test {
namespace {

const std::string kSample = std::string(ORBILO_TEST_DATA_DIR) + "/sample.tle";
// Tests replace entries of this list by position: 1 is the element file, 9 the start and 11 the
// end of the window. An argument put in before these shifts them, and passesOver and the tests
// that swap the file must follow.
const std::vector<std::string> kPasses = {"passes", kSample, "--lat", "40", "--lon", "-75", "--mode", "all",
                                          "--from", "2026-11-10", "--to", "2026-11-12"};

// Takes args by value, so the shared constant lists stay as they are and each call gets its own
// copy to extend.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Cuts at each end mark and drops the mark. A mark at the very end adds no empty line, so "a\nb\n"
// gives a and b; an empty line in the middle is kept, and empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text, const std::string& end = "\n") {
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t next = text.find(end, at);
        if (next == std::string::npos) {
            lines.push_back(text.substr(at));
            break;
        }
        lines.push_back(text.substr(at, next - at));
        at = next + end.size();
    }
    return lines;
}

// Splits one CSV row. Quotes only switch the quoted state and are dropped, so "Cape, FL" in quotes
// is one field with its comma, and a doubled quote inside a field disappears. An empty line still
// gives one empty field.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

TEST(CliHelp, EveryCommandExplainsItselfOnStandardOutput) {
    const CliResult top = runCli({"--help"});
    ASSERT_EQ(top.status, 0);
    // The manual page generator finds the commands as "  name  summary" lines.
    std::set<std::string> commands;
    // The whole line must match: two spaces, a lower-case name, two spaces, then the summary.
    // Option lines do not count, because a name may not begin with a dash.
    const std::regex commandLine("  ([a-z][a-z-]*)  .*");
    for (const std::string& line : linesOf(top.out)) {
        std::smatch m;
        if (std::regex_match(line, m, commandLine)) commands.insert(m[1]);
    }
    // Compared as a whole set, so a command that is added or removed must be entered here, and in
    // the calls below if it prints columns.
    EXPECT_EQ(commands, (std::set<std::string>{"declination", "look", "merge", "passes", "propagate", "sun", "track",
                                               "transmitters"}));

    // A good call of each command whose output columns the help must list.
    const std::vector<std::vector<std::string>> calls = {
        kPasses,
        with(kPasses, {"--samples"}),
        {"look", kSample, "--lat", "40", "--lon", "-75", "--at", "2026-11-10T12:00:00Z", "--freq", "100"},
        {"propagate", kSample},
        {"sun", "--at", "2026-11-10"},
        {"declination", "--lat", "40", "--lon", "-75", "--at", "2026-11-10"},
        {"track", kSample, "--norad", "25544", "--lat", "40", "--lon", "0", "--dry-run", "--time", "2026-11-10T23:00:00Z",
         "--rate", "1000000"},
    };
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        // The names come from the top help, so each command listed there must answer --help with
        // status 0 and nothing on standard error.
        const CliResult help = runCli({command, "--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(help.err.empty()) << help.err;
        EXPECT_TRUE(help.out.starts_with("Usage: orbilo-cli " + command)) << help.out;
        EXPECT_NE(help.out.find("Exit status"), std::string::npos);
        EXPECT_EQ(runCli({command, "-h"}).out, help.out);
        for (const auto& call : calls) {
            // merge and transmitters have no call in the list, so for them only the help text
            // itself is checked.
            if (call[0] != command) continue;
            const CliResult r = runCli(call);
            ASSERT_EQ(r.status, 0) << r.err;
            // The first output line is the CSV header, and each of its column names must occur
            // somewhere in the help. passes is called twice because --samples prints other
            // columns.
            for (const std::string& column : fieldsOf(r.out.substr(0, r.out.find('\n'))))
                EXPECT_NE(help.out.find(column), std::string::npos) << column;
        }
    }
}

TEST(CliHelp, ATimeOrASpanForLook) {
    const std::vector<std::string> look = {"look", kSample, "--lat", "40", "--lon", "-75"};
    const CliResult at = runCli(with(look, {"--at=2026-11-10T12:00:00Z"}));
    // A span whose start equals its end holds exactly one time, so it must print the same text as
    // --at with that time.
    const CliResult span = runCli(with(look, {"--from", "2026-11-10T12:00:00Z", "--to", "2026-11-10T12:00:00Z"}));
    ASSERT_EQ(at.status, 0) << at.err;
    EXPECT_EQ(at.out, span.out);
    // The header and one row for each of the six satellites in the sample.
    EXPECT_EQ(linesOf(at.out).size(), 1u + 6u);
}

TEST(PassFormats, JsonHoldsThePassesOfTheCsv) {
    const CliResult csv = runCli(kPasses);
    const CliResult json = runCli(with(kPasses, {"--format", "json"}));
    ASSERT_EQ(json.status, 0) << json.err;
    const auto rows = linesOf(csv.out.substr(0, csv.out.size() - 1));
    const auto lines = linesOf(json.out.substr(0, json.out.size() - 1));
    ASSERT_EQ(lines.size(), rows.size() + 1);  // [ and ] for the header
    EXPECT_EQ(lines.front(), "[");
    EXPECT_EQ(lines.back(), "]");
    const auto header = fieldsOf(rows[0]);
    for (size_t i = 1; i < rows.size(); ++i) {
        const std::string& object = lines[i];
        // A comma follows each object except the last, as JSON allows no trailing comma.
        EXPECT_TRUE(object.starts_with("{") && object.ends_with(i + 1 < rows.size() ? "}," : "}")) << object;
        const auto values = fieldsOf(rows[i]);
        for (size_t k = 0; k < header.size(); ++k) {
            // Names, qualities and times are JSON strings; the other columns stand bare, such as
            // "norad":25544.
            const bool text = header[k] == "name" || header[k] == "quality" || header[k].ends_with("_utc");
            // Compared as text, not as numbers, so both formats must print the same digits for a
            // value.
            const std::string member = "\"" + header[k] + "\":" + (text ? "\"" + values[k] + "\"" : values[k]);
            EXPECT_NE(object.find(member), std::string::npos) << member << " in " << object;
        }
    }
    const CliResult samples = runCli(with(kPasses, {"--format=json", "--samples"}));
    EXPECT_NE(samples.out.find("\"samples\":[{\"time_utc\":"), std::string::npos);

    std::vector<std::string> noSatellites = kPasses;
    // /dev/null reads as an empty element file. Without satellites the JSON is still a complete,
    // empty array.
    noSatellites[1] = "/dev/null";
    const CliResult none = runCli(with(noSatellites, {"--format", "json"}));
    EXPECT_EQ(none.out, "[\n]\n");
}

// The content lines of an iCalendar text, unfolded; fails on a bare line feed
// or a line of more than 75 octets.
std::vector<std::string> icsLines(const std::string& text) {
    EXPECT_TRUE(text.ends_with("\r\n"));
    std::vector<std::string> lines;
    // The last CRLF is cut off before the split. Since the split is at CRLF, a line feed still
    // found inside a line is a bare one.
    for (const std::string& line : linesOf(text.substr(0, text.size() - 2), "\r\n")) {
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_LE(line.size(), 75u) << line;
        // A leading space marks the continuation of a folded line. The space belongs to the fold
        // and not to the value, so it is dropped when the parts are joined.
        if (line.starts_with(" "))
            lines.back() += line.substr(1);
        else
            lines.push_back(line);
    }
    return lines;
}

TEST(PassFormats, IcsHasOneValidEventPerPass) {
    // The process number in the name keeps test processes that run at the same time from writing
    // the same file.
    const std::string path = std::filesystem::temp_directory_path() / ("orbilo-ics-" + std::to_string(getpid()) + ".tle");
    std::ifstream sample(kSample);
    std::ostringstream text;
    text << sample.rdbuf();
    std::string elements = text.str();
    // The first 11 characters of the sample are the name "ISS (ZARYA)". Only the name line
    // changes, so the element lines below it keep their columns and checksums.
    elements.replace(0, 11, "ISS; ZARYA, A");  // TEXT values escape both
    std::ofstream(path) << elements;
    std::vector<std::string> run = kPasses;
    run[1] = path;

    const CliResult csv = runCli(run);
    const CliResult ics = runCli(with(run, {"--format", "ics"}));
    ASSERT_EQ(ics.status, 0) << ics.err;
    EXPECT_EQ(runCli(with(run, {"--format", "ics"})).out, ics.out);  // nothing from the clock
    const auto lines = icsLines(ics.out);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "BEGIN:VCALENDAR");
    EXPECT_EQ(lines.back(), "END:VCALENDAR");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "VERSION:2.0"), lines.end());

    const auto rows = linesOf(csv.out.substr(0, csv.out.size() - 1));
    std::vector<std::vector<std::string>> events;
    bool inEvent = false;
    // Each event is gathered from its BEGIN line to its END line, both included. The calendar's
    // own properties lie outside and are left out.
    for (const std::string& line : lines) {
        if (line == "BEGIN:VEVENT") {
            events.emplace_back();
            inEvent = true;
        }
        if (inEvent) events.back().push_back(line);
        if (line == "END:VEVENT") inEvent = false;
    }
    // One event for each CSV row after the header, and in the same order: event i is compared with
    // row i + 1 below.
    ASSERT_EQ(events.size(), rows.size() - 1);
    std::set<std::string> uids;
    for (size_t i = 0; i < events.size(); ++i) {
        // Finds the first line that begins with the name and a colon, so a property written with
        // parameters before the colon would not be found. A missing one is recorded as a failure
        // and gives an empty string, and the remaining checks still run.
        auto property = [&](const std::string& name) {
            for (const std::string& line : events[i])
                if (line.starts_with(name + ":")) return line.substr(name.size() + 1);
            ADD_FAILURE() << name << " missing in event " << i;
            return std::string();
        };
        const auto csvRow = fieldsOf(rows[i + 1]);
        // iCalendar writes the time in its short form: 2026-11-10T18:00:00Z becomes
        // 20261110T180000Z once dashes and colons are gone.
        std::string start = csvRow[2];
        std::erase(start, '-');
        std::erase(start, ':');
        EXPECT_EQ(property("DTSTART"), start);
        EXPECT_EQ(property("DTSTAMP"), "20261110T000000Z");  // the window start
        EXPECT_FALSE(property("DTEND").empty());
        uids.insert(property("UID"));
        const std::string summary = property("SUMMARY");
        // The semicolon and the comma of the changed name must each come out with a backslash in
        // front.
        if (csvRow[1] == "25544") {
            EXPECT_TRUE(summary.starts_with("ISS\\; ZARYA\\, A pass")) << summary;
        }
        EXPECT_NE(property("DESCRIPTION").find("Rises in the "), std::string::npos);
        EXPECT_EQ(events[i].back(), "END:VEVENT");
    }
    // The set drops duplicates, so equal sizes mean that no two events share a UID.
    EXPECT_EQ(uids.size(), events.size());
    std::filesystem::remove(path);

    // --samples goes with CSV and JSON but is refused for ics, and the error names --samples, not
    // the format.
    EXPECT_TRUE(isArgumentError(runCli(with(kPasses, {"--format", "ics", "--samples"})), "passes", "--samples"));
    EXPECT_TRUE(isArgumentError(runCli(with(kPasses, {"--format", "xml"})), "passes", "--format"));
}

TEST(LookDoppler, TheReceivedFrequencyFollowsTheRangeRate) {
    // Two hours in steps of 600 s give 13 times per satellite, enough to meet both approaching and
    // receding ones.
    const std::vector<std::string> look = {"look", kSample, "--lat", "40", "--lon", "-75", "--from",
                                           "2026-11-10T00:00:00Z", "--to", "2026-11-10T02:00:00Z", "--step", "600"};
    const CliResult plain = runCli(look);
    const CliResult shifted = runCli(with(look, {"--freq", "437.5"}));
    ASSERT_EQ(shifted.status, 0) << shifted.err;
    const auto plainRows = linesOf(plain.out.substr(0, plain.out.size() - 1));
    const auto rows = linesOf(shifted.out.substr(0, shifted.out.size() - 1));
    ASSERT_EQ(rows.size(), plainRows.size());
    // The frequency adds one column at the end and must leave the other columns as they were.
    EXPECT_EQ(rows[0], plainRows[0] + ",doppler_mhz");
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_TRUE(rows[i].starts_with(plainRows[i] + ",")) << rows[i];
        const auto fields = fieldsOf(rows[i]);
        const double rangeRate = std::stod(fields[7]), received = std::stod(fields.back());
        // Received = sent * (1 - range rate / speed of light), in km/s. At 7 km/s receding, 437.5
        // MHz drops by about 0.010215 to 437.489785. The tolerance of 1e-6 MHz is 1 Hz.
        EXPECT_NEAR(received, 437.5 * (1.0 - rangeRate / 299792.458), 1e-6) << rows[i];
        // Near zero the rounding of the printed values could hide the sign. At 0.01 km/s the shift
        // is about 1.5e-5 MHz, which still shows.
        if (std::fabs(rangeRate) > 0.01) {
            EXPECT_EQ(received < 437.5, rangeRate > 0.0) << rows[i];  // receding: lower
        }
    }
    EXPECT_TRUE(isArgumentError(runCli(with(look, {"--freq", "0"})), "look", "--freq"));
}

// Positions 9 and 11 of kPasses are the values of --from and --to.
std::vector<std::string> passesOver(const std::string& from, const std::string& to) {
    std::vector<std::string> args = kPasses;
    args[9] = from;
    args[11] = to;
    return args;
}

TEST(PredictionTimeWarnings, OneLinePerSatelliteFarFromTheEpochOrBeforeLaunch) {
    // The sample's six epochs lie from 2026-10-16 to 2026-11-10; CSS was launched in
    // 2021 and GOES 19 in 2024, the others before 2012.
    const struct {
        std::vector<std::string> args;
        // Counts all warning lines, and beforeLaunch is the part of them that speaks of the launch
        // year. In the 2015 case two times give six warnings, one per satellite, and two of those
        // are for CSS and GOES 19. The cases without warnings reach 27 days from an epoch, while
        // 50000 minutes are about 35 days.
        size_t warnings;
        size_t beforeLaunch;
    } cases[] = {
        {{"propagate", kSample, "--tsince", "0:60:1440"}, 0, 0},
        {{"propagate", kSample, "--tsince", "0:60:50000"}, 6, 0},
        {{"propagate", kSample, "--at", "2015-06-01", "--at", "2026-11-10"}, 6, 2},
        {{"look", kSample, "--lat", "40", "--lon", "-75", "--at", "2027-01-01"}, 6, 0},
        {passesOver("2026-12-20", "2026-12-21"), 6, 0},
        {passesOver("2026-11-10", "2026-11-12"), 0, 0},
    };
    for (const auto& c : cases) {
        const CliResult r = runCli(c.args);
        size_t warnings = 0, beforeLaunch = 0;
        for (const std::string& line : linesOf(r.err))
            if (line.find("warning:") != std::string::npos) {
                // A warning is of one kind or the other: if it does not speak of the launch year,
                // it must give the distance from the epoch.
                ++warnings;
                if (line.find("lies before the launch year") != std::string::npos)
                    ++beforeLaunch;
                else
                    EXPECT_NE(line.find("days from the element epoch"), std::string::npos) << line;
            }
        EXPECT_EQ(warnings, c.warnings) << r.err;
        EXPECT_EQ(beforeLaunch, c.beforeLaunch) << r.err;
        // More than one line feed means at least one row after the header: a warning does not hold
        // back the prediction.
        EXPECT_GT(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "rows are printed all the same";
    }
}

}  // namespace
}  // namespace orbilo::test
