/*
 * Works out the rows of the satellite list and carries out its taps, menu selections, deletion and
 * name search on the database handed in. Satellites are mostly addressed by view index, the
 * position in the current sort order, so an index may name another satellite once the view
 * changes. Only TypeAhead keeps anything between calls: the text typed so far and the time of the
 * last key.
 */
#include "ui/pages/sat_list_logic.h"

#include <cctype>
#include <cstdio>

#include "engine/element_age.h"
#include "engine/sat_propagator.h"

namespace orbilo {

namespace {

constexpr double kApproachingFloor = -0.087266;  // 5 degrees below the horizon

std::string formatted(const char* format, auto value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

bool startsWithIgnoringCase(const char* name, const std::string& prefix) {
    for (size_t i = 0; i < prefix.size(); ++i) {
        // The name is shorter than the prefix: no match, and no read past its terminator.
        if (name[i] == '\0') return false;
        if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

}  // namespace

SatListRow satListRow(const SatDBInterface& db, int16_t viewIndex, JulianDate nowUtc) {
    SatListRow row;
    SatRecord record;
    if (!db.getByView(record, viewIndex)) return row;
    const int age = elementAgeDays(record.elements, nowUtc);
    row.present = true;
    row.selected = record.selected != 0;
    row.current = viewIndex == db.current();
    row.stale = age > kStaleElementDays;
    row.name = record.name;
    row.id = formatted("%ld", static_cast<long>(record.elements.noradId));
    row.age = formatted("%d", age);
    return row;
}

RowTap tapRow(SatDBInterface& db, int16_t row, int column) {
    RowTap tap;
    if (row < 0 || row >= db.count()) return tap;
    if (row != db.current()) {
        db.setCurrent(row);
        tap.currentMoved = db.current() == row;
    }
    if (column == kColumnBox) tap.toggled = db.setSelected(row, SelectOp::Toggle);
    return tap;
}

bool tapHeading(SatDBInterface& db, int column) {
    switch (column) {
        case kColumnName: db.viewByName(); return true;
        case kColumnId: db.viewById(); return true;
        default: return false;
    }
}

void selectEvery(SatDBInterface& db, SelectOp op) {
    const int16_t n = db.count();
    for (int16_t i = 0; i < n; ++i) db.setSelected(i, op);
}

bool selectedByHorizon(const LookAngles& look) {
    // Angles are in radians: at -0.05, about 2.9 degrees below the horizon, a negative range rate
    // (distance shrinking) selects the satellite and a positive one does not.
    return look.elevation >= 0.0 || (look.elevation >= kApproachingFloor && look.rangeRate < 0.0);
}

void selectAboveHorizon(SatDBInterface& db, const GeoPoint& observer, JulianDate t) {
    ObserverFrame frame;
    frame.place = observer;
    observerEci(frame, t);

    const int16_t n = db.count();
    for (int16_t i = 0; i < n; ++i) {
        SatRecord record;
        if (!db.getByView(record, i)) continue;
        SatPropagator propagator(record.elements);
        SatState state;
        // Stays false when propagation fails, so such a satellite is deselected; an unreadable
        // record is skipped above and not rewritten.
        bool above = false;
        if (propagator.propagate(t, state) == kPropagateOk) {
            LookAngles look;
            lookAngles(look, frame, state);
            above = selectedByHorizon(look);
        }
        db.setSelected(i, above ? SelectOp::Set : SelectOp::Clear);
    }
}

int deleteSelected(SatDBInterface& db) {
    // The views keep showing deleted records until the rebuild, so the walk
    // runs over the count taken before it.
    const int16_t n = db.count();
    int deleted = 0;
    for (int16_t i = 0; i < n; ++i) {
        SatRecord record;
        if (db.getByView(record, i) && record.selected != 0) {
            db.deleteById(record.elements.noradId, false);
            ++deleted;
        }
    }
    // Runs once for the whole batch, also when nothing was deleted.
    db.rebuildViews();
    return deleted;
}

int16_t TypeAhead::type(char c, uint32_t nowMs, const SatDBInterface& db) {
    const auto byte = static_cast<unsigned char>(c);
    // Rejected characters return before the text and time are touched, so they do not break a word
    // being typed.
    if (byte < 32 || byte > 126) return -1;
    // Wrapping subtraction: the counter wraps at 2^32.
    if (typed_.empty() || nowMs - lastMs_ > kWindowMs) typed_.clear();
    // Each accepted key restarts the window: letters at 0, 900 and 1800 ms build one text, while a
    // gap of 1001 ms starts a new one.
    lastMs_ = nowMs;
    if (typed_.empty() && c == ' ') return -1;  // a leading blank finds nothing useful
    // A character that finds nothing stays in the text, so further letters keep failing until a
    // pause clears it.
    typed_.push_back(c);

    const int16_t n = db.count();
    for (int16_t i = 0; i < n; ++i) {
        SatRecord record;
        if (db.getByView(record, i) && startsWithIgnoringCase(record.name, typed_)) return i;
    }
    return -1;
}

}  // namespace orbilo
