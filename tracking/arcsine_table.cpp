#include "tracking/arcsine_table.h"

#include <array>
#include <cmath>

#include "engine/constants.h"

namespace orbilo {

namespace {

constexpr int kLastEntry = 100;
constexpr double kStep = 0.02;
constexpr double kInverseStep = 50.0;

// A[k] = acos(-1 + 0.02·k), rounded to six decimals.
const std::array<double, kLastEntry + 1>& arccosines() {
    static const auto table = [] {
        std::array<double, kLastEntry + 1> a{};
        for (int k = 0; k <= kLastEntry; ++k) a[k] = std::round(std::acos(-1.0 + kStep * k) * 1e6) / 1e6;
        return a;
    }();
    return table;
}

}  // namespace

double tableArcsine(double x) {
    if (std::isnan(x)) return x;
    const double shifted = std::fmin(std::fmax(x + 1.0, 0.0), 2.0);
    const int i = static_cast<int>(shifted * kInverseStep);
    const auto& a = arccosines();
    // At x = 1 the next entry has weight 0; it lies past the end of the table.
    if (i >= kLastEntry) return kHalfPi - a[kLastEntry];
    const double acos = a[i] + (shifted - i * kStep) * kInverseStep * (a[i + 1] - a[i]);
    return kHalfPi - acos;
}

}  // namespace orbilo
