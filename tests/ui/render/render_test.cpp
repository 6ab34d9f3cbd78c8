// orbilo render: its command line, its failures (one line, a status, no
// file), the same bytes for the same arguments, and the map and sky pages'
// own pixels in the rendered pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/iso_time.h"
#include "ui/support/shell_qt_app.h"
#include "store/element_import.h"
#include "support/cli_process.h"
#include "support/fake_system_services.h"
#include "ui/support/decimal_comma_locale.h"
#include "tracking/tracking_engine.h"
#include "ui/pages/map_view.h"
#include "ui/pages/sky_view.h"
#include "ui/pages/page_factory.h"
#include "ui/render/render_options.h"
#include "ui/render/render_picture.h"
#include "ui/render/render_state.h"
#include "ui/shell/main_frame.h"
#include "ui/support/shell_test_support.h"

namespace orbilo {
namespace {

namespace fs = std::filesystem;

// ORBILO_TEST_DATA_DIR must expand to a string literal, because the path is built by joining
// adjacent literals, not by adding strings at run time.
const std::string kSample = ORBILO_TEST_DATA_DIR "/sample.tle";
// The place and the frozen time that renderArgs() puts into a command line. With --at given, a
// picture does not depend on the clock, which the byte comparisons below need. --alt is in metres,
// so 47 means 0.047 km.
const std::vector<std::string> kGreenwich = {"--lat", "51.4778", "--lon", "-0.0014", "--alt", "47",
                                             "--at",  "2026-11-10T18:00:00Z"};

// Builds the kind, the element file, the place and time, then the extra options, in that order.
// The extras must not repeat --lat, --lon, --alt or --at, as an option given twice is an error,
// and they must bring -o for the command to succeed. The "render" word is not included;
// RenderCommandTest::render() adds it.
std::vector<std::string> renderArgs(const std::string& kind, std::vector<std::string> extra) {
    std::vector<std::string> args = {kind, kSample};
    args.insert(args.end(), kGreenwich.begin(), kGreenwich.end());
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// Mixes "--name=value" with "--name value" in one command line. The = form also carries a negative
// number, -33.5, and the upper-case ending of out.PNG must pass the check for .png.
TEST(RenderOptionsTest, ReadsEveryOptionInBothForms) {
    const ParsedRenderOptions p = parseRenderOptions(
        {"sky", "f.tle", "--lat=-33.5", "--lon", "151", "--alt", "120", "--at", "2026-11-10T18:30:00Z", "--select",
         "25544,48274", "--zoom", "1", "--info=look", "--north", "magnetic", "--invert-ew", "--rotate", "270",
         "--min-elev", "25", "--scale", "3", "-o", "out.PNG"});
    // An ASSERT, since the options checked below mean something only when parsing gave no error.
    ASSERT_EQ(p.error, "");
    const RenderOptions& o = p.options;
    EXPECT_EQ(o.kind, RenderKind::Sky);
    EXPECT_EQ(o.elementFile, "f.tle");
    // The expected value uses 0.017453292, a shortened pi/180, and EXPECT_DOUBLE_EQ allows a few
    // units in the last place. The parser therefore has to use the same constant: -33.5 degrees
    // gives -0.584685282, and a full-precision pi/180 would differ from about the eighth digit on
    // and fail here.
    EXPECT_DOUBLE_EQ(o.place.latitudeRad, -33.5 * 0.017453292);
    EXPECT_DOUBLE_EQ(o.place.longitudeRad, 151 * 0.017453292);
    // Metres on the command line, kilometres in the options: 120 becomes 0.12.
    EXPECT_DOUBLE_EQ(o.place.altitudeKm, 0.12);
    EXPECT_DOUBLE_EQ(o.at, *parseIsoTime("2026-11-10T18:30:00Z"));
    EXPECT_EQ(o.select, (std::vector<int32_t>{25544, 48274}));
    EXPECT_EQ(o.zoom, MapZoom::Close);
    EXPECT_EQ(o.infoMode, MapInfoMode::Look);
    EXPECT_EQ(o.north, NorthRef::Magnetic);
    EXPECT_TRUE(o.invertEW);
    EXPECT_EQ(o.rotationDegrees, 270);
    EXPECT_DOUBLE_EQ(o.minElevation, 25 * 0.017453292);
    EXPECT_EQ(o.scale, 3);
    EXPECT_EQ(o.output, "out.PNG");
}

// The command line holds just the place, the time and the output, so the values checked here are
// the parser's own defaults.
TEST(RenderOptionsTest, DefaultsAreThePagesFirstLook) {
    const ParsedRenderOptions p = parseRenderOptions(renderArgs("map", {"-o", "m.png"}));
    ASSERT_EQ(p.error, "");
    EXPECT_TRUE(p.options.select.empty());
    EXPECT_EQ(p.options.zoom, MapZoom::WholeWorld);
    EXPECT_EQ(p.options.infoMode, MapInfoMode::SubPoint);
    EXPECT_EQ(p.options.north, NorthRef::True);
    EXPECT_FALSE(p.options.invertEW);
    EXPECT_EQ(p.options.rotationDegrees, 0);
    // Ten degrees: 10 * 0.017453292 = 0.17453292.
    EXPECT_DOUBLE_EQ(p.options.minElevation, 0.17453292);
    EXPECT_EQ(p.options.scale, 1);
}

// The ISS over Greenwich: a pass 21:30-21:41 UTC, the next one from 23:07.
TEST(RenderPassTest, PlotsThePassUnderWayAtTheTimeElseTheNextOne) {
    struct Case {
        const char* at;
        const char* start;  // of the pass plotted, to the minute
    };
    // The three times lie inside, before and after the same pass. 21:34 and 21:20 both give the
    // pass that starts at 21:30:06; at 21:45 it is over, so the one from 23:06:56 is expected.
    for (const Case& c : {Case{"2026-11-10T21:34:00Z", "2026-11-10T21:30:06Z"},
                          Case{"2026-11-10T21:20:00Z", "2026-11-10T21:30:06Z"},
                          Case{"2026-11-10T21:45:00Z", "2026-11-10T23:06:56Z"}}) {
        // The output name is there because the parser refuses a command line without -o. The test
        // looks at the prepared state, not at a picture.
        const ParsedRenderOptions parsed =
            parseRenderOptions({"pass", kSample, "--lat", "51.4778", "--lon", "-0.0014", "--alt", "47", "--at", c.at,
                                "--select", "25544", "-o", "unused.png"});
        ASSERT_EQ(parsed.error, "");
        const PreparedRender prepared = prepareRender(parsed.options);
        ASSERT_EQ(prepared.error, "") << c.at;
        EXPECT_EQ(prepared.state.pass.noradId, 25544);
        // Times are counted in days, so 1.0 / 1440 is one minute, and the first sample stands for
        // the start of the pass. For 21:30:06 a start from 21:29:06 to 21:31:06 is accepted.
        EXPECT_NEAR(prepared.state.pass.samples[0].time, *parseIsoTime(c.start), 1.0 / 1440) << c.at;
    }
}

// One rejected command line. The arguments are as parseRenderOptions() takes them, without the
// program name and "render". The text in `named` is looked for inside the message, so the wording
// around it can change freely.
struct BadCommandLine {
    std::vector<std::string> args;
    const char* named;  // what the message must name
};

// From the row without --lat on, a row is a complete command line with one thing wrong, so the
// message can be tied to that one cause. The short rows above it lack several things at once and
// so fix what is reported first: a wrong kind before the missing place, a missing element file
// before the missing options. The --output=n.png row shows that -o and --output count as one
// option. When you add a rule to the parser, add its row here.
const BadCommandLine kBadCommandLines[] = {
    {{}, "map, sky or pass"},
    {{"globe", "f.tle"}, "globe"},
    {{"map"}, "ELEMENTFILE"},
    {{"map", "f.tle", "g.tle"}, "g.tle"},
    {{"map", "f.tle", "--lon", "0", "--at", "2026-11-10", "-o", "m.png"}, "--lat"},
    {{"map", "f.tle", "--lat", "91", "--lon", "0", "--at", "2026-11-10", "-o", "m.png"}, "--lat"},
    {{"map", "f.tle", "--lat", "0", "--lon", "east", "--at", "2026-11-10", "-o", "m.png"}, "--lon"},
    {{"map", "f.tle", "--lat", "0", "--lon", "0", "--alt", "1e9", "--at", "2026-11-10", "-o", "m.png"}, "--alt"},
    {{"map", "f.tle", "--lat", "0", "--lon", "0", "-o", "m.png"}, "--at"},
    {{"map", "f.tle", "--lat", "0", "--lon", "0", "--at", "2026-02-30", "-o", "m.png"}, "--at"},
    {{"map", "f.tle", "--lat", "0", "--lon", "0", "--at", "2026-11-10"}, "-o"},
    {{"map", "f.tle", "--lat", "0", "--lon", "0", "--at", "2026-11-10", "-o", "m.jpg"}, ".png"},
    {{"map", "f.tle", "--lat", "0", "--lon", "0", "--at", "2026-11-10", "-o", "m.png", "--select", "25544,x"},
     "--select"},
    {{"map", "f.tle", "--lat", "0", "--lon", "0", "--at", "2026-11-10", "-o", "m.png", "--select", "5,5"}, "twice"},
    {{"map", "f.tle", "--lat", "0", "--lon", "0", "--at", "2026-11-10", "-o", "m.png", "--select",
      "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21"},
     "20"},
    {{"map", "f.tle", "--lat", "0", "--lon", "0", "--at", "2026-11-10", "-o", "m.png", "--zoom", "2"}, "--zoom"},
    {{"map", "f.tle", "--lat", "0", "--lon", "0", "--at", "2026-11-10", "-o", "m.png", "--info", "both"}, "--info"},
    {{"map", "f.tle", "--lat", "0", "--lon", "0", "--at", "2026-11-10", "-o", "m.png", "--north", "grid"},
     "--north"},
    {{"map", "f.tle", "--lat", "0", "--lon", "0", "--at", "2026-11-10", "-o", "m.png", "--rotate", "45"},
     "--rotate"},
    {{"map", "f.tle", "--lat", "0", "--lon", "0", "--at", "2026-11-10", "-o", "m.png", "--min-elev", "-5"},
     "--min-elev"},
    {{"map", "f.tle", "--lat", "0", "--lon", "0", "--at", "2026-11-10", "-o", "m.png", "--scale", "0"}, "--scale"},
    {{"map", "f.tle", "--lat", "0", "--lon", "0", "--at", "2026-11-10", "-o", "m.png", "--zoom"}, "needs a value"},
    {{"map", "f.tle", "--lat", "0", "--lat", "1", "--lon", "0", "--at", "2026-11-10", "-o", "m.png"}, "twice"},
    {{"map", "f.tle", "--lat", "0", "--lon", "0", "--at", "2026-11-10", "-o", "m.png", "--output=n.png"},
     "--output given twice"},
    {{"map", "f.tle", "--lat", "0", "--lon", "0", "--at", "2026-11-10", "-o", "m.png", "--invert-ew=yes"},
     "--invert-ew takes no value"},
    {{"map", "f.tle", "--lat", "0", "--lon", "0", "--at", "2026-11-10", "-o", "m.png", "--colour", "red"},
     "--colour"},
    {{"pass", "f.tle", "--lat", "0", "--lon", "0", "--at", "2026-11-10", "-o", "m.png", "--size", "800x600"},
     "not the pass plot"},
    {{"map", "f.tle", "--lat", "0", "--lon", "0", "--at", "2026-11-10", "-o", "m.png", "--size", "800"}, "WIDTHxHEIGHT"},
    {{"map", "f.tle", "--lat", "0", "--lon", "0", "--at", "2026-11-10", "-o", "m.png", "--size", "9x9"},
     "--size width"},
    {{"map", "f.tle", "--lat", "0", "--lon", "0", "--at", "2026-11-10", "-o", "m.png", "--size", "800x600", "--zoom",
      "1"},
     "replaces --zoom and --scale"},
    {{"map", "f.tle", "--lat", "0", "--lon", "0", "--at", "2026-11-10", "-o", "m.png", "--whole-database"},
     "go with --size"},
    {{"map", "f.tle", "--lat", "0", "--lon", "0", "--at", "2026-11-10", "-o", "m.png", "--size", "800x600",
      "--centre-lon", "200"},
     "--centre-lon"},
};

TEST(RenderOptionsTest, EachBadCommandLineIsNamed) {
    for (const BadCommandLine& bad : kBadCommandLines) {
        const ParsedRenderOptions p = parseRenderOptions(bad.args);
        // An accepted command line fails here too: its error is empty, and no `named` text can be
        // found in an empty string.
        EXPECT_NE(p.error.find(bad.named), std::string::npos) << bad.named << ": " << p.error;
    }
}

// The command as a user runs it, into a folder of its own.
class RenderCommandTest : public ::testing::Test {
protected:
    // The process number keeps test programs that run side by side out of each other's folder.
    // Tests within one process share the name, but TearDown() removes the folder, so the next test
    // starts with an empty one.
    void SetUp() override {
        folder = fs::temp_directory_path() / ("orbilo-render-test-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Runs the real program as a process of its own and returns its status and output. `args` is a
    // copy, so putting "render" in front leaves the caller's list as it was.
    test::CliResult render(std::vector<std::string> args) {
        args.insert(args.begin(), "render");
        return test::runProgram("orbilo", args);
    }
    // Reads the file in binary mode, so that no byte is translated. A file that cannot be opened
    // gives an empty string, not an error; two missing files would compare equal, which is why
    // callers check the exit status first.
    static std::string bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Counts line ends, not lines of text: a message without its final newline counts as 0.
    static int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

    fs::path folder;
};

TEST_F(RenderCommandTest, TheSameArgumentsGiveTheSameBytes) {
    for (const char* kind : {"map", "sky", "pass"}) {
        // The same two names serve all three kinds, so a later run has to overwrite the file of
        // the one before.
        const fs::path first = folder / "first.png", second = folder / "second.png";
        ASSERT_EQ(render(renderArgs(kind, {"--scale", "2", "-o", first.string()})).status, 0) << kind;
        ASSERT_EQ(render(renderArgs(kind, {"--scale", "2", "-o", second.string()})).status, 0) << kind;
        const std::string picture = bytes(first);
        // Guards the comparison below, which two empty or cut-off files could also pass.
        EXPECT_GT(picture.size(), 1000u) << kind;
        EXPECT_EQ(picture, bytes(second)) << kind;
    }
}

// The map's panel prints its heights, ranges and speeds with decimals; a
// user's decimal-comma locale changes neither them nor the command line.
TEST_F(RenderCommandTest, ADecimalCommaLocaleChangesNoByteAndNoHelpText) {
    struct Run {
        const char* kind;
        const char* info;
    };
    // Covers both readings of the map's panel and the pass plot. The order matters: plain[i] below
    // belongs to runs[i].
    const Run runs[] = {{"map", "subpoint"}, {"map", "look"}, {"pass", "subpoint"}};
    std::vector<std::string> plain;
    for (const Run& r : runs) {
        const fs::path out = folder / "plain.png";
        ASSERT_EQ(render(renderArgs(r.kind, {"--info", r.info, "-o", out.string()})).status, 0) << r.kind;
        // The bytes are kept in memory because the next run writes to the same plain.png.
        plain.push_back(bytes(out));
    }
    // Both help texts have to be fetched before the locale object below exists, as they are the
    // reference for the runs under it.
    const std::string help = test::runProgram("orbilo", {"--help"}).out;
    const std::string renderHelp = render({"--help"}).out;

    test::DecimalCommaLocale german;  // for the programs started from here on
    // Stops the test when the locale could not be set up. Going on would compare plain runs with
    // plain runs and pass without having tested anything.
    ASSERT_TRUE(german.active()) << german.why();
    for (size_t i = 0; i < std::size(runs); ++i) {
        const fs::path out = folder / "german.png";
        const test::CliResult r = render(renderArgs(runs[i].kind, {"--info", runs[i].info, "-o", out.string()}));
        ASSERT_EQ(r.status, 0) << r.err;
        // EXPECT_TRUE on the comparison keeps a failure readable: it prints the kind and panel
        // mode, where EXPECT_EQ would print two whole PNG files.
        EXPECT_TRUE(bytes(out) == plain[i]) << runs[i].kind << " " << runs[i].info << " differs";
    }
    EXPECT_EQ(test::runProgram("orbilo", {"--help"}).out, help);
    EXPECT_EQ(render({"--help"}).out, renderHelp);
}

// The desktop window's views at the size asked, the same bytes every time;
// --centre-lon turns the globe under the same satellites.
TEST_F(RenderCommandTest, DesktopViewsAtTheSizeAskedTheSameBytesEveryTime) {
    for (const char* kind : {"map", "sky"}) {
        const fs::path first = folder / "first.png", second = folder / "second.png";
        ASSERT_EQ(render(renderArgs(kind, {"--size", "640x320", "-o", first.string()})).status, 0) << kind;
        ASSERT_EQ(render(renderArgs(kind, {"--size", "640x320", "-o", second.string()})).status, 0) << kind;
        // A file that QImage cannot load gives a null image of size 0x0, so this also checks that
        // the output is a readable picture.
        EXPECT_EQ(QImage(QString::fromStdString(first.string())).size(), QSize(640, 320)) << kind;
        EXPECT_EQ(bytes(first), bytes(second)) << kind;
    }
    const fs::path zero = folder / "zero.png", east = folder / "east.png";
    ASSERT_EQ(render(renderArgs("map", {"--size", "640x320", "-o", zero.string()})).status, 0);
    ASSERT_EQ(render(renderArgs("map", {"--size", "640x320", "--centre-lon", "90", "-o", east.string()})).status, 0);
    const QImage a(QString::fromStdString(zero.string())), b(QString::fromStdString(east.string()));
    // A quarter turn of the globe moves the picture a quarter of its width:
    // the land and sea of one picture lie a quarter further west in the other.
    auto difference = [](const QImage& x, int xFrom, const QImage& y, int yFrom) {
        // Adds up the differences in grey level between two blocks of the same size, one in each
        // picture. 0 means the sampled points are alike.
        double sum = 0;
        // Takes every third pixel of rows 40 to 279 and of 320 columns, which makes 80 * 107 =
        // 8560 points and leaves out the top and bottom 40 rows. With a start column of 0 or 160
        // the last column read is 478, inside the 640 of the picture; pixel() must not be called
        // outside it.
        for (int row = 40; row < 280; row += 3)
            for (int col = 0; col < 320; col += 3)
                sum += std::abs(qGray(x.pixel(xFrom + col, row)) - qGray(y.pixel(yFrom + col, row)));
        return sum;
    };
    // 90 of 360 degrees is 160 of 640 columns, so columns 160 on of `a` should match columns 0 on
    // of `b`. The right side compares the same columns of both and sets the scale, so no fixed
    // limit for grey levels is needed. If --centre-lon had no effect, or both pictures were blank,
    // the right side would be 0 and the strict comparison would fail.
    EXPECT_LT(difference(a, 160, b, 0), 0.25 * difference(a, 160, b, 160));
}

TEST_F(RenderCommandTest, WritesTheSizeOfThePictureTimesTheScale) {
    struct Case {
        const char* kind;
        QSize size;
    };
    // The sizes differ by kind. At scale 2 the map is 452x480, the sky 448x448 and the pass plot
    // 464x480.
    for (const Case& c : {Case{"map", {2 * 226, 2 * 240}}, Case{"sky", {2 * 224, 2 * 224}},
                          Case{"pass", {2 * 232, 2 * 240}}}) {
        const fs::path out = folder / "out.png";
        ASSERT_EQ(render(renderArgs(c.kind, {"--scale", "2", "-o", out.string()})).status, 0) << c.kind;
        EXPECT_EQ(QImage(QString::fromStdString(out.string())).size(), c.size) << c.kind;
    }
}

TEST_F(RenderCommandTest, EachFailureIsOneLineAStatusAndNoFile) {
    // In these cases status 2 stands for a command line that is wrong in itself, and status 1 for
    // a sound one whose work failed on a file, a satellite or a pass.
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* named;
    };
    const std::string out = (folder / "out.png").string();
    const std::string unreadable = (folder / "none.tle").string();
    // For the pass case the observer stands almost at the south pole. The orbit of the ISS is
    // inclined by about 52 degrees, so it cannot climb to 30 degrees there and the search ends
    // without a pass.
    const Case cases[] = {
        {renderArgs("map", {"--zoom", "3", "-o", out}), 2, "--zoom"},
        {{"map", kSample, "--lat", "0", "--lon", "0", "-o", out}, 2, "--at"},
        {{"map", unreadable, "--lat", "0", "--lon", "0", "--at", "2026-11-10", "-o", out}, 1, "cannot read"},
        {renderArgs("map", {"--select", "25544,99999", "-o", out}), 1, "99999"},
        {{"pass", kSample, "--lat", "-89.9", "--lon", "0", "--at", "2026-11-10T18:00:00Z", "--select", "25544",
          "--min-elev", "30", "-o", out},
         1, "no pass of ISS (ZARYA) (25544)"},
        {renderArgs("sky", {"-o", (folder / "no-such-folder" / "out.png").string()}), 1, "cannot write"},
    };
    for (const Case& c : cases) {
        const test::CliResult r = render(c.args);
        EXPECT_EQ(r.status, c.status) << c.named << ": " << r.err;
        // Exactly one newline: the message is a single line and that line is ended.
        EXPECT_EQ(lines(r.err), 1) << r.err;
        // rfind() with position 0 can match only at the start, so this asks whether the message
        // begins with the prefix.
        EXPECT_EQ(r.err.rfind("orbilo render: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        // The cases share this path and nothing removes it between them, so a file left by one
        // would also fail the cases after it.
        EXPECT_FALSE(fs::exists(out)) << c.named;
    }
}

// Help is a success, not a failure: it goes to standard output with status 0, though no kind, file
// or place is given.
TEST_F(RenderCommandTest, HelpListsTheOptionsAndTheProgramsHelpNamesTheCommand) {
    const test::CliResult help = render({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--select", "--zoom", "--info", "--north", "--invert-ew", "--rotate", "--min-elev",
                               "--scale", "-o OUT.png"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_NE(test::runProgram("orbilo", {"--help"}).out.find("orbilo render map|sky|pass"), std::string::npos);
}

// The map and sky pages in the frame at the same frozen program time, place
// and selection, followed long enough for their tracks to be complete.
class RenderedPageTest : public ::testing::Test {
protected:
    // The application object has to exist before a widget is made. The pages' bitmaps are then
    // copied from the source tree into the fake system's folder. copy_file() throws when a bitmap
    // is missing, so the test fails here and not later with a puzzling pixel difference.
    void SetUp() override {
        test::qtApp();
        for (const char* name : {"map400.bmp", "map1000.bmp", "spreye.bmp", "spreye_msk.bmp", "sprsat.bmp",
                                 "sprsat_msk.bmp"})
            fs::copy_file(fs::path(ORBILO_TEST_DATA_DIR) / ".." / ".." / "assets" / name, system.folder() / name);
    }
    // The frame goes first, and the deletions it left pending run while the program state and the
    // fake system still exist.
    void TearDown() override {
        frame.reset();
        test::runDeferredDeletes();
    }

    // The page after the frame took the options' place, time and zoom, with
    // every sample satellite selected and tracked.
    CPageDlg* followOnPage(const RenderOptions& o, PageId page) {
        test::startClassicWindow(state, frame, createProgramPage);
        frame->show();
        EXPECT_TRUE(importElementFile(*frame->satDb(), kSample, nullptr).opened);
        // Room for all six satellites that renderAllSelected() selects; the two numbers have to
        // stay equal for the pictures to match.
        frame->prefs().trackedSats = 6;
        // These lines write straight into the program's records and announce nothing. The tracked
        // set is therefore rebuilt by hand below, after place, zoom and time are in, and the page
        // is made last so that it starts from them.
        frame->observer().location.place.latitudeRad = o.place.latitudeRad;
        frame->observer().location.place.longitudeRad = o.place.longitudeRad;
        frame->observer().location.place.altitudeKm = o.place.altitudeKm;
        frame->view().mapZoom = o.zoom;
        frame->state().setTime(0.0, o.at);
        frame->rebuildTrackedSet();
        frame->switchPage(page);
        test::runDeferredDeletes();
        // Drives the timer by hand, 300 calls with 1000 ticks between them, so nothing depends on
        // real time. The callers assert that the track is full; if tracks grow longer, this count
        // may have to grow too.
        for (int i = 0; i < 300; ++i) {
            system.advanceTicks(1000);
            frame->onTimer(CMainFrame::kTimerId);
        }
        // The page belongs to the frame, so the pointer ends with it.
        return frame->curPage();
    }

    // Members are destroyed in reverse order: the frame before the state it borrows from, and both
    // before the system services.
    test::FakeSystemServices system;
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<CMainFrame> frame;
};

// Cuts out a rectangle and brings it to one pixel format. QImage treats images of different
// formats as unequal even when they look the same, and the page's surface and the rendered picture
// need not share a format.
QImage region(const QImage& image, const PixelRect& r) {
    return image.copy(r.left, r.top, r.width(), r.height()).convertToFormat(QImage::Format_RGB32);
}

// The picture of every sample satellite over Greenwich at 21:34, when the
// ISS is high over the observer. CSS (TIANHE) comes first by name, so the
// frame makes it current too.
RenderedPicture renderAllSelected(const std::string& kind, const std::string& zoom, RenderOptions& options) {
    // `options` is an output: the caller hands it to followOnPage(), so the page gets the very
    // place, time and zoom of the picture. -o is needed by the parser alone, as the picture comes
    // back in memory.
    const ParsedRenderOptions parsed = parseRenderOptions(
        {kind, kSample, "--lat", "51.4778", "--lon", "-0.0014", "--zoom", zoom, "--select",
         "48274,25544,38011,60133,20580,33591", "--at", "2026-11-10T21:34:00Z", "-o", "unused.png"});
    EXPECT_EQ(parsed.error, "");
    options = parsed.options;
    return renderPicture(options);
}

TEST_F(RenderedPageTest, MapHasThePagesPixelsInTheMapRectangleAndThePanelAtBothZooms) {
    for (const char* zoom : {"0", "1"}) {
        RenderOptions options;
        const RenderedPicture rendered = renderAllSelected("map", zoom, options);
        ASSERT_EQ(rendered.error, "");

        auto* page = dynamic_cast<CMapView*>(followOnPage(options, PageId::Map));
        ASSERT_NE(page, nullptr);
        // The track must be complete before pixels are compared; otherwise a page still filling
        // its track would look like a drawing fault. kGroundTrackPoints is the full count.
        ASSERT_EQ(frame->tracker().engine().slotAt(frame->tracker().engine().currentSlotIndex())->groundTrack.count, kGroundTrackPoints);
        // The same rectangles are cut from both images, so the rendered map must keep the page's
        // layout and origin. Areas outside these three are not compared.
        for (const PixelRect& r : {kMapRect, kMapPanelRow1, kMapPanelRow2})
            EXPECT_EQ(region(page->stripSurface().image(), r), region(rendered.image, r))
                << "zoom " << zoom << ", the rectangle at " << r.left << "," << r.top;
        // followOnPage() starts a new window on the next turn. The old frame has to be gone by
        // then, since it borrows its records from `state`.
        frame.reset();
        test::runDeferredDeletes();
    }
}

TEST_F(RenderedPageTest, SkyHasThePagesPixels) {
    RenderOptions options;
    const RenderedPicture rendered = renderAllSelected("sky", "0", options);
    ASSERT_EQ(rendered.error, "");

    auto* page = dynamic_cast<CSkyView*>(followOnPage(options, PageId::Sky));
    ASSERT_NE(page, nullptr);
    // As for the map, the current satellite's sky track has to be full before the plots can be
    // alike.
    ASSERT_EQ(frame->tracker().engine().slotAt(frame->tracker().engine().currentSlotIndex())->skyTrack.count, kSkyTrackEntries);
    EXPECT_EQ(region(page->skySurface().image(), kSkyPlotInSurface), region(rendered.image, kSkyPlotInSurface));
}

}  // namespace
}  // namespace orbilo
