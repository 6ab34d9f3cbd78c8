/*
 * Converts the preferences record to the texts, list entries and check marks of the dialog and
 * back. prefsFieldsFrom brings stored choices into the range of their lists, while
 * storePrefsFields parses and checks the typed numbers and returns a message for the first bad
 * one. The two must stay inverse to each other in units and offsets, as with degrees against
 * radians.
 */
#include "ui/dialogs/prefs_logic.h"

#include <algorithm>
#include <cstdio>

#include "engine/constants.h"
#include "store/sat_db.h"
#include "ui/dialogs/number_text.h"

namespace orbilo {

namespace {

constexpr long kMaxCalcInterval = 30;
constexpr long kMaxCulminationDegrees = 90;
// Both ends count: the messages say "thru".
constexpr double kMaxTzOffset = 13.0;

// A field that did not parse fails like one out of range, so callers may dereference the value
// once this returns true.
bool inRange(const std::optional<long>& v, long low, long high) { return v && *v >= low && *v <= high; }

// "%f" reads a float; the record keeps it widened to double.
std::optional<double> offsetField(const std::string& text) {
    const std::optional<float> v = parseFloatField(text);
    // Written as a negated test so that a NaN, for which both comparisons are false, is refused
    // too.
    if (!v || !(*v >= -kMaxTzOffset && *v <= kMaxTzOffset)) return std::nullopt;
    return static_cast<double>(*v);
}

// The format must hold exactly one %d, which receives the upper limit.
std::string rangeMessage(const char* format, long high) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, static_cast<int>(high));
    return buffer;
}

int32_t flag(bool on) { return on ? 1 : 0; }

// A stored choice outside its list (a damaged file) shows the nearest entry,
// so that "Done" writes back a value the list offers.
template <size_t N>
int entryOf(int32_t value, const std::array<const char*, N>&) {
    // With three entries a stored 7 gives 2 and a stored -1 gives 0. The array serves only for its
    // length.
    return std::clamp(value, 0, static_cast<int32_t>(N) - 1);
}

}  // namespace

PrefsFields prefsFieldsFrom(const Prefs& p) {
    PrefsFields f;
    f.northRef = entryOf(p.northRef, kNorthEntries);
    f.trackedSats = std::to_string(p.trackedSats);
    f.calcInterval = std::to_string(p.calcInterval);
    f.xButton = entryOf(p.xButton, kXButtonEntries);
    f.sysTzMode = entryOf(p.sysTzMode, kTzModeEntries);
    // Two decimals keep quarter hours such as 5.75 exact; finer digits are dropped on the next
    // "Done".
    f.sysTzOffset = fixedText(p.sysTzOffset, 2);
    f.dispTzMode = entryOf(p.dispTzMode, kTzModeEntries);
    f.dispTzOffset = fixedText(p.dispTzOffset, 2);
    f.mapOrbitCurrentOnly = p.mapOrbitCurrentOnly != 0;
    f.mapFootprint = p.mapFootprint != 0;
    f.skyInvertEW = p.skyInvertEW != 0;
    f.skyTrackCurrentOnly = p.skyTrackCurrentOnly != 0;
    f.passSearch = entryOf(p.passSearch, kPassSearchEntries);
    // Stored in radians, shown in whole degrees: 12.4 degrees shows as 12, and "Done" then stores
    // 12.
    f.minCulmination = fixedText(p.minCulmination * kRadian, 0);
    // The record counts from 1 and the list from 0: a stored 2 selects entry 1. A stored 0 becomes
    // -1, is clamped to entry 0 and goes back as 1.
    f.twilight = entryOf(p.twilight - 1, kTwilightEntries);
    f.alwaysClearPasses = p.alwaysClearPasses != 0;
    return f;
}

// Writes straight into p, field by field, so whatever precedes a failing field is already stored:
// a bad calc interval leaves the new northRef and trackedSats in place and the rest untouched.
std::optional<std::string> storePrefsFields(const PrefsFields& f, Prefs& p) {
    p.northRef = f.northRef;

    const std::optional<long> tracked = parseLongField(f.trackedSats);
    if (!inRange(tracked, 1, kMaxTrackedSats))
        return rangeMessage("Displayed Sats (App tab) can range from 1 thru %d", kMaxTrackedSats);
    p.trackedSats = static_cast<int32_t>(*tracked);

    const std::optional<long> interval = parseLongField(f.calcInterval);
    if (!inRange(interval, 1, kMaxCalcInterval))
        return rangeMessage("Calc interval (App tab) can range from 1 thru %d secs", kMaxCalcInterval);
    p.calcInterval = static_cast<int32_t>(*interval);

    p.xButton = f.xButton;

    p.sysTzMode = f.sysTzMode;
    // The offset is checked whatever mode is chosen, so it has to be valid in each of them.
    const std::optional<double> sysOffset = offsetField(f.sysTzOffset);
    if (!sysOffset) return "Sys Time Zone offset (Clock tab) can range from -13 thru 13 hours.";
    p.sysTzOffset = *sysOffset;

    p.dispTzMode = f.dispTzMode;
    const std::optional<double> dispOffset = offsetField(f.dispTzOffset);
    if (!dispOffset) return "Display Time Zone offset (Clock tab) can range from -13 thru 13 hours.";
    p.dispTzOffset = *dispOffset;

    p.mapOrbitCurrentOnly = flag(f.mapOrbitCurrentOnly);
    p.mapFootprint = flag(f.mapFootprint);
    p.skyInvertEW = flag(f.skyInvertEW);
    p.skyTrackCurrentOnly = flag(f.skyTrackCurrentOnly);

    p.passSearch = f.passSearch;

    const std::optional<long> culmination = parseLongField(f.minCulmination);
    if (!inRange(culmination, 0, kMaxCulminationDegrees))
        return "Min Culmination (Pass tab) can range from 0 thru 90 degrees";
    // Only whole degrees are accepted, with 0 and 90 included, and turned back into radians.
    p.minCulmination = static_cast<double>(*culmination) * kDegree;

    p.twilight = f.twilight + 1;
    p.alwaysClearPasses = flag(f.alwaysClearPasses);
    // An empty result means success; a caller must treat a value as the message to show.
    return std::nullopt;
}

}  // namespace orbilo
