#include "passes/pass_visibility.h"

#include <algorithm>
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

bool mayHideVisibleStretch(const std::vector<PassSample>& samples, double leastElevation) {
    Conditions some{};
    for (const PassSample& s : samples) {
        const Conditions c = conditionsOf(s, leastElevation);
        if (all(c)) return false;
        for (int k = 0; k < kConditions; ++k) some[k] = some[k] || c[k];
    }
    return all(some);
}

bool hasVisibleStretch(const std::vector<PassSample>& samples, double leastElevation,
                       const std::function<PassSample(JulianDate)>& sampleAt) {
    double run = 0;  // length of the visible stretch reaching the current time
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        const PassSample& a = samples[i];
        const PassSample& b = samples[i + 1];
        const Conditions atA = conditionsOf(a, leastElevation);
        const Conditions atB = conditionsOf(b, leastElevation);

        // The time each changing condition changes at, to a second.
        struct Change {
            JulianDate time;
            int condition;
        };
        std::vector<Change> changes;
        for (int k = 0; k < kConditions; ++k) {
            if (atA[k] == atB[k]) continue;
            JulianDate before = a.time, after = b.time;
            while (after - before > kOneSecond) {
                const JulianDate mid = (before + after) / 2;
                (conditionsOf(sampleAt(mid), leastElevation)[k] == atA[k] ? before : after) = mid;
            }
            changes.push_back({(before + after) / 2, k});
        }
        std::sort(changes.begin(), changes.end(), [](const Change& x, const Change& y) { return x.time < y.time; });

        Conditions now = atA;
        JulianDate from = a.time;
        auto advanceTo = [&](JulianDate t) {
            run = all(now) ? run + (t - from) : 0;
            from = t;
            return run >= kLeastVisibleStretch;
        };
        for (const Change& c : changes) {
            if (advanceTo(c.time)) return true;
            now[c.condition] = !now[c.condition];
        }
        if (advanceTo(b.time)) return true;
    }
    return false;
}

}  // namespace orbilo
