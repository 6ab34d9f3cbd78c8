/*
 * Turns pass records and window dates into the texts, rows and dates the pass list page uses. The
 * functions keep no state between calls and change nothing handed in: the page stores or draws the
 * result itself. Dates are Julian days, so an hour is a fraction of one.
 */
#include "ui/pages/pass_list_logic.h"

#include <cstdio>

#include "engine/time_text.h"
#include "passes/pass_summary.h"

namespace orbilo {

namespace {
constexpr double kShortestWindow = 0.041666667;  // one hour, in the digits the stored windows keep
}  // namespace

std::string passWindowText(JulianDate jd, double zoneHours) {
    CalendarTime c;
    c.tzHours = zoneHours;
    calendarFromJulian(jd, c);
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d %dh", c.month, c.day, c.hour);
    return text;
}

PassListRow passListRow(const PassDBInterface& passes, int16_t row, const SatDBInterface& satellites, PassMode mode,
                        double zoneHours) {
    PassListRow content;
    content.current = row == passes.current();
    PassRecord pass;
    // current was set above, so an unreadable row still says whether it is the current one.
    if (!passes.getAt(pass, row)) return content;
    content.present = true;
    char time[kNarrowRoundedMinuteLength];
    const size_t length = formatDateTimeNarrow(time, sizeof time, pass.samples[0].time, zoneHours, kNarrowRoundedMinute);
    content.time.assign(time, length);
    SatRecord sat;
    // A pass whose satellite is not in the database keeps the row's default name.
    if (satellites.getById(sat, satellites.findById(pass.noradId))) content.satellite = sat.name;
    content.quality = passQuality(pass, mode);
    return content;
}

PassWindow windowAfterFromEdit(PassWindow window, JulianDate from) {
    window.from = from;
    // With thru at 10.2, a from of 10.5 pushes thru to 10.541666667; a from of 10.0 leaves it
    // alone.
    if (window.thru < window.from + kShortestWindow) window.thru = window.from + kShortestWindow;
    return window;
}

PassWindow windowAfterThruEdit(PassWindow window, JulianDate thru) {
    window.thru = thru;
    if (window.from > window.thru - kShortestWindow) window.from = window.thru - kShortestWindow;
    return window;
}

std::optional<SyncTarget> syncTarget(const PassDBInterface& passes) {
    PassRecord pass;
    // The count is tested first, so no record is asked for in an empty list.
    if (passes.count() < 1 || !passes.getAt(pass, passes.current())) return std::nullopt;
    return SyncTarget{pass.noradId, pass.samples[highestPrincipalSample(pass)].time};
}

std::string droppedPassesText(long dropped) {
    return "The pass list holds at most " + std::to_string(PassDB::kMaxRecords) + " passes: " +
           std::to_string(dropped) + (dropped == 1 ? " pass" : " passes") +
           " of this calculation did not fit and were not stored.";
}

}  // namespace orbilo
