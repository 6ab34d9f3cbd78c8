#pragma once
// The satellites view without the toolkit: one row per satellite of the
// database, filtered as the user types and sorted by any column, with the
// live look of the selected satellites and the time to their next rise.
// The view's actions (select, unselect, delete) work on the database
// handed in.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/observer_frame.h"
#include "engine/sat_propagator.h"
#include "engine/time_base.h"
#include "store/sat_db.h"
#include "store/settings_types.h"

namespace orbilo {

enum class SatColumn { Selected, Name, Number, Age, Elevation, Azimuth, Range, RangeRate, Sunlit, NextRise, Count };

struct SatelliteRow {
    int32_t noradId = 0;
    std::string name;
    std::string foldedName;  // lower case, for the filter
    int ageDays = 0;
    bool stale = false;  // older than the element age limit, by the device clock
    bool selected = false;
    // For selected satellites, after updateLive:
    bool live = false;
    LookAngles look;
    bool sunlit = false;
    std::optional<JulianDate> nextRise;  // of the next pass, or the one under way
    SatPropagator satellite;             // propagates the live look; kept for selected rows only
};

class SatelliteTable {
public:
    // Rows for every satellite of the database, in catalogue-number order;
    // ages counted at the device clock's deviceUtc. Filter and sort stay.
    void load(const SatDBInterface& db, JulianDate deviceUtc);

    // Rows whose name holds the text (ignoring case) or whose catalogue
    // number starts with it; every row for an empty text.
    void setFilter(const std::string& text);
    const std::string& filter() const { return filter_; }
    // Equal keys keep catalogue-number order.
    void sortBy(SatColumn column, bool ascending);

    int rowCount() const { return static_cast<int>(shown_.size()); }
    const SatelliteRow& row(int shownRow) const { return rows_[shown_[shownRow]]; }
    // The shown row of a satellite, -1 when filtered out or absent.
    int shownRowOf(int32_t noradId) const;

    // The look of every selected satellite at t from the observer.
    void updateLive(const GeoPoint& observer, JulianDate t);
    // The next rises by catalogue number (the passes view's); satellites not
    // listed have none known.
    void setNextRises(const std::vector<std::pair<int32_t, JulianDate>>& rises);

    // The text of a cell at program time now ("" for a live column of a
    // satellite not selected).
    std::string text(int shownRow, SatColumn column, JulianDate now) const;

private:
    void applyFilterAndSort();

    std::vector<SatelliteRow> rows_;  // catalogue-number order
    std::vector<int> shown_;          // indices into rows_
    std::vector<int> liveRows_;       // the selected rows
    std::string filter_;
    SatColumn sortColumn_ = SatColumn::Number;
    bool ascending_ = true;
};

// "in 12 min" (rounded up to the minute; "in 2 h 5 min", "in 1 h" from an hour on),
// "up" while the satellite is above the horizon, "" when no rise is known.
std::string riseCountdown(std::optional<JulianDate> rise, bool up, JulianDate now);

// The view's Select and Unselect: op on each of the satellites. Returns how
// many changed.
int setSelection(SatDBInterface& db, const std::vector<int32_t>& noradIds, SelectOp op);
// The view's Delete: asks through confirmDeletion(), then deletes the
// satellites and rebuilds the database's views. Returns how many went (0
// when the user said no).
int deleteSatellites(SatDBInterface& db, const std::vector<int32_t>& noradIds);

}  // namespace orbilo
