#include "ui/shell/program_options.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orbilo {

const char* const kProgramUsage =
    "usage: orbilo [--data-dir DIR] [--scale N] [--import FILE] [--time ISO8601] [--rate R]\n"
    "              [--page 0..3] [--map-zoom 0|1] [--press ID]...\n"
    "              [--screenshot FILE.png [--ticks N]] [--help] [--version]\n"
    "       orbilo [--data-dir DIR] --update [--update-add] [--update-timeout S]\n"
    "       orbilo render map|sky|pass ELEMENTFILE --lat DEG --lon DEG --at ISO8601 ... -o OUT.png\n"
    "              draws a page's picture into a PNG file without a window or display;\n"
    "              orbilo render --help lists its options\n"
    "  --data-dir DIR        keep the data files in DIR (see below)\n"
    "  --scale N             enlarge the window N times, 1 to 4 (default 2)\n"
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
bool parseInt(const std::string& text, int low, int high, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < low || v > high) return false;
    out = static_cast<int>(v);
    return true;
}

bool parseDouble(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(out);
}

}  // namespace

ParsedOptions parseProgramOptions(const std::vector<std::string>& given) {
    // "--name=value" is "--name value".
    std::vector<std::string> args;
    for (const std::string& a : given) {
        const size_t equals = a.find('=');
        if (a.rfind("--", 0) == 0 && equals != std::string::npos) {
            args.push_back(a.substr(0, equals));
            args.push_back(a.substr(equals + 1));
        } else {
            args.push_back(a);
        }
    }
    ParsedOptions parsed;
    ProgramOptions& o = parsed.options;
    bool ticksGiven = false;
    bool updateTimeoutGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        if (a == "--version") {
            o.version = true;
            continue;
        }
        if (a == "--update" || a == "--update-add") {
            o.update = true;
            o.updateAdd = o.updateAdd || a == "--update-add";
            continue;
        }
        if (i + 1 >= args.size()) {
            parsed.error = a.rfind("--", 0) == 0 ? a + " needs a value" : "unknown argument " + a;
            return parsed;
        }
        const std::string& v = args[++i];
        if (a == "--data-dir") {
            o.dataDir = v;
        } else if (a == "--scale") {
            if (!parseInt(v, 1, 4, o.scale)) parsed.error = "--scale takes a whole number from 1 to 4";
        } else if (a == "--import") {
            o.importFile = v;
        } else if (a == "--time") {
            o.startTime = parseIsoTime(v);
            if (!o.startTime)
                parsed.error = "--time takes a date and time such as 2026-11-10T18:00:00Z (" + isoTimeError(v) + ")";
        } else if (a == "--rate") {
            o.rateGiven = true;
            if (!parseDouble(v, o.rate) || o.rate < -60.0 || o.rate > 60.0)
                parsed.error = "--rate takes a number from -60 to 60";
        } else if (a == "--page") {
            int page = 0;
            if (parseInt(v, 0, kPageCount - 1, page)) o.page = *pageFromIndex(page);
            else parsed.error = "--page takes 0, 1, 2 or 3";
        } else if (a == "--map-zoom") {
            if (!parseInt(v, 0, 1, o.mapZoom)) parsed.error = "--map-zoom takes 0 or 1";
        } else if (a == "--press") {
            int id = 0;
            if (!parseInt(v, 1, 65535, id)) parsed.error = "--press takes a control or command id from 1 to 65535";
            o.presses.push_back(id);
        } else if (a == "--update-timeout") {
            updateTimeoutGiven = true;
            if (!parseDouble(v, o.updateTimeoutSeconds) || o.updateTimeoutSeconds < 0.1 ||
                o.updateTimeoutSeconds > 3600.0)
                parsed.error = "--update-timeout takes a number of seconds from 0.1 to 3600";
        } else if (a == "--screenshot") {
            o.screenshotFile = v;
        } else if (a == "--ticks") {
            ticksGiven = true;
            if (!parseInt(v, 0, 100000, o.ticks)) parsed.error = "--ticks takes a whole number from 0";
        } else {
            parsed.error = "unknown argument " + a;
        }
        if (!parsed.error.empty()) return parsed;
    }
    if (ticksGiven && o.screenshotFile.empty()) parsed.error = "--ticks needs --screenshot";
    if (updateTimeoutGiven && !o.update) parsed.error = "--update-timeout needs --update";
    if (o.update && (!o.importFile.empty() || !o.screenshotFile.empty()))
        parsed.error = "--update runs without a window: --import and --screenshot cannot go with it";
    return parsed;
}

}  // namespace orbilo
