#pragma once
// What the satellite list page shows and decides, without the toolkit: the
// texts and flags of each row, taps on rows and headings, the Select menu,
// type-ahead and the texts of the satellite details. Everything works on the
// database handed in; times come in as parameters.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/observer_frame.h"
#include "engine/time_base.h"
#include "store/observer.h"
#include "store/sat_db.h"

namespace orbilo {

// Columns of the list, left to right.
constexpr int kColumnBox = 0;
constexpr int kColumnName = 1;
constexpr int kColumnId = 2;
constexpr int kColumnAge = 3;

// The operations of SatDBInterface::setSelected.
constexpr int kSelectClear = 0;
constexpr int kSelectSet = 1;
constexpr int kSelectToggle = 2;

// Element sets older than this many whole days no longer predict well; their
// rows are drawn in the grey-text colour.
constexpr int kStaleElementDays = 14;

// Whole days from the element set's epoch to nowUtc, truncated toward zero.
int elementAgeDays(const ElementSet& elements, JulianDate nowUtc);

// One row of the list as it is drawn.
struct SatListRow {
    bool present = false;  // the view index names a record; without one only the empty cells are drawn
    bool selected = false;
    bool current = false;  // drawn inverted
    bool stale = false;    // older than kStaleElementDays
    std::string name;
    std::string id;   // "%ld"
    std::string age;  // "%d", whole days
};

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
void selectEvery(SatDBInterface& db, int op);

// Whether "Select Above Horizon" selects a satellite seen at these angles:
// above the horizon, or less than 5 degrees below it and approaching.
bool selectedByHorizon(const LookAngles& look);

// Rewrites every satellite's selection by where it stands at time t, seen
// from the location: those selectedByHorizon are selected, all others not.
void selectAboveHorizon(SatDBInterface& db, const LocationRecord& location, JulianDate t);

// Deletes every selected satellite, then rebuilds the views. Returns how many.
int deleteSelected(SatDBInterface& db);

// "Are you sure?" with the caption "Confirm", No the default; true for Yes.
bool confirmDeletion();

// Stores the record under the typed name when that differs from its stored
// one; true when it did. The name becomes 8-bit text of the system code
// page, cut after the last whole character that fits the 23 bytes of the
// field. The name view is not re-sorted until its next rebuild.
bool renameSatellite(SatDBInterface& db, SatRecord record, std::u16string_view typedName);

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

// The read-only fields of the satellite details dialog.
struct SatDetailTexts {
    std::string noradId;        // "%d"
    std::string designation;    // "%d-%d%s": year, launch number, piece
    std::string inclination;    // degrees
    std::string period;         // minutes
    std::string semiMajorAxis;  // km
    std::string eccentricity;
    std::string age;  // whole days, as in the list
};
SatDetailTexts satDetailTexts(const SatRecord& record, JulianDate nowUtc);

}  // namespace orbilo
