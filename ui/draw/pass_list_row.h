#pragma once
// One row of the pass list as plain values: what the list's logic makes of a
// pass and what the drawing paints.
#include <string>

namespace orbilo {

// Columns of the list, left to right.
constexpr int kPassColumnTime = 0;
constexpr int kPassColumnSatellite = 1;
constexpr int kPassColumnQuality = 2;

struct PassListRow {
    bool present = false;   // the pass could be read; without it only the empty cells are drawn
    bool current = false;   // drawn inverted, present or not
    std::string time;       // sample 0 as "mm.dd hh:mm", minutes rounded
    std::string satellite;  // 8-bit text of the system code page; empty when the satellite is no longer known
    char quality = ' ';
};

}  // namespace orbilo
