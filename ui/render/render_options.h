#pragma once
// The command line of `orbilo render`:
//   orbilo render map|sky|pass ELEMENTFILE --lat DEG --lon DEG [--alt M] --at ISO8601
//       [--select NORAD,...] [--zoom 0|1] [--info subpoint|look] [--north true|magnetic]
//       [--invert-ew] [--rotate 0|90|180|270] [--min-elev DEG] [--scale N] -o OUT.png
//   orbilo render map|sky ... --size WxH [--centre-lon DEG] [--whole-database]: the
//       desktop window's views at that size
// Every option with a value also takes the --name=value form; -o is --output.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/observer_frame.h"
#include "engine/time_base.h"
#include "store/settings_types.h"

namespace orbilo {

enum class RenderKind { Map, Sky, Pass };

// The most satellites --select names for the desktop views.
inline constexpr size_t kMostDesktopSatellites = 200;

struct RenderOptions {
    RenderKind kind = RenderKind::Map;
    std::string elementFile;
    GeoPoint place;
    JulianDate at = 0.0;     // program time, UTC
    std::vector<int32_t> select;  // catalogue numbers, the first current; empty: the file's first ones
    MapZoom zoom = MapZoom::WholeWorld;  // the map page's zoom
    MapInfoMode infoMode = MapInfoMode::SubPoint;  // the map panel
    NorthRef north = NorthRef::True;
    bool invertEW = false;
    int rotationDegrees = 0;          // 0, 90, 180 or 270, as the left arrow turns the sky
    double minElevation = 0.17453292;  // radians, the passes' least culmination
    int scale = 1;                     // whole-number enlargement of the picture
    // --size: the desktop window's map or sky view at this size instead of
    // the classic page; 0 for the page.
    int width = 0, height = 0;
    double centreLongitude = 0.0;      // radians, the map's middle
    bool wholeDatabase = false;        // every satellite of the file as a point
    bool desktop() const { return width > 0; }
    std::string output;
};

struct ParsedRenderOptions {
    RenderOptions options;
    bool help = false;
    std::string error;  // empty when the command line is good
};

// The arguments after "render".
ParsedRenderOptions parseRenderOptions(const std::vector<std::string>& args);

extern const char* const kRenderUsage;

}  // namespace orbilo
