#include "engine/angles.h"

#include <cmath>
#include <cstdio>

#include "engine/constants.h"

namespace orbilo {

double wrapAngle(double x) {
    double a = std::fmod(x, kTwoPi);
    if (a < 0.0) {
        a += kTwoPi;
        // A tiny negative remainder rounds up to exactly 2π, which is outside the range.
        if (a >= kTwoPi) a = 0.0;
    }
    return a;
}

// Kept in doubles so that no input, however large, overflows an integer.
double wholeArcMinutes(double radians) { return std::trunc(std::fabs(radians) * kRadian * 60.0 + 0.5); }

std::string formatAngle(double radians) {
    const double minutes = wholeArcMinutes(radians);
    const double degrees = std::floor(minutes / 60.0);
    const double rest = minutes - 60.0 * degrees;
    char text[64];
    std::snprintf(text, sizeof text, "%s%.0f\u00B0%02.0f'", radians < 0.0 && minutes > 0.0 ? "-" : "", degrees, rest);
    return text;
}

}  // namespace orbilo
