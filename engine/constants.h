#pragma once
// The engine's constants, as short literals. Results depend on these exact
// values in their last digits, so every module uses these and no others.

namespace orbilo {

constexpr double kTwoPi = 6.2831853;
constexpr double kPi = 3.14159265;
constexpr double kHalfPi = 1.5707963;
constexpr double kDegree = 0.017453292;       // one degree in radians
constexpr double kRadian = 57.29577951;       // one radian in degrees
constexpr double kEarthRadiusKm = 6378.135;

// Times in days. The minute is short like the literals above (the pass
// search's bisections stop at it); the second and the hour are exact.
constexpr double kOneSecond = 1.0 / 86400;
constexpr double kOneMinute = 0.0006944444;
constexpr double kOneHour = 1.0 / 24.0;

}  // namespace orbilo
