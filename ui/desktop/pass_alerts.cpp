/*
 * Announces passes shortly before they rise. check walks the passes view's list, drops those
 * outside the lead time or below the user's limits, and remembers each announced one in alerted_,
 * which keeps the next tick from announcing it again. Times are in days and angles in radians; the
 * texts turn the angles into degrees.
 */
#include "ui/desktop/pass_alerts.h"

#include <algorithm>
#include <cmath>

#include "engine/constants.h"
#include "engine/fixed_text.h"
#include "passes/pass_formats.h"
#include "passes/pass_summary.h"
#include "passes/pass_visibility.h"
#include "ui/desktop/satellite_table_logic.h"

namespace orbilo {
namespace {

constexpr double kSameRise = 1.0 / 1440;  // a minute

bool isVisiblePass(const PassRecord& pass, double leastElevation) {
    return std::any_of(std::begin(pass.samples), std::end(pass.samples),
                       [&](const PassSample& s) { return isVisibleSample(s, leastElevation); });
}

}  // namespace

PassAlerts::PassAlerts(PassNotifier& notifier, std::function<std::string(JulianDate)> timeText)
    : notifier_(notifier), timeText_(std::move(timeText)) {}

// The rise may shift a little when the passes are searched again, so times are compared with a
// tolerance: 18:05:12 and 18:05:40 count as one pass, 18:05:12 and 18:06:20 as two.
bool PassAlerts::alreadyAlerted(const PassRecord& pass) const {
    return std::any_of(alerted_.begin(), alerted_.end(), [&](const Alerted& a) {
        return a.noradId == pass.noradId && std::fabs(a.rise - pass.samples[0].time) < kSameRise;
    });
}

int PassAlerts::check(const std::vector<UpcomingPass>& passes, JulianDate now, bool realTime,
                      const AlertSettings& settings) {
    if (!settings.enabled || !realTime) return 0;
    const double lead = settings.minutesBefore / 1440.0;
    int announced = 0;
    for (const UpcomingPass& p : passes) {
        const PassRecord& pass = p.pass;
        const JulianDate rise = pass.samples[0].time;
        // With 5 minutes the window runs from 18:00:12 up to, but not including, a rise at
        // 18:05:12; a pass first seen after its rise is not announced.
        if (now < rise - lead || now >= rise) continue;
        if (pass.samples[highestPrincipalSample(pass)].elevation < settings.minCulmination) continue;
        if (settings.visibleOnly && !isVisiblePass(pass, settings.minCulmination)) continue;
        if (alreadyAlerted(pass)) continue;
        // Recorded only after every filter has passed, so a pass held back by the settings can
        // still be announced if they change before it rises.
        alerted_.push_back({pass.noradId, rise});
        notifier_.notify(title(p, now), body(p));
        ++announced;
    }
    // Passes long risen need not be remembered.
    std::erase_if(alerted_, [&](const Alerted& a) { return a.rise < now - 1.0; });
    return announced;
}

std::string PassAlerts::title(const UpcomingPass& pass, JulianDate now) {
    return pass.name + " rises " + riseCountdown(pass.pass.samples[0].time, false, now);
}

std::string PassAlerts::body(const UpcomingPass& p) const {
    const PassSample& rise = p.pass.samples[0];
    std::string text = "Rises " + timeText_(rise.time) + " in the " + compassPoint(rise.azimuth * kRadian) + " (";
    appendFixed(text, rise.azimuth * kRadian, 0);
    text += "\xC2\xB0), highest ";
    appendFixed(text, p.pass.samples[highestPrincipalSample(p.pass)].elevation * kRadian, 0);
    return text + "\xC2\xB0.";
}

}  // namespace orbilo
