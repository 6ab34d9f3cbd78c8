/*
 * Splits visibility into three conditions, elevation, sunlight and dark sky, and keeps them apart
 * until they must hold together. VisibilityConditions only gathers which of them were met by
 * samples. VisibleStretchScan compares each sample with the one before, finds when the conditions
 * switch, and adds up the time during which all three hold, carrying that sum into the next pair.
 */
#include "passes/pass_visibility.h"

#include <array>

#include "engine/constants.h"

namespace orbilo {

namespace {

constexpr int kConditions = 3;

using Conditions = std::array<bool, kConditions>;

Conditions conditionsOf(const PassSample& s, double leastElevation) {
    return {s.elevation >= leastElevation, s.sunlit == 1, s.daylight == 0};
}

bool all(const Conditions& c) { return c[0] && c[1] && c[2]; }

}  // namespace

bool isVisibleSample(const PassSample& s, double leastElevation) { return all(conditionsOf(s, leastElevation)); }

void VisibilityConditions::add(const PassSample& s) {
    const Conditions c = conditionsOf(s, leastElevation_);
    anyVisible_ = anyVisible_ || all(c);
    for (int k = 0; k < kConditions; ++k) some_[k] = some_[k] || c[k];
}

// One sample high and sunlit in daylight, followed by one high under a dark sky but in shadow,
// gives true: neither is visible, yet all three conditions were met.
bool VisibilityConditions::mayHideVisibleStretch() const { return !anyVisible_ && all(some_); }

bool mayHideVisibleStretch(const std::vector<PassSample>& samples, double leastElevation) {
    VisibilityConditions conditions(leastElevation);
    for (const PassSample& s : samples) conditions.add(s);
    return conditions.mayHideVisibleStretch();
}

bool VisibleStretchScan::add(const PassSample& b) {
    if (found_) return true;
    if (!started_) {
        started_ = true;
        last_ = b;
        return false;
    }
    const PassSample a = last_;
    last_ = b;
    const Conditions atA = conditionsOf(a, leastElevation_);
    const Conditions atB = conditionsOf(b, leastElevation_);

    // The time each changing condition changes at, to a second.
    struct Change {
        JulianDate time;
        int condition;
    };
    std::array<Change, kConditions> changes{};
    int changed = 0;
    for (int k = 0; k < kConditions; ++k) {
        if (atA[k] == atB[k]) continue;
        JulianDate before = a.time, after = b.time;
        // before keeps the value at a and after the value at b, so the change stays between them.
        // Samples 60 s apart take six halvings, down to 0.94 s.
        while (after - before > kOneSecond) {
            const JulianDate mid = (before + after) / 2;
            (conditionsOf(sampleAt_(mid), leastElevation_)[k] == atA[k] ? before : after) = mid;
        }
        // In time order, the earlier of equal times first.
        int at = changed++;
        for (; at > 0 && changes[at - 1].time > (before + after) / 2; --at) changes[at] = changes[at - 1];
        changes[at] = {(before + after) / 2, k};
    }

    Conditions now = atA;
    JulianDate from = a.time;
    auto advanceTo = [&](JulianDate t) {
        // now must still describe the stretch before t, so the caller flips a condition only after
        // this call. A run of 6 s left by the previous pair and 5 s more here make 11 s, enough
        // for a find.
        run_ = all(now) ? run_ + (t - from) : 0;
        from = t;
        return run_ >= kLeastVisibleStretch;
    };
    for (int i = 0; i < changed; ++i) {
        if (advanceTo(changes[i].time)) return found_ = true;
        now[changes[i].condition] = !now[changes[i].condition];
    }
    return found_ = advanceTo(b.time);
}

bool hasVisibleStretch(const std::vector<PassSample>& samples, double leastElevation,
                       const std::function<PassSample(JulianDate)>& sampleAt) {
    VisibleStretchScan scan(leastElevation, sampleAt);
    for (const PassSample& s : samples)
        if (scan.add(s)) return true;
    return false;
}

}  // namespace orbilo
