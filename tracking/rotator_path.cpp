#include "tracking/rotator_path.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace orbilo {

namespace {

// How far the satellite may stray from the planned azimuth and still be
// followed itself: element sets refreshed after planning move it a little.
constexpr double kFollowDeg = 20.0;

struct Candidate {
    std::vector<RotatorPosition> positions;
    bool flipped = false;
};

double wrap180(double deg) { return deg - 360.0 * std::floor((deg + 180.0) / 360.0); }

// The track with each step the shorter way round.
std::vector<double> unwrapped(const std::vector<double>& az) {
    std::vector<double> out(az.size());
    for (size_t i = 0; i < az.size(); ++i) out[i] = i == 0 ? az[0] : out[i - 1] + wrap180(az[i] - az[i - 1]);
    return out;
}

// The track shifted by the whole turn that puts it inside the limits, nearest
// to no shift; false when no shift fits.
bool fitted(std::vector<double>& track, const RotatorLimits& l) {
    const auto [lo, hi] = std::minmax_element(track.begin(), track.end());
    const double low = *lo, high = *hi;
    double best = std::numeric_limits<double>::infinity();
    for (int k = -3; k <= 3; ++k) {
        const double shift = 360.0 * k;
        if (low + shift >= l.minAzDeg - 1e-9 && high + shift <= l.maxAzDeg + 1e-9 && std::fabs(shift) < std::fabs(best))
            best = shift;
    }
    if (!std::isfinite(best)) return false;
    for (double& a : track) a += best;
    return true;
}

// The equivalent of az (a whole turn away) inside the limits nearest near.
double nearestInside(double az, double near, const RotatorLimits& l) {
    double best = std::clamp(az, l.minAzDeg, l.maxAzDeg), bestDistance = std::numeric_limits<double>::infinity();
    for (int k = -3; k <= 3; ++k) {
        const double a = az + 360.0 * k;
        if (a < l.minAzDeg - 1e-9 || a > l.maxAzDeg + 1e-9) continue;
        if (std::fabs(a - near) < bestDistance) {
            bestDistance = std::fabs(a - near);
            best = a;
        }
    }
    return best;
}

// The track turning the other way round while the satellite is within
// belowTop degrees of its highest elevation: the turn made there is replaced
// by the one a whole turn the other way, spread as the real one is spread.
// Only for passes higher than 70°, where the azimuth swings near the top.
void addOtherWayRound(std::vector<std::vector<double>>& tracks, const std::vector<SkySample>& samples, double belowTop) {
    const std::vector<double>& track = tracks.front();
    const auto top = std::max_element(samples.begin(), samples.end(),
                                      [](const SkySample& a, const SkySample& b) { return a.elDeg < b.elDeg; });
    if (top->elDeg < 70.0) return;
    size_t first = static_cast<size_t>(top - samples.begin()), last = first;
    while (first > 0 && samples[first - 1].elDeg >= top->elDeg - belowTop) --first;
    while (last + 1 < samples.size() && samples[last + 1].elDeg >= top->elDeg - belowTop) ++last;
    const double turn = track[last] - track[first];
    if (std::fabs(turn) < 1.0) return;
    const double other = turn - std::copysign(360.0, turn);
    std::vector<double> out = track;
    for (size_t i = first; i < out.size(); ++i)
        out[i] = i <= last ? track[first] + (track[i] - track[first]) * other / turn : track[i] + other - turn;
    tracks.push_back(std::move(out));
}

// The worst error of a rotator that starts on the first position and turns
// at most slew degrees a second on each axis towards each next one.
double worstError(const Candidate& c, const std::vector<SkySample>& samples, double slew) {
    RotatorPosition at = c.positions.front();
    double worst = 0.0;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (i > 0) {
            const double step = slew * (samples[i].time - samples[i - 1].time) * 86400.0;
            const RotatorPosition& to = c.positions[i];
            at.azDeg += std::clamp(to.azDeg - at.azDeg, -step, step);
            at.elDeg += std::clamp(to.elDeg - at.elDeg, -step, step);
        }
        worst = std::max(worst, separationDeg(at, {samples[i].azDeg, samples[i].elDeg}));
    }
    return worst;
}

}  // namespace

double separationDeg(const RotatorPosition& a, const RotatorPosition& b) {
    auto unit = [](const RotatorPosition& p) {
        constexpr double kDeg = std::numbers::pi / 180.0;  // exact: flipped and plain directions must agree
        const double az = p.azDeg * kDeg, el = p.elDeg * kDeg;
        return std::array<double, 3>{std::cos(el) * std::cos(az), std::cos(el) * std::sin(az), std::sin(el)};
    };
    const auto u = unit(a), v = unit(b);
    // atan2 of the cross and dot products: exact for small angles too.
    const double cx = u[1] * v[2] - u[2] * v[1], cy = u[2] * v[0] - u[0] * v[2], cz = u[0] * v[1] - u[1] * v[0];
    return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) * 180.0 / std::numbers::pi;
}

RotatorPath::RotatorPath(const std::vector<SkySample>& samples, const RotatorLimits& limits, double slewDegPerSec)
    : limits_(limits) {
    if (samples.empty()) return;
    std::vector<Candidate> candidates;
    auto clampEl = [&](double el) { return std::clamp(el, limits.minElDeg, limits.maxElDeg); };
    for (const bool flip : {false, true}) {
        if (flip && !limits.canFlip()) continue;
        std::vector<double> az, el;
        for (const SkySample& s : samples) {
            az.push_back(flip ? s.azDeg + 180.0 : s.azDeg);
            el.push_back(clampEl(flip ? 180.0 - s.elDeg : s.elDeg));
        }
        // The shorter way at every step and, for a high pass, the other way
        // round the zenith.
        std::vector<std::vector<double>> tracks{unwrapped(az)};
        for (const double below : {10.0, 20.0, 30.0}) addOtherWayRound(tracks, samples, below);
        bool anyFits = false;
        for (std::vector<double>& track : tracks) {
            if (!fitted(track, limits)) continue;
            anyFits = true;
            Candidate c{{}, flip};
            for (size_t i = 0; i < track.size(); ++i) c.positions.push_back({track[i], el[i]});
            candidates.push_back(std::move(c));
        }
        if (!anyFits) {
            // Wrapped into the range, each point the turn nearest the last.
            Candidate c{{}, flip};
            double last = nearestInside(az[0], (limits.minAzDeg + limits.maxAzDeg) / 2.0, limits);
            for (size_t i = 0; i < az.size(); ++i) {
                last = nearestInside(az[i], last, limits);
                c.positions.push_back({last, el[i]});
            }
            candidates.push_back(std::move(c));
        }
    }
    // Least worst error; between equals the first, so not flipped before flipped.
    const Candidate* best = nullptr;
    worstErrorDeg_ = std::numeric_limits<double>::infinity();
    for (const Candidate& c : candidates) {
        const double e = worstError(c, samples, slewDegPerSec);
        if (e < worstErrorDeg_ - 1e-6) {
            worstErrorDeg_ = e;
            best = &c;
        }
    }
    flipped_ = best->flipped;
    for (size_t i = 0; i < samples.size(); ++i) reference_.push_back({samples[i].time, best->positions[i]});
}

double RotatorPath::referenceAz(JulianDate t) const {
    if (t <= reference_.front().time) return reference_.front().position.azDeg;
    if (t >= reference_.back().time) return reference_.back().position.azDeg;
    const auto next = std::lower_bound(reference_.begin(), reference_.end(), t,
                                       [](const Point& p, JulianDate time) { return p.time < time; });
    const Point& b = *next;
    const Point& a = *(next - 1);
    // Across a swing the nearer end, not a point halfway round.
    if (std::fabs(b.position.azDeg - a.position.azDeg) > 180.0) return t - a.time < b.time - t ? a.position.azDeg : b.position.azDeg;
    const double f = (t - a.time) / (b.time - a.time);
    return a.position.azDeg + f * (b.position.azDeg - a.position.azDeg);
}

RotatorPosition RotatorPath::pointAt(JulianDate t, double azDeg, double elDeg) const {
    double az = flipped_ ? azDeg + 180.0 : azDeg;
    double el = flipped_ ? 180.0 - elDeg : elDeg;
    if (!reference_.empty()) {
        // The satellite's azimuth on the path's side of the turn. Where the
        // path goes the other way round near the zenith it leaves the
        // satellite's azimuth on purpose, and is followed as planned.
        const double ref = referenceAz(t), off = wrap180(az - ref);
        az = std::fabs(off) <= kFollowDeg ? ref + off : ref;
    }
    az = nearestInside(az, az, limits_);
    return {std::clamp(az, limits_.minAzDeg, limits_.maxAzDeg), std::clamp(el, limits_.minElDeg, limits_.maxElDeg)};
}

}  // namespace orbilo
