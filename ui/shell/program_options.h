#pragma once
// The command line of the program:
//   orbilo [--data-dir DIR] [--desktop [--size WxH] | --classic] [--scale N] [--import FILE]
//          [--time ISO8601] [--rate R] [--page 0..3] [--map-zoom 0|1] [--press ID]...
//          [--screenshot FILE.png [--ticks N]] [--help]
//   orbilo [--data-dir DIR] --update [--update-add] [--update-timeout S]
// Every option with a value also takes the --name=value form.
#include <optional>
#include <string>
#include <vector>

#include "engine/iso_time.h"
#include "engine/time_base.h"
#include "store/page_id.h"
#include "store/settings_types.h"

namespace orbilo {

// Which window a run opens.
enum class WindowWanted { Remembered, Desktop, Classic };

struct ProgramOptions {
    std::string dataDir;            // empty: the executable's folder
    WindowWanted window = WindowWanted::Remembered;
    int scale = 2;                  // 1..4, whole window enlargement
    bool scaleGiven = false;
    int width = 0, height = 0;      // --size: the desktop window's size; 0 for its own
    std::string importFile;
    std::optional<JulianDate> startTime;  // UTC
    double rate = 1.0;
    bool rateGiven = false;  // without startTime: real time on, at this rate
    PageId page = PageId::SatList;
    MapZoom mapZoom = MapZoom::WholeWorld;  // the map page's at start
    std::vector<int> presses;  // control or menu command ids, in order
    std::string screenshotFile;
    int ticks = 20;
    bool help = false;
    bool version = false;
    // --update: the element update without a window; --update-add (which
    // implies it) adds satellites not yet in the database.
    bool update = false;
    bool updateAdd = false;
    double updateTimeoutSeconds = 300.0;  // for each source, from the request to its last byte
};

struct ParsedOptions {
    ProgramOptions options;
    std::string error;  // empty when the command line is good
};

ParsedOptions parseProgramOptions(const std::vector<std::string>& args);

extern const char* const kProgramUsage;

}  // namespace orbilo
