#pragma once
// Whether a pass holds a stretch in which the satellite can be seen: at or
// above the least elevation, in sunlight, under a dark sky.
#include <array>
#include <functional>
#include <vector>

#include "engine/time_base.h"
#include "passes/pass_record.h"

namespace orbilo {

// The shortest stretch that makes a pass visible.
constexpr double kLeastVisibleStretch = 10.0 / 86400;  // days

bool isVisibleSample(const PassSample& s, double leastElevation);

// What samples taken one at a time show of the visibility: whether one of
// them is visible, and whether every condition of a visible sample holds for
// at least one of them (each may hold for a different one).
class VisibilityConditions {
public:
    explicit VisibilityConditions(double leastElevation) : leastElevation_(leastElevation) {}
    void add(const PassSample& s);
    bool anyVisible() const { return anyVisible_; }
    // No sample is visible itself, but a visible stretch may lie between them.
    bool mayHideVisibleStretch() const;

private:
    double leastElevation_;
    bool anyVisible_ = false;
    std::array<bool, 3> some_{};
};

// The same over samples at hand.
bool mayHideVisibleStretch(const std::vector<PassSample>& samples, double leastElevation);

// Whether the satellite is visible for at least kLeastVisibleStretch between
// the first and the last of samples given one at a time, in time order, each
// evaluated at its own time. Between neighbours each condition is taken to
// change at most once; where it changes, the change is found to a second by
// bisection with sampleAt, which evaluates a sample at a time.
class VisibleStretchScan {
public:
    VisibleStretchScan(double leastElevation, std::function<PassSample(JulianDate)> sampleAt)
        : leastElevation_(leastElevation), sampleAt_(std::move(sampleAt)) {}
    // True once a visible stretch has been found.
    bool add(const PassSample& s);
    bool found() const { return found_; }

private:
    double leastElevation_;
    std::function<PassSample(JulianDate)> sampleAt_;
    bool started_ = false;
    bool found_ = false;
    PassSample last_;
    double run_ = 0;  // length of the visible stretch reaching the last sample
};

// The same over samples at hand.
bool hasVisibleStretch(const std::vector<PassSample>& samples, double leastElevation,
                       const std::function<PassSample(JulianDate)>& sampleAt);

}  // namespace orbilo
