/*
 * Turns the words after "render" into checked RenderOptions, a help flag or one error text.
 * parseRenderOptions splits the words by the option table and, unless help is asked for, hands
 * them to read(), which converts the values and refuses combinations that make no sense. Refusals
 * here are thrown as CommandLineError and end up in the error string, so the first problem found
 * is the one reported. The centre longitude and least elevation become radians on the way, while
 * the rotation stays in whole degrees.
 */
#include "ui/render/render_options.h"

#include <algorithm>
#include <cctype>

#include "engine/command_line.h"
#include "engine/constants.h"
#include "store/sat_db.h"

namespace orbilo {

// Limits and defaults are plain text here, so a change to a range in read(), to
// kMostDesktopSatellites or to a default in RenderOptions has to be repeated by hand.
const char* const kRenderUsage =
    "usage: orbilo render map|sky|pass ELEMENTFILE --lat DEG --lon DEG [--alt M] --at ISO8601\n"
    "         [--select NORAD,...] [--zoom 0|1] [--info subpoint|look] [--north true|magnetic]\n"
    "         [--invert-ew] [--rotate 0|90|180|270] [--min-elev DEG] [--scale N] -o OUT.png\n"
    "       orbilo render map|sky ELEMENTFILE --lat DEG --lon DEG [--alt M] --at ISO8601\n"
    "         --size WxH [--centre-lon DEG] [--whole-database] [--select NORAD,...] [...] -o OUT.png\n"
    "Draws the map page, the sky page or the pass plot as a PNG picture, without a\n"
    "window or display, for the observer at --lat/--lon (degrees, east positive) and\n"
    "--alt (metres, -500 to 100000, default 0) at program time --at (UTC), with the\n"
    "tracks fully built.\n"
    "  --select NORAD,...  the tracked satellites, the first one current (default: the\n"
    "                      file's satellites, at most 20, the first one current)\n"
    "  --zoom 0|1          map: the whole-world map or the closer one (default 0)\n"
    "  --info subpoint|look  map panel: the sub-point or the look angles (default subpoint)\n"
    "  --north true|magnetic  sky and pass: azimuths from true or magnetic north\n"
    "  --invert-ew         sky and pass: east and west swapped\n"
    "  --rotate DEG        sky and pass: the plot turned by 0, 90, 180 or 270 degrees,\n"
    "                      as the left arrow turns it\n"
    "  --min-elev DEG      pass: the first pass of the current satellite that ends after\n"
    "                      --at, among all passes culminating above DEG (default 10)\n"
    "  --scale N           enlarge the picture N times, 1 to 8, without smoothing (default 1)\n"
    "  --size WxH          map and sky: the desktop window's view at W x H pixels, drawn\n"
    "                      smoothly at that size (replaces --zoom and --scale); the map\n"
    "                      shows the whole globe, --select names up to 200 satellites\n"
    "                      (default: the file's first 200)\n"
    "  --centre-lon DEG    with --size, map: the longitude in the middle (default 0)\n"
    "  --whole-database    with --size, map: every satellite of the file as a point,\n"
    "                      coloured by its orbit class\n"
    "  -o, --output OUT.png  the picture to write\n"
    "Reads and writes none of the data files; writes only OUT.png. On failure one\n"
    "line on standard error, no file, and status 2 for the command line, 1 otherwise\n"
    "(unreadable file, unknown satellite, missing picture, no pass).\n";

namespace {

// Splits the list at its commas and keeps the order given, because the first number becomes the
// current satellite. For "25544,20580" the first turn reads up to the comma at 5 and the next
// starts at 6, where no further comma is found and the loop ends.
std::vector<int32_t> catalogueNumbers(const std::string& text, size_t most) {
    std::vector<int32_t> ids;
    size_t from = 0;
    while (true) {
        const size_t comma = text.find(',', from);
        const std::string part = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        const auto id = static_cast<int32_t>(readIntegerInRange(part, "--select", 1, 999999999));
        // Repeats are compared as numbers, not as text.
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
            throw CommandLineError("--select: " + part + " is named twice");
        ids.push_back(id);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    // Counted only after the whole list is read, so a bad or repeated number is reported before an
    // excessive count.
    if (ids.size() > most) throw CommandLineError("--select: at most " + std::to_string(most) + " satellites are shown");
    return ids;
}

bool endsInPng(const std::string& file) {
    // Without this test the subtraction below would wrap around for a shorter name and substr
    // would throw.
    if (file.size() < 4) return false;
    std::string ending = file.substr(file.size() - 4);
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // of a non-ASCII name can be where char is signed.
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
    return ending == ".png";
}

// The options for the place come from the shared helper and the render's own are added to them.
// Those marked false after the name are switches without a value, which read() queries with has()
// instead of get().
const std::vector<OptionSpec> kRenderOptions = [] {
    std::vector<OptionSpec> options = placeOptions();
    options.insert(options.end(), {{"at"},
                                   {"select"},
                                   {"zoom"},
                                   {"info"},
                                   {"north"},
                                   {"invert-ew", false},
                                   {"rotate"},
                                   {"min-elev"},
                                   {"scale"},
                                   {"size"},
                                   {"centre-lon"},
                                   {"whole-database", false},
                                   {"output", true, false, 'o'},
                                   {"help", false, false, 'h'}});
    return options;
}();

RenderOptions read(const CommandLine& line) {
    RenderOptions o;
    if (line.positional.empty()) throw CommandLineError("what to draw is missing: map, sky or pass");
    // readChoice gives the position of the word in the list, so the list must stay in the order of
    // RenderKind: "sky" is 1, which is RenderKind::Sky.
    o.kind = static_cast<RenderKind>(readChoice(line.positional[0], "what to draw", {"map", "sky", "pass"}));
    if (line.positional.size() < 2) throw CommandLineError("ELEMENTFILE: an element file is required");
    refuseExtraPositionals(line, 2);
    o.elementFile = line.positional[1];

    o.place = readPlace(line).geoPoint();
    o.at = readIsoTime(requiredValue(line, "at"), "--at");
    // Handled before the options that depend on it, since desktop() turns true only once the width
    // is set. The least width of 64 keeps an accepted size from looking like the 0 that stands for
    // the classic page.
    if (const auto size = line.get("size")) {
        if (o.kind == RenderKind::Pass) throw CommandLineError("--size draws the map or the sky view, not the pass plot");
        if (line.has("zoom") || line.has("scale")) throw CommandLineError("--size replaces --zoom and --scale");
        // The first x of either case divides the text: "1920x1080" splits at 4 into "1920" and
        // "1080". A second x would stay in the height's text.
        const size_t x = size->find_first_of("xX");
        if (x == std::string::npos) throw CommandLineError("--size: '" + *size + "' is not WIDTHxHEIGHT, e.g. 1920x1080");
        o.width = static_cast<int>(readIntegerInRange(size->substr(0, x), "--size width", 64, 8192));
        o.height = static_cast<int>(readIntegerInRange(size->substr(x + 1), "--size height", 64, 8192));
    }
    // Refused rather than ignored, because the classic pages use neither value.
    if (!o.desktop() && (line.has("centre-lon") || line.has("whole-database")))
        throw CommandLineError("--centre-lon and --whole-database go with --size");
    if (const auto lon = line.get("centre-lon")) o.centreLongitude = readNumberInRange(*lon, "--centre-lon", -180, 180) * kDegree;
    o.wholeDatabase = line.has("whole-database");
    // The limit depends on the kind of view, so this too must follow the --size block. With no
    // --select the list stays empty, and prepareRender then takes the file's first satellites.
    if (const auto ids = line.get("select"))
        o.select = catalogueNumbers(*ids, o.desktop() ? kMostDesktopSatellites : static_cast<size_t>(kMaxTrackedSats));
    if (const auto zoom = line.get("zoom"))
        o.zoom = readIntegerInRange(*zoom, "--zoom", 0, 1) == 1 ? MapZoom::Close : MapZoom::WholeWorld;
    if (const auto info = line.get("info"))
        o.infoMode = readChoice(*info, "--info", {"subpoint", "look"}) == 1 ? MapInfoMode::Look : MapInfoMode::SubPoint;
    if (const auto north = line.get("north"))
        o.north = readChoice(*north, "--north", {"true", "magnetic"}) == 1 ? NorthRef::Magnetic : NorthRef::True;
    o.invertEW = line.has("invert-ew");
    // The position in the list times 90 gives the angle, so "180" at position 2 becomes 180. Other
    // angles cannot get through, which the quarter-turn loop in prepareRender relies on.
    if (const auto rotate = line.get("rotate"))
        o.rotationDegrees = 90 * static_cast<int>(readChoice(*rotate, "--rotate", {"0", "90", "180", "270"}));
    if (const auto elev = line.get("min-elev")) o.minElevation = readNumberInRange(*elev, "--min-elev", 0, 90) * kDegree;
    if (const auto scale = line.get("scale")) o.scale = static_cast<int>(readIntegerInRange(*scale, "--scale", 1, 8));
    const auto output = line.get("output");
    if (!output) throw CommandLineError("-o is required");
    o.output = *output;
    // Checked here so that a wrong name fails as a command line error, before any element file is
    // read; the picture is written as PNG whatever the name.
    if (!endsInPng(o.output)) throw CommandLineError("-o: the picture's name must end in .png");
    return o;
}

}  // namespace

// Reports a CommandLineError through the result instead of letting it out; other exceptions pass
// through. If read() throws, the assignment never happens and options keeps its defaults, so
// callers must look at help and error before using it.
ParsedRenderOptions parseRenderOptions(const std::vector<std::string>& args) {
    ParsedRenderOptions parsed;
    try {
        const CommandLine line = parseCommandLine(args, kRenderOptions);
        parsed.help = line.has("help");
        // Help skips read(), so "--help" alone is not refused for its missing element file, time
        // or output. An error from parseCommandLine itself still counts, as it comes before help
        // is looked at.
        if (!parsed.help) parsed.options = read(line);
    } catch (const CommandLineError& e) {
        parsed.error = e.what();
    }
    return parsed;
}

}  // namespace orbilo
