/*
 * Turns the argument list into ProgramOptions or one error text. parseCommandLine splits the
 * arguments by the kProgramOptions table, then read converts and range-checks each value, settles
 * which window is wanted and refuses combinations that contradict each other. Problems travel as
 * CommandLineError up to parseProgramOptions, which turns them into text, so callers test a string
 * instead of catching.
 */
#include "ui/shell/program_options.h"

#include "engine/command_line.h"

namespace orbilo {

// Nothing ties this text to the table or to the ranges and defaults in read, so a changed option
// has to be changed here as well.
const char* const kProgramUsage =
    "usage: orbilo [--data-dir DIR] [--desktop [--size WxH] | --classic] [--scale N]\n"
    "              [--import FILE] [--time ISO8601] [--rate R] [--page 0..3] [--map-zoom 0|1]\n"
    "              [--press ID]... [--screenshot FILE.png [--ticks N]] [--help] [--version]\n"
    "       orbilo [--data-dir DIR] --update [--update-add] [--update-timeout S]\n"
    "       orbilo render map|sky|pass ELEMENTFILE --lat DEG --lon DEG --at ISO8601 ... -o OUT.png\n"
    "              draws a page's picture into a PNG file without a window or display;\n"
    "              orbilo render --help lists its options\n"
    "  --data-dir DIR        keep the data files in DIR (see below)\n"
    "  --desktop             open the desktop window (what the program opens unless the\n"
    "                        classic window was chosen last in its View menu)\n"
    "  --size WxH            the desktop window's size in pixels, e.g. 1920x1080; with\n"
    "                        --screenshot the size of the picture\n"
    "  --classic             open the classic window, the handheld's 240 x 320 screen;\n"
    "                        --page, --press and --screenshot without --desktop open it too\n"
    "  --scale N             enlarge the classic window N times, 1 to 4 (default 2)\n"
    "  --import FILE         add the satellites of an element file at start-up\n"
    "  --time ISO8601        start program time at this moment, e.g. 2026-11-10T18:00:00Z\n"
    "  --rate R              run program time at R times real time, -60 to 60 (default 1);\n"
    "                        without --time it starts from the present moment\n"
    "  --page N              show page N after start-up: 0 Sat, 1 Map, 2 Sky, 3 Pass\n"
    "  --map-zoom N          start the map at zoom N: 0 the whole-world map, 1 the closer one\n"
    "  --press ID            after the first timer tick, click control ID on the topmost open\n"
    "                        dialog or else on the page, or run menu command ID of the page;\n"
    "                        repeatable, used in order; message boxes take their default answer\n"
    "  --screenshot FILE     run N timer ticks, save the window (with any open dialogs) as a\n"
    "                        picture, and exit; the file name's ending gives the format\n"
    "                        (.png, .jpg, .bmp, ...)\n"
    "  --ticks N             timer ticks before the screenshot (default 20)\n"
    "  --help                show this text\n"
    "  --version             show the version and build\n"
    "  --update              update the satellites' elements from the sources in\n"
    "                        obSources.txt without a window, print a line per source\n"
    "                        and exit with 0 when every source succeeded, else 1\n"
    "  --update-add          the same, adding satellites not yet in the database\n"
    "  --update-timeout S    seconds a source may take in all (default 300); one silent\n"
    "                        for 30 s or slower than 1 KiB/s fails sooner\n"
    "Every option with a value also takes the --name=value form.\n"
    "\n"
    "Data files (obPrefs.dat, obLocDB.dat, obSatDB.dat, obPassDB.dat) live in the\n"
    "--data-dir folder; without it, in the program's own folder when that holds the\n"
    "pictures and is writable (a build tree), otherwise in $XDG_DATA_HOME/orbilo\n"
    "(by default ~/.local/share/orbilo). Pictures and help are taken from the data\n"
    "folder first, then from the installed share/orbilo folder.\n";

namespace {

// After the name come whether the option takes a value, which is the default, and whether it may
// be repeated. read looks options up by these same names without the dashes.
const std::vector<OptionSpec> kProgramOptions = {
    {"data-dir"},     {"desktop", false}, {"classic", false}, {"size"},
    {"scale"},        {"import"},         {"time"},        {"rate"},
    {"page"},         {"map-zoom"},       {"press", true, true},            {"screenshot"},
    {"ticks"},        {"help", false, false, 'h'},        {"version", false},
    {"update", false}, {"update-add", false}, {"update-timeout"},
};

// The fallback is returned unchecked when the option is absent; a given value must lie from low to
// high, both included. Callers pass bounds that fit an int, which makes the narrowing harmless.
int wholeNumber(const CommandLine& line, const std::string& name, long low, long high, int fallback) {
    const auto text = line.get(name);
    return text ? static_cast<int>(readIntegerInRange(*text, "--" + name, low, high)) : fallback;
}

// Single values are converted first and combinations checked at the end, because those checks look
// at the finished window, update and screenshot fields.
ProgramOptions read(const CommandLine& line) {
    refuseExtraPositionals(line, 0);
    ProgramOptions o;
    o.dataDir = line.get("data-dir").value_or("");
    o.scale = wholeNumber(line, "scale", 1, 4, o.scale);
    o.scaleGiven = line.has("scale");
    if (line.has("desktop") && line.has("classic")) throw CommandLineError("--desktop and --classic exclude each other");
    if (line.has("desktop")) o.window = WindowWanted::Desktop;
    if (line.has("classic")) o.window = WindowWanted::Classic;
    if (const auto size = line.get("size")) {
        // Splits at the first x of either case: "1280x800" gives 1280 and 800, each checked
        // against its own range. Without --size both stay 0, which stands for the window's own
        // size.
        const size_t x = size->find_first_of("xX");
        if (x == std::string::npos) throw CommandLineError("--size: '" + *size + "' is not WIDTHxHEIGHT, e.g. 1280x800");
        o.width = static_cast<int>(readIntegerInRange(size->substr(0, x), "--size width", 320, 7680));
        o.height = static_cast<int>(readIntegerInRange(size->substr(x + 1), "--size height", 240, 4320));
    }
    o.importFile = line.get("import").value_or("");
    if (const auto time = line.get("time")) o.startTime = readIsoTime(*time, "--time");
    if (const auto rate = line.get("rate")) {
        o.rate = readNumberInRange(*rate, "--rate", -60.0, 60.0);
        o.rateGiven = true;
    }
    // The dereference relies on pageFromIndex knowing each index from 0 to kPageCount - 1. The
    // default page takes the same way, to its index and back.
    o.page = *pageFromIndex(wholeNumber(line, "page", 0, kPageCount - 1, pageIndex(o.page)));
    o.mapZoom = wholeNumber(line, "map-zoom", 0, 1, 0) == 1 ? MapZoom::Close : MapZoom::WholeWorld;
    // The test has to come first: at() throws std::out_of_range for a missing key, and
    // parseProgramOptions catches only CommandLineError.
    if (line.has("press"))
        for (const std::string& id : line.values.at("press"))
            o.presses.push_back(static_cast<int>(readIntegerInRange(id, "--press", 1, 65535)));
    o.screenshotFile = line.get("screenshot").value_or("");
    o.ticks = wholeNumber(line, "ticks", 0, 100000, o.ticks);
    o.help = line.has("help");
    o.version = line.has("version");
    o.updateAdd = line.has("update-add");
    // Needs updateAdd from the line above, as --update-add alone also starts an update.
    o.update = line.has("update") || o.updateAdd;
    if (const auto timeout = line.get("update-timeout"))
        o.updateTimeoutSeconds = readNumberInRange(*timeout, "--update-timeout", 0.1, 3600.0);

    // Asks the command line rather than o.ticks, whose default of 20 looks the same as a given 20.
    if (line.has("ticks") && o.screenshotFile.empty()) throw CommandLineError("--ticks needs --screenshot");
    // The pages, their controls and the scripted presses are the classic window's.
    const bool classicOnly = line.has("page") || line.has("press") || line.has("map-zoom");
    // Must precede the step below: here Desktop can only mean that --desktop was given, and that
    // contradicts an option of the classic window.
    if (o.window == WindowWanted::Desktop && classicOnly)
        throw CommandLineError("--page, --press and --map-zoom work the classic window: leave out --desktop");
    // Settles a window left as Remembered: "--page 2" or "--screenshot a.png" alone makes it
    // Classic, while "--desktop --screenshot a.png" stays Desktop.
    if (o.window != WindowWanted::Desktop && (classicOnly || !o.screenshotFile.empty()))
        o.window = WindowWanted::Classic;
    // Comes after the window is settled, so "--size 800x600 --screenshot a.png" is refused for
    // want of --desktop. With --size alone the window is still Remembered and passes.
    if (line.has("size") && o.window == WindowWanted::Classic)
        throw CommandLineError("--size sets the desktop window's size: the classic window keeps its own");
    // o.update already includes --update-add, so "--update-add --update-timeout 60" is accepted.
    if (line.has("update-timeout") && !o.update) throw CommandLineError("--update-timeout needs --update");
    if (o.update && (!o.importFile.empty() || !o.screenshotFile.empty()))
        throw CommandLineError("--update runs without a window: --import and --screenshot cannot go with it");
    return o;
}

}  // namespace

// When read throws, the assignment never happens and options keeps its defaults, so error has to
// be looked at before any option is used. Other exception types pass through to the caller.
ParsedOptions parseProgramOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    try {
        parsed.options = read(parseCommandLine(args, kProgramOptions));
    } catch (const CommandLineError& e) {
        parsed.error = e.what();
    }
    return parsed;
}

}  // namespace orbilo
