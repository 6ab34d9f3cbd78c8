#include "ui/render/render_options.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>

#include "engine/constants.h"
#include "engine/iso_time.h"
#include "store/sat_db.h"

namespace orbilo {

const char* const kRenderUsage =
    "usage: orbilo render map|sky|pass ELEMENTFILE --lat DEG --lon DEG [--alt M] --at ISO8601\n"
    "         [--select NORAD,...] [--zoom 0|1] [--info subpoint|look] [--north true|magnetic]\n"
    "         [--invert-ew] [--rotate 0|90|180|270] [--min-elev DEG] [--scale N] -o OUT.png\n"
    "Draws the map page, the sky page or the pass plot as a PNG picture, without a\n"
    "window or display, for the observer at --lat/--lon (degrees, east positive) and\n"
    "--alt (metres, default 0) at program time --at (UTC), with the tracks fully built.\n"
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
    "  -o OUT.png          the picture to write\n"
    "Reads and writes none of the data files; writes only OUT.png. On failure one\n"
    "line on standard error, no file, and status 2 for the command line, 1 otherwise\n"
    "(unreadable file, unknown satellite, missing picture, no pass).\n";

namespace {

struct BadArgument : std::runtime_error {
    using std::runtime_error::runtime_error;
};

double number(const std::string& text, const std::string& name, double low, double high) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(v)) throw BadArgument(name + ": '" + text + "' is no number");
    if (v < low || v > high)
        throw BadArgument(name + ": " + text + " lies outside " + std::to_string(static_cast<long>(low)) + ".." +
                          std::to_string(static_cast<long>(high)));
    return v;
}

long integer(const std::string& text, const std::string& name, long low, long high) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < low || v > high)
        throw BadArgument(name + ": '" + text + "' is no whole number in " + std::to_string(low) + ".." +
                          std::to_string(high));
    return v;
}

int choice(const std::string& text, const std::string& name, const std::vector<std::string>& names) {
    const auto it = std::find(names.begin(), names.end(), text);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    std::string known;
    for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
    throw BadArgument(name + ": '" + text + "' is not one of " + known);
}

std::vector<int32_t> catalogNumbers(const std::string& text) {
    std::vector<int32_t> ids;
    size_t from = 0;
    while (true) {
        const size_t comma = text.find(',', from);
        const std::string part = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        const auto id = static_cast<int32_t>(integer(part, "--select", 1, 999999999));
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
            throw BadArgument("--select: " + part + " is named twice");
        ids.push_back(id);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    if (ids.size() > static_cast<size_t>(kMaxTrackedSats))
        throw BadArgument("--select: at most " + std::to_string(kMaxTrackedSats) + " satellites are tracked");
    return ids;
}

bool endsInPng(const std::string& file) {
    if (file.size() < 4) return false;
    std::string ending = file.substr(file.size() - 4);
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
    return ending == ".png";
}

const std::vector<std::string> kValueOptions = {"--lat", "--lon",    "--alt",    "--at",    "--select", "--zoom",
                                                "--info", "--north", "--rotate", "--min-elev", "--scale", "-o"};

RenderOptions read(const std::vector<std::string>& given) {
    std::vector<std::string> positional;
    std::map<std::string, std::string> values;
    bool invertEW = false;
    for (size_t i = 0; i < given.size(); ++i) {
        std::string name = given[i];
        std::optional<std::string> value;
        if (const size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        if (name == "--invert-ew" && !value) {
            invertEW = true;
            continue;
        }
        if (std::find(kValueOptions.begin(), kValueOptions.end(), name) != kValueOptions.end()) {
            if (!value) {
                if (i + 1 >= given.size()) throw BadArgument(name + " needs a value");
                value = given[++i];
            }
            if (values.count(name)) throw BadArgument(name + " is given twice");
            values[name] = *value;
            continue;
        }
        if (name.size() > 1 && name[0] == '-') throw BadArgument("unknown option '" + given[i] + "'");
        positional.push_back(name);
    }

    RenderOptions o;
    if (positional.empty()) throw BadArgument("what to draw is missing: map, sky or pass");
    o.kind = static_cast<RenderKind>(choice(positional[0], "what to draw", {"map", "sky", "pass"}));
    if (positional.size() < 2) throw BadArgument("ELEMENTFILE: an element file is required");
    if (positional.size() > 2) throw BadArgument("unexpected argument '" + positional[2] + "'");
    o.elementFile = positional[1];

    auto required = [&](const std::string& name) {
        const auto it = values.find(name);
        if (it == values.end()) throw BadArgument(name + " is required");
        return it->second;
    };
    auto optional = [&](const std::string& name) -> std::optional<std::string> {
        const auto it = values.find(name);
        return it == values.end() ? std::nullopt : std::optional(it->second);
    };
    o.place.latitudeRad = number(required("--lat"), "--lat", -90, 90) * kDegree;
    o.place.longitudeRad = number(required("--lon"), "--lon", -180, 180) * kDegree;
    if (const auto alt = optional("--alt")) o.place.altitudeKm = number(*alt, "--alt", -1000, 100000) / 1000.0;
    const std::string at = required("--at");
    const std::optional<JulianDate> time = parseIsoTime(at);
    if (!time) throw BadArgument("--at: " + isoTimeError(at));
    o.at = *time;
    if (const auto ids = optional("--select")) o.select = catalogNumbers(*ids);
    if (const auto zoom = optional("--zoom")) o.zoom = static_cast<int32_t>(integer(*zoom, "--zoom", 0, 1));
    if (const auto info = optional("--info")) o.infoMode = choice(*info, "--info", {"subpoint", "look"});
    if (const auto north = optional("--north"))
        o.north = choice(*north, "--north", {"true", "magnetic"}) == 1 ? NorthRef::Magnetic : NorthRef::True;
    o.invertEW = invertEW;
    if (const auto rotate = optional("--rotate"))
        o.rotationDegrees = 90 * choice(*rotate, "--rotate", {"0", "90", "180", "270"});
    if (const auto elev = optional("--min-elev")) o.minElevation = number(*elev, "--min-elev", 0, 90) * kDegree;
    if (const auto scale = optional("--scale")) o.scale = static_cast<int>(integer(*scale, "--scale", 1, 8));
    o.output = required("-o");
    if (!endsInPng(o.output)) throw BadArgument("-o: the picture's name must end in .png");
    return o;
}

}  // namespace

ParsedRenderOptions parseRenderOptions(const std::vector<std::string>& args) {
    ParsedRenderOptions parsed;
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        parsed.help = true;
        return parsed;
    }
    try {
        parsed.options = read(args);
    } catch (const BadArgument& e) {
        parsed.error = e.what();
    }
    return parsed;
}

}  // namespace orbilo
