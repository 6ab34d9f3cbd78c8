#pragma once
// What the satellite list page shows and decides, without the toolkit: the
// texts and flags of each row, taps on rows and headings, the Select menu
// and type-ahead. Everything works on the database handed in; times come in
// as parameters.
#include <cstdint>
#include <string>

#include "engine/observer_frame.h"
#include "engine/time_base.h"
#include "store/observer.h"
#include "store/sat_db.h"
#include "store/settings_types.h"
#include "ui/draw/sat_list_row.h"

namespace orbilo {

SatListRow satListRow(const SatDBInterface& db, int16_t viewIndex, JulianDate nowUtc);

// A tap on a row: moves the current row there and, in the box column,
// toggles the satellite's selection. Says what changed, so that the page
// draws the old current row again too when the current row moved.
struct RowTap {
    bool currentMoved = false;
    bool toggled = false;
};
RowTap tapRow(SatDBInterface& db, int16_t row, int column);

// A tap on a heading: "Name" and "ID" choose the view (the current index
// keeps its number). True when the list must be filled again.
bool tapHeading(SatDBInterface& db, int column);

// setSelected with op on every view index.
void selectEvery(SatDBInterface& db, SelectOp op);

// Whether "Select Above Horizon" selects a satellite seen at these angles:
// above the horizon, or less than 5 degrees below it and approaching.
bool selectedByHorizon(const LookAngles& look);

// Rewrites every satellite's selection by where it stands at time t, seen
// from the location: those selectedByHorizon are selected, all others not.
void selectAboveHorizon(SatDBInterface& db, const GeoPoint& observer, JulianDate t);

// Deletes every selected satellite, then rebuilds the views. Returns how many.
int deleteSelected(SatDBInterface& db);

// Type-ahead: each letter typed within kWindowMs of the one before extends
// the text; the first satellite in view order whose name starts with it,
// ignoring case, becomes the one to show.
class TypeAhead {
public:
    static constexpr uint32_t kWindowMs = 1000;

    // A character typed at the millisecond counter's nowMs. Returns the view
    // index of the first match, or -1 when nothing matches (or the character
    // is not printable text).
    int16_t type(char c, uint32_t nowMs, const SatDBInterface& db);
    const std::string& typed() const { return typed_; }

private:
    std::string typed_;
    uint32_t lastMs_ = 0;
};

}  // namespace orbilo
