#include "passes/pass_summary.h"

#include <algorithm>
#include <cmath>

#include "engine/constants.h"

namespace orbilo {

namespace {

// One digit, whatever the record holds: a pass read from a damaged file may
// carry any elevation, and converting a value out of int's range is undefined.
char digit(double value) {
    if (!(value > 0)) return '0';
    return static_cast<char>('0' + static_cast<int>(std::fmin(value, 9.0)));
}

}  // namespace

char passQuality(const PassRecord& pass, PassMode mode) {
    const PassSample* s = pass.samples;
    if (mode != PassMode::VisibleOnly) return digit((s[4].elevation * kRadian + 5) * 0.1);

    auto all = [s](auto test) { return std::all_of(s, s + kPassSamples, test); };
    if (all([](const PassSample& x) { return x.daylight == 1; })) return 'D';
    if (all([](const PassSample& x) { return x.daylight == 0 && x.sunlit == 0; })) return 'N';
    double sum = 0;
    for (int i = 0; i < kPassSamples; ++i)
        if (s[i].daylight == 0 && s[i].sunlit == 1) sum += std::sin(s[i].elevation);
    return digit(9.99 * std::min(sum, 5.6) / 5.6);
}

int highestPrincipalSample(const PassRecord& pass) {
    const double e0 = pass.samples[0].elevation;
    const double e4 = pass.samples[4].elevation;
    const double e8 = pass.samples[8].elevation;
    if (e4 >= e0 && e4 >= e8) return 4;
    if (e8 >= e0) return 8;
    return 0;
}

}  // namespace orbilo
