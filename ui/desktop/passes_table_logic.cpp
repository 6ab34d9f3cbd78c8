/*
 * Turns one upcoming pass into the texts and progress of a table row. passRowView fills the cells
 * through the helpers above it and reads samples[0] as the rise and samples[8] as the set. Both
 * ends count as under way there and in passCountdown, so the text and the bar agree.
 */
#include "ui/desktop/passes_table_logic.h"

#include <cmath>
#include <cstdlib>

#include "engine/constants.h"
#include "engine/fixed_text.h"
#include "passes/pass_formats.h"
#include "passes/pass_summary.h"
#include "ui/desktop/satellite_table_logic.h"

namespace orbilo {
namespace {

void appendTwo(std::string& out, long v) {
    if (v < 10) out += '0';
    appendInt(out, v);
}

}  // namespace

std::string passCountdown(const PassRecord& pass, JulianDate now) {
    const JulianDate rise = pass.samples[0].time, set = pass.samples[8].time;
    if (now < rise) return riseCountdown(rise, false, now);
    if (now > set) return "over";
    // Rise and set can only be equal here when now equals both; 1.0 then avoids dividing by zero.
    // The percentage is cut, not rounded, so 99.9 shows as 99.
    const double f = set > rise ? (now - rise) / (set - rise) : 1.0;
    return "up, " + std::to_string(static_cast<int>(f * 100)) + " %";
}

std::string passDuration(const PassRecord& pass) {
    // Rounded once, before splitting, so that the parts carry: 4 min 59.6 s becomes 300 s and
    // "5:00". 3725 s gives 1, 62 % 60 = 2 and 5, shown as "1:02:05".
    const long seconds = std::lround((pass.samples[8].time - pass.samples[0].time) * 86400.0);
    std::string out;
    if (seconds >= 3600) {
        appendInt(out, seconds / 3600);
        out += ':';
        appendTwo(out, seconds / 60 % 60);
    } else {
        appendInt(out, seconds / 60);
    }
    out += ':';
    appendTwo(out, seconds % 60);
    return out;
}

std::string azimuthText(double azimuthRad) {
    std::string out;
    appendFixed(out, azimuthRad * kRadian, 0);
    out += "\xC2\xB0 ";
    return out + compassPoint(azimuthRad * kRadian);
}

PassRowView passRowView(const UpcomingPass& p, PassMode mode, JulianDate now, TimeDisplay display,
                        const ZoneOffsetAt& localOffset) {
    const PassRecord& pass = p.pass;
    const PassSample& top = pass.samples[highestPrincipalSample(pass)];
    PassRowView row;
    // Returns a reference into row, so the elevation cell can be filled in two steps.
    auto cell = [&](PassColumn c) -> std::string& { return row.texts[static_cast<int>(c)]; };
    cell(PassColumn::Start) = desktopTimeText(pass.samples[0].time, display, localOffset) + "  " + passCountdown(pass, now);
    cell(PassColumn::Satellite) = p.name;
    appendFixed(cell(PassColumn::HighestElevation), top.elevation * kRadian, 1);
    cell(PassColumn::HighestElevation) += "\xC2\xB0";
    cell(PassColumn::Duration) = passDuration(pass);
    cell(PassColumn::StartAzimuth) = azimuthText(pass.samples[0].azimuth);
    cell(PassColumn::HighestAzimuth) = azimuthText(top.azimuth);
    cell(PassColumn::EndAzimuth) = azimuthText(pass.samples[8].azimuth);
    cell(PassColumn::Quality) = std::string(1, passQuality(pass, mode));
    row.underWay = now >= pass.samples[0].time && now <= pass.samples[8].time;
    if (row.underWay) {
        const double span = pass.samples[8].time - pass.samples[0].time;
        row.progress = span > 0 ? (now - pass.samples[0].time) / span : 1.0;
    }
    return row;
}

}  // namespace orbilo
