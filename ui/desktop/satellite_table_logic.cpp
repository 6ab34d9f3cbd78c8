/*
 * Keeps the satellite table's rows, chooses and orders the ones shown, and turns them into text;
 * two free functions change the selection and delete satellites in the database. rows_ holds the
 * data, while shown_ and liveRows_ hold indices into it, so load rebuilds both whenever it refills
 * the rows. After that updateLive and setNextRises renew the values of selected satellites only,
 * and neither sorts again: rows keep their places until the filter, the sort or the data is set
 * anew. The free functions work on the database alone, so the table shows their effect after the
 * next load.
 */
#include "ui/desktop/satellite_table_logic.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_map>

#include "engine/constants.h"
#include "engine/element_age.h"
#include "engine/fixed_text.h"
#include "engine/message_box.h"
#include "engine/sun.h"

namespace orbilo {
namespace {

std::string folded(const std::string& text) {
    std::string out = text;
    // By way of unsigned char, because tolower is undefined for the negative values that bytes
    // above 127 can have in a plain char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string fixed(double value, int decimals) {
    std::string out;
    appendFixed(out, value, decimals);
    return out;
}

bool isUp(const SatelliteRow& r) { return r.live && r.look.elevation >= 0; }

// A sort key per column: live values of satellites not selected sort after
// all others whichever the direction.
double key(const SatelliteRow& r, SatColumn c) {
    const double none = std::numeric_limits<double>::infinity();
    switch (c) {
    case SatColumn::Selected: return r.selected ? 0 : 1;
    case SatColumn::Number: return r.noradId;
    case SatColumn::Age: return r.ageDays;
    case SatColumn::Elevation: return r.live ? r.look.elevation : none;
    case SatColumn::Azimuth: return r.live ? r.look.azimuth : none;
    case SatColumn::Range: return r.live ? r.look.range : none;
    case SatColumn::RangeRate: return r.live ? r.look.rangeRate : none;
    case SatColumn::Sunlit: return r.live ? (r.sunlit ? 0 : 1) : none;
    // A satellite that is up sorts before any rise to come. Ascending gives up, in 10 min, in 2 h,
    // no rise known; descending gives in 2 h, in 10 min, up, and still no rise known at the end,
    // since only plus infinity counts as no value.
    case SatColumn::NextRise: return isUp(r) ? -none : r.nextRise ? *r.nextRise : none;
    case SatColumn::Name:
    case SatColumn::Count: break;
    }
    return 0;
}

}  // namespace

void SatelliteTable::load(const SatDBInterface& db, JulianDate deviceUtc) {
    rows_.clear();
    rows_.reserve(static_cast<size_t>(db.count()));
    SatRecord record;
    for (int16_t i = 0; i < db.count(); ++i) {
        // An unreadable record is left out, so a row's index need not match its index in the
        // database; the catalogue number links the two.
        if (!db.getById(record, i)) continue;
        SatelliteRow row;
        row.noradId = record.elements.noradId;
        row.name = record.name;
        row.foldedName = folded(row.name);
        row.ageDays = elementAgeDays(record.elements, deviceUtc);
        row.stale = row.ageDays > kStaleElementDays;
        row.selected = record.selected != 0;
        // Only selected rows get a propagator. liveRows_ is gathered from the same flag, so
        // updateLive never reaches a row without one.
        if (row.selected) row.satellite = SatPropagator(record.elements);
        rows_.push_back(std::move(row));
    }
    liveRows_.clear();
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
        if (rows_[i].selected) liveRows_.push_back(i);
    applyFilterAndSort();
}

void SatelliteTable::setFilter(const std::string& text) {
    filter_ = text;
    applyFilterAndSort();
}

void SatelliteTable::sortBy(SatColumn column, bool ascending) {
    sortColumn_ = column;
    ascending_ = ascending;
    applyFilterAndSort();
}

void SatelliteTable::applyFilterAndSort() {
    const std::string wanted = folded(filter_);
    shown_.clear();
    std::string number;
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        const SatelliteRow& r = rows_[i];
        bool keep = wanted.empty() || r.foldedName.find(wanted) != std::string::npos;
        if (!keep) {
            number.clear();
            appendInt(number, r.noradId);
            // A name matches anywhere, a number only from its first digit: 255 keeps 25544 but not
            // 12555. A number shorter than the filter compares unequal and drops out.
            keep = number.compare(0, wanted.size(), wanted) == 0;
        }
        if (keep) shown_.push_back(i);
    }
    const SatColumn c = sortColumn_;
    const bool up = ascending_;
    auto less = [&](int a, int b) {
        const SatelliteRow &ra = rows_[a], &rb = rows_[b];
        if (c == SatColumn::Name) {
            const int cmp = ra.foldedName.compare(rb.foldedName);
            return up ? cmp < 0 : cmp > 0;
        }
        const double ka = key(ra, c), kb = key(rb, c);
        // Rows without a value stay last in both directions.
        const bool na = std::isinf(ka) && ka > 0, nb = std::isinf(kb) && kb > 0;
        // With both values missing neither row is less, as the sort requires of its comparison;
        // with one missing, the row that has a value goes first.
        if (na || nb) return !na && nb;
        return up ? ka < kb : ka > kb;
    };
    // shown_ was just refilled in the order of rows_, so rows with equal keys stand in database
    // order, not in that of the previous sort.
    std::stable_sort(shown_.begin(), shown_.end(), less);
}

int SatelliteTable::shownRowOf(int32_t noradId) const {
    for (int i = 0; i < rowCount(); ++i)
        if (row(i).noradId == noradId) return i;
    return -1;
}

void SatelliteTable::updateLive(const GeoPoint& observer, JulianDate t) {
    ObserverFrame frame;
    frame.place = observer;
    // The observer and the sun depend only on the time, so both are worked out once for all rows.
    observerEci(frame, t);
    const Vec3 sun = sunPosition(t);
    for (const int i : liveRows_) {
        SatelliteRow& r = rows_[i];
        SatState state;
        r.live = r.satellite.propagate(t, state) == kPropagateOk;
        // On a failed propagation look and sunlit keep their old values, so whatever reads them
        // has to test live first, as key, isUp and text do.
        if (!r.live) continue;
        lookAngles(r.look, frame, state);
        r.sunlit = isSunlit(state, sun) != 0;
    }
}

void SatelliteTable::setNextRises(const std::vector<std::pair<int32_t, JulianDate>>& rises) {
    std::unordered_map<int32_t, JulianDate> byId;
    for (const auto& [id, t] : rises) byId.emplace(id, t);  // the first listed is the next
    // Goes over each selected row, not just the satellites listed, so that one without a coming
    // rise loses its old time.
    for (const int i : liveRows_) {
        const auto it = byId.find(rows_[i].noradId);
        rows_[i].nextRise = it == byId.end() ? std::nullopt : std::optional<JulianDate>(it->second);
    }
}

std::string riseCountdown(std::optional<JulianDate> rise, bool up, JulianDate now) {
    if (up) return "up";
    if (!rise) return "";
    // Rounded up, so 29.2 minutes reads as 30; the small allowance keeps a rounding error in the
    // day count from turning an exact 29 into 30. A rise already past gives 0, not a negative
    // count.
    const long minutes = std::max(0L, static_cast<long>(std::ceil((*rise - now) * 1440.0 - 1e-6)));
    if (minutes < 60) return "in " + std::to_string(minutes) + " min";
    std::string text = "in " + std::to_string(minutes / 60) + " h";
    // 120 minutes read as "in 2 h", 135 as "in 2 h 15 min".
    return minutes % 60 ? text + " " + std::to_string(minutes % 60) + " min" : text;
}

std::string SatelliteTable::text(int shownRow, SatColumn column, JulianDate now) const {
    const SatelliteRow& r = row(shownRow);
    switch (column) {
    case SatColumn::Selected: return "";
    case SatColumn::Name: return r.name;
    case SatColumn::Number: return std::to_string(r.noradId);
    case SatColumn::Age: return std::to_string(r.ageDays);
    default: break;
    }
    // The columns above come from the stored elements and always have text; those below stay blank
    // until the row has a computed position.
    if (!r.live) return "";
    switch (column) {
    case SatColumn::Elevation: return fixed(r.look.elevation * kRadian, 1);
    case SatColumn::Azimuth: return fixed(r.look.azimuth * kRadian, 1);
    case SatColumn::Range: return fixed(r.look.range, 0);
    case SatColumn::RangeRate: return fixed(r.look.rangeRate, 3);
    case SatColumn::Sunlit: return r.sunlit ? "yes" : "no";
    case SatColumn::NextRise: return riseCountdown(r.nextRise, isUp(r), now);
    default: return "";
    }
}

namespace {

// The view index of each satellite, by catalogue number.
std::unordered_map<int32_t, int16_t> viewIndices(const SatDBInterface& db) {
    std::unordered_map<int32_t, int16_t> out;
    SatRecord record;
    for (int16_t v = 0; v < db.count(); ++v)
        if (db.getByView(record, v)) out.emplace(record.elements.noradId, v);
    return out;
}

}  // namespace

int setSelection(SatDBInterface& db, const std::vector<int32_t>& noradIds, SelectOp op) {
    // Gathered once, so that a long list of satellites does not search the whole database for
    // each.
    const auto views = viewIndices(db);
    int changed = 0;
    SatRecord record;
    for (const int32_t id : noradIds) {
        const auto it = views.find(id);
        if (it == views.end() || !db.getByView(record, it->second)) continue;
        const bool was = record.selected != 0;
        db.setSelected(it->second, op);
        // setSelected changes the database, not this copy, so the record is read again; comparing
        // before and after counts real changes only, whatever op does. Selecting a satellite
        // already selected adds nothing.
        db.getByView(record, it->second);
        if ((record.selected != 0) != was) ++changed;
    }
    return changed;
}

int deleteSatellites(SatDBInterface& db, const std::vector<int32_t>& noradIds) {
    // An empty list returns before the question, so the user is not asked to confirm nothing.
    if (noradIds.empty() || !confirmDeletion()) return 0;
    int deleted = 0;
    for (const int32_t id : noradIds) {
        // A number not found is passed over and not counted.
        if (db.findById(id) < 0) continue;
        db.deleteById(id, false);
        ++deleted;
    }
    // Once for the whole batch, after the last deletion.
    db.rebuildViews();
    return deleted;
}

}  // namespace orbilo
