#pragma once
// The command line of `orbilo render`:
//   orbilo render map|sky|pass ELEMENTFILE --lat DEG --lon DEG [--alt M] --at ISO8601
//       [--select NORAD,...] [--zoom 0|1] [--info subpoint|look] [--north true|magnetic]
//       [--invert-ew] [--rotate 0|90|180|270] [--min-elev DEG] [--scale N] -o OUT.png
// Every option with a value also takes the --name=value form; -o is --output.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/observer_frame.h"
#include "engine/time_base.h"
#include "store/settings_types.h"

namespace orbilo {

enum class RenderKind { Map, Sky, Pass };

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
