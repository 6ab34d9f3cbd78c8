#pragma once
// One row of the satellite list as plain values: what the list's logic makes
// of a satellite and what the drawing paints.
#include <string>

namespace orbilo {

// Columns of the list, left to right.
constexpr int kColumnBox = 0;
constexpr int kColumnName = 1;
constexpr int kColumnId = 2;
constexpr int kColumnAge = 3;

struct SatListRow {
    bool present = false;  // the view index names a record; without one only the empty cells are drawn
    bool selected = false;
    bool current = false;  // drawn inverted
    bool stale = false;    // older than kStaleElementDays, drawn in grey
    std::string name;      // 8-bit text of the system code page
    std::string id;        // "%ld"
    std::string age;       // "%d", whole days
};

}  // namespace orbilo
