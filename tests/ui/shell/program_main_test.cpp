// The program's command line, and whole runs of the program: screenshots
// of each page, unattended ends, and refused command lines.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "ui/support/shell_qt_app.h"
#include "support/fake_system_services.h"
#include "ui/shell/program_options.h"

namespace orbilo {
namespace {

// Folds the time of day into a fractional day, the form julianFromCalendar takes: 18:30:00 on the
// 10th is passed as 10 + 0.75 + 0.0208333 = 10.7708333. Dividing by doubles keeps the integer hour
// and minute from truncating to zero.
JulianDate utc(int year, int month, int day, int hour, int minute, double second) {
    return julianFromCalendar(day + hour / 24.0 + minute / 1440.0 + second / 86400.0, static_cast<int16_t>(month),
                              static_cast<int16_t>(year));
}

// Offsets are subtracted to reach UTC: 18:30 at +05:30 is 13:00, and 01:00 at -02:00 is 03:00. 29
// February passes in 2028 but not in 2026, and hour 24, minute 60, a dot without digits, a
// two-digit year and empty text yield no value.
TEST(IsoTime, ReadsDateTimeAndZone) {
    struct Case {
        const char* text;
        std::optional<JulianDate> expected;
    };
    const Case cases[] = {
        {"2026-11-10", utc(2026, 11, 10, 0, 0, 0)},
        {"2026-11-10T18:30", utc(2026, 11, 10, 18, 30, 0)},
        {"2026-11-10T18:30:15Z", utc(2026, 11, 10, 18, 30, 15)},
        {"2026-11-10T18:30:15.25", utc(2026, 11, 10, 18, 30, 15.25)},
        {"2026-11-10T18:30:00+05:30", utc(2026, 11, 10, 13, 0, 0)},
        {"2026-11-10T01:00:00-02:00", utc(2026, 11, 10, 3, 0, 0)},
        {"2028-02-29T00:00", utc(2028, 2, 29, 0, 0, 0)},
        {"2026-02-29", std::nullopt},
        {"2026-13-01", std::nullopt},
        {"2026-11-10T24:00", std::nullopt},
        {"2026-11-10T18:60", std::nullopt},
        {"2026-11-10T18:30:00X", std::nullopt},
        {"2026-11-10T18:30:00.", std::nullopt},
        {"26-11-10", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = parseIsoTime(c.text);
        // Checked first and fatally, so that inside the if below both optionals are known to hold
        // a value.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            // Near a Julian date of 2.46 million a double moves in steps of about 4.7e-10 days, so
            // 1e-9, some 86 microseconds, allows for rounding of about two steps.
            EXPECT_NEAR(*got, *c.expected, 1e-9);
        }
    }
}

TEST(ProgramOptions, ReadsEveryOption) {
    // The -10 after --rate must be taken as its value, although it starts with a dash like an
    // option name.
    const auto parsed = parseProgramOptions({"--data-dir", "/tmp/x", "--scale", "3", "--import", "a.tle", "--time",
                                             "2026-11-10T18:00:00Z", "--rate", "-10", "--page", "2", "--map-zoom", "1",
                                             "--screenshot", "s.png", "--ticks", "5"});
    ASSERT_EQ(parsed.error, "");
    const ProgramOptions& o = parsed.options;
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.scale, 3);
    EXPECT_EQ(o.importFile, "a.tle");
    ASSERT_TRUE(o.startTime);
    EXPECT_NEAR(*o.startTime, utc(2026, 11, 10, 18, 0, 0), 1e-9);
    EXPECT_EQ(o.rate, -10.0);
    EXPECT_EQ(o.page, PageId::Sky);
    EXPECT_EQ(o.mapZoom, MapZoom::Close);
    EXPECT_EQ(o.screenshotFile, "s.png");
    EXPECT_EQ(o.ticks, 5);

    const ProgramOptions defaults = parseProgramOptions({}).options;
    EXPECT_EQ(defaults.scale, 2);
    EXPECT_EQ(defaults.ticks, 20);
    EXPECT_EQ(defaults.rate, 1.0);
    EXPECT_EQ(defaults.page, PageId::SatList);
    EXPECT_FALSE(defaults.startTime);
}

TEST(ProgramOptions, TakesTheNameEqualsValueFormAndARateAlone) {
    // Only the first equals sign separates name from value, so the folder keeps its own: /tmp/a=b.
    const auto parsed = parseProgramOptions({"--data-dir=/tmp/a=b", "--page=3", "--rate=-2", "--screenshot=s.jpg"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.dataDir, "/tmp/a=b");
    EXPECT_EQ(parsed.options.page, PageId::PassList);
    EXPECT_EQ(parsed.options.rate, -2.0);
    // rateGiven tells a rate that was typed from the default, and it is set here without any
    // --time.
    EXPECT_TRUE(parsed.options.rateGiven);
    EXPECT_FALSE(parsed.options.startTime);
    EXPECT_EQ(parsed.options.screenshotFile, "s.jpg");
    EXPECT_NE(parseProgramOptions({"--page="}).error, "");
}

TEST(ProgramOptions, RefusesBadCommandLines) {
    // Each row pairs arguments with the exact message expected. 2.5 lies between 1 and 4 yet fails
    // as not whole, 0x10 is refused rather than read as 16, and the -1 for --ticks comes with
    // --screenshot because --ticks alone is refused for another reason.
    const std::pair<std::vector<std::string>, const char*> bad[] = {
        {{"--scale", "0"}, "--scale must lie between 1 and 4"},
        {{"--scale", "5"}, "--scale must lie between 1 and 4"},
        {{"--scale", "2.5"}, "--scale: '2.5' is not a whole number"},
        {{"--scale", "1", "--scale", "2"}, "--scale given twice"},
        {{"--page", "4"}, "--page must lie between 0 and 3"},
        {{"--page", "-1"}, "--page must lie between 0 and 3"},
        {{"--rate", "99"}, "--rate must lie between -60 and 60"},
        {{"--rate", "0x10"}, "--rate: '0x10' is not a number"},
        {{"--time", "soon"}, "--time: 'soon' is not an ISO 8601 UTC time"},
        {{"--time", "2026-11-10", "--rate", "61"}, "--rate must lie between -60 and 60"},
        {{"--ticks", "3"}, "--ticks needs --screenshot"},
        {{"--screenshot", "s.png", "--ticks", "-1"}, "--ticks must lie between 0 and 100000"},
        {{"--bogus"}, "unknown option --bogus"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--map-zoom", "2"}, "--map-zoom must lie between 0 and 1"},
        {{"extra.tle"}, "unexpected argument 'extra.tle'"},
    };
    for (const auto& [args, message] : bad) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        EXPECT_EQ(parseProgramOptions(args).error, message);
    }
}

// ---- whole runs of the program

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("ORBILO_BIN_DIR");
        // A skip here returns before program and folder are set, and GoogleTest then leaves the
        // test body out.
        if (!bin) GTEST_SKIP() << "ORBILO_BIN_DIR is not set";
        program = std::filesystem::path(bin) / "orbilo";
        folder = system.folder();
    }
    // Runs the program through the shell, with the fixture's temporary folder as its data folder,
    // and returns its exit code. args is pasted in unquoted, so the shell splits it at spaces.
    // Each run overwrites stderr.txt, which therefore holds the latest run's messages only.
    int run(const std::string& args) {
        const std::string command = program.string() + " --data-dir " + folder.string() + " " + args + " 2>" +
                                    (folder / "stderr.txt").string();
        // system gives a wait status, not the exit code itself: on Linux a program ending with 2
        // comes back as 512.
        return WEXITSTATUS(std::system(command.c_str()));
    }

    test::FakeSystemServices system;  // for its temporary folder
    std::filesystem::path program, folder;
};

// Which tab of the strip looks chosen: the selected one is drawn in the
// list background colour, the others in the button colour.
int selectedTab(const QImage& shot, int scale) {
    // -1 means no tab is white and -2 that more than one is; neither can equal a page number, so
    // both fail the callers' comparison.
    int selected = -1;
    for (int tab = 0; tab < 4; ++tab) {
        // One sample point per tab, worked out in unscaled pixels and then multiplied: tab 2 at
        // scale 2 is probed at x = 64 * 2 = 128, y = 249 * 2 = 498.
        const QPoint inside((3 + 2 + 28 * tab + 3) * scale, (3 + 263 - 20 + 3) * scale);
        if (QColor(shot.pixel(inside)) == QColor(Qt::white)) {
            if (selected >= 0) return -2;
            selected = tab;
        }
    }
    return selected;
}

TEST_F(ProgramRun, ScreenshotOfEachPageAtTheDefaultScale) {
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        const auto shot = folder / ("page" + std::to_string(page) + ".png");
        ASSERT_EQ(run("--time 2026-11-10T18:00:00Z --page " + std::to_string(page) + " --screenshot " + shot.string() +
                      " --ticks 2"),
                  0);
        const QImage image(QString::fromStdString(shot.string()));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), 480);
        EXPECT_EQ(image.height(), 2 * (273 + 26));
        EXPECT_EQ(selectedTab(image, 2), page);
        // It ended the normal way: the preferences were written.
        EXPECT_TRUE(std::filesystem::exists(folder / "obPrefs.dat"));
        // Removed so that the next page's check sees a file written by its own run.
        std::filesystem::remove(folder / "obPrefs.dat");
    }
}

TEST_F(ProgramRun, ScaleOneIsTheHandheldScreen) {
    const auto shot = folder / "small.png";
    ASSERT_EQ(run("--scale 1 --screenshot " + shot.string() + " --ticks 0"), 0);
    const QImage image(QString::fromStdString(shot.string()));
    EXPECT_EQ(image.size(), QSize(240, 299));
    EXPECT_EQ(selectedTab(image, 1), 0);
}

TEST_F(ProgramRun, ScreenshotsTakeTheFormatOfTheirFileName) {
    const auto jpeg = folder / "shot.jpg";
    ASSERT_EQ(run("--scale 1 --screenshot " + jpeg.string() + " --ticks 0"), 0);
    std::ifstream in(jpeg, std::ios::binary);
    char magic[2] = {};
    // magic starts as zeros, so a missing or shorter file fails the comparisons below.
    in.read(magic, 2);
    EXPECT_EQ(static_cast<unsigned char>(magic[0]), 0xFF);  // a JPEG's start-of-image marker
    EXPECT_EQ(static_cast<unsigned char>(magic[1]), 0xD8);
    const auto odd = folder / "shot.xyz";
    EXPECT_EQ(run("--screenshot " + odd.string()), 2);
    EXPECT_FALSE(std::filesystem::exists(odd));
}

TEST_F(ProgramRun, RefusesABadCommandLine) {
    EXPECT_EQ(run("--page 7"), 2);
    std::stringstream err;
    // Read before the next run, which overwrites stderr.txt.
    err << std::ifstream(folder / "stderr.txt").rdbuf();
    EXPECT_EQ(err.str(), "orbilo: --page must lie between 0 and 3 (orbilo --help shows the usage)\n");
    EXPECT_EQ(run("--import " + (folder / "missing.tle").string()), 2);
    EXPECT_EQ(run("--help"), 0);
}

}  // namespace
}  // namespace orbilo
